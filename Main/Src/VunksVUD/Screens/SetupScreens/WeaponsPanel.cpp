/*
 * Lays out and runs a sliding panel with a title, a grid of weapon cells and, when offered, a
 * Donkey button below its corner. Setup defines the panel's named edges as fractions of the
 * display, and CreateControls derives the edges of the controls from them, so the controls move
 * with the panel. Callers then fill and steer the grid by weapon id through the methods at the
 * end. LogicUpdate drives the button, which pulses when charged and counts down otherwise. Setup
 * has to come before CreateControls, which reads the panel's anchors.
 */
#include "VunksVUD/Screens/SetupScreens/WeaponsPanel.h"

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
// The factory given here lets the class be made from its class id, which is how Create asks
// BasePanel for one.
XEntityClass WeaponsPanel::s_Class(&s_WeaponsPanel_Record, BasePanel::StaticClass(), &ZelFactory<WeaponsPanel>);

namespace {

using Edges = ScreenEdgeManager;

constexpr const char* kTitleTop = "TitleEdge_Top";
constexpr const char* kTitleBottom = "TitleEdge_Bottom";
constexpr const char* kTitleLeft = "TitleEdge_Left";
constexpr const char* kTitleRight = "TitleEdge_Right";
constexpr const char* kGridTop = "WeaponsGridEdge_Top";
constexpr const char* kGridBottom = "WeaponsGridEdge_Bottom";
constexpr const char* kGridLeft = "WeaponsGridEdge_Left";
constexpr const char* kGridRight = "WeaponsGridEdge_Right";
constexpr const char* kDonkeyTop = "DonkeyButton_Top";
constexpr const char* kDonkeyBottom = "DonkeyButton_Bottom";
constexpr const char* kDonkeyLeft = "DonkeyButton_Left";
constexpr const char* kDonkeyRight = "DonkeyButton_Right";
// The title and grid edges show in green in the edge debug view.
constexpr uint32_t kDebugGreen = 0xFF00FF00;
constexpr const char* kExitButtonName = "ExitButton";
constexpr uint32_t kTitleColourSet = 18;
constexpr uint8_t kTitleLayer = 28;
constexpr uint8_t kGridLayer = 27;
constexpr uint8_t kDonkeyLayer = 27;
constexpr uint32_t kDonkeyTextColourSet = 2;
// Icon and text both centred.
constexpr uint32_t kDonkeyIconPlacement = 5;

// Without the common game data the button counts as not offered.
bool IsDonkeyOffered() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common && common->IsGoldenDonkeyAvailable();
}

// Whether the Vavozu is charged, and the elapsed fraction of its cooldown (0 when not told).
bool IsDonkeyCharged(double& fraction) {
  // Cleared first so that a missing turn logic leaves a defined value. The result is then false
  // with fraction 0, which FormatCooldown shows as the full cooldown.
  fraction = 0.0;
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const bool ready = logic && logic->IsGoldenDonkeyCharged(&fraction);
  if (!std::isfinite(fraction)) fraction = 0.0;
  return ready;
}

double CooldownSeconds() {
  const GoldenDonkeyTimer* timer = GoldenDonkeyTimer::GetInstance();
  return timer ? timer->GetCooldownSeconds() : GoldenDonkeyTimer::kDefaultCooldownSeconds;
}

EdgeId Edge(const char* name) { return EdgeId(Edges::FindEdge(name)); }

// A missing edge counts as position 0.
float At(const char* name) { return Edges::FindEdgePosition(name); }
// A negative id means no edge and also counts as position 0.
float At(const EdgeId& edge) { return edge.Get() >= 0 ? Edges::GetEdgePosition(edge.Get()) : 0.0f; }

