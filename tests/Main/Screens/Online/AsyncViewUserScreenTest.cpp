// The found player's page over the real online services on the scripted connection: its box,
// name, avatar and buttons on the template's slots, the name as it stands, the avatar reply
// (and the values that are no avatar), a player who is already a friend, adding and blocking
// through the friends service with a failure shown, a service in an error state, the invitation
// handed to the match settings screen, the keys, and twenty visits that leave nothing behind.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Main/Screens/SetupScreens/Census.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Screens/Online/FriendsActionWatch.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncViewUserScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";

// "FEText.ConnectionLost.Message" is the text the failure tests look for in the pop-up, so "Lost"
// here and the expectation there have to change together. The button labels are tied to the slot
// test in the same way.
OnlineOptions Options() {
  OnlineOptions options;
  options.texts = {{"FEText.ChooseOpponent", "Play Online"},
                   {"FEText.AddFriend", "Add Friend"},
                   {"FEText.BlockUser", "Block Player"},
                   {"FEText.Invite", "Send Invite"},
                   {"FEText.Yes", "Yes"},
                   {"FEText.Ok", "OK"},
                   {"FEText.ConnectionLost.Message", "Lost"}};
  return options;
}

// The payload is enciphered here, so cases can spell it in the clear. It is a status, a caret and
// then the value, as in "0^197121" for success or "-1^" for a refusal that carries nothing.
ScriptedReply Text(const std::string& payload) { return ScriptedReply::Text(ScriptedOnline::Enciphered(payload)); }

// The reply given to the oldest request; a failure is given to every attempt the request
// makes, until none is left.
bool Reply(OnlineScreens& o, const ScriptedReply& reply) {
  // A reply that is not a failure ends the request, so one answer is enough.
  if (reply.kind != ScriptedReply::Kind::kFailure) return o.Answer(reply);
  if (!o.Answer(reply, 1)) return false;
  // A retry may be sent some frames after the failure it follows, so one frame with nothing
  // pending does not prove the end. Three such frames in a row do: two quiet frames and then a new
  // request put the count back to 0. The limit of 60 frames keeps a request that never stops
  // retrying from hanging the test.
  for (int i = 0, quiet = 0; i < 60 && quiet < 3; ++i) {
    quiet = o.online.connector.Pending() == 0 ? quiet + 1 : 0;
    // The condition does the work and the body stays empty. Whatever is pending gets the failure,
    // not just the retries, so a test with another request outstanding has to answer that one
    // first.
    while (o.online.connector.AnswerOldest(reply)) {
    }
    o.ui.Frames(1);
  }
  o.ui.Frames(3);
  return true;
}

// The page as the player search opens it, over the fixture, signed in.
struct ViewUser {
  // Both classes are put in place before anything is pushed, because pressing invite goes on to
  // open the match settings screen as well. Signing in comes before the page too.
  explicit ViewUser(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncViewUserScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchSettingsScreen, Q7_AsyncMatchSettingsScreen::StaticClass());
    o.SignIn();
  }
  // The frames let the queued push take effect. The result is null when the page is not on top
  // afterwards, which happens when it sends the player straight back, so callers check it before
  // use.
  Screen* Push(const std::string& name = "bob", const char* guid = kBob) {
    Screen::ScreenStackPush(XString(name.c_str()), XString(guid));
    o.ui.Frames(3);
    return Current();
  }
  // The cast gives null for any other screen on top, and the helpers below use that to tell
  // whether the page is still there.
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }
  static bool Enabled(BaseWindow* w) { return w && !w->HasFlag(BaseWindow::kFlagDisabled, false); }
  // Whether add, block and invite are usable.
  std::vector<bool> States() const {
    // The page must be on top, since the pointer is used unchecked. The order is add, block,
    // invite: {false, true, true} is the state for someone who is already a friend.
    return {Enabled(Current()->GetAddButton()), Enabled(Current()->GetBlockButton()),
            Enabled(Current()->GetInviteButton())};
  }
  // An empty string stands for no page, so a comparison with a button's name fails instead of
  // crashing.
  std::string Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }
  // Without a page or an avatar the list stays empty, which can never equal the three layers a
  // test expects.
  std::vector<int32_t> AvatarLayers() const {
    std::vector<int32_t> layers;
    const Q7_AvatarIcon* icon = Current() ? Current()->GetAvatar() : nullptr;
    for (uint32_t i = 0; icon && i < 3; ++i) layers.push_back(icon->GetLayerGraphic(i));
    return layers;
  }
  void Press(BaseWindow* button) {
    // A fatal assertion returns from this helper only. The calling test carries on, so it still
    // needs its own checks on what the press should have caused.
    ASSERT_NE(button, nullptr);
    o.ui.Click(UiWorld::Info(button));
  }
  // The match settings screen's entry on top of the stack, or null.
  const Q7_AsyncMatchSettingsScreen::Entry* Invitation() const {
    const uint32_t depth = o.w.frontEnd->GetScreenStackDepth();
    // The depth is tested first because it is unsigned: on an empty stack, depth - 1 would wrap
    // round to the largest index. An entry of another screen's type also gives null.
    return depth ? dynamic_cast<const Q7_AsyncMatchSettingsScreen::Entry*>(o.w.frontEnd->GetScreenStackEntry(depth - 1))
                 : nullptr;
  }

  // Borrowed from the fixture, which has to outlive this helper.
  OnlineScreens& o;
};

