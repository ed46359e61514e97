// The friends list and the block list over the real friends service on the scripted connection:
// the saved selection of each mode restored by the contact's name, the action buttons of each
// mode, the four actions as the web service receives them and the list rebuilt after each, a
// second press while one runs, a failed action shown and the list fetched again, the next
// screen and the message panel, the avatar of an unknown id, the layout and the navigation of
// both modes, the options screen's block-list row and the way back, and a list of 2,000 friends
// whose cells share one callback.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Support/FrontEndFixture.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_FriendsList;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

// The four ids differ only in their first eight digits, and each starts with the initial of the
// name it goes with (ann, Bob, cid, dee), so a failed comparison shows at once whose id turned up.
constexpr const char* kAnn = "a0a0a0a0-1111-4222-8333-444455556666";
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr const char* kCid = "c0c0c0c0-1111-4222-8333-444455556666";
constexpr const char* kDee = "d0d0d0d0-1111-4222-8333-444455556666";
// These are the values ScreenStackPush takes and IsFriendsMode gives back, so a test can hand its
// mode straight to the screen and compare it afterwards.
constexpr bool kFriends = true, kBlockList = false;

// Three players, given out of order: the service lists them by name without regard to case.
std::vector<Player> Three() { return {{kCid, "cid", {3, 0, 0}}, {kBob, "Bob", {2, 4, 6}}, {kAnn, "ann", {1, 0, 0}}}; }

// A GUID of the service's form, all its digits drawn from i.
std::string Guid(uint32_t i) {
  // The + 1 matters for i = 0: a zero x would stay zero through every shift and multiplication
  // below, and that player would get a GUID of zeros only.
  uint64_t x = 0x9E3779B97F4A7C15ull * (i + 1);
  // Each step can be undone (a xor with its own right shift, a multiplication by an odd number),
  // so different values of i always give different results and no two players share an id.
  auto next = [&x] {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return x;
  };
  // The declarators are evaluated left to right, so a is the first draw and b the second; the same
  // i therefore gives the same GUID on every run.
  const uint64_t a = next(), b = next();
  char text[40];
  // The first three groups print all 64 bits of a, the last two all 64 bits of b. The text is
  // 8+4+4+4+12 digits and four hyphens, 36 characters, which with the terminator fits the 40
  // bytes.
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<uint32_t>(a >> 32),
                static_cast<uint32_t>(a >> 16) & 0xFFFF, static_cast<uint32_t>(a) & 0xFFFF,
                static_cast<uint32_t>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return text;
}

// The instance is asked for at every call and dereferenced unchecked, so this is for use inside a
// WithOnlineScreens body, not for keeping a reference from one body to the next.
SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }

// Only the test that compares the titles passes these options; without a known text for each key
// it could not tell the two modes' titles apart by what they show.
OnlineOptions Texts() {
  OnlineOptions options;
  options.texts = {{Screen::kFriendsTitleKey, "Choose a friend"}, {Screen::kBlockTitleKey, "Blocked"}};
  return options;
}

// The screen as its openers show it, over the fixture.
struct List {
  // Binds the class ids of the list, its cells, its two panels and the next screen to the real
  // classes, so a List has to be built before any of them is pushed.
  explicit List(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_FriendsList, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_Contact_GridItem, Q7_Contact_GridItem::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_SendMessagePanel, SendMessagePanel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_FriendSearchMan, Q7_FriendSearchMan::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchSettingsScreen, Q7_AsyncMatchSettingsScreen::StaticClass());
  }
  // Signed in as alice with these lists, then the screen pushed in that mode.
  Screen* Open(bool mode, const std::vector<Player>& friendsList, const std::vector<Player>& blocked = {}) {
    // The screen reads the service's lists when it opens, so both must be in before the push. The
    // result is null when the screen has closed itself again, as with an empty list; callers check
    // it before use.
    o.SignIn("alice");
    EXPECT_TRUE(o.GiveFriends(friendsList, blocked));
    Screen::ScreenStackPush(mode);
    o.ui.Frames(3);
    return Current();
  }
  // The cast gives null once another screen is on top. Grid, Cells, Names, Marked, ShownName and
  // Focus then answer with null, zero or a placeholder, while FirstEnabled, SecondEnabled and
  // PressCell need the list to be up.
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }
  GridList* Grid() const { return Current() ? Current()->GetGrid() : nullptr; }
  uint32_t Cells() const { return Grid() ? Grid()->GetItemCount() : 0; }
  // The cells that show the selected look.
  std::vector<uint32_t> Marked() const {
    // All marked cells are collected, not just the first, so comparing with a vector of one index
    // also proves that the previously selected cell lost its mark.
    std::vector<uint32_t> marked;
    for (uint32_t i = 0; i < Cells(); ++i)
      if (Grid()->GetItem(i)->HasFlag(BaseWindow::kFlagSelected, false)) marked.push_back(i);
    return marked;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < Cells(); ++i) names.emplace_back(Current()->GetCell(i)->GetContactName().c_str());
    return names;
  }
  std::string ShownName() const {
    // This is the text as displayed, which can differ from GetSelectedName: a percent sign in the
    // name appears doubled here.
    Q7_StaticText* t = Current() ? Current()->GetUserNameText() : nullptr;
    return t ? t->GetText().c_str() : "(none)";
  }
  // A button the mode does not have is null and counts as not enabled.
  static bool Enabled(const BaseWindow* w) { return w && !w->HasFlag(BaseWindow::kFlagDisabled, false); }
  bool FirstEnabled() const { return Enabled(Current()->GetFirstActionButton()); }
  bool SecondEnabled() const { return Enabled(Current()->GetSecondActionButton()); }
  // Clicks at the window's place on the screen instead of calling its handler, so a disabled
  // button or a pop-up on top stops the press as it would for a player. On null the assertion
  // leaves only this helper; the test itself goes on.
  void Press(BaseWindow* w) {
    ASSERT_NE(w, nullptr);
    o.ui.Click(UiWorld::Info(w));
  }
  void PressCell(uint32_t i) { Press(Current()->GetCell(i)); }
  std::string Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }
  std::string Saved(const char* key) { return Store().GetDataBuffer(key).c_str(); }
  // The change answered, then both lists fetched again with these.
  void Complete(const std::vector<Player>& friendsList, const std::vector<Player>& blocked) {
    // The replies must come in the order of the requests: the change first, then the friends, then
    // the blocked users. Swapping the last two would put every player in the wrong list.
    ASSERT_TRUE(o.AnswerEnciphered("0^"));
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(friendsList)));
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(blocked)));
    o.ui.Frames(3);
  }

  OnlineScreens& o;
};