// The display's measures the panel's fractions are made of, as they stand now.
struct Measures {
  // h and w are the display's height and width. m and g are the margin and the top-button row as
  // fractions of the height; mw and lg are the margin and the left-button column as fractions of
  // the width. A margin of 2 on a display 200 wide and 100 high gives m = 0.02 and mw = 0.01. A
  // display without height or width gives 0 instead of a division by zero.
  float h, w, m, mw, g, lg;
  static Measures Now() {
    Measures q{};
    q.h = std::fabs(At("TOP") - At("BOTTOM"));
    q.w = std::fabs(At("RIGHT") - At("LEFT"));
    const float margin = std::fabs(At("MarginHeight"));
    q.m = q.h > 0 ? margin / q.h : 0.0f;
    q.mw = q.w > 0 ? margin / q.w : 0.0f;
    q.g = q.h > 0 ? std::fabs(At("TopButtonGuideTop") - At("TopButtonGuideBottom")) / q.h : 0.0f;
    q.lg = q.w > 0 ? std::fabs(At("LeftButtonGuideRight") - At("LeftButtonGuideLeft")) / q.w : 0.0f;
    return q;
  }
};

EdgeId Between(const char* name, const EdgeId& base, const EdgeId& from, const EdgeId& to, float fraction,
               float multiplier, uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetween(name, base, from, to, fraction, multiplier, axis);
}

}  // namespace

WeaponsPanel::WeaponsPanel() = default;
WeaponsPanel::~WeaponsPanel() = default;

ZelResult WeaponsPanel::Setup(const BasePanelStruct& record) {
  // Hidden, the top lies on the display's bottom (the slide edge's multiplier is 0); shown, a
  // margin below the top. Below the panel stay two margins and one top-button row.
  const Measures q = Measures::Now();
  const EdgeId top = Edge("TOP"), bottom = Edge("BOTTOM"), left = Edge("LEFT"), right = Edge("RIGHT");
  const EdgeId margin = Edge("MarginHeight"), none;
  // With m = 0.02 and g = 0.1 the shown top lies 0.98 of the height above the display's bottom.
  // The panel's bottom hangs from this edge at 0.06 + 0.1 - 1 = -0.84, which leaves 0.14 below it:
  // two margins and the button row. Because the bottom is based on the top, sliding the top
  // carries the whole panel along.
  const EdgeId panelTop = Between(kTopEdge, bottom, top, bottom, 1.0f - q.m, 0.0f, kEdgeAxis_Vertical);
  // Held until the panel holds them.
  const EdgeId held[] = {
      panelTop, Between(kBottomEdge, panelTop, top, bottom, 3.0f * q.m + q.g - 1.0f, 1.0f, kEdgeAxis_Vertical),
      Between(kLeftEdge, left, margin, none, 1.0f, 1.0f, kEdgeAxis_Horizontal),
      Between(kRightEdge, right, margin, none, -1.0f, 1.0f, kEdgeAxis_Horizontal)};
  (void)held;
  // The caller's record is const, so the sides are set on a copy. The last argument names the top
  // as the edge that slides.
  BasePanelStruct own(record);
  own.SetSides(kTopEdge, kBottomEdge, kLeftEdge, kRightEdge, kTopEdge);
  return BasePanel::Setup(own) == ZEL_OK ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult WeaponsPanel::Setup(const BasePanelStruct* record) { return record ? Setup(*record) : ZEL_E_FAIL; }

ZelPtr<WeaponsPanel> WeaponsPanel::Create(BasePanelStruct* record) {
  if (!record) return {};
  return BasePanel::Create<WeaponsPanel>(CLSID_WeaponsPanel, kPanel_Base, *record);
}

void WeaponsPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const Measures q = Measures::Now();
  const EdgeId top = Edge("TOP"), bottom = Edge("BOTTOM"), left = Edge("LEFT"), right = Edge("RIGHT");
  const EdgeId panelTop(m_Anchor.GetTopEdge()), panelBottom(m_Anchor.GetBottomEdge());
  const EdgeId panelLeft(m_Anchor.GetLeftEdge()), panelRight(m_Anchor.GetRightEdge());
  // The panel's height as a fraction of the display's. It is the same hidden or shown, as the
  // bottom edge follows the top, so the controls can be laid out before the panel slides in.
  const float p = q.h > 0 ? std::fabs(At(panelTop) - At(panelBottom)) / q.h : 0.0f;
  // The spare space is a tenth of what remains after the margin and title row. With p = 0.84, m =
  // 0.02 and g = 0.1 it is 0.072: the grid starts 0.192 below the panel's top, ends 0.072 above
  // its bottom and is 0.576 high.
  const float inset = q.lg + q.mw, spare = 0.1f * (p - q.m - q.g);
  const EdgeId titleTop = Between(kTitleTop, panelTop, top, bottom, 0.0f, 1.0f, kEdgeAxis_Vertical);
  // Held until the controls standing on them hold them.
  const EdgeId held[] = {
      titleTop,
      Between(kTitleBottom, titleTop, top, bottom, -q.g, 1.0f, kEdgeAxis_Vertical),
      Between(kTitleLeft, panelLeft, left, right, inset, 1.0f, kEdgeAxis_Horizontal),
      Between(kTitleRight, panelRight, left, right, -inset, 1.0f, kEdgeAxis_Horizontal),
      Between(kGridTop, panelTop, top, bottom, -q.m - q.g - spare, 1.0f, kEdgeAxis_Vertical),
      Between(kGridBottom, panelBottom, top, bottom, spare, 1.0f, kEdgeAxis_Vertical),
      Between(kGridLeft, panelLeft, left, right, inset, 1.0f, kEdgeAxis_Horizontal),
      Between(kGridRight, panelRight, left, right, -inset, 1.0f, kEdgeAxis_Horizontal)};
  for (const EdgeId& edge : held) Edges::SetEdgeDebugColour(edge.Get(), kDebugGreen);

  ScreenControlStruct_StaticText title;
  title.name = kTitleName;
  title.screenIndex = GetScreenIndex();
  title.topEdge = kTitleTop;
  title.bottomEdge = kTitleBottom;
  title.leftEdge = kTitleLeft;
  title.rightEdge = kTitleRight;
  title.textSizeEdge = "XLargeFont";
  // A literal blank, not looked up, stands until SetTitle supplies a text key.
  title.text = " ";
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
  grid.textSizeEdge = "MediumFont";
  grid.sceneBin = kGridLayer;
  // The columns as given, the rows as many as fit cells as high as they are wide.
  grid.sizingMode = 2;
  grid.rowsOrAspect = 1.0f;
  grid.columns = kColumns;
  grid.horizontalSpacing = grid.verticalSpacing = kCellGap;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  m_Grid = screen->AddControl(&grid);
  if (GridList* list = GetGrid()) list->SetHoverSelect(true);
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry(kGridName);
  // The letters pair with the names in order: L and D lead to the exit button, R to the Donkey
  // button. Links go by name, so the names must match those the controls are created with.
  navigation.SetLinks(kGridName, "LDR", kExitButtonName, kExitButtonName, kDonkeyButtonName);
  navigation.SetSelected(kGridName);
  // The offer is checked when the controls are made; LogicUpdate never adds the button later.
  if (IsDonkeyOffered()) CreateDonkeyButton(*screen);
}

