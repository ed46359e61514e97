#include "OnlineRoadScenarios.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "Support/FriendListPanelKit.h"
#include "Support/SocialFriendList.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_ForgotPasswordScreen.h"
#include "VunksVUD/Screens/Online/AsyncGamesPanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace OnlineRoad {

namespace {

struct Named {
  const char* name;
  const char* steps;
};

// The sign-in of every scenario: the front end up, then the account's own sign-in.
#define ROAD_SIGN_IN "frontend\nonline login $email $password expect result=1 code=0\n"

// The forgot-password screen pushed by its entry over the empty screen base, the screen below it
// (the title screen would take a click let go after the screen returned to it as the player's
// touch, and move on).
#define ROAD_FORGOT                                                                             \
  "frontend\nscreen AttractScreen\npush BaseScreen\nscreen BaseScreen\npush forgot-password\n"  \
  "screen Q7_ForgotPasswordScreen\n"
// The address typed and Next pressed: the code step, which the test then knows ("say").
#define ROAD_FORGOT_CODE_STEP                                                                  \
  ROAD_FORGOT                                                                                  \
  "type Email%20Entry $email\nwindow Next%20button enabled\nclick Next%20button\n"             \
  "window Confirmation%20Entry shown\nsay code-step\n"
// Next on the typed code: the service refuses it; the pop-up's OK shows the code step again.
#define ROAD_FORGOT_REFUSED                                                                     \
  "click Next%20button\npopup FEText.ForgotPwd.WrongCode\nframes 10\nkey Return\npopup-gone\n"  \
  "window Confirmation%20Entry shown\nwindow Next%20button enabled\n"
// Next on the typed code: the service resets the password; the screen below comes back.
#define ROAD_FORGOT_RESET "click Next%20button\nscreen BaseScreen\n"
// The code step's Back, and Next on the address still typed: a new code is asked for.
#define ROAD_FORGOT_ASK_AGAIN                                                                   \
  "click Back%20button\nwindow Email%20Entry shown\nwindow Next%20button enabled\n"            \
  "click Next%20button\nwindow Confirmation%20Entry shown\n"
#define ROAD_FORGOT_WRONG "type Confirmation%20Entry $wrong\n" ROAD_FORGOT_REFUSED

// The games screen over the title screen, its list come: Go with no game selected opens the game
// type screen; Friendly the find-opponent screen, whose refresh has then come.
#define ROAD_TO_FIND_OPPONENT                                                                     \
  "push Q7_AsyncScreen\nscreen Q7_AsyncScreen\ngames\nidle\nclick-text FEText.NextScreen\n"     \
  "screen Q7_AsyncGameTypeScreen\nwindow RankedButton enabled\nclick FriendlyButton\n"          \
  "screen Q7_AsyncFindOpponentScreen\nwindow find_player enabled\n"

// One round of the friends lists under load, over the empty screen base: the friends refreshed
// as an opener refreshes them; the friends list opened, its selected friend removed, left; the
// block list opened, its selected player made a friend (which takes them off it), left; then
// the counts. The block list holds $b<n> players before and $b<n+1> after.
#define ROAD_FRIENDS_ROUND(n, next)                                                                    \
  "online friends-refresh expect result=1\npush friends-list friends\nscreen Q7_FriendsList\n"         \
  "friends-list $friends\nclick-text FEText.RemoveFriend\nfriends-list $fewer\nkey Escape\n"           \
  "screen BaseScreen\npush friends-list block\nscreen Q7_FriendsList\nfriends-list $b" #n "\n"          \
  "click-text FEText.AddFriend\nfriends-list $b" #next "\nkey Escape\nscreen BaseScreen\nframes 5\n" \
  "counts\n"
// One round of the social hub under load: the hub, its recent opponents with all their cells,
// back to the hub (once its answers are in: a friends refresh still on its way when the next
// screen starts one fails) and back to the empty screen base, then the counts.
#define ROAD_SOCIAL_ROUND                                                                            \
  "push Q7_SocialScreen\nscreen Q7_SocialScreen\nwindow Recent_Players enabled\n"                    \
  "window Duzuz3_Friends enabled\nclick Recent_Players\nscreen Q7_RecentPlayersScreen\n"             \
  "recent-players $cells\nkey Escape\nscreen Q7_SocialScreen\nwindow Recent_Players enabled\n"       \
  "key Escape\nscreen BaseScreen\n"                                                                  \
  "frames 5\ncounts\n"
#define ROAD_SOCIAL_COMPLETE(n) "online complete $g" #n " expect result=1\n"
#define ROAD_SOCIAL_COMPLETE_TEN(t)                                                                  \
  ROAD_SOCIAL_COMPLETE(t##0) ROAD_SOCIAL_COMPLETE(t##1) ROAD_SOCIAL_COMPLETE(t##2) ROAD_SOCIAL_COMPLETE(t##3) \
  ROAD_SOCIAL_COMPLETE(t##4) ROAD_SOCIAL_COMPLETE(t##5) ROAD_SOCIAL_COMPLETE(t##6) ROAD_SOCIAL_COMPLETE(t##7) \
  ROAD_SOCIAL_COMPLETE(t##8) ROAD_SOCIAL_COMPLETE(t##9)
// The title screen left with a key, as the player leaves it: the sign-in screen it opens.
#define ROAD_TITLE_TO_SIGN_IN "frontend\nscreen AttractScreen\nleave-title\nscreen Q7_AccountLoginScreen2\n"
// "New User" on the sign-in screen, the new-account form filled in (the password twice) and its
// "SignIn" pressed.
#define ROAD_NEW_ACCOUNT                                                                         \
  "frames 20\nclick New%20User\nscreen Q7_AccountEmailScreen\nframes 20\ntype User%20Entry $name\n"      \
  "type Email%20Entry $email\ntype Password%20Entry $password\ntype Confirm%20Password%20Entry $password\n" \
  "click SignIn\n"

// The sign-in gate pushed over the empty screen base in front of the account help page, let
// settle.
#define ROAD_GATE \
  "frontend\nscreen AttractScreen\npush BaseScreen\nscreen BaseScreen\npush gate\nscreen Q7_AccountLoginScreen\nframes 20\n"
// An account screen pushed by its entry over the empty screen base (as ROAD_FORGOT does), let
// settle.
#define ROAD_ACCOUNT_SCREEN(screen)                                                            \
  "frontend\nscreen AttractScreen\npush BaseScreen\nscreen BaseScreen\npush " screen "\nscreen " screen \
  "\nframes 20\n"

// The main menu up (its first visit's question answered no), the coins printed, then the sign-in
// through the whole chain, which ends once a message waits.
#define ROAD_MAIN_MENU_SIGN_IN                                                                       \
  "frontend\npush Q7_MainMenuScreen\nscreen Q7_MainMenuScreen\npopup FEText.DoYouWantToCreateTeam\n"     \
  "key Escape\npopup-gone\nframes 20\nonline results expect result=1\n"                                \
  "online signin $email $password expect result=1\n"

const Named kScenarios[] = {
    // The signed-in player's current games, as the games screen lists them.
    {"games", ROAD_SIGN_IN "online games expect result=1\n"},
    // The signed-in player's friends list.
    {"friends", ROAD_SIGN_IN "online friends expect result=1\n"},
    // The signed-in player's friends and blocked lists.
    {"lists", ROAD_SIGN_IN "online friends expect result=1\nonline blocked expect result=1\n"},
    // The leaderboards: a score and achievements reported as the game reports them; the hub's
    // Leaderboards button, the first page, the pages below until none is left, the rows around
    // the player and the friends only; then the hub's Achievements button and its list.
    {"board-submit", ROAD_SIGN_IN "online score 0 1520 expect result=1\nonline achievements 0,3,17\n"},
    {"leaderboards",
     ROAD_SIGN_IN
     "store-bool HubNotificationShown 1\n"
     "push Q7_PlayerHubScreen\n"
     "screen Q7_PlayerHubScreen\n"
     "frames 10\n"
     "click LeaderboardsButton\n"
     "screen Q7_LeaderboardsScreen\n"
     "frames 3\n"
     "board\n"
     "say next\n"
     "click-row BottomItem\n"
     "frames 3\n"
     "board\n"
     "say next\n"
     "click-row BottomItem\n"
     "frames 3\n"
     "board\n"
     "say next\n"
     "click-row BottomItem\n"
     "frames 3\n"
     "board\n"
     "say view\n"
     "click-text FEText.Showtop\n"
     "frames 3\n"
     "board\n"
     "say friends\n"
     "click-text FEText.Global\n"
     "frames 3\n"
     "board\n"},
    // Signed out: the leaderboards' tap text, the sign-in gate with the account typed, the fresh
    // leaderboards with their first page; back leaves both leaderboards entries for the hub.
    {"board-gate",
     "frontend\n"
     "store-bool HubNotificationShown 1\n"
     "push Q7_PlayerHubScreen\n"
     "screen Q7_PlayerHubScreen\n"
     "frames 10\n"
     "click LeaderboardsButton\n"
     "screen Q7_LeaderboardsScreen\n"
     "frames 10\n"
     "click LoginTap\n"
     "screen Q7_AccountLoginScreen\n"
     "frames 20\n"
     "type Email%20Entry $email\n"
     "type Password%20Entry $password\n"
     "click SignIn\n"
     "signed-in\n"
     "screen Q7_LeaderboardsScreen\n"
     "board\n"
     "key Escape\n"
     "screen Q7_PlayerHubScreen\n"},
    {"achievements",
     ROAD_SIGN_IN
     "store-bool HubNotificationShown 1\n"
     "push Q7_PlayerHubScreen\n"
     "screen Q7_PlayerHubScreen\n"
     "frames 10\n"
     "click AchievementsButton\n"
     "screen Q7_AchievementScreen\n"
     "achievements\n"},
    // A friendly match from the match settings screen: the second style chosen with the arrow
    // keys and Return, the cards switched off with a click, Go; the match starts with them.
    {"friendly",
     ROAD_SIGN_IN
     "store-bool bCardsOn 1\n"
     "push match-settings $opponent $opponentGuid $avatar -1\n"
     "screen Q7_AsyncMatchSettingsScreen\n"
     "frames 20\n"
     "settings\n"
     "key Down\n"
     "key Return\n"
     "click CardButton\n"
     "settings\n"
     "click GoButton\n"
     "match $style 0\n"},
    // The match settings screen for bob in a window, the second style chosen: its picture.
    {"picture-settings",
     ROAD_SIGN_IN
     "push match-settings bob $opponentGuid 3 -1\n"
     "screen Q7_AsyncMatchSettingsScreen\n"
     "frames 20\n"
     "key Down\n"
     "key Return\n"
     "frames 60\n"
     "settings\n"
     "shot MatchSettings LocalAvatar HostileAvatar CardButton\n"},
    // A friendly match with a player found by name, from the games screen: Go, Friendly (no
    // friends yet, and no social network), the search for the name, the found player's page
    // with their avatar, befriended and invited; the second style and Go.
    {"opponent-friendly",
     ROAD_SIGN_IN
     "store-bool bCardsOn 1\n" ROAD_TO_FIND_OPPONENT
     "window Vunks_Friends disabled\n"
     "window Facebook_Contacts disabled\n"
     "click find_player\n"
     "window SearchPanelInput shown\n"
     "type SearchPanelInput $opponent\n"
     "window RulesPanelAccept enabled\n"
     "click RulesPanelAccept\n"
     "screen Q7_AsyncViewUserScreen\n"
     "view-user $a1 $a2 $a3\n"
     "click-text FEText.AddFriend\n"
     "text FEText.AddFriend disabled\n"
     "text FEText.Invite enabled\n"
     "view-user $a1 $a2 $a3\n"
     "click-text FEText.Invite\n"
     "screen Q7_AsyncMatchSettingsScreen\n"
     "frames 20\n"
     "key Down\n"
     "key Return\n"
     "settings\n"
     "click GoButton\n"
     "match $style 1\n"},
    // The finished games of the social hub's road: the games whose final turn is the player's
    // completed (the one completed last is the latest).
    {"complete-games", ROAD_SIGN_IN "online complete $first expect result=1\n"
                                    "online complete $second expect result=1\n"},
    {"complete-game", ROAD_SIGN_IN "online complete $first expect result=1\n"},
    // The social hub offering only the recent opponents; their list; the first (the latest
    // game's opponent) befriended (block enabled again once the add is through, add not); back on
    // the hub the friends offered, and the friends list; the friend selected there, and $text
    // written to them with the message button's send panel (sent once the service is idle).
    {"social-befriend",
     ROAD_SIGN_IN
     "push Q7_SocialScreen\nscreen Q7_SocialScreen\n"
     "window Recent_Players enabled\nwindow Duzuz3_Friends disabled\nwindow Block_List disabled\n"
     "click Recent_Players\nscreen Q7_RecentPlayersScreen\n"
     "recent-players $cells\n"
     "window AddFriend enabled\n"
     "click AddFriend\n"
     "window AddFriend disabled\nwindow Blockuser enabled\n"
     "key Escape\nscreen Q7_SocialScreen\n"
     "window Duzuz3_Friends enabled\n"
     "click Duzuz3_Friends\nscreen Q7_FriendsList\nfriends-list 1\n"
     "click contact0\nfriends-list 1\n"
     "window MessageButton enabled\nclick MessageButton\n"
     "window TextEntry shown\ntype TextEntry $text\nwindow SendButton enabled\nclick SendButton\n"
     "window TextEntry hidden\nidle\n"},
    // The first recent opponent blocked (add enabled again once the block is through, block and
    // invite not); back on the hub the block list offered, and opened.
    {"social-block",
     ROAD_SIGN_IN
     "push Q7_SocialScreen\nscreen Q7_SocialScreen\n"
     "window Recent_Players enabled\nwindow Block_List disabled\n"
     "click Recent_Players\nscreen Q7_RecentPlayersScreen\n"
     "recent-players $cells\n"
     "window Blockuser enabled\n"
     "click Blockuser\n"
     "window AddFriend enabled\nwindow Blockuser disabled\nwindow InviteButton disabled\n"
     "key Escape\nscreen Q7_SocialScreen\n"
     "window Block_List enabled\n"
     "click Block_List\nscreen Q7_FriendsList\nfriends-list 1\n"},
    // The player's thirty final turns completed ($g10 to $g39), then the social hub and the recent
    // opponents opened and left ten times over the empty screen base.
    {"social-load",
     ROAD_SIGN_IN ROAD_SOCIAL_COMPLETE_TEN(1) ROAD_SOCIAL_COMPLETE_TEN(2) ROAD_SOCIAL_COMPLETE_TEN(3)
     "push BaseScreen\nscreen BaseScreen\n" ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND
         ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND ROAD_SOCIAL_ROUND},
    // The hub (its first visit's hint seen before) and its first notification, a message, opened
    // in the viewer; Reply to a sender who is
    // not a friend asks first, and Yes opens the send panel addressed to them.
    {"read-message",
     ROAD_SIGN_IN
     "store-bool HubNotificationShown 1\n"
     "push Q7_PlayerHubScreen\nscreen Q7_PlayerHubScreen\n"
     "window Notification0 shown\nclick Notification0\n"
     "window ReplyButton enabled\nhub-panels\n"
     "click ReplyButton\npopup FEText.Replay.NotFriend\npopup-button 0\n"
     "window ReplyButton hidden\nhub-panels\n"},
    // The social hub in a window, its recent opponents offered: its picture sixty frames after
    // its answers are in.
    {"picture-social",
     ROAD_SIGN_IN
     "push Q7_SocialScreen\nscreen Q7_SocialScreen\n"
     "window Recent_Players enabled\nwindow Duzuz3_Friends disabled\nwindow Block_List disabled\n"
     "frames 60\n"
     "shot Social Duzuz3_Friends Recent_Players Block_List\n"},
    // The recent opponents in a window, opened from the social hub: its picture sixty frames
    // after the list and its friends refresh are in, the first opponent selected.
    {"picture-recent-players",
     ROAD_SIGN_IN
     "push Q7_SocialScreen\nscreen Q7_SocialScreen\nwindow Recent_Players enabled\n"
     "click Recent_Players\nscreen Q7_RecentPlayersScreen\nrecent-players $cells\n"
     "frames 60\n"
     "shot RecentPlayers AvartarGraphic contact0 contact1 AddFriend Blockuser InviteButton GnrcScrnRightPanel\n"},
    // The games screen's list as the player sees it.
    {"games-screen", ROAD_SIGN_IN "push Q7_AsyncScreen\nscreen Q7_AsyncScreen\ngames\n"},
    // The friend of the player's list, blocked and befriended again, then a ranked match: from
    // the find-opponent screen the friends list with the friend selected, Block (the list,
    // empty, closes); the block list by its entry with them, Add friend (it closes too); back
    // on the game type screen, Ranked.
    {"opponent-friends",
     ROAD_SIGN_IN ROAD_TO_FIND_OPPONENT
     "window Vunks_Friends enabled\n"
     "click Vunks_Friends\n"
     "screen Q7_FriendsList\n"
     "friends-list 1\n"
     "click-text FEText.BlockUser\n"
     "screen Q7_AsyncFindOpponentScreen\n"
     "window find_player enabled\n"
     "window Vunks_Friends disabled\n"
     "push friends-list block\n"
     "screen Q7_FriendsList\n"
     "friends-list 1\n"
     "click-text FEText.AddFriend\n"
     "screen Q7_AsyncFindOpponentScreen\n"
     "window find_player enabled\n"
     "window Vunks_Friends enabled\n"
     "key Escape\n"
     "screen Q7_AsyncGameTypeScreen\n"
     "window RankedButton enabled\n"
     "click RankedButton\n"
     "match - 1\n"},
    // The friends list and the block list opened and left ten times, a friend removed and one
    // made a round, over the empty screen base.
    {"friends-load",
     ROAD_SIGN_IN "push BaseScreen\nscreen BaseScreen\n" ROAD_FRIENDS_ROUND(0, 1) ROAD_FRIENDS_ROUND(1, 2)
         ROAD_FRIENDS_ROUND(2, 3) ROAD_FRIENDS_ROUND(3, 4) ROAD_FRIENDS_ROUND(4, 5) ROAD_FRIENDS_ROUND(5, 6)
             ROAD_FRIENDS_ROUND(6, 7) ROAD_FRIENDS_ROUND(7, 8) ROAD_FRIENDS_ROUND(8, 9) ROAD_FRIENDS_ROUND(9, 10)},
    // The road to an opponent in a window, the player's second friend selected before: the game
    // type screen, the find-opponent screen after its refresh, the friends list, the block list
    // by its entry, then back on the find-opponent screen the search for $opponent and their page
    // with its avatar: their pictures. Each press that makes the game push a screen comes after
    // the presentation draws are seeded, and each shot sixty frames after its focused control
    // began to pulse (as its screen came; on the find-opponent screen, as its list came), so that
    // it pulses alike on every run; what a screen waits for on the service has come by then.
    {"picture-opponent-road",
     ROAD_SIGN_IN
     "store-text FriendsCurSel $selected\n"
     "push Q7_AsyncScreen\nscreen Q7_AsyncScreen\ngames\nidle\nseed\nclick-text FEText.NextScreen\n"
     "screen Q7_AsyncGameTypeScreen\n"
     "frames 60\n"
     "window RankedButton enabled\n"
     "shot GameType RankedButton FriendlyButton\n"
     "seed\n"
     "click FriendlyButton\n"
     "screen Q7_AsyncFindOpponentScreen\n"
     "window Vunks_Friends enabled\n"
     "frames 60\n"
     "shot FindOpponent Device_Contacts Facebook_Contacts Vunks_Friends find_player random_uesr\n"
     "seed\n"
     "click Vunks_Friends\n"
     "screen Q7_FriendsList\n"
     "frames 60\n"
     "friends-list $friends\n"
     "shot FriendsList AvartarGraphic MessageButton @FEText.NextScreen @FEText.RemoveFriend @FEText.BlockUser\n"
     "push friends-list block\n"
     "screen Q7_FriendsList\n"
     "frames 60\n"
     "friends-list $blocked\n"
     "shot BlockList AvartarGraphic @FEText.RemoveFromBlock @FEText.AddFriend\n"
     "key Escape\n"
     "screen Q7_FriendsList\n"
     "friends-list $friends\n"
     "key Escape\n"
     "screen Q7_AsyncFindOpponentScreen\n"
     "window find_player enabled\n"
     "click find_player\n"
     "window SearchPanelInput shown\n"
     "type SearchPanelInput $opponent\n"
     "window RulesPanelAccept enabled\n"
     "seed\n"
     "click RulesPanelAccept\n"
     "screen Q7_AsyncViewUserScreen\n"
     "frames 60\n"
     "view-user $a1 $a2 $a3\n"
     "shot ViewUser AvartarGraphic @FEText.AddFriend @FEText.BlockUser @FEText.Invite\n"},
    // The signed-in player befriends another.
    {"befriend", ROAD_SIGN_IN "online friend add $friendGuid expect result=1\n"},
    // The contact cell of the first friend pressed in a window: the invite panel's picture.
    {"picture-invite",
     ROAD_SIGN_IN
     "online friends-refresh expect result=1\n"
     "push ContactCellScreen\n"
     "screen ContactCellScreen\n"
     "frames 10\n"
     "click contact0\n"
     "frames 60\n"
     "shot InvitePanel inviteToGame userPic\n"},
    // The match-making screen in a window, then the friend search panel over it, then the social
    // friend picker over it anew: their pictures.
    {"picture-opponent",
     ROAD_SIGN_IN
     "push Q7_AsyncMatchMakingScreen\n"
     "screen Q7_AsyncMatchMakingScreen\n"
     "frames 60\n"
     "shot MatchMaking MatchMakingRanked MatchMakingGlobal MatchMakingFriendly\n"
     "panel friend-search\n"
     "frames 60\n"
     "shot FriendSearch SearchPanelTitle SearchPanelInput NewStylePanelCancel RulesPanelAccept\n"
     "push Q7_AsyncMatchMakingScreen\n"
     "screen Q7_AsyncMatchMakingScreen\n"
     "panel friend-picker\n"
     "frames 60\n"
     "shot FriendPicker FBFrndPckrTitle FBFrndPckrBack FBFrndPckrLetterGrid FBFrndPckrNameGrid "
     "SelFcbkFrndNameSlider SelFcbkFrndLettSlider\n"},
    // The games' match summaries sent, as their turns leave them (six games).
    {"send-summaries",
     ROAD_SIGN_IN
     "online send-meta $game1 $summary1 expect result=1\n"
     "online send-meta $game2 $summary2 expect result=1\n"
     "online send-meta $game3 $summary3 expect result=1\n"
     "online send-meta $game4 $summary4 expect result=1\n"
     "online send-meta $game5 $summary5 expect result=1\n"
     "online send-meta $game6 $summary6 expect result=1\n"},
    // The signed-in player retires from a game.
    {"retire", ROAD_SIGN_IN "online retire $game expect result=1\n"},
    // The games screen from the main menu's online button (once the matchmaking host is known
    // to be reachable, which enables it, and the menu's own version query is answered, before
    // which a press does nothing): its grid and the details of the player's game (whose
    // match folder this device keeps), which Go then enters. The cell is
    // pressed once the requests after the list are over (a press while the last request has
    // not succeeded only marks the cell).
    {"async-games",
     ROAD_SIGN_IN
     "snapshot-folder $game\n"
     "push Q7_MainMenuScreen\n"
     "screen Q7_MainMenuScreen\n"
     "popup FEText.DoYouWantToCreateTeam\n"
     "key Escape\n"
     "frames 20\n"
     "window OnlineButton enabled\n"
     "idle\n"
     "click OnlineButton\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "idle\n"
     "click-game $game\n"
     "frames 5\n"
     "games\n"
     "key Return\n"
     "in-match\n"},
    // The games screen in a window with a game of the opponent's move selected (its match folder
    // kept here), then again after a finished match with its summary panel: their pictures.
    {"picture-async-games",
     ROAD_SIGN_IN
     "snapshot-folder $game\n"
     "store-uint AsyncCurSel $game\n"
     "push Q7_AsyncScreen\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "frames 60\n"
     "shot AsyncGames AvartarGraphic EndGameButton prodGraphic TeamButton GoButton RefreshButton GnrcScrnRightPanel\n"
     "store-bool ShowPostPostRoundScreen 1\n"
     "push Q7_AsyncScreen\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "frames 60\n"
     "shot AsyncGamesSummary GameSummeryPanel GnrcScrnRightPanel vunkAvartar\n"},
    // The games screen in a window with the friends list panel over it, filled from the
    // service's friends list: its picture.
    {"picture-friend-list",
     ROAD_SIGN_IN
     "push Q7_AsyncScreen\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "frames 30\n"
     "panel friend-list\n"
     "window contact0 shown\n"
     "frames 60\n"
     "shot AsyncFriendList titleButton contactGridBox contactsSlider CloseButton GnrcScrnRightPanel TeamButton\n"},
    // The games screen in a window with the games panel over it (the matches with their folders
    // here, and the fresh friendly ones), then the information panel of one game over that: their
    // pictures.
    {"picture-games-panel",
     ROAD_SIGN_IN
     "snapshot-folder $folder1\n"
     "snapshot-folder $folder2\n"
     "snapshot-folder $folder3\n"
     "push Q7_AsyncScreen\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "frames 30\n"
     "panel games\n"
     "window CloseIcon shown\n"
     "frames 60\n"
     "shot AsyncGamesPanel Test CloseIcon GnrcScrnRightPanel TeamButton\n"
     "panel game-info $game\n"
     "window enterGameButton shown\n"
     "frames 60\n"
     "shot AsyncGameInfo rankedText VsText opponentName timeRemaining winningText forfitGameButton enterGameButton "
     "GnrcScrnRightPanel TeamButton\n"},
    // The history screen in a window with the signed-in player's finished games: its picture.
    {"picture-history",
     ROAD_SIGN_IN
     "push ClashvalesHistoryScreen\n"
     "screen ClashvalesHistoryScreen\n"
     "window Game3 shown\n"
     "frames 30\n"
     "shot AsyncHistory Title Game1 Game2 Game3\n"},
    // The signed-in player retires from three games.
    {"retire-three",
     ROAD_SIGN_IN
     "online retire $game1 expect result=1\n"
     "online retire $game2 expect result=1\n"
     "online retire $game3 expect result=1\n"},
    // In a window: the leaderboards with their first page, then with the board panel slid in;
    // the achievements list once the player's earned ones are reported; the conquest board; the
    // game history over the player's previous games: their pictures.
    {"picture-boards",
     ROAD_SIGN_IN
     "online achievements 0,3,17\n"
     "push Q7_LeaderboardsScreen\n"
     "screen Q7_LeaderboardsScreen\n"
     "board\n"
     "frames 60\n"
     "shot Leaderboards @FEText.Leaderboard0 @FEText.Global @FEText.AllTime @FEText.Showtop HeadBox GridBox\n"
     "click-text FEText.Leaderboard0\n"
     "window LeaderboardPanel shown\n"
     "frames 60\n"
     "shot LeaderboardsPanel LeaderboardPanel\n"
     "push Q7_AchievementScreen\n"
     "screen Q7_AchievementScreen\n"
     "achievements\n"
     "frames 60\n"
     "shot Achievements GridBox\n"
     "push Q7_GCleaderboardScreen\n"
     "screen Q7_GCleaderboardScreen\n"
     "frames 60\n"
     "shot ConquestBoard VunkControl Flag GridBox\n"
     "online previous expect result=1\n"
     "push LeaderboardsScreen\n"
     "screen LeaderboardsScreen\n"
     "window Game3 shown\n"
     "frames 30\n"
     "shot GameHistory\n"},
    // Go on the match settings screen while the service knows a newer version: the prompt, and
    // no match asked for.
    {"friendly-newer",
     ROAD_SIGN_IN
     "push match-settings $opponent $opponentGuid $avatar -1\n"
     "screen Q7_AsyncMatchSettingsScreen\n"
     "frames 20\n"
     "key Return\n"
     "settings\n"
     "click GoButton\n"
     "popup FEText.NewVersionAvailable.Body\n"
     "frames 100\n"
     "idle\n"},
    // The forgot-password screen's code step for the typed address.
    {"forgot-code-step", ROAD_FORGOT_CODE_STEP},
    // A reset: the code the test reads from the service's mailbox typed, Next; no pop-up.
    {"forgot-reset",
     ROAD_FORGOT_CODE_STEP "type-line Confirmation%20Entry $lines\n" ROAD_FORGOT_RESET
                           "no-popup FEText.ForgotPwd.WrongCode\nno-popup FEText.ConnectionLost.Message\n"},
    // A code typed and refused.
    {"forgot-refused", ROAD_FORGOT_CODE_STEP ROAD_FORGOT_WRONG},
    // A code another device asked for is refused; a new one works; once used, it is refused
    // (typed after an address with no account has brought the code step back).
    {"forgot-other-device",
     ROAD_FORGOT_CODE_STEP "type-line Confirmation%20Entry $lines\n" ROAD_FORGOT_REFUSED ROAD_FORGOT_ASK_AGAIN
                           "say second-code\ntype-line Confirmation%20Entry $lines\n" ROAD_FORGOT_RESET
                           "push forgot-password\nscreen Q7_ForgotPasswordScreen\ntype Email%20Entry $other\n"
                           "click Next%20button\nwindow Confirmation%20Entry shown\nsay used-code\n"
                           "type-line Confirmation%20Entry $lines\n" ROAD_FORGOT_REFUSED},
    // Five wrong codes, then the right one is refused too; once the test has moved the service's
    // clock on (its go-ahead), a new code works.
    {"forgot-lockout",
     ROAD_FORGOT_CODE_STEP ROAD_FORGOT_WRONG ROAD_FORGOT_WRONG ROAD_FORGOT_WRONG ROAD_FORGOT_WRONG ROAD_FORGOT_WRONG
     "type-line Confirmation%20Entry $lines\n" ROAD_FORGOT_REFUSED "say locked-out\nwait-line $lines\n"
     ROAD_FORGOT_ASK_AGAIN "say new-code\ntype-line Confirmation%20Entry $lines\n" ROAD_FORGOT_RESET},
    // A first run with a fresh save folder: the title screen's sign-in screen closed, the main
    // menu's online button (nobody signed in), which opens the sign-in screen in front of the
    // games screen; a new account registered there, and the games screen once it is signed in.
    {"register-online",
     ROAD_TITLE_TO_SIGN_IN
     "login-state 0\nwindow Email%20Entry shown\nkey Escape\nscreen Q7_MainMenuScreen\n"
     "popup FEText.DoYouWantToCreateTeam\nkey Escape\npopup-gone\nframes 20\nwindow OnlineButton enabled\nidle\n"
     "login-state 0\nclick OnlineButton\n"
     "screen Q7_AccountLoginScreen2\nstack Q7_MainMenuScreen Q7_AsyncScreen Q7_AccountLoginScreen2\n" ROAD_NEW_ACCOUNT
     "screen Q7_AsyncScreen\nsigned-in\n"},
    // The sign-in gate in front of the help page: "New User", both pages of the sign-up, the
    // registration; the gate signs the new account in and the help page is shown.
    {"gate-register",
     ROAD_GATE "click New%20User\nscreen Q7_AccountSignupScreen\nframes 20\ntype Email%20Entry $email\n"
               "type Password%20Entry $password\ntype Confirm%20Password%20Entry $password\n"
               "window Next%20button enabled\nclick Next%20button\nwindow User%20Entry shown\nframes 10\n"
               "type User%20Entry $name\nclick Next%20button\nsigned-in\nscreen Q7_AccountHelpScreen\n"
               "stack AttractScreen BaseScreen Q7_AccountHelpScreen\n"},
    // The gate with the account's e-mail and password typed on a device whose save differs from
    // the account's cloud save (the cloud's taken): signed in, the help page shown.
    {"gate-sign-in",
     ROAD_GATE "window SignIn disabled\ntype Email%20Entry $email\ntype Password%20Entry $password\n"
               "window SignIn enabled\nclick SignIn\npopup FEText.SyncConflict\npopup-button 1\n"
               "popup FEText.SyncConfirmOverwrite\npopup-button 0\nsigned-in\nscreen Q7_AccountHelpScreen\n"
               "stack AttractScreen BaseScreen Q7_AccountHelpScreen\n"},
    // The gate closed: past the help page, on the screen below it.
    {"gate-close", ROAD_GATE "click Close%20Button\nscreen BaseScreen\nstack AttractScreen BaseScreen\n"},
    // A new account registered from the title screen's sign-in screen, signed in.
    {"register", ROAD_TITLE_TO_SIGN_IN ROAD_NEW_ACCOUNT "signed-in\n"},
    // A new account whose e-mail the service already holds: the refusal, and the form again.
    {"register-taken",
     ROAD_TITLE_TO_SIGN_IN ROAD_NEW_ACCOUNT
     "popup FEText.ErrorDuplicateEmail\npopup-button 0\npopup-gone\nscreen Q7_AccountEmailScreen\n"
     "window SignIn shown\nframes 10\n"},
    // The sign-in screen by hand: the e-mail and a wrong password refused (the connecting panel
    // stays up under the message until it is answered), then the right password signs in, on a
    // device whose save differs from the account's cloud save: the cloud's is taken.
    {"sign-in-typed",
     ROAD_TITLE_TO_SIGN_IN
     "frames 20\nwindow SignIn disabled\ntype Email%20Entry $email\ntype Password%20Entry $wrong\n"
     "window SignIn enabled\nclick SignIn\npopup FEText.ErrorIncorrectPassword\nwindow Connecting%20Panel shown\n"
     "popup-button 0\npopup-gone\nwindow Connecting%20Panel hidden\nlogin-state 0\n"
     "type Password%20Entry $password\nclick SignIn\npopup FEText.SyncConflict\npopup-button 1\n"
     "popup FEText.SyncConfirmOverwrite\npopup-button 0\nsigned-in\n"
     "screen Q7_MainMenuScreen\n"},
    // An instance started again with its saved account: past the title, the sign-in screen signs
    // in by itself, with no key pressed on it.
    {"sign-in-saved", "frontend\nscreen AttractScreen\nleave-title\nsigned-in\nscreen Q7_MainMenuScreen\n"},
    // The daily bonus on the main menu: the coins before, the sign-in through the whole chain
    // (it ends once the bonus waits), the panel with today's seventh day, its strip and the card
    // fan; Accept, the card bonus's pop-up and its OK close it; the coins after, and the free
    // pack as the settings on disk keep it.
    {"daily-bonus-7", ROAD_MAIN_MENU_SIGN_IN
     "window DailyBonusPanel shown\nwindow DayPic_6 shown\nwindow tick_0 shown\nwindow tick_2 shown\n"
     "frames 30\nclick closeButton\npopup FEText.CardBonusPack\npopup-button 0\npopup-gone\n"
     "window DailyBonusPanel hidden\nonline results expect result=1\nonline state expect result=1 code=11\n"
     "stored-uint AwardedCardPackGold\ndeck\n"
     // The card-pack shop then: the gold pack, the third of the game's list (its price above the
     // coins held: only its free award buys it), chosen with the keys (down three times: its cell
     // scrolled into view, with the free marker; Return) and bought with a click on Buy; the new
     // cards dealt, the deck with them, the coins as they were and no free pack left on disk.
     "push Q7_BuyCardsScreen\nscreen Q7_BuyCardsScreen\nframes 30\nkey Down\nkey Down\nkey Down\n"
     "frames 30\npack-cells\nkey Return\nscreen Q7_ConfirmBuyCardsScreen\nframes 30\nclick BuyButton\n"
     "screen Q7_NewCardsScreen\nnew-cards\nframes 60\ndeck\nonline results expect result=1\n"
     "stored-uint AwardedCardPackGold\n"},
    // The same on a first day: Accept closes the panel at once.
    {"daily-bonus-1", ROAD_MAIN_MENU_SIGN_IN
     "window DailyBonusPanel shown\nwindow DayPic_0 shown\nframes 30\nclick closeButton\n"
     "window DailyBonusPanel hidden\nonline results expect result=1\nonline state expect result=1 code=11\n"},
    // Signed in again, on the main menu once more: no panel comes; the deck as the save held it.
    {"daily-bonus-none",
     "frontend\npush Q7_MainMenuScreen\nscreen Q7_MainMenuScreen\nframes 20\ndeck\nonline results expect result=1\n"
     "online signin $email $password expect result=1\nframes 60\nwindow DailyBonusPanel hidden\nonline results expect result=1\n"
     "online state expect result=1 code=11\n"},
    // The sign-in screen in a window with an e-mail typed, then with the password typed and
    // "SignIn" pressed while the service withholds its answer (the connecting panel shown):
    // their pictures.
    {"picture-sign-in",
     ROAD_ACCOUNT_SCREEN("Q7_AccountLoginScreen2")
     "type Email%20Entry $email\nwindow SignIn disabled\nframes 60\n"
     "shot SignIn LogoMesh Email%20Entry Password%20Entry SignIn New%20User FacebookSignin Help%20Button "
     "Close%20Button\n"
     "type Password%20Entry $password\nmasked Password%20Entry\nclick SignIn\nwindow Connecting%20Panel shown\n"
     "frames 60\nmasked Password%20Entry\nshot SignInConnecting Connecting%20Panel Email%20Entry Password%20Entry\n"},
    // The account help page in a window: its picture.
    {"picture-account-help",
     ROAD_ACCOUNT_SCREEN("Q7_AccountLoginScreen2")
     "click Help%20Button\nscreen Q7_AccountHelpScreen\nframes 60\nshot AccountHelp LogoMesh SearchPanelTitle BackButton\n"},
    // The new-account screen in a window, its form filled in with a confirmation that differs
    // from the password: its picture.
    {"picture-new-account",
     ROAD_ACCOUNT_SCREEN("Q7_AccountEmailScreen")
     "type User%20Entry $name\ntype Email%20Entry $email\ntype Password%20Entry $password\n"
     "type Confirm%20Password%20Entry $wrong\nmasked Password%20Entry\nmasked Confirm%20Password%20Entry\n"
     "frames 60\nshot NewAccount LogoMesh User%20Entry Email%20Entry Password%20Entry Confirm%20Password%20Entry "
     "Profile%20Button SignIn\n"},
    // The sign-in gate in a window with the e-mail typed and the password empty: its picture.
    {"picture-gate",
     ROAD_GATE "type Email%20Entry $email\nwindow SignIn disabled\nframes 60\n"
               "shot Gate Logo Email%20Entry Password%20Entry SignIn New%20User FacebookSignin Close%20Button "
               "Forgot%20password\n"},
    // The gate's sign-up in a window: the credentials page with a confirmation that differs,
    // then the profile page with the drawn avatar and a name: their pictures.
    {"picture-sign-up",
     ROAD_GATE "click New%20User\nscreen Q7_AccountSignupScreen\nframes 20\ntype Email%20Entry $email\n"
               "type Password%20Entry $password\ntype Confirm%20Password%20Entry $wrong\nmasked Password%20Entry\n"
               "masked Confirm%20Password%20Entry\nframes 60\n"
               "shot SignUpCredentials Logo Email%20Entry Password%20Entry Confirm%20Password%20Entry "
               "Confirm%20Password%20title Next%20button Back%20button\n"
               "type Confirm%20Password%20Entry $password\nwindow Next%20button enabled\nclick Next%20button\n"
               "window User%20Entry shown\ntype User%20Entry $name\nframes 60\n"
               "shot SignUpProfile Logo Profile%20Button User%20Entry Next%20button Back%20button\n"},
    // The code step in a window: its picture.
    {"picture-forgot-code",
     ROAD_FORGOT_CODE_STEP "frames 60\nshot ForgotCode Title Confirmation%20Entry Resend%20button Next%20button\n"},
    // Next on the address while the service withholds its answer: the connecting panel's picture.
    {"picture-forgot-connecting",
     ROAD_FORGOT "type Email%20Entry $email\nclick Next%20button\nwindow Connecting%20Panel shown\nframes 60\n"
                 "shot ForgotConnecting Connecting%20Panel Email%20Entry\n"},
    // The daily bonus's panel in a window: the main menu pushed (over black) and its first visit's
    // question answered, the local generator seeded, then the sign-in through the whole chain,
    // whose message slides the panel down over the menu; its picture once it has come to rest.
    {"picture-daily-bonus",
     "frontend\npush Q7_MainMenuScreen\nscreen Q7_MainMenuScreen\npopup FEText.DoYouWantToCreateTeam\n"
     "key Escape\npopup-gone\nframes 20\nseed\nonline signin $email $password expect result=1\n"
     "window DailyBonusPanel shown\nwindow DayPic_6 shown\nframes 250\n"
     "shot DailyBonus DailyBonusPanel titleText todayText nextText closeButton DayPic_0 DayPic_5 DayPic_6 tick_0 "
     "tick_1 tick_2\n"},
};

}  // namespace

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const Named& s : kScenarios) names.emplace_back(s.name);
  return names;
}

bool Scenario(const std::string& name, const std::map<std::string, std::string>& values,
              std::vector<std::string>& steps, std::vector<std::string>& written, std::string& error) {
  const Named* found = nullptr;
  for (const Named& s : kScenarios)
    if (name == s.name) found = &s;
  if (!found) {
    error = "no scenario " + name;
    return false;
  }
  steps.clear();
  written.clear();
  std::istringstream lines(found->steps);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    std::string out;
    for (size_t i = 0; i < line.size();) {
      if (line[i] != '$') {
        out += line[i++];
        continue;
      }
      size_t end = i + 1;
      while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
      const std::string key = line.substr(i + 1, end - i - 1);
      const auto it = values.find(key);
      if (it == values.end()) {
        error = "the scenario " + name + " needs " + key + "=<value>";
        return false;
      }
      out += it->second;
      i = end;
    }
    steps.push_back(out);
    written.push_back(line);
  }
  return true;
}