// ---- The saved selection ----------------------------------------------------------------------

struct SelectionCase {
  const char* what;
  const char* saved;  // null: nothing saved yet
  std::vector<Player> players;
  // An index into the grid, which is sorted, not into players: Three() gives cid first, yet "cid"
  // is expected at 2.
  uint32_t selected;
  // When the saved name is not found, the first contact's name replaces it in the store, so this
  // can differ from saved.
  const char* savedAfter;
};

// Runs one case in a world of its own. The expected id, name and avatar are read from the cell at
// the expected index, so the case only has to state that index and the name saved afterwards.
void CheckSelection(bool mode, const SelectionCase& c) {
  SCOPED_TRACE(c.what);
  WithOnlineScreens([&](OnlineScreens& o) {
    List l(o);
    const char* key = mode ? Screen::kFriendsSelectionKey : Screen::kBlockSelectionKey;
    const char* otherKey = mode ? Screen::kBlockSelectionKey : Screen::kFriendsSelectionKey;
    // Has to be stored before Open, since the screen looks the name up while it builds the list.
    if (c.saved) Store().SetString(key, c.saved, false);
    // A name that is in no case's list: if the screen read or wrote the other mode's key, the
    // check on this value or on the selection would fail.
    Store().SetString(otherKey, "somebody else", false);
    // The players go into the list that this mode shows and the other list stays empty; the wrong
    // way round, the screen would find nobody and close.
    Screen* s = mode ? l.Open(mode, c.players) : l.Open(mode, {}, c.players);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsFriendsMode(), mode);
    EXPECT_EQ(l.Marked(), std::vector<uint32_t>{c.selected});
    Q7_Contact_GridItem* cell = s->GetCell(c.selected);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(s->GetSelectedGuid(), cell->GetContactGuid());
    EXPECT_EQ(l.ShownName(), cell->GetContactName().c_str());
    EXPECT_TRUE(s->GetUserNameText()->IsShown());
    EXPECT_FALSE(s->GetSelectFriendText()->IsShown());
    EXPECT_EQ(l.Saved(key), c.savedAfter);
    EXPECT_EQ(l.Saved(otherKey), "somebody else") << "each mode keeps its own selection";
    // The avatar: the picture of the first id, the three ids kept.
    const auto row = static_cast<uint32_t>(FindAvatarIndex(cell->GetAvatar(0)));
    for (uint32_t layer = 0; layer < 3; ++layer) {
      EXPECT_EQ(s->GetAvatar()->GetLayerGraphic(layer), GetAvatarLayerGraphic(row, layer));
      EXPECT_EQ(s->GetSelectedAvatar(layer), cell->GetAvatar(layer));
    }
    EXPECT_TRUE(s->GetAvatar()->IsShown());
    EXPECT_EQ(o.PopUp(), nullptr);
  });
}

