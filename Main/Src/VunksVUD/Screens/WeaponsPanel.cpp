/*
 * Lays out the weapon panel: a title, a grid of weapon cells and, when it is offered, a donkey
 * button with a cooldown. Setup supplies sliding edges when the record names none, and
 * CreateControls places the controls on edges derived from the panel's own. LogicUpdate then keeps
 * the button's pulse or countdown current. The remaining methods let the owner add, select,
 * highlight and enable cells by weapon id; they find the controls through casting getters and do
 * nothing while the control is absent.
 */
#include "VunksVUD/Screens/WeaponsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/WeaponGridItem.h"
#include "VunksVUD/Online/GoldenDonkeyTimer.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/ZelTime.h"

ZEL_CLASS_RECORD(WeaponsPanel, "WeaponsPanel", CLSID_WeaponsPanel, &g_VunksVUDUnit, 0);
XEntityClass WeaponsPanel::s_Class(&s_WeaponsPanel_Record, BasePanel::StaticClass(), &ZelFactory<WeaponsPanel>);

namespace {

using Edges = ScreenEdgeManager;

constexpr const char* kAboveEdge = "WeaponsPanelEdge_Above";
constexpr const char* kTitleTop = "WeaponsTitleEdge_Top";
constexpr const char* kTitleBottom = "WeaponsTitleEdge_Bottom";
constexpr const char* kGridTop = "WeaponsGridEdge_Top";
constexpr const char* kGridBottom = "WeaponsGridEdge_Bottom";
constexpr const char* kGridLeft = "WeaponsGridEdge_Left";
constexpr const char* kGridRight = "WeaponsGridEdge_Right";
constexpr const char* kDonkeyTop = "DonkeyButton_Top";
constexpr const char* kDonkeyBottom = "DonkeyButton_Bottom";
constexpr const char* kDonkeyLeft = "DonkeyButton_Left";
constexpr const char* kDonkeyRight = "DonkeyButton_Right";
constexpr const char* kExitButtonName = "ExitButton";
constexpr uint32_t kTitleColourSet = 18;
constexpr uint8_t kTitleLayer = 28;
constexpr uint8_t kDonkeyLayer = 27;
constexpr uint32_t kDonkeyTextColourSet = 2;
// Icon and text both centred.
constexpr uint32_t kDonkeyIconPlacement = 5;

// Without the common game data the button is not offered.
bool IsDonkeyOffered() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common && common->IsGoldenDonkeyAvailable();
}

// Whether the Vavozu is charged, and the elapsed fraction of its cooldown (0 when not told).
bool IsDonkeyCharged(double& fraction) {
  // Zero is set before the call, so a missing turn logic leaves a defined value, and again after
  // it if the result is infinite or not a number. Callers can therefore multiply by it directly.
  fraction = 0.0;
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const bool ready = logic && logic->IsGoldenDonkeyCharged(&fraction);
  if (!std::isfinite(fraction)) fraction = 0.0;
  return ready;
}

// Without a timer the built-in default is used, so the countdown always has a length to work from.
double CooldownSeconds() {
  const GoldenDonkeyTimer* timer = GoldenDonkeyTimer::GetInstance();
  return timer ? timer->GetCooldownSeconds() : GoldenDonkeyTimer::kDefaultCooldownSeconds;
}

EdgeId Edge(const char* name) { return EdgeId(Edges::FindEdge(name)); }

EdgeId Between(const char* name, const EdgeId& base, const EdgeId& from, const EdgeId& to, float fraction,
               float multiplier, uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetween(name, base, from, to, fraction, multiplier, axis);
}

}  // namespace

WeaponsPanel::WeaponsPanel() = default;
WeaponsPanel::~WeaponsPanel() = default;

