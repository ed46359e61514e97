// The received turn's pop-up on the online screens' world: its rectangle and its OK band, OK and
// the back key dismissing it, the back handler gone afterwards, the dismissed flag until Close,
// Close with none open, the pause count left alone, and the turn logic's view of it.
#include <gtest/gtest.h>

#include <cmath>

#include "Support/FrontEndFixture.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedGamesList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/TurnLogic/ReceivedTurnPopUp.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncReceiveScreen;

// The edge is looked up by name on every call, so the result is its position now, not one
// remembered from before the pop-up opened.
float At(const char* edge) { return ScreenEdgeManager::GetEdgePosition(ScreenEdgeManager::FindEdge(edge)); }

// The class is registered before the push, so that the push can find it, and the three frames let
// the pushed screen come up before it is looked for. The result is null if no pop-up is open by
// then, so callers assert on it before use.
Screen* Open(OnlineWorld& o) {
  FrontEndTest::ReplaceClass(CLSID_Q7_AsyncReceiveScreen, Screen::StaticClass());
  Screen::ScreenStackPush();
  o.ui.Frames(3);
  return Screen::GetOpen();
}

TEST(AsyncReceiveScreen, ThePopUpCoversTheMiddleAndItsOkBandStraddlesItsBottom) {
  FrontEndTest::WithFrontEnd([](FrontEndTest::World& w) {
    OnlineWorld o(w);
    Screen* s = Open(o);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(o.Shown(), "Q7_AsyncReceiveScreen");
    // The screen's height and width are made positive whichever way the axes run. The pop-up's own
    // differences below are signed, so they also check that its top lies above its bottom and its
    // right beyond its left.
    const float H = std::fabs(At("TOP") - At("BOTTOM")), W = std::fabs(At("RIGHT") - At("LEFT"));
    EXPECT_NEAR(At("PopUpTop") - At("PopUpBottom"), 0.54f * H, 0.01);
    EXPECT_NEAR(At("PopUpRight") - At("PopUpLeft"), 0.72f * W, 0.01);
    const float popUpWidth = At("PopUpRight") - At("PopUpLeft");
    // Both halves of the band are measured against the pop-up's width, not its height. For a
    // pop-up 100 wide with its bottom at -50, the band runs from -45 down to -55 and is 84 wide,
    // centred on the bottom edge.
    EXPECT_NEAR(At("panelCancelTop") - At("PopUpBottom"), 0.05f * popUpWidth, 0.01);
    EXPECT_NEAR(At("PopUpBottom") - At("panelCancelBottom"), 0.05f * popUpWidth, 0.01);
    EXPECT_NEAR(At("panelCanceRight") - At("panelCancelLeft"), 0.84f * popUpWidth, 0.01);
    ASSERT_NE(s->GetPanelIndex(), Screen::kNoPanel);
    BasePanel* panel = s->GetPanel(s->GetPanelIndex());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(s->IsPanelShown(s->GetPanelIndex()));
    EXPECT_STREQ(panel->GetNavigation().GetSelected().c_str(), Screen::kOkName);
    EXPECT_TRUE(o.Find(Screen::kTextName).window);
    EXPECT_TRUE(o.Find(Screen::kGraphicName).window);
  });
}

TEST(AsyncReceiveScreen, OkAndTheBackKeyEachDismissItAndTheNextBackReachesTheHandlerBelow) {
  // Each way of dismissing gets a front end of its own, so the second pass starts with no handler,
  // flag or count from the first.
  for (bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "the back key" : "OK");
    FrontEndTest::WithFrontEnd([&](FrontEndTest::World& w) {
      OnlineWorld o(w);
      // Starting from one rather than zero shows up both a pop-up that adds a pause of its own and
      // one that clears the count when it goes.
      g_Flow.pauseCount = 1;  // an overlay's pause under it
      Screen* s = Open(o);
      ASSERT_NE(s, nullptr);
      EXPECT_GE(s->GetBackHandler(), 0);
      // The depth is taken with the pop-up open, so it includes the pop-up's handler. The
      // assertion below keeps the later depth - 1 from wrapping round, as the value is unsigned.
      const uint32_t depth = w.frontEnd->GetBackStackDepth();
      ASSERT_GT(depth, 0u);
      if (byBack)
        o.Back();
      else
        ASSERT_TRUE(o.Click(Screen::kOkName));
      o.ui.Frames(3);
      EXPECT_TRUE(s->IsDismissed());
      EXPECT_FALSE(s->IsPanelShown(s->GetPanelIndex()));
      EXPECT_EQ(s->GetBackHandler(), -1);
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth - 1) << "its handler gone: the next back goes below";
      // Dismissing and closing are separate steps: the same screen object stays open with its flag
      // set, so a caller can still read the answer. Only Close takes the screen off, and s must
      // not be used after that.
      EXPECT_EQ(Screen::GetOpen(), s);
      EXPECT_TRUE(s->IsDismissed()) << "until Close";
      Screen::Close();
      o.ui.Frames(3);
      EXPECT_EQ(Screen::GetOpen(), nullptr);
      EXPECT_EQ(o.Shown(), "TestScreenA");
      EXPECT_EQ(g_Flow.pauseCount, 1u) << "the overlay's pause untouched";
    });
  }
}