// Slots hold edge ids, not coordinates, so each expected position is looked up here before it is
// compared with a window.
float Edge(int32_t id) { return ScreenEdgeManager::GetEdgePosition(id); }

// ---- The page ----------------------------------------------------------------------------------

TEST(AsyncViewUserScreen, TheBoxTheNameTheCrossAndTheButtonsStandOnTheirSlots) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ViewUser v(o);
        Screen* s = v.Push();
        ASSERT_NE(s, nullptr);
        // The box spans two template slots: its top and right edges come from the upper slot, its
        // bottom and left edges from the lower one.
        const Q7_GenericScreen::Slot &upper = s->GetSlot(Screen::kBoxTopSlot), &lower = s->GetSlot(Screen::kBoxBottomSlot);
        const WindowInfo box = UiWorld::Info(s->GetUserBox());
        ASSERT_NE(box.window, nullptr);
        constexpr float kSlack = 0.6f;
        EXPECT_NEAR(box.top, Edge(upper.top), kSlack);
        EXPECT_NEAR(box.bottom, Edge(lower.bottom), kSlack);
        EXPECT_NEAR(box.left, Edge(lower.left), kSlack);
        EXPECT_NEAR(box.right, Edge(upper.right), kSlack);
        // The vertical axis grows upwards, so top minus bottom is the positive height.
        const float H = box.top - box.bottom;
        // A collapsed box would let the checks on the split pass within the slack. At a height of
        // 20 the name's share is already about 4.7, well above 0.6.
        ASSERT_GT(H, 20.0f);
        const WindowInfo name = UiWorld::Info(s->GetNameText()), avatar = UiWorld::Info(s->GetAvatar());
        EXPECT_NEAR(name.top, box.top, kSlack);
        // The name takes the upper 4/17 of the box and the avatar the other 13/17: a box 170 high
        // gives 40 to the name and 130 to the avatar.
        EXPECT_NEAR(name.bottom, box.top - H * 4 / 17, kSlack);
        EXPECT_NEAR(avatar.top, name.bottom, kSlack);
        EXPECT_NEAR(avatar.bottom, box.bottom, kSlack);
        for (const WindowInfo& w : {name, avatar}) {
          EXPECT_NEAR(w.left, box.left, kSlack);
          EXPECT_NEAR(w.right, box.right, kSlack);
        }
        EXPECT_STREQ(s->GetNameText()->GetText().c_str(), "bob");
        // No reply has been given yet, so this is the starting picture: the cross on the first
        // layer and graphic 14 on the other two.
        EXPECT_EQ(v.AvatarLayers(), (std::vector<int32_t>{Screen::kCrossGraphic, 14, 14}));
        EXPECT_EQ(s->GetAvatar()->GetBoxStyle(), 0);

        struct Button {
          BaseWindow* window;
          uint32_t slot;
          const char* text;
        };
        for (const Button& b : {Button{s->GetAddButton(), Screen::kAddSlot, "Add Friend"},
                                Button{s->GetBlockButton(), Screen::kBlockSlot, "Block Player"},
                                Button{s->GetInviteButton(), Screen::kInviteSlot, "Send Invite"}}) {
          SCOPED_TRACE(b.text);
          ASSERT_NE(b.window, nullptr);
          const WindowInfo at = UiWorld::Info(b.window);
          const Q7_GenericScreen::Slot& slot = s->GetSlot(b.slot);
          EXPECT_NEAR(at.top, Edge(slot.top), kSlack);
          EXPECT_NEAR(at.bottom, Edge(slot.bottom), kSlack);
          EXPECT_NEAR(at.left, Edge(slot.left), kSlack);
          EXPECT_NEAR(at.right, Edge(slot.right), kSlack);
          const auto* text = dynamic_cast<Q7_StaticText*>(b.window);
          ASSERT_NE(text, nullptr);
          EXPECT_STREQ(text->GetText().c_str(), b.text);
          EXPECT_TRUE(ViewUser::Enabled(b.window));
        }
        // For a player who is not yet a friend the focus starts on add; the friend case further
        // down starts on invite.
        EXPECT_EQ(v.Focus(), s->GetAddButton()->GetName().c_str());
        EXPECT_TRUE(o.Find("NotificationButton").visible);

        // The avatar is asked for at once, by the GUID.
        const std::vector<ScriptedOnline::Request> asked = o.Sent("GetUser.php", "get_avatar");
        // Exactly one request, although several frames have passed: the page asks when it opens
        // and not on each update.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Param("guid"), kBob);
        EXPECT_TRUE(o.Sent("friends.php").empty()) << "the lists are not fetched again";
      },
      Options());
}

