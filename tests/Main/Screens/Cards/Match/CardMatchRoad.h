// A local card match played through the player's path: the game's real start-up in this
// process (the program's shell, headless), the match runner asking for a match of two human
// teams in a card mode, and the test's keys and mouse clicks pushed through SDL's queue, one
// logic update a frame on a clock that moves 20 ms a frame. A run takes its own child process
// (SDL's video comes up once a process), so that one test can play the same events twice.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "InProcessShell.h"
#include "VunksVUD/App/MatchRunner.h"

class BaseWindow;

namespace CardRoad {

// What a child's run gave back: the lines it wrote, and whether it ran to its end with no
// failed check.
struct ChildRun {
  bool finished = false;
  bool failed = false;
  std::vector<std::string> lines;
};
// Runs body(lines) in a child process; the checks that fail in it fail the test.
ChildRun RunInChild(const std::function<void(std::vector<std::string>& lines)>& body);

// The lines that start with prefix.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix);

class Road {
 public:
  // A match of two human teams, one Vunk each, in that card mode; the save's collection
  // holds a copy of each card named (as often as it is named) when the match is asked for.
  Road(uint32_t cardMode, std::initializer_list<uint32_t> collection, std::vector<std::string>& lines);
  ~Road();
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;

  bool IsStarted() const { return m_Shell->IsStarted(); }
  const std::string& GetError() const { return m_Shell->GetError(); }

  // One frame: SDL's queue handled, one logic update, the runner told of it.
  void Step(int frames = 1);
  // Frames until pred (run under the logic lock) holds; false when it does not within limit.
  bool StepUntil(const std::function<bool()>& pred, int limit);
  // A key pressed and released through SDL's queue, each followed by `frames` frames.
  void Key(SDL_Scancode code, int frames = 3);
  void KeyDown(SDL_Scancode code, int frames = 1);
  void KeyUp(SDL_Scancode code, int frames = 1);
  // A left click at the centre of the window find() gives (under the logic lock), worked out
  // from its four edges: the pointer moved there, pressed and let go. False when find() gives
  // no window or the software cursor is hidden.
  bool Click(const std::function<BaseWindow*()>& find, int frames = 3);
  // fn under the logic lock.
  void Logic(const std::function<void()>& fn) { m_Shell->WithLogic(fn); }
  std::string CurrentScreen() { return m_Shell->CurrentScreenClass(); }
  // A line of the test's own in the run's lines ("note ...").
  void Note(const std::string& text) { m_Lines.push_back("note " + text); }
  const MatchRunner& GetRunner() const { return *m_Runner; }

 private:
  void PushKey(uint32_t type, SDL_Scancode code, int frames);

  std::vector<std::string>& m_Lines;
  uint32_t m_CardMode;
  std::vector<uint32_t> m_Collection;
  bool m_SetUp = false;
  std::unique_ptr<ShellTest::InProcessShell> m_Shell;
  std::unique_ptr<MatchRunner> m_Runner;
};

}  // namespace CardRoad
