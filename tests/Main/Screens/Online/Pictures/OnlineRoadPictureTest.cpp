// The friendly match's screens in pictures: the match settings screen (both players' avatars,
// the styles with one selected, the play-cards toggle off) and the invite-friends panel over the
// contact cell screen; and the road to an opponent: the game type screen, the find-opponent
// screen after its refresh (the game's friends enabled, the social network disabled), the friends
// list with three friends and the second selected, the block list, and a found player's page
// with the avatar come (GameType.png, FindOpponent.png, FriendsList.png, BlockList.png,
// ViewUser.png, and Window*.png of each for the window's run); then the social hub offering
// only its recent opponents, and their list with two opponents, the first selected (Social.png,
// RecentPlayers.png; their dates in UTC and the C locale); the received turn's pop-up of a
// match against bob (ReceiveTurn.png, over black; in a window over the dimmed match of a ranked
// match the program plays against the service, WindowReceiveTurn.png, compared over the pop-up's
// own pixels); and the hub and the list in a window too
// (WindowSocial.png, WindowRecentPlayers.png; the service's clock stands at the off-screen run's
// end times, so that the list's dates are those of the off-screen picture).
//
// Off-screen, in this process: the game drawn on llvmpipe through SDL's off-screen driver, the
// web service scripted on the connection (signed in as alice, bob her one friend), each screen
// shown as the program's /SCREEN shows it; each frame against MatchSettings.png and
// InvitePanel.png beside this file (ExpectScreenPicture).
// In a window on an X server of the test's own, against the loopback web service: the online
// roads' client plays the scenarios whose "shot" steps save the window's frame (against
// InvitePanel.png, and WindowMatchSettings.png: a window draws the selected style's look apart
// from the off-screen target, beyond the picture tolerance), and the program itself runs
// /SCREEN:ContactCellScreen with an /INPUT script that presses the cell, signed in through
// /ONLINE, its /SHOT (against ProgramInvitePanel.png: the program keeps the front end's backdrop
// behind the panel); each through ExpectWindowPicture.
// Since half a percent of a frame can hide a small control, every shot also compares the named
// controls' own rectangles (the avatars, the toggle, the panel's buttons) on their own.
//
// The forgot-password screen in a window, played by the roads' client against the same service:
// its code step for alice's address (the title with the address, the code entry, Resend, Back and
// Next), against WindowForgotPasswordCode.png, and the e-mail step with the connecting panel shown
// while the service withholds its answer (its control listener's fault), against
// WindowForgotPasswordConnecting.png.
//
// The daily bonus's panel in a window, played by the roads' client against the same service:
// alice's seventh day with 100 coins and a gold card pack, slid down over the main menu by her
// sign-in, against WindowDailyBonus.png, less its idling figure.
//
// Regenerating the pictures (after a change that moves what these screens draw, on purpose):
// VUNKS_ONLINE_PICTURES_REWRITE=1 build/tests/Main/Screens/Online/Pictures/OnlineRoadPictureTest
// writes the frames beside this file; look at them, then commit them.
// VUNKS_ONLINE_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ControlBoxes.h"
#include "Support/GamePicture.h"
#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/ScriptedGamesList.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Online/ContactCellScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Screens/Online/Q7_SocialScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "WindowShot.h"
#include "XvfbServer.h"
#include "XBase/XRandom.h"

namespace {

using VunksTest::Frame;
using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_ONLINE_PICTURES_REWRITE", "VUNKS_ONLINE_PICTURES_DUMP"};

constexpr const char* kBobGuid = "00000000-0000-0000-0000-000000000002";
constexpr uint8_t kBobAvatar = 3;
constexpr const char* kRequestKey = "1a2b3c4d5e6f70811a2b3c4d5e6f70811a2b3c4d5e6f70811a2b3c4d5e6f7081";
constexpr const char* kAliceEmail = "alice@example.invalid";
constexpr const char* kAlicePassword = "alice-pass-8";
constexpr const char* kBobEmail = "bob@example.invalid";
constexpr const char* kBobPassword = "bob-pass-88";

// The controls each picture compares on their own.
const std::vector<std::string> kSettingsControls{"LocalAvatar", "HostileAvatar", "CardButton"};
const std::vector<std::string> kInviteControls{"inviteToGame", "userPic"};
// As the roads' client's steps write them (a blank as %20).
const std::vector<std::string> kForgotCodeControls{"Title", "Confirmation%20Entry", "Resend%20button", "Next%20button"};
const std::vector<std::string> kForgotConnectingControls{"Connecting%20Panel", "Email%20Entry"};
const std::vector<std::string> kDailyBonusControls{"titleText", "todayText", "nextText", "closeButton",
                                                   "DayPic_0",  "DayPic_5",  "DayPic_6"};

using VunksTest::Box;

// A shot with the rectangles of its named controls.
struct Shot {
  ScreenShot shot;
  std::map<std::string, Box> boxes;
};

// The frame against the picture beside this file over each named control's own rectangle.
void ExpectControls(const Frame& frame, const char* name, const std::map<std::string, Box>& boxes,
                    const std::vector<std::string>& controls, VunksTest::Near near) {
  VunksTest::ExpectControls(frame, kPictures.folder, name, boxes, controls, near);
}

// ---- Off-screen, in this process --------------------------------------------------------------------

struct Shots {
  std::string error;
  Shot settings, invite;
  Shot gameType, findOpponent, friendsList, blockList, viewUser;
  Shot social, recentPlayers, receiveTurn;
};

// The screen shown on a stack of its own, alone over black as the roads' client shows it (the
// backdrop's clouds drift with the clock, which a run over the network does not keep in step).
void Show(const std::function<void()>& push) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClearScreenStack();
  ZelLocalRandSeed(kScreenSeed);
  push();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
}

std::map<std::string, Box> Boxes(const std::vector<std::string>& controls) {
  return VunksTest::Boxes(controls, kWidth, kHeight);
}

