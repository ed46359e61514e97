// The find-opponent screen over the real online services on the scripted connection: its five
// choices and how the friends refresh enables them, a refresh that fails, the busy guard of the
// two platform choices, the social-network route over a scripted account facade and the real
// friend picker (the look-up by the network's id, the avatar, the invitation, a picker closed
// without a choice), the address-book route over a scripted picker and as this desktop's window
// controller answers it, the random match through the version query, the other two choices,
// the navigation, and what leaving does to replies still under way.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncFindOpponentScreen;
using FrontEndHarness::UiWorld;

// A GUID in the 8-4-4-4-12 form, 36 characters. The look-up tests build their unusable replies by
// shortening or altering this value, so changing it means changing those literals too.
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr const char* kUpToDate = "0.1";
// Answered to the version query, this value brings up the version prompt and keeps the random
// match from being requested, while kUpToDate lets the request go out.
constexpr const char* kNewer = "999.0";
constexpr const char* kNoVersion = "latest";  // no version text: the query fails

// What the account facade's platform side was asked for.
struct SocialCalls {
  // Counted by the lambdas that Find installs. They open no picker and send no invitation, so a
  // test has to supply the friend's choice itself.
  int selects = 0, invites = 0;
};
// Global because the lambdas that count into it capture nothing. Find's constructor sets it back
// to zero, so the numbers a test compares belong to that test's own Find.
SocialCalls g_Social;

// The texts are short and differ from one another, so a test can tell from the message alone which
// pop-up is open: "Lost" for the failed refresh, "Invite?" for a friend without an account, "No
// contacts" for the address book.
OnlineOptions Options() {
  OnlineOptions options;
  options.texts = {{"FEText.ChooseOpponent", "Play Online"},
                   {"FEText.Contacts", "Contacts"},
                   {"FEText.ViaFaceBook", "Social"},
                   {"FEText.Duzuz3Friends", "Friends"},
                   {"FEText.FindPlayer", "Find"},
                   {"FEText.RandomFriendly", "Random"},
                   {"FEText.FBInvitePopup", "Invite?"},
                   {"FEText.Yes", "Yes"},
                   {"FEText.No", "No"},
                   {"FEText.Ok", "OK"},
                   {"FEText.ConnectionLost.Message", "Lost"},
                   {"FEText.AddressBookAccessError", "No contacts"},
                   {"FeText.Facebook.ChooseFriend", "Choose"},
                   {"FEText.Go", "Go"}};
  return options;
}

// The facade is one instance for the whole process, so a sign-in or a chosen friend would carry
// over into the next case if Find did not reset it at both ends.
VunksOSXFacebookWrapper* Social() { return VunksOSXFacebookWrapper::GetInstance(); }

// A successful reply is a status of 0, a caret and the value. The tests for a player who does not
// exist send "-1^" instead.
std::string Found(const char* guid) { return std::string("0^") + guid; }
// An avatar reply: the value as the service writes it.
std::string AvatarReply(uint32_t value) { return "0^" + std::to_string(value); }

