/*
 * Builds a sliding panel with a scrolling grid of avatars and reports the outcome to its owner
 * through one of two queued callbacks. Create makes the panel's edges and the panel, Setup copies
 * the callbacks out of the record, and CreateControls later hangs the title, back button, grid and
 * slider on further edges derived from those first four. A press ends in OnAvatarChosen, while the
 * back button and the back stack both end in OnBack; each finishes through TeamEditor::Conclude.
 */
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_AvatarSelectionPanel, "Q7_AvatarSelectionPanel", CLSID_Q7_AvatarSelectionPanel, &g_VunksVUDUnit,
                 0);
XEntityClass Q7_AvatarSelectionPanel::s_Class(&s_Q7_AvatarSelectionPanel_Record, BasePanel::StaticClass(),
                                              &ZelFactory<Q7_AvatarSelectionPanel>);

namespace {

using Self = Q7_AvatarSelectionPanel;
using TeamEditor::Relative;

constexpr const char* kPanelTop = "SelAvatarPanelTop";
constexpr const char* kPanelBottom = "SelAvatarPanelBottom";
constexpr const char* kPanelLeft = "SelAvatarPanelLeft";
constexpr const char* kPanelRight = "SelAvatarPanelRight";
constexpr const char* kMargin = "MarginHeight";
constexpr uint32_t kColumns = 5;
constexpr uint32_t kColourPanelTitle = 18;
constexpr uint32_t kCellBoxStyle = 6;
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;

// Both tests are needed: IsOfType asks what the record's class accepts, while typeCode is a plain
// field that may have been changed since. Setup relies on this check before its static_cast.
bool IsAvatarRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_AvatarSelection) && record.typeCode == kPanel_AvatarSelection;
}

}  // namespace

Q7_AvatarSelectionPanel::Q7_AvatarSelectionPanel() = default;
Q7_AvatarSelectionPanel::~Q7_AvatarSelectionPanel() = default;

ZelPtr<Q7_AvatarSelectionPanel> Q7_AvatarSelectionPanel::Create(BasePanelStruct& record) {
  if (!IsAvatarRecord(record) || !record.parent) return {};
  // The right edge slides: at multiplier 0 the panel lies left of the screen, at 1 its right
  // side stands at 85 % of the width.
  std::vector<EdgeId> edges;
  edges.push_back(Relative(kPanelRight, "LEFT", "LEFT", "RIGHT", 0.85f, kH, 0.0f));
  // The left side hangs on the right one, so the panel keeps 70 % of the screen width throughout
  // the slide. On a screen 100 wide it runs from -70 to 0 when hidden and from 15 to 85 when fully
  // in.
  edges.push_back(Relative(kPanelLeft, kPanelRight, "LEFT", "RIGHT", -0.7f, kH));
  // An eighth of the height is left free above and below, so the panel takes the middle 75 %.
  edges.push_back(Relative(kPanelTop, "TOP", "TOP", "BOTTOM", -0.125f, kV));
  edges.push_back(Relative(kPanelBottom, "BOTTOM", "TOP", "BOTTOM", 0.125f, kV));
  record.SetSides(kPanelTop, kPanelBottom, kPanelLeft, kPanelRight, kPanelRight);
  record.boxStyle = 1;
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_AvatarSelectionPanel, kPanel_AvatarSelection, record);
  // The move replaces whatever m_Edges holds, so it must come before CreateControls, which appends
  // its own edges to the same list.
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

ZelResult Q7_AvatarSelectionPanel::Setup(const BasePanelStruct& record) {
  if (!IsAvatarRecord(record)) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_AvatarSelection&>(record);
  m_ChosenCallback = r.chosenCallback;
  m_ClosedCallback = r.closedCallback;
  m_OwnBackButton = r.ownBackButton;
  // Any base result other than ZEL_OK is reported as ZEL_E_FAIL. The members above are already
  // filled in by then, even when the base refuses the record.
  return BasePanel::Setup(record) == ZEL_OK ? ZEL_OK : ZEL_E_FAIL;
}

