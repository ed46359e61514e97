/*
 * Runs the choice of a weapon during a match. Initialize fixes the team, builds the panel with its
 * cells and makes the first selection; LogicUpdate then refreshes the enabled states, the title
 * and the dimmer on each call. A cell press or Cancel only writes m_Chosen, and TakeChosenWeapon
 * reads and clears it, so the first choice stands until it is taken. Open and Close work through
 * the static instance pointer, which CleanUp and the destructor clear.
 */
#include "VunksVUD/Hud/WeaponsPanelScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Hud/WeaponGridItem.h"
#include "VunksVUD/Hud/WeaponInfoScreen.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(WeaponsPanelScreen, "WeaponsPanelScreen", CLSID_WeaponsPanelScreen, &g_VunksVUDUnit, 0);
XEntityClass WeaponsPanelScreen::s_Class(&s_WeaponsPanelScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<WeaponsPanelScreen>);

namespace {

using Edges = ScreenEdgeManager;
using PressCallback = GenericCallback::OneParam<WeaponsPanelScreen, uint32_t>;
using Weapons = PanelByClassId<CLSID_WeaponsPanel, kPanel_Base>;

constexpr uint32_t kExitColourSet = 9, kHelpColourSet = 2;
constexpr int32_t kBackGraphic = 15;
constexpr int32_t kBackButton = 2;
// The input method of every pad on the desktop.
constexpr uint32_t kKeyboardAndMouse = 1;

EdgeId Edge(const char* name) { return EdgeId(Edges::FindEdge(name)); }

void RequestFade(int32_t request) {
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(request);
}

}  // namespace

WeaponsPanelScreen::WeaponsPanelScreen() { s_Instance = this; }

WeaponsPanelScreen::~WeaponsPanelScreen() {
  if (s_Instance == this) s_Instance = nullptr;
}

// Appends to the caller's list without clearing it: the help line's key first, then one hint key
// for each weapon id from 0 upwards.
void WeaponsPanelScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kHelpKey);
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w)
    keys.emplace_back(GetWeaponControlHintKey(w, kKeyboardAndMouse).c_str());
}

// ---- Opening and closing --------------------------------------------------------------------------

void WeaponsPanelScreen::Open() {
  // Comes before the instance check, so the cursor is shown even when the screen is already open.
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
  if (s_Instance) return;
  ScreenStackPushT<WeaponsPanelScreen>(CLSID_WeaponsPanelScreen, "WeaponsPanelScreen", true);
}

void WeaponsPanelScreen::Close() {
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  // An open information screen is sent back first, even when there turns out to be no weapon
  // screen to close.
  if (WeaponInfoScreen* info = WeaponInfoScreen::GetInstance()) info->ReturnToPreviousScreen();
  // Works on a local copy, because closing the screen leads to s_Instance being cleared.
  WeaponsPanelScreen* screen = s_Instance;
  if (!screen) return;
  screen->RemoveBackHandler();
  // The screen is gone once this returns.
  screen->CloseAndShowPreviousScreen();
}

void WeaponsPanelScreen::RemoveBackHandler() {
  // An id of -1 means no handler is registered. Close and CleanUp both come through here, and the
  // reset below makes the second call do nothing.
  if (m_BackHandlerId < 0) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  m_BackHandlerId = -1;
}

// ---- Task operations ------------------------------------------------------------------------------

void WeaponsPanelScreen::Initialize() {
  BaseScreen::Initialize();
  RequestFade(ScreenGloomMan::kRequestFadeIn);
  const TeamLogic* teams = TeamLogic::GetInstance();
  const uint32_t team = teams ? teams->GetCurrentTeam() : 0;
  // Accepts teams 0 to 3; a current team of 4 or more, or a missing TeamLogic, gives 0. It has to
  // be set before CreateControls, which fills the cells with this team's values.
  m_Team = teams && team < 4 ? team : 0;
  m_Chosen = kNoChoice;
  CreateControls();
  ShowPanel(m_PanelIndex);
  // The first selection: the tutorial's weapon, else the one the Vunk holds, else (holding
  // none) the first weapon by id that its team has ammunition for.
  if (s_Preselected != -1) {
    // A tutorial weapon that is not selectable leaves the grid without this first selection:
    // PreselectWeapon returns early and the held weapon is not tried instead.
    PreselectWeapon(s_Preselected, true);
  } else if (const Vunk* vunk = VunkMan::GetInstance() ? VunkMan::GetInstance()->GetCurrentVunk() : nullptr) {
    const int32_t held = vunk->GetCurrentWeapon();
    if (held == -1) {
      // Only ammunition counts in this search, looked up for the Vunk's own team, and any value
      // but 0 will do. With ids 0 and 1 at 0 and id 2 at 3, weapon 2 is focused and the loop ends.
      // SelectWeapon is called directly, so PreselectWeapon's test is not applied and the title is
      // left to LogicUpdate.
      for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id)
        if (GetWeaponAmmo(vunk->GetTeam(), id) != 0) {
          if (IWeaponsPanel* panel = GetWeaponsPanel()) panel->SelectWeapon(static_cast<uint32_t>(id));
          break;
        }
    } else {
      PreselectWeapon(held, true);
    }
  }
  // The id is kept for RemoveBackHandler; without a front end it stays -1.
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_BackHandlerId = man->PushBackHandler(GenericCallback::ZeroParam<WeaponsPanelScreen>::Make(&WeaponsPanelScreen::Cancel, this));
}

