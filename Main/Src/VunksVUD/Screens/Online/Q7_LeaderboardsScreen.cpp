/*
 * Shows one online leaderboard as a scrolling list and lets the player switch board, audience,
 * time span and view. A toggle changes its own state, RecomposeFlags packs that state into the
 * request flags, and Request sends it with the reply handler to be called. The handler merges the
 * reply into m_Entries, and BuildRows makes the visible list anew from those entries, so the list
 * holds no state of its own. Toggles are disabled while a change is under way, so each path that
 * ends one has to enable them again. The static helpers also build board frames, login texts and
 * lost texts for other screens.
 */
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GameCenterMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsPanel.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_LeaderboardsScreen, "Q7_LeaderboardsScreen", CLSID_Q7_LeaderboardsScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_LeaderboardsScreen::s_Class(&s_Q7_LeaderboardsScreen_Record, Q7_GenericScreen::StaticClass(),
                                            &ZelFactory<Q7_LeaderboardsScreen>);

namespace {
using Self = Q7_LeaderboardsScreen;

// The controls find an edge by its name, while the returned id goes into the caller's vector. A
// positive fraction moves up or right from the base edge, a negative one down or left.
EdgeId Edge(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis);
}

// The callback holds the plain screen pointer, which is why CleanUp takes this screen's callbacks
// off the server manager.
ZelPtr<FrontEndCallback> On(void (Self::*method)(), Self* self) {
  return GenericCallback::ZeroParam<Self>::Make(method, self);
}

// The name of a reply entry, read no further than its field.
std::string EntryName(const LeaderboardEntry& entry) {
  // The field needs no terminator: a name that fills it completely is cut to one byte less than
  // the field's size.
  return std::string(entry.name, strnlen(entry.name, sizeof entry.name - 1));
}
}  // namespace

Q7_LeaderboardsScreen::Q7_LeaderboardsScreen() = default;

Q7_LeaderboardsScreen::~Q7_LeaderboardsScreen() {
  m_FriendsButton.Reset();
  m_GameCentreButton.Reset();
  m_BoardBox.Reset();
  m_LostText.Reset();
}

void Q7_LeaderboardsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_LeaderboardsScreen>(CLSID_Q7_LeaderboardsScreen, kName, true);
}

// Toggle labels have to be listed here as well as in their setters. The two paging texts and the
// head row's words are absent because they are shown as literal text, not looked up.
void Q7_LeaderboardsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kTitleKey, kLoginKey, kLostKey, kGameCentreTitleKey, kGameCentreTextKey, "FEText.Friends",
                           "FEText.Global", "FEText.Daily", "FEText.Weekly", "FEText.Monthly", "FEText.AllTime",
                           "FEText.Showtop", "FEText.Showme"});
  Q7_LeaderboardsPanel::CollectTextKeys(keys);
}

// A missing text manager and a text that is really empty both end in the key being shown, so a
// caller gets something visible for any key that is not empty.
XString Q7_LeaderboardsScreen::TextOrKey(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  XString text = texts ? texts->GetTextOrEmpty(key) : XString("");
  return text.IsEmpty() ? XString(key) : text;
}

void Q7_LeaderboardsScreen::UpdateGameCentreButton(BaseWindow* button) {
  if (!button) return;
  const bool usable = GameCenterMan::IsAvailable() && GameCenterMan::IsPlayerAuthenticated();
  button->SetFlag(BaseWindow::kFlagDisabled, !usable);
}

ZelPtr<BaseWindow> Q7_LeaderboardsScreen::AddLostText(BaseScreen& screen, const char* top, const char* bottom,
                                                      const char* left, const char* right) {
  // The control struct only borrows this string's characters, so the local has to live until
  // AddControl has returned.
  const XString text = TextOrKey(kLostKey);
  ScreenControlStruct_StaticText lost;
  lost.name = "ConnectionLost";
  lost.screenIndex = kRootIndex;
  lost.text = text.c_str();
  lost.lookUp = 0;
  lost.textSizeEdge = "SmallFont";
  lost.sceneBin = 28;
  lost.colourSet = 2;
  lost.justification = 0;
  lost.boxStyle = 0;
  lost.fitMode = 2;
  lost.rotationMin = lost.rotationMax = 0;
  lost.textTiltMin = lost.textTiltMax = 0;
  lost.shown = 1;
  lost.SetEdges(top, bottom, left, right);
  return screen.AddControl(&lost);
}

