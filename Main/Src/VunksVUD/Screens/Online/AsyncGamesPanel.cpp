/*
 * Lists the signed-in user's current matches as cells in a scrolling grid and opens an information
 * panel for the one tapped. Each showing requests the list from the server and puts up a waiting
 * text; the reply then empties and refills the grid. Cell and button callbacks carry a game id,
 * not a pointer to the entry, so handlers that need match data look the id up again in the list
 * the server holds at that moment. Refusing and forfeiting both pass through a yes/no prompt
 * before the server is told. Clean-up withdraws the callbacks given to the server and friends
 * managers before the controls are let go.
 */
#include "VunksVUD/Screens/Online/AsyncGamesPanel.h"

#include <algorithm>
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/AsyncGameInfoPanel.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(AsyncGamesPanel, "AsyncGamesPanel", CLSID_AsyncGamesPanel, &g_VunksVUDUnit, 0);
XEntityClass AsyncGamesPanel::s_Class(&s_AsyncGamesPanel_Record, BasePanel::StaticClass(),
                                      &ZelFactory<AsyncGamesPanel>);

namespace {

using Self = AsyncGamesPanel;
using OnlineScreenParts::Field;
using OnlineScreenParts::IsUser;
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;

constexpr const char* kFont = "MediumFont";
constexpr const char* kScrollBarLeft = "ScollBarLeft";
constexpr const char* kCloseRight = "closeButtonRightEdgeGamesPanel";
constexpr const char* kCloseBottom = "closeButtonBottomEdgeGamesPanel";
constexpr const char* kInfoTop = "GameInfoTopEdge";
constexpr const char* kInfoBottom = "GameInfoBottomEdge";
constexpr const char* kInfoLeft = "GameInfoLeftEdge";
constexpr const char* kInfoRight = "GameInfoRightEdge";
constexpr uint8_t kTopLayer = 30;
constexpr float kCellSpacing = 20.0f;
constexpr float kSliderSize = 20.0f;
constexpr uint32_t kSliderBoxStyle = 4;
constexpr uint32_t kInfoBoxStyle = 1;

// Wraps a method without parameters as a callback bound to the panel. The ones handed to the
// server and friends managers are withdrawn by this same panel pointer in CleanUp.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* panel) { return GenericCallback::ZeroParam<Self>::Make(fn, panel); }
// The game id is fixed when the callback is made, so a cell or button keeps naming its own match
// even if the server's list changes before it is pressed.
ZelPtr<FrontEndCallback> OnGame(void (Self::*fn)(int), Self* panel, int gameId) {
  return GenericCallback::OneParam<Self, int>::Make(fn, panel, gameId);
}

// The two sides of a listed match: the signed-in user is player 1 when player 1's GUID is the
// user's, else player 2; the opponent is the other one.
struct Sides {
  // Also decides which player's wait before the next nudge is read in OnGameCellPressed.
  bool userFirst;
  // Either may be empty when there is no second player: ShownOpponent turns an empty name into
  // "?", and OnBlockConfirmed stops at an empty GUID.
  XString opponentName, opponentGuid;
};
Sides SidesOf(const CurrentGameEntry& entry) {
  Sides sides;
  // Each field goes in with its own size, which is right only while the entry holds the characters
  // themselves; for a pointer member, sizeof would give the size of the pointer.
  sides.userFirst = IsUser(entry.player1Guid, sizeof entry.player1Guid);
  sides.opponentName = sides.userFirst ? Field(entry.player2Name, sizeof entry.player2Name)
                                       : Field(entry.player1Name, sizeof entry.player1Name);
  sides.opponentGuid = sides.userFirst ? Field(entry.player2Guid, sizeof entry.player2Guid)
                                       : Field(entry.player1Guid, sizeof entry.player1Guid);
  return sides;
}

// The opponent's name as a cell or a panel shows it: "?" for none.
XString ShownOpponent(const XString& name) { return name.IsEmpty() ? XString("?") : name; }

}  // namespace

AsyncGamesPanel::AsyncGamesPanel() = default;

AsyncGamesPanel::~AsyncGamesPanel() = default;

// Brings a server number into 0..bound: with a bound of 100, -5 gives 0 and 250 gives 100. The
// bound must not be negative, since std::clamp needs its lower limit to be no greater than its
// upper one.
int32_t AsyncGamesPanel::ClampCount(int32_t value, int32_t bound) { return std::clamp<int32_t>(value, 0, bound); }

