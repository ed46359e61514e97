// The random hand's skip from the keyboard: Return (the front end's select key, which sets no
// pad button outside the hot seat) before the first card has turned does nothing; once one has
// turned it shows the rest at once, with one sound, and the hand is ready 1,250 ms later.
#include "CardScreensWorld.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "XBase/XRandom.h"

namespace {

TEST(RandomHandReturnKeyTest, ReturnShowsTheRestOfTheDealOnlyOnceACardHasTurned) {
  WithFrontEnd([](World& w) {
    Cards c(w);
    ZelLocalRandSeed(5);
    RandomHandScreen::ScreenStackPush();
    c.ui.Frame();
    auto* screen = dynamic_cast<RandomHandScreen*>(c.Current());
    ASSERT_NE(screen, nullptr);
    c.ui.Frames(10);  // the hand panel's slide over
    ASSERT_EQ(screen->GetRevealed(), 0u);
    c.Key(ControlNavigationMap::kKeySelect, 2);
    EXPECT_EQ(screen->GetRevealed(), 0u) << "nothing before the first card";
    EXPECT_TRUE(g_Flow.sounds.empty());
    for (int i = 0; i < 100 && screen->GetRevealed() == 0; ++i) c.ui.Frame();
    ASSERT_EQ(screen->GetRevealed(), 1u);
    g_Flow.sounds.clear();
    c.Key(ControlNavigationMap::kKeySelect, 1);
    EXPECT_EQ(screen->GetRevealed(), 10u);
    EXPECT_EQ(g_Flow.sounds, std::vector<uint32_t>(1, 161));
    EXPECT_FALSE(screen->IsHandReady());
    c.ui.Frames(RandomHandScreen::kFinishMs / 20 + 2);
    EXPECT_TRUE(screen->IsHandReady());
  });
}

}  // namespace