// The screen as the game opens it, signed in as alice with these friends, the facade and the
// address book as a fresh start leaves them.
struct Find {
  // Has to run before Open: the screen, its search panel and the screens it leads to are created
  // by class id, so their classes must be in place first. The reset of the address book and the
  // facade comes before the sign-in, so the screen starts without an earlier pick.
  explicit Find(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncFindOpponentScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_FriendSearchMan, Q7_FriendSearchMan::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchSettingsScreen, Q7_AsyncMatchSettingsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_FacebookFriendSelectionPanel, Q7_FacebookFriendSelectionPanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_FriendsList, Q7_FriendsList::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_Contact_GridItem, Q7_Contact_GridItem::StaticClass());
    AddressBookContacts::GetInstance()->ResetForTests();
    Social()->ResetForTests();
    g_Social = {};
    VunksOSXFacebookWrapper::PlatformCalls calls;
    calls.selectFriends = [] { ++g_Social.selects; };
    calls.sendInvite = [] { ++g_Social.invites; };
    VunksOSXFacebookWrapper::SetPlatformCalls(calls);
    o.SignIn();
  }
  // Takes the counting calls out again and clears both singletons, which outlive the fixture's
  // world. This also runs when a fatal assertion returns early from the test body, because f is a
  // local of that body.
  ~Find() {
    VunksOSXFacebookWrapper::SetPlatformCalls({});
    Social()->ResetForTests();
    AddressBookContacts::GetInstance()->ResetForTests();
  }
  // Not copyable, because the destructor resets shared state: a copy going out of scope would
  // remove the platform calls while the first object still needs them.
  Find(const Find&) = delete;
  Find& operator=(const Find&) = delete;

  // Pushed; with answer, both friends lists answered (friends, then the blocked ones).
  Screen* Open(const std::vector<Player>& friendsList = {{kBob, "bob"}}, bool answer = true) {
    // The three frames give the screen time to open and send its refresh before a reply is
    // offered. With answer false the friends list passed in is not used, and the caller sends the
    // replies itself.
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    if (answer) {
      // EXPECT rather than ASSERT, because a fatal assertion of gtest can stand only in a function
      // returning void. Callers check the returned screen instead.
      EXPECT_TRUE(o.AnswerEnciphered(UserListPayload(friendsList)));
      EXPECT_TRUE(o.AnswerEnciphered(UserListPayload({})));
      o.ui.Frames(2);
    }
    return S();
  }
  // Looked up afresh at each call, so it turns null as soon as another screen is current. A pop-up
  // or a panel leaves it valid, since those open on the screen itself.
  Screen* S() const { return dynamic_cast<Screen*>(o.Current()); }
  BaseGridItem* Cell(uint32_t choice) const { return S() ? S()->GetChoice(choice) : nullptr; }
  // A null window counts as not usable. With the screen gone, the five choices therefore read as
  // five times false, just like a disabled list, and a test expecting false should first make sure
  // that S() is not null.
  static bool Usable(const BaseWindow* w) { return w && !w->HasFlag(BaseWindow::kFlagDisabled, true); }
  // Whether each choice can be pressed now, the list's own flag included.
  std::vector<bool> Usable() const {
    std::vector<bool> usable;
    for (uint32_t i = 0; i < Screen::kChoiceCount; ++i) usable.push_back(Usable(Cell(i)));
    return usable;
  }
  // The click is sent whether or not the cell is enabled, which lets tests show that a disabled
  // choice ignores it. The assertion leaves only this helper, so the test carries on after a
  // failure here.
  void Press(uint32_t choice, int frames = 3) {
    ASSERT_NE(Cell(choice), nullptr);
    o.ui.Click(UiWorld::Info(Cell(choice)));
    o.ui.Frames(frames);
  }
  // The look-ups sent, as "kind:value".
  std::vector<std::string> Searches() const {
    std::vector<std::string> out;
    for (const ScriptedOnline::Request& r : o.Sent("", "get_guid"))
      out.push_back(r.Param("CredentialsType") + ":" + r.Param("CredentialsValue"));
    return out;
  }
  // The social route up to the facade's picker: signed in, the choice pressed.
  void StartSocial() {
    // The sign-in comes before the screen is opened because the refresh decides whether the social
    // choice is enabled. Without it the assertion on that choice below would fail.
    Social()->OnLoggedIn();
    // A fatal failure ends this helper but not the test that called it, which is why the callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Usable(Cell(Screen::kSocialFriends)));
    Press(Screen::kSocialFriends);
    ASSERT_TRUE(S()->IsWaitingForFacebook());
  }
  // The pop-up's button (0: the first text) pressed.
  void PressPopUp(uint32_t button) {
    Q7_PopUpPanel* popUp = o.PopUp();
    ASSERT_NE(popUp, nullptr);
    o.ui.Frames(30);  // it slides in
    ASSERT_NE(popUp->GetButton(button), nullptr);
    ASSERT_TRUE(o.ui.Click(o.Current()->GetPanelParentWindow(), popUp->GetButton(button)->GetName().c_str()));
    // Time for the press to take effect, so the caller can check the resulting screen or the
    // invitation count straight away.
    o.ui.Frames(30);
  }
  std::string Focus() const { return S() ? S()->GetNavigation().GetSelected().c_str() : ""; }
  Q7_AsyncMatchSettingsScreen* Settings() const { return dynamic_cast<Q7_AsyncMatchSettingsScreen*>(o.Current()); }

  // Held by reference: the fixture's world must outlive this object, which holds when Find is a
  // local of the function that receives the world.
  OnlineScreens& o;
};

// ---- The choices and the refresh ---------------------------------------------------------------

TEST(AsyncFindOpponentScreen, TheFiveChoicesInOrderWithTheirTextsAndIcons) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        ASSERT_NE(f.Open(), nullptr);
        const GridList* list = f.S()->GetChoiceList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 5u);
        struct Want {
          const char* name;
          const char* text;
          int32_t icon;
          float rotation;
        };
        // Compared exactly and in this order. The position matters as well as the name, because
        // the tests address a choice by its index, and the vectors from Usable() list the states
        // in the same order.
        const Want want[] = {{"Device_Contacts", "Contacts", 361, 0.0f},
                             {"Facebook_Contacts", "Social", 142, -0.1f},
                             {"Vunks_Friends", "Friends", 203, 0.0f},
                             {"find_player", "Find", 278, 0.0f},
                             {"random_uesr", "Random", 38, 0.0f}};
        for (uint32_t i = 0; i < 5; ++i) {
          SCOPED_TRACE(want[i].name);
          auto* cell = dynamic_cast<Q7_IconTextGridItem*>(list->GetItem(i));
          ASSERT_NE(cell, nullptr);
          EXPECT_STREQ(cell->GetName().c_str(), want[i].name);
          EXPECT_STREQ(cell->GetText().c_str(), want[i].text);
          EXPECT_EQ(cell->GetIconGraphicId(), want[i].icon);
          EXPECT_FLOAT_EQ(cell->GetIconRotation(), want[i].rotation);
        }
        // The search panel waits hidden on the screen.
        Q7_FriendSearchMan* panel = f.S()->GetSearchPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_STREQ(panel->GetName().c_str(), "FriendSearchPanel");
        EXPECT_FALSE(panel->HasPanelFlag(BasePanel::kShown));
        // Set while the screen is open. The test that leaves during a look-up checks the other
        // half, that leaving lifts it again.
        EXPECT_TRUE(o.w.frontEnd->IsSuppressingInvites()) << "invitation pop-ups are held back";
      },
      Options());
}

