/*
 * Shows a sliding panel with a title, a scrolling list of leaderboards and a close button, and
 * reports which board was picked. CreateForScreen makes the frame edges, writes their names into
 * the caller's record and has the base create the panel; Setup then keeps the record's callbacks
 * and result pointer. CreateControls fills the panel, giving each row a callback that carries its
 * board number. A tap ends in OnItemChosen and the close button in OnClose; both queue the
 * caller's callback, if there is one, and hide the panel.
 */
#include "VunksVUD/Screens/Online/Q7_LeaderboardsPanel.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/BaseGridItem.h"

ZEL_CLASS_RECORD(Q7_LeaderboardsPanel, "Q7_LeaderboardsPanel", CLSID_Q7_LeaderboardsPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_LeaderboardsPanel::s_Class(&s_Q7_LeaderboardsPanel_Record, BasePanel::StaticClass(),
                                           &ZelFactory<Q7_LeaderboardsPanel>);

namespace {
using Self = Q7_LeaderboardsPanel;
constexpr const char* kPanelTop = "LP_PanelOptionTop";
constexpr const char* kPanelBottom = "LP_PanelOptionBottom";
constexpr const char* kPanelLeft = "LP_PanelOptionLeft";
constexpr const char* kPanelRight = "LP_PanelOptionRight";
constexpr const char* kPanelCentreX = "LP_PanelOptionCenterX";
// Beach, farm, spooky, sewer twice over, the leaderboards icon, the junkyard twice.
constexpr int32_t kBoardGraphics[Q7_LeaderboardsPanel::kBoardCount] = {236, 239, 238, 237, 236, 239,
                                                                       238, 237, 200, 341, 341};

// The edge lies at base plus fraction times factor times the distance between from and to. A
// factor of 0 therefore puts it right on base, and animating the factor slides it.
EdgeId Edge(const char* name, const char* base, const char* from, const char* to, float fraction, float factor,
            uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, factor, axis);
}
}  // namespace

// The type code is set after the base's Reset, so that the base can't overwrite it. Clearing the
// callbacks and the index pointer keeps a reused record from reporting to its previous user.
void PanelStruct_Leaderboards::Reset() {
  BasePanelStruct::Reset();
  transitionMs = 150;
  modal = 0;
  fadeColour[0] = fadeColour[1] = fadeColour[2] = 0;
  fadeColour[3] = 230;
  boxStyle = 2;
  removeWhenHidden = 1;
  typeCode = kPanel_Leaderboards;
  cancelCallback.Reset();
  chosenCallback.Reset();
  chosenIndex = nullptr;
}

// Any number yields a key: 3 gives "FEText.Leaderboard3" and -1 gives "FEText.Leaderboard-1".
// BoardGraphic, in contrast, answers 0 outside the table.
std::string Q7_LeaderboardsPanel::BoardKey(int32_t board) {
  if (board < 0 || board >= kBoardCount) return std::string("FEText.Leaderboard") + std::to_string(board);
  return "FEText.Leaderboard" + std::to_string(board);
}

int32_t Q7_LeaderboardsPanel::BoardGraphic(int32_t board) {
  return board >= 0 && board < kBoardCount ? kBoardGraphics[board] : 0;
}

void Q7_LeaderboardsPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kTitleKey);
  for (int32_t i = 0; i < kBoardCount; ++i) keys.push_back(BoardKey(i));
}

Q7_LeaderboardsPanel::Q7_LeaderboardsPanel() = default;

Q7_LeaderboardsPanel::~Q7_LeaderboardsPanel() {
  m_CancelCallback.Reset();
  m_ChosenCallback.Reset();
}

// Changes the caller's record by writing the edge names into it. The local vector holds the edges
// while the panel is being made; if that fails, they are let go on return.
ZelPtr<Q7_LeaderboardsPanel> Q7_LeaderboardsPanel::CreateForScreen(BasePanelStruct* record) {
  if (!record || !record->IsOfType(kPanel_Leaderboards)) return {};
  std::vector<EdgeId> edges;
  // Leaves a tenth of the screen's height free above the panel and a fifth below, so the panel
  // takes 0.7 of it.
  edges.push_back(Edge(kPanelTop, "TOP", "TOP", "BOTTOM", -0.1f, 1, kEdgeAxis_Vertical));
  edges.push_back(Edge(kPanelBottom, "BOTTOM", "TOP", "BOTTOM", 0.2f, 1, kEdgeAxis_Vertical));
  // The slide edge: on the right border while hidden (factor 0), 0.15 widths from the left shown.
  edges.push_back(Edge(kPanelLeft, "RIGHT", "LEFT", "RIGHT", -0.85f, 0, kEdgeAxis_Horizontal));
  // Hangs on the left edge, so the whole frame moves with the slide: shown, the panel runs from
  // 0.15 to 0.85 of the width, with its centre at 0.5. The left edge must be made before the two
  // that name it.
  edges.push_back(Edge(kPanelRight, kPanelLeft, "LEFT", "RIGHT", 0.7f, 1, kEdgeAxis_Horizontal));
  edges.push_back(Edge(kPanelCentreX, kPanelLeft, kPanelLeft, kPanelRight, 0.5f, 1, kEdgeAxis_Horizontal));
  record->SetSides(kPanelTop, kPanelBottom, kPanelLeft, kPanelRight, kPanelLeft);
  record->centreXEdge = kPanelCentreX;
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_LeaderboardsPanel, kPanel_Leaderboards, *record);
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

