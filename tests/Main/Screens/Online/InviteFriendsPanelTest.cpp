// The invite-friends panel over the screen of one contact cell: its frame and rows at two screen
// shapes, the records it refuses, the invitation it hands to the match-settings panel, the three
// friends changes as the web service receives them and the panel closing only after each one and
// the refresh behind it, a close while a change runs, a refused change shown and the panel left
// open, and twenty openings that leave nothing behind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ContactScreensKit.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "XBase/Zelmo.h"

namespace OnlineScreensTest {
namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

float Height(const WindowInfo& w) { return w.top - w.bottom; }
float Width(const WindowInfo& w) { return w.right - w.left; }

// Both shapes run the same checks, first with the panel hidden and then shown. The expected
// numbers are worked out from the live edges and not written down per shape, so a layout tuned to
// one shape fails on the other.
TEST(InviteFriendsPanel, FrameRowsAndContentFollowTheScreenAtTwoShapes) {
  struct Shape {
    float w, h;
  };
  for (const Shape shape : {Shape{480, 320}, Shape{1024, 768}}) {
    SCOPED_TRACE(shape.w);
    WithOnlineScreens([&](OnlineScreens& o) {
      o.ui.SetDisplay(shape.w, shape.h);
      o.ui.Frames(2);
      ContactKit::Open(o, {ContactKit::Bob()});
      const float top = ScreenEdgeManager::FindEdgePosition("TOP");
      const float bottom = ScreenEdgeManager::FindEdgePosition("BOTTOM");
      const float left = ScreenEdgeManager::FindEdgePosition("LEFT");
      const float right = ScreenEdgeManager::FindEdgePosition("RIGHT");
      const float topOff = ScreenEdgeManager::FindEdgePosition("TOP_OFF");
      // H and W come from the edges and not from shape, so the fractions below hold in whatever
      // units the edges use.
      const float H = top - bottom, W = right - left;

      Q7_Contact_GridItem* cell = ContactKit::Cell(o);
      ASSERT_NE(cell, nullptr);
      const int32_t index = cell->OpenInvitePanel();
      ASSERT_NE(index, kScreenIndex_None);
      Q7_InviteFriendsPanel* panel = ContactKit::Panel(o);
      ASSERT_NE(panel, nullptr);
      // Hidden: its bottom edge lies on "TOP_OFF".
      panel->Hide(true);
      o.ui.Frames(12);
      EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition(Q7_InviteFriendsPanel::kBottomEdge), topOff, 0.01);
      o.Current()->ShowPanel(index);
      o.ui.Frames(12);
      ASSERT_TRUE(panel->HasPanelFlag(BasePanel::kShown));

      // The panel's rectangle is its four edges.
      WindowInfo frame;
      frame.top = ScreenEdgeManager::FindEdgePosition(Q7_InviteFriendsPanel::kTopEdge);
      frame.bottom = ScreenEdgeManager::FindEdgePosition(Q7_InviteFriendsPanel::kBottomEdge);
      frame.left = ScreenEdgeManager::FindEdgePosition(Q7_InviteFriendsPanel::kLeftEdge);
      frame.right = ScreenEdgeManager::FindEdgePosition(Q7_InviteFriendsPanel::kRightEdge);
      // P, the panel's height, is the unit for its close button and rows. With H = 320 it is 288,
      // so a row is 25.92 high and the gap above it 1.44.
      const float P = Height(frame);
      EXPECT_NEAR(P, 0.9f * H, 0.01);
      // Measured from "TOP_OFF" and not from "TOP": with H = 320 the bottom edge lies 304 below it
      // and, as the panel is 288 high, the top edge 16 below it.
      EXPECT_NEAR(frame.bottom, topOff - 0.95f * H, 0.01);
      EXPECT_NEAR(frame.left, left + 0.25f * W, 0.01);
      EXPECT_NEAR(frame.right, right - 0.25f * W, 0.01);

      const WindowInfo close = UiWorld::Info(ContactKit::Children(panel, "CloseButton").at(0));
      // Both sides are taken from the panel's height, which keeps the button square on either
      // screen shape.
      EXPECT_NEAR(Width(close), 0.08f * P, 0.01);
      EXPECT_NEAR(Height(close), 0.08f * P, 0.01);
      EXPECT_NEAR(close.left, frame.left, 0.01);
      EXPECT_NEAR(close.top, frame.top, 0.01);

      // The content reaches 0.032 screen heights past both sides, corrected for the screen's shape
      // by the factor of the axis the distance is measured on (1 on the 3:2 reference shape).
      const float overhang = 0.032f * H * ScreenEdgeManager::GetInstance()->GetVerticalAspect();
      const WindowInfo name = UiWorld::Info(ContactKit::Children(panel, "userNameText").at(0));
      EXPECT_NEAR(name.left, frame.left - overhang, 0.01);
      EXPECT_NEAR(name.right, frame.right + overhang, 0.01);
      EXPECT_NEAR(Height(name), 0.09f * P, 0.01);
      // The buttons that share a name are told apart by their order: 0 invites, 1 adds a friend
      // and 2 removes one. Reordering them would make the later tests press the wrong button.
      std::vector<BaseWindow*> rows = ContactKit::Children(panel, "inviteToGame");
      ASSERT_EQ(rows.size(), 3u) << "three buttons share the name";
      rows.push_back(ContactKit::Children(panel, "block").at(0));
      // Each row is measured from the real bottom of the one before it, starting at the name text,
      // so one misplaced row does not make the rows after it fail too.
      float above = name.bottom;
      for (BaseWindow* row : rows) {
        const WindowInfo r = UiWorld::Info(row);
        EXPECT_NEAR(r.top, above - 0.005f * P, 0.01);
        EXPECT_NEAR(Height(r), 0.09f * P, 0.01);
        EXPECT_NEAR(r.left, frame.left - overhang, 0.01);
        EXPECT_NEAR(r.right, frame.right + overhang, 0.01);
        above = r.bottom;
      }
    });
  }
  // The shape factor at 1024 x 768 is not 1 (else the second shape would check nothing more).
  WithOnlineScreens([](OnlineScreens& o) {
    o.ui.SetDisplay(1024, 768);
    o.ui.Frames(2);
    EXPECT_LT(ScreenEdgeManager::GetInstance()->GetVerticalAspect(), 0.99f);
  });
}