// The road to an opponent: alice's three friends (carol, the second, selected before), the one
// player she has blocked, and bob's avatar ids, all as the window's service holds them.
struct Listed {
  const char* guid;
  const char* name;
  int avatars[3];
};
constexpr Listed kAlicesFriends[] = {{kBobGuid, "bob", {3, 2, 1}},
                                     {"00000000-0000-0000-0000-000000000003", "carol", {2, 2, 2}},
                                     {"00000000-0000-0000-0000-000000000004", "dave", {1, 1, 1}}};
constexpr Listed kAlicesBlocked[] = {{"00000000-0000-0000-0000-000000000005", "eve", {2, 1, 3}}};
constexpr const char* kSelectedFriend = "carol";
const std::vector<std::string> kGameTypeControls{"RankedButton", "FriendlyButton"};
const std::vector<std::string> kFindOpponentControls{"Device_Contacts", "Facebook_Contacts", "Vunks_Friends",
                                                     "find_player", "random_uesr"};
// Text buttons by their texts' keys (their window names come from a counter of the program).
const std::vector<std::string> kFriendsListControls{"AvartarGraphic", "MessageButton", "@FEText.NextScreen",
                                                    "@FEText.RemoveFriend", "@FEText.BlockUser"};
const std::vector<std::string> kBlockListControls{"AvartarGraphic", "@FEText.RemoveFromBlock", "@FEText.AddFriend"};
const std::vector<std::string> kViewUserControls{"AvartarGraphic", "@FEText.AddFriend", "@FEText.BlockUser",
                                                 "@FEText.Invite"};

// A users' list reply of those users, in that order.
template <size_t N>
std::string UsersList(const Listed (&users)[N]) {
  std::string reply = "0^";
  for (const Listed& u : users)
    reply += std::string(u.guid) + "^" + u.name + std::string(1, '\0') + std::to_string(u.avatars[0]) + "^" +
             std::to_string(u.avatars[1]) + "^" + std::to_string(u.avatars[2]) + "^";
  return reply;
}

// A users' list reply with bob alone, or empty.
std::string BobsList(bool withBob) {
  return std::string("0^") + (withBob ? std::string(kBobGuid) + "^bob" + std::string(1, '\0') + "3^0^0^" : "");
}

// The road to an opponent, each screen as its opener opens it: the game type screen; Friendly
// (Down onto it and Return), the find-opponent screen once its refresh is in; the game's friends
// (the handler its cell runs), the friends list; the block list by its entry; bob's page from the
// find-opponent screen's search for "bob", the avatar come. Each shot as the roads' client takes it: sixty frames, then two.
std::string ShootTheRoadToAnOpponent(VunksVUDApp* app, ScriptedOnline::World& online, Shots& shots) {
  const auto take = [app](Shot& shot, const std::vector<std::string>& controls) {
    VunksTest::TickGame(app, kShotUpdate + 2);
    shot.boxes = Boxes(controls);
    return VunksTest::TakeScreenShot(app, shot.shot);
  };
  const auto current = [] {
    const FrontendMan* man = FrontendMan::GetInstance();
    return man ? man->GetCurrentScreen() : nullptr;
  };
  SaveDictionaryStore::GetInstance()->SetString(Q7_FriendsList::kFriendsSelectionKey, kSelectedFriend, false);
  Show([] { Q7_AsyncGameTypeScreen::ScreenStackPush(); });
  VunksTest::TickGame(app, 2);
  if (!dynamic_cast<Q7_AsyncGameTypeScreen*>(current())) return "no game type screen";
  if (!take(shots.gameType, kGameTypeControls)) return "no shot of the game type screen";

  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(UsersList(kAlicesFriends))));
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(UsersList(kAlicesBlocked))));
  OSXKeyboard::SetFrontEndKey(1);
  VunksTest::TickGame(app, 6);
  OSXKeyboard::SetFrontEndKey(4);
  VunksTest::TickGame(app, 6);
  auto* find = dynamic_cast<Q7_AsyncFindOpponentScreen*>(current());
  if (!find) return "no find-opponent screen after Friendly";
  if (Q7_FriendsMan::GetInstance()->GetFriendCount() != 3) return "alice's friends did not come";
  if (!take(shots.findOpponent, kFindOpponentControls)) return "no shot of the find-opponent screen";

  find->OnVunksFriends();
  VunksTest::TickGame(app, 2);
  auto* list = dynamic_cast<Q7_FriendsList*>(current());
  if (!list || list->GetSelectedName() != kSelectedFriend) return "no friends list with carol selected";
  if (!take(shots.friendsList, kFriendsListControls)) return "no shot of the friends list";

  Q7_FriendsList::ScreenStackPush(false);
  VunksTest::TickGame(app, 2);
  list = dynamic_cast<Q7_FriendsList*>(current());
  if (!list || list->IsFriendsMode() || list->GetSelectedName() != "eve") return "no block list with eve selected";
  if (!take(shots.blockList, kBlockListControls)) return "no shot of the block list";

  // Bob's page as the find-opponent screen's search opens it: the screen anew (its refresh),
  // "Find a player", "bob" typed and accepted; the look-up finds him and his avatar comes.
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(UsersList(kAlicesFriends))));
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(UsersList(kAlicesBlocked))));
  Show([] { Q7_AsyncFindOpponentScreen::ScreenStackPush(); });
  VunksTest::TickGame(app, 6);
  find = dynamic_cast<Q7_AsyncFindOpponentScreen*>(current());
  if (!find) return "no find-opponent screen for the search";
  find->OnFindPlayer();
  VunksTest::TickGame(app, 6);
  Q7_FriendSearchMan* search = find->GetSearchPanel();
  Q7_TextEntry* entry = search ? Q7_TextEntry::Cast(search->FindChild(Q7_FriendSearchMan::kEntryName)) : nullptr;
  if (!entry) return "no search panel with its entry";
  entry->SetText("bob");
  search->OnEntryDone();
  const int avatar = kAlicesFriends[0].avatars[0] + 256 * kAlicesFriends[0].avatars[1] +
                     65536 * kAlicesFriends[0].avatars[2];
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(std::string("0^") + kBobGuid)));
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^" + std::to_string(avatar))));
  search->OnAccept();
  VunksTest::TickGame(app, 10);
  auto* page = dynamic_cast<Q7_AsyncViewUserScreen*>(current());
  if (!page || page->GetAvatarId(0) != 3 || page->GetAvatarId(2) != 1) return "no page of bob with his avatar";
  if (!take(shots.viewUser, kViewUserControls)) return "no shot of bob's page";
  return "";
}