// A record that already has sides goes to the base unchanged; the edges below are made only for
// one that has none.
ZelResult WeaponsPanel::Setup(const BasePanelStruct& record) {
  if (record.HasSides()) return BasePanel::Setup(record);
  // The panel stands from a margin below the display's top down to above the bottom buttons,
  // its top sliding from a display's height above: hidden wholly out of sight.
  const EdgeId top = Edge("TOP"), bottom = Edge("BOTTOM"), left = Edge("LEFT"), right = Edge("RIGHT");
  const EdgeId above = Between(kAboveEdge, top, top, bottom, 1.0f, 1.0f, kEdgeAxis_Vertical);
  // The multiplier 0 is the hidden state. On a display 1000 high with TOP at 1000, above is at
  // 2000 and the panel's top starts there; at multiplier 1 it stands at 2000 - 1025 = 975.
  const EdgeId panelTop = Between(kTopEdge, above, top, bottom, -1.025f, 0.0f, kEdgeAxis_Vertical);
  // Based on the panel's top, so it slides along: 800 lower in the same example, at 1200 when
  // hidden and 175 when shown.
  const EdgeId panelBottom = Between(kBottomEdge, panelTop, top, bottom, -0.8f, 1.0f, kEdgeAxis_Vertical);
  const EdgeId panelLeft = Between(kLeftEdge, left, left, right, 0.02f, 1.0f, kEdgeAxis_Horizontal);
  const EdgeId panelRight = Between(kRightEdge, right, left, right, -0.02f, 1.0f, kEdgeAxis_Horizontal);
  // The caller's record is const and stays as it was; the sides go into a copy. The last name
  // given to SetSides is the slide edge, here the top, which the bottom follows.
  BasePanelStruct own(record);
  own.SetSides(kTopEdge, kBottomEdge, kLeftEdge, kRightEdge, kTopEdge);
  return BasePanel::Setup(own);
}

// Runs after the base has made its own controls. Without a parent screen there is nothing to add
// to, and title, grid and button stay empty.
void WeaponsPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // Read from the anchor, so the layout follows the panel's actual sides, whether Setup made them
  // or the record named them. For a panel 800 high the title lies 16 to 104 below the top, and the
  // grid runs from 120 below the top to 16 above the bottom.
  const EdgeId top(m_Anchor.GetTopEdge()), bottom(m_Anchor.GetBottomEdge());
  const EdgeId left(m_Anchor.GetLeftEdge()), right(m_Anchor.GetRightEdge());
  // Held until the controls standing on them hold them.
  const EdgeId held[] = {Between(kTitleTop, top, top, bottom, -0.02f, 1.0f, kEdgeAxis_Vertical),
                         Between(kTitleBottom, top, top, bottom, -0.13f, 1.0f, kEdgeAxis_Vertical),
                         Between(kGridTop, top, top, bottom, -0.15f, 1.0f, kEdgeAxis_Vertical),
                         Between(kGridBottom, bottom, top, bottom, 0.02f, 1.0f, kEdgeAxis_Vertical),
                         Between(kGridLeft, left, left, right, 0.01f, 1.0f, kEdgeAxis_Horizontal),
                         Between(kGridRight, right, left, right, -0.01f, 1.0f, kEdgeAxis_Horizontal)};
  // The title spans the panel's full width and needs its sides by name, while the anchor gives
  // ids.
  const char* leftName = Edges::GetEdgeName(left), *rightName = Edges::GetEdgeName(right);

  ScreenControlStruct_StaticText title;
  title.name = kTitleName;
  title.screenIndex = GetScreenIndex();
  title.topEdge = kTitleTop;
  title.bottomEdge = kTitleBottom;
  title.leftEdge = leftName;
  title.rightEdge = rightName;
  title.textSizeEdge = "MediumFont";
  // Starts empty; SetTitleText puts the text in later.
  title.text = "";
  title.lookUp = 0;
  title.boxStyle = 0;
  title.sceneBin = kTitleLayer;
  title.colourSet = kTitleColourSet;
  title.rotationMin = title.rotationMax = 0;
  title.textTiltMin = title.textTiltMax = 0;
  m_Title = screen->AddControl(&title);

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = GetScreenIndex();
  grid.topEdge = kGridTop;
  grid.bottomEdge = kGridBottom;
  grid.leftEdge = kGridLeft;
  grid.rightEdge = kGridRight;
  // The columns as given, the rows as many as fit cells as high as they are wide.
  grid.sizingMode = 2;
  grid.rowsOrAspect = 1.0f;
  grid.columns = kColumns;
  grid.horizontalSpacing = grid.verticalSpacing = kCellGap;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  m_Grid = screen->AddControl(&grid);
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry(kGridName);
  // Links are given by name, so the grid can refer to the donkey button before it exists.
  // CreateDonkeyButton adds that button's own entry.
  navigation.SetLinks(kGridName, "LDR", kExitButtonName, kExitButtonName, kDonkeyButtonName);
  navigation.SetSelected(kGridName);
  if (IsDonkeyOffered()) CreateDonkeyButton(*screen);
}