// Two records are refused: one of another type, and one of the right type that lacks a name. The
// first is tried through the screen and then straight on a bare panel, so that the check in Setup
// is seen by itself.
TEST(InviteFriendsPanel, ARecordOfAnotherTypeIsRefusedAndTheAddMakesNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {});
    BaseScreen* screen = o.Current();
    PanelStruct_MatchSettingsPanel other;
    other.name = "inviteFriends";
    EXPECT_EQ(screen->AddPanelToScreen<Q7_InviteFriendsPanel>(other), kScreenIndex_None);
    // A failed add must hand its slot back, otherwise each refusal would use one up.
    EXPECT_EQ(screen->GetFirstFreePanelIndex(), BaseScreen::kFirstPanelIndex) << "the slot is free again";

    ZelIUnknown* made = ZelCreateInstance(CLSID_Q7_InviteFriendsPanel);
    ASSERT_NE(made, nullptr);
    // The created object comes back as a ZelIUnknown pointer and is cast down by way of
    // IXSerializable. With several bases a static_cast may shift the address, so the route has to
    // match the one the object was handed out by.
    ZelPtr<Q7_InviteFriendsPanel> panel(static_cast<Q7_InviteFriendsPanel*>(static_cast<IXSerializable*>(made)));
    // Parent and sides are filled in as well, so that the type is the one thing left for Setup to
    // refuse.
    other.parent = screen->GetPanelParentWindow();
    other.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "TOP");
    EXPECT_EQ(panel->Setup(other), static_cast<ZelResult>(0x80000008u));
    PanelStruct_InviteFriend nameless;  // the base set-up refuses it
    nameless.contactGuid = ContactKit::kBobGuid;
    EXPECT_EQ(panel->Setup(nameless), static_cast<ZelResult>(0x80000008u));
    // The refused record did carry Bob's id. The panel's own id staying empty shows that Setup
    // keeps nothing from a record that the base set-up has turned down.
    EXPECT_TRUE(panel->GetContactGuid().IsEmpty());
  });
}

TEST(InviteFriendsPanel, InviteOpensTheMatchSettingsPanelForTheContactOverIt) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {ContactKit::Bob()});
    Q7_InviteFriendsPanel* panel = ContactKit::OpenPanel(o);
    ASSERT_NE(panel, nullptr);
    o.ui.Click(UiWorld::Info(ContactKit::Children(panel, "inviteToGame").at(0)));
    o.ui.Frames(10);
    auto* settings = dynamic_cast<Q7_MatchSettingsPanel*>(o.Current()->FindPanelByName("matchSettings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(std::string(settings->GetOpponent().c_str()), ContactKit::kBobGuid);
    EXPECT_TRUE(settings->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing));
    EXPECT_GT(settings->GetScreenIndex(), panel->GetScreenIndex()) << "in the slot after it";
    EXPECT_EQ(ContactKit::Panel(o), panel) << "the invite panel stays under it";
    EXPECT_TRUE(o.Sent("friends.php").size() == 2u) << "no friends request (only the two lists)";
  });
}

