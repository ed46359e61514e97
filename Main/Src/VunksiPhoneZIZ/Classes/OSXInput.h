// The platform input's switches: whether raw mouse and keyboard values are taken (input
// active), whether Escape and the Command keys are still followed while they are not (special
// keys), whether the system owns the mouse (mouse released, released for a dialog), and the
// idle rule that drops raw values while the window gets no events of its own.
//
// On this platform SDL delivers every input event to the main thread's event pump, so there
// is no input thread: StartInputThread creates the software cursor and from then on the pump
// delivers raw values. The window-system work (the system cursor and SDL's relative mouse
// mode, raising the window) is the shell's: it installs the calls (SetWindowCalls), which post
// that work to the main thread whichever thread asks; without them nothing is done, so the
// switches work without a display. The flags are atomics: the pump, the frame and the logic
// thread all read and write them.
#pragma once
#include <atomic>
#include <cstdint>

class OSXInput {
 public:
  struct WindowCalls {
    // Captured: relative mouse mode on and the system cursor hidden; released: both undone.
    void (*setMouseCaptured)(bool captured) = nullptr;
    // Brings the window to the front and gives it the keyboard.
    void (*raiseWindow)() = nullptr;
  };
  static void SetWindowCalls(const WindowCalls& calls);
  static const WindowCalls& GetWindowCalls();
  // Milliseconds of a clock that never goes back; null: the system's monotonic clock.
  using ClockFn = int64_t (*)();
  static void SetClock(ClockFn clock);

  // Raw values older than this before the last view event are not taken.
  static constexpr int64_t kIdleMs = 1000;

  static OSXInput* GetInstance();

  // Creates the software cursor; raw values are taken from then on. Idempotent.
  void StartInputThread();
  bool IsInputThreadStarted() const { return m_Started.load() != 0; }

  void Activate() { m_InputActive.store(1); }
  void Deactivate() { m_InputActive.store(0); }
  bool IsActive() const { return m_InputActive.load() != 0; }
  void EnableSpecialKeys() { m_SpecialKeys.store(1); }
  void DisableSpecialKeys() { m_SpecialKeys.store(0); }
  bool AreSpecialKeysEnabled() const { return m_SpecialKeys.load() != 0; }
  bool IsMouseReleased() const { return m_MouseReleased.load() != 0; }
  bool IsReleasedForDialog() const { return m_ReleasedForDialog.load() != 0; }

  // The system takes the mouse: its cursor shown, mouse released, input inactive.
  void ReleaseMouse();
  // As ReleaseMouse, and the mouse is captured again when the window gets the keyboard back.
  void ReleaseMouseForDialog();
  // The game takes the mouse: not released, input active, the system cursor hidden, the
  // window raised.
  void CaptureMouse();
  // While the mouse is released: input inactive and the system cursor shown.
  void ApplyRelease();

  // Every input event the view receives (main thread): the last view event is now, not idle.
  void NoteInputEvent();
  // Every raw value: the last raw value is now; whether raw values are to be dropped.
  bool CheckIdle();
  // Once per frame (main thread): idle while the last view event is more than kIdleMs older
  // than the last raw value.
  void UpdateIdle();
  bool IsIdle() const { return m_Idle.load() != 0; }
  void SetIdle(bool idle) { m_Idle.store(idle ? 1 : 0); }
  // Whether a raw value is to be taken now: input active and not idle (CheckIdle is run).
  bool AcceptRawValue();

 private:
  OSXInput() = default;
  std::atomic<uint8_t> m_Started{0};
  std::atomic<uint8_t> m_InputActive{1};
  std::atomic<uint8_t> m_SpecialKeys{0};
  std::atomic<uint8_t> m_MouseReleased{0};
  std::atomic<uint8_t> m_ReleasedForDialog{0};
  std::atomic<int64_t> m_LastRawTime{0};
  std::atomic<int64_t> m_LastViewEventTime{0};
  std::atomic<uint8_t> m_Idle{0};
};