TEST(AsyncFindOpponentScreen, TheRefreshEnablesTheListWithFriendsAndSocialChoicesByTheirState) {
  struct Case {
    const char* what;
    size_t friends;
    bool socialSignedIn;
    std::vector<bool> usable;
  };
  // The columns are contacts, social, friends, find and random. Just two of them vary: the second
  // follows the sign-in to the network, the third is true once there is at least one friend. The
  // four rows cover all combinations of the two.
  const Case cases[] = {
      {"no friends, not signed in to the network", 0, false, {true, false, false, true, true}},
      {"two friends, not signed in", 2, false, {true, false, true, true, true}},
      {"no friends, signed in", 0, true, {true, true, false, true, true}},
      {"one friend, signed in", 1, true, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Find f(o);
          if (c.socialSignedIn) Social()->OnLoggedIn();
          std::vector<Player> friendsList;
          for (size_t i = 0; i < c.friends; ++i) {
            // The literal is a GUID without its last digit and the remainder supplies it, so the
            // length stays at 36: friend 0 ends in 6660, friend 1 in 6661. The ids stay distinct
            // for up to ten friends.
            const std::string guid = "b0b0b0b0-1111-4222-8333-44445555666" + std::to_string(i % 10);
            friendsList.push_back({guid, "friend" + std::to_string(i)});
          }
          // Opened without answers, so the state before the first reply and between the two
          // replies can be checked.
          ASSERT_NE(f.Open(friendsList, false), nullptr);
          EXPECT_EQ(f.Usable(), std::vector<bool>(5, false)) << "disabled while the refresh runs";
          // A press meanwhile does nothing.
          f.Press(Screen::kRandom);
          // The version query is the first thing a random match sends, so its absence shows that
          // the press did not get through.
          EXPECT_TRUE(o.Sent("version_osx").empty());
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(friendsList)));
          EXPECT_EQ(f.Usable(), std::vector<bool>(5, false)) << "the blocked list is still to come";
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
          o.ui.Frames(2);
          EXPECT_EQ(f.Usable(), c.usable);
        },
        Options());
  }
}

TEST(AsyncFindOpponentScreen, AFailedRefreshShowsTheConnectionLostAndItsButtonLeads) {
  for (const bool useBack : {false, true}) {
    SCOPED_TRACE(useBack ? "the back key" : "the pop-up's button");
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Find f(o);
          ASSERT_NE(f.Open({}, false), nullptr);
          // Every attempt of the friends list fails.
          for (int i = 0; i < 60 && !o.PopUp(); ++i) {
            // A failed request is tried again, so one failure is not enough. The inner loop fails
            // whatever is waiting now, and the frame after it lets the service send its next
            // attempt. The limit of 60 rounds ends the test if no pop-up ever comes.
            while (o.online.connector.AnswerOldest(ScriptedReply::Failure())) {
            }
            o.ui.Frames(1);
          }
          o.ui.Frames(3);
          // The pop-up stands on the screen and does not replace it. The check also gives the one
          // on the choices below its meaning, since those would read as disabled without a screen
          // too.
          ASSERT_NE(f.S(), nullptr);
          EXPECT_EQ(o.PopUpMessage(), "Lost");
          EXPECT_EQ(f.Usable(), std::vector<bool>(5, false));
          if (useBack) {
            // The same wait that PressPopUp makes for the pop-up to slide in, so both ways out
            // start from the same state.
            o.ui.Frames(30);
            o.Back(30);
          } else {
            f.PressPopUp(0);
          }
          EXPECT_EQ(o.Shown(), "TestScreenA") << "back on the screen below";
        },
        Options());
  }
}

// ---- The busy guard ----------------------------------------------------------------------------