void WeaponsPanel::CreateDonkeyButton(BaseScreen& screen) {
  // One margin below the panel's bottom-right corner, one top-button row high and one
  // left-button column wide.
  const EdgeId none, margin = Edge("MarginHeight"), bottom(m_Anchor.GetBottomEdge()), right(m_Anchor.GetRightEdge());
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
  // A local of the whole method, so the pointer taken from it with c_str() is still valid when
  // AddControl reads the record.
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
  // A charged button gets the action OnDonkeyPressed; a cooling one gets the remaining time as its
  // text and no action.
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
  // Without a control there is nothing to navigate to, so no entry is made.
  if (!m_Donkey) return;
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry(kDonkeyButtonName);
  navigation.SetLinks(kDonkeyButtonName, "LLU", kExitButtonName, kGridName, kGridName);
}

// The absolute sine keeps the scale between kPulseBase and kPulseBase + 0.5. One swell lasts about
// 628 ms (pi / 0.005) and peaks near 314 ms.
float WeaponsPanel::PulseScale(uint32_t timeMs) {
  return kPulseBase + std::fabs(0.5f * std::sin(0.005f * static_cast<float>(timeMs)));
}

uint32_t WeaponsPanel::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = BasePanel::LogicUpdate(timeMs);
  // Sums the time steps into a running clock for PulseScale. It advances without a button too.
  m_ClockMs += timeMs;
  Q7_IconTextButton* button = GetDonkeyButton();
  if (!button || !IsDonkeyOffered()) return result;
  double fraction = 0.0;
  // Asked anew at every update, so the countdown follows the turn logic's present fraction.
  if (IsDonkeyCharged(fraction))
    button->SetIconSize(PulseScale(m_ClockMs));
  else
    button->SetText(FormatCooldown(CooldownSeconds(), fraction).c_str(), false);
  return result;
}

