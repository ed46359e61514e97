/*
 * Routes SDL mouse events into OSXMouse and gives OSXInput the functions that capture the mouse
 * and raise the window. Those functions post tasks to MainThreadQueue, which read the shared
 * window pointer when they run. InstallInputWindowCalls sets that pointer.
 */
#include "VunksiPhoneZIZ/Classes/OSXMouseEvents.h"

#include <atomic>

#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

namespace {
std::atomic<SDL_Window*> g_InputWindow{nullptr};

void SetMouseCaptured(bool captured) {
  MainThreadQueue::Get().Post([captured] {
    // Tested inside the task, so a request still queued when the window is set to null does
    // nothing.
    if (!g_InputWindow.load()) return;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(captured ? SDL_DISABLE : SDL_ENABLE);
  });
}

void RaiseWindow() {
  MainThreadQueue::Get().Post([] {
    if (SDL_Window* window = g_InputWindow.load()) SDL_RaiseWindow(window);
  });
}
}  // namespace

void InstallInputWindowCalls(SDL_Window* window) {
  // Stored before the calls are handed over, so a call made at once finds the window.
  g_InputWindow.store(window);
  OSXInput::WindowCalls calls;
  if (window) {
    calls.setMouseCaptured = &SetMouseCaptured;
    calls.raiseWindow = &RaiseWindow;
  }
  OSXInput::SetWindowCalls(calls);
}

bool DispatchMouseEvent(const SDL_Event& e) {
  if (e.type != SDL_MOUSEMOTION && e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP &&
      e.type != SDL_MOUSEWHEEL)
    return false;
  OSXInput* input = OSXInput::GetInstance();
  input->NoteInputEvent();
  // True even when the value is dropped: the result tells the event's kind, not its use.
  if (!input->IsInputThreadStarted() || !input->AcceptRawValue()) return true;
  OSXMouse* mouse = OSXMouse::GetInstance();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.xrel != 0) mouse->MoveMouseX(e.motion.xrel);
      if (e.motion.yrel != 0) mouse->MoveMouseY(e.motion.yrel);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) mouse->PressPrimaryButton(e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      // Flipped scrolling reports y negated: a flipped -1 becomes 1, keeping positive away from
      // the player.
      if (e.wheel.y != 0)
        mouse->AddWheelDelta(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    default:
      break;
  }
  return true;
}