// ---- The shared parts ----------------------------------------------------------------------

Q7_LeaderboardsScreen::Board Q7_LeaderboardsScreen::CreateBoard(Q7_GenericScreen& screen, float rows,
                                                                std::vector<EdgeId>& edges) {
  // The box comes first because its four edges are the base of the margins, and the margins in
  // turn bound the head row and the list. The caller keeps the edge ids in its own vector for as
  // long as the controls stand.
  Board board;
  ScreenControlStruct_Box box;
  box.name = "Box";
  box.screenIndex = kRootIndex;
  box.boxStyle = 3;
  box.sceneBin = 26;
  box.colourSet = 0;
  box.rotationMin = box.rotationMax = 0;
  screen.GetSlotEdges(kBoardBoxSlot, &box);
  board.box = screen.AddControl(&box);
  const std::string top = box.topEdge, bottom = box.bottomEdge, left = box.leftEdge, right = box.rightEdge;
  // Margins measured on the box's height.
  edges.push_back(Edge("LS_TopMargin", top.c_str(), top.c_str(), bottom.c_str(), -0.05f, kEdgeAxis_Vertical));
  // The side margins also use the top-to-bottom distance, so they keep their proportion to the
  // height whatever the width. On a box 400 high the margins are 20 at the top, left and bottom
  // and 16 at the right.
  edges.push_back(Edge("LS_LeftMargin", left.c_str(), top.c_str(), bottom.c_str(), 0.05f, kEdgeAxis_Horizontal));
  edges.push_back(Edge("LS_RightMargin", right.c_str(), top.c_str(), bottom.c_str(), -0.04f, kEdgeAxis_Horizontal));
  edges.push_back(Edge("LS_BottomMargin", bottom.c_str(), top.c_str(), bottom.c_str(), 0.05f, kEdgeAxis_Vertical));

  // This struct is filled but not added as a control. Only its bottom edge is read, so the head
  // row ends, and the rows begin, level with the bottom of the board toggle's slot.
  ScreenControlStruct_Box boardSlot;
  screen.GetSlotEdges(kBoardSlot, &boardSlot);
  const std::string headBottom = boardSlot.bottomEdge;
  ScreenControlStruct_GridBox head;
  head.name = "HeadBox";
  head.screenIndex = kRootIndex;
  head.sceneBin = 27;
  head.SetEdges("LS_TopMargin", headBottom.c_str(), "LS_LeftMargin", "LS_RightMargin");
  head.sizingMode = 0;
  head.rowsOrAspect = 1;
  head.columns = 1;
  head.horizontalSpacing = head.verticalSpacing = 0;
  head.scrollDirection = 0;
  head.boxStyle = 0;
  // The head is a list of its own with one fixed row, so the column titles stay in place while the
  // rows below scroll. If it cannot be made, the row list is still built.
  if (GridList* heads = GridList::Cast(screen.AddControl(&head).Get())) {
    GridItemStruct_Leaderboard cell;
    cell.name = "HeadBoxItem";
    cell.textSizeEdge = "SmallFont";
    cell.colourSet = 20;
    cell.rankAlignment = cell.nameAlignment = cell.scoreAlignment = 0;
    cell.sideSeparators = cell.bottomSeparator = 1;
    cell.rotationMin = cell.rotationMax = 0;
    if (auto* item = Q7_LeaderboardGridItem::Cast(heads->CreateItem(&cell).Get()))
      item->SetTexts("Rank", "Name", "Score");
  }

  ScreenControlStruct_GridBox list;
  list.name = "GridBox";
  list.screenIndex = kRootIndex;
  list.sceneBin = 27;
  list.SetEdges(headBottom.c_str(), "LS_BottomMargin", "LS_LeftMargin", "LS_RightMargin");
  list.sizingMode = 0;
  list.rowsOrAspect = rows;
  list.columns = 1;
  list.horizontalSpacing = list.verticalSpacing = 0;
  list.scrollDirection = 1;
  list.boxStyle = 0;
  // The cast may give null, so users of the row list test it first. The edge names returned beside
  // it let the login and lost texts cover exactly the same area.
  board.rows = ZelPtr<GridList>(GridList::Cast(screen.AddControl(&list).Get()));
  board.rowsTop = headBottom;
  board.rowsBottom = "LS_BottomMargin";
  board.rowsLeft = "LS_LeftMargin";
  board.rowsRight = "LS_RightMargin";
  return board;
}

