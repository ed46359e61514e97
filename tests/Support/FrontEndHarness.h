// The front end's test harness at the toolkit's level, which the Ui tests and the screens' tests
// link with the libraries they test: the front end's world (FrontEndFixture.h: the engine, a
// task manager, a callback pool and a front-end manager), the edge manager with its standard
// set on a display of the test's size (EdgeFixture.h), an injected clock that every frame
// advances by 20 ms, and a scripted pad record, installed as the toolkit's hook, holding the
// pointer, the buttons and the five front-end keys a test sets. Windows are looked up by name
// with their resolved rectangles, flags and focus.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Support/EdgeFixture.h"
#include "Support/FrontEndFixture.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/ZelPtr.h"

class BaseScreen;
class BaseWindow;

namespace FrontEndHarness {

// The pad record every screen reads through the toolkit's hook while a harness lives: the
// pointer in display points about the display's centre (x right, y up, as the screens read
// analogue bytes 4 and 5), the pointer button, any other buttons held.
class ScriptedPad {
 public:
  // The screen's pointer button in the pad record's button words.
  static constexpr uint32_t kPointerButton = 0x10000;

  void PointAt(float x, float y);
  void Press() { m_Held |= kPointerButton; }
  void Release() { m_Held &= ~kPointerButton; }
  void Hold(uint32_t buttons) { m_Held |= buttons; }
  void Drop(uint32_t buttons) { m_Held &= ~buttons; }
  // Raises one of the five front-end keys (0 up ... 4, the toolkit's order) for the next update.
  static void RaiseKey(uint32_t index);

  // The pad as a local player's source: the buttons held, the pointer's bytes.
  PadSource Source() const;

 private:
  uint32_t m_Held = 0;
  uint8_t m_X = 0, m_Y = 0;
};

// A window found under a root: where it resolved, its flags and focus.
struct WindowInfo {
  BaseWindow* window = nullptr;
  float left = 0, right = 0, top = 0, bottom = 0;  // about the display's centre, y up
  bool visible = false, disabled = false, focused = false;
};

// The front end's world with the standard edges on a w x h display, the clock and the pad.
class UiWorld {
 public:
  UiWorld(FrontEndTest::World& world, float width = 480, float height = 320);
  ~UiWorld();
  UiWorld(const UiWorld&) = delete;
  UiWorld& operator=(const UiWorld&) = delete;

  // A screen of that class made as the front end makes it: under the manager's task, set up.
  ZelPtr<BaseScreen> OpenScreen(ZelClass* cls);
  // One frame as the game runs it, the clock advanced by dt: the logic updates of the task
  // tree, the input pass of the front end, the edges, the graphic updates of the tree.
  void Frame(uint32_t dt = 20);
  void Frames(int n);
  // The display changed in the run (the edges and windows follow in the next frame).
  void SetDisplay(float width, float height);

  // A service that the game's task manager would update: its logic update runs at the start of
  // every frame, before the tree's (the online service manager of a test, which pumps its
  // requests). Null: none.
  void SetFrameService(BaseTask* service) { m_Service = service; }
  // Work the game's flow does every frame after the services and before the tree (the match
  // object's tick of a test). Empty: none.
  void SetFrameTick(std::function<void()> tick) { m_Tick = std::move(tick); }

  ScriptedPad& Pad() { return m_Pad; }
  uint32_t Now() const { return m_Time; }
  FrontEndTest::World& World() { return m_World; }

  // The window of that name under root (depth first); its window null when there is none.
  static WindowInfo Find(BaseWindow* root, const char* name);
  // The window's box, state and focus (an empty record for none).
  static WindowInfo Info(BaseWindow* w);
  // A click in the middle of the window of that name under root, then three frames: false
  // (nothing pressed) when there is no such window.
  bool Click(BaseWindow* root, const char* name);
  // A click through the pointer pass on the middle of the window as found: the pointer moved
  // there, pressed a frame later, released the next, and three frames for what it queued.
  void Click(const WindowInfo& at);

 private:
  static uint32_t PadHook(PadState& record, uint32_t flags, uint32_t pad);

  FrontEndTest::World& m_World;
  EdgeTest::EdgeTable m_Edges;
  ScriptedPad m_Pad;
  uint32_t m_Time = 1000;
  uint32_t m_FrameCounter = 0;
  UiHooks m_PreviousHooks;
  BaseTask* m_Service = nullptr;
  std::function<void()> m_Tick;
};

}  // namespace FrontEndHarness
