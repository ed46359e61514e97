// A focus loss asks for the in-game pause menu; the game flow opens it on its next tick only
// over a match in play: in its game state, with a turn logic in neither of its end states, no
// asynchronous match, no overlay already open and no prompt holding the open-prompt count. The
// game's build puts the game flow's back handler on the front end's back stack: Escape in the
// match opens the pause screen, and the handler goes when the game is torn down.
#include <gtest/gtest.h>

#include <optional>

#include "GameStartFixture.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XApp/Message.h"
#include "XApp/XEntityClass.h"
#include "XBase/Zelmo.h"

namespace {

// The pause screen's double, registered in place of the class not built yet.
class PauseScreenDouble : public BaseScreen {
  ZEL_DECLARE_CLASS(PauseScreenDouble, XEntityClass)
};
ZEL_CLASS_RECORD(PauseScreenDouble, "PauseScreen", CLSID_PauseScreen, &g_VunksVUDUnit, 0);
XEntityClass PauseScreenDouble::s_Class(&s_PauseScreenDouble_Record, BaseScreen::StaticClass(),
                                        &ZelFactory<PauseScreenDouble>);

class TurnLogicInState : public BaseTurnLogic {
 public:
  using BaseTurnLogic::SetState;
};

TEST(PauseMenuRequestTest, AFocusLossOpensThePauseMenuOnTheNextTickOnlyOverAMatchInPlay) {
  WithGame([](VunksVUDApp& app) {
    FrontendMan frontEnd;
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    RequestPauseMenu();
    Tick(app, 1);
    EXPECT_FALSE(frontEnd.IsScreenOnStack(FrontendMan::kPauseScreenName)) << "in the front end";
    EXPECT_FALSE(ConsumePauseMenuRequest()) << "the request is consumed by the tick";

    GameFlow* flow = GameFlow::GetInstance();
    flow->RequestTransition(GameFlow::kRequestGame);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    RequestPauseMenu();
    Tick(app, 1);
    EXPECT_FALSE(frontEnd.IsScreenOnStack(FrontendMan::kPauseScreenName)) << "without a turn logic";

    TurnLogicInState turnLogic;
    std::optional<TurnBasedMatchHelper> ownHelper;
    if (!TurnBasedMatchHelper::GetInstance()) ownHelper.emplace();
    TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    ASSERT_NE(helper, nullptr);
    struct Case {
      const char* name;
      uint32_t mainState;
      bool async;
      bool overlayOpen;
      uint32_t prompts;
      bool opens;
    };
    const Case cases[] = {
        {"a turn in play", 4, false, false, 0, true},
        {"the round is over", BaseTurnLogic::kStateRoundOver, false, false, 0, false},
        {"the match is over", BaseTurnLogic::kStateMatchOver, false, false, 0, false},
        {"an asynchronous match", 4, true, false, 0, false},
        {"an overlay is open", 4, false, true, 0, false},
        {"a prompt is queued", 4, false, false, 1, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      turnLogic.SetState(c.mainState, 0);
      helper->SetInAsyncMatch(c.async);
      frontEnd.SetOverlayOpen(c.overlayOpen);
      flow->SetOverlayCount(c.prompts);
      (void)frontEnd.RemoveScreen(FrontendMan::kPauseScreenName);
      RequestPauseMenu();
      Tick(app, 1);
      EXPECT_EQ(frontEnd.IsScreenOnStack(FrontendMan::kPauseScreenName), c.opens);
      EXPECT_EQ(frontEnd.IsOverlayOpen(), c.overlayOpen) << "no pause screen holds the match";
    }
    // Asked for twice, it is stacked once.
    frontEnd.SetOverlayOpen(false);
    flow->SetOverlayCount(0);
    turnLogic.SetState(4, 0);
    for (int i = 0; i < 2; ++i) {
      RequestPauseMenu();
      Tick(app, 1);
    }
    uint32_t stacked = 0;
    for (uint32_t i = 0; i < frontEnd.GetScreenStackDepth(); ++i)
      stacked += frontEnd.GetScreenStackEntry(i)->GetName() == FrontendMan::kPauseScreenName;
    EXPECT_EQ(stacked, 1u);
    helper->SetInAsyncMatch(false);
  });
}

TEST(PauseMenuRequestTest, AFocusLossShowsThePauseScreenOnceAndItsCloseTakesItAway) {
  WithGame([](VunksVUDApp& app) {
    IZelmo* zelmo = Zelmo::GetInstance();
    if (ZelClass* pending = zelmo->FindClass(CLSID_PauseScreen)) zelmo->UnregisterClass(pending);
    zelmo->RegisterClass(PauseScreenDouble::StaticClass());
    FrontendMan frontEnd;
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    GameFlow::GetInstance()->RequestTransition(GameFlow::kRequestGame);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    TurnLogicInState turnLogic;
    turnLogic.SetState(4, 0);
    // What the front end stacked before the game (its return screen's entries) stays under it.
    const uint32_t before = frontEnd.GetScreenStackDepth();
    for (int i = 0; i < 2; ++i) {
      RequestPauseMenu();
      Tick(app, 1);
    }
    BaseScreen* shown = frontEnd.GetCurrentScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->ZelGetObjectClass()->GetName(), "PauseScreen");
    EXPECT_TRUE(frontEnd.IsOverlayOpen());
    EXPECT_EQ(frontEnd.GetScreenStackDepth(), before + 1) << "the second focus loss finds it open";

    frontEnd.ClosePauseScreen();
    EXPECT_FALSE(frontEnd.IsOverlayOpen());
    EXPECT_EQ(frontEnd.GetScreenStackDepth(), before);
    EXPECT_EQ(PauseScreenDouble::StaticClass()->GetInstanceCount(), 0u);
  });
}

TEST(PauseMenuRequestTest, EscapeInTheMatchReachesTheGameFlowsBackHandlerUntilTheGameIsTornDown) {
  WithGame([](VunksVUDApp& app) {
    IZelmo* zelmo = Zelmo::GetInstance();
    if (ZelClass* pending = zelmo->FindClass(CLSID_PauseScreen)) zelmo->UnregisterClass(pending);
    zelmo->RegisterClass(PauseScreenDouble::StaticClass());
    FrontendMan frontEnd;
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    // The handler is a pooled callback: the pool itself, not its probe.
    ZelPtr<CallbackPool> pool(
        static_cast<CallbackPool*>(static_cast<IXSerializable*>(CallbackPool::StaticClass()->CreateInstance())));
    ASSERT_TRUE(pool);
    TaskBirthMessage birth(1);
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    // The match's manager is a new one: nothing on its stacks.
    frontEnd.ClearScreenStack();
    frontEnd.ClearBackStack();
    GameFlow* flow = GameFlow::GetInstance();
    flow->RequestTransition(GameFlow::kRequestGame);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateInGame));
    // One handler, pushed before any screen of the match: no screen shown prunes it.
    ASSERT_EQ(frontEnd.GetBackStackDepth(), 1u);
    EXPECT_TRUE(frontEnd.GetBackStackEntry(0).screenName.IsEmpty());
    frontEnd.PruneBackStack();
    ASSERT_EQ(frontEnd.GetBackStackDepth(), 1u);
    // No replay manager: there is no replay to skip, and the pause screen opens.
    ZelPtr<FrontEndCallback> handler = frontEnd.GetBackStackEntry(0).callback;
    handler->execute();
    BaseScreen* shown = frontEnd.GetCurrentScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->ZelGetObjectClass()->GetName(), "PauseScreen");
    frontEnd.ClosePauseScreen();

    flow->RequestTransition(GameFlow::kRequestFrontEnd);
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateWaitFrontEnd));
    EXPECT_EQ(frontEnd.GetBackStackDepth(), 0u) << "taken off with the game";
  });
}

}  // namespace
