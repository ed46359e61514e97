// The program's shell run in the test's own process over the built game, driven as the
// program's main loop drives it: headless (SDL's dummy driver, the logic run inline) or in a
// window on the tests' X server. The front end's test harness at the shell's level: the game's
// real start-up, a screen opened by class name, keyboard and mouse events pushed through SDL's
// queue to the player's path, windows of the current screen looked up by name, and the frame
// read back from the window.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "VunksiPhoneZIZ/Classes/WindowOpener.h"

class BaseScreen;
class InputScriptPlayer;
class BaseWindow;
struct _ZELGUID;

namespace ShellTest {

class InProcessShell {
 public:
  // windowed: in a window on the shared X server or SDL's off-screen driver (SDL_VIDEODRIVER
  // must allow it), else headless. A width and height other than 0 are the one display mode the
  // game chooses its resolution from, in place of the display's own. With framesClock the
  // engine's clock is the shell's own from before the launch until the shell goes: it starts
  // at 1000 ms and each Frame() adds the fixed frame time, so what reads the clock (a set-up's
  // seed, an animation's start) reads the same on every run.
  explicit InProcessShell(bool windowed, uint32_t width = 0, uint32_t height = 0, bool framesClock = false);
  ~InProcessShell();
  InProcessShell(const InProcessShell&) = delete;
  InProcessShell& operator=(const InProcessShell&) = delete;

  // The save folder (XDG_DATA_HOME) of the shells made from now on: empty (the default), a
  // scratch folder of each shell's own; otherwise that folder, which outlives the shell (a child
  // program whose parent reads its saves afterwards).
  static void SetSaveFolder(const std::string& folder);

  // Whether the launch went through (error() says why not).
  bool IsStarted() const { return m_Started; }
  const std::string& GetError() const { return m_Error; }
  bool IsWindowed() const { return m_Windowed; }

  // One turn of the main loop: queued jobs, SDL's events, one frame and its logic update.
  void Frame();
  void Frames(int n);
  // Frames until the front end is up (false if it is not within limit frames).
  bool RunUntilFrontEnd(int limit = 4000);
  // Runs fn under the logic lock, the logic idle.
  void WithLogic(const std::function<void()>& fn);

  // Pushes the generic entry of the screen class of that id (registered, a BaseScreen) and
  // shows it, as /SCREEN does, with the front end's backdrop hidden (the screen stands alone
  // over black); then frames until it is the current screen (false if not).
  bool OpenScreen(const _ZELGUID& clsid, const char* name, int limit = 50);
  // Frames until the current screen is of the class of that name (false if not within limit).
  bool RunUntilScreen(const std::string& name, int limit = 200);
  // From the title screen the front end opens on to the main menu, as a player goes: Return
  // once the save has loaded, then Escape on the sign-in screen it brings up over the main
  // menu (false, where it stopped, if a step does not come within limit frames).
  bool PassTitleScreen(int limit = 400);
  // The names of the front end's screen-stack entries, bottom first; the name of the current
  // screen's selected control; whether the exit prompt is open. Under the logic lock.
  std::vector<std::string> ScreenStackNames();
  std::string FocusedName();
  bool IsPromptOpen();
  // The current screen's class name ("" for none), under the logic lock.
  std::string CurrentScreenClass();
  // Events through SDL's queue, handled as the main loop handles them, then frames frames.
  void Push(const SDL_Event& e, int frames = 2);
  void Key(SDL_Scancode code, int frames = 2);  // pressed, then released
  // The software cursor shown and moved onto the point (about the display's centre, y up),
  // then the left button pressed and released there.
  void MoveTo(float x, float y);
  void Click(float x, float y);
  // The script's events up to that update through SDL's queue, as the program plays /INPUT
  // (the frames are the caller's).
  void Play(InputScriptPlayer& script, uint32_t update);

  EAGLView& View() { return *m_View; }
  SDL_Window* GetWindow() const { return m_Surface.GetWindow(); }

 private:
  bool m_Windowed = false;
  bool m_Started = false;
  bool m_FramesClock = false;
  std::string m_Error;
  VunksTest::TempFolder m_Saves;
  WindowOpener m_Surface;
  std::unique_ptr<EAGLView> m_View;
  std::unique_ptr<VunksiPhoneZIZAppDelegate> m_Delegate;
};

}  // namespace ShellTest