TEST(AsyncFindOpponentScreen, ThePlatformChoicesDoNothingWhileAnythingIsUnderWay) {
  struct Case {
    const char* what;
    void (*arrange)(OnlineScreens&);
  };
  // Each row sets up one reason on its own, so a reason dropped from the guard fails under its own
  // name. The entries are plain function pointers, so the lambdas cannot capture and take the
  // fixture's world as a parameter.
  const Case cases[] = {
      {"a match request pending", [](OnlineScreens& o) { o.match.RequestFriendlyMatch(kBob); }},
      {"the web service busy",
       [](OnlineScreens& o) { (void)o.server->FindUserGuidAny("carol", ZelPtr<FrontEndCallback>()); }},
      {"the game being built", [](OnlineScreens&) { g_Flow.state = 4; }},
      {"the game running", [](OnlineScreens&) { g_Flow.state = 5; }},
      {"the program shutting down", [](OnlineScreens&) { g_Flow.state = 7; }},
      {"a game start asked for", [](OnlineScreens&) { g_Flow.request = 2; }},
      {"quitting asked for", [](OnlineScreens&) { g_Flow.request = 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Find f(o);
          // Signed in to the network, so that the sign-in cannot be what keeps the social choice
          // from acting.
          Social()->OnLoggedIn();
          ASSERT_NE(f.Open(), nullptr);
          // Arranged after Open, because the refresh must have been answered first: the choices
          // are then enabled, and the arranged state is what remains to stop them.
          c.arrange(o);
          o.ui.Frames(1);
          // The handlers are called directly instead of clicking the cells. A click could be
          // stopped by a disabled cell, and the test is about the guard inside the handlers.
          f.S()->OnDeviceContacts();
          f.S()->OnFacebookContacts();
          o.ui.Frames(3);
          EXPECT_FALSE(AddressBookContacts::GetInstance()->GetState(nullptr)) << "no picker";
          EXPECT_EQ(g_Social.selects, 0);
          EXPECT_FALSE(f.S()->IsWaitingForFacebook());
          EXPECT_FALSE(f.S()->GetSearchPanel()->IsContactPickPending());
        },
        Options());
  }
}

// ---- The social route --------------------------------------------------------------------------

TEST(AsyncFindOpponentScreen, ASocialPickIsLookedUpByItsIdAndItsAvatarLeadsToTheMatchSettings) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        ASSERT_NO_FATAL_FAILURE(f.StartSocial());
        EXPECT_EQ(g_Social.selects, 1);
        EXPECT_TRUE(f.S()->GetNavigation().IsSuspended());
        // A second press while the picker is open does nothing.
        f.Press(Screen::kSocialFriends);
        EXPECT_EQ(g_Social.selects, 1);
        // The keys move nothing while waiting.
        const std::string focus = f.Focus();
        // Down would move the focus and select would press what has it. The focus was copied into
        // a string beforehand, so the comparison is with its value before the keys.
        o.Key(kKeyDown);
        o.Key(kKeySelect);
        EXPECT_EQ(f.Focus(), focus);
        EXPECT_TRUE(o.Sent("version_osx").empty());
        // The mouse is the game's again at every update of the wait.
        OSXInput::GetInstance()->ReleaseMouse();
        o.ui.Frames(2);
        EXPECT_FALSE(OSXInput::GetInstance()->IsMouseReleased());

        // The picker's choice, with mark-up in the name.
        const std::string name = "%COL(255,0,0)%Bob\xff" + std::string(200, 'b');
        // The invalid byte stands at the end of its literal and the run of b is added separately,
        // because a hex escape takes in all hex digits that follow it and b is one. Setting the
        // invitee stands for the picker's answer, and the waiting screen picks it up in the next
        // frames.
        Social()->SetInvitee(XString(name.c_str()), XString("fb-1234"));
        o.ui.Frames(3);
        EXPECT_FALSE(f.S()->IsWaitingForFacebook());
        EXPECT_FALSE(f.S()->GetNavigation().IsSuspended());
        ASSERT_TRUE(o.Until([&] { return !f.Searches().empty(); }, 50));
        EXPECT_EQ(f.Searches(), std::vector<std::string>{"external_id:fb-1234"});
        ASSERT_TRUE(o.AnswerEnciphered(Found(kBob)));
        ASSERT_TRUE(o.Until([&] { return !o.Sent("", "get_avatar").empty(); }, 50));
        EXPECT_EQ(o.Sent("", "get_avatar")[0].Param("guid"), kBob);
        // The value is 197121, three bytes with the lowest first: 1, 2 and 3. The avatar id
        // expected below is the lowest one.
        ASSERT_TRUE(o.AnswerEnciphered(AvatarReply(1 + 2 * 256 + 3 * 65536)));
        ASSERT_TRUE(o.Until([&] { return f.Settings() != nullptr; }, 20));
        EXPECT_STREQ(f.Settings()->GetOpponentId().c_str(), kBob);
        // Valid UTF-8 of at most 124 characters, its mark-up as it came: the settings screen
        // escapes it where it shows it, once.
        XString cut = TextMan::ReplaceInvalidUtf8(name.c_str());
        // The name has 218 characters once the invalid byte has become one replacement character:
        // 14 of mark-up, 3 of "Bob", that one and 200 times b. Cutting at 124 keeps 106 of the b.
        // Counted in bytes the cut would fall elsewhere, as the replacement character takes three.
        cut.TruncateChars(124);
        EXPECT_STREQ(f.Settings()->GetOpponentName().c_str(), cut.c_str());
        // Finding the text at position 0 means that the name starts with it. The literal spells
        // out the replacement character's bytes, so this check does not depend on TextMan, which
        // produced the expected value above.
        EXPECT_EQ(std::string(cut.c_str()).rfind("%COL(255,0,0)%Bob\xef\xbf\xbd", 0), 0u);
        EXPECT_EQ(f.Settings()->GetOpponentAvatarId(), 1);
        EXPECT_EQ(f.Settings()->GetGameId(), -1);
      },
      Options());
}