// The marker is a parameter because each mode has its own. Sorting ignores case but restoring does
// not: a saved "bob" finds no match in ann, Bob, cid, so index 0 is selected and "ann" is saved.
std::vector<SelectionCase> SelectionCases(const char* marker) {
  // The twins sort ahead of cid, to 0 and 1. A saved name cannot tell them apart, so the first
  // match wins; which of the two ids that is stays open, as the check reads it from cell 0.
  const std::vector<Player> twins = {{kCid, "cid", {3, 0, 0}}, {kBob, "bob", {2, 0, 0}}, {kDee, "bob", {5, 0, 0}}};
  return {
      {"the saved name selects that user", "cid", Three(), 2, "cid"},
      {"the saved name of the second", "Bob", Three(), 1, "Bob"},
      {"the marker selects the first by name and saves it", marker, Three(), 0, "ann"},
      {"nothing saved yet", nullptr, Three(), 0, "ann"},
      {"a name no longer listed", "zed", Three(), 0, "ann"},
      {"the name compared exactly", "bob", Three(), 0, "ann"},
      {"two contacts of one name restore the first", "bob", twins, 0, "bob"},
  };
}

TEST(FriendsList, FriendsModeRestoresTheSavedSelectionByTheContactsName) {
  for (const SelectionCase& c : SelectionCases(Screen::kFriendsNoSelection)) CheckSelection(kFriends, c);
}

TEST(FriendsList, BlockListRestoresItsOwnSavedSelectionByTheContactsName) {
  for (const SelectionCase& c : SelectionCases(Screen::kBlockNoSelection)) CheckSelection(kBlockList, c);
}

// ---- The action buttons ------------------------------------------------------------------------

TEST(FriendsList, EachModeHasItsTitleAndItsButtonsFollowTheServicesLists) {
  // Friends: remove for a friend, block for one not blocked. Block list: remove-from-block for
  // one not a friend, add-friend for one blocked.
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    // Dee is blocked but no friend, so the names below also prove that the friends list leaves
    // blocked players out.
    Screen* s = l.Open(kFriends, Three(), {{kDee, "dee", {1, 0, 0}}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(l.Names(), (std::vector<std::string>{"ann", "Bob", "cid"}));
    EXPECT_TRUE(l.FirstEnabled());
    EXPECT_TRUE(l.SecondEnabled());
    EXPECT_TRUE(List::Enabled(s->GetNextButton()));
    EXPECT_TRUE(List::Enabled(s->GetMessageButton()));
    EXPECT_TRUE(s->GetMessageButton()->IsShown());
    ASSERT_NE(Q7_StaticText::Cast(s->GetTitle()), nullptr);
    EXPECT_EQ(Q7_StaticText::Cast(s->GetTitle())->GetText(), "Choose a friend");
    // Unlike the buttons that a mode does not create, this one exists but is hidden and disabled,
    // so it is tested by its flags and not for null.
    EXPECT_FALSE(List::Enabled(s->GetNotificationButton()));
    EXPECT_FALSE(s->GetNotificationButton()->IsShown());
  }, Texts());
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    // Ann is a friend and must not be listed here. Dee is blocked and not a friend, the one
    // combination that leaves both block-list buttons enabled.
    Screen* s = l.Open(kBlockList, {{kAnn, "ann", {1, 0, 0}}}, {{kDee, "dee", {1, 0, 0}}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(l.Names(), std::vector<std::string>{"dee"});
    // The block list does not create these two buttons at all; code that handles both modes has to
    // expect null from the getters.
    EXPECT_EQ(s->GetNextButton(), nullptr);
    EXPECT_EQ(s->GetMessageButton(), nullptr);
    EXPECT_EQ(s->GetSendPanelIndex(), static_cast<int32_t>(Screen::kNoPanel));
    EXPECT_TRUE(l.FirstEnabled());
    EXPECT_TRUE(l.SecondEnabled());
    ASSERT_NE(Q7_StaticText::Cast(s->GetTitle()), nullptr);
    EXPECT_EQ(Q7_StaticText::Cast(s->GetTitle())->GetText(), "Blocked");
  }, Texts());
}

// ---- The actions ---------------------------------------------------------------------------------

struct ActionCase {
  const char* what;
  bool mode;
  std::vector<Player> friendsBefore, blockedBefore;
  // An index into the sorted grid. The cases give their players in name order, so it is also the
  // place in the list before the action.
  uint32_t pressCell;  // selected first
  bool first;          // the first action button, else the second
  const char* op;
  const char* guid;
  // The lists the scripted server sends after the change. They are not worked out from the action,
  // so each case must state them as the server would have them.
  std::vector<Player> friendsAfter, blockedAfter;
  std::vector<std::string> namesAfter;  // empty: the screen closes
  const char* selectedAfter;
};

