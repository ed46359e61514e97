// The games screen's list and actions: every reply to a current-games request rebuilds the grid
// (the New game cell, the player's games, then the opponents'), brings the selection back and
// may ask for the summary of a finished match; and the actions on the selected match: Go, the
// team for new games, refresh, nudge, the end-game cross with its prompts, and the keys.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"

namespace {

using Self = Q7_AsyncScreen;

constexpr const char* kRightPanel = "GnrcScrnRightPanel";
constexpr const char* kSlider = "GnrcScrnPanelSlider";
constexpr const char* kBack = "BackButton";
constexpr const char* kNotification = "NotificationButton";
constexpr const char* kPostRoundKey = "ShowPostPostRoundScreen";
// The unsigned form of game id -1: OnForfeitConfirmed stores -1 as a signed number and
// RestoreSavedSelection reads it back unsigned as 0xFFFFFFFF. It differs from a stored 0, which
// stands for the New game cell.
constexpr uint32_t kNoSelection = 0xFFFFFFFFu;
constexpr uint32_t kPlainBoxStyle = 6, kInvitationBoxStyle = 11;
constexpr int32_t kFlashColourSet = 13;  // kColourSet_TextEditNormal
constexpr uint32_t kFlashPeriodMs = 500;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }
// Binds the game id into the callback when the prompt is opened, so the answer acts on the game
// that was asked about, whatever is selected by then.
ZelPtr<FrontEndCallback> OnGame(void (Self::*fn)(unsigned int), Self* screen, unsigned int gameId) {
  return GenericCallback::OneParam<Self, unsigned int>::Make(fn, screen, gameId);
}

// Gives null when the common data does not exist yet, so callers check the result before they
// touch the teams.
SaveGameData* Save() {
  CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->ReadSaveGameData() : nullptr;
}

// The texts the list and the actions show.
constexpr const char* kTeamSelectKey = "FEText.TSettingsTeamSelect";
constexpr const char* kForfeitMessageKey = "FEText.ForfeitMessage";
constexpr const char* kRefuseInvitationKey = "FEText.RefuseInvitation";
constexpr const char* kBlockPlayerKey = "FEText.BlockPlayer";
constexpr const char* kPlayerBlockedKey = "FEText.PlayerBlocked";
constexpr const char* kDeleteFinalTurnKey = "FEText.DeleteFinalTurn";
constexpr const char* kYesKey = "FEText.Yes";
constexpr const char* kNoKey = "FEText.No";
constexpr const char* kOkKey = "FEText.Ok";
constexpr const char* kAcceptKey = "FEText.Accept";

// Without a text manager the key itself is shown, so a caller gets something to display in either
// case.
XString Look(TextMan* text, const char* key) { return text ? text->GetText(key) : XString(key); }

using OnlineScreenParts::AskYesNo;
using OnlineScreenParts::Field;
using OnlineScreenParts::IsUser;
using OnlineScreenParts::Tell;

// The text of the key with the opponent's name in place of "player", the name shown as it stands.
XString WithPlayer(TextMan* text, const char* key, const XString& name) {
  // The name goes through ShownName before it is put into the sentence, the same treatment the
  // turn line of a game cell gets.
  const XString shown = Q7_AsyncMatchSettingsScreen::ShownName(name.c_str());
  return TextMan::ReplaceToken(Look(text, key).c_str(), "player", shown.c_str());
}

// Looks at the first byte alone, so it suits the fixed-size guid fields of an entry, which need no
// terminator for this test.
bool IsEmptyField(const char* text) { return text[0] == '\0'; }

// The count of seconds a reply gave, as a whole number the screen can count down: no number,
// a negative one or one past a year never becomes a count.
int32_t ClampSeconds(float seconds) {
  // Written as a negated comparison because NaN compares false with everything and so lands here
  // too. Above zero the value is capped first and then cut to a whole number: 12.9 gives 12, 0.4
  // gives 0, and infinity gives kMaxServerSeconds, which keeps the cast within range.
  if (!(seconds > 0.0f)) return 0;
  return static_cast<int32_t>(std::fmin(seconds, static_cast<float>(Q7_AsyncScreen::kMaxServerSeconds)));
}

}  // namespace