void Q7_LeaderboardsScreen::CreateLoginTap(Q7_GenericScreen& screen, const char* top, const char* bottom,
                                           const char* left, const char* right,
                                           const ZelPtr<FrontEndCallback>& callback, std::vector<EdgeId>& edges) {
  // The name says horizontal centre, but this is the height of the list's middle line: half the
  // list's height down from its top.
  edges.push_back(Edge("LoginTap_HorizCenter", top, top, bottom, -0.5f, kEdgeAxis_Vertical));
  // The height is measured on the list's width.
  edges.push_back(Edge("LoginTap_Top", "LoginTap_HorizCenter", left, right, 0.1f, kEdgeAxis_Vertical));
  edges.push_back(Edge("LoginTap_Bottom", "LoginTap_HorizCenter", left, right, -0.1f, kEdgeAxis_Vertical));
  const XString text = TextOrKey(kLoginKey);
  ScreenControlStruct_StaticText tap;
  tap.name = "LoginTap";
  tap.screenIndex = kRootIndex;
  tap.text = text.c_str();
  tap.lookUp = 0;
  tap.textSizeEdge = "SmallFont";
  tap.sceneBin = 27;
  tap.colourSet = 2;
  tap.justification = 0;
  tap.boxStyle = 0;
  tap.rotationMin = -0.02f;
  tap.rotationMax = 0.02f;
  tap.shown = 1;
  tap.SetEdges("LoginTap_Top", "LoginTap_Bottom", left, right);
  tap.callback = callback;
  screen.AddControl(&tap);
}

// Works on the top of the screen stack, so the screen passed in has to be the one on top. Without
// a frontend manager nothing happens.
void Q7_LeaderboardsScreen::LeaveTwiceIf(BaseScreen& screen, const char* name) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // When the entry below this screen's bears the same name, it is the screen the sign-in gate
  // was opened from: both entries go (the one below is never made again), so the player lands
  // where the screen was first opened from. This screen's own entry goes first, then the leave
  // takes the one below and shows what is under it.
  const uint32_t depth = man->GetScreenStackDepth();
  // Entries count from 0 at the bottom, so depth - 2 is the one just under the top: at depth 3
  // that is entry 1.
  const FrontendMan::ScreenStack* below = depth >= 2 ? man->GetScreenStackEntry(depth - 2) : nullptr;
  // The extra pop needs a third entry to land on. At depth 2 with equal names only this screen
  // leaves, and the lower one is shown.
  if (below && depth > 2 && std::strcmp(below->GetName().c_str(), name) == 0) man->PopScreenStack();
  screen.ReturnToPreviousScreen();
}

// ---- The screen ----------------------------------------------------------------------------

void Q7_LeaderboardsScreen::Initialize() {
  (void)SaveDictionaryStore::GetInstance();
  Q7_GenericScreen::Initialize();
  CreateTitle(false);
  SetTitleText(TextOrKey(kTitleKey).c_str(), false);

  // The toggles are made without a label, and some without a picture. Each setter that follows
  // needs its button to exist, since Relabel does nothing for a null one.
  m_BoardButton = AddIconTextButton("Toggle Leaderboard", 0, kBoardSlot, 1, On(&Self::OnToggleLeaderboard, this), false);
  SetLeaderboard(m_Board);
  m_FriendsButton =
      AddIconTextButton("Toggle Friends", kSocialIcon, kFriendsSlot, 1, On(&Self::OnToggleFriends, this), false);
  SetFriends(false);
  m_FilterButton = AddIconTextButton("Toggle Filter", 0, kFilterSlot, 1, On(&Self::OnToggleFilter, this), false);
  SetFilter(3);
  m_ViewButton = AddIconTextButton("Toggle View", 0, kViewSlot, 1, On(&Self::OnToggleView, this), false);
  SetView(4);
  m_GameCentreButton = AddIconButton(0, kGameCentreSlot, On(&Self::OnGameCenterPressed, this));

  // The frame has to exist before the login branch below, which places its text between the
  // frame's row edges.
  m_Frame = CreateBoard(*this, 10, m_Edges);
  m_BoardBox = m_Frame.box;
  m_RowList = m_Frame.rows;

  ServerMan* server = ServerMan::GetInstance();
  if (server && server->IsLoggedIn()) {
    // The setters above store their state without touching m_Flags, so the flags are composed
    // before the first request reads them.
    RecomposeFlags();
    RequestFirstPage();
  } else {
    DisableToggles();
    CreateLoginTap(*this, m_Frame.rowsTop.c_str(), m_Frame.rowsBottom.c_str(), m_Frame.rowsLeft.c_str(),
                   m_Frame.rowsRight.c_str(), On(&Self::OnLoginTap, this), m_Edges);
  }
  SetBackCallback(On(&Self::OnBack, this));
}

