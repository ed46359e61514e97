// The message viewer on the player hub: where it lies shown and hidden, what clearing leaves and
// the lines an empty panel prints, another player's texts shown as they stand, a record of
// another type refused, and the close, delete, reply and back keys and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerHubFixture.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using namespace PlayerHub;
using Panel = ViewMessagePanel;

// Looks the edge up by name at each call, so the value follows a panel as it slides; read it again
// after running frames.
float At(const char* edge) { return ScreenEdgeManager::GetEdgePosition(ScreenEdgeManager::FindEdge(edge)); }

// The presses of a panel's two callbacks, by the sender the panel names.
struct Presses {
  // A null sender is stored as an empty string, since building a std::string from null is
  // undefined.
  void Pressed(const char* sender) { senders.emplace_back(sender ? sender : ""); }
  std::vector<std::string> senders;
};

// A signed-in hub and a viewer of the test's own on it, whose callbacks count presses.
struct Viewer {
  explicit Viewer(World& w) : h(w) {
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    // The order matters: the hub fetches its list on entry when signed in, so both the sign-in and
    // the empty list queued for it must come before Open.
    h.SignIn();
    h.QueueList({});
    hub = h.Open();
    EXPECT_NE(hub, nullptr);
    h.ui.Frames(3);
    PanelStruct_ViewMessage record;
    record.name = "TestViewer";
    record.transitionMs = 150;
    record.boxStyle = 1;
    // Both callbacks keep the address of a member of this Viewer, so it must stay in place while
    // the panel can still be pressed.
    record.deleteCallback = GenericCallback::ParamId<Presses>::Make(&Presses::Pressed, &deletes);
    record.replyCallback = GenericCallback::ParamId<Presses>::Make(&Presses::Pressed, &replies);
    index = hub->AddPanelToScreen<Panel>(record);
    // 99999 is the index that AddPanelToScreen gives when it adds no panel.
    EXPECT_NE(index, 99999);
  }
  Panel* View() const { return dynamic_cast<Panel*>(hub->GetPanel(index)); }
  void Open(const char* guid = kGuid1, const char* name = "Ann", const char* text = "Hello", int32_t id = 5) {
    // The message goes in before the panel is shown, because showing it prints a line for each
    // part that is missing.
    View()->SetMessageReceived(guid, name, text, id);
    hub->ShowPanel(index);
    h.ui.Frames(15);  // it slides in
  }
  // A null window gives false, so a missing button fails the caller's ASSERT_TRUE instead of being
  // dereferenced.
  bool Click(BaseWindow* w) { return w && h.ui.Click(hub->GetPanelParentWindow(), w->GetName().c_str()); }

  HubWorld h;
  Q7_PlayerHubScreen* hub = nullptr;
  int32_t index = 99999;
  Presses deletes, replies;
};

// A window that is no static text gives (none), which keeps it apart from a text that is there but
// empty.
std::string TextOf(BaseWindow* w) {
  Q7_StaticText* t = Q7_StaticText::Cast(w);
  return t ? t->GetText().c_str() : "(none)";
}

TEST(ViewMessagePanel, ShownItIsCentredAndHiddenItLiesBelowTheScreen) {
  WithFrontEnd([](World& w) {
    Viewer v(w);
    ASSERT_NE(v.View(), nullptr);
    // On a screen 100 high and 200 wide the open panel would be 68 high and 160 wide, with a
    // message font of 0.125 * 68 = 8.5.
    const float height = std::fabs(At("TOP") - At("BOTTOM")), width = std::fabs(At("RIGHT") - At("LEFT"));
    // Positions grow upwards, so a top edge 2 units under the screen's bottom puts the whole panel
    // out of sight.
    EXPECT_NEAR(At(Panel::kTopEdge), At("BOTTOM") - 2.0f, 0.01) << "hidden";
    v.Open();
    ASSERT_TRUE(v.hub->IsPanelShown(v.index));
    EXPECT_NEAR(At(Panel::kTopEdge) - At(Panel::kBottomEdge), 0.68f * height, 0.01);
    EXPECT_NEAR(At(Panel::kRightEdge) - At(Panel::kLeftEdge), 0.8f * width, 0.01);
    EXPECT_NEAR((At(Panel::kRightEdge) + At(Panel::kLeftEdge)) / 2, (At("RIGHT") + At("LEFT")) / 2, 0.01);
    EXPECT_LE(At(Panel::kTopEdge), At("TOP"));
    EXPECT_NEAR(At(Panel::kMessageFontEdge), 0.125f * 0.68f * height, 0.01);
    v.View()->Close();
    v.h.ui.Frames(15);
    EXPECT_FALSE(v.hub->IsPanelShown(v.index));
    EXPECT_NEAR(At(Panel::kTopEdge), At("BOTTOM") - 2.0f, 0.01);
  });
}