XString WeaponsPanel::FormatCooldown(double cooldownSeconds, double fraction) {
  // A cooldown of 300 with fraction 0.75 leaves 75 seconds, shown as "1:15"; 130 with 0.5 leaves
  // 65, shown as "1:05". Part seconds are dropped, and minutes don't roll over into hours, so 3600
  // seconds reads "60:00".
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

void WeaponsPanel::OnDonkeyPressed() {
  // The request is made before the panel is closed, and each step is skipped on its own if its
  // singleton is missing.
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) input->RequestGoldenDonkey(1);
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->CloseWeaponPanel();
}

void WeaponsPanel::CleanUp() {
  // The panel lets go of its controls before the base cleans up.
  m_Donkey.Reset();
  m_Grid.Reset();
  m_Title.Reset();
  BasePanel::CleanUp();
}

Q7_IconTextButton* WeaponsPanel::GetDonkeyButton() const { return Q7_IconTextButton::Cast(m_Donkey.Get()); }

GridList* WeaponsPanel::GetGrid() const { return GridList::Cast(m_Grid.Get()); }
Q7_StaticText* WeaponsPanel::GetTitle() const { return Q7_StaticText::Cast(m_Title.Get()); }

void WeaponsPanel::AddWeaponItem(BaseGridStruct& record) {
  GridList* list = GetGrid();
  // The type code must match exactly, so a derived record that sets a code of its own, as the
  // front-end weapon cell's does, is silently ignored.
  if (!list || record.typeCode != kGrid_Weapon || !record.IsOfType(kGrid_Weapon)) return;
  (void)list->CreateItem(&record);
}

void WeaponsPanel::SelectWeapon(uint32_t weapon) {
  GridList* list = GetGrid();
  // A weapon that isn't in the grid changes neither the selection nor the navigation focus.
  if (!list || !list->FindItemById(weapon)) return;
  list->SelectItemById(weapon);
  GetNavigation().SetSelected(kGridName);
}

uint32_t WeaponsPanel::GetSelectedWeapon() const {
  const GridList* list = GetGrid();
  const BaseGridItem* cell = list ? list->GetSelectedItem() : nullptr;
  // kNoWeapon covers both a missing grid and a grid with nothing selected.
  return cell ? static_cast<uint32_t>(cell->GetId()) : kNoWeapon;
}

void WeaponsPanel::HighlightWeapon(uint32_t weapon) {
  GridList* list = GetGrid();
  if (!list) return;
  // Every weapon cell is set, not just the match, so the previous highlight goes out. An id that
  // no cell has clears them all. The grid's selection isn't touched.
  for (uint32_t i = 0; i < list->GetItemCount(); ++i)
    if (WeaponGridItem* cell = WeaponGridItem::Cast(list->GetItem(i)))
      cell->SetHighlighted(static_cast<uint32_t>(cell->GetId()) == weapon);
}

void WeaponsPanel::SetTitle(const char* key) {
  Q7_StaticText* title = GetTitle();
  // A null key leaves the present title standing, whereas an empty one is set as literal text
  // without a look-up.
  if (!title || !key) return;
  if (*key)
    title->SetText(key, true);
  else
    title->SetText("", false);
}

void WeaponsPanel::SetWeaponEnabled(uint32_t weapon, bool enabled) {
  GridList* list = GetGrid();
  BaseGridItem* cell = list ? list->FindItemById(weapon) : nullptr;
  // A weapon without a cell in the grid is ignored, so callers needn't check first.
  if (!cell) return;
  if (enabled)
    cell->Enable();
  else
    cell->Disable();
}