// Each case selects a cell, presses a button, tries to send more while the request is open, then
// answers it and looks at the rebuilt list. In the first case ann is removed, the server returns
// Bob and cid, the saved "ann" matches nobody any more, and so the selection falls to Bob at index
// 0.
TEST(FriendsList, EachActionReachesTheServiceOnceAndTheListIsRebuiltAfterIt) {
  const Player ann{kAnn, "ann", {1, 0, 0}}, bob{kBob, "Bob", {2, 4, 6}}, cid{kCid, "cid", {3, 0, 0}};
  const ActionCase cases[] = {
      {"removing the selected friend selects the first remaining", kFriends, {ann, bob, cid}, {}, 0, true,
       "remove_friend", kAnn, {bob, cid}, {}, {"Bob", "cid"}, "Bob"},
      {"removing a pressed friend selects the first", kFriends, {ann, bob, cid}, {}, 2, true,
       "remove_friend", kCid, {ann, bob}, {}, {"ann", "Bob"}, "ann"},
      {"blocking a friend moves them to the block list", kFriends, {ann, bob, cid}, {}, 1, false, "add_blocked",
       kBob, {ann, cid}, {bob}, {"ann", "cid"}, "ann"},
      {"removing the only friend closes the screen", kFriends, {bob}, {}, 0, true, "remove_friend", kBob, {}, {},
       {}, ""},
      {"blocking the only friend closes the screen", kFriends, {bob}, {}, 0, false, "add_blocked", kBob, {}, {bob},
       {}, ""},
      {"add-friend in the block list befriends and takes them off it", kBlockList, {}, {ann, bob}, 1, false,
       "add_friend", kBob, {bob}, {ann}, {"ann"}, "ann"},
      {"remove-from-block keeps the other blocked user", kBlockList, {}, {ann, bob}, 0, true, "remove_blocked", kAnn,
       {}, {bob}, {"Bob"}, "Bob"},
      {"unblocking the last one closes the block list", kBlockList, {}, {cid}, 0, true, "remove_blocked", kCid, {}, {},
       {}, ""},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens([&](OnlineScreens& o) {
      List l(o);
      Screen* s = l.Open(c.mode, c.friendsBefore, c.blockedBefore);
      ASSERT_NE(s, nullptr);
      l.PressCell(c.pressCell);
      o.ui.Frames(2);
      // Stops here if the press did not select the intended contact; otherwise the action would go
      // out for somebody else and the later failures would mislead.
      ASSERT_EQ(s->GetSelectedGuid(), c.guid);
      // In friends mode the first button removes and the second blocks; in the block list the
      // first unblocks and the second befriends.
      BaseWindow* button = c.first ? s->GetFirstActionButton() : s->GetSecondActionButton();
      l.Press(button);
      ASSERT_EQ(o.Sent("friends.php", c.op).size(), 1u);
      EXPECT_EQ(o.Sent("friends.php", c.op)[0].Param("CredentialsValue"), c.guid);
      // While it runs every action button of the mode is disabled, and a second press (or
      // another action) sends nothing.
      EXPECT_TRUE(s->IsWaitingForFriends());
      // Next and message are null in the block list, hence the test for null inside the loop.
      for (BaseWindow* w : {s->GetFirstActionButton(), s->GetSecondActionButton(), s->GetNextButton(),
                            s->GetMessageButton()})
        if (w) {
          EXPECT_FALSE(List::Enabled(w)) << w->GetName().c_str();
        }
      // Calling the handlers directly goes round the disabled buttons, so this proves that the
      // handlers themselves refuse while a change is running, including the two that belong to the
      // other mode.
      s->OnRemoveFriend();
      s->OnBlockUser();
      s->OnAddFriend();
      s->OnRemoveFromBlock();
      l.Press(button);
      EXPECT_EQ(o.Sent("friends.php").size(), 3u) << "the two lists and one change";

      l.Complete(c.friendsAfter, c.blockedAfter);
      // The screen is gone in these cases, so s must not be used any more. The return ends only
      // this case's body; the loop goes on with the next one.
      if (c.namesAfter.empty()) {
        EXPECT_EQ(o.Shown(), "TestScreenA") << "closed at the next logic update";
        return;
      }
      // It is still the same object: the list is rebuilt in place and not by pushing a new screen,
      // which is why s stays usable below.
      ASSERT_EQ(l.Current(), s);
      EXPECT_FALSE(s->IsWaitingForFriends());
      EXPECT_EQ(l.Names(), c.namesAfter);
      EXPECT_EQ(s->GetSelectedName(), c.selectedAfter);
      EXPECT_EQ(l.ShownName(), c.selectedAfter);
      EXPECT_TRUE(l.FirstEnabled());
      EXPECT_TRUE(l.SecondEnabled());
      EXPECT_EQ(o.PopUp(), nullptr);
    });
  }
}