uint32_t Q7_LeaderboardsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // The player can sign in to or out of the game service while the screen is open, so the state is
  // read again on each update and not just once in Initialize.
  UpdateGameCentreButton(m_GameCentreButton.Get());
  return 20;
}

void Q7_LeaderboardsScreen::CleanUp() {
  // Comes first, because a reply that arrived later would call into a screen that is being taken
  // down. The reply handlers also stop at a null m_RowList.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_BoardButton.Reset();
  m_ViewButton.Reset();
  m_FilterButton.Reset();
  m_RowList.Reset();
  m_Frame = {};
  m_LostText.Reset();
  Q7_GenericScreen::CleanUp();
  // The edge ids are let go last, after the base class has cleaned up the controls that were
  // placed by those edges.
  m_Edges.clear();
}

// ---- The toggles ---------------------------------------------------------------------------

void Q7_LeaderboardsScreen::Relabel(Q7_IconTextButton* button, const char* key, int32_t icon) {
  if (!button) return;
  // An empty key has to bypass TextOrKey. It stands for a button with no label.
  const XString text = key && *key ? TextOrKey(key) : XString("");
  button->SetText(text.c_str(), false);
  button->SetIconGraphicId(icon);
}

// Called with m_Board itself after the panel has written it, so the label and the picture are
// renewed even when the number is unchanged.
void Q7_LeaderboardsScreen::SetLeaderboard(int32_t board) {
  m_Board = board;
  // The prefix has 18 characters and an int32_t prints as at most 11, so with the terminator 30 of
  // the 40 bytes are the most that can be used.
  char key[40];
  std::snprintf(key, sizeof key, "FEText.Leaderboard%d", board);
  auto* button = Q7_IconTextButton::Cast(m_BoardButton.Get());
  Relabel(button, key, Q7_LeaderboardsPanel::BoardGraphic(board));
  if (button) button->SetIconRotation(kBoardIconRotation);
}

void Q7_LeaderboardsScreen::SetFriends(bool friends) {
  m_Friends = friends;
  Relabel(Q7_IconTextButton::Cast(m_FriendsButton.Get()), friends ? "FEText.Friends" : "FEText.Global",
          friends ? 321 : 320);
}

// The number is a bit position in the request flags as well as an index: 0 to 3 pick the label and
// pictures 314 to 317. Any other number clears the label and picture but is still stored.
void Q7_LeaderboardsScreen::SetFilter(int32_t bit) {
  m_FilterBit = bit;
  static constexpr const char* kKeys[4] = {"FEText.Daily", "FEText.Weekly", "FEText.Monthly", "FEText.AllTime"};
  const bool known = bit >= 0 && bit < 4;
  Relabel(Q7_IconTextButton::Cast(m_FilterButton.Get()), known ? kKeys[bit] : "", known ? 314 + bit : 0);
}

// Bit 4 is the top of the board and bit 5 the rows around the player. They follow the four filter
// bits, so both choices fit in the same flags.
void Q7_LeaderboardsScreen::SetView(int32_t bit) {
  m_ViewBit = bit;
  const char* key = bit == 4 ? "FEText.Showtop" : bit == 5 ? "FEText.Showme" : "";
  Relabel(Q7_IconTextButton::Cast(m_ViewButton.Get()), key, bit == 4 ? 318 : bit == 5 ? 319 : 0);
}

// An entry is null while its button does not exist, before Initialize or after CleanUp, so callers
// test each one. The game-service button is left out because LogicUpdate governs it.
std::vector<BaseWindow*> Q7_LeaderboardsScreen::GetToggles() const {
  return {m_FilterButton.Get(), m_ViewButton.Get(), m_BoardButton.Get(), m_FriendsButton.Get()};
}