void WeaponsPanelScreen::CreateControls() {
  BasePanelStruct record;
  IWeaponsPanel::FillPanelRecord(record);
  m_PanelIndex = AddPanelToScreen<Weapons>(record);
  m_Panel = GetPanel(m_PanelIndex);
  IWeaponsPanel* panel = GetWeaponsPanel();
  // Without a weapons panel the cells, the exit button and the help line are all left out.
  if (!panel) return;

  uint32_t count = 0;
  const int32_t* order = GetWeaponDisplayOrder(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The display order holds weapon ids, so the cell's place is i but its callbacks carry
    // order[i].
    const int32_t weapon = order[i];
    GridItemStruct_Weapon cell;
    cell.FillFor(m_Team, weapon);
    // Has to follow FillFor, which sets a hold delay of 2000 ms; this screen wants 500 ms.
    cell.holdMs = kHoldMs;
    cell.tapCallback = PressCallback::Make(&WeaponsPanelScreen::OnWeaponPressed, this, static_cast<uint32_t>(weapon));
    cell.holdCallback = PressCallback::Make(&WeaponsPanelScreen::ShowWeaponHelp, this, static_cast<uint32_t>(weapon));
    panel->AddWeaponItem(cell);
  }

  // The exit button stands below the panel's bottom, the help line between the button guides.
  const EdgeId margin = Edge("MarginHeight"), none;
  const EdgeId exitTop = EdgeRelativeOffset::FindOrCreateBetween(
      "WeaponsPanelExitLeft", Edge(IWeaponsPanel::kBottomEdge), margin, none, -1.0f, 1.0f,
      kEdgeAxis_Vertical);
  // Held until the controls standing on them hold them.
  const EdgeId held[] = {
      EdgeRelativeOffset::FindOrCreateBetween("WeaponsPanelExitRight", exitTop, Edge("BottomButtonGuideTop"),
                                              Edge("BottomButtonGuideBottom"), -1.0f, 1.0f, kEdgeAxis_Vertical),
      EdgeRelativeOffset::FindOrCreateBetween("WeaponsPanelHelpTextLeft", Edge("LeftButtonGuideRight"), margin,
                                              none, 1.0f, 1.0f, kEdgeAxis_Horizontal),
      EdgeRelativeOffset::FindOrCreateBetween("WeaponsPanelHelpTextRight", Edge("RightButtonGuideLeft"), margin,
                                              none, -1.0f, 1.0f, kEdgeAxis_Horizontal)};

  // The control record takes a pointer to the ids, and a static array stays valid after this
  // method returns.
  static constexpr int32_t kExitFrames[1] = {kBackGraphic};
  ScreenControlStruct_StaticGraphic exit;
  exit.name = "ExitButton";
  exit.screenIndex = m_PanelIndex;
  // Despite their names, these two edges lie on the vertical axis and serve as the button's top
  // and bottom.
  exit.topEdge = "WeaponsPanelExitLeft";
  exit.bottomEdge = "WeaponsPanelExitRight";
  exit.leftEdge = "LeftButtonGuideLeft";
  exit.rightEdge = "LeftButtonGuideRight";
  exit.graphicIds = kExitFrames;
  exit.graphicCount = 1;
  exit.colourSet = kExitColourSet;
  // The button shares Cancel with the back handler: both only record the close value, and neither
  // closes the screen itself.
  exit.callback = GenericCallback::ZeroParam<WeaponsPanelScreen>::Make(&WeaponsPanelScreen::Cancel, this);
  exit.shown = 1;
  m_ExitButton = AddControl(&exit);

  ScreenControlStruct_StaticText help;
  help.name = "Help";
  help.screenIndex = m_PanelIndex;
  help.topEdge = "BottomButtonGuideTop";
  help.bottomEdge = "BottomButtonGuideBottom";
  help.leftEdge = "WeaponsPanelHelpTextLeft";
  help.rightEdge = "WeaponsPanelHelpTextRight";
  help.textSizeEdge = "MediumFont";
  help.colourSet = kHelpColourSet;
  help.text = kHelpKey;
  // The text above is a key rather than the wording, so it has to be looked up.
  help.lookUp = 1;
  help.boxStyle = 0;
  help.rotationMin = help.rotationMax = 0;
  help.textTiltMin = help.textTiltMax = 0;
  m_Help = AddControl(&help);

  ControlNavigationMap& navigation = m_Panel->GetNavigation();
  // The entry comes first, since the shortcut and the links refer to it by name.
  navigation.AddEntry("ExitButton");
  navigation.SetShortcutButton("ExitButton", kBackButton);
  navigation.SetLinks("ExitButton", "RRU", IWeaponsPanel::kDonkeyButtonName, IWeaponsPanel::kGridName,
                      IWeaponsPanel::kGridName);
}