TEST(FriendsList, AFailedActionIsShownAndTheListComesBackInStepWithTheServer) {
  for (const bool mode : {kFriends, kBlockList}) {
    SCOPED_TRACE(mode);
    WithOnlineScreens([&](OnlineScreens& o) {
      List l(o);
      const std::vector<Player> two = {{kAnn, "ann", {1, 0, 0}}, {kBob, "Bob", {2, 0, 0}}};
      Screen* s = mode ? l.Open(mode, two) : l.Open(mode, {}, two);
      ASSERT_NE(s, nullptr);
      const std::string op = mode ? "remove_friend" : "remove_blocked";
      l.Press(s->GetFirstActionButton());
      ASSERT_EQ(o.Sent("friends.php", op).size(), 1u);
      // Every attempt of the change fails (it is tried again on the way).
      for (int i = 0; i < 40 && !o.PopUp(); ++i) {
        // Fails a request only while the last one sent is the change. Once the attempts are used
        // up the lists are fetched again, and failing that fetch too would spoil the second half
        // of the test. The frame after each answer lets the next attempt go out.
        if (o.Waiting() > 0 && o.Sent("friends.php").back().Param("op") == op)
          o.online.connector.AnswerOldest(ScriptedReply::Failure());
        o.ui.Frames(1);
      }
      EXPECT_EQ(o.PopUpMessage(), FriendsActionWatch::kFailedMessageKey);
      EXPECT_FALSE(s->IsWaitingForFriends());
      // The wait for the action is over, yet the buttons stay disabled: until the lists arrive the
      // screen cannot know whether the change took effect on the server.
      EXPECT_FALSE(l.FirstEnabled()) << "until the lists are in again";
      // The count includes the repeated attempts and so is not fixed; the checks below compare
      // with it instead of with a number.
      const size_t changes = o.Sent("friends.php", op).size();
      l.Press(s->GetSecondActionButton());
      s->OnRemoveFriend();
      s->OnRemoveFromBlock();
      o.ui.Frames(3);
      EXPECT_EQ(o.Sent("friends.php", op).size(), changes) << "nothing more while the lists are fetched";
      // One fetch comes from GiveFriends at the start, the other from the failure.
      EXPECT_EQ(o.Sent("friends.php", "get_all_friends").size(), 2u) << "the lists fetched again";
      // Meanwhile another player's change reached the server: the list shows it.
      const std::vector<Player> now = {{kBob, "Bob", {2, 0, 0}}, {kCid, "cid", {3, 0, 0}}};
      // Friends are answered first, then blocked users. The list that the mode shows gets the new
      // players and the other one stays empty.
      ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(mode ? now : std::vector<Player>{})));
      ASSERT_TRUE(o.AnswerEnciphered(UserListPayload(mode ? std::vector<Player>{} : now)));
      o.ui.Frames(3);
      ASSERT_EQ(l.Current(), s);
      EXPECT_EQ(l.Names(), (std::vector<std::string>{"Bob", "cid"}));
      EXPECT_EQ(s->GetSelectedName(), "Bob") << "ann, the saved one, is gone";
      EXPECT_TRUE(l.FirstEnabled());
      // The error of the failed change must not linger: a service left in an error state makes the
      // screen close when it is next opened.
      EXPECT_EQ(o.friends.GetErrorState(), 0);
      // The next action goes through (the pop-up, still up, takes the pointer).
      if (mode)
        s->OnRemoveFriend();
      else
        s->OnRemoveFromBlock();
      o.ui.Frames(3);
      EXPECT_EQ(o.Sent("friends.php", op).size(), changes + 1);
    });
  }
}

TEST(FriendsList, LeavingWhileAnActionRunsCallsNobodyLater) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    Screen* s = l.Open(kFriends, Three());
    ASSERT_NE(s, nullptr);
    l.Press(s->GetFirstActionButton());
    ASSERT_EQ(o.Sent("friends.php", "remove_friend").size(), 1u);
    o.Back();
    EXPECT_EQ(o.Shown(), "TestScreenA");
    // No instance is left, so the answer given next arrives after the screen that asked for the
    // change has been destroyed.
    EXPECT_EQ(Screen::StaticClass()->GetInstanceCount(), 0u);
    ASSERT_TRUE(o.AnswerEnciphered("0^"));
    o.ui.Frames(5);
    // Two list fetches and the one change; a refresh after the late answer would make it more.
    EXPECT_EQ(o.Sent("friends.php").size(), 3u) << "cancelled: no refresh follows";
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

// ---- Next, message, search, the avatar ------------------------------------------------------

TEST(FriendsList, NextHandsTheSelectedFriendToTheMatchSettingsScreen) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    // Saved as the plain name. Saving the escaped form would match no contact, and ann would be
    // selected instead.
    Store().SetString(Screen::kFriendsSelectionKey, "Bob 100%", false);
    Screen* s = l.Open(kFriends, {{kAnn, "ann", {1, 0, 0}}, {kBob, "Bob 100%", {2, 4, 6}}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(l.ShownName(), "Bob 100%%") << "shown as it stands: the markup escaped";
    l.Press(s->GetNextButton());
    o.ui.Frames(3);
    auto* settings = dynamic_cast<Q7_AsyncMatchSettingsScreen*>(o.Current());
    ASSERT_NE(settings, nullptr);
    // The list must hand over the plain name. Had it passed the escaped "Bob 100%%", the settings
    // screen's own escaping would double the signs again, to four.
    EXPECT_EQ(settings->GetOpponentName(), "Bob 100%") << "escaped once, by the settings screen";
    EXPECT_EQ(settings->GetOpponentId(), kBob);
    // Only the first of Bob's three avatar ids, {2, 4, 6}, is handed over.
    EXPECT_EQ(settings->GetOpponentAvatarId(), 2);
    EXPECT_EQ(settings->GetGameId(), -1);
    EXPECT_TRUE(settings->HasValidTarget());
    // Back rebuilds the list in its mode with the same friend.
    o.Back(5);
    // Coming back builds a new screen, so it is fetched through Current() and the old s is left
    // alone. Bob is found again through the name still saved.
    ASSERT_NE(l.Current(), nullptr);
    EXPECT_TRUE(l.Current()->IsFriendsMode());
    EXPECT_EQ(l.Current()->GetSelectedGuid(), kBob);
  });
}