// Null toggles are passed over, so with no buttons at all the answer is true.
bool Q7_LeaderboardsScreen::AreTogglesDisabled() const {
  for (BaseWindow* toggle : GetToggles())
    if (toggle && !toggle->HasFlag(BaseWindow::kFlagDisabled, false)) return false;
  return true;
}

void Q7_LeaderboardsScreen::SetToggles(bool disabled) {
  for (BaseWindow* toggle : GetToggles())
    if (toggle) toggle->SetFlag(BaseWindow::kFlagDisabled, disabled);
}

void Q7_LeaderboardsScreen::DisableToggles() { SetToggles(true); }
void Q7_LeaderboardsScreen::EnableToggles() { SetToggles(false); }

void Q7_LeaderboardsScreen::RecomposeFlags() {
  // One bit for the span, one for the view and 64 for friends. The starting state, filter 3 and
  // view 4, gives 8 + 16 = 24, and with friends 88. The board is not part of the flags; Request
  // passes it separately.
  m_Flags = (1u << m_FilterBit) | (1u << m_ViewBit) | (m_Friends ? 64u : 0u);
}

void Q7_LeaderboardsScreen::OnToggleLeaderboard() {
  DisableToggles();
  PanelStruct_Leaderboards record;
  record.name = "LeaderboardPanel";
  // Runs when the panel hides, whether a board was chosen or the panel was closed, so closing it
  // without a choice also gives the toggles back.
  record.hiddenCallback = On(&Self::EnableToggles, this);
  record.chosenCallback = On(&Self::OnLeaderboardChosen, this);
  // The panel writes the choice straight into this member, so m_Board already holds the new number
  // when OnLeaderboardChosen runs. The pointer is good only while this screen lives.
  record.chosenIndex = &m_Board;
  record.modal = 1;
  record.boxStyle = 1;
  record.removeWhenHidden = 1;
  const int32_t index = AddPanelToScreen<Q7_LeaderboardsPanel>(record);
  // A panel that was not added or not shown will not hide later, so its hidden callback cannot be
  // relied on to enable the toggles.
  if (index == kScreenIndex_None || ShowPanel(index) != ZEL_OK) EnableToggles();
}

void Q7_LeaderboardsScreen::OnToggleFriends() {
  DisableToggles();
  SetFriends(!m_Friends);
  RecomposeFlags();
  RequestFirstPage();
}

void Q7_LeaderboardsScreen::OnToggleFilter() {
  DisableToggles();
  // Steps through the four spans and wraps round: from 3, all time, to 0, daily.
  SetFilter((m_FilterBit + 1) % 4);
  RecomposeFlags();
  RequestFirstPage();
}

void Q7_LeaderboardsScreen::OnToggleView() {
  DisableToggles();
  SetView(m_ViewBit == 4 ? 5 : 4);
  RecomposeFlags();
  RequestFirstPage();
}

void Q7_LeaderboardsScreen::OnLeaderboardChosen() {
  SetLeaderboard(m_Board);
  RecomposeFlags();
  RequestFirstPage();
}

// Reads the service's state afresh, because it may have changed since LogicUpdate last set the
// button's flag.
void Q7_LeaderboardsScreen::OnGameCenterPressed() {
  if (!GameCenterMan::IsAvailable()) return;
  if (GameCenterMan::IsPlayerAuthenticated())
    GameCenterMan::ShowLeaderboards();
  else
    GameCenterMan::ShowAlert(kGameCentreTitleKey, kGameCentreTextKey);
}

void Q7_LeaderboardsScreen::OnLoginTap() {
  // Passes this screen's own name and class for the return after signing in. The fresh screen can
  // then stand above this one under the same name, which is the case OnBack looks for.
  Q7_AccountLoginScreen::PushGate(kName, CLSID_Q7_LeaderboardsScreen);
}

void Q7_LeaderboardsScreen::OnBack() { LeaveTwiceIf(*this, kName); }

// ---- Requests ------------------------------------------------------------------------------

void Q7_LeaderboardsScreen::TakeUserName() {
  m_UserName = "";
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  // Only the name leaves the record, which holds what signs the player in again.
  ServerMan::AccountRecord record{};
  server->GetAccountRecord(record);
  // Bounded by the field and by kUserNameBytes, whichever is smaller, so a name without a
  // terminator is not read past its end.
  const size_t length = strnlen(record.UserName, std::min(sizeof record.UserName, kUserNameBytes));
  m_UserName = XString(std::string(record.UserName, length).c_str());
  ServerMan::Wipe(&record, sizeof record);
}