// The social hub and the recent opponents: no friends and nobody blocked, two finished games
// (against bob, won, and carol), so that only "Recent_Players" is offered; its press opens the
// list with bob, the first, selected. The dates are shown in UTC in the C locale (main).
const std::vector<std::string> kSocialControls{"Duzuz3_Friends", "Recent_Players", "Block_List"};
// The pop-up's panel too: in a window it is all that is compared (the match behind is left out).
const std::vector<std::string> kReceiveTurnControls{"SendingTurnPanel", "recivingTurn", "OkButton", "sendingMesh"};
// In a window, less the OK band (see the window's test).
const std::vector<std::string> kWindowReceiveTurnControls{"SendingTurnPanel", "recivingTurn", "sendingMesh"};
const std::vector<std::string> kRecentPlayersControls{"AvartarGraphic", "contact0", "contact1", "AddFriend",
                                                      "Blockuser", "InviteButton"};
// In a window the list's cells are left out (see the window's test).
const std::vector<std::string> kWindowRecentPlayersControls{"AvartarGraphic", "AddFriend", "Blockuser",
                                                            "InviteButton"};

std::string ShootTheSocialHub(VunksVUDApp* app, ScriptedOnline::World& online, Shots& shots) {
  const auto take = [app](Shot& shot, const std::vector<std::string>& controls) {
    VunksTest::TickGame(app, kShotUpdate + 2);
    shot.boxes = Boxes(controls);
    return VunksTest::TakeScreenShot(app, shot.shot);
  };
  const auto current = [] {
    const FrontendMan* man = FrontendMan::GetInstance();
    return man ? man->GetCurrentScreen() : nullptr;
  };
  VunksTest::FinishedGame won, lost;
  won.id = 11;
  won.opponent = kBobGuid;
  won.name = "bob";
  won.winner = ServerMan::GetInstance()->GetUserGuid();
  won.avatar[0] = kBobAvatar;
  won.endTime = 1767225600;  // 1 January 2026, 00:00 UTC
  lost.id = 10;
  lost.opponent = "00000000-0000-0000-0000-000000000003";
  lost.name = "carol";
  lost.winner = lost.opponent;
  lost.avatar[0] = 2;
  lost.endTime = 1767139200 + 13 * 3600 + 5 * 60;
  SaveDictionaryStore::GetInstance()->SetString(Q7_RecentPlayersScreen::kSelectionKey,
                                                Q7_RecentPlayersScreen::kNoSelection, false);
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(VunksTest::PreviousGamesPayload({won, lost}))));
  Show([] { Q7_SocialScreen::ScreenStackPush(); });
  VunksTest::TickGame(app, 10);
  auto* social = dynamic_cast<Q7_SocialScreen*>(current());
  if (!social || !social->GetRecentCell() || social->GetRecentCell()->HasFlag(BaseWindow::kFlagDisabled, false))
    return "no social hub with its recent players offered";
  if (!take(shots.social, kSocialControls)) return "no shot of the social hub";

  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  Show([] { Q7_RecentPlayersScreen::ScreenStackPush(); });
  VunksTest::TickGame(app, 10);
  auto* recent = dynamic_cast<Q7_RecentPlayersScreen*>(current());
  if (!recent || recent->GetSelectedName() != "bob" || !recent->AreFriendsLoaded())
    return "no recent players with bob selected";
  if (!take(shots.recentPlayers, kRecentPlayersControls)) return "no shot of the recent players";

  // The received turn's pop-up of bob's match, as the games list names him (over black: the
  // match behind it is the game's own).
  VunksTest::ListedGame game;
  game.id = 21;
  game.player1 = ServerMan::GetInstance()->GetUserGuid();
  game.player2 = kBobGuid;
  game.name1 = "alice";
  game.name2 = "bob";
  online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(VunksTest::CurrentGamesPayload({game}))));
  if (!ServerMan::GetInstance()->RequestCurrentGames({})) return "no games list asked for";
  VunksTest::TickGame(app, 10);
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper) return "no match object";
  const int32_t match = helper->GetMatchId();
  helper->SetMatchId(21);
  Show([] { Q7_AsyncReceiveScreen::ScreenStackPush(); });
  VunksTest::TickGame(app, 3);
  const bool open = Q7_AsyncReceiveScreen::GetOpen() != nullptr;
  const bool shot = open && take(shots.receiveTurn, kReceiveTurnControls);
  Q7_AsyncReceiveScreen::Close();
  helper->SetMatchId(match);
  VunksTest::TickGame(app, 2);
  if (!open) return "no received turn's pop-up";
  if (!shot) return "no shot of the received turn's pop-up";
  return "";
}

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    ServerMan* server = ServerMan::GetInstance();
    Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
    if (!server || !friends) return "no online services";
    ScriptedOnline::World online{true};
    ServerAccountRecord alice{};
    std::snprintf(alice.UserName, sizeof alice.UserName, "alice");
    std::snprintf(alice.Password, sizeof alice.Password, "0123456789abcdef0123456789abcd");
    // No avatar chosen, as the service's account has none.
  alice.Avatar[0] = 0;
    ScriptedOnline::SignIn(*server, alice);
    online.connector.SetDefault(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));

    // The settings screen for bob, the second style selected, the cards off (none stored).
    Show([] {
      Q7_AsyncMatchSettingsScreen::ScreenStackPush(XString("bob"), XString(kBobGuid), kBobAvatar, 0, 0, -1);
    });
    VunksTest::TickGame(app, 3);
    const FrontendMan* man = FrontendMan::GetInstance();
    auto* settings = dynamic_cast<Q7_AsyncMatchSettingsScreen*>(man ? man->GetCurrentScreen() : nullptr);
    if (!settings || settings->GetStyleNames().size() < 2) return "no match settings screen with its styles";
    // The second style chosen as the player chooses it: Down onto it, then Return.
    // The frames as the roads' client gives them: six a key, sixty, then two before the shot.
    OSXKeyboard::SetFrontEndKey(1);
    VunksTest::TickGame(app, 6);
    OSXKeyboard::SetFrontEndKey(4);
    VunksTest::TickGame(app, 6 + kShotUpdate + 2);
    if (settings->GetChosenStyle() != settings->GetStyleNames()[1])
      return std::string("the keys chose ") + settings->GetChosenStyle().c_str();
    if (settings->GetCardsChoice()) return "the cards are on";
    shots.settings.boxes = Boxes(kSettingsControls);
    if (!VunksTest::TakeScreenShot(app, shots.settings.shot)) return "no shot of the match settings screen";

    // Bob alice's one friend; the contact cell's press opens the panel.
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(BobsList(true))));
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(BobsList(false))));
    friends->ResetCallbacks();
    friends->Refresh(ZelPtr<FrontEndCallback>());
    VunksTest::TickGame(app, 10);
    if (friends->GetFriendCount() != 1) return "bob is not alice's friend";
    Show([] { ContactCellScreen::ScreenStackPush(); });
    VunksTest::TickGame(app, 10);
    auto* cell = dynamic_cast<ContactCellScreen*>(man->GetCurrentScreen());
    if (!cell || !cell->GetCell()) return "no contact cell";
    cell->OnContactPressed();
    VunksTest::TickGame(app, kShotUpdate);
    shots.invite.boxes = Boxes(kInviteControls);
    if (!VunksTest::TakeScreenShot(app, shots.invite.shot)) return "no shot of the invite panel";
    if (const std::string why = ShootTheRoadToAnOpponent(app, online, shots); !why.empty()) return why;
    if (const std::string why = ShootTheSocialHub(app, online, shots); !why.empty()) return why;
    Show([] { VunksTest::ShowScreenByName("StartScreen", kScreenSeed); });
    VunksTest::TickGame(app, 2);
    server->SignOut();
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(OnlineRoadPictureTest, OffScreenTheMatchSettingsScreenWithBothAvatarsAStyleSelectedAndTheCardsOff) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().settings.shot, "Q7_AsyncMatchSettingsScreen",
                                 "MatchSettings", "OffScreenMatchSettings");
  ExpectControls(Shoot().settings.shot.frame, "MatchSettings", Shoot().settings.boxes, kSettingsControls,
                 &VunksTest::NearPixel);
}