ZelPtr<AsyncGamesPanel> AsyncGamesPanel::Create(BasePanelStruct* record) {
  // A missing record gives a null pointer; the call below dereferences it, so this test has to
  // come first.
  if (!record) return {};
  return BasePanel::Create<Self>(CLSID_AsyncGamesPanel, kPanel_Options, *record);
}

ZelResult AsyncGamesPanel::Setup(const BasePanelStruct& record) {
  // The record must pass both tests: be a PanelStruct_Custom by C++ type and answer to the options
  // panel code. A wrong record and a failed base set-up return the same error code.
  if (!dynamic_cast<const PanelStruct_Custom*>(&record) || !record.IsOfType(kPanel_Options)) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  // The panel's own frame: its controls stand on it.
  const char* sides[4] = {record.topEdge, record.bottomEdge, record.leftEdge, record.rightEdge};
  // The order is top, bottom, left, right; CreateControls and OnShown read the names back by these
  // indexes.
  for (uint32_t i = 0; i < 4; ++i) m_Sides[i] = XString(sides[i]);
  return ZEL_OK;
}

void AsyncGamesPanel::CollectTextKeys(std::vector<std::string>& keys) {
  // Keys are appended, so what the vector already holds stays, and repeated keys are not filtered
  // out.
  for (const char* key : {kPleaseWaitKey, kDeathmatchKey, kVersusKey, kYourTurnKey, kTheirTurnKey, kFinalTurnKey,
                          kTimeRemainingKey, kTurnNumberKey, kEnterGameKey, kWinningKey, kLosingKey, kRankedKey,
                          kFriendlyKey, kRefuseGameKey, kForfeitGameKey, kRefuseInvitationKey, kBlockPlayerKey,
                          kPlayerBlockedKey, kForfeitMessageKey, kYesKey, kNoKey, kOkKey})
    keys.emplace_back(key);
}

XString AsyncGamesPanel::LookUp(const char* key) const {
  // CreateControls stores the text manager; before that the current instance is asked. With
  // neither, the key itself comes back, so callers still have something to show.
  TextMan* text = m_TextMan ? m_TextMan : TextMan::GetInstance();
  return text ? text->GetText(key) : XString(key);
}

// Holds an edge for as long as the panel's controls need it. An id already held is not stored
// twice, which matters because OnGameCellPressed asks for the same four edges on each press.
void AsyncGamesPanel::Keep(EdgeId edge) {
  for (const EdgeId& held : m_Edges)
    if (held.Get() == edge.Get()) return;
  m_Edges.push_back(std::move(edge));
}

// ---- Controls ----------------------------------------------------------------------------------

