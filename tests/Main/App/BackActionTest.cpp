// The back key: Escape released on the event pump's thread only raises a request; the game
// flow's next tick, on the logic thread, takes it and has the front end go back, unless the
// front end shows its attract screen (or a screen derived from it).
#include <gtest/gtest.h>

#include <thread>

#include "GameStartFixture.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {

constexpr uint32_t kUsageEscape = 41;

class TitleScreen : public AttractScreen {};

// Escape pressed and released on a thread of its own, as the event pump does it.
void EscapeOnThePumpThread() {
  std::thread pump([] {
    OSXKeyboard::GetInstance()->OnKeyValue(kUsageEscape, true);
    OSXKeyboard::GetInstance()->OnKeyValue(kUsageEscape, false);
  });
  pump.join();
}

TEST(BackActionTest, EscapeGoesBackOnTheNextTickExceptOnTheAttractScreen) {
  WithGame([](VunksVUDApp& app) {
    FrontendMan frontEnd;
    ASSERT_TRUE(TickUntilState(app, GameFlow::kStateFrontEnd));
    AttractScreen attract;
    TitleScreen title;
    BaseScreen other;
    struct Case {
      const char* name;
      BaseScreen* screen;
      uint32_t backs;
    };
    const Case cases[] = {
        {"the attract screen", &attract, 0}, {"a screen derived from it", &title, 0},
        {"another screen", &other, 1},       {"no screen", nullptr, 1}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      frontEnd.SetCurrentScreen(c.screen);
      const uint32_t before = frontEnd.GetBackRequests();
      EscapeOnThePumpThread();
      EXPECT_TRUE(OSXKeyboard::IsBackRequested());
      EXPECT_EQ(frontEnd.GetBackRequests(), before) << "before the logic side has run";
      Tick(app, 1);
      EXPECT_FALSE(OSXKeyboard::IsBackRequested());
      EXPECT_EQ(frontEnd.GetBackRequests() - before, c.backs);
    }
    frontEnd.SetCurrentScreen(nullptr);
  });
}

}  // namespace
