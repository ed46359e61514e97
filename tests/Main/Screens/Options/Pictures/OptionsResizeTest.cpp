// The display page's apply in a real window of 1024 x 768 on the tests' X server, the shell run
// in this process over the built game: applying an 800 x 600 mode gives the game that
// resolution (the display metrics and the view's off-screen frame buffer) at the next frame,
// and "No" (here the back key, which answers the question with it) gives 1024 x 768 back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XInput/DisplayMetrics.h"
#include "XvfbServer.h"

namespace {

using ShellTest::InProcessShell;

std::vector<std::pair<uint32_t, uint32_t>> Modes() { return {{1024, 768}, {800, 600}}; }

Q7_OptionsScreen* Options() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? dynamic_cast<Q7_OptionsScreen*>(man->GetCurrentScreen()) : nullptr;
}

TEST(OptionsResizeTest, ApplyingAnotherModeResizesTheGameAtTheNextFrameAndNoResizesItBack) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "x11", 1), 0);
  Q7_OptionsScreen::SetDisplayModeSource(&Modes);
  InProcessShell shell(true, 1024, 768);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  ASSERT_TRUE(shell.RunUntilFrontEnd());
  ASSERT_TRUE(shell.OpenScreen(CLSID_Q7_OptionsScreen, "Q7_OptionsScreen"));
  shell.Frames(5);
  EXPECT_EQ(GetDisplayWidth(), 1024.0f);
  EXPECT_EQ(GetDisplayHeight(), 768.0f);
  EXPECT_EQ(shell.View().GetFrameBuffer().m_width, 1024);

  bool opened = false;
  shell.WithLogic([&opened] {
    Q7_OptionsScreen* options = Options();
    if (!options) return;
    options->ShowDisplayPage();
    options->SetResolution(800, 600);
    options->ApplyDisplay();
    opened = true;
  });
  ASSERT_TRUE(opened);
  shell.Frame();
  shell.View().WaitForLogicIdle();
  EXPECT_EQ(GetDisplayWidth(), 800.0f);
  EXPECT_EQ(GetDisplayHeight(), 600.0f);
  EXPECT_EQ(shell.View().GetFrameBuffer().m_width, 800);
  EXPECT_EQ(shell.View().GetFrameBuffer().m_height, 600);

  // The question waits; the back key answers it with "No".
  shell.Frames(30);
  EXPECT_EQ(GetDisplayWidth(), 800.0f);
  shell.Key(SDL_SCANCODE_ESCAPE, 3);
  shell.View().WaitForLogicIdle();
  EXPECT_EQ(GetDisplayWidth(), 1024.0f);
  EXPECT_EQ(GetDisplayHeight(), 768.0f);
  EXPECT_EQ(shell.View().GetFrameBuffer().m_width, 1024);
  EXPECT_EQ(shell.View().GetFrameBuffer().m_height, 768);
  EXPECT_EQ(shell.CurrentScreenClass(), "Q7_OptionsScreen");
  Q7_OptionsScreen::SetDisplayModeSource(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  unsetenv("WAYLAND_DISPLAY");
  return RUN_ALL_TESTS();
}