void Q7_AsyncScreen::CollectGamesTextKeys(std::vector<std::string>& keys) {
  // The game cells' texts that the details show as well are listed with the details'.
  for (const char* key : {kNewGameKey, kSelectGameToViewKey, kFriendlyKey, kRankedKey, kContinueKey, kTeamSelectKey, kForfeitMessageKey, kRefuseInvitationKey, kBlockPlayerKey, kPlayerBlockedKey,
                          kDeleteFinalTurnKey, kYesKey, kNoKey, kOkKey, kAcceptKey})
    keys.emplace_back(key);
}

// Returns -1 for a null cell and for a cell that is not a game button, because the dynamic_cast
// gives null in both cases. Callers can therefore pass the result of GetItem unchecked.
int32_t Q7_AsyncScreen::GetCellGameId(const BaseGridItem* cell) {
  const auto* game = dynamic_cast<const Q7_AsyncGameButton_GridItem*>(cell);
  return game ? game->GetGameId() : -1;
}

// ---- The games list ----------------------------------------------------------------------------

void Q7_AsyncScreen::GamesListUpdated() {
  std::printf("***** GamesListUpdated\n");
  // The old selection is dropped before its cell is removed. One of the selection steps further
  // down sets it again if a game is found.
  m_SelectedGameId = -1;
  if (GridList* grid = GetRightPanel()) grid->RemoveAllItems();
  // New game has to be in the grid before FillGamesGrid runs: that method enables this cell and
  // places the games from index 1 on.
  AddNewGameCell();

  ServerMan* server = ServerMan::GetInstance();
  // With no server the result reads as 0, which takes the same way out as a failed request; 1 is
  // the value for success.
  const uint32_t result = server ? server->GetLastRequestResult() : 0;
  ClearGameDetails();
  // On failure the grid is left with just the disabled New game cell, and the saved selection is
  // not touched, so a later successful list can still restore it.
  if (result != 1) {
    std::printf("***** GamesListUpdated - DisableButtons 2\n");
    DisableButtons();
    ReturnToPreviousScreen();
    return;
  }
  std::printf("***** GamesListUpdated - DisableButtons 1\n");
  DisableButtons();
  FillGamesGrid();

  // The game the screen was opened for, else the one selected last time.
  if (m_GameIdToSelect == 0) m_GameIdToSelect = -1;
  // A game asked for by the opener wins over the saved one. Both 0 and -1 mean that none was asked
  // for, and the line above folds them into -1.
  if (m_GameIdToSelect == -1) {
    RestoreSavedSelection();
  } else {
    GridList* grid = GetRightPanel();
    const uint32_t cells = grid ? grid->GetItemCount() : 0;
    // Starts behind the New game cell. FillGamesGrid has put m_FirstGameCell back to 1 by now, and
    // a missing grid counts as zero cells, so the loop body never sees a null grid.
    for (uint32_t i = static_cast<uint32_t>(m_FirstGameCell); i < cells; ++i) {
      BaseGridItem* cell = grid->GetItem(i);
      if (!cell || GetCellGameId(cell) != m_GameIdToSelect) continue;
      grid->MarkSelectedById(static_cast<uint32_t>(cell->GetId()));
      grid->SetSelectedIndex(i, false);
      OnViewGameButton(static_cast<uint32_t>(cell->GetId()), false);
      break;
    }
    // Used up whether or not the game was found, so the next list reply falls back to the saved
    // selection instead of jumping to this game again.
    m_GameIdToSelect = -1;
  }

  // The match folders of games no longer listed go.
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->UpdateGames(false);
  if (server) server->SetBadgeCount(0);
  // After a confirmed forfeit the saved id is -1, for which RestoreSavedSelection selects nothing,
  // so a selection is made here. This has to come after the grid is filled, as it reads the first
  // game cell.
  if (m_ReselectAfterForfeit) SelectFirstGame();

  // A match ended since the last list: its summary is offered once.
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  constexpr uint32_t settings = SaveDictionaryStore::kSettingsDictionary;
  if (store && server && store->GetBool(settings, kPostRoundKey)) {
    server->RequestPreviousGames(On(&Self::OnPreviousGamesReceived, this));
    // The flag is cleared and saved as soon as the request is made, not when its answer comes, so
    // another list reply in between does not ask a second time.
    store->SetBool(settings, kPostRoundKey, false, false);
    (void)store->Save();
  }
}

void Q7_AsyncScreen::AddNewGameCell() {
  m_FirstGameCell = 0;
  m_NewGameCell = AddTextOption(kNewGameKey, 1, On(&Self::SelectNewGame, this), true);
  // Stays disabled until FillGamesGrid has a valid list in hand, so New game cannot be pressed
  // after a failed request.
  if (m_NewGameCell) m_NewGameCell->SetFlag(BaseWindow::kFlagDisabled, true);
  // New game now holds index 0, so the games begin at 1. The searches and the insertion of cells
  // both count from this value.
  m_FirstGameCell = 1;
}