TEST(AsyncFindOpponentScreen, AFailedAvatarLookUpLeavesTheScreenUsable) {
  struct Case {
    const char* what;
    ScriptedReply reply;
  };
  const auto text = [](const std::string& payload) { return ScriptedReply::Text(ScriptedOnline::Enciphered(payload)); };
  // The second reply is 2 to the power of 24, the first value that needs a fourth byte. It arrives
  // as a successful reply and still must not be used.
  const Case cases[] = {
      {"no such player", text("-1^")},
      {"a value past three bytes", text(AvatarReply(16777216))},
      {"the request failed", ScriptedReply::Failure()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Find f(o);
          ASSERT_NO_FATAL_FAILURE(f.StartSocial());
          Social()->SetInvitee(XString("Bob"), XString("fb-1"));
          ASSERT_TRUE(o.Until([&] { return o.Waiting() > 0; }, 50));
          ASSERT_TRUE(o.AnswerEnciphered(Found(kBob)));
          ASSERT_TRUE(o.Until([&] { return !o.Sent("", "get_avatar").empty(); }, 50));
          // Both counts are needed: a failed request may be waiting to be sent again while the
          // connection has nothing open, and the service is still busy then. IsBusy adds 0 or 1 to
          // the number of open requests, and the loop ends when both are zero.
          for (int i = 0; i < 60 && o.Waiting() + o.server->IsBusy() > 0; ++i) {
            while (o.online.connector.AnswerOldest(c.reply)) {
            }
            o.ui.Frames(1);
          }
          o.ui.Frames(5);
          EXPECT_EQ(o.Shown(), Screen::kName);
          // Unlike a failed look-up of the player, a failed avatar look-up shows no pop-up and
          // offers no invitation.
          EXPECT_EQ(o.PopUp(), nullptr);
          EXPECT_EQ(f.Usable(), std::vector<bool>(5, true)) << "the choices stay usable";
        },
        Options());
  }
}

