#include <gtest/gtest.h>
#include <SDL.h>

#include "Support/LogCapture.h"
#include "VunksiPhoneZIZ/Classes/ResetMessage.h"

namespace {

// Without a display nothing waits for a button: the texts (here their keys, as no text
// manager runs) are logged and the call returns.
TEST(ResetMessageTest, HeadlessTheNoticeIsOnlyLogged) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  VunksTest::LogCapture log;
  showResetMessage();
  EXPECT_EQ(log.Count("FEText.HardReset\n"), 1u);
  EXPECT_EQ(log.Count("FEText.HardResetTitle\n"), 1u);
  EXPECT_EQ(log.Count("FEText.KeyboardOK\n"), 1u);
  EXPECT_EQ(log.Count("No display: the reset notice is not shown"), 1u);
  EXPECT_FALSE(IsOwnMessageBoxShown());
}

}  // namespace