TEST(InviteFriendsPanel, EachFriendsChangeReachesTheServiceAndClosesThePanelOnlyAfterTheRefresh) {
  struct Case {
    uint32_t row;  // of the four action rows
    const char* op;
  };
  // Row 0 is left out because it opens the match-settings panel and sends no friends change.
  for (const Case c : {Case{1, "add_friend"}, Case{2, "remove_friend"}, Case{3, "add_blocked"}}) {
    SCOPED_TRACE(c.op);
    WithOnlineScreens([&](OnlineScreens& o) {
      ContactKit::Open(o, {ContactKit::Bob()});
      Q7_InviteFriendsPanel* panel = ContactKit::OpenPanel(o);
      ASSERT_NE(panel, nullptr);
      std::vector<BaseWindow*> rows = ContactKit::Children(panel, "inviteToGame");
      rows.push_back(ContactKit::Children(panel, "block").at(0));
      o.ui.Click(UiWorld::Info(rows[c.row]));
      const std::vector<ScriptedOnline::Request> changes = o.Sent("friends.php", c.op);
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].Param("CredentialsType"), "guid");
      EXPECT_EQ(changes[0].Param("CredentialsValue"), ContactKit::kBobGuid);
      EXPECT_TRUE(panel->IsWaitingForFriends());
      // All four rows lock together, so no second change can be started from a neighbouring row
      // while the first is running.
      for (BaseWindow* row : rows) EXPECT_TRUE(row->HasFlag(BaseWindow::kFlagDisabled, false));
      // The close button stays usable, so the player can leave without waiting for the reply; the
      // next test closes the panel in just this state.
      EXPECT_FALSE(ContactKit::Children(panel, "CloseButton").at(0)->HasFlag(BaseWindow::kFlagDisabled, false));
      o.ui.Click(UiWorld::Info(rows[c.row]));
      EXPECT_EQ(o.Sent("friends.php", c.op).size(), 1u) << "a disabled button sends nothing more";

      // The replies follow the order of the requests: the change, then the friends list, then the
      // blocked list. The panel is looked for after each of the first two, because closing there
      // would be too early: the lists would not yet be up to date.
      ASSERT_TRUE(o.AnswerEnciphered("0^"));
      EXPECT_EQ(ContactKit::Panel(o), panel) << "open while the lists are fetched";
      ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({ContactKit::Bob()})));
      EXPECT_EQ(ContactKit::Panel(o), panel);
      EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
      // The same lists are sent for all three changes, with Bob still a friend even after
      // remove_friend: the close depends on the refresh ending and not on what it brings.
      ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
      o.ui.Frames(12);
      EXPECT_EQ(ContactKit::Panel(o), nullptr) << "closed and gone after the refresh";
      const std::vector<ScriptedOnline::Request> lists = o.Sent("friends.php");
      // Five requests: the two lists at opening (0 and 1), the change (2) and the two lists of the
      // refresh (3 and 4).
      ASSERT_EQ(lists.size(), 5u);
      EXPECT_EQ(lists[3].Param("op"), "get_all_friends");
      EXPECT_EQ(lists[4].Param("op"), "get_all_blocked");
      EXPECT_EQ(o.PopUp(), nullptr);
    });
  }
}

TEST(InviteFriendsPanel, ClosedWhileAChangeRunsTheLateCompletionCallsNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {ContactKit::Bob()});
    Q7_InviteFriendsPanel* panel = ContactKit::OpenPanel(o);
    ASSERT_NE(panel, nullptr);
    o.ui.Click(UiWorld::Info(ContactKit::Children(panel, "inviteToGame").at(1)));
    ASSERT_EQ(o.Sent("friends.php", "add_friend").size(), 1u);
    ASSERT_TRUE(o.Click("CloseButton"));
    o.ui.Frames(12);
    EXPECT_EQ(ContactKit::Panel(o), nullptr);
    // Asked of the class and not of the panel, since the pointer must not be used once the panel
    // is gone.
    EXPECT_EQ(Q7_InviteFriendsPanel::StaticClass()->GetInstanceCount(), 0u) << "the panel is destroyed";
    // The change and its refresh go on; nobody is called (the sanitizer build sees any call).
    ASSERT_TRUE(o.AnswerEnciphered("0^"));
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({ContactKit::Bob()})));
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
    o.ui.Frames(5);
    EXPECT_EQ(o.Sent("friends.php").size(), 5u);
    EXPECT_EQ(o.friends.GetErrorState(), 0);
    EXPECT_EQ(o.Shown(), "ContactCellScreen");
    EXPECT_EQ(o.PopUp(), nullptr);
  });
}

