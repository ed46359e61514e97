// The game in pictures, shared by the picture tests that run it in their own process: the game
// application started on a display of the test's size drawn through SDL's off-screen driver
// (EGL) into the program's 16-bit off-screen target, the engine clock run on the frames (20 ms
// a frame drawn), frames drawn as the program draws them and saved with the render manager's
// screenshot, the backdrop's wind streaks hidden (their places come from the clock-seeded local
// stream), and the environment of the program run in a window on a test's X server.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Support/PictureFrame.h"

class VunksVUDApp;

namespace VunksTest {

// The smallest display (a multiple of 4 across), which the screen picture programs draw on.
constexpr int kWidth = 480, kHeight = 320;
// Logic updates after a screen was shown before its shot: it has settled.
constexpr uint32_t kShotUpdate = 60;
// The seed the program's /SCREEN switch gives the screen's presentation draws.
constexpr uint32_t kScreenSeed = 0x5C12EE75u;

// Starts the game application on a width x height display, its saves in a folder of the
// process's own (saves, made empty); the error, empty when it started. The caller ends it with
// DestroyGameApplication and then EndOffScreenGame.
std::string StartOffScreenGame(int width, int height, std::string& saves);
// The engine clock given back to the wall clock.
void EndOffScreenGame();
// Binds the off-screen target (when made) for a pass drawn outside DrawGameFrame.
void BindGameTarget();
// Both render passes as a frame of the program draws them; the clock moves 20 ms on.
void DrawGameFrame(VunksVUDApp* app);
void HideWindStreaks();
// The last frame drawn, saved as folder/name (a BMP picture) and read back into frame.
bool SaveGameFrame(const std::string& folder, const char* name, Frame& frame);
// The screen class of that name shown over the front end as the program's /SCREEN switch shows
// it, its presentation's draws from seed; nothing without such a class or a front end.
void ShowScreenByName(const char* name, uint32_t seed);
// A frame drawn now with the front end's current screen: its class name in screen; false
// without a current screen or when the frame cannot be saved and read back.
bool TakeScreenFrame(VunksVUDApp* app, Frame& frame, std::string& screen);
// One game run off-screen on a width x height display (a process runs one): started, shoot run
// with the application, then the application destroyed, its saves removed and the clock given
// back. The start's error, or else shoot's (empty when every shot was taken).
std::string RunOffScreenGame(int width, int height, const std::function<std::string(VunksVUDApp*)>& shoot);
// The shots of the process's one game run, taken by shoot on the first call and kept for every
// test of the program.
template <typename Shots>
const Shots& ShotsOfTheRun(Shots (*shoot)()) {
  static const Shots shots = shoot();
  return shots;
}
// count frames drawn, each followed by a logic update of 20 ms, as the program runs unpaced.
void TickGame(VunksVUDApp* app, uint32_t count = 1);
// Ticks until the game flow is at the front end (checked after each tick), at most limit ticks;
// whether it came up.
bool TickToFrontEnd(VunksVUDApp* app, uint32_t limit = 5000);
// A frame with the screen current when it was drawn.
struct ScreenShot {
  Frame frame;
  std::string screen;  // the current screen's class name
};
bool TakeScreenShot(VunksVUDApp* app, ScreenShot& shot);
// With the environment variable dump naming a folder (dump may be null), the frame written there
// as dumpName.png for a look.
void DumpPicture(const Frame& frame, const char* dump, const std::string& dumpName);
// The frame against folder/name.png, which a run with the environment variable rewrite set
// writes first; the frame dumped first as DumpPicture does.
void ComparePicture(const Frame& frame, const std::string& folder, const char* name, const char* rewrite,
                    const char* dump, const std::string& dumpName);
// A picture test program's pictures: their folder and its rewrite and dump variables (dump may be
// null).
struct PictureSet {
  std::string folder;
  const char* rewrite;
  const char* dump;
};
// A shot of the game run: no error, the screen of that class current, the frame against name.png.
void ExpectScreenPicture(const PictureSet& pictures, const std::string& error, const ScreenShot& shot,
                         const char* screen, const char* name, const std::string& dumpName);
// A frame the program saved in a window against name.png, less the pixels WindowOnlyPixel leaves
// out, dumped first as dumpName; what names the frame in the failure.
void ExpectWindowPicture(const PictureSet& pictures, const Frame& frame, const char* name, const std::string& dumpName,
                         const std::string& what);
// Whether pixel (x, y) of a frame the program saved in a window is left out of its comparison
// with the expected picture: a wind streak's where the picture has none (StreakPixel: the
// program's clock places the streaks; dimmed for a frame over a match's dimmer, which greys
// them) or the window's pointer, which stands at the display's centre with its tip up and left.
bool WindowOnlyPixel(const Frame& frame, const Frame& expected, int x, int y, bool dimmed = false);
// The main of a picture test program: the engine core started once as the program starts it,
// with the null audio manager and SDL's off-screen driver (EGL) on llvmpipe, then every test;
// 1 when the engine does not start.
int RunPictureTests(int argc, char** argv);
// The environment of the program run in a window on the X server of that display, its saves in
// saves.
std::map<std::string, std::string> WindowEnvironment(const std::string& display, const std::string& saves);

}  // namespace VunksTest
