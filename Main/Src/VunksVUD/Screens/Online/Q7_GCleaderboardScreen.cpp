/*
 * Builds a leaderboard screen in Initialize and fills it with generated rows. The board comes from
 * the leaderboards screen's helper, the preview is laid out between that board and the filter
 * toggle, and the flag hangs on the preview's edges, so the four are made in that order.
 * Afterwards the screen reacts to two presses: the toggle moves the filter a step and takes the
 * user name from the account record, and back returns to the previous screen. The layout edges are
 * held in m_Edges until CleanUp.
 */
#include "VunksVUD/Screens/Online/Q7_GCleaderboardScreen.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_GCleaderboardScreen, "Q7_GCleaderboardScreen", CLSID_Q7_GCleaderboardScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_GCleaderboardScreen::s_Class(&s_Q7_GCleaderboardScreen_Record, Q7_GenericScreen::StaticClass(),
                                             &ZelFactory<Q7_GCleaderboardScreen>);

namespace {
using Self = Q7_GCleaderboardScreen;

ZelPtr<FrontEndCallback> On(void (Self::*method)(), Self* self) {
  return GenericCallback::ZeroParam<Self>::Make(method, self);
}

// Makes the edge called name, offset from base by a fraction of the distance between from and to.
// A positive fraction goes up on the vertical axis and right on the horizontal one; 0 just gives
// base a second name.
EdgeId Edge(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis);
}
}  // namespace

Q7_GCleaderboardScreen::Q7_GCleaderboardScreen() = default;

// The box, the preview and the flag are held until here; CleanUp lets go of the toggle and the row
// list only.
Q7_GCleaderboardScreen::~Q7_GCleaderboardScreen() {
  m_BoardBox.Reset();
  m_VunkPreview.Reset();
  m_Flag.Reset();
}

void Q7_GCleaderboardScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_GCleaderboardScreen>(CLSID_Q7_GCleaderboardScreen, kName, true);
}

// The title's key comes with the conquest screens; the toggle's first label is replaced at once.
void Q7_GCleaderboardScreen::CollectTextKeys(std::vector<std::string>& keys) { (void)keys; }

void Q7_GCleaderboardScreen::Initialize() {
  (void)SaveDictionaryStore::GetInstance();
  Q7_GenericScreen::Initialize();
  CreateTitle(false);
  SetTitleText(Q7_LeaderboardsScreen::TextOrKey(kTitleKey).c_str(), false);
  m_FilterToggle = AddIconTextButton("Toggle Filter", 0, kFilterSlot, 1, On(&Self::OnToggleFilter, this), true);
  // Index 3 is all-time and agrees with the members' defaults (index 3, flag 8 = 1 << 3). It has
  // to follow the toggle's creation: without a toggle only the index is stored, and no label or
  // icon is set.
  SetFilter(3);
  const Q7_LeaderboardsScreen::Board board = Q7_LeaderboardsScreen::CreateBoard(*this, 5, m_Edges);
  m_BoardBox = board.box;
  m_RowList = board.rows;
  if (m_FilterToggle && m_BoardBox && !m_VunkPreview) CreateVunkPreview();
  // The flag's edges are measured from the preview's, so without a preview there is no flag
  // either.
  if (m_VunkPreview && !m_Flag) CreateFlag();
  FillPlaceholderRows();
  SetBackCallback(On(&Self::OnBack, this));
}

uint32_t Q7_GCleaderboardScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_GCleaderboardScreen::CleanUp() {
  // Callbacks the server still holds for this screen go first, before the members they could use
  // are released.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_FilterToggle.Reset();
  m_RowList.Reset();
  Q7_GenericScreen::CleanUp();
  m_Edges.clear();
}

// Turns the index into one bit and picks label and icon by it: index 2 gives 1 << 2 = 4, so
// Monthly with icon 316. An index outside 0 to 31 gives 0 instead of an undefined shift, and like
// any unlisted bit it shows Daily. m_FilterFlag is not touched here.
void Q7_GCleaderboardScreen::SetFilter(int32_t index) {
  m_FilterIndex = index;
  const uint32_t flag = index >= 0 && index < 32 ? 1u << index : 0;
  const char* key = flag == 2 ? "FEText.Weekly" : flag == 4 ? "FEText.Monthly" : flag == 8 ? "FEText.AllTime" : "FEText.Daily";
  const int32_t icon = flag == 2 ? 315 : flag == 4 ? 316 : flag == 8 ? 317 : 314;
  if (auto* toggle = Q7_IconTextButton::Cast(m_FilterToggle.Get())) {
    toggle->SetText(Q7_LeaderboardsScreen::TextOrKey(key).c_str(), false);
    toggle->SetIconGraphicId(icon);
  }
}

