// Placeholders for the games list, the actions and the summary panel of the asynchronous games
// screen until their own units land; this file then goes.
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"

// Adds no links of its own for the grid or the buttons; navigation on this screen is just what
// Q7_GenericScreen sets up.
void Q7_AsyncScreen::SetupNavigation() { Q7_GenericScreen::SetupNavigation(); }
void Q7_AsyncScreen::GamesListUpdated() {}
void Q7_AsyncScreen::AddNewGameCell() {}
void Q7_AsyncScreen::FillGamesGrid() {}
// Accepts every look and leaves all five reference arguments as they came in. ShowGameSummaryPanel
// therefore gets its hat, glasses and moustache back unchanged and shows them as they were read
// from the match data.
bool Q7_AsyncScreen::ValidateTeamLook(XString&, XString&, XString&, XString&, uint8_t&) { return true; }
void Q7_AsyncScreen::RestoreSavedSelection() {}
void Q7_AsyncScreen::SelectNewGame() {}
void Q7_AsyncScreen::SelectFirstGame() {}
// A press on a cell takes the same path as the view button: both arguments go on unchanged, and
// nothing here tests whether the cell id is a valid one.
void Q7_AsyncScreen::OnGameCellPressed(unsigned int cellId, bool flag) { OnViewGameButton(cellId, flag); }
void Q7_AsyncScreen::OnGO() {}
void Q7_AsyncScreen::OnTeamButton() {}
void Q7_AsyncScreen::OnTeamChosen() {}
void Q7_AsyncScreen::ShowNewGameTeam() {}
void Q7_AsyncScreen::OnRefresh() {}
void Q7_AsyncScreen::OnNudge() {}
void Q7_AsyncScreen::OnNudgeSent() {}
void Q7_AsyncScreen::OnCross() {}
void Q7_AsyncScreen::OnRefuseInvitation(unsigned int) {}
void Q7_AsyncScreen::OnForfeit(unsigned int) {}
void Q7_AsyncScreen::OnDeleteFinalTurn(unsigned int) {}
void Q7_AsyncScreen::OnRefuseConfirmed(unsigned int) {}
void Q7_AsyncScreen::OnForfeitConfirmed(unsigned int) {}
void Q7_AsyncScreen::OnBlockConfirmed() {}
void Q7_AsyncScreen::OnPlayerBlocked() {}
void Q7_AsyncScreen::ShowGameSummaryPanel() {}
void Q7_AsyncScreen::OnSummaryClose() {}
void Q7_AsyncScreen::OnSummaryBlockUser(XString) {}
void Q7_AsyncScreen::OnSummaryAddFriend(XString) {}
void Q7_AsyncScreen::OnSummaryUserBlocked() {}
void Q7_AsyncScreen::OnSummaryFriendAdded() {}