TEST(FriendsList, TheMessageButtonOpensThePanelForANamedContactOnly) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    // An empty name sorts before any other, and with nothing saved the first contact is selected,
    // so the screen opens on the nameless one.
    Screen* s = l.Open(kFriends, {{kAnn, "", {1, 0, 0}}, {kBob, "bob", {2, 0, 0}}});
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetSelectedGuid(), kAnn) << "the nameless one comes first";
    auto* panel = dynamic_cast<SendMessagePanel*>(s->GetPanel(s->GetSendPanelIndex()));
    ASSERT_NE(panel, nullptr);
    l.Press(s->GetMessageButton());
    // The same ten frames are given as in the case where the panel opens, so its absence here is
    // not just a matter of looking too early.
    o.ui.Frames(10);
    EXPECT_FALSE(panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing));
    l.PressCell(1);
    o.ui.Frames(2);
    l.Press(s->GetMessageButton());
    o.ui.Frames(10);
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing));
    EXPECT_EQ(panel->GetRecipientId(), kBob);
    EXPECT_EQ(panel->GetRecipientName(), "bob");
  });
}

TEST(FriendsList, TheSearchButtonShowsTheSearchPanelInBothModes) {
  for (const bool mode : {kFriends, kBlockList}) {
    WithOnlineScreens([&](OnlineScreens& o) {
      List l(o);
      Screen* s = mode ? l.Open(mode, Three()) : l.Open(mode, {}, Three());
      ASSERT_NE(s, nullptr);
      // The panel is there from the start and merely not shown; the button shows it and does not
      // create it.
      auto* panel = dynamic_cast<Q7_FriendSearchMan*>(s->GetPanel(s->GetSearchPanelIndex()));
      ASSERT_NE(panel, nullptr);
      EXPECT_FALSE(panel->HasPanelFlag(BasePanel::kShown));
      l.Press(s->GetSearchButton());
      o.ui.Frames(3);
      EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
    });
  }
}

TEST(FriendsList, AFirstAvatarIdMissingFromTheTableShowsTheNoAvatarPicture) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    // The test depends on 250 being absent from the table. Should that id ever be added, it stops
    // here instead of failing on the pictures below.
    ASSERT_EQ(FindAvatarIndex(250), -1);
    Screen* s = l.Open(kFriends, {{kAnn, "ann", {250, 1, 2}}});
    ASSERT_NE(s, nullptr);
    // All three layers take the substitute picture, unscaled, although the second and third ids
    // are 1 and 2: the first id alone decides.
    for (uint32_t layer = 0; layer < 3; ++layer) {
      EXPECT_EQ(s->GetAvatar()->GetLayerGraphic(layer), 203);
      EXPECT_EQ(s->GetAvatar()->GetLayerAlignment(layer), 0u);
      EXPECT_FLOAT_EQ(s->GetAvatar()->GetLayerScale(layer), 1.0f);
    }
  });
}

// ---- Layout and navigation ---------------------------------------------------------------------