TEST(OnlineRoadPictureTest, OffScreenTheInvitePanelOverTheContactCell) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().invite.shot, "ContactCellScreen", "InvitePanel",
                                 "OffScreenInvitePanel");
  ExpectControls(Shoot().invite.shot.frame, "InvitePanel", Shoot().invite.boxes, kInviteControls,
                 &VunksTest::NearPixel);
}

TEST(OnlineRoadPictureTest, OffScreenTheRoadToAnOpponentScreenByScreen) {
  ASSERT_EQ(Shoot().error, "");
  const struct {
    const Shot& shot;
    const char* screen;
    const char* name;
    const std::vector<std::string>& controls;
  } pictures[] = {{Shoot().gameType, "Q7_AsyncGameTypeScreen", "GameType", kGameTypeControls},
                  {Shoot().findOpponent, "Q7_AsyncFindOpponentScreen", "FindOpponent", kFindOpponentControls},
                  {Shoot().friendsList, "Q7_FriendsList", "FriendsList", kFriendsListControls},
                  {Shoot().blockList, "Q7_FriendsList", "BlockList", kBlockListControls},
                  {Shoot().viewUser, "Q7_AsyncViewUserScreen", "ViewUser", kViewUserControls},
                  {Shoot().social, "Q7_SocialScreen", "Social", kSocialControls},
                  {Shoot().recentPlayers, "Q7_RecentPlayersScreen", "RecentPlayers", kRecentPlayersControls},
                  {Shoot().receiveTurn, "Q7_AsyncReceiveScreen", "ReceiveTurn", kReceiveTurnControls}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    VunksTest::ExpectScreenPicture(kPictures, Shoot().error, p.shot.shot, p.screen, p.name,
                                   std::string("OffScreen") + p.name);
    ExpectControls(p.shot.shot.frame, p.name, p.shot.boxes, p.controls, &VunksTest::NearPixel);
  }
}

// ---- In a window, against the loopback web service -------------------------------------------------