uint32_t WeaponsPanelScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  if (IWeaponsPanel* panel = GetWeaponsPanel()) {
    uint32_t count = 0;
    const int32_t* order = GetWeaponDisplayOrder(count);
    // Selectability is asked afresh on each update, whereas the cells' ammunition and delay were
    // filled once in CreateControls.
    for (uint32_t i = 0; i < count; ++i) panel->SetWeaponEnabled(static_cast<uint32_t>(order[i]), IsWeaponSelectable(order[i]));
  }
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) {
    const ScreenGloomMan::State state = gloom->GetState();
    // A fade-out can be requested while this screen is open, for example by WeaponInfoScreen when
    // it cleans up. Asking only in these two states avoids repeating the request when the dimmer
    // is already fading in or faded in.
    if (state == ScreenGloomMan::kFadingOut || state == ScreenGloomMan::kFadedOut)
      gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  }
  if (IWeaponsPanel* panel = GetWeaponsPanel()) {
    const auto focused = static_cast<int32_t>(panel->GetSelectedWeapon());
    // The title is emptied when nothing is focused (a negative id) or when the focused weapon is
    // not selectable.
    panel->SetTitle(focused >= 0 && IsWeaponSelectable(focused) ? GetWeaponTextKey(focused) : "");
  }
  if (Q7_StaticText* help = Q7_StaticText::Cast(m_Help.Get())) help->SetText(kHelpKey, true);
  return 20;
}

void WeaponsPanelScreen::CleanUp() {
  // Once the pointer is cleared, Open can push a new screen.
  if (s_Instance == this) s_Instance = nullptr;
  RemoveBackHandler();
  m_Panel.Reset();
  m_ExitButton.Reset();
  RequestFade(ScreenGloomMan::kRequestFadeOut);
  BaseScreen::CleanUp();
}

// ---- The choice -----------------------------------------------------------------------------------

IWeaponsPanel* WeaponsPanelScreen::GetWeaponsPanel() const { return IWeaponsPanel::Of(m_Panel.Get()); }

bool WeaponsPanelScreen::IsWeaponSelectable(int32_t weapon) const { return IsWeaponSelectableForTeam(m_Team, weapon); }

int32_t WeaponsPanelScreen::TakeChosenWeapon() {
  // After a press on weapon 5, the first call returns 5 and the next returns -1. Until the choice
  // is taken, further presses and cancels are ignored.
  const int32_t choice = m_Chosen;
  m_Chosen = kNoChoice;
  return choice;
}

void WeaponsPanelScreen::OnWeaponPressed(uint32_t weapon) {
  // Selectability is tested again at the moment of the press, without relying on the enabled state
  // from the last update. With weapon 7 pending, a press on 12 leaves 7 in place.
  if (m_Chosen != kNoChoice || !IsWeaponSelectable(static_cast<int32_t>(weapon))) return;
  m_Chosen = static_cast<int32_t>(weapon);
}

void WeaponsPanelScreen::Cancel() {
  // A weapon already pressed wins over a later cancel.
  if (m_Chosen == kNoChoice) m_Chosen = kCloseChoice;
}

void WeaponsPanelScreen::PreselectWeapon(int32_t weapon, bool focus) {
  IWeaponsPanel* panel = GetWeaponsPanel();
  // The range is tested before IsWeaponSelectable, so an id outside the weapon list never reaches
  // that look-up.
  if (!panel || weapon < 0 || weapon >= static_cast<int32_t>(kNumWeaponIds) || !IsWeaponSelectable(weapon)) return;
  panel->SetTitle(GetWeaponTextKey(weapon));
  panel->HighlightWeapon(static_cast<uint32_t>(weapon));
  if (focus) panel->SelectWeapon(static_cast<uint32_t>(weapon));
}

// The help opens on this same screen, unlike WeaponInfoScreen, which is pushed as a screen of its
// own.
void WeaponsPanelScreen::ShowWeaponHelp(uint32_t weapon) { Q7_WeaponHelpPanel::ShowOn(*this, static_cast<int32_t>(weapon)); }