// Edges come first, in order of dependence, since each may name one made before it; the controls
// then refer to them by name. Without a parent screen only the base class's controls are made.
void Q7_AvatarSelectionPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const std::string n = GetName().c_str();
  const bool own = m_OwnBackButton != 0;
  auto keep = [this](EdgeId id) { m_Edges.push_back(id); };
  if (own) {
    // The close cross is a square four margins wide that straddles the panel's corner: its top
    // lies one margin above the panel and its bottom 1 - 4 = -3, so three margins below the
    // panel's top. Across, it reaches from one margin outside the left side to three inside.
    keep(Relative("SelAvatarBackTop", kPanelTop, kMargin, nullptr, 1.0f, kV));
    keep(Relative("SelAvatarBackBottom", "SelAvatarBackTop", kMargin, nullptr, -4.0f, kV));
    keep(Relative("SelAvatarBackLeft", kPanelLeft, kMargin, nullptr, -1.0f, kH));
    keep(Relative("SelAvatarBackRight", "SelAvatarBackLeft", kMargin, nullptr, 4.0f, kH));
  }
  // With a close cross the title starts to the right of it, otherwise at the panel's own left
  // side.
  keep(Relative("SelAvatarTitleLeft", own ? "SelAvatarBackRight" : kPanelLeft, kMargin, nullptr, 1.0f, kH));
  keep(Relative("SelAvatarTitleTop", kPanelTop, kMargin, nullptr, -1.0f, kV));
  // Despite its name this is the title's bottom edge, 15 % of the panel's height below its top.
  // The grid starts one margin further down.
  keep(Relative("SelAvatarTitleHeight", "SelAvatarTitleTop", kPanelTop, kPanelBottom, -0.15f, kV));
  keep(Relative("SelAvatarSliderRight", kPanelRight, kMargin, nullptr, -1.0f, kH));
  // This one edge parts the slider from the title and the grid: it is their right side and the
  // slider's left, 7 % of the panel's width in from the slider's right side.
  keep(Relative("SelAvatarRightMargin", "SelAvatarSliderRight", kPanelRight, kPanelLeft, -0.07f, kH));
  keep(Relative("SelAvatarIconTop", "SelAvatarTitleHeight", kMargin, nullptr, -1.0f, kV));
  keep(Relative("SelAvatarIconBottom", kPanelBottom, kMargin, nullptr, 1.0f, kV));
  keep(Relative("SelAvatarIconLeft", kPanelLeft, kMargin, nullptr, 1.0f, kH));

  // The grid's spacing: one margin, in display points.
  const float h = GetDisplayHeight();
  // Only the size of the margin matters here, so its sign is dropped. With h 750, margin 0.02 and
  // width 1.5 the horizontal spacing is 750 * 0.02 / 1.5 = 10; a zero width or height gives
  // spacing 0 instead of a division by zero.
  const float margin = std::fabs(ScreenEdgeManager::FindEdgePosition(kMargin));
  const float width = TeamEditor::Distance("RIGHT", "LEFT"), height = TeamEditor::Distance("TOP", "BOTTOM");
  const float horizontalSpacing = width > 0 ? h * margin / width : 0.0f;
  const float verticalSpacing = height > 0 ? h * margin / height : 0.0f;

  const std::string titleName = n + "Title";
  ScreenControlStruct_StaticText title;
  title.name = titleName.c_str();
  title.screenIndex = GetScreenIndex();
  title.topEdge = "SelAvatarTitleTop";
  title.bottomEdge = "SelAvatarTitleHeight";
  title.leftEdge = "SelAvatarTitleLeft";
  title.rightEdge = "SelAvatarRightMargin";
  title.text = kTitleKey;
  title.lookUp = 1;
  title.textSizeEdge = "SmallFont";
  title.justification = 0;
  title.boxStyle = 0;
  title.colourSet = kColourPanelTitle;
  title.sceneBin = 27;
  screen->AddControl(&title);

  m_BackButtonName = XString((n + "Back").c_str());
  // The control struct takes only a pointer to this array, so it must stay alive until AddControl
  // has been called.
  const int32_t backFrames[1] = {own ? kGraphicClose : kGraphicBack};
  ScreenControlStruct_StaticGraphic back;
  back.name = m_BackButtonName.c_str();
  back.screenIndex = GetScreenIndex();
  back.topEdge = own ? "SelAvatarBackTop" : "BottomButtonGuideTop";
  back.bottomEdge = own ? "SelAvatarBackBottom" : "BottomButtonGuideBottom";
  back.leftEdge = own ? "SelAvatarBackLeft" : "LeftButtonGuideLeft";
  back.rightEdge = own ? "SelAvatarBackRight" : "LeftButtonGuideRight";
  back.graphicIds = backFrames;
  back.graphicCount = 1;
  back.dropShadow = 1;
  back.sceneBin = 27;
  back.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnBack, this);
  screen->AddControl(&back);

  const std::string gridName = n + "Grid";
  ScreenControlStruct_GridBox grid;
  grid.name = gridName.c_str();
  grid.screenIndex = GetScreenIndex();
  grid.topEdge = "SelAvatarIconTop";
  grid.bottomEdge = "SelAvatarIconBottom";
  grid.leftEdge = "SelAvatarIconLeft";
  grid.rightEdge = "SelAvatarRightMargin";
  grid.columns = static_cast<float>(kColumns);
  grid.sizingMode = 2;
  grid.rowsOrAspect = 1.0f;
  grid.horizontalSpacing = horizontalSpacing;
  grid.verticalSpacing = verticalSpacing;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  grid.sceneBin = 27;
  // If the control is missing or is no GridList, m_Grid stays null; the slider is then left
  // unconnected and CreateAvatarCells makes nothing.
  m_Grid = ZelPtr<GridList>(dynamic_cast<GridList*>(screen->AddControl(&grid).Get()));

  ScreenControlStruct_SliderControl slider;
  slider.name = kSliderName;
  slider.screenIndex = GetScreenIndex();
  slider.topEdge = "SelAvatarIconTop";
  slider.bottomEdge = "SelAvatarIconBottom";
  slider.leftEdge = "SelAvatarRightMargin";
  slider.rightEdge = "SelAvatarSliderRight";
  slider.referenceEdge = "SelAvatarRightMargin";
  slider.sceneBin = 27;
  const ZelPtr<BaseWindow> bar = screen->AddControl(&slider);
  if (auto* s = dynamic_cast<BaseSliderControl*>(bar.Get()); m_Grid && s) m_Grid->Connect(s, true);

  CreateAvatarCells();

  ControlNavigationMap& nav = GetNavigation();
  const char* gridEntry = gridName.c_str();
  const char* backEntry = m_BackButtonName.c_str();
  nav.AddEntry(gridEntry);
  nav.AddEntry(backEntry);
  nav.AddEntry(kSliderName);
  // Each letter pairs with the target at the same place after it: from the grid, D and L lead to
  // the back button and R to the slider.
  nav.SetLinks(gridEntry, "DLR", backEntry, backEntry, kSliderName);
  nav.SetLinks(backEntry, "UR", gridEntry, gridEntry);
  nav.SetLinks(kSliderName, "LD", gridEntry, backEntry);
  nav.SetSelected(gridEntry);
  nav.SetShortcutButton(backEntry, 2);
}