// The loopback web service with alice and bob, and an X server of the pictures' size.
class WindowRoads : public ::testing::Test {
 protected:
  // The service's fixtures: alice and bob.
  virtual std::string Fixtures() const {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
           R"(", "password": ")" + kAlicePassword + R"("},
                         {"guid": 2, "name": "bob", "email": "bob@example.invalid", "password": "bob-pass-88"}]})";
  }

  // More of the service's command line.
  virtual std::vector<std::string> MoreServiceArgs() const { return {}; }

  void SetUp() override {
    VunksTest::LoopbackWebService::Options options;
    options.fixtures = Fixtures();
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    options.passwordIterations = 1000;
    options.control = true;
    options.moreArgs = {"--db", m_Service.Folder().File("service.db")};
    for (const std::string& arg : MoreServiceArgs()) options.moreArgs.push_back(arg);
    ASSERT_TRUE(m_Service.Start(options));
    m_Config = m_Service.WriteClientConfig(m_Service.Folder().File("client.json"));
    ASSERT_TRUE(m_X.Start(kWidth, kHeight)) << m_X.GetError();
  }

  // Alice's instance of the roads' client playing the scenario (in a window with window); its
  // output, the exit code checked.
  std::string Client(const std::string& scenario, bool window, std::map<std::string, std::string> values = {}) {
    // A run in a window has a home of its own: a headless run leaves its display's size in the
    // saved display settings, which a window then takes up.
    values["config"] = m_Config;
    values["email"] = kAliceEmail;
    values["password"] = kAlicePassword;
    return VunksTest::RunRoadClient(VUNKS_ONLINE_ROAD_CLIENT, m_X.GetDisplay(),
                                    m_Service.Folder().File(window ? "alice-window" : "alice"), scenario,
                                    window ? m_Shots.Path() : std::string(), values);
  }

  // The client's shot against the picture: the whole window (less the controls left out, whose
  // pixels the run's timing moves), then each control on its own; the rewrite variable writes
  // the picture first.
  // A picture shared with the off-screen run is written by that run alone.
  void ExpectShot(const std::string& out, const char* name, const std::string& picture,
                  const std::vector<std::string>& controls, const std::vector<std::string>& leftOut = {}) {
    Frame frame;
    ASSERT_TRUE(VunksTest::ReadPng(m_Shots.File(std::string(name) + ".png"), frame)) << out;
    const std::map<std::string, Box> boxes = VunksTest::PrintedBoxes(out);
    if (picture == name) {
      VunksTest::ExpectWindowPicture(kPictures, frame, name, std::string("Window") + name, std::string("the window's ") + name);
    } else if (leftOut.empty()) {
      ExpectWindow(frame, picture, std::string("the window's ") + name);
    } else {
      if (const char* rewrite = std::getenv(kPictures.rewrite); rewrite && *rewrite) {
        ASSERT_TRUE(VunksTest::WritePng(kPictures.folder + "/" + picture + ".png", frame)) << picture;
      }
      VunksTest::DumpPicture(frame, kPictures.dump, picture);
      VunksTest::ExpectWindowFrameLeavingOut(frame, kPictures.folder, picture, boxes, leftOut,
                                             std::string("the window's ") + name);
    }
    ExpectControls(frame, picture.c_str(), boxes, controls, &VunksTest::NearLevel);
  }
  // The frame against the picture as ExpectWindow compares it, less the areas given too.
  static void ExpectWindowLeavingOut(const Frame& frame, const std::string& picture, const std::vector<Box>& leftOut,
                                     const std::string& what) {
    if (const char* rewrite = std::getenv(kPictures.rewrite); rewrite && *rewrite) {
      ASSERT_TRUE(VunksTest::WritePng(kPictures.folder + "/" + picture + ".png", frame)) << picture;
    }
    VunksTest::DumpPicture(frame, kPictures.dump, picture);
    Frame expected;
    ASSERT_TRUE(VunksTest::ReadPng(kPictures.folder + "/" + picture + ".png", expected)) << picture;
    ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height) << picture;
    const std::vector<bool> area = VunksTest::KeptWindowArea(frame, expected, {}, {}, leftOut);
    EXPECT_EQ(VunksTest::Mismatch(frame, expected, &area, &VunksTest::NearLevel), "") << what << " against " << picture;
  }
  static void ExpectWindow(const Frame& frame, const std::string& picture, const std::string& what) {
    if (const char* rewrite = std::getenv(kPictures.rewrite); rewrite && *rewrite) {
      ASSERT_TRUE(VunksTest::WritePng(kPictures.folder + "/" + picture + ".png", frame)) << picture;
    }
    VunksTest::ExpectWindowPicture(kPictures, frame, picture.c_str(), picture, what);
  }

  VunksTest::LoopbackWebService m_Service{"vunks-online-road-pictures"};
  ShellTest::XvfbServer m_X;
  VunksTest::TempFolder m_Shots{"vunks-online-road-shots"};
  std::string m_Config;
};

TEST_F(WindowRoads, TheMatchSettingsScreenPlayedByTheRoadsClientInAWindow) {
  const std::string out = Client("picture-settings", true, {{"opponentGuid", kBobGuid}});
  ASSERT_NE(out.find("road settings styles "), std::string::npos) << out;
  EXPECT_NE(out.find(" chosen FEText.Normal cards 0 go 1\n"), std::string::npos) << out;
  // The selected style's look in a window stands apart from the off-screen one's, beyond the
  // tolerance: the window has a picture of its own.
  ExpectShot(out, "MatchSettings", "WindowMatchSettings", kSettingsControls);
}

TEST_F(WindowRoads, TheInvitePanelPlayedByTheRoadsClientInAWindow) {
  Client("befriend", false, {{"friendGuid", kBobGuid}});
  const std::string out = Client("picture-invite", true);
  ExpectShot(out, "InvitePanel", "InvitePanel", kInviteControls);
}

TEST_F(WindowRoads, TheForgotPasswordCodeStepPlayedByTheRoadsClientInAWindow) {
  const std::string out = Client("picture-forgot-code", true);
  ExpectShot(out, "ForgotCode", "WindowForgotPasswordCode", kForgotCodeControls);
}

TEST_F(WindowRoads, TheForgotPasswordConnectingPanelPlayedByTheRoadsClientInAWindow) {
  // The service keeps its answer to the address back: the panel stays up for the shot.
  httplib::Client control("127.0.0.1", m_Service.ControlPort());
  const auto queued = control.Post("/fault?endpoint=initUser.php&kind=withhold&count=1", "", "text/plain");
  ASSERT_TRUE(queued && queued->status == 200);
  const std::string out = Client("picture-forgot-connecting", true);
  ExpectShot(out, "ForgotConnecting", "WindowForgotPasswordConnecting", kForgotConnectingControls);
}

// Alice with two finished games, against bob and carol: her social hub offers only its recent
// opponents. The games are completed first by headless runs of the client. The service's clock
// stands still where the test puts it, so that the games end at the off-screen run's times and
// the recent opponents' dates (in UTC and the C locale, main) are the same on every run.
class WindowSocialRoad : public WindowRoads {
 protected:
  static constexpr int64_t kCarolsEndMs = (1767139200 + 13 * 3600 + 5 * 60) * int64_t{1000};
  static constexpr int64_t kBobsEndMs = int64_t{1767225600} * 1000;