void Q7_AsyncScreen::FillGamesGrid() {
  ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* list = nullptr;
  // The checks run from left to right and stop at the first failure, so the list pointer is read
  // only after GetCurrentGames has reported success. Leaving here keeps New game disabled.
  if (!server || server->GetLastRequestResult() != 1 || !server->GetCurrentGames(&list) || !list) return;
  GridList* grid = GetRightPanel();
  if (!grid) return;
  if (m_NewGameCell) m_NewGameCell->SetFlag(BaseWindow::kFlagDisabled, false);
  // The entries are read by index up to this count, so a larger number from the reply is cut to
  // kMaxListedGames before the loop.
  const int32_t count = list->count < kMaxListedGames ? list->count : kMaxListedGames;
  // A count of zero or below means there is nothing to list, and the screen goes straight to
  // setting up a new game.
  if (count < 1) {
    SelectNewGame();
    return;
  }
  TextMan* text = m_TextMan ? m_TextMan : TextMan::GetInstance();
  auto look = [text](const char* key) { return Look(text, key); };
  if (m_StatusText) m_StatusText->SetText(look(kSelectGameToViewKey).c_str(), false);
  // Maps a game id to its index in the list just received. OnGO reads the entry back through that
  // index, so indexes from an earlier list must not stay beside the new ones.
  m_PendingInviteIndex.clear();
  std::printf("---- CURRENT NUM GAMES: %d ----\n", count);
  // The loop below moves m_FirstGameCell along as its insertion point for the player's turns. The
  // starting value is kept here and put back after the loop, because the selection searches need
  // it.
  const int32_t firstCell = m_FirstGameCell;

  // These strings live outside the loop because each cell record holds plain pointers into them;
  // they have to outlast the CreateItem call.
  const XString friendly = look(kFriendlyKey), ranked = look(kRankedKey), versus = look(kVersusKey);
  for (int32_t k = 0; k < count; ++k) {
    const CurrentGameEntry& entry = list->entries[k];
    std::printf("---- CURRENT GAME IDs: %d----\n", entry.gameId);

    // The opponent's name and look.
    const bool userFirst = IsUser(entry.player1Guid, sizeof entry.player1Guid);
    const XString name = Field(userFirst ? entry.player2Name : entry.player1Name, kGameUserNameBytes);
    // The block holds player 1's team look first and player 2's kSummaryTeamBytes further on. When
    // the user is player 1 the opponent is the second, so the offset is added; otherwise the read
    // starts at the front.
    TeamLook opponent = ReadTeamLook(entry.block + (userFirst ? TurnBasedMatchHelper::kSummaryTeamBytes : 0));
    // The check also repairs: bad values are replaced in place in the opponent's look, so the cell
    // is built from usable values and the message merely reports that something was changed.
    if (!ValidateTeamLook(opponent.hat, opponent.glasses, opponent.moustache, opponent.skin, opponent.vunkClass))
      std::printf("Errors within team metadata found\n");
    // The cell shows the name as it stands; the turn line holds it as shown text.
    const XString cellName = name.IsEmpty() ? XString("?") : name;
    const XString shownName = Q7_AsyncMatchSettingsScreen::ShownName(cellName.c_str());

    GridItemStruct_AsyncGame cell;
    // Any value but 0 in numberA shows the game as friendly, while the invitation tests below ask
    // for exactly 1.
    cell.gameTypeText = entry.numberA != 0 ? friendly.c_str() : ranked.c_str();
    cell.versusText = versus.c_str();
    cell.opponentName = cellName.c_str();
    // An invitation to the user is a game with numberA 1 in which the user is the second player
    // and numberD is still 0 or 1. It differs from the cell in its box style alone; the list order
    // does not depend on it.
    const bool invitation =
        entry.numberA == 1 && IsUser(entry.player2Guid, sizeof entry.player2Guid) && entry.numberD <= 1;
    cell.boxStyle = invitation ? kInvitationBoxStyle : kPlainBoxStyle;

    XString standing;
    // A standing needs both a numberD above 0 and a guid in furtherGuid, which names the side that
    // is ahead. Otherwise the text stays empty and the pose is 4, in place of 2 for winning and 1
    // for losing.
    if (entry.numberD > 0 && !IsEmptyField(entry.furtherGuid)) {
      const bool leading = IsUser(entry.furtherGuid, sizeof entry.furtherGuid);
      standing = look(leading ? kWinningKey : kLosingKey);
      cell.vunkPose = leading ? 2 : 1;
    } else {
      cell.vunkPose = 4;
    }
    // The pointer is taken only after the text is settled, since assigning to the string later
    // could leave the record pointing at released memory. The same holds for the turn text below.
    cell.standingText = standing.c_str();

    const bool yourTurn = IsUser(entry.turnGuid, sizeof entry.turnGuid);
    const bool finalTurn = entry.numberB == 0;
    XString turn = yourTurn ? look(kYourTurnKey)
                            : TextMan::ReplaceToken(look(kTheirTurnKey).c_str(), "player", shownName.c_str());
    // The final-turn text replaces either of the two others, whoever's turn it is.
    if (finalTurn) turn = look(kFinalTurnKey);
    cell.turnText = turn.c_str();

    // Only the first eight games, k from 0 to 7, take a tilt from the table; later ones keep the
    // record's default. Setting minimum and maximum to the same value leaves no range between
    // them.
    if (k <= 7) cell.rotationMin = cell.rotationMax = s_TiltIndex[k];
    cell.gameId = entry.gameId;
    const XString* accessories[4] = {&opponent.hat, &opponent.glasses, &opponent.moustache, &opponent.skin};
    for (uint32_t a = 0; a < 4; ++a) cell.accessoryNames[a] = accessories[a]->c_str();
    cell.vunkClass = opponent.vunkClass;
    // The texts were looked up above, so the cell must not treat them as keys.
    cell.textsAreKeys = false;
    cell.flashColourSet = kFlashColourSet;
    cell.flashPeriod = kFlashPeriodMs;

    // Their-turn games at the end; the player's final turns right below New game, the
    // player's other games after those put in before them.
    uint8_t position = GridList::kAppend;
    // For example, a list with A (player's turn), B (opponent's turn), C (player's turn) and D
    // (player's final turn) goes like this: A is put at 1 and the insertion point moves to 2, B is
    // appended, C is put at 2, and D is put at 1. The grid then reads New game, D, A, C, B.
    if (yourTurn && finalTurn) {
      position = 1;
    } else if (yourTurn) {
      position = static_cast<uint8_t>(m_FirstGameCell);
      ++m_FirstGameCell;
    }

    // A friendly game nobody has played yet, to be set up by the player: Go opens its match
    // settings.
    if (entry.numberD == 0 && entry.numberA == 1 && server->IsLocalGuid(Field(entry.turnGuid, kGameGuidBytes).c_str()) &&
        !IsEmptyField(entry.player1Guid) && !IsEmptyField(entry.player2Guid))
      m_PendingInviteIndex.emplace(entry.gameId, k);

    const ZelPtr<BaseGridItem> made = grid->CreateItem(&cell, position);
    if (!made) continue;
    // The callback is set after creation because it carries the cell's id, which is known only
    // once the cell exists. It is an id and not an index, so cells inserted later in front of this
    // one do not disturb it.
    made->SetCallback(GenericCallback::TwoParam<Self, unsigned int, bool>::Make(
        &Self::OnGameCellPressed, this, static_cast<unsigned int>(made->GetId()), false));
    if (yourTurn) {
      if (auto* game = dynamic_cast<Q7_AsyncGameButton_GridItem*>(made.Get())) game->SetFlashing(true);
    }
  }
  // Back to the index of the first game cell, where the selection methods start their search.
  m_FirstGameCell = firstCell;
}

