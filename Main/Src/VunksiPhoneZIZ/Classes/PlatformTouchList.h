// The touch recogniser: the platform's touches (on the desktop only the mouse, as finger 1)
// arrive as finger events in a fixed queue; once per input update the touch joystick hands its
// current arrays to Recognise (having kept their copies from the previous update), which applies
// the queued events to a table of ten fingers and derives the joystick's 10 buttons and 22 axes
// from them: taps, one-finger drags, two-finger pans and pinches. The joystick reports what
// changed. The game's input translation reads the finger table directly (active flag, start
// and current position in touch-area units) and shares three flags with the recogniser.
//
// Threads: the event pump pushes finger events (TouchBegan, TouchMoved, TouchEnded); the logic
// thread runs Recognise and reads the table. The queue, the finger table and the finger
// statistics are guarded by one 32-bit lock word, taken by every push and by the whole of
// Recognise. Everything else here is the logic thread's.
#pragma once
#include <atomic>
#include <cstdint>

#include "XInput/XLockWord.h"

struct PlatformTouch {
  uint32_t id = 0;  // 0: free
  uint8_t active = 0;
  float startX = 0, startY = 0;
  float x = 0, y = 0;  // current position
  float previousX = 0, previousY = 0;
  float deltaX = 0, deltaY = 0;  // last movement
  uint32_t age = 0;              // updates since the finger went down
  uint32_t idle = 0;             // updates since it last moved
};

class PlatformTouchList {
 public:
  static constexpr uint32_t kTouches = 10;
  // The queue has this many slots and holds one fewer.
  static constexpr uint32_t kQueueSlots = 64;
  // The pinch measure's scale: distances in touch units to pinch units.
  static constexpr double kPinchScale = 0.001700051;

  static PlatformTouch* GetTouches() { return s_Touches; }
  static PlatformTouch& GetTouch(uint32_t i) { return s_Touches[i % kTouches]; }
  // The number of active slots.
  static uint32_t GetActiveTouchCount();
  // The two fingers of a two-finger gesture; false while there is none.
  static bool GetGesturePair(const PlatformTouch*& first, const PlatformTouch*& second);
  static void SetGesturePair(int32_t first, int32_t second) {
    s_PairFirst = first;
    s_PairSecond = second;
  }
  // The primary (single-pointer) finger's slot, or -1.
  static int32_t GetPrimaryFinger() { return s_Primary; }

  // Any thread: queue a finger going down, moving or going up (positions in touch units).
  static void TouchBegan(uint32_t id, float x, float y);
  static void TouchMoved(uint32_t id, float x, float y);
  static void TouchEnded(uint32_t id);
  static uint32_t GetQueuedEventCount();

  static constexpr uint32_t kButtons = 10;
  static constexpr uint32_t kAxes = 22;
  // Logic thread, once per input update: steps the recogniser and fills the joystick's
  // kButtons buttons and kAxes axes (which hold the previous update's values); raises
  // s_TouchesHandled at the end.
  static void Recognise(uint8_t* buttons, float* axes);
  // Makes the recogniser the engine touch joystick's: its updates run Recognise and its
  // reset runs ResetTouchState.
  static void InstallAsTouchJoystickRecogniser();
  // Every finger inactive, no handled ids and an empty queue (the application becoming active
  // again; the joystick zeroes its arrays).
  static void ResetTouchState();
  // Every finger slot inactive.
  static void ClearFingers();
  // The slot holding the finger with that id; null (and a line) when none does.
  static PlatformTouch* FindFinger(uint32_t id);
  // How firmly a lone finger after a button press is held back (0 off; 4 at start).
  static void SetTouchGuard(int32_t guard) { s_TouchGuard = guard; }
  // The camera: measure the finger pair's movement again from where the fingers are now.
  static void RequestReAnchor() { s_ReAnchor = 1; }
  // Whether a match is running (the front end drops fingers idle for too long); none
  // installed: the front end.
  static void SetMatchRunningQuery(bool (*running)()) { s_MatchRunning = running; }

  // Everything back to its start: fingers, queue, pair, primary, flags, counters and locks.
  static void Clear();

  // Raised at the end of every recogniser update; the input translation clears it together
  // with s_TouchOnButton once it has seen it.
  static inline uint8_t s_TouchesHandled = 0;
  // Set by the input translation: an active finger lies on an on-screen button.
  static inline uint8_t s_TouchOnButton = 0;
  // Set by the input translation from the game state every tick: two fingers are handled as
  // one pointer.
  static inline uint8_t s_WeaponInUse = 0;

 private:
  struct TouchEvent {
    uint32_t id;
    uint8_t down;
    uint8_t move;
    float x, y;
  };
  class Hold;

  static void Push(const TouchEvent& e);
  static void PushHeld(const TouchEvent& e);
  static void ApplyQueue();
  static bool MarkFingerSeen(uint32_t id);
  static void BeginFinger(uint32_t id, float x, float y);
  static void MoveFinger(PlatformTouch& finger, float x, float y);
  static void EndFinger(uint32_t id);
  static void AgeFingers();
  static void ChoosePointers(uint8_t* buttons);
  static void FillPair(uint8_t* buttons, float* axes);
  static void Recount();
  static void DropAllFingers();

  static inline PlatformTouch s_Touches[kTouches] = {};
  static inline int32_t s_PairFirst = -1;
  static inline int32_t s_PairSecond = -1;
  static inline int32_t s_Primary = -1;
  static inline uint32_t s_FingerCount = 0;

  static inline XLockWord s_Lock;
  static inline TouchEvent s_Queue[kQueueSlots] = {};
  static inline uint32_t s_QueueCount = 0;
  static inline uint32_t s_Handled[kTouches] = {};
  static inline uint32_t s_HandledCount = 0;

  static inline uint32_t s_Suppress = 0;
  static inline uint8_t s_ReleaseSeen = 1;
  static inline int32_t s_TouchGuard = 4;
  static inline uint8_t s_ReAnchor = 0;
  static inline uint8_t s_PanLocked = 0;
  static inline uint8_t s_PinchLocked = 0;
  // Finger downs and ups, updates, and statistics windows: a finger that stays still while
  // many others come and go is taken to be stuck.
  static inline uint32_t s_EventCounter = 0;
  static inline uint32_t s_FrameCounter = 0;
  static inline uint32_t s_WindowCounter = 0;
  static inline bool (*s_MatchRunning)() = nullptr;
};