TEST(InviteFriendsPanel, ARefusedAddIsShownEnablesTheButtonsAgainAndClearsTheService) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {ContactKit::Bob()});
    Q7_InviteFriendsPanel* panel = ContactKit::OpenPanel(o);
    ASSERT_NE(panel, nullptr);
    BaseWindow* add = ContactKit::Children(panel, "inviteToGame").at(1);
    o.ui.Click(UiWorld::Info(add));
    ASSERT_EQ(o.Sent("friends.php", "add_friend").size(), 1u);
    ASSERT_TRUE(o.AnswerEnciphered("-128^"));  // refused
    o.ui.Frames(3);
    EXPECT_EQ(o.PopUpMessage(), FriendsActionWatch::kFailedMessageKey);
    EXPECT_EQ(ContactKit::Panel(o), panel) << "left open";
    // The waiting state and the disabled flag have to be undone together, or the row would stay
    // dead after one refusal.
    EXPECT_FALSE(panel->IsWaitingForFriends());
    EXPECT_FALSE(add->HasFlag(BaseWindow::kFlagDisabled, false));
    // The service reset and the lists fetched again, so the next change is seen.
    EXPECT_FALSE(o.friends.IsCancelled());
    EXPECT_EQ(o.Sent("friends.php", "get_all_friends").size(), 2u);
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({ContactKit::Bob()})));
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
    EXPECT_EQ(o.friends.GetErrorState(), 0);
    EXPECT_EQ(ContactKit::Panel(o), panel) << "the refresh after the failure closes nothing";
  });
}

TEST(InviteFriendsPanel, ALeftOverErrorOrACancelledServiceDoesNotSpoilTheNextChange) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {ContactKit::Bob()});
    // A look-up past the list's end leaves error 6 behind, and a screen that went cancelled the
    // service: neither is this change's failure, and a cancelled service would take the change
    // and never call back.
    EXPECT_EQ(o.friends.GetFriend(99), nullptr);
    // This is an assertion because the rest proves nothing unless an old error is really there
    // when the change starts.
    ASSERT_EQ(o.friends.GetErrorState(), Q7_FriendsMan::kErrorFriendIndex);
    o.friends.Cancel();
    Q7_InviteFriendsPanel* panel = ContactKit::OpenPanel(o);
    ASSERT_NE(panel, nullptr);
    o.ui.Click(UiWorld::Info(ContactKit::Children(panel, "block").at(0)));
    ASSERT_EQ(o.Sent("friends.php", "add_blocked").size(), 1u);
    o.ui.Frames(3);
    EXPECT_TRUE(panel->IsWaitingForFriends());
    EXPECT_EQ(o.PopUp(), nullptr);
    ASSERT_TRUE(o.AnswerEnciphered("0^"));
    // Friends are answered first and blocked second, so the empty list clears the friends and Bob
    // arrives as blocked. With the two replies swapped, IsBlocked below would fail.
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({})));
    ASSERT_TRUE(o.AnswerEnciphered(UserListPayload({ContactKit::Bob()})));
    o.ui.Frames(12);
    EXPECT_EQ(ContactKit::Panel(o), nullptr) << "closed after the change and its refresh";
    EXPECT_TRUE(o.friends.IsBlocked(ContactKit::kBobGuid));
    EXPECT_EQ(o.PopUp(), nullptr);
  });
}

// Every class's live instances by name.
std::map<std::string, uint32_t> LiveInstances() {
  std::map<std::string, uint32_t> live;
  IZelmo* zelmo = Zelmo::GetInstance();
  // Classes without an instance are stored with a count of 0, so one that gains its first instance
  // shows as a changed number. An index that gives no class is skipped.
  for (uint32_t i = 0; i < zelmo->GetClassCount(); ++i)
    if (ZelClass* cls = zelmo->GetClassAt(i)) live[cls->GetName()] = cls->GetInstanceCount();
  return live;
}

TEST(InviteFriendsPanel, TwentyOpeningsAndClosingsLeaveNothingBehind) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {ContactKit::Bob()});
    // One opening first, so what is made once (the fonts' pictures, pooled windows) is counted.
    ASSERT_NE(ContactKit::OpenPanel(o), nullptr);
    ASSERT_TRUE(o.Click("CloseButton"));
    o.ui.Frames(12);
    const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
    // Free blocks are counted, so a callback that is never given back shows as a smaller number.
    const uint32_t blocks = CallbackPool::GetInstance()->GetFreeCount();
    const std::map<std::string, uint32_t> live = LiveInstances();
    for (int i = 0; i < 20; ++i) {
      ASSERT_NE(ContactKit::OpenPanel(o), nullptr);
      ASSERT_TRUE(o.Click("CloseButton"));
      o.ui.Frames(12);
      ASSERT_EQ(ContactKit::Panel(o), nullptr);
    }
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
    EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), blocks);
    EXPECT_EQ(LiveInstances(), live);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