TEST(AsyncReceiveScreen, CloseWithoutAnOpenScreenDoesNothingAndThePopUpViewFollowsTheScreen) {
  FrontEndTest::WithFrontEnd([](FrontEndTest::World& w) {
    OnlineWorld o(w);
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncReceiveScreen, Screen::StaticClass());
    // The view is taken before any screen exists and is kept through opening and closing, so its
    // answers have to follow whichever screen is open at the moment of the call. With none open,
    // both questions are answered false.
    IReceivedTurnPopUp& view = Screen::PopUp();
    Screen::Close();
    o.ui.Frames(2);
    EXPECT_EQ(o.Shown(), "TestScreenA");
    EXPECT_FALSE(view.IsOpen());
    EXPECT_FALSE(view.IsDismissed());
    view.Open();
    o.ui.Frames(3);
    EXPECT_TRUE(view.IsOpen());
    EXPECT_FALSE(view.IsDismissed());
    ASSERT_NE(Screen::GetOpen(), nullptr);
    // OnOk is called directly and the view is asked again with no frame in between, so the flag
    // has to be set within the call itself.
    Screen::GetOpen()->OnOk();
    EXPECT_TRUE(view.IsDismissed());
    view.Close();
    o.ui.Frames(3);
    EXPECT_FALSE(view.IsOpen());
    EXPECT_EQ(o.Stack(), std::vector<std::string>{"TestScreenA"});
  });
}

TEST(AsyncReceiveScreen, OpeningAndClosingTwentyTimesLeavesNoCallbackOrEdgeBehind) {
  FrontEndTest::WithFrontEnd([](FrontEndTest::World& w) {
    OnlineWorld o(w);
    // A failed assertion in here leaves only this lambda, not the test, so later rounds still run
    // after one that could not open the screen.
    auto round = [&] {
      ASSERT_NE(Open(o), nullptr);
      o.Back();
      Screen::Close();
      o.ui.Frames(3);
    };
    // One round goes before the counts are taken, so that whatever is set up once and kept does
    // not look like a leak. After it, losing a single callback or edge per round would put the
    // count out by twenty.
    round();
    const uint32_t pool = CallbackPool::GetInstance()->GetFreeCount();
    const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), pool);
    EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
  });
}

TEST(AsyncReceiveScreen, TheTextNamesTheOpponentOfTheMatchAsTheGamesListHoldsThem) {
  OnlineOptions options;
  options.texts = {{Screen::kTextKey, "%player%'s turn"}};
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn("alice");
        VunksTest::ListedGame game;
        game.id = 7;
        game.player1 = ScriptedOnline::kTestGuid;
        game.player2 = "b0b0b0b0-1111-4222-8333-444455556666";
        game.name1 = "alice";
        // The name carries colour markup, so the expected text is built with the same ShownName
        // that the contact list uses. The signed-in player is player1 here, which makes name2 the
        // one that must replace %player%.
        game.name2 = "%COL(255,0,0)%bob";
        ASSERT_TRUE(o.server->RequestCurrentGames({}));
        o.ui.Frames(3);
        ASSERT_TRUE(o.AnswerEnciphered(VunksTest::CurrentGamesPayload({game})));
        o.match.SetMatchId(7);
        ASSERT_NE(Open(o), nullptr);
        auto* text = Q7_StaticText::Cast(o.Find(Screen::kTextName).window);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text->GetText().c_str()),
                  std::string(Q7_Contact_GridItem::ShownName("%COL(255,0,0)%bob").c_str()) + "'s turn");
        Screen::Close();
        // A match the list does not hold: the text as it stands.
        o.match.SetMatchId(8);
        ASSERT_NE(Open(o), nullptr);
        // The window has to be found again: the earlier pointer belongs to the pop-up that was
        // closed.
        text = Q7_StaticText::Cast(o.Find(Screen::kTextName).window);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->GetText().c_str(), "%player%'s turn");
        Screen::Close();
      },
      options);
}

}  // namespace
}  // namespace OnlineScreensTest
