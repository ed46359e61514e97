// The software cursor as the player sees it: the program's shell run in this process over the
// built game, in a window on the tests' own X server, driven as the program's main loop drives
// it. Once the front end is up, relative mouse motion pushed through SDL's queue moves the drawn
// arrow by (sensitivity + 0.2) per count, right and up on the screen; after HideCursor it is
// not drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "InProcessShell.h"
#include "XvfbServer.h"

namespace {

using ShellTest::Rgb;

// Points inside the arrow, from its tip (the sprite's top-left corner), in screen pixels.
const int kInside[][2] = {{3, 8}, {3, 16}, {8, 14}, {11, 22}};

bool NearWhite(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

struct Screen {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  bool ArrowAt(int x, int y) const {
    for (const auto& p : kInside) {
      const int px = x + p[0], py = y + p[1];
      if (px < 0 || py < 0 || px >= width || py >= height) return false;
      if (!NearWhite(pixels[static_cast<size_t>(py) * width + px])) return false;
    }
    return true;
  }
  // The arrow's tip within 3 pixels of (x, y), the nearest first; false when there is none.
  bool FindArrowNear(int x, int y, int& foundX, int& foundY) const {
    for (int r = 0; r <= 3; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if ((dx == -r || dx == r || dy == -r || dy == r) && ArrowAt(x + dx, y + dy)) {
            foundX = x + dx;
            foundY = y + dy;
            return true;
          }
    return false;
  }
};

TEST(CursorPictureTest, RelativeMotionMovesTheDrawnCursorAndHideCursorTakesItAway) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  ShellTest::InProcessShell shell(true);
  ASSERT_TRUE(shell.IsStarted()) << shell.GetError();
  EAGLView& view = shell.View();
  SDL_Window* window = shell.GetWindow();
  auto frame = [&] { shell.Frame(); };
  auto shot = [&](Screen& s) {
    frame();
    view.WaitForLogicIdle();
    EXPECT_TRUE(ShellTest::SyncWithServer(window));
    ASSERT_TRUE(server->ReadScreen(s.width, s.height, s.pixels));
  };

  ASSERT_TRUE(shell.RunUntilFrontEnd()) << "the front end did not come up";
  ASSERT_TRUE(shell.PassTitleScreen()) << shell.CurrentScreenClass();
  // The main menu's first-visit question (a white panel over most of the screen, where a white
  // arrow could not be told apart) answered No, and given time to slide away.
  shell.Key(SDL_SCANCODE_ESCAPE, 30);
  view.WithLogicLock([] { OSXMouse::GetInstance()->ShowCursor(); });
  for (int i = 0; i < 10; ++i) frame();

  // The cursor starts at the touch area's centre; the touch area is the frame, drawn over the
  // whole window. Screen rows run top down.
  int startX = 0, startY = 0, movedX = 0, movedY = 0;
  int cursorX = 0, cursorY = 0;
  view.WaitForLogicIdle();
  view.WithLogicLock([&] {
    cursorX = OSXMouse::GetInstance()->GetCursorX();
    cursorY = OSXMouse::GetInstance()->GetCursorY();
  });
  Screen before;
  shot(before);
  int windowX = 0, windowY = 0, windowW = 0, windowH = 0;
  SDL_GetWindowPosition(window, &windowX, &windowY);
  SDL_GetWindowSize(window, &windowW, &windowH);
  const int expectedX = windowX + cursorX, expectedY = windowY + windowH - cursorY;
  ASSERT_TRUE(before.FindArrowNear(expectedX, expectedY, startX, startY))
      << "no arrow near " << expectedX << "," << expectedY << " (cursor " << cursorX << "," << cursorY << ")";

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.xrel = 100;
  motion.motion.yrel = -50;
  ASSERT_EQ(SDL_PushEvent(&motion), 1);
  for (int i = 0; i < 3; ++i) frame();
  Screen after;
  shot(after);
  ASSERT_TRUE(after.FindArrowNear(startX + 70, startY - 35, movedX, movedY));
  EXPECT_EQ(movedX - startX, 70);
  EXPECT_EQ(startY - movedY, 35) << "up the screen";

  view.WithLogicLock([] { OSXMouse::GetInstance()->HideCursor(); });
  for (int i = 0; i < 3; ++i) frame();
  Screen hidden;
  shot(hidden);
  int x = 0, y = 0;
  EXPECT_FALSE(hidden.FindArrowNear(movedX, movedY, x, y)) << "the arrow is still drawn";
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  unsetenv("WAYLAND_DISPLAY");
  return RUN_ALL_TESTS();
}