TEST(FriendsList, TheBoxHoldsTheNameAvatarAndMessageButtonAndTheSearchButtonCoversItsSlot) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    Screen* s = l.Open(kFriends, Three());
    ASSERT_NE(s, nullptr);
    o.ui.Frames(5);
    const WindowInfo box = UiWorld::Info(s->GetUserBox());
    // Vertical positions grow upwards, so top minus bottom is the height. The lambdas below turn a
    // position into a share of the box, 0 at its top or left edge and 1 at its bottom or right.
    const float H = box.top - box.bottom, W = box.right - box.left;
    // A box without a real size would make the divisions below meaningless, so the test ends here
    // in that case.
    ASSERT_GT(H, 10.0f);
    ASSERT_GT(W, 10.0f);
    auto down = [&](float y) { return (box.top - y) / H; };
    auto across = [&](float x) { return (x - box.left) / W; };
    const WindowInfo name = UiWorld::Info(s->GetUserNameText());
    EXPECT_NEAR(down(name.top), 0.6f, 0.01);
    EXPECT_NEAR(down(name.bottom), 0.9f, 0.01);
    EXPECT_NEAR(across(name.left), 0.05f, 0.01);
    EXPECT_NEAR(across(name.right), 0.95f, 0.01);
    const WindowInfo avatar = UiWorld::Info(s->GetAvatar());
    EXPECT_NEAR(down(avatar.top), 0.1f, 0.01);
    EXPECT_NEAR(down(avatar.bottom), 0.55f, 0.01);
    EXPECT_NEAR(across(avatar.left), 0.55f, 0.01);
    EXPECT_NEAR(across(avatar.right), 0.85f, 0.01);
    // The button shares the avatar's height range and lies to its left: 0.19 to 0.31 is 0.12 wide,
    // centred on 0.25 of the box.
    const WindowInfo message = UiWorld::Info(s->GetMessageButton());
    EXPECT_NEAR(down(message.top), 0.1f, 0.01);
    EXPECT_NEAR(down(message.bottom), 0.55f, 0.01);
    EXPECT_NEAR(across(message.left), 0.19f, 0.01);
    EXPECT_NEAR(across(message.right), 0.31f, 0.01);
    const Q7_GenericScreen::Slot& slot = s->GetSlot(Screen::kSearchSlot);
    // A slot holds edge numbers, not positions; each is turned into the edge's name and then into
    // its place on the screen.
    const float top = ScreenEdgeManager::FindEdgePosition(ScreenEdgeManager::GetEdgeName(slot.top));
    const float bottom = ScreenEdgeManager::FindEdgePosition(ScreenEdgeManager::GetEdgeName(slot.bottom));
    const float left = ScreenEdgeManager::FindEdgePosition(ScreenEdgeManager::GetEdgeName(slot.left));
    const float right = ScreenEdgeManager::FindEdgePosition(ScreenEdgeManager::GetEdgeName(slot.right));
    const WindowInfo search = UiWorld::Info(s->GetSearchButton());
    // The margin is one hundredth of the slot's height at top and bottom. Sideways the button
    // reaches past the slot: for a slot from 0 to 100 its left side is at -35 and its right side
    // at 100.
    EXPECT_NEAR(search.top, top - 0.01f * (top - bottom), 0.01);
    EXPECT_NEAR(search.bottom, bottom + 0.01f * (top - bottom), 0.01);
    EXPECT_NEAR(search.left, left - 0.35f * (right - left), 0.01);
    EXPECT_NEAR(search.right, right, 0.01);
  });
}

TEST(FriendsList, EachModesKeysWalkItsNavigationTable) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    Screen* s = l.Open(kFriends, Three());
    ASSERT_NE(s, nullptr);
    const std::string grid = Screen::kGridName, message = Screen::kMessageName, search = Screen::kSearchName;
    // The action buttons' names are asked of the screen because each mode has its own pair; the
    // grid, message and search names are constants.
    const std::string first = s->GetFirstActionButton()->GetName().c_str();
    const std::string second = s->GetSecondActionButton()->GetName().c_str();
    const std::string next = s->GetNextButton()->GetName().c_str();
    EXPECT_EQ(l.Focus(), grid);
    // The steps form one walk, each starting where the last one ended, so a single wrong link
    // makes the following steps fail too. Up from the back button leads to the second action
    // button, not back to search.
    const struct Step {
      uint32_t key;
      std::string to;
    } steps[] = {{kKeyLeft, message}, {kKeyDown, first},  {kKeyDown, second}, {kKeyDown, search},
                 {kKeyRight, next},   {kKeyLeft, search}, {kKeyLeft, "BackButton"}, {kKeyUp, second},
                 {kKeyUp, first},     {kKeyUp, message},  {kKeyRight, grid}};
    for (const Step& step : steps) {
      o.Key(step.key);
      EXPECT_EQ(l.Focus(), step.to) << step.key;
    }
  });
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    Screen* s = l.Open(kBlockList, {}, Three());
    ASSERT_NE(s, nullptr);
    const std::string grid = Screen::kGridName, search = Screen::kSearchName;
    const std::string first = s->GetFirstActionButton()->GetName().c_str();
    const std::string second = s->GetSecondActionButton()->GetName().c_str();
    EXPECT_EQ(l.Focus(), grid);
    // With no message button, left from the grid lands on the first action button, and up from
    // there stays where it is. With no next button, right from search returns to the grid.
    const struct Step {
      uint32_t key;
      std::string to;
    } steps[] = {{kKeyLeft, first},  {kKeyUp, first},    {kKeyDown, second}, {kKeyDown, search},
                 {kKeyRight, grid},  {kKeyLeft, first},  {kKeyRight, grid}};
    for (const Step& step : steps) {
      o.Key(step.key);
      EXPECT_EQ(l.Focus(), step.to) << step.key;
    }
  });
}

// ---- The block list's openers and the way back ---------------------------------------------