  std::vector<std::string> MoreServiceArgs() const override { return {"--clock-ms", std::to_string(kCarolsEndMs)}; }

  // Carol's game ended (she won it), then bob's, the latest (alice won it), each at its time.
  void CompleteTheGames() {
    Client("complete-game", false, {{"first", "2"}});
    httplib::Client control("127.0.0.1", m_Service.ControlPort());
    const auto moved =
        control.Post("/clock?advanceMs=" + std::to_string(kBobsEndMs - kCarolsEndMs), "", "text/plain");
    ASSERT_TRUE(moved && moved->status == 200);
    Client("complete-game", false, {{"first", "1"}});
  }

  std::string Fixtures() const override {
    return std::string(R"({"accounts": [{"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
           R"(", "password": ")" + kAlicePassword + R"("},
                         {"guid": 2, "name": "bob", "email": "bob@example.invalid", "password": "bob-pass-88",
                          "avatars": [3, 0, 0]},
                         {"guid": 3, "name": "carol", "avatars": [2, 0, 0]}],
               "games": [{"id": 1, "players": [1, 2], "turns": 4, "leading": 0, "finalTurn": true},
                         {"id": 2, "players": [1, 3], "turns": 4, "leading": 1, "finalTurn": true}]})";
  }
};

TEST_F(WindowSocialRoad, TheSocialHubOfferingItsRecentOpponentsInAWindow) {
  CompleteTheGames();
  const std::string out = Client("picture-social", true);
  ExpectShot(out, "Social", "WindowSocial", kSocialControls);
}