// Works on the caller's values through references: each value the catalogue does not know is
// replaced with a default, and the result is false if at least one was replaced. An empty name is
// accepted as it is.
bool Q7_AsyncScreen::ValidateTeamLook(XString& hat, XString& glasses, XString& moustache, XString& skin,
                                      uint8_t& vunkClass) {
  bool clean = true;
  // Pairs each accessory name with its own lookup so that one rule serves all three: an unknown
  // name becomes empty. The skin is handled apart because its default is a named skin.
  for (auto [name, find] : {std::pair<XString*, int32_t (*)(const XString&)>{&hat, &FindHatIndex},
                            {&glasses, &FindGlassesIndex},
                            {&moustache, &FindMoustacheIndex}}) {
    if (!name->IsEmpty() && find(*name) < 0) {
      *name = XString();
      clean = false;
    }
  }
  if (!skin.IsEmpty() && FindSkinIndex(skin) < 0) {
    skin = XString("Skin001");
    clean = false;
  }
  // Classes run from 0 to 3, so a 4 read from the block becomes 0.
  if (vunkClass >= 4) {
    vunkClass = 0;
    clean = false;
  }
  return clean;
}

// ---- Selections --------------------------------------------------------------------------------

void Q7_AsyncScreen::RestoreSavedSelection() {
  if (!m_SaveStore) return;
  const uint32_t saved = m_SaveStore->GetUInt(m_SelectionKey.c_str());
  // SelectNewGame stores 0 for the New game cell, so a 0 read here brings that choice back.
  if (saved == 0) {
    SelectNewGame();
    return;
  }
  if (saved == kNoSelection) return;
  GridList* grid = GetRightPanel();
  const uint32_t cells = grid ? grid->GetItemCount() : 0;
  for (uint32_t i = static_cast<uint32_t>(m_FirstGameCell); i < cells; ++i) {
    BaseGridItem* cell = grid->GetItem(i);
    // A cell without a game gives -1, which as an unsigned number equals kNoSelection. That value
    // has already returned above, so such a cell cannot match. If the saved game is no longer
    // listed, the loop ends with nothing selected.
    if (!cell || static_cast<uint32_t>(GetCellGameId(cell)) != saved) continue;
    grid->MarkSelectedById(static_cast<uint32_t>(cell->GetId()));
    OnViewGameButton(static_cast<uint32_t>(cell->GetId()), true);
    return;
  }
}

