/*
 * Lists the game's actions beside their keys and lets the player bind a new key to one of them.
 * BuildControls makes two grids and a slider that scroll together, and each action row's tap calls
 * StartRemap, which marks that cell as waiting. LogicUpdate then polls the keyboard's last key,
 * stores it in the input mapper under the cell's id and ends the capture. RefreshKeyTexts is the
 * common way out: it rereads the rows from the mapper and clears the waiting cell. Two back
 * handlers, for closing and for cancelling a capture, must be removed before the panel goes.
 */
#include "VunksVUD/Ui/KeyboardControlsPanel.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

ZEL_CLASS_RECORD(KeyboardControlsPanel, "KeyboardControlsPanel", CLSID_KeyboardControlsPanel, &g_VunksVUDUnit, 0);
XEntityClass KeyboardControlsPanel::s_Class(&s_KeyboardControlsPanel_Record, BasePanel::StaticClass(),
                                            &ZelFactory<KeyboardControlsPanel>);

namespace {

using Self = KeyboardControlsPanel;

// The text keys of the actions shown, in action order.
constexpr const char* kActionTexts[KeyboardControlsPanel::kShownActions] = {
    "FE.Text.Action.Jump",       "FE.Text.Action.WeaponsPanel", "FE.Text.Action.Left",
    "FE.Text.Action.Right",      "FE.Text.Action.Up",           "FE.Text.Action.Down",
    "FE.Text.Action.Fire",       "FE.Text.Action.FuseToggle",   "FE.Text.Action.CardsPanelOSX",
    "FE.Text.Action.ZoomIn",     "FE.Text.Action.ZoomOut",      "FE.Text.Action.CameraUp",
    "FE.Text.Action.CameraDown", "FE.Text.Action.CameraLeft",   "FE.Text.Action.CameraRight",
    "FE.Text.Action.Fuse1Sec",   "FE.Text.Action.Fuse2Sec",     "FE.Text.Action.Fuse3Sec",
    "FE.Text.Action.Fuse4Sec",   "FE.Text.Action.Fuse5Sec",     "FE.Text.Action.GoldenDonkey"};
constexpr const char* kFixedTexts[2] = {"FE.Text.Action.Pause", "FE.Text.Action.Select"};
constexpr uint32_t kFixedKeys[2] = {KeyboardControlsPanel::kPauseKey, KeyboardControlsPanel::kSelectKey};
constexpr const char* kMenuText = "FE.Text.Action.Menu";
constexpr const char* kNavigationText = "FE.Text.Keyboard.UINavigation";
constexpr const char* kDefaultsText = "FE.Text.Defaults";
// The record's default id, which names the header row.
constexpr uint32_t kDefaultItemId = 9999;
constexpr uint32_t kRows = 9;
constexpr uint32_t kTextButtonColours = 2;

EdgeId Relative(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis);
}

// The name shown for a key: a text key, or the character itself.
const char* KeyName(uint32_t code) { return OSXKeyboard::GetInstance()->GetKeyDisplayName(code); }

}  // namespace

KeyboardControlsPanel::KeyboardControlsPanel() = default;
KeyboardControlsPanel::~KeyboardControlsPanel() = default;

ZelPtr<BasePanel> KeyboardControlsPanel::CreatePanel(BasePanelStruct& record) {
  return ZelPtr<BasePanel>(Create(record).Get());
}

ZelPtr<KeyboardControlsPanel> KeyboardControlsPanel::Create(BasePanelStruct& record) {
  return BasePanel::Create<Self>(CLSID_KeyboardControlsPanel, kPanel_Base, record);
}

ZelResult KeyboardControlsPanel::Setup(const BasePanelStruct& record) {
  // The sides are kept only after the base accepts the record; BuildControls reads them later in
  // the order top, bottom, left, right.
  const ZelResult result = BasePanel::Setup(record);
  if (result != ZEL_OK) return result;
  // The controls are laid out on the record's four sides.
  m_Sides[0] = record.topEdge;
  m_Sides[1] = record.bottomEdge;
  m_Sides[2] = record.leftEdge;
  m_Sides[3] = record.rightEdge;
  return ZEL_OK;
}

void KeyboardControlsPanel::Initialize() {
  BasePanel::Initialize();
  m_BlinkPeriod = kBlinkPeriodMs;
  m_NextBlink = 0;
  m_WaitingCell = nullptr;
  // StartRemap refuses while the cooldown is at or below kCooldownMs, so a fresh panel starts with
  // it already expired.
  m_Cooldown = kCooldownExpired;
}