void Q7_AvatarSelectionPanel::CreateAvatarCells() {
  if (!m_Grid) return;
  for (uint32_t i = 0; i < GetAvatarCount(); ++i) {
    // 24 characters are enough for any index: 10 for "AvatarIcon", at most 10 digits of a 32-bit
    // number and the terminator make 21.
    char name[24];
    std::snprintf(name, sizeof name, "AvatarIcon%u", i);
    GridItemStruct_AvatarIcon cell;
    cell.name = name;
    cell.itemId = i;
    for (uint32_t layer = 0; layer < GridItemStruct_AvatarIcon::kLayers; ++layer) {
      cell.layerGraphics[layer] = GetAvatarLayerGraphic(i, layer);
      cell.layerAlignments[layer] = GetAvatarLayerAlignment(i, layer);
      cell.layerScales[layer] = GetAvatarLayerScale(i, layer);
    }
    cell.boxStyle = kCellBoxStyle;
    // The table index is bound into the cell's callback, so pressing the cell made for i = 7 calls
    // OnAvatarChosen(7). The same number is its itemId.
    cell.tapCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnAvatarChosen, this, i);
    m_Grid->CreateItem(&cell);
  }
}

// The back entry goes first, while the panel is still whole, because its callback leads to OnBack.
// m_ChosenIndex is left as it is.
void Q7_AvatarSelectionPanel::CleanUp() {
  m_Back.Remove();
  m_Grid.Reset();
  m_ChosenCallback.Reset();
  m_ClosedCallback.Reset();
  BasePanel::CleanUp();
}

void Q7_AvatarSelectionPanel::OnShowing() {
  m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnBack, this));
}

void Q7_AvatarSelectionPanel::OnAvatarChosen(uint32_t index) {
  // The index is stored before the callback is queued, so the owner finds the new value whenever
  // the callback runs.
  m_ChosenIndex = static_cast<int32_t>(index);
  if (m_ChosenCallback) m_ChosenCallback->Queue(GetName().c_str(), -1);
  TeamEditor::Conclude(*this, m_Back, true);
}

// m_ChosenIndex is not touched here: it stays -1 if nothing was ever chosen, or keeps an earlier
// choice. An owner must therefore tell a cancel by which callback arrives, not by the index.
void Q7_AvatarSelectionPanel::OnBack() {
  if (m_ClosedCallback) m_ClosedCallback->Queue(GetName().c_str(), -1);
  TeamEditor::Conclude(*this, m_Back, false);
}