// Called only while the donkey is offered. The charge state read here decides the box style, the
// icon colours, the text and whether a press callback is attached; a cooling button gets the
// remaining time and no callback.
void WeaponsPanel::CreateDonkeyButton(BaseScreen& screen) {
  // One margin below the panel's bottom-right corner, one top-button row high and one
  // left-button column wide.
  const EdgeId none, margin = Edge("MarginHeight"), bottom(m_Anchor.GetBottomEdge()), right(m_Anchor.GetRightEdge());
  // With no far edge, the position of the margin edge itself is the length: a MarginHeight of 20
  // puts the button's top 20 below the panel's bottom.
  const EdgeId top = Between(kDonkeyTop, bottom, margin, none, -1.0f, 1.0f, kEdgeAxis_Vertical);
  // On the panel's right (no length of its own: nought margins from it).
  const EdgeId side = Between(kDonkeyRight, right, margin, none, 0.0f, 1.0f, kEdgeAxis_Horizontal);
  // Held until the button standing on them holds them.
  const EdgeId held[] = {
      top, side,
      Between(kDonkeyBottom, top, Edge("TopButtonGuideTop"), Edge("TopButtonGuideBottom"), -1.0f, 1.0f,
              kEdgeAxis_Vertical),
      Between(kDonkeyLeft, side, Edge("LeftButtonGuideRight"), Edge("LeftButtonGuideLeft"), -1.0f, 1.0f,
              kEdgeAxis_Horizontal)};
  double fraction = 0.0;
  m_DonkeyReady = IsDonkeyCharged(fraction);
  // Kept in a local because the record takes only a character pointer; a temporary made in the
  // branch below would be gone before AddControl reads it.
  const XString countdown = m_DonkeyReady ? XString() : FormatCooldown(CooldownSeconds(), fraction);

  ScreenControlStruct_IconTextButton button;
  button.name = kDonkeyButtonName;
  button.screenIndex = GetScreenIndex();
  button.topEdge = kDonkeyTop;
  button.bottomEdge = kDonkeyBottom;
  button.leftEdge = kDonkeyLeft;
  button.rightEdge = kDonkeyRight;
  button.textSizeEdge = "MediumFont";
  button.sceneBin = kDonkeyLayer;
  button.colourSet = kDonkeyTextColourSet;
  button.iconGraphicId = kDonkeyGraphic;
  button.iconSize = kDonkeyIconSize;
  button.iconPlacement = kDonkeyIconPlacement;
  button.shown = 1;
  button.lookUp = 0;
  if (m_DonkeyReady) {
    button.boxStyle = kReadyBoxStyle;
    button.iconColourSet = kReadyIconColourSet;
    button.text = "";
    button.callback = GenericCallback::ZeroParam<WeaponsPanel>::Make(&WeaponsPanel::OnDonkeyPressed, this);
  } else {
    button.boxStyle = kCoolingBoxStyle;
    button.iconColourSet = kCoolingIconColourSet;
    button.text = countdown.c_str();
  }
  m_Donkey = screen.AddControl(&button);
  // A button that could not be made gets no navigation entry of its own.
  if (!m_Donkey) return;
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry(kDonkeyButtonName);
  navigation.SetLinks(kDonkeyButtonName, "LLU", kExitButtonName, kGridName, kGridName);
}

// Works on the button after the base update and hands back the base's result in every case. A
// charged donkey pulses and leaves the text alone; otherwise the countdown is written anew on each
// update.
uint32_t WeaponsPanel::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = BasePanel::LogicUpdate(timeMs);
  Q7_IconTextButton* button = GetDonkeyButton();
  if (!button || !IsDonkeyOffered()) return result;
  double fraction = 0.0;
  if (IsDonkeyCharged(fraction)) {
    const float t = static_cast<float>(ZelGetTimeMs());
    // The absolute sine swings the size between kPulseBase and kPulseBase + 0.5, one swell about
    // every 628 ms. At 314 ms the angle is 1.57 and the icon is at its largest.
    button->SetIconSize(kPulseBase + std::fabs(0.5f * std::sin(0.005f * t)));
  } else {
    button->SetText(FormatCooldown(CooldownSeconds(), fraction).c_str(), false);
  }
  return result;
}