void Q7_LeaderboardsScreen::Request(void (Self::*reply)(), const LeaderboardPage& page) {
  // Read again for each request, so BuildRows marks the rows of whoever is signed in now. With no
  // server manager the name is empty and no row counts as the player's own.
  TakeUserName();
  ServerMan* server = ServerMan::GetInstance();
  if (!server) {
    // No reply will come without a server manager, so the toggles the caller disabled are given
    // back here.
    EnableToggles();
    return;
  }
  // A request the full queue refuses calls back at once with no reply: that call only gives
  // the toggles back, and the rows stay as they are.
  if (!server->RequestLeaderboard(m_Board, m_Flags, On(reply, this), page)) ++m_RefusedReplies;
}

// Request counts the refusals and each call here uses up one. A count, unlike a flag, keeps
// several refusals apart when they come before their callbacks have run.
bool Q7_LeaderboardsScreen::TakeRefusal() {
  if (m_RefusedReplies == 0) return false;
  --m_RefusedReplies;
  if (m_RowList) BuildRows();  // a paging row taken away for the request comes back
  EnableToggles();
  return true;
}

void Q7_LeaderboardsScreen::RequestFirstPage() { Request(&Self::OnFirstPageReply, LeaderboardPage{}); }

void Q7_LeaderboardsScreen::RequestPreviousPage() {
  // The rows just above the first kept one (from position 0 there are none), within what the
  // service takes: positions up to 100,000.
  LeaderboardPage page;
  // The clamp keeps the sums below in range whatever position the service sent. With a first
  // position of 5 and a page longer than 5 rows, start is 0 and count 5, so the page ends just
  // before the first kept row.
  const int32_t first = m_Entries.empty() ? 0 : std::clamp(m_Entries.front().position, 0, kLastPagePosition);
  page.start = std::max(0, first - kPageRows);
  page.count = first - page.start;
  Request(&Self::OnPreviousPageReply, page);
}

void Q7_LeaderboardsScreen::RequestNextPage() {
  LeaderboardPage page;
  const int32_t last = m_Entries.empty() ? -1 : m_Entries.back().position;
  // The limit is applied before adding 1, so even INT32_MAX cannot overflow. Position 19 asks from
  // 20, position 100,000 asks from 100,000 again, and an empty list or a negative position asks
  // from 0.
  page.start = last < 0 ? 0 : std::min(last, kLastPagePosition - 1) + 1;
  page.count = kPageRows;
  Request(&Self::OnNextPageReply, page);
}

// The reply stays with the server manager. Handlers merge it at once, which copies the entries,
// and do not keep the pointer.
const LeaderboardReply* Q7_LeaderboardsScreen::TakeReply() {
  ServerMan* server = ServerMan::GetInstance();
  const LeaderboardReply* reply = nullptr;
  if (!server || !server->GetLeaderboardReply(&reply)) return nullptr;
  return reply;
}

void Q7_LeaderboardsScreen::OnFirstPageReply() {
  ++m_RepliesTaken;
  if (!m_RowList || TakeRefusal()) return;
  // A first page replaces the whole board, so the old entries go even if the request failed. The
  // two paging handlers keep theirs.
  m_Entries.clear();
  if (const LeaderboardReply* reply = TakeReply()) {
    ShowLost(false);
    MergeReply(*reply, true);
  } else {
    // With a count of 0, no row for a next page is offered until a later reply has brought
    // entries.
    m_LastReplyCount = 0;
    m_RowList->RemoveAllItems();
    ShowLost(true);
  }
  EnableToggles();
}

void Q7_LeaderboardsScreen::OnPreviousPageReply() {
  ++m_RepliesTaken;
  if (!m_RowList || TakeRefusal()) return;
  if (const LeaderboardReply* reply = TakeReply())
    MergeReply(*reply, false);
  else
    BuildRows();  // the paging row comes back over the kept rows
  EnableToggles();
}

void Q7_LeaderboardsScreen::OnNextPageReply() {
  ++m_RepliesTaken;
  if (!m_RowList || TakeRefusal()) return;
  if (const LeaderboardReply* reply = TakeReply())
    MergeReply(*reply, true);
  else
    BuildRows();
  EnableToggles();
}