void KeyboardControlsPanel::CleanUp() {
  // A capture cannot outlive the panel: its cancel entry would call a freed panel.
  RemoveCancelHandler();
  m_WaitingCell = nullptr;
  // Close sets this id to -1; a panel torn down without Close still has its handler registered,
  // with a callback bound to this object.
  if (m_CloseHandler >= 0) {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_CloseHandler));
    m_CloseHandler = -1;
  }
  BasePanel::CleanUp();
  ReleaseLists();
  m_Edges.clear();
}

void KeyboardControlsPanel::ReleaseLists() {
  m_NameList.Reset();
  m_KeyList.Reset();
  m_Slider.Reset();
}

void KeyboardControlsPanel::CreateControls() {
  BasePanel::CreateControls();
  if (!m_Built) BuildControls();
}

void KeyboardControlsPanel::BuildControls() {
  BaseScreen* screen = GetParentScreen();
  // The flag is set only once a parent screen exists, so a call made too early leaves the panel
  // free to be built by a later CreateControls.
  if (!screen || m_Built) return;
  m_Built = true;
  const char* top = m_Sides[0].c_str();
  const char* bottom = m_Sides[1].c_str();
  const char* left = m_Sides[2].c_str();
  const char* right = m_Sides[3].c_str();
  constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  m_Edges.push_back(Relative("KeyboardDefaultLeft", left, left, right, 0.7f, kH));
  m_Edges.push_back(Relative("KeyboardDefaultBottom", "BOTTOM", bottom, "BOTTOM", 0.2f, kV));
  m_Edges.push_back(Relative("SliderLeft", right, left, right, -0.07f, kH));
  m_Edges.push_back(Relative("KeyboardControlCenter", left, left, "RIGHT", 0.5f, kH));
  const int32_t index = GetScreenIndex();

  ScreenControlStruct_StaticText defaults;
  defaults.name = kDefaultsName;
  defaults.screenIndex = index;
  defaults.topEdge = bottom;
  defaults.bottomEdge = "KeyboardDefaultBottom";
  defaults.leftEdge = "KeyboardDefaultLeft";
  defaults.rightEdge = right;
  defaults.textSizeEdge = "MediumFont";
  defaults.text = kDefaultsText;
  defaults.lookUp = 1;
  defaults.justification = 0;
  defaults.boxStyle = 6;
  defaults.sceneBin = 28;
  defaults.colourSet = kTextButtonColours;
  defaults.callback = GenericCallback::ZeroParam<Self>::Make(&Self::ResetToDefaults, this);
  screen->AddControl(&defaults);

  ScreenControlStruct_GridBox grid;
  grid.name = kKeyListName;
  grid.screenIndex = index;
  grid.topEdge = top;
  grid.bottomEdge = bottom;
  grid.leftEdge = "KeyboardControlCenter";
  grid.rightEdge = "SliderLeft";
  grid.sizingMode = 0;
  grid.rowsOrAspect = static_cast<float>(kRows);
  grid.columns = 1.0f;
  grid.horizontalSpacing = 0.125f;
  grid.verticalSpacing = 0.0f;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  grid.noClip = 0;
  grid.sceneBin = 1;
  m_KeyList = ZelPtr<GridList>(GridList::Cast(screen->AddControl(&grid).Get()));
  // The same record is used again with only the name and the horizontal edges changed, so both
  // grids have the same nine rows and spacing and each name lines up with its key.
  grid.name = kNameListName;
  grid.leftEdge = left;
  grid.rightEdge = "KeyboardControlCenter";
  m_NameList = ZelPtr<GridList>(GridList::Cast(screen->AddControl(&grid).Get()));

  ScreenControlStruct_SliderControl slider;
  slider.name = kSliderName;
  slider.screenIndex = index;
  slider.topEdge = top;
  slider.bottomEdge = bottom;
  slider.leftEdge = "SliderLeft";
  slider.rightEdge = right;
  slider.referenceEdge = "SliderLeft";
  slider.sceneBin = 27;
  m_Slider = ZelPtr<BaseSliderControl>(dynamic_cast<BaseSliderControl*>(screen->AddControl(&slider).Get()));
  // The two columns and the slider always scroll together.
  if (m_KeyList && m_Slider) {
    if (m_NameList) m_NameList->Connect(m_Slider.Get(), true);
    m_KeyList->Connect(m_Slider.Get(), true);
    if (m_NameList) m_NameList->Connect(m_KeyList.Get(), true);
  }

  auto addName = [this](const char* cellName, uint32_t id, const char* text) {
    if (!m_NameList) return;
    GridItemStruct_Text cell;
    cell.name = cellName;
    cell.itemId = id;
    cell.text = text;
    cell.lookUp = 1;
    cell.boxStyle = 0;
    cell.textSize = 2;
    cell.subTextSize = 0;
    cell.textSizeEdge = "SmallFont";
    cell.justification = 4;
    m_NameList->CreateItem(&cell);
  };
  auto addKey = [this](const char* cellName, uint32_t id, const char* text, uint32_t boxStyle,
                       const ZelPtr<FrontEndCallback>& tap) {
    if (!m_KeyList) return;
    GridItemStruct_IconText cell;
    cell.name = cellName;
    cell.itemId = id;
    cell.text = text;
    cell.lookUp = 1;
    cell.justification = 0;
    cell.textSize = 10;
    cell.subTextSize = 10;
    cell.textSizeEdge = "SmallFont";
    cell.iconGraphicId = kGraphicBlank;
    cell.iconScale = 1.0f;
    cell.placement = 0;
    cell.boxStyle = boxStyle;
    // An empty callback leaves the row as display only; the action rows pass StartRemap.
    cell.tapCallback = tap;
    m_KeyList->CreateItem(&cell);
  };
  // Each row goes into both grids in the same step: the grids are separate, and only equal order
  // keeps a name beside its key.
  for (uint32_t i = 0; i < 2; ++i) {
    addName(kActionTexts[i], kFixedNameId + i, kFixedTexts[i]);
    addKey(nullptr, kFixedKeyId + i, KeyName(kFixedKeys[i]), 1, {});
  }
  char name[24];
  std::snprintf(name, sizeof name, "Action%u", kDefaultItemId);
  addName(name, kFixedNameId, kMenuText);
  addKey(name, kHeaderKeyId, kNavigationText, 1, {});
  OSXInputMapper* mapper = OSXInputMapper::GetInstance();
  for (uint32_t j = 0; j < kShownActions; ++j) {
    std::snprintf(name, sizeof name, "Action%u", j);
    // The action number serves as the item id in both grids; StartRemap and RefreshKeyTexts find
    // the key cell by it, and LogicUpdate passes it to the mapper as the action.
    addName(name, j, kActionTexts[j]);
    addKey(name, j, KeyName(mapper->GetKeyForAction(static_cast<int32_t>(j))), 5,
           GenericCallback::TwoParam<Self, uint32_t, uint32_t>::Make(&Self::StartRemap, this, j, 32u));
  }

  (void)screen->AddPanelBackButton(index, kBackName, GenericCallback::ZeroParam<Self>::Make(&Self::Close, this));
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_CloseHandler = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::Close, this));

  ControlNavigationMap& nav = GetNavigation();
  for (const char* entry : {kBackName, kKeyListName, kDefaultsName, kSliderName}) nav.AddEntry(entry);
  // Each letter pairs with the name at the same place: R from the back button leads to the
  // defaults button, U to the key list.
  nav.SetLinks(kBackName, "RU", kDefaultsName, kKeyListName);
  nav.SetLinks(kKeyListName, "DDLR", kDefaultsName, kBackName, kBackName, kSliderName);
  nav.SetLinks(kDefaultsName, "LU", kBackName, kKeyListName);
  nav.SetLinks(kSliderName, "L", kKeyListName);
  nav.SetSelected(kKeyListName);
}