TEST(FriendsList, TheOptionsRowOpensTheBlockListWhichComesBackInItsModeFromALaterScreen) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    // List does not bind the options screen, as only this test opens it.
    FrontEndTest::ReplaceClass(CLSID_Q7_OptionsScreen, Q7_OptionsScreen::StaticClass());
    o.SignIn("alice");
    ASSERT_TRUE(o.GiveFriends({{kAnn, "ann", {1, 0, 0}}}, {{kBob, "bob", {2, 0, 0}}}));
    Store().SetString(Screen::kBlockSelectionKey, "bob", false);
    o.w.frontEnd->PushAndShowScreen("Q7_OptionsScreen", CLSID_Q7_OptionsScreen);
    o.ui.Frames(3);
    auto* options = dynamic_cast<Q7_OptionsScreen*>(o.Current());
    ASSERT_NE(options, nullptr);
    // Runs the row's action directly, without scrolling to the row and clicking it.
    options->OnRedirectButton(Q7_OptionsScreen::kTargetBlockList);
    o.ui.Frames(3);
    ASSERT_NE(l.Current(), nullptr);
    EXPECT_FALSE(l.Current()->IsFriendsMode());
    EXPECT_EQ(l.Names(), std::vector<std::string>{"bob"});
    // A later screen, then back: the entry builds the block list again.
    o.w.frontEnd->PushAndShowScreen("TestScreenB", FrontEndTest::CLSID_TestScreenB);
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "TestScreenB");
    // Nothing states the mode again on the way back, so the stack entry itself has to remember
    // that this was the block list.
    o.Current()->ReturnToPreviousScreen();
    o.ui.Frames(5);
    ASSERT_NE(l.Current(), nullptr);
    EXPECT_FALSE(l.Current()->IsFriendsMode());
    EXPECT_EQ(l.Current()->GetSelectedGuid(), kBob);
    o.Back(5);
    // One step back is enough, so returning to the block list did not leave a second entry for it
    // on the stack.
    EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
  });
}

TEST(FriendsList, AServiceInAnErrorStateOrAnEmptyListClosesTheScreen) {
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    o.SignIn("alice");
    ASSERT_TRUE(o.GiveFriends(Three()));
    // With three friends, index 99 is out of range: the call gives null and leaves the service in
    // an error state. The list is not empty, so the error alone must be what closes the screen.
    EXPECT_EQ(o.friends.GetFriend(99), nullptr);  // error 6 left behind
    Screen::ScreenStackPush(kFriends);
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
  WithOnlineScreens([](OnlineScreens& o) {
    List l(o);
    // Three friends but nobody blocked: the emptiness of the list the mode shows is what counts,
    // not that of the service as a whole. The null result is of no use here.
    l.Open(kBlockList, Three(), {});
    EXPECT_EQ(o.Shown(), "TestScreenA") << "nobody blocked";
  });
}

// ---- A large list ------------------------------------------------------------------------------

// The callback pool's blocks in use once the friends list with that many friends is up.
uint32_t PoolBlocksWithFriends(uint32_t count, const std::function<void(List&, OnlineScreens&)>& more = {}) {
  uint32_t used = 0;
  WithOnlineScreens([&](OnlineScreens& o) {
    List l(o);
    std::vector<Player> players;
    for (uint32_t i = 0; i < count; ++i) {
      char name[24];
      // Four digits with leading zeros make the order by name the same as the order by number up
      // to 9999, so cell 1001 is player1001. Without them player10 would sort before player2.
      std::snprintf(name, sizeof name, "player%04u", i);
      // The avatar ids run from 1 to 5 and round again: player 7 gets 1 + 7 % 5 = 3.
      players.push_back({Guid(i), name, {static_cast<uint8_t>(1 + i % 5), 0, 0}});
    }
    o.SignIn("alice");
    ASSERT_TRUE(o.GiveFriends(players));
    o.ui.Frames(2);
    // Taken only after the lists are in and two frames have passed, so that blocks used by signing
    // in and fetching are not counted as the screen's.
    const uint32_t before = CallbackPool::GetInstance()->GetFreeCount();
    Screen::ScreenStackPush(kFriends);
    o.ui.Frames(3);
    ASSERT_NE(l.Current(), nullptr);
    EXPECT_EQ(l.Cells(), count);
    used = before - CallbackPool::GetInstance()->GetFreeCount();
    if (more) more(l, o);
  });
  return used;
}

TEST(FriendsList, TwoThousandFriendsAreAllListedSelectableAndShareOneCallback) {
  const uint32_t few = PoolBlocksWithFriends(3);
  const uint32_t many = PoolBlocksWithFriends(2000, [](List& l, OnlineScreens& o) {
    Screen* s = l.Current();
    // The last cell by keys: the grid's selection moved there, then select.
    GridList* grid = l.Grid();
    // This moves only the grid's own selection; the contact is not chosen until the select key is
    // pressed.
    grid->SetSelectedIndex(1999, true);
    o.ui.Frames(3);
    o.Key(kKeySelect);
    EXPECT_EQ(s->GetSelectedName(), "player1999");
    EXPECT_EQ(l.Marked(), std::vector<uint32_t>{1999});
    // A cell in view by a click.
    grid->SetSelectedIndex(1000, true);
    o.ui.Frames(3);
    l.PressCell(1001);
    o.ui.Frames(2);
    EXPECT_EQ(s->GetSelectedName(), "player1001");
    EXPECT_EQ(o.PopUp(), nullptr);
  });
  // A callback for each cell would make the second figure larger by about 1,997 blocks, so
  // equality with the list of three shows that the cells share theirs.
  EXPECT_EQ(many, few) << "the pool's use does not grow with the list";
  EXPECT_LT(many, 40u);
}

}  // namespace
}  // namespace OnlineScreensTest