void Q7_LeaderboardsScreen::ShowLost(bool shown) {
  if (!shown) {
    if (m_LostText) m_LostText->SetShown(false);
    return;
  }
  // Made on the first failure and afterwards only hidden and shown again, so repeated failures do
  // not pile up controls.
  if (!m_LostText) {
    m_LostText = AddLostText(*this, m_Frame.rowsTop.c_str(), m_Frame.rowsBottom.c_str(), m_Frame.rowsLeft.c_str(),
                             m_Frame.rowsRight.c_str());
  }
  if (m_LostText) m_LostText->SetShown(true);
}

void Q7_LeaderboardsScreen::OnShowPrevious() {
  DisableToggles();
  if (m_RowList) {
    // The toggles do not cover the paging rows, so the tapped row is removed to keep it from being
    // tapped twice during its request. BuildRows puts it back when the reply or refusal is
    // handled.
    m_RowList->RemoveItemByName("TopItem");
    m_RowList->RemoveItemByName("EmptyTopItem");
  }
  RequestPreviousPage();
}

void Q7_LeaderboardsScreen::OnShowNext() {
  DisableToggles();
  if (m_RowList) {
    m_RowList->RemoveItemByName("BottomItem");
    m_RowList->RemoveItemByName("EmptyBottomItem");
  }
  RequestNextPage();
}

// ---- The rows ------------------------------------------------------------------------------

void Q7_LeaderboardsScreen::MergeReply(const LeaderboardReply& reply, bool atEnd) {
  // Only the entries the record holds, never past its capacity.
  const int32_t n = std::clamp(reply.entryCount, 0, LeaderboardReply::kMaxEntries);
  // Counts what the reply held before duplicates are dropped, so a page made up only of known rows
  // still leaves the next row in place.
  m_LastReplyCount = n;
  std::vector<LeaderEntry> incoming;
  for (int32_t i = 0; i < n; ++i) {
    const LeaderboardEntry& e = reply.entries[i];
    LeaderEntry entry;
    entry.position = e.position;
    // The last position cannot be raised by 1 without overflow, so it is used as the rank
    // unchanged.
    entry.rank = e.position == INT32_MAX ? INT32_MAX : e.position + 1;
    entry.name = EntryName(e);
    entry.score = e.score;
    // A service that answers a page with rows already kept adds nothing twice.
    const auto same = [&entry](const LeaderEntry& kept) {
      // Both have to match, so two players who share a position are both kept. The score is not
      // compared: a row already held keeps its old score.
      return kept.position == entry.position && kept.name == entry.name;
    };
    if (std::any_of(m_Entries.begin(), m_Entries.end(), same) || std::any_of(incoming.begin(), incoming.end(), same))
      continue;
    incoming.push_back(std::move(entry));
  }
  const size_t added = incoming.size();
  if (m_Entries.size() + added >= kKeptLimit && added > 0) {
    // As many entries leave the far end as come in, so the size does not grow. With 95 kept and 5
    // new the sum reaches 100, 5 are dropped and 95 remain.
    const size_t drop = std::min(added, m_Entries.size());
    if (atEnd)
      m_Entries.erase(m_Entries.begin(), m_Entries.begin() + static_cast<std::ptrdiff_t>(drop));
    else
      m_Entries.erase(m_Entries.end() - static_cast<std::ptrdiff_t>(drop), m_Entries.end());
  }
  if (atEnd)
    m_Entries.insert(m_Entries.end(), incoming.begin(), incoming.end());
  else
    m_Entries.insert(m_Entries.begin(), incoming.begin(), incoming.end());
  // A record past the limit on its own keeps only its first rows.
  if (m_Entries.size() >= kKeptLimit) m_Entries.resize(kKeptLimit - 1);
  BuildRows();
  if (!m_RowList) return;
  // The count takes in the spacer and paging row BuildRows may have added, so at the end the
  // selection falls on the last item of the list, which can be the paging row.
  const uint32_t count = m_RowList->GetItemCount();
  if (atEnd && count > 0)
    m_RowList->SetSelectedIndex(count - 1);
  else if (!atEnd)
    m_RowList->SetSelectedIndex(0);
}