TEST(AsyncViewUserScreen, TheNameIsShownAsItStandsAndPassedOnCut) {
  std::string wide;
  // Each of these characters takes two bytes in UTF-8, 260 bytes in all. The expected cut at 248
  // bytes is 124 whole characters, so a limit counted in bytes would fail here.
  for (int i = 0; i < 130; ++i) wide += "\xc3\xa9";  // é
  struct Case {
    const char* what;
    std::string pushed, shown, passed;
  };
  // The shown and passed names differ just for the mark-up: percent signs are doubled for the text
  // window, so they appear as typed, while the settings screen gets the single ones. "FEText.Yes"
  // does have a text in the options, so a name wrongly looked up as a key would show up as "Yes".
  const Case cases[] = {
      {"plain", "bob", "bob", "bob"},
      {"a text key", "FEText.Yes", "FEText.Yes", "FEText.Yes"},
      {"colour mark-up", "%COL(255,0,0)%Eve", "%%COL(255,0,0)%%Eve", "%COL(255,0,0)%Eve"},
      {"blanks kept", "  bob ", "  bob ", "  bob "},
      {"past 124 characters", std::string(130, 'a'), std::string(124, 'a'), std::string(124, 'a')},
      {"wide characters past 124", wide, wide.substr(0, 248), wide.substr(0, 248)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          ViewUser v(o);
          Screen* s = v.Push(c.pushed);
          ASSERT_NE(s, nullptr);
          EXPECT_EQ(std::string(s->GetNameText()->GetText().c_str()), c.shown);
          v.Press(s->GetInviteButton());
          const Q7_AsyncMatchSettingsScreen::Entry* entry = v.Invitation();
          ASSERT_NE(entry, nullptr);
          EXPECT_EQ(std::string(entry->GetOpponentName().c_str()), c.passed);
        },
        Options());
  }
}

// ---- The avatar --------------------------------------------------------------------------------