void Q7_AsyncScreen::SelectNewGame() {
  // With -1 as the selected game, OnGO opens the choice of game type instead of a match, and
  // OnCross does nothing.
  m_SelectedGameId = -1;
  m_GameIdToSelect = -1;
  if (GridList* grid = GetRightPanel(); grid && m_NewGameCell)
    grid->MarkSelectedById(static_cast<uint32_t>(m_NewGameCell->GetId()));
  ClearGameDetails();
  if (m_TeamButton) m_TeamButton->SetFlag(BaseWindow::kFlagDisabled, false);
  ShowNewGameTeam();
  OnTeamChosen();
  if (m_SaveStore) {
    // Stored as 0 so that the next list reply comes back to New game through
    // RestoreSavedSelection.
    m_SaveStore->SetUInt(m_SelectionKey.c_str(), 0, false);
    (void)m_SaveStore->Save();
  }
  if (m_GoButton) {
    const XString go = Look(m_TextMan, kContinueKey);
    m_GoButton->SetText(go.c_str(), false);
    m_GoButton->SetColourSet(kColourSet_TextButton);
    m_GoButton->SetBoxStyle(static_cast<int32_t>(kPlainBoxStyle));
    m_GoButton->SetIconPlacement(5);
    m_GoButton->SetIconGraphicId(kBlankGraphic);
    m_GoButton->SetStyleFlag(false);
  }
  if (m_StatusText) {
    m_StatusText->SetShown(true);
    // Here the key itself is handed over, with true as the second argument; FillGamesGrid passes a
    // text already looked up, with false.
    m_StatusText->SetText(kSelectGameKey, true);
  }
  GetNavigation().SetSelected(kGoName);
  if (m_RefreshButton) {
    m_RefreshButton->SetFlag(BaseWindow::kFlagDisabled, false);
    m_RefreshButton->SetShown(true);
  }
}

void Q7_AsyncScreen::SelectFirstGame() {
  GridList* grid = GetRightPanel();
  // A single cell can only be New game, so at least two are needed before there is a game to
  // select.
  if (!grid || grid->GetItemCount() < 2) {
    SelectNewGame();
  } else {
    const int32_t gameId = GetCellGameId(grid->GetItem(static_cast<uint32_t>(m_FirstGameCell)));
    if (gameId != -1 && m_SaveStore) {
      // The id is written to the save first and then selected through RestoreSavedSelection, so
      // this choice takes the same path as a remembered one.
      m_SaveStore->SetUInt(m_SelectionKey.c_str(), static_cast<uint32_t>(gameId), false);
      (void)m_SaveStore->Save();
    }
    RestoreSavedSelection();
  }
  // Cleared on both branches, so one forfeit leads to one automatic selection and later refreshes
  // leave the player's choice alone.
  m_ReselectAfterForfeit = false;
}