TEST(AsyncFindOpponentScreen, AnAvatarValueIsSplitOnlyWhenItIsAFiniteNumberOfThreeBytes) {
  struct Case {
    float value;
    bool used;
    uint8_t ids[3];
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The lowest byte comes first and the fraction is dropped: 258.75 becomes 258, which is 2 + 1 *
  // 256 and gives 2, 1, 0. The largest value accepted is 16777215, all three bytes at 255. In the
  // refused rows the ids stay at 9.
  const Case cases[] = {
      {static_cast<float>(1 + 2 * 256 + 3 * 65536), true, {1, 2, 3}},
      {0.0f, true, {0, 0, 0}},
      {16777215.0f, true, {255, 255, 255}},
      {258.75f, true, {2, 1, 0}},
      {16777216.0f, false, {9, 9, 9}},  // a fourth byte: beyond what a float holds exactly
      {static_cast<float>(0x04030201u), false, {9, 9, 9}},
      {-1.0f, false, {9, 9, 9}},
      {nan, false, {9, 9, 9}},
      {inf, false, {9, 9, 9}},
      {-inf, false, {9, 9, 9}},
      {3.0e38f, false, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Filled with 9 beforehand, so a refused value that still wrote to the array would show.
    uint8_t ids[3] = {9, 9, 9};
    EXPECT_EQ(Screen::SplitAvatarValue(c.value, ids), c.used);
    // Copied into vectors because comparing two arrays directly would compare their addresses.
    EXPECT_EQ(std::vector<uint8_t>(ids, ids + 3), std::vector<uint8_t>(c.ids, c.ids + 3));
  }
}

TEST(AsyncFindOpponentScreen, ALookUpThatFindsNoPlayerOffersTheInvitation) {
  struct Case {
    const char* what;
    ScriptedReply reply;
  };
  const auto text = [](const std::string& payload) { return ScriptedReply::Text(ScriptedOnline::Enciphered(payload)); };
  // Three kinds of answer end alike: a reply that says nobody, a request that fails, and a
  // successful reply whose value is not a GUID. The last row has 35 characters instead of 36, so
  // it is the length that rules it out.
  const Case cases[] = {
      {"a reply of one character", text("0^a")},
      {"a reply of two characters", text("0^ab")},
      {"nobody", text("-1^")},
      {"the look-up failed", ScriptedReply::Failure()},
      {"a reply that is no GUID", text("0^b0b0b0b0-1111-4222-8333-44445555666; rm")},
      {"a GUID one character short", text("0^b0b0b0b0-1111-4222-8333-44445555666")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Find f(o);
          ASSERT_NO_FATAL_FAILURE(f.StartSocial());
          Social()->SetInvitee(XString("Eve"), XString("fb-77"));
          ASSERT_TRUE(o.Until([&] { return o.Waiting() > 0; }, 50));
          // Every attempt gets the reply (a failed request is tried again).
          for (int i = 0; i < 60 && !o.PopUp(); ++i) {
            // Answers whatever is open with the same reply, including attempts sent again after a
            // failure. The loop around it stops at the first pop-up, so the pop-up is not covered
            // by later replies.
            while (o.online.connector.AnswerOldest(c.reply)) {
            }
            o.ui.Frames(1);
          }
          EXPECT_EQ(o.PopUpMessage(), "Invite?");
          // The value was refused before it could be used as a player's id, so no avatar request
          // carries it.
          EXPECT_TRUE(o.Sent("", "get_avatar").empty());
          f.PressPopUp(0);  // "Yes"
          EXPECT_EQ(g_Social.invites, 1);
          EXPECT_EQ(o.Shown(), Screen::kName);
        },
        Options());
  }
}

TEST(AsyncFindOpponentScreen, APickerClosedWithoutAChoiceEndsTheWaitWithoutALookUp) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        ASSERT_NO_FATAL_FAILURE(f.StartSocial());
        // The real picker, opened over the screen as the shell opens it once the friends arrive.
        Social()->ParseFriendList(nlohmann::json::array({{{"name", "Eve"}, {"id", "fb-77"}}}));
        // Opened by hand because the installed selectFriends call merely counts. The friend list
        // was filled just before, so the picker has a cell to show.
        Q7_FacebookFriendSelectionPanel::OpenOnCurrentScreen();
        o.ui.Frames(20);
        ASSERT_NE(o.Current()->FindPanelByName(Q7_FacebookFriendSelectionPanel::kPanelName), nullptr);
        o.Back(20);  // the picker's back clears the facade's choice
        // The wait ends although no friend was chosen. Otherwise the navigation would stay
        // suspended and the social choice could not be pressed again.
        EXPECT_FALSE(f.S()->IsWaitingForFacebook());
        EXPECT_FALSE(f.S()->GetNavigation().IsSuspended());
        o.ui.Frames(10);
        EXPECT_TRUE(f.Searches().empty());
        // The choice can be made again, and a pick on the picker is looked up.
        f.Press(Screen::kSocialFriends);
        EXPECT_EQ(g_Social.selects, 2);
        Q7_FacebookFriendSelectionPanel::OpenOnCurrentScreen();
        o.ui.Frames(20);
        BaseScreen* s = o.Current();
        // The cells are numbered from 0, so this is Eve, the one friend in the list, and her id
        // fb-77 must appear in the look-up.
        ASSERT_TRUE(o.ui.Click(s->GetPanelParentWindow(), "Name0")) << "the friend's cell";
        ASSERT_TRUE(o.Until([&] { return !f.Searches().empty(); }, 50));
        EXPECT_EQ(f.Searches(), std::vector<std::string>{"external_id:fb-77"});
      },
      Options());
}

TEST(AsyncFindOpponentScreen, LeavingWhileALookUpRunsDropsItsReply) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        ASSERT_NO_FATAL_FAILURE(f.StartSocial());
        Social()->SetInvitee(XString("Bob"), XString("fb-1"));
        ASSERT_TRUE(o.Until([&] { return o.Waiting() > 0; }, 50));
        o.Back(10);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        EXPECT_FALSE(o.w.frontEnd->IsSuppressingInvites()) << "invitation pop-ups shown again";
        // The request is still open on the connection after the screen has gone, and its reply
        // arrives now. The ten frames leave time for a wrongly kept callback to act, which would
        // show as an avatar request, a pop-up or another screen.
        ASSERT_TRUE(o.AnswerEnciphered(Found(kBob), 10));
        EXPECT_TRUE(o.Sent("", "get_avatar").empty());
        EXPECT_EQ(o.Shown(), "TestScreenA");
        EXPECT_EQ(o.PopUp(), nullptr);
      },
      Options());
}

// ---- The address book --------------------------------------------------------------------------