TEST(AsyncViewUserScreen, OnlyAnAvatarValueOfThreeBytesChangesThePictureAndTheInvitation) {
  // The page uses id 0 to mean that there is no avatar, which works only while the table has no
  // such entry. The search below relies on it too: a byte counted past 255 comes back to 0 and
  // stops there.
  ASSERT_LT(FindAvatarIndex(0), 0) << "no avatar has id 0";
  uint8_t missing = 1;
  while (FindAvatarIndex(missing) >= 0) ++missing;
  // Id 1 has to be in the table, since the expected layers of the first case are read from its
  // entry.
  const uint32_t index = static_cast<uint32_t>(FindAvatarIndex(1));
  const std::vector<int32_t> first = {GetAvatarLayerGraphic(index, 0), GetAvatarLayerGraphic(index, 1),
                                      GetAvatarLayerGraphic(index, 2)};
  const std::vector<int32_t> cross = {Screen::kCrossGraphic, 14, 14};
  struct Case {
    const char* what;
    ScriptedReply reply;
    std::vector<int32_t> layers;
    uint32_t ids[3];
  };
  // The value packs three ids, lowest byte first: 197121 is 1 + 2 * 256 + 3 * 65536, giving 1, 2
  // and 3. 16974337 is the same number plus 16777216, which sets a fourth byte, so the whole value
  // is refused and the ids stay 0. An id the table lacks is still kept and passed on; only its
  // picture differs, with graphic 203 on each layer.
  const Case cases[] = {
      {"the bytes 1, 2 and 3", Text("0^197121"), first, {1, 2, 3}},
      {"a first id the table lacks", Text("0^" + std::to_string(missing + 2 * 256)), {203, 203, 203}, {missing, 2, 0}},
      {"a fourth byte set", Text("0^16974337"), cross, {0, 0, 0}},
      {"a negative value", Text("0^-5"), cross, {0, 0, 0}},
      {"nobody", Text("-1^"), cross, {0, 0, 0}},
      {"no avatar", Text("0^0"), cross, {0, 0, 0}},
      {"the request failed", ScriptedReply::Failure(), cross, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          ViewUser v(o);
          Screen* s = v.Push();
          ASSERT_NE(s, nullptr);
          ASSERT_TRUE(Reply(o, c.reply));
          EXPECT_EQ(v.AvatarLayers(), c.layers);
          for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(s->GetAvatarId(i), c.ids[i]) << i;
          v.Press(s->GetInviteButton());
          const Q7_AsyncMatchSettingsScreen::Entry* entry = v.Invitation();
          ASSERT_NE(entry, nullptr);
          EXPECT_STREQ(entry->GetOpponentId().c_str(), kBob);
          // Of the three ids only the first travels with the invitation.
          EXPECT_EQ(entry->GetAvatarId(), c.ids[0]);
          // No game exists yet at this point, and the entry says so with -1.
          EXPECT_EQ(entry->GetGameId(), -1);
          // The three are the test screen at the bottom, the page and the settings screen.
          EXPECT_EQ(o.Stack().size(), 3u) << "the page stays below the settings";
        },
        Options());
  }
}