TEST_F(WindowSocialRoad, TheRecentOpponentsWithTheFirstSelectedInAWindow) {
  CompleteTheGames();
  const std::string out = Client("picture-recent-players", true, {{"cells", "2"}});
  EXPECT_NE(out.find("road recent-players cells 2 selected [bob]\n"), std::string::npos) << out;
  // The dates the cells show, at the times the service's clock stood when each game ended.
  EXPECT_NE(out.find("road recent-player-date contact0 [01/01/26 00:00:00]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("road recent-player-date contact1 [12/31/25 13:05:00]\n"), std::string::npos) << out;
  // The cells are made when the previous games arrive, and their tilts are drawn then from the
  // random stream that the friends refresh's answer, which comes before or after them, draws
  // from too: the list is left out (the off-screen picture holds the cells, and their texts are
  // checked above); the rest of the screen, the avatar and the buttons compared.
  ExpectShot(out, "RecentPlayers", "WindowRecentPlayers", kWindowRecentPlayersControls, {"GnrcScrnRightPanel"});
}

// Alice's ranked match against bob, played by the program itself as the asynchronous matches'
// runs play it (/ONLINE, the turns from their pad script), each player in a home of their own
// kept between the runs: alice's placement and bob's (he joins), then her first shot and his;
// her next run, in a window, opens the match and replays bob's shot, and the received turn's
// pop-up stands over the dimmed match (the first turns bring none: a placement is not replayed
// with one); /RECEIVESHOT saves that frame before the pop-up is answered. The pop-up alone is
// compared, where the off-screen run placed it: the match behind it is the service's and the
// turns', which other changes move.
class WindowReceiveRoad : public WindowRoads {
 protected:
  // The brightest channel of what the off-screen picture shows behind the pop-up (black dimmed).
  static constexpr uint8_t kBehindLevel = 8;

  // Nobody at first: the players register through their first runs, as the matches' runs do.
  std::string Fixtures() const override { return R"({"accounts": []})"; }

  // The program's run of that script as the player, headless or in the window; its output, the
  // exit code checked unless anyExit.
  std::string Program(const std::string& player, const std::string& script, bool window,
                      std::vector<std::string> more = {}, bool anyExit = false) {
    const std::string home = m_Service.Folder().File(player);
    std::map<std::string, std::string> env = VunksTest::WindowEnvironment(m_X.GetDisplay(), home + "/share");
    env["HOME"] = home;
    env["XDG_STATE_HOME"] = home + "/state";
    if (!window) {
      env["DISPLAY"] = "";
      env["WAYLAND_DISPLAY"] = "";
    }
    const std::string file = m_Service.Folder().File(player + "-" + std::to_string(m_Runs++) + ".online");
    std::ofstream(file) << script;
    // On the clock of its frames, as the asynchronous matches' runs play.
    std::vector<std::string> args{"/ONLINECONFIG:" + m_Config, "/ONLINE:" + file, "/UNPACED"};
    args.insert(args.end(), more.begin(), more.end());
    ShellTest::ProgramRun run(args, env);
    const int code = run.FinishWithin(150000);
    if (anyExit)
      EXPECT_NE(code, -1) << script << ":\n" << run.GetOutput();
    else
      EXPECT_EQ(code, 0) << script << ":\n" << run.GetOutput();
    return run.GetOutput();
  }
  int m_Runs = 0;
};

TEST_F(WindowReceiveRoad, TheReceivedTurnsPopUpOverTheDimmedMatchInAWindow) {
  ASSERT_EQ(Shoot().error, "");
  const std::string pads = std::string(VUNKS_ASYNC_MATCH_PADS) + "/Bazooka.txt";
  const std::string ranked = "async-ranked " + pads + " SuddenDeath expect result=1\n";
  const std::string alice = std::string("newuser ") + kAliceEmail + " alice " + kAlicePassword + " expect result=1\n";
  const std::string bob = std::string("newuser ") + kBobEmail + " bob " + kBobPassword + " expect result=1\n";
  // Alice's runs all in the window: a headless run leaves its display's size in her saved
  // display settings, which a window then takes up.
  const std::string first = Program("alice", alice + ranked, true);
  ASSERT_NE(first.find(" new turn 1\n"), std::string::npos) << first;
  const std::string second = Program("bob", bob + ranked, false);
  ASSERT_NE(second.find(" joined turn 2\n"), std::string::npos) << second;
  const std::string turn = "saved expect result=1\nasync-turn " + pads + " expect result=1\n";
  const std::string third = Program("alice", turn, true);
  // Alice's own shot may end the match at once (the land and the Vunks' places come from the
  // service's seed): then no received turn follows.
  if (third.find(" winner ") != std::string::npos || third.find(" draw\n") != std::string::npos)
    GTEST_SKIP() << "the match ended in alice's first shot:\n" << third;
  ASSERT_NE(third.find(" sent turn 3 result 1\n"), std::string::npos) << third;
  const std::string fourth = Program("bob", turn, false);
  ASSERT_NE(fourth.find(" sent turn 4 result 1\n"), std::string::npos) << fourth;
  const std::string picture = m_Shots.File("ReceiveTurn.bmp");
  // Whether both sides' checks of the replayed turn agree is the asynchronous matches' own
  // end-to-end test's to say: this run's exit code is not (a step whose check differs fails).
  const std::string out = Program("alice", turn, true, {"/RECEIVESHOT:" + picture}, true);
  EXPECT_EQ(out.find("running headless"), std::string::npos) << out;
  EXPECT_NE(out.find(" resumed turn 5\n"), std::string::npos) << out;
  // The pop-up shown once, its frame saved before its answer.
  const std::string popUp = std::string("front end screen ") + Q7_AsyncReceiveScreen::kName + "\n";
  const size_t saved = out.find("saved the frame of the received turn's pop-up\n");
  ASSERT_NE(saved, std::string::npos) << out;
  ASSERT_NE(out.find(popUp, saved), std::string::npos) << out;
  EXPECT_EQ(out.find(popUp, out.find(popUp) + 1), std::string::npos) << out;
  // After OK the replayed turn goes on (it may end the match, as the service's seed has it).
  EXPECT_NE(out.find(" start state ", out.find(popUp)), std::string::npos) << out;
  Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(picture, frame)) << out;
  if (const char* rewrite = std::getenv(kPictures.rewrite); rewrite && *rewrite) {
    ASSERT_TRUE(VunksTest::WritePng(kPictures.folder + "/WindowReceiveTurn.png", frame));
  }
  VunksTest::DumpPicture(frame, kPictures.dump, "WindowReceiveTurn");
  // Each control's rectangle holds the match too, around the tilted panel: only the pop-up's own
  // pixels are compared, those that the off-screen picture (the pop-up over black) draws away
  // from black, all round (its edges blend with what lies behind). The OK band's tilt is drawn
  // when the pop-up opens, from the random stream the replayed match has drawn from (whose seed
  // is the service's): its rectangle is left out. The window's pointer stands at the display's
  // centre, over the panel: left out too.
  Frame expected, overBlack;
  ASSERT_TRUE(VunksTest::ReadPng(kPictures.folder + "/WindowReceiveTurn.png", expected));
  ASSERT_TRUE(VunksTest::ReadPng(kPictures.folder + "/ReceiveTurn.png", overBlack));
  ASSERT_TRUE(frame.width == expected.width && frame.height == expected.height && frame.width == overBlack.width &&
              frame.height == overBlack.height);
  const auto drawn = [&overBlack](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= overBlack.width || py >= overBlack.height) return false;
        const uint8_t* p = overBlack.At(px, py);
        if (std::max({p[0], p[1], p[2]}) <= kBehindLevel) return false;
      }
    return true;
  };
  const auto band = Shoot().receiveTurn.boxes.find("OkButton");
  ASSERT_NE(band, Shoot().receiveTurn.boxes.end());
  const auto inBand = [&band](int x, int y) {
    return x >= band->second.x0 && x < band->second.x1 && y >= band->second.y0 && y < band->second.y1;
  };
  for (const std::string& control : kWindowReceiveTurnControls) {
    const auto it = Shoot().receiveTurn.boxes.find(control);
    ASSERT_NE(it, Shoot().receiveTurn.boxes.end()) << control;
    const Box& b = it->second;
    ASSERT_TRUE(b.x1 > b.x0 && b.y1 > b.y0) << control << " is not shown";
    std::vector<bool> area(static_cast<size_t>(frame.width) * frame.height, false);
    size_t compared = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x)
        if (drawn(x, y) && !inBand(x, y) && !VunksTest::WindowOnlyPixel(frame, expected, x, y)) {
          area[static_cast<size_t>(y) * frame.width + x] = true;
          ++compared;
        }
    EXPECT_GT(compared, static_cast<size_t>((b.x1 - b.x0) * (b.y1 - b.y0)) / 4) << control;
    EXPECT_EQ(VunksTest::Mismatch(frame, expected, &area, &VunksTest::NearLevel), "") << control << " of WindowReceiveTurn";
  }
}

// Alice with her three friends and the player she has blocked, each with the avatar of the
// off-screen run.
class WindowOpponentRoad : public WindowRoads {
 protected:
  std::string Fixtures() const override {
    std::string accounts = std::string(R"({"guid": 1, "name": "alice", "email": ")") + kAliceEmail +
                           R"(", "password": ")" + kAlicePassword + R"(", "avatars": [1, 2, 3]})";
    std::string friends, blocked;
    int guid = 2;
    for (const Listed& u : kAlicesFriends) {
      accounts += R"(, {"guid": )" + std::to_string(guid) + R"(, "name": ")" + u.name + R"(", "avatars": [)" +
                  std::to_string(u.avatars[0]) + ", " + std::to_string(u.avatars[1]) + ", " +
                  std::to_string(u.avatars[2]) + "]}";
      friends += (friends.empty() ? "" : ", ") + std::to_string(guid++);
    }
    for (const Listed& u : kAlicesBlocked) {
      accounts += R"(, {"guid": )" + std::to_string(guid) + R"(, "name": ")" + u.name + R"(", "avatars": [)" +
                  std::to_string(u.avatars[0]) + ", " + std::to_string(u.avatars[1]) + ", " +
                  std::to_string(u.avatars[2]) + "]}";
      blocked += (blocked.empty() ? "" : ", ") + std::to_string(guid++);
    }
    return R"({"accounts": [)" + accounts + R"(], "lists": [{"owner": 1, "kind": "friends", "members": [)" + friends +
           R"(]}, {"owner": 1, "kind": "blocked", "members": [)" + blocked + "]}]}";
  }
};