TEST(AsyncFindOpponentScreen, AContactPickedInTheAddressBookIsSearchedByTheSearchPanel) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        static int shows = 0;
        // The counter is static because the picker's lambda captures nothing. It is set back here
        // because a static keeps its value when the test is run again in the same process.
        shows = 0;
        AddressBookContacts::AttachPicker({[] { ++shows; }, nullptr});
        ASSERT_NE(f.Open(), nullptr);
        // Captured first, so that the released mouse seen after the press is the work of the
        // choice and not the state it started in.
        OSXInput::GetInstance()->CaptureMouse();
        f.Press(Screen::kDeviceContacts);
        EXPECT_EQ(shows, 1);
        EXPECT_TRUE(OSXInput::GetInstance()->IsMouseReleased()) << "the picker has the mouse";
        EXPECT_TRUE(f.S()->GetSearchPanel()->IsContactPickPending());
        // Stands for the user's pick. The address in the first list is what the search panel looks
        // up, under the kind "email".
        AddressBookContacts::GetInstance()->ContactSelected({XString("bob@example.org")}, {});
        ASSERT_TRUE(o.Until([&] { return !f.Searches().empty(); }, 50));
        EXPECT_EQ(f.Searches(), std::vector<std::string>{"email:bob@example.org"});
      },
      Options());
}

TEST(AsyncFindOpponentScreen, WithoutAnAddressBookTheContactsChoiceShowsTheErrorAndSendsNothing) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        // As this desktop's window controller answers the picker: closed at once, cancelled,
        // with its pop-up on the current screen.
        AddressBookContacts::AttachPicker({[] {
                                             // The cancellation comes from inside the call that
                                             // shows the picker, before the press has finished.
                                             // The search panel must cope with a pick that is over
                                             // by the time it first looks.
                                             AddressBookContacts::GetInstance()->Close(true);
                                             ZelPtr<FrontEndCallback> none, noSecond;
                                             FrontendMan::PopUpNotification(
                                                 FrontendMan::GetInstance()->GetCurrentScreen(), nullptr,
                                                 "FEText.AddressBookAccessError", "FEText.Ok", none, nullptr,
                                                 noSecond, nullptr, nullptr, nullptr, true);
                                           },
                                           nullptr});
        ASSERT_NE(f.Open(), nullptr);
        // Signing in and the refresh have already sent requests, so the test compares with this
        // count and not with zero.
        const size_t sent = o.Sent().size();
        f.Press(Screen::kDeviceContacts, 10);
        EXPECT_EQ(o.PopUpMessage(), "No contacts");
        EXPECT_FALSE(f.S()->GetSearchPanel()->IsContactPickPending()) << "the panel saw the pick cancelled";
        EXPECT_EQ(o.Sent().size(), sent);
      },
      Options());
}

// ---- The random match --------------------------------------------------------------------------

TEST(AsyncFindOpponentScreen, RandomAsksForTheVersionOnceThenForAFriendlyMatchWithoutAnOpponent) {
  struct Case {
    const char* version;
    bool request;
  };
  // A version query that fails does not hold the match back: it goes on just as with an up-to-date
  // version. The newer version alone stops it.
  for (const Case& c : {Case{kUpToDate, true}, Case{kNoVersion, true}, Case{kNewer, false}}) {
    SCOPED_TRACE(c.version);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Find f(o);
          ASSERT_NE(f.Open(), nullptr);
          // Set after opening, so that clearing it can be traced to the match request. With the
          // newer version no request is made and the name has to survive.
          asyncStyleName.AssignText("FEText.BnG");  // left by an earlier match
          // Compared with the counter's later value, so pop-ups counted before the press do not
          // matter.
          const uint32_t popUps = o.w.frontEnd->GetPopUpCounter();
          f.Press(Screen::kRandom);
          f.Press(Screen::kRandom);
          EXPECT_EQ(o.Sent("version_osx").size(), 1u) << "one query for two presses";
          ASSERT_TRUE(o.AnswerVersion(c.version));
          o.ui.Frames(5);
          EXPECT_EQ(o.Sent("version_osx").size(), 1u);
          const std::vector<ScriptedOnline::Request> starts = o.Sent("startGame.php");
          ASSERT_EQ(starts.size(), c.request ? 1u : 0u);
          EXPECT_EQ(o.w.frontEnd->GetPopUpCounter() > popUps, !c.request) << "the version prompt";
          // The prompt leaves everything as it was: the style name is kept and the choice can be
          // pressed again. The return leaves just this case's function, and the loop goes on with
          // the next version.
          if (!c.request) {
            EXPECT_STREQ(asyncStyleName.c_str(), "FEText.BnG");
            EXPECT_TRUE(Find::Usable(f.Cell(Screen::kRandom)));
            return;
          }
          EXPECT_EQ(starts[0].Param("type"), "friendly");
          EXPECT_EQ(starts[0].Param("p1"), "(none)");
          EXPECT_EQ(starts[0].Param("p2"), "(none)");
          EXPECT_STREQ(asyncStyleName.c_str(), "");
          EXPECT_TRUE(f.S()->HasStartedRandomMatch());
          // Once the request is out the whole list is disabled, so the further press below sends
          // no second query.
          EXPECT_EQ(f.Usable(), std::vector<bool>(5, false));
          f.Press(Screen::kRandom);
          EXPECT_EQ(o.Sent("version_osx").size(), 1u);
        },
        Options());
  }
}