TEST(AsyncViewUserScreen, AnAvatarValueIsUsedOnlyAsAWholeNumberOfThreeBytes) {
  // Not-a-number needs a case of its own because it compares false with everything: a check that
  // only asks whether the value is below 0 or above the limit would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    bool used;
    uint32_t ids[3];
  };
  // The upper limit is 2^24 - 1, or 16777215, which a float still holds exactly; one more is
  // refused. Zero counts as a valid value and writes three zeros.
  const Case cases[] = {{0.0f, true, {0, 0, 0}},           {197121.0f, true, {1, 2, 3}},
                        {16777215.0f, true, {255, 255, 255}}, {16777216.0f, false, {9, 9, 9}},
                        {-1.0f, false, {9, 9, 9}},         {1.5f, false, {9, 9, 9}},
                        {nan, false, {9, 9, 9}},           {inf, false, {9, 9, 9}},
                        {-inf, false, {9, 9, 9}},          {3.0e9f, false, {9, 9, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The nines show whether the output was touched: a refused value must leave the caller's ids
    // as they were.
    uint32_t ids[3] = {9, 9, 9};
    EXPECT_EQ(Screen::SplitAvatarValue(c.value, ids), c.used);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(ids[i], c.ids[i]) << i;
  }
}

TEST(AsyncViewUserScreen, InvitingBeforeTheAvatarArrivesPassesZeroAndALateReplyReachesNobody) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ViewUser v(o);
        Screen* s = v.Push("bob");
        ASSERT_NE(s, nullptr);
        v.Press(s->GetInviteButton());
        const Q7_AsyncMatchSettingsScreen::Entry* entry = v.Invitation();
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->GetOpponentName().c_str(), "bob");
        // Inviting does not wait for the avatar, so the entry carries 0 when the reply is still
        // out.
        EXPECT_EQ(entry->GetAvatarId(), 0u);
        EXPECT_EQ(o.Shown(), Q7_AsyncMatchSettingsScreen::kName);
        // The page is gone while its avatar request runs: the reply changes nothing.
        ASSERT_TRUE(o.Answer(Text("0^197121")));
        // These frames give a callback wrongly left behind the time to run before the screen is
        // checked again.
        o.ui.Frames(3);
        EXPECT_EQ(o.Shown(), Q7_AsyncMatchSettingsScreen::kName);
        // Back on the page it is made again, and asks again.
        o.Back();
        // This is a new page object built from its stack entry, so pointers to the first one, such
        // as s, must not be used from here on.
        ASSERT_NE(v.Current(), nullptr);
        EXPECT_STREQ(v.Current()->GetNameText()->GetText().c_str(), "bob");
        // One request for each time the page was made: the late reply was not kept for the second
        // page.
        EXPECT_EQ(o.Sent("GetUser.php", "get_avatar").size(), 2u);
      },
      Options());
}

// ---- Friends -----------------------------------------------------------------------------------

TEST(AsyncViewUserScreen, AFriendCannotBeAddedAgainAndTheFocusStartsOnInvite) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ViewUser v(o);
        // The list is in place before the push, so the page finds the friend as it opens.
        ASSERT_TRUE(o.GiveFriends({{kBob, "bob"}}));
        Screen* s = v.Push();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(v.States(), (std::vector<bool>{false, true, true}));
        EXPECT_EQ(v.Focus(), s->GetInviteButton()->GetName().c_str());
        // Calling the handler directly goes round the disabled button, so the handler itself has
        // to refuse a second add.
        s->OnAddFriend();
        o.ui.Frames(3);
        EXPECT_TRUE(o.Sent("friends.php", "add_friend").empty());
        // Up from invite skips the disabled add button.
        o.Key(kKeyUp);
        EXPECT_EQ(v.Focus(), s->GetBlockButton()->GetName().c_str());
        // Add is the only thing above block and cannot take the focus, so the second press leaves
        // it where it is.
        o.Key(kKeyUp);
        EXPECT_EQ(v.Focus(), s->GetBlockButton()->GetName().c_str());
      },
      Options());
}

TEST(AsyncViewUserScreen, AnAddThatSucceedsKeepsThePageWithAddDisabled) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ViewUser v(o);
        Screen* s = v.Push();
        ASSERT_NE(s, nullptr);
        // Answers go to the oldest request. With the avatar's out of the way, the next reply given
        // belongs to the add.
        ASSERT_TRUE(o.Answer(Text("0^197121")));
        v.Press(s->GetAddButton());
        const std::vector<ScriptedOnline::Request> adds = o.Sent("friends.php", "add_friend");
        ASSERT_EQ(adds.size(), 1u);
        EXPECT_EQ(adds[0].Param("CredentialsValue"), kBob);
        EXPECT_EQ(v.States(), (std::vector<bool>{false, false, false}));
        // First a click on the disabled button, then both handlers called directly: neither way
        // may send a second change while one is running.
        v.Press(s->GetAddButton());
        s->OnAddFriend();
        s->OnBlockUser();
        o.ui.Frames(2);
        EXPECT_EQ(o.Sent("friends.php").size(), 1u) << "nothing more while the add runs";

        // A change takes three replies in a fixed order: the change itself, the friends list and
        // the blocked list. The buttons come back only after the third, because they depend on
        // what the new lists say.
        ASSERT_TRUE(o.AnswerEnciphered("0^"));
        EXPECT_EQ(v.States(), (std::vector<bool>{false, false, false})) << "until both lists are in";
        ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({{kBob, "bob"}})));
        ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
        o.ui.Frames(2);
        // Add stays off because the fetched list now contains the player, the same state as for
        // someone who was a friend from the start.
        EXPECT_EQ(v.States(), (std::vector<bool>{false, true, true}));
        EXPECT_TRUE(o.friends.IsFriend(kBob));
        EXPECT_EQ(o.Shown(), Screen::kName);
        EXPECT_EQ(o.PopUp(), nullptr);
      },
      Options());
}