void Q7_AsyncScreen::OnGameCellPressed(unsigned int cellId, bool force) {
  OnViewGameButton(cellId, force);
  // Moves the focus to Go, so that the confirming key acts on the game just picked.
  if (m_GoButton) GetNavigation().SetSelected(kGoName);
}

// ---- The team for new games --------------------------------------------------------------------

void Q7_AsyncScreen::OnTeamButton() {
  PanelStruct_TeamSelection record;
  record.name = "TeamsPanel";
  record.modal = 1;
  record.closeButton = 1;
  record.title = kTeamSelectKey;
  record.titleIsKey = 1;
  // The panel is given the address of the screen's own index, and OnTeamChosen reads that index
  // afterwards. Address and callback both refer to this screen, so the screen has to outlive the
  // panel's use of them.
  record.chosenIndex = reinterpret_cast<uint32_t*>(&m_SelectedTeamIndex);
  record.chosenCallback = On(&Self::OnTeamChosen, this);
  const int32_t index = AddPanelToScreen<Q7_TeamSelectionPanel>(record);
  (void)ShowPanel(index, false);
}

// The save's current team becomes the one shown, so that a match set up from Go is played with
// the team on the button.
void Q7_AsyncScreen::ShowNewGameTeam() { OnTeamChosen(); }

// Brings the save, the kept team and the button into line with m_SelectedTeamIndex. With no save
// or no teams the index is 0 and the team is null, and the button then shows an empty text and no
// preview.
void Q7_AsyncScreen::OnTeamChosen() {
  SaveGameData* save = Save();
  const uint32_t teams = save ? save->m_Team.GetCount() : 0;
  // A team removed since the index was kept gives way to the first.
  if (m_SelectedTeamIndex < 0 || static_cast<uint32_t>(m_SelectedTeamIndex) >= teams) m_SelectedTeamIndex = 0;
  // The index is within range at this point: with three teams, a kept index of 3 has just become
  // 0.
  if (save && teams > 0) save->SetCurrentTeamIndex(static_cast<uint32_t>(m_SelectedTeamIndex));
  m_SelectedTeam = save && teams > 0 ? DataElement<TeamData>(save->m_Team, static_cast<uint32_t>(m_SelectedTeamIndex))
                                   : nullptr;
  if (m_TeamButton) {
    m_TeamButton->SetTeam(m_SelectedTeam);
    m_TeamButton->SetText(m_SelectedTeam ? m_SelectedTeam->GetTeamName().c_str() : "", false);
    m_TeamButton->SetPreviewVisible(m_SelectedTeam != nullptr);
  }
  if (m_GoButton) {
    m_GoButton->SetShown(true);
    m_GoButton->SetFlag(BaseWindow::kFlagDisabled, false);
  }
}

// ---- Go ----------------------------------------------------------------------------------------

void Q7_AsyncScreen::OnGO() {
  std::printf("***** OnGO\n");
  if (m_SelectedGameId == -1) {
    Q7_AsyncGameTypeScreen::ScreenStackPush();
    return;
  }
  // Go has been taken for an existing game, so the grid is disabled with it and another cell
  // cannot be pressed while the match or its settings open.
  m_ButtonsLockedByGo = true;
  if (GridList* grid = GetRightPanel()) grid->SetEnabled(false);

  // Only games that FillGamesGrid noted as waiting for the player's set-up are in this map; every
  // other game goes on to OpenMatch below.
  const auto invitation = m_PendingInviteIndex.find(m_SelectedGameId);
  if (invitation != m_PendingInviteIndex.end()) {
    const ServerMan* server = ServerMan::GetInstance();
    const CurrentGamesList* list = nullptr;
    if (!server || !server->GetCurrentGames(&list) || !list || list->count <= 0) return;
    const int32_t index = invitation->second;
    // The index was noted when the grid was filled and the list is fetched afresh here, so it is
    // checked again against the present count and the size of the entries array.
    if (index < 0 || index >= list->count || index >= kMaxListedGames) return;
    const CurrentGameEntry& entry = list->entries[index];
    // The settings screen is about the opponent, whichever side the player is on.
    const bool userFirst = IsUser(entry.player1Guid, sizeof entry.player1Guid);
    const XString name = Field(userFirst ? entry.player2Name : entry.player1Name, kGameUserNameBytes);
    const XString guid = Field(userFirst ? entry.player2Guid : entry.player1Guid, kGameGuidBytes);
    const uint8_t* avatar = userFirst ? entry.player2Avatar : entry.player1Avatar;
    Q7_AsyncMatchSettingsScreen::ScreenStackPush(name, guid, avatar[0], avatar[1], avatar[2], entry.gameId);
    return;
  }

  std::printf("***** OnGO - DisableButtons\n");
  DisableButtons();
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  // The helper is reached only when match requests are not blocked; the buttons have been disabled
  // before that test either way.
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->OpenMatch(m_SelectedGameId);
}