uint32_t KeyboardControlsPanel::LogicUpdate(uint32_t timeMs) {
  const uint32_t r = BasePanel::LogicUpdate(timeMs);
  // The cooldown adds up the intervals returned by the base update and stops once past the limit,
  // so it cannot run on and wrap.
  if (m_Cooldown <= kCooldownMs) m_Cooldown += r;
  if (!m_WaitingCell) return r;
  // The blink follows the time the task is given, so that a run is the same however fast.
  if (m_NextBlink < timeMs) {
    // The cast widens the addition, since a 32-bit sum near 4294967295 would wrap to a small
    // number.
    m_NextBlink = static_cast<uint64_t>(timeMs) + m_BlinkPeriod;
    m_WaitingCell->SetText(m_BlinkPhase ? kPressKeyText : "", m_BlinkPhase);
    m_BlinkPhase = !m_BlinkPhase;
  }
  OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
  const uint32_t key = keyboard->GetLastKey();
  // Until a key comes, or while the last one is the pause key, the capture goes on; the pause key
  // is therefore never bound here.
  if (key == OSXKeyboard::kNoKey || key == kPauseKey) return r;
  (void)OSXInputMapper::GetInstance()->SetKey(m_WaitingCell->GetId(), key);
  m_WaitingCell->SetIconGraphicId(kGraphicBlank);
  // Reads back all action rows, not just this one, so the list shows what the mapper holds after
  // SetKey, whose result is ignored. It also clears m_WaitingCell, so the cell's last use has to
  // come before it.
  RefreshKeyTexts();
  // Return is also the menu's select key: the same press must not start a new capture.
  if (key == kSelectKey) m_Cooldown = 0;
  RemoveCancelHandler();
  return r;
}