TEST(AsyncViewUserScreen, ABlockThatSucceedsReturnsToTheScreenBelow) {
  for (bool friendAlready : {false, true}) {
    SCOPED_TRACE(friendAlready);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          ViewUser v(o);
          if (friendAlready) {
            ASSERT_TRUE(o.GiveFriends({{kBob, "bob"}}));
          }
          Screen* s = v.Push();
          ASSERT_NE(s, nullptr);
          // Here the avatar request is still unanswered, so it stays ahead of the block in the
          // queue and is answered before it below.
          v.Press(s->GetBlockButton());
          const std::vector<ScriptedOnline::Request> blocks = o.Sent("friends.php", "add_blocked");
          ASSERT_EQ(blocks.size(), 1u);
          EXPECT_EQ(blocks[0].Param("CredentialsValue"), kBob);
          EXPECT_EQ(v.States(), (std::vector<bool>{false, false, false}));
          // The avatar reply comes first; then the change and the two lists.
          ASSERT_TRUE(o.Answer(Text("0^197121")));
          ASSERT_TRUE(o.AnswerEnciphered("0^"));
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
          // The change and the friends list are in, but the page must wait for the blocked list
          // before it leaves.
          ASSERT_EQ(o.Shown(), Screen::kName);
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({{kBob, "bob"}})));
          o.ui.Frames(3);
          EXPECT_EQ(o.Shown(), "TestScreenA");
          // The whole stack is compared, so returning by pushing a second test screen would fail.
          EXPECT_EQ(o.Stack(), std::vector<std::string>{"TestScreenA"});
          EXPECT_TRUE(o.friends.IsBlocked(kBob));
        },
        Options());
  }
}

TEST(AsyncViewUserScreen, AFailedChangeIsShownAndBringsBackTheButtonsItTook) {
  struct Case {
    const char* what;
    bool friendAlready, block;
    ScriptedReply reply;
  };
  // The refusal is a proper reply with a negative status and is given once; the failures go to
  // each retry until the service gives up. Both must end in the same pop-up and the same button
  // states.
  const Case cases[] = {{"an add refused", false, false, Text("-128^")},
                        {"an add failed", false, false, ScriptedReply::Failure()},
                        {"a block failed", false, true, ScriptedReply::Failure()},
                        {"a friend's block failed", true, true, ScriptedReply::Failure()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          ViewUser v(o);
          if (c.friendAlready) {
            ASSERT_TRUE(o.GiveFriends({{kBob, "bob"}}));
          }
          Screen* s = v.Push();
          ASSERT_NE(s, nullptr);
          // Answered first, because the failures that follow go to whatever is pending and would
          // otherwise hit the avatar request too.
          ASSERT_TRUE(o.Answer(Text("0^197121")));
          // Taken before the press, since the states to return to differ: all three on for a
          // stranger, add off for a friend.
          const std::vector<bool> before = v.States();
          v.Press(c.block ? s->GetBlockButton() : s->GetAddButton());
          ASSERT_EQ(o.Sent("friends.php", c.block ? "add_blocked" : "add_friend").size(), 1u);
          ASSERT_TRUE(Reply(o, c.reply));
          EXPECT_EQ(o.PopUpMessage(), "Lost");
          EXPECT_EQ(o.Shown(), Screen::kName) << "the page stays";
          EXPECT_FALSE(s->IsWaitingForFriends());
          EXPECT_EQ(v.States(), before);
          // The service is cleared and fetches both lists again, so the next change is seen.
          EXPECT_FALSE(o.friends.IsCancelled());
          // The lists repeat what held before the attempt, as the change did not take place: the
          // friend is still listed, a stranger is not.
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(c.friendAlready ? std::vector<Player>{{kBob, "bob"}}
                                                                         : std::vector<Player>{})));
          ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
          EXPECT_EQ(o.friends.GetErrorState(), 0);
          EXPECT_EQ(o.Shown(), Screen::kName);
        },
        Options());
  }
}