void Q7_LeaderboardsScreen::BuildRows() {
  if (!m_RowList) return;
  // The list is remade in full each time, which also clears old paging rows. They are added again
  // after the loop, so calling this twice does not double them.
  m_RowList->RemoveAllItems();
  bool matched = false;
  // Points into m_Entries, which must not change during the loop.
  const LeaderEntry* previous = nullptr;
  for (const LeaderEntry& entry : m_Entries) {
    char name[16];
    std::snprintf(name, sizeof name, "%u", m_RowList->GetItemCount());
    const XString shown = TextMan::EscapeOutsideText(entry.name.c_str(), kShownNameBytes);
    // Compares the unescaped names, since escaping could make the two differ. The empty test keeps
    // a nameless entry from being marked while no user name is known.
    const bool own = !m_UserName.IsEmpty() && entry.name == m_UserName.c_str();
    GridItemStruct_Leaderboard cell;
    cell.name = name;
    // Taken before the paging rows exist, so it equals the entry's index in m_Entries. Two rows
    // put in at the top later shift the list positions but not these ids.
    cell.itemId = m_RowList->GetItemCount();
    cell.textSizeEdge = "XSmallFont";
    cell.rotationMin = cell.rotationMax = 0;
    cell.boxStyle = 0;
    cell.nameText = shown.c_str();
    cell.score = entry.score;
    // A rank equal to the one before is passed as -1: positions 4 and 4 give 5 and then -1. The
    // comparison uses the entry's own rank, so a third equal row gets -1 too.
    cell.rank = previous && previous->rank == entry.rank ? -1 : entry.rank;
    cell.rankAlignment = cell.nameAlignment = cell.scoreAlignment = 0;
    cell.sideSeparators = 1;
    cell.bottomSeparator = 0;
    // The choice depends on order: rows before the player's get the first colour, and rows after
    // it the dark one. If the player is not among the entries, the rows all keep the first colour.
    cell.colourSet = own ? kColourOwn : matched ? kColourBelow : kColourAbove;
    if (own) matched = true;
    m_RowList->CreateItem(&cell);
    previous = &entry;
  }
  AddPreviousRows();
  AddNextRows();
}

// Needs a row list; BuildRows has tested it. The two names have to match those that OnShowPrevious
// and OnShowNext remove.
void Q7_LeaderboardsScreen::AddPagingRow(const char* spacer, const char* item, const char* text,
                                         void (Self::*press)(), bool atTop) {
  GridItemStruct_Text gap;
  gap.name = spacer;
  gap.text = "";
  gap.lookUp = 0;
  gap.textSizeEdge = "XSmallFont";
  gap.colourSet = 2;
  gap.rotationMin = gap.rotationMax = 0;
  GridItemStruct_Leaderboard cell;
  cell.name = item;
  cell.textSizeEdge = "XSmallFont";
  cell.colourSet = 2;
  cell.rank = -1;
  cell.score = 0;
  cell.nameText = text;
  cell.rankAlignment = cell.scoreAlignment = 4;
  cell.nameAlignment = 0;
  cell.rotationMin = cell.rotationMax = 0;
  cell.tapCallback = On(press, this);
  // At the top the spacer goes in first, then the row above it; at the bottom in reading order.
  if (atTop) {
    // Both go in at index 0, so the second pushes the spacer down to index 1. SetTexts then blanks
    // the rank and score columns, which would otherwise come from the -1 and the 0.
    m_RowList->CreateItem(&gap, 0);
    if (auto* row = Q7_LeaderboardGridItem::Cast(m_RowList->CreateItem(&cell, 0).Get())) row->SetTexts("", text, "");
  } else {
    m_RowList->CreateItem(&gap);
    if (auto* row = Q7_LeaderboardGridItem::Cast(m_RowList->CreateItem(&cell).Get())) row->SetTexts("", text, "");
  }
}

void Q7_LeaderboardsScreen::AddPreviousRows() {
  if (m_RowList->GetItemCount() == 0) return;
  // At this point item 0 is still the first entry's row. It has no row before it, so its rank has
  // not been replaced by the -1 for a repeated rank.
  auto* first = Q7_LeaderboardGridItem::Cast(m_RowList->GetItem(0));
  if (!first || first->GetRank() <= 0) return;
  AddPagingRow("EmptyTopItem", "TopItem", kPreviousText, &Self::OnShowPrevious, true);
}

void Q7_LeaderboardsScreen::AddNextRows() {
  // An empty reply is taken as the end of the board. The count comes from the last reply merged in
  // either direction, and a failed paging request leaves it as it was.
  if (m_LastReplyCount <= 0) return;
  AddPagingRow("EmptyBottomItem", "BottomItem", kNextText, &Self::OnShowNext, false);
}
