/*
 * Holds the switches that decide whether a raw input value is taken, set by capturing and
 * releasing the mouse and by comparing two time stamps. Window events stamp one time and raw
 * values the other; the per-frame update compares them and sets the idle flag that the next raw
 * value is tested against. Each flag is atomic by itself, so another thread can see a capture or
 * release half done.
 */
#include "VunksiPhoneZIZ/Classes/OSXInput.h"

#include <chrono>

#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

namespace {
OSXInput::WindowCalls g_WindowCalls;
OSXInput::ClockFn g_Clock = nullptr;

int64_t NowMs() {
  if (g_Clock) return g_Clock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void OSXInput::SetWindowCalls(const WindowCalls& calls) { g_WindowCalls = calls; }
const OSXInput::WindowCalls& OSXInput::GetWindowCalls() { return g_WindowCalls; }
void OSXInput::SetClock(ClockFn clock) { g_Clock = clock; }

OSXInput* OSXInput::GetInstance() {
  static OSXInput s_Input;
  return &s_Input;
}

void OSXInput::StartInputThread() {
  (void)OSXMouse::GetInstance()->CreateCursor();
  m_Started.store(1);
}

void OSXInput::ReleaseMouse() {
  OSXMouse::GetInstance()->ShowSystemCursor();
  m_MouseReleased.store(1);
  m_InputActive.store(0);
}

void OSXInput::ReleaseMouseForDialog() {
  ReleaseMouse();
  m_ReleasedForDialog.store(1);
}

void OSXInput::CaptureMouse() {
  m_MouseReleased.store(0);
  m_ReleasedForDialog.store(0);
  m_InputActive.store(1);
  OSXMouse::GetInstance()->HideSystemCursor();
  if (g_WindowCalls.raiseWindow) g_WindowCalls.raiseWindow();
}

void OSXInput::ApplyRelease() {
  if (!m_MouseReleased.load()) return;
  m_InputActive.store(0);
  OSXMouse::GetInstance()->ShowSystemCursor();
}

void OSXInput::NoteInputEvent() {
  m_LastViewEventTime.store(NowMs());
  m_Idle.store(0);
}

bool OSXInput::CheckIdle() {
  m_LastRawTime.store(NowMs());
  return IsIdle();
}

void OSXInput::UpdateIdle() {
  const int64_t raw = m_LastRawTime.load(), view = m_LastViewEventTime.load();
  // Nothing changes until both stamps exist. With the view at 5000, a raw time of 6000 is not
  // idle, 6001 is.
  if (raw != 0 && view != 0) m_Idle.store(view + kIdleMs < raw ? 1 : 0);
}

// While input is inactive the second test is skipped, so refused values do not move the raw time.
bool OSXInput::AcceptRawValue() { return IsActive() && !CheckIdle(); }