// ---- The other choices and the keys ------------------------------------------------------------

TEST(AsyncFindOpponentScreen, FriendsOpensTheFriendsListAndFindShowsTheSearchPanel) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        ASSERT_NE(f.Open(), nullptr);
        f.Press(Screen::kFindPlayer, 20);
        ASSERT_NE(f.S(), nullptr);
        EXPECT_TRUE(f.S()->GetSearchPanel()->HasPanelFlag(BasePanel::kShown));
        // The search panel opens on this screen and its cancel button hides it again, so S() stays
        // valid throughout. The friends list is a screen of its own, which is why it is tried
        // last: after that press S() is null.
        ASSERT_TRUE(o.Click(Q7_FriendSearchMan::kCancelName));
        o.ui.Frames(20);
        ASSERT_NE(f.S(), nullptr);
        EXPECT_FALSE(f.S()->GetSearchPanel()->HasPanelFlag(BasePanel::kShown));
        f.Press(Screen::kGameFriends);
        auto* list = dynamic_cast<Q7_FriendsList*>(o.Current());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->IsFriendsMode());
      },
      Options());
}

TEST(AsyncFindOpponentScreen, AFriendWhoseIdIsNoGuidLeadsNowhereFromTheFriendsList) {
  // The first id is cut off, the second has the right length but ends in g, which is no hex digit.
  // The third is valid and shows that the same steps do lead on, so the first two are stopped by
  // their ids.
  for (const char* id : {"b0b0b0b0-1111-", "b0b0b0b0-1111-4222-8333-44445555666g", kBob}) {
    SCOPED_TRACE(id);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Find f(o);
          const std::vector<Player> friendsList = {{id, "bob"}};
          ASSERT_NE(f.Open(friendsList), nullptr);
          f.Press(Screen::kGameFriends);  // the list shows what the service holds
          auto* list = dynamic_cast<Q7_FriendsList*>(o.Current());
          ASSERT_NE(list, nullptr);
          // The friend is listed and selected whatever the id looks like. The id is judged when
          // the player goes on to the next screen.
          ASSERT_STREQ(list->GetSelectedName().c_str(), "bob");
          list->OnNextScreen();
          o.ui.Frames(3);
          // One comparison serves both directions: the settings screen must appear for the valid
          // id and must not for the other two.
          EXPECT_EQ(f.Settings() != nullptr, std::string(id) == kBob);
        },
        Options());
  }
}

TEST(AsyncFindOpponentScreen, TheNavigationTable) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Find f(o);
        ASSERT_NE(f.Open(), nullptr);
        EXPECT_EQ(f.Focus(), "GnrcScrnRightPanel");
        ControlNavigationMap& nav = f.S()->GetNavigation();
        struct Links {
          const char* name;
          std::vector<std::string> right, left, up, down;
        };
        // The lists follow the order right, left, up, down, and an empty one means that the key
        // leads nowhere. The links are not symmetric: down from the right panel goes to the back
        // button, but up from there goes to the notification button, and right leads back to the
        // panel.
        const Links want[] = {
            {"NotificationButton", {"GnrcScrnRightPanel"}, {}, {}, {"BackButton"}},
            {"GnrcScrnRightPanel", {"GnrcScrnPanelSlider"}, {"NotificationButton"}, {}, {"BackButton"}},
            {"GnrcScrnPanelSlider", {}, {"GnrcScrnRightPanel"}, {}, {}},
            {"BackButton", {"GnrcScrnRightPanel"}, {}, {"NotificationButton"}, {}},
        };
        // Turned into standard strings so that they can be compared with the table and gtest can
        // print both lists when they differ.
        const auto names = [](const std::vector<XString>& list) {
          std::vector<std::string> out;
          for (const XString& n : list) out.emplace_back(n.c_str());
          return out;
        };
        for (const Links& l : want) {
          SCOPED_TRACE(l.name);
          const structControlNavigation* entry = nav.GetEntry(nav.FindEntry(l.name));
          ASSERT_NE(entry, nullptr);
          EXPECT_EQ(names(entry->right), l.right);
          EXPECT_EQ(names(entry->left), l.left);
          EXPECT_EQ(names(entry->up), l.up);
          EXPECT_EQ(names(entry->down), l.down);
        }
        // The loop above has already asserted that this entry exists, so the result can be used
        // without another check.
        EXPECT_EQ(nav.GetEntry(nav.FindEntry("BackButton"))->shortcutButton, 2);
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