void KeyboardControlsPanel::StartRemap(uint32_t action, uint32_t) {
  // One capture runs at a time: a tap during a capture or the cooldown is dropped, as is one after
  // Close has released the key list.
  if (m_WaitingCell || m_Cooldown <= kCooldownMs || !m_KeyList) return;
  Q7_IconTextGridItem* cell = Q7_IconTextGridItem::Cast(m_KeyList->FindItemById(action));
  if (!cell) return;
  m_WaitingCell = cell;
  cell->SetIconGraphicId(kGraphicBlank);
  m_KeyList->SelectItemById(action);
  cell->SetText(kPressKeyText, true);
  // Forgets earlier presses; otherwise the key last pressed before the tap, such as the Return
  // that chose the row, could be taken at the next update.
  OSXKeyboard::GetInstance()->SetLastKey(OSXKeyboard::kNoKey);
  // LogicUpdate, CancelRemap, Close and CleanUp each remove this handler through the stored id.
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_CancelHandler = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::CancelRemap, this));
}

void KeyboardControlsPanel::CancelRemap() {
  // Nothing was written to the mapper during the wait, so rereading it puts the old key name back
  // in place of the prompt.
  RefreshKeyTexts();
  RemoveCancelHandler();
}

void KeyboardControlsPanel::RemoveCancelHandler() {
  // An id of -1 means none is registered, so a second call does nothing; with no front end left
  // the id is simply dropped.
  if (m_CancelHandler < 0) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_CancelHandler));
  m_CancelHandler = -1;
}

// This is also the step that ends a capture: the waiting cell is cleared even when the key list is
// gone.
void KeyboardControlsPanel::RefreshKeyTexts() {
  if (m_KeyList) {
    OSXInputMapper* mapper = OSXInputMapper::GetInstance();
    for (uint32_t j = 0; j < kShownActions; ++j) {
      Q7_IconTextGridItem* cell = Q7_IconTextGridItem::Cast(m_KeyList->FindItemById(j));
      if (!cell) continue;
      cell->SetText(KeyName(mapper->GetKeyForAction(static_cast<int32_t>(j))), true);
      cell->SetIconGraphicId(kGraphicBlank);
    }
  }
  m_WaitingCell = nullptr;
}

void KeyboardControlsPanel::ResetToDefaults() {
  OSXInputMapper::GetInstance()->SetDefaults(false);
  RefreshKeyTexts();
}

void KeyboardControlsPanel::Close() {
  // A running capture ends first: nothing may bind a key or answer the back key afterwards.
  if (m_WaitingCell) RefreshKeyTexts();
  RemoveCancelHandler();
  // Comes after the refresh, which still needs the key list to restore the key names. With the
  // list gone, StartRemap refuses any late tap.
  ReleaseLists();
  if (m_CloseHandler >= 0) {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_CloseHandler));
    m_CloseHandler = -1;
  }
  (void)OSXInputMapper::GetInstance()->Save(false);
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

// Adds to whatever the vector already holds and removes no duplicates. The last loop puts the
// prefix before each of 20 names, so RETURN becomes FE.Text.Keyboard.RETURN.
void KeyboardControlsPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), std::begin(kActionTexts), std::end(kActionTexts));
  keys.insert(keys.end(), {kFixedTexts[0], kFixedTexts[1], kMenuText, kNavigationText, kDefaultsText, kPressKeyText});
  // The key names that are text keys (the others are the keys' own characters).
  for (const char* key : {"RETURN",   "TAB",        "SPACE",    "BACKSPACE", "ESC",  "LEFTSHIFT", "LEFTALT",
                          "LEFTCTRL", "RIGHTSHIFT", "RIGHTALT", "RIGHTCTRL", "HOME", "PAGEUP",    "END",
                          "PAGEDOWN", "LEFT",       "RIGHT",    "DOWN",      "UP",   "Unassigned"})
    keys.push_back(std::string("FE.Text.Keyboard.") + key);
}