void Q7_GCleaderboardScreen::OnToggleFilter() {
  // The nations' board is not served yet: the filter moves once and the toggle stays disabled.
  if (!m_FilterToggle || m_FilterToggle->HasFlag(BaseWindow::kFlagDisabled, false)) return;
  m_FilterToggle->SetFlag(BaseWindow::kFlagDisabled, true);
  // Wraps round after the last filter: from the starting index 3, (3 + 1) % 4 = 0, which is Daily,
  // and the flag below becomes 1.
  SetFilter((m_FilterIndex + 1) % 4);
  m_FilterFlag = 1u << m_FilterIndex;
  // Only the user name is kept of the account.
  if (ServerMan* server = ServerMan::GetInstance()) {
    // Starts zeroed, so a record the call leaves untouched yields an empty name.
    ServerMan::AccountRecord record{};
    server->GetAccountRecord(record);
    // The length is capped at one less than the field's size, so a name without a terminator
    // cannot run the read past the field.
    m_UserName = XString(std::string(record.UserName, strnlen(record.UserName, sizeof record.UserName - 1)).c_str());
    // Clears the stack copy of the account; it must stay after the line that copies the name out.
    ServerMan::Wipe(&record, sizeof record);
  }
}

void Q7_GCleaderboardScreen::OnBack() { ReturnToPreviousScreen(); }

void Q7_GCleaderboardScreen::CreateVunkPreview() {
  ScreenControlStruct_Box toggle, box;
  GetSlotEdges(kFilterSlot, &toggle);
  GetSlotEdges(Q7_LeaderboardsScreen::kBoardBoxSlot, &box);
  const std::string tTop = toggle.topEdge, tLeft = toggle.leftEdge, bRight = box.rightEdge, bTop = box.topEdge;
  // Each edge builds on ones made before it, so the order matters. The gap between the board's
  // right side and the toggle's left serves as the margin, both above the toggle and in from its
  // left side; the width is then set from the preview's own height.
  m_Edges.push_back(Edge("vunkBottom", tTop.c_str(), bRight.c_str(), tLeft.c_str(), 1, kEdgeAxis_Vertical));
  m_Edges.push_back(Edge("vunkTop", "vunkBottom", bTop.c_str(), tTop.c_str(), 0.75f, kEdgeAxis_Vertical));
  m_Edges.push_back(Edge("vunkLeft", tLeft.c_str(), bRight.c_str(), tLeft.c_str(), 1, kEdgeAxis_Horizontal));
  m_Edges.push_back(Edge("vunkRight", "vunkLeft", "vunkTop", "vunkBottom", 1, kEdgeAxis_Horizontal));
  ScreenControlStruct_Vunk vunk;
  vunk.name = "VunkControl";
  vunk.screenIndex = kRootIndex;
  vunk.SetEdges("vunkTop", "vunkBottom", "vunkLeft", "vunkRight");
  vunk.vunkClass = 0;
  vunk.accessories[0] = kHat;
  vunk.accessories[1] = vunk.accessories[2] = vunk.accessories[3] = "";
  vunk.sceneBin = 29;
  vunk.shown = 1;
  vunk.repeatLimit = 1;
  vunk.idleGroup = 2;
  m_VunkPreview = AddControl(&vunk);
}

void Q7_GCleaderboardScreen::CreateFlag() {
  ScreenControlStruct_Box toggle;
  GetSlotEdges(kFilterSlot, &toggle);
  const std::string tRight = toggle.rightEdge;
  // The first two edges have fraction 0 and only rename the preview's right side and the toggle's
  // right side. The bottom lies halfway up the preview, and the height is 0.5625 (9/16) of the
  // width: a flag 160 wide is 90 high.
  m_Edges.push_back(Edge("flagLeft", "vunkRight", "vunkRight", "vunkRight", 0, kEdgeAxis_Horizontal));
  m_Edges.push_back(Edge("flagRight", tRight.c_str(), tRight.c_str(), tRight.c_str(), 0, kEdgeAxis_Horizontal));
  m_Edges.push_back(Edge("flagBottom", "vunkBottom", "vunkTop", "vunkBottom", 0.5f, kEdgeAxis_Vertical));
  m_Edges.push_back(Edge("flagTop", "flagBottom", "flagLeft", "flagRight", 0.5625f, kEdgeAxis_Vertical));
  ScreenControlStruct_StaticGraphic flag;
  flag.name = "Flag";
  flag.screenIndex = kRootIndex;
  // The record takes a pointer, so the frame list is a member and lives as long as the screen.
  flag.graphicIds = m_FlagFrames;
  flag.graphicCount = 1;
  flag.alignment = 0;
  flag.sceneBin = 28;
  flag.shown = 1;
  flag.SetEdges("flagTop", "flagBottom", "flagLeft", "flagRight");
  m_Flag = AddControl(&flag);
}

void Q7_GCleaderboardScreen::FillPlaceholderRows() {
  if (!m_RowList) return;
  // Counts from 1 because i is also the rank, the item id and the flag number. Row 1 is "Country1"
  // with score 999 and arrow 1; row 20 has score 980 and arrow 0.
  for (int32_t i = 1; i <= kPlaceholderRows; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Country%d", i);
    GridItemStruct_Leaderboard cell;
    cell.name = name;
    cell.nameText = name;
    cell.itemId = static_cast<uint32_t>(i);
    cell.colourSet = 2;
    cell.boxStyle = 0;
    cell.rotationMin = cell.rotationMax = 0;
    cell.textSizeEdge = "XSmallFont";
    cell.rank = i;
    cell.score = 1000 - i;
    cell.rankAlignment = cell.nameAlignment = cell.scoreAlignment = 0;
    cell.sideSeparators = 1;
    cell.bottomSeparator = 0;
    cell.flag = i;
    cell.arrow = i <= 2 ? i : 0;
    m_RowList->CreateItem(&cell);
  }
}