bool PushScreen(const std::vector<std::string>& words, std::string& error) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) {
    error = "no front end";
    return false;
  }
  // The screen's presentation draws (its controls' tilts) from the seed the program's /SCREEN
  // gives them, so that every run draws the screen alike.
  ZelLocalRandSeed(kScreenSeed);
  if (words.size() == 2 && words[1] == "forgot-password") {
    // As the sign-in screens' "Forgot password" pushes it: by its own entry.
    Q7_ForgotPasswordScreen::ScreenStackPush();
  } else if (words.size() == 2 && words[1] == "gate") {
    // As the leaderboard screens push it: the sign-in gate in front of a screen needing an
    // account, here the account help page.
    Q7_AccountLoginScreen::ScreenStackPush<ClsInfo<Q7_AccountHelpScreen>>(Q7_AccountHelpScreen::kName);
  } else if (words.size() == 3 && words[1] == "friends-list" && (words[2] == "friends" || words[2] == "block")) {
    // As the social screens push it: by its own entry, in that mode.
    Q7_FriendsList::ScreenStackPush(words[2] == "friends");
  } else if (words.size() == 2) {
    const ZelClass* cls = Zelmo::GetInstance() ? Zelmo::GetInstance()->FindClassByName(words[1].c_str()) : nullptr;
    if (!cls) {
      error = "no screen class " + words[1];
      return false;
    }
    man->PushScreenStack(new FrontendMan::ScreenStack(words[1].c_str(), *cls->GetClassId()));
    man->ShowTopScreen();
  } else if (words.size() == 6 && words[1] == "match-settings") {
    // As the friends list pushes it: the opponent's name, GUID and avatar, and the game id.
    Q7_AsyncMatchSettingsScreen::ScreenStackPush(XString(words[2].c_str()), XString(words[3].c_str()),
                                                 static_cast<uint8_t>(std::atoi(words[4].c_str())), 0, 0,
                                                 std::atoll(words[5].c_str()));
  } else {
    error = "a push this client does not know";
    return false;
  }
  // The screen alone over black: the backdrop's clouds drift with the clock, which a run over
  // the network does not keep in step from one run to the next.
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
  return true;
}