void AsyncGamesPanel::CreateControls() {
  BasePanel::CreateControls();
  m_TextMan = TextMan::GetInstance();
  BaseScreen* screen = GetParentScreen();
  // An existing grid means the controls are already built, so a second call adds nothing. CleanUp
  // resets the grid, which lets a later call build them again.
  if (m_GamesGrid || !screen) return;
  const XString &top = m_Sides[0], &bottom = m_Sides[1], &left = m_Sides[2], &right = m_Sides[3];
  // Divides the panel in two: the grid ends at this edge and the slider runs from it to the right
  // side. It is made first because both controls name it.
  Keep(OnlineScreenParts::AspectRelative(kScrollBarLeft, right.c_str(), "LEFT", "RIGHT", -0.05f, kHorizontal));

  const int32_t index = GetScreenIndex();
  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = index;
  grid.SetEdges(top.c_str(), bottom.c_str(), left.c_str(), kScrollBarLeft);
  grid.textSizeEdge = kFont;
  grid.sizingMode = 0;
  grid.rowsOrAspect = 2.0f;
  grid.columns = 2.0f;
  grid.horizontalSpacing = grid.verticalSpacing = kCellSpacing;
  grid.scrollDirection = 1;
  // If the control is not created or is of another type, the cast leaves the grid null; the
  // methods that fill or empty it test for that.
  m_GamesGrid = ZelPtr<GridList>(dynamic_cast<GridList*>(screen->AddControl(&grid).Get()));

  ScreenControlStruct_SliderControl slider;
  slider.name = kSliderName;
  slider.screenIndex = index;
  slider.SetEdges(top.c_str(), bottom.c_str(), kScrollBarLeft, right.c_str());
  slider.referenceEdge = kScrollBarLeft;
  slider.sizeValue = kSliderSize;
  slider.boxStyle = kSliderBoxStyle;
  const ZelPtr<BaseWindow> bar = screen->AddControl(&slider);
  // A plain pointer without a reference of its own: the local one ends with this method, so
  // CleanUp sets the member to null rather than releasing it.
  m_GamesSlider = dynamic_cast<BaseSliderControl*>(bar.Get());
  if (m_GamesGrid && m_GamesSlider) m_GamesGrid->Connect(m_GamesSlider, true);

  // The close icon is square, m_CloseIconShare panel widths from the top left corner.
  Keep(Relative(kCloseRight, left.c_str(), left.c_str(), right.c_str(), m_CloseIconShare, kHorizontal));
  // Vertical offsets count upwards, so the negative share puts this edge below the top. It is
  // measured on the panel's width, like the right edge, which makes the two sides equal.
  Keep(Relative(kCloseBottom, top.c_str(), left.c_str(), right.c_str(), -m_CloseIconShare, kVertical));
  // Static, so that the pointer stored in the control's record stays valid after this method
  // returns.
  static const int32_t kCloseFrames[] = {kCloseGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.SetEdges(top.c_str(), kCloseBottom, left.c_str(), kCloseRight);
  close.graphicIds = kCloseFrames;
  close.graphicCount = 1;
  close.alignment = 10;
  close.sceneBin = kTopLayer;
  close.shown = 1;
  close.callback = On(&Self::OnClose, this);
  m_CloseIcon = AddControl(close, screen);
}

void AsyncGamesPanel::CleanUp() {
  // Callbacks go first: a reply arriving later must not reach a panel whose controls have been
  // released. The base clean-up comes last, after the panel has dropped what it holds itself.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->RemoveCallbacksFor(this);
  m_GamesGrid.Reset();
  m_GamesSlider = nullptr;
  m_WaitText.Reset();
  m_CloseIcon.Reset();
  m_Edges.clear();
  BasePanel::CleanUp();
}

void AsyncGamesPanel::OnClose() {
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

// ---- Showing and the list ----------------------------------------------------------------------

void AsyncGamesPanel::OnShown() {
  // The request goes out before the screen is looked for, so the list is asked for even when no
  // waiting text can be placed.
  if (ServerMan* server = ServerMan::GetInstance())
    server->RequestCurrentGames(On(&Self::OnGamesListReceived, this));
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // One waiting text, however often the panel is shown before the list comes.
  RemoveWaitText();
  const XString wait = LookUp(kPleaseWaitKey);
  ScreenControlStruct_StaticText text;
  text.name = kWaitName;
  text.screenIndex = GetScreenIndex();
  text.SetEdges(m_Sides[0].c_str(), m_Sides[1].c_str(), m_Sides[2].c_str(), m_Sides[3].c_str());
  text.textSizeEdge = kFont;
  text.text = wait.c_str();
  // The words were looked up above, so they must not be treated as a key again.
  text.lookUp = 0;
  text.sceneBin = kTopLayer;
  m_WaitText = screen->AddControl(&text);
}

void AsyncGamesPanel::OnHidden() {
  // The cells are dropped on hiding, so the next showing starts with an empty grid under its
  // waiting text, not with the previous list.
  if (m_GamesGrid && m_GamesGrid->GetItemCount() > 0) m_GamesGrid->RemoveAllItems();
  RemoveWaitText();
}

void AsyncGamesPanel::RemoveWaitText() {
  if (!m_WaitText) return;
  // Detaching comes before the reset; resetting alone would give up only the panel's own reference
  // and leave the text attached to its parent.
  m_WaitText->RemoveFromParent();
  m_WaitText.Reset();
}

void AsyncGamesPanel::OnGamesListReceived() {
  // The helper is updated before the grid is filled, because FillGamesGrid asks it which matches
  // have a snapshot folder.
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->UpdateGames(false);
  // Filling only appends, so a second reply without a hide in between would list each match twice
  // if the old cells stayed.
  if (m_GamesGrid && m_GamesGrid->GetItemCount() > 0) m_GamesGrid->RemoveAllItems();
  // The request's result is not tested until FillGamesGrid, so a failed request also removes the
  // waiting text and leaves the grid empty.
  RemoveWaitText();
  FillGamesGrid();
  if (ServerMan* server = ServerMan::GetInstance()) server->SetBadgeCount(0);
}

void AsyncGamesPanel::FillGamesGrid() {
  ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* list = nullptr;
  // Cells are made only when the last request ended with result 1 and the server hands out a list;
  // otherwise the grid stays as the caller left it.
  if (!GetParentScreen() || !m_GamesGrid || !server || server->GetLastRequestResult() != 1 ||
      !server->GetCurrentGames(&list) || !list)
    return;
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  const XString deathmatch = LookUp(kDeathmatchKey), versus = LookUp(kVersusKey);
  // The count comes from the server, so it is bounded before it drives the index: a negative one
  // lists nothing, and one that is too large stops at kMaxListedGames.
  const int32_t count = std::clamp<int32_t>(list->count, 0, kMaxListedGames);
  for (int32_t k = 0; k < count; ++k) {
    const CurrentGameEntry& entry = list->entries[k];
    std::printf("---- CURRENT GAME IDs: %d----\n", entry.gameId);
    const int32_t turn = ClampCount(entry.numberD, kMaxTurnNumber);
    // A match played on this device, or a friendly one nobody has played on yet.
    const bool here = helper && entry.gameId >= 0 && helper->HasSnapshotFolder(static_cast<uint32_t>(entry.gameId));
    // Without a snapshot folder, a match with numberA 1 is listed on turn 0 or 1 and skipped from
    // turn 2 on; one with numberA 0 is skipped on any turn. The sign test above comes before the
    // cast, since -1 would turn into a huge unsigned id.
    if (!here && !(entry.numberA == 1 && turn <= 1)) continue;

    // Kept in a local because the cell's record takes a bare pointer, which has to stay valid
    // until CreateItem returns.
    const XString opponent = ShownOpponent(SidesOf(entry).opponentName);
    GridItemStruct_AsyncGame cell;
    cell.tapCallback = OnGame(&Self::OnGameCellPressed, this, entry.gameId);
    cell.gameTypeText = deathmatch.c_str();
    cell.opponentName = opponent.c_str();
    cell.versusText = versus.c_str();
    cell.standingText = nullptr;
    cell.turnText = nullptr;
    // The cell gets finished words, among them a player's name, which must not be looked up as a
    // key.
    cell.textsAreKeys = 0;
    cell.gameId = entry.gameId;
    // With numberA 1, a match on turn 1 gets the invitation box, while on turn 2 the cell keeps
    // its default style. OnGameCellPressed uses the same comparison to offer refusing.
    if (entry.numberA == turn) cell.boxStyle = kInvitationBoxStyle;
    (void)m_GamesGrid->CreateItem(&cell, GridList::kAppend);
  }
}

// Returns a pointer into the server's own list, not a copy, or null when there is no usable list
// or the id is not in it. Use it at once and keep the id instead: a new list or a retired game may
// invalidate it.
const CurrentGameEntry* AsyncGamesPanel::FindListedGame(int32_t gameId) {
  ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* list = nullptr;
  if (!server || server->GetLastRequestResult() != 1 || !server->GetCurrentGames(&list) || !list) return nullptr;
  const int32_t count = std::clamp<int32_t>(list->count, 0, kMaxListedGames);
  for (int32_t k = 0; k < count; ++k)
    if (list->entries[k].gameId == gameId) return &list->entries[k];
  return nullptr;
}

// ---- The information panel ---------------------------------------------------------------------

void AsyncGamesPanel::OnGameCellPressed(int gameId) {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // The bottom edge lies 0.9 of the screen span below "TOP_OFF" and the top edge 0.75 above the
  // bottom, so the panel is 0.75 of the span high. The bottom has to be made first because the top
  // is measured from it. Across, insets of 0.15 on the left and 0.1 on the right leave 0.75 of the
  // width.
  Keep(Relative(kInfoBottom, "TOP_OFF", "TOP", "BOTTOM", -0.9f, kVertical));
  Keep(Relative(kInfoTop, kInfoBottom, "TOP", "BOTTOM", 0.75f, kVertical));
  Keep(Relative(kInfoLeft, "LEFT", "LEFT", "RIGHT", 0.15f, kHorizontal));
  Keep(Relative(kInfoRight, "RIGHT", "LEFT", "RIGHT", -0.1f, kHorizontal));

  PanelStruct_AsyncGameInfo record;
  record.name = kInfoPanelName;
  record.SetSides(kInfoTop, kInfoBottom, kInfoLeft, kInfoRight, kInfoBottom);
  record.modal = 1;
  record.boxStyle = kInfoBoxStyle;
  // Each press adds a new information panel, so a hidden one has to go, or they would pile up on
  // the screen.
  record.removeWhenHidden = 1;

  ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* list = nullptr;
  if (!server || server->GetLastRequestResult() != 1 || !server->GetCurrentGames(&list) || !list) return;

  // The texts the record borrows live here until the panel has copied them.
  XString turnText, timeLabel, turnLabel, versus, enter, opponent, standing, gameType, forfeit;
  if (const CurrentGameEntry* entry = FindListedGame(gameId)) {
    const Sides sides = SidesOf(*entry);
    const int32_t turn = ClampCount(entry->numberD, kMaxTurnNumber);
    record.turnNumber = turn;
    record.gameId = entry->gameId;
    record.timeRemaining = ClampCount(entry->numberE, kMaxServerSeconds);
    // The wait before the opponent may be nudged again, as the games screen takes it.
    record.nudgeCountdown = ClampCount(sides.userFirst ? entry->player2Number : entry->player1Number, kMaxServerSeconds);

    // The information panel recognises a match without an opponent by a name starting with '?', so
    // the placeholder is more than display text.
    opponent = ShownOpponent(sides.opponentName);
    const bool userToMove = IsUser(entry->turnGuid, sizeof entry->turnGuid);
    // The final turn is tested first, so its text wins over both the "your turn" and the "their
    // turn" line.
    if (entry->numberB == 0) {
      turnText = LookUp(kFinalTurnKey);
    } else if (userToMove) {
      turnText = LookUp(kYourTurnKey);
    } else {
      const XString shown = Q7_AsyncMatchSettingsScreen::ShownName(opponent.c_str());
      turnText = TextMan::ReplaceToken(LookUp(kTheirTurnKey).c_str(), "player", shown.c_str());
    }
    timeLabel = LookUp(kTimeRemainingKey);
    // The information panel writes the number after the label: the text's own place for it
    // ("%num%", which the games screen fills) is taken out.
    turnLabel = TextMan::ReplaceToken(LookUp(kTurnNumberKey).c_str(), "num", "");
    // A text such as "Turn %num%" is "Turn " once the token is gone, and this loop makes it
    // "Turn". The empty test comes first so that a text of nothing but spaces never leads to an
    // index below zero.
    while (!turnLabel.IsEmpty() && turnLabel.c_str()[turnLabel.GetLength() - 1] == ' ')
      turnLabel.Truncate(turnLabel.GetLength() - 1);
    versus = LookUp(kVersusKey);
    enter = LookUp(kEnterGameKey);
    standing = LookUp(IsUser(entry->furtherGuid, sizeof entry->furtherGuid) ? kWinningKey : kLosingKey);
    gameType = LookUp(entry->numberA == 0 ? kRankedKey : kFriendlyKey);
    record.enterGameCallback = OnGame(&Self::OnEnterGame, this, entry->gameId);
    // With numberA 1 on turn 1, the user to move is offered a refusal, while a user waiting for
    // the other side gets the forfeit button; on turn 2 both get forfeit. Callback and label are
    // set together so that the button does what it says.
    if (turn == entry->numberA && userToMove) {
      record.forfeitCallback = OnGame(&Self::OnRefuseGame, this, entry->gameId);
      forfeit = LookUp(kRefuseGameKey);
    } else {
      record.forfeitCallback = OnGame(&Self::OnForfeitGame, this, entry->gameId);
      forfeit = LookUp(kForfeitGameKey);
    }
    // The pointers are taken only once all the strings have their final values, since assigning to
    // a string afterwards could leave its earlier pointer dangling.
    record.turnText = turnText.c_str();
    record.timeRemainingLabel = timeLabel.c_str();
    record.turnNumberLabel = turnLabel.c_str();
    record.versusText = versus.c_str();
    record.enterButtonText = enter.c_str();
    record.opponentName = opponent.c_str();
    record.standingText = standing.c_str();
    record.gameTypeText = gameType.c_str();
    record.forfeitButtonText = forfeit.c_str();
  }
  // The index is kept so that HideInfoPanel can find the panel; the next press overwrites it, so
  // it refers to the one opened last. The local texts may go once this call has returned.
  m_InfoPanelIndex = screen->AddPanelToScreen<AsyncGameInfoPanel>(record);
  (void)screen->ShowPanel(m_InfoPanelIndex);
}

void AsyncGamesPanel::HideInfoPanel() {
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(m_InfoPanelIndex);
}

void AsyncGamesPanel::OnEnterGame(int gameId) {
  // While match requests are blocked the press does nothing, and the information panel stays open
  // for another try.
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->OpenMatch(gameId);
}

// ---- Refusing and forfeiting -------------------------------------------------------------------

void AsyncGamesPanel::OnRefuseGame(int gameId) {
  // Looked up afresh, since the list may have changed while the information panel was open; if the
  // game is gone, no question is asked.
  const CurrentGameEntry* entry = FindListedGame(gameId);
  if (!entry) return;
  // The prompts name the player who invited the user, whichever side the user is on.
  const XString shown = Q7_AsyncMatchSettingsScreen::ShownName(ShownOpponent(SidesOf(*entry).opponentName).c_str());
  const XString message = TextMan::ReplaceToken(LookUp(kRefuseInvitationKey).c_str(), "player", shown.c_str());
  // The question goes on whichever screen the front end shows now, not on one remembered from when
  // the panel was opened.
  FrontendMan* man = FrontendMan::GetInstance();
  OnlineScreenParts::AskYesNo(man ? man->GetCurrentScreen() : nullptr, message.c_str(),
                              OnGame(&Self::OnRefuseConfirmed, this, gameId));
}

void AsyncGamesPanel::OnRefuseConfirmed(int gameId) {
  const CurrentGameEntry* entry = FindListedGame(gameId);
  if (!entry) return;
  const Sides sides = SidesOf(*entry);
  // The names are worked out before the server is told to retire: the entry lies in the server's
  // list, which that call may change.
  const XString shown = Q7_AsyncMatchSettingsScreen::ShownName(ShownOpponent(sides.opponentName).c_str());
  // The block that may follow is for this opponent, even once the list no longer holds the game.
  m_RefusedOpponents[gameId] = sides.opponentGuid;
  // The refusal is complete at this point; the question that follows decides only whether the
  // opponent is blocked as well.
  if (ServerMan* server = ServerMan::GetInstance()) server->RetireFromGame(gameId);
  HideInfoPanel();
  const XString message = TextMan::ReplaceToken(LookUp(kBlockPlayerKey).c_str(), "player", shown.c_str());
  FrontendMan* man = FrontendMan::GetInstance();
  OnlineScreenParts::AskYesNo(man ? man->GetCurrentScreen() : nullptr, message.c_str(),
                              OnGame(&Self::OnBlockConfirmed, this, gameId));
}

void AsyncGamesPanel::OnBlockConfirmed(int gameId) {
  const auto refused = m_RefusedOpponents.find(gameId);
  if (refused == m_RefusedOpponents.end()) return;
  // Copied before the erase, which destroys the string in the map. Since the entry is removed, a
  // second confirmation for the same game finds nothing and blocks nobody.
  const XString guid = refused->second;
  m_RefusedOpponents.erase(refused);
  // The opponent, never the user: a match without a second player blocks nobody.
  if (guid.IsEmpty() || IsUserGuid(guid.c_str())) return;
  // The reply comes back to OnPlayerBlocked, unless CleanUp has withdrawn the callback by then.
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->BlockPlayer(guid.c_str(), On(&Self::OnPlayerBlocked, this));
}

void AsyncGamesPanel::OnPlayerBlocked() {
  FrontendMan* man = FrontendMan::GetInstance();
  OnlineScreenParts::Tell(man ? man->GetCurrentScreen() : nullptr, nullptr, kPlayerBlockedKey, kOkKey);
}

void AsyncGamesPanel::OnForfeitGame(int gameId) {
  FrontendMan* man = FrontendMan::GetInstance();
  // This question names no player, so its key is passed on as it is, with no token to fill in
  // first. Nor is the list consulted: the id is all that the confirmation needs.
  OnlineScreenParts::AskYesNo(man ? man->GetCurrentScreen() : nullptr, kForfeitMessageKey,
                              OnGame(&Self::OnForfeitConfirmed, this, gameId));
}

void AsyncGamesPanel::OnForfeitConfirmed(int gameId) {
  // The server gets the same call as for a refusal, but no offer to block the opponent follows.
  if (ServerMan* server = ServerMan::GetInstance()) server->RetireFromGame(gameId);
  HideInfoPanel();
}