// A cooldown of 90 seconds with a fraction of 0.25 leaves 67.5, cut to 67 and shown as 1:07.
// Fractions of a second are dropped, so the last one reads 0:00, as does a fraction above 1. The
// upper limit keeps the conversion to a 32-bit integer within range.
XString WeaponsPanel::FormatCooldown(double cooldownSeconds, double fraction) {
  const double left = cooldownSeconds - fraction * cooldownSeconds;
  // The cooldown is the server's: one that is negative or not a number shows no time left.
  const int32_t seconds = std::isfinite(left) && left > 0.0 ? static_cast<int32_t>(std::min(left, 2147483647.0)) : 0;
  const int32_t minutes = seconds / 60, rest = seconds % 60;
  XString text;
  if (rest < 10)
    text.Format("%i:0%i", minutes, rest);
  else
    text.Format("%i:%i", minutes, rest);
  return text;
}

// The request is sent before the panel is closed. Either step is skipped when its object does not
// exist.
void WeaponsPanel::OnDonkeyPressed() {
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) input->RequestGoldenDonkey(1);
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->CloseWeaponPanel();
}

// Lets go of the panel's own controls before the base cleans up; CreateControls fills the three
// again.
void WeaponsPanel::CleanUp() {
  m_Donkey.Reset();
  m_Grid.Reset();
  m_Title.Reset();
  BasePanel::CleanUp();
}

// The members hold the controls as general windows, so this getter and the two below cast to the
// real class. Their callers test the result for null before using it.
Q7_IconTextButton* WeaponsPanel::GetDonkeyButton() const { return Q7_IconTextButton::Cast(m_Donkey.Get()); }

GridList* WeaponsPanel::GetGrid() const { return GridList::Cast(m_Grid.Get()); }
Q7_StaticText* WeaponsPanel::GetTitle() const { return Q7_StaticText::Cast(m_Title.Get()); }

// Ignores a record that is not exactly a weapon cell, and any call made while there is no grid, so
// cells can be added only after CreateControls.
void WeaponsPanel::AddWeaponItem(BaseGridStruct& record) {
  GridList* list = GetGrid();
  if (!list || record.typeCode != kGrid_Weapon || !record.IsOfType(kGrid_Weapon)) return;
  (void)list->CreateItem(&record);
}

// Negative ids are dropped before the cast, which would turn -1 into 4294967295. This also means
// the -1 from GetFocusedWeapon can be passed back harmlessly. Navigation moves to the grid as
// well, so input continues from there.
void WeaponsPanel::FocusWeapon(int32_t weapon) {
  GridList* list = GetGrid();
  if (!list || weapon < 0) return;
  list->SelectItemById(static_cast<uint32_t>(weapon));
  GetNavigation().SetSelected(kGridName);
}

// Gives the cell's id, not its position in the grid, or -1 when there is no grid or no selection.
int32_t WeaponsPanel::GetFocusedWeapon() const {
  const GridList* list = GetGrid();
  const BaseGridItem* cell = list ? list->GetSelectedItem() : nullptr;
  return cell ? cell->GetId() : -1;
}

// Visits every cell, so the previous highlight is cleared in the same pass; an id that no cell has
// leaves none highlighted. Cells of another class are skipped.
void WeaponsPanel::SetHighlightedWeapon(int32_t weapon) {
  GridList* list = GetGrid();
  if (!list) return;
  for (uint32_t i = 0; i < list->GetItemCount(); ++i)
    if (WeaponGridItem* cell = WeaponGridItem::Cast(list->GetItem(i))) cell->SetHighlighted(cell->GetId() == weapon);
}

// Null leaves the title as it is, while an empty key clears it. The empty text is set with the
// flag off, unlike a real key.
void WeaponsPanel::SetTitleText(const char* key) {
  Q7_StaticText* title = GetTitle();
  if (!title || !key) return;
  if (*key)
    title->SetText(key, true);
  else
    title->SetText("", false);
}

// Finds the cell by id and leaves selection and highlight alone; an unknown or negative id changes
// nothing.
void WeaponsPanel::SetWeaponEnabled(int32_t weapon, bool enabled) {
  GridList* list = GetGrid();
  BaseGridItem* cell = list && weapon >= 0 ? list->FindItemById(static_cast<uint32_t>(weapon)) : nullptr;
  if (!cell) return;
  if (enabled)
    cell->Enable();
  else
    cell->Disable();
}