bool OpenPanel(const std::vector<std::string>& words, std::string& error) {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  if (!screen || words.size() < 2 || words.size() > 3 || (words.size() == 3) != (words[1] == "game-info")) {
    error = screen ? "a panel this client does not know" : "no current screen";
    return false;
  }
  if (words[1] == "friend-search") {
    auto* generic = dynamic_cast<Q7_GenericScreen*>(screen);
    const int32_t index = generic ? Q7_FriendSearchMan::AddToScreen(*generic) : kScreenIndex_None;
    if (index == kScreenIndex_None) {
      error = "no friend search panel on this screen";
      return false;
    }
    screen->ShowPanel(index);
    return true;
  }
  if (words[1] == "friend-picker") {
    VunksOSXFacebookWrapper::GetInstance()->ParseFriendList(VunksTest::SocialFriendList());
    Q7_FacebookFriendSelectionPanel::OpenOnCurrentScreen();
    if (screen->FindPanelByName(Q7_FacebookFriendSelectionPanel::kPanelName)) return true;
    error = "no friend picker on this screen";
    return false;
  }
  if (words[1] == "games" || words[1] == "game-info") {
    auto* games = dynamic_cast<Q7_AsyncScreen*>(screen);
    if (!games) {
      error = "the games panel is the games screen's";
      return false;
    }
    if (words[1] == "games") {
      ZelLocalRandSeed(kScreenSeed);
      games->ShowOptionsPanel();
      if (games->GetPanel(games->GetOptionsPanelIndex())) return true;
      error = "no games panel on this screen";
      return false;
    }
    // As a press of the game's cell opens it.
    auto* panel = dynamic_cast<AsyncGamesPanel*>(games->GetPanel(games->GetOptionsPanelIndex()));
    if (!panel) {
      error = "no games panel on this screen";
      return false;
    }
    ZelLocalRandSeed(kScreenSeed);
    panel->OnGameCellPressed(std::atoi(words[2].c_str()));
    if (screen->FindPanelByName(AsyncGamesPanel::kInfoPanelName)) return true;
    error = "no information panel for that game";
    return false;
  }
  if (words[1] == "friend-list") {
    // No screen of the game opens it: added as any screen would add it, on edges that live as
    // long as this client.
    static VunksTest::FriendListPanelKit* const kit = new VunksTest::FriendListPanelKit;
    // Its looks are drawn as a pushed screen's are.
    ZelLocalRandSeed(kScreenSeed);
    const int32_t index = kit->Add(*screen);
    if (index == kScreenIndex_None) {
      error = "no friends list panel on this screen";
      return false;
    }
    screen->ShowPanel(index);
    return true;
  }
  error = "a panel this client does not know";
  return false;
}

}  // namespace OnlineRoad