// ---- Refresh and nudge -------------------------------------------------------------------------

void Q7_AsyncScreen::OnRefresh() {
  // Disabled before the request goes out, so repeated presses do not send a row of requests.
  if (m_RefreshButton) m_RefreshButton->SetFlag(BaseWindow::kFlagDisabled, true);
  m_RefreshCooling = true;
  GetAndUpdateGames();
}

void Q7_AsyncScreen::OnNudge() {
  m_NudgeSent = false;
  if (m_NudgeButton) m_NudgeButton->SetFlag(BaseWindow::kFlagDisabled, true);
  ServerMan* server = ServerMan::GetInstance();
  // The slot is kept because OnNudgeSent gets no arguments and looks up the result and the waiting
  // time through it. With no server it is -1, the same as for no free slot.
  m_NudgeRequestSlot = server ? server->NudgePlayer(m_SelectedGameId, On(&Self::OnNudgeSent, this)) : -1;
  // No free request slot: nothing was sent and no answer comes; the nudge can be tried again.
  if (m_NudgeRequestSlot < 0 && m_NudgeButton) m_NudgeButton->SetFlag(BaseWindow::kFlagDisabled, false);
}

void Q7_AsyncScreen::OnNudgeSent() {
  const ServerMan* server = ServerMan::GetInstance();
  // Only an accepted nudge gives the time before the next one; after a failed or unsent one the
  // countdown stays as it was and the nudge can be tried again.
  if (!server || m_NudgeRequestSlot < 0 || server->GetRequestResult(m_NudgeRequestSlot) != 1) {
    if (m_NudgeButton) m_NudgeButton->SetFlag(BaseWindow::kFlagDisabled, false);
    return;
  }
  m_NudgeSent = true;
  std::printf("AsyncGameInfoPanel: NudgeSent Success");
  const int32_t seconds = ClampSeconds(server->GetRequestFloat(m_NudgeRequestSlot));
  // The full length and the remaining time start out equal. An answer of 3600.7 seconds sets both
  // to 3600.
  m_NudgeCooldown = m_NudgeSecondsLeft = seconds;
  GetAndUpdateGames();
}

// ---- The end-game cross ------------------------------------------------------------------------

void Q7_AsyncScreen::OnForfeit(unsigned int gameId) {
  AskYesNo(this, kForfeitMessageKey, OnGame(&Self::OnForfeitConfirmed, this, gameId));
}

void Q7_AsyncScreen::OnRefuseInvitation(unsigned int gameId) {
  const XString message = WithPlayer(m_TextMan, kRefuseInvitationKey, m_OpponentName);
  AskYesNo(this, message.c_str(), OnGame(&Self::OnRefuseConfirmed, this, gameId));
}

void Q7_AsyncScreen::OnDeleteFinalTurn(unsigned int gameId) {
  (void)gameId;
  // Nothing is sent: the final turn is the opponent's to see.
  Tell(this, "", kDeleteFinalTurnKey, kAcceptKey);
}

void Q7_AsyncScreen::OnForfeitConfirmed(unsigned int gameId) {
  // An unsigned 0xFFFFFFFF is the selected id -1 passed through the callback, meaning no game, so
  // nothing is retired or saved.
  if (gameId == kNoSelection) return;
  ServerMan* server = ServerMan::GetInstance();
  if (server) {
    // The retirement is sent before the list is asked for, so that the list in the reply can
    // already leave the game out.
    server->RetireFromGame(static_cast<int32_t>(gameId));
    server->RequestCurrentGames(On(&Self::GamesListUpdated, this));
  }
  if (m_SaveStore) {
    // The saved id would name a game the player has left. Storing -1 keeps RestoreSavedSelection
    // from searching for it, and the flag set below makes the next list reply pick the first game
    // instead.
    m_SaveStore->SetInt(m_SelectionKey.c_str(), -1, false);
    (void)m_SaveStore->Save();
  }
  m_ReselectAfterForfeit = true;
}