TEST(ViewMessagePanel, ClosingClearsTheMessageAndAnEmptyPanelPrintsItsFourLines) {
  WithFrontEnd([](World& w) {
    Viewer v(w);
    Panel* p = v.View();
    ASSERT_NE(p, nullptr);
    p->SetMessageReceived(kGuid1, "Ann", "Hello", 5);
    EXPECT_EQ(TextOf(p->GetTitleText()), "Ann");
    EXPECT_EQ(TextOf(p->GetMessageText()), "Hello");
    // The panel was never shown in this test, and Close must clear its message all the same.
    p->Close();
    XString guid, name;
    // Starts at a value that is neither -1 nor a real message's, so the -1 below must have been
    // written by GetMessageSender.
    int32_t id = 7;
    p->GetMessageSender(guid, name, id);
    EXPECT_TRUE(guid.IsEmpty());
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(p->GetMessage().IsEmpty());
    EXPECT_EQ(id, -1);
    EXPECT_EQ(TextOf(p->GetTitleText()), "");
    EXPECT_EQ(TextOf(p->GetMessageText()), "");
    // The capture ends before any frame runs, so the lines have to be printed by ShowPanel itself,
    // in this order and with nothing between them.
    testing::internal::CaptureStdout();
    v.hub->ShowPanel(v.index);
    const std::string all = std::string(Panel::kNoGuidLine) + "\n" + Panel::kNoNameLine + "\n" +
                            Panel::kNoMessageLine + "\n" + Panel::kNoServerIdLine + "\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), all);
    v.h.ui.Frames(15);
    EXPECT_TRUE(v.hub->IsPanelShown(v.index)) << "it opens all the same";
    // A server id of 0 is an id.
    p->SetMessageReceived(kGuid1, "Ann", "", 0);
    testing::internal::CaptureStdout();
    p->Show(true);
    // Guid, name and id are set and just the text is empty, so one line is printed: -1 stands for
    // no id, and 0 does not.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(Panel::kNoMessageLine) + "\n");
  });
}

TEST(ViewMessagePanel, AnotherPlayersTextsShowAsTheyStand) {
  WithFrontEnd([](World& w) {
    Viewer v(w);
    v.Open(kGuid1, "%COL(255,0,0)%Eve", "50% off");
    EXPECT_EQ(TextOf(v.View()->GetTitleText()), TextMan::EscapeMarkup("%COL(255,0,0)%Eve").c_str());
    EXPECT_EQ(TextOf(v.View()->GetMessageText()), TextMan::EscapeMarkup("50% off").c_str());
    // Makes sure that escaping really alters this name; otherwise the first check would also pass
    // for a panel that showed the raw markup.
    EXPECT_NE(TextOf(v.View()->GetTitleText()), "%COL(255,0,0)%Eve");
  });
}

TEST(ViewMessagePanel, ARecordOfAnotherTypeIsRefused) {
  WithFrontEnd([](World& w) {
    Viewer v(w);
    BasePanelStruct other;
    other.name = "NotAViewer";
    Panel panel;
    // The cast compares the bare bits, as 0x80000008 is too large for a signed 32-bit value.
    // Through the hub the same refusal comes back as the index 99999.
    EXPECT_EQ(static_cast<uint32_t>(panel.Setup(other)), 0x80000008u);
    EXPECT_EQ(v.hub->AddPanelToScreen<Panel>(other), 99999);
  });
}

TEST(ViewMessagePanel, TheButtonsByClickAndByKeysAndTheBackKey) {
  WithFrontEnd([](World& w) {
    Viewer v(w);
    v.Open();
    Panel* p = v.View();
    ASSERT_TRUE(v.Click(p->GetDeleteButton()));
    v.h.ui.Frames(3);
    // Pressing delete has left the panel open, so reply can be clicked on it next; closing is left
    // to the callbacks' owner or the close button.
    ASSERT_TRUE(v.Click(p->GetReplyButton()));
    v.h.ui.Frames(3);
    EXPECT_EQ(v.deletes.senders, std::vector<std::string>{Panel::kDeleteName});
    EXPECT_EQ(v.replies.senders, std::vector<std::string>{Panel::kReplyName});
    // Reply is selected first; left reaches delete.
    v.h.Key(kKeySelect);
    // One press came from the click and one from the key, which makes 2 for reply here and 2 for
    // delete after the move left.
    EXPECT_EQ(v.replies.senders.size(), 2u);
    v.h.Key(kKeyLeft);
    v.h.Key(kKeySelect);
    EXPECT_EQ(v.deletes.senders.size(), 2u);
    // The close button closes.
    ASSERT_TRUE(v.Click(p->GetCloseButton()));
    v.h.ui.Frames(15);
    EXPECT_FALSE(v.hub->IsPanelShown(v.index));
    // The panel object outlives its closing, so p can still be asked and answers with a cleared
    // message.
    EXPECT_TRUE(p->GetMessage().IsEmpty());
    // The back key closes the open panel and the hub stays.
    v.Open();
    ASSERT_TRUE(v.hub->IsPanelShown(v.index));
    // The open panel takes the back request before the hub does; a hub that acted on it too would
    // no longer be the screen shown.
    w.frontEnd->RequestBack();
    v.h.ui.Frames(15);
    EXPECT_FALSE(v.hub->IsPanelShown(v.index));
    EXPECT_EQ(v.h.Shown(), "Q7_PlayerHubScreen");
  });
}

TEST(ViewMessagePanel, ShowingAndClosingTwentyTimesLeavesNoCallbackOrEdgeBehind) {
  WithFrontEnd([](World& w) {
    Viewer v(w);
    auto round = [&] {
      v.Open();
      v.View()->Close();
      v.h.ui.Frames(15);
    };
    // One round runs before the counts are taken, so that anything made once at the first showing
    // is not mistaken for a leak.
    round();
    const uint32_t pool = CallbackPool::GetInstance()->GetFreeCount();
    const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
    for (int i = 0; i < 20; ++i) round();
    // An equal free count means that each callback taken in the twenty rounds went back to the
    // pool; one lost per round would leave it 20 short.
    EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), pool);
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
  });
}

}  // namespace
