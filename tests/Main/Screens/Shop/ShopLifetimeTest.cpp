// The shop's four screens opened and left over and over, with a purchase each round: what they
// take (callback blocks, edges and their references, live instances of every class, the tasks
// among them) comes back each time.
#include "Main/Screens/SetupScreens/Census.h"
#include "ShopWorld.h"
#include "VunksVUD/Framework/TaskObject.h"

using namespace ShopTest;

namespace {

// The tasks of the tree under task, itself included.
uint32_t CountTasks(const TaskObject* task) {
  uint32_t n = 0;
  for (; task; task = task->GetNextSibling()) n += 1 + CountTasks(task->GetFirstChild());
  return n;
}

// Every live edge's references, by name.
std::map<std::string, uint32_t> EdgeReferences() {
  std::map<std::string, uint32_t> refs;
  for (uint32_t id = 0; id < ScreenEdgeManager::GetEdgeCapacity(); ++id)
    if (ScreenEdgeManager::IsValidEdge(static_cast<int32_t>(id)) >= 0)
      refs[ScreenEdgeManager::GetEdgeName(static_cast<int32_t>(id))] += ScreenEdgeManager::GetEdgeRefCount(static_cast<int32_t>(id));
  return refs;
}

TEST(ShopLifetimeTest, AHundredRoundsThroughTheShopWithAPurchaseEachLeaveNothingBehind) {
  WithFrontEnd([](World& w) {
    Shop s(w, 1000000);
    BaseScreen::ScreenStackPushT<BaseScreen>(FrontEndTest::CLSID_TestScreenA, "TestScreenA", true);
    s.ui.Frames(3);
    const uint32_t depth = w.frontEnd->GetScreenStackDepth();
    const auto back = [&] {
      w.frontEnd->RequestBack();
      s.ui.Frames(3);
    };
    const auto round = [&] {
      Q7_DivoreBazaarScreen::ScreenStackPush();
      s.ui.Frames(3);
      auto* front = s.Screen<Q7_DivoreBazaarScreen>();
      ASSERT_NE(front, nullptr);
      front->OnPlayingCards();
      s.ui.Frames(3);
      auto* shop = s.Screen<Q7_BuyCardsScreen>();
      ASSERT_NE(shop, nullptr);
      shop->OnPackSelected(0);
      s.ui.Frames(3);
      auto* confirm = s.Screen<Q7_ConfirmBuyCardsScreen>();
      ASSERT_NE(confirm, nullptr);
      confirm->BuyPack();
      s.ui.Frames(3);
      auto* cards = s.Screen<Q7_NewCardsScreen>();
      ASSERT_NE(cards, nullptr);
      s.ui.Frames(15);  // the first card, then the rest at once
      s.ui.Pad().Hold(Q7_NewCardsScreen::kSkipButton);
      s.ui.Frames(2);
      s.ui.Pad().Drop(Q7_NewCardsScreen::kSkipButton);
      s.ui.Frames(2);
      ASSERT_TRUE(cards->IsFinished());
      cards->OnCardSelected(0);
      s.ui.Frames(10);
      cards->OnDetailPanelClosed();
      s.ui.Frames(10);
      back();  // the card-pack shop
      back();  // the shop front
      back();  // the screen below the shop
      ASSERT_EQ(w.frontEnd->GetScreenStackDepth(), depth);
    };
    // The first round makes what lives for the program (the coin glyph, the pools' first blocks).
    round();
    const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
    const std::map<std::string, uint32_t> references = EdgeReferences();
    const uint32_t tasks = CountTasks(w.tasks->GetRoot());
    for (int i = 0; i < 100 && !testing::Test::HasFatalFailure(); ++i) round();
    SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
    EXPECT_EQ(EdgeReferences(), references);
    EXPECT_EQ(CountTasks(w.tasks->GetRoot()), tasks);
    EXPECT_EQ(s.Current()->GetFirstFreePanelIndex(), BaseScreen::kFirstPanelIndex) << "no panel slot kept";
    EXPECT_EQ(s.data.GetCoins(), 1000000u - 101u * 100u);
  });
}

}  // namespace