// Alice's road in a window: from the games screen's Go to the game type screen, Friendly, the
// game's friends, the block list by its entry, and back on the find-opponent screen the search
// for bob and his page. A window's frames have pictures of their own: the game pushes these
// screens after draws of its own that the off-screen run, which pushes them itself, does not
// make, so their controls lie at other tilts.
TEST_F(WindowOpponentRoad, TheRoadToAnOpponentPlayedByTheRoadsClientInAWindow) {
  const std::string out = Client("picture-opponent-road", true,
                                 {{"selected", kSelectedFriend}, {"friends", "3"}, {"blocked", "1"}, {"opponent", "bob"},
                                  {"a1", "3"}, {"a2", "2"}, {"a3", "1"}});
  EXPECT_NE(out.find("road friends-list friends cells 3 selected [carol] "), std::string::npos) << out;
  EXPECT_NE(out.find("road friends-list block cells 1 selected [eve] "), std::string::npos) << out;
  EXPECT_NE(out.find("road view-user name [bob] avatar 3 2 1 add 0 block 1 invite 1\n"), std::string::npos) << out;
  for (const auto& [name, controls] : std::vector<std::pair<const char*, std::vector<std::string>>>{
           {"GameType", kGameTypeControls},
           {"FindOpponent", kFindOpponentControls},
           {"FriendsList", kFriendsListControls},
           {"BlockList", kBlockListControls},
           {"ViewUser", kViewUserControls}}) {
    SCOPED_TRACE(name);
    ExpectShot(out, name, std::string("Window") + name, controls);
  }
}

// Alice with a daily bonus waiting: her seventh day (the service's day 14), 100 coins and a gold
// card pack.
class WindowDailyBonusRoad : public WindowRoads {
 protected:
  std::string Fixtures() const override {
    std::string fixtures = WindowRoads::Fixtures();
    fixtures.pop_back();  // the closing brace
    return fixtures + R"(, "pending": [{"owner": 1, "type": 1, "text": "coin=100,CardPackGold=1", "number": 14}]})";
  }
};

// The daily bonus's panel over the main menu in a window, slid down by alice's sign-in with the
// local generator seeded before it: the title, the day's line naming both rewards, the strip of
// six ticks and today's coin over its fan of cards, Accept; the shot is taken once the sign-in's
// "Signed in" notice has gone again. The dressed figure left of the texts idles from the frame
// the sign-in's reply made the panel in, which the service's pace moves from run to run: its
// column (from the panel's left side to the texts', from the come-back line up to the window's
// top, since the hat stands above the panel's edge) is left out; the off-screen picture
// (DailyBonus.png) holds it.
TEST_F(WindowDailyBonusRoad, TheSeventhDaysPanelOverTheMainMenuInAWindow) {
  const std::string out = Client("picture-daily-bonus", true);
  const std::map<std::string, Box> boxes = VunksTest::PrintedBoxes(out);
  ASSERT_TRUE(boxes.count("DailyBonusPanel") && boxes.count("titleText") && boxes.count("nextText")) << out;
  Frame frame;
  ASSERT_TRUE(VunksTest::ReadPng(m_Shots.File("DailyBonus.png"), frame)) << out;
  const Box figure{boxes.at("DailyBonusPanel").x0, boxes.at("nextText").y0, boxes.at("titleText").x0, frame.height};
  ASSERT_TRUE(figure.x1 > figure.x0 && figure.y1 > figure.y0) << out;
  ExpectWindowLeavingOut(frame, "WindowDailyBonus", {figure}, "the window's daily bonus");
  ExpectControls(frame, "WindowDailyBonus", boxes, kDailyBonusControls, &VunksTest::NearLevel);
}

// The program itself: signed in through /ONLINE with bob as her friend, /SCREEN shows the contact
// cell screen, /INPUT presses the cell and /SHOT saves the frame with the panel open.
TEST_F(WindowRoads, TheProgramShowsTheInvitePanelOverTheContactCellScreenInAWindow) {
  Client("befriend", false, {{"friendGuid", kBobGuid}});
  const VunksTest::TempFolder folder("vunks-online-road-program");
  // The online steps keep the run going while the input plays and the shot is taken.
  const std::string online = folder.Path() + "/signin.online";
  std::ofstream(online) << "login " << kAliceEmail << " " << kAlicePassword
                        << " expect result=1 code=0\nfriends-refresh expect result=1\nwait 2000\n";
  // A click in the display's middle, where the cell lies, once the steps have signed in and the
  // cell shows bob.
  const std::string input = folder.Path() + "/press.input";
  std::ofstream(input) << "300 move 240 160\n301 button down left\n302 button up left\n306 move 240 160\n";
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/ONLINECONFIG:" + m_Config, "/ONLINE:" + online, "/SCREEN:ContactCellScreen", "/INPUT:" + input}, 400, kWidth,
      kHeight);
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen ContactCellScreen"), std::string::npos) << shot.output;
  EXPECT_EQ(shot.output.find(kAlicePassword), std::string::npos);
  ExpectWindow(shot.frame, "ProgramInvitePanel", "the program's invite panel");
  // The panel's controls on their own, where the off-screen run placed them. The program keeps
  // the front end's backdrop behind the panel, which shows through its buttons, so its frame is
  // compared with a picture of its own rather than with InvitePanel.png's black.
  ASSERT_EQ(Shoot().error, "");
  ExpectControls(shot.frame, "ProgramInvitePanel", Shoot().invite.boxes, kInviteControls, &VunksTest::NearLevel);
}

}  // namespace

int main(int argc, char** argv) {
  // The recent opponents' dates, in one zone and one language on every machine.
  setenv("TZ", "UTC", 1);
  setenv("LC_ALL", "C", 1);
  return VunksTest::RunPictureTests(argc, argv);
}