// Nothing is kept from the record if its type is wrong or the base fails. The index pointer is
// borrowed: the caller's variable must outlive the panel, since OnItemChosen writes through it.
ZelResult Q7_LeaderboardsPanel::Setup(const BasePanelStruct& record) {
  const auto* boards = dynamic_cast<const PanelStruct_Leaderboards*>(&record);
  if (!boards || !boards->IsOfType(kPanel_Leaderboards)) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  m_ChosenCallback = boards->chosenCallback;
  m_CancelCallback = boards->cancelCallback;
  m_ChosenIndex = boards->chosenIndex;
  return ZEL_OK;
}

void Q7_LeaderboardsPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const int32_t index = GetScreenIndex();

  // The title's edges are measured on the panel's height.
  Keep(Edge("LP_TitleLeft", kPanelLeft, kPanelTop, kPanelBottom, 0.03f, 1, kEdgeAxis_Horizontal));
  Keep(Edge("LP_TitleRight", kPanelRight, kPanelTop, kPanelBottom, -0.03f, 1, kEdgeAxis_Horizontal));
  Keep(Edge("LP_TitleTop", kPanelTop, kPanelTop, kPanelBottom, -0.03f, 1, kEdgeAxis_Vertical));
  // The title thus covers 3% to 17% of the panel's height below its top, and the grid starts where
  // the title ends.
  Keep(Edge("LP_TitleBottom", "LP_TitleTop", kPanelTop, kPanelBottom, -0.14f, 1, kEdgeAxis_Vertical));

  // Held in a local because the record only points at its characters until AddControl has run.
  const XString title = ControlParts::ResolveText(kTitleKey, true);
  ScreenControlStruct_StaticText text;
  text.name = "Title";
  text.screenIndex = index;
  text.text = title.c_str();
  text.lookUp = 0;
  text.textSizeEdge = "MediumFont";
  text.colourSet = 18;
  text.sceneBin = 30;
  text.justification = 0;
  text.boxStyle = 6;
  text.rotationMin = text.rotationMax = 0;
  text.textTiltMin = text.textTiltMax = 0;
  text.SetEdges("LP_TitleTop", "LP_TitleBottom", "LP_TitleLeft", "LP_TitleRight");
  screen->AddControl(&text);

  ScreenControlStruct_GridBox grid;
  grid.name = "GridBox";
  grid.screenIndex = index;
  grid.sceneBin = 27;
  grid.SetEdges("LP_TitleBottom", kPanelBottom, kPanelLeft, kPanelRight);
  grid.sizingMode = 0;
  grid.rowsOrAspect = 3;
  grid.columns = 1;
  grid.horizontalSpacing = 50;
  grid.verticalSpacing = 10;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  GridList* list = GridList::Cast(screen->AddControl(&grid).Get());
  // Without a list the rows are left out, but the close button is still made, so the panel can be
  // dismissed.
  if (list) {
    for (int32_t board = 0; board < kBoardCount; ++board) {
      char name[24];
      std::snprintf(name, sizeof name, "LboardItem%d", board);
      const std::string key = BoardKey(board);
      GridItemStruct_IconText cell;
      cell.name = name;
      cell.itemId = static_cast<uint32_t>(board);
      cell.text = key.c_str();
      cell.lookUp = 1;
      cell.textSizeEdge = "SmallFont";
      cell.colourSet = 2;
      cell.boxStyle = 6;
      cell.rotationMin = cell.rotationMax = 0;
      cell.iconGraphicId = BoardGraphic(board);
      cell.iconScale = 1.0f;
      cell.iconRotation = 0.3f;
      // The board number travels with the callback, so a tap reports the right board wherever its
      // row stands in the list.
      cell.tapCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnItemChosen, this,
                                                                         static_cast<uint32_t>(board));
      // The general board leads the list.
      list->CreateItem(&cell, board == 8 ? 0 : GridList::kAppend);
    }
  }

  ScreenControlStruct_StaticGraphic close;
  close.name = "Close";
  close.screenIndex = index;
  // A member rather than a local array, since the control keeps the pointer to its graphic ids.
  close.graphicIds = m_CloseFrames;
  close.graphicCount = 1;
  close.colourSet = 9;
  close.sceneBin = 27;
  // These edges aren't made by this panel: they must already be known by name, and they place the
  // button independently of the sliding frame.
  close.SetEdges("BottomButtonGuideTop", "BottomButtonGuideBottom", "LeftButtonGuideLeft", "LeftButtonGuideRight");
  close.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnClose, this);
  close.shown = 1;
  screen->AddControl(&close);
}

// Drops the frame and title edges; the two callbacks stay until the destructor.
void Q7_LeaderboardsPanel::CleanUp() {
  m_Edges.clear();
  BasePanel::CleanUp();
}

// The index is stored before the callback is queued, so whoever handles the callback reads the new
// choice. Either may be absent; the panel is hidden regardless, provided it has a screen.
void Q7_LeaderboardsPanel::OnItemChosen(uint32_t board) {
  if (m_ChosenIndex) *m_ChosenIndex = static_cast<int32_t>(board);
  if (m_ChosenCallback) m_ChosenCallback->Queue(GetName().c_str(), -1);
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

// Leaves the caller's index untouched, so a cancelled panel keeps the earlier choice. Without a
// parent screen not even the cancel callback is queued.
void Q7_LeaderboardsPanel::OnClose() {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  if (m_CancelCallback) m_CancelCallback->Queue(GetName().c_str(), -1);
  screen->HidePanel(GetScreenIndex());
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayNegativeSound();
}