void Q7_AsyncScreen::OnRefuseConfirmed(unsigned int gameId) {
  // Refusing an invitation is retiring from the game.
  OnForfeitConfirmed(gameId);
  // The opponent asked about is the one blocked, even when the list that the retirement
  // brings has selected another game before the player answers.
  const XString message = WithPlayer(m_TextMan, kBlockPlayerKey, m_OpponentName);
  AskYesNo(this, message.c_str(), FE::Bind1P(&Self::BlockOpponent, this, m_OpponentGuid));
}

void Q7_AsyncScreen::OnBlockConfirmed() { BlockOpponent(m_OpponentGuid); }

void Q7_AsyncScreen::BlockOpponent(XString guid) {
  // An empty guid names nobody, and the player's own guid is turned away, so neither leads to a
  // block request.
  if (guid.IsEmpty() || IsUserGuid(guid.c_str())) return;
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance())
    friends->BlockPlayer(guid.c_str(), On(&Self::OnPlayerBlocked, this));
}

void Q7_AsyncScreen::OnPlayerBlocked() {
  Tell(this, nullptr, kPlayerBlockedKey, kOkKey);
}

void Q7_AsyncScreen::OnCross() {
  std::printf("***** OnCross\n");
  if (m_SelectedGameId == -1) return;
  // Sends the same pair of requests as OnForfeitConfirmed, but without a prompt, and it leaves the
  // saved selection and m_ReselectAfterForfeit as they are.
  if (ServerMan* server = ServerMan::GetInstance()) {
    server->RetireFromGame(m_SelectedGameId);
    server->RequestCurrentGames(On(&Self::GamesListUpdated, this));
  }
  std::printf("***** DisableButtons - OnCross\n");
  std::printf("***** DisableButtons\n");
  // The controls that act on the game being left are disabled while the new list is on its way.
  if (m_AvatarIcon) m_AvatarIcon->SetFlag(BaseWindow::kFlagDisabled, true);
  if (m_EndGameButton) m_EndGameButton->SetFlag(BaseWindow::kFlagDisabled, true);
  if (m_GoButton) m_GoButton->SetFlag(BaseWindow::kFlagDisabled, true);
  if (m_WarningText) m_WarningText->SetShown(false);
}

// ---- Keys --------------------------------------------------------------------------------------

void Q7_AsyncScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  // The map below refers to controls by name, so the names are given before the entries and links
  // that use them.
  if (m_GoButton) m_GoButton->SetName(kGoName);
  if (m_TeamButton) m_TeamButton->SetName(kTeamButtonName);
  if (m_RefreshButton) m_RefreshButton->SetName(kRefreshName);
  if (m_EndGameButton) m_EndGameButton->SetName(kEndGameNavName);
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kNotification, kRightPanel, kSlider, kGoName, kTeamButtonName, kRefreshName, kEndGameNavName,
                           kNudgeName})
    nav.AddEntry(name);
  // Each letter belongs to the name at the same place after it: here three D links lead to the
  // team button, the end-game cross and Back, and one R link leads to the right panel. Letters and
  // names have to match in number and order when a link is added or removed.
  nav.SetLinks(kNotification, "DDDR", kTeamButtonName, kEndGameNavName, kBack, kRightPanel);
  nav.SetLinks(kTeamButtonName, "UDDDR", kNotification, kEndGameNavName, kNudgeName, kBack, kRightPanel);
  nav.SetLinks(kRightPanel, "RLLLLD", kSlider, kNudgeName, kEndGameNavName, kTeamButtonName, kNotification, kGoName);
  nav.SetLinks(kSlider, "LD", kRightPanel, kGoName);
  nav.SetLinks(kGoName, "LLUU", kRefreshName, kBack, kRightPanel, kNotification);
  nav.SetLinks(kRefreshName, "LUUUUR", kBack, kNudgeName, kEndGameNavName, kTeamButtonName, kNotification, kGoName);
  nav.SetLinks(kBack, "UUURR", kEndGameNavName, kTeamButtonName, kNotification, kRefreshName, kGoName);
  nav.SetLinks(kEndGameNavName, "UUDRR", kTeamButtonName, kNotification, kBack, kNudgeName, kRightPanel);
  nav.SetLinks(kNudgeName, "UUDDLR", kTeamButtonName, kNotification, kRefreshName, kBack, kEndGameNavName, kRightPanel);
  // The focus starts on the list; SelectNewGame and OnGameCellPressed move it to Go later.
  nav.SetSelected(kRightPanel);
  nav.SetShortcutButton(kBack, 2);
}