TEST(AsyncViewUserScreen, AFriendsServiceInAnErrorStateSendsThePlayerBackAtOnce) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ViewUser v(o);
        // A look-up past the list's end leaves the service in an error state.
        EXPECT_EQ(o.friends.GetFriend(99), nullptr);
        // Confirms the set-up: without an error in the service the page would simply stay open and
        // the test would show nothing.
        ASSERT_NE(o.friends.GetErrorState(), 0);
        Screen::ScreenStackPush(XString("bob"), XString(kBob));
        o.ui.Frames(3);
        // The page removes itself within these frames, before any press, and the stack is back to
        // the test screen alone.
        EXPECT_EQ(o.Shown(), "TestScreenA");
        EXPECT_EQ(o.Stack(), std::vector<std::string>{"TestScreenA"});
        EXPECT_TRUE(o.Sent().empty()) << "no avatar asked for";
      },
      Options());
}

// ---- Keys and lifetime -------------------------------------------------------------------------

TEST(AsyncViewUserScreen, EachKeyReachesTheFirstListedNeighbourThatTakesTheFocus) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ViewUser v(o);
        Screen* s = v.Push();
        ASSERT_NE(s, nullptr);
        const std::string add = s->GetAddButton()->GetName().c_str(), block = s->GetBlockButton()->GetName().c_str();
        const std::string invite = s->GetInviteButton()->GetName().c_str();
        const std::string notification = "NotificationButton", back = "BackButton";
        struct Step {
          uint32_t key;
          std::string focus;
        };
        // Each step starts from the focus the one before it left, so the order matters. Left from
        // add goes to the notification button and right comes back; down from there reaches the
        // back button, whose right neighbour is invite. The last press finds nothing further up
        // and stays.
        const Step steps[] = {{kKeyDown, block},        {kKeyDown, invite},      {kKeyUp, block},
                              {kKeyUp, add},            {kKeyLeft, notification}, {kKeyRight, add},
                              {kKeyLeft, notification}, {kKeyDown, back},        {kKeyRight, invite},
                              {kKeyLeft, back},         {kKeyUp, notification},  {kKeyUp, notification}};
        ASSERT_EQ(v.Focus(), add);
        for (const Step& step : steps) {
          o.Key(step.key);
          EXPECT_EQ(v.Focus(), step.focus);
        }
      },
      Options());
}

TEST(AsyncViewUserScreen, TwentyVisitsLeaveNothingBehind) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        ViewUser v(o);
        // The avatar is answered before going back, so no request is left over for the next visit
        // to answer by mistake.
        auto visit = [&] {
          ASSERT_NE(v.Push(), nullptr);
          ASSERT_TRUE(o.Answer(Text("0^197121")));
          o.Back();
          ASSERT_EQ(o.Shown(), "TestScreenA");
        };
        // One visit before the first count lets anything created once and then kept come into
        // being, so it does not look like a leak.
        visit();
        const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
        for (int i = 0; i < 20; ++i) {
          SCOPED_TRACE(i);
          visit();
          // A fatal assertion inside the lambda leaves only the lambda, so the loop has to look
          // for it and stop the test itself.
          if (::testing::Test::HasFatalFailure()) return;
        }
        // The counts must be the same after twenty more visits, so even one object left per visit
        // would show as a difference of twenty.
        SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
