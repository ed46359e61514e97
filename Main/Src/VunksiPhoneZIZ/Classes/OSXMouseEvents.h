// The event pump's mouse events, and the window-system calls of the platform input, done on
// the main thread through its queue whichever thread asks.
#pragma once
#include <SDL2/SDL.h>

// One event of the pump: motion, the left button and the wheel go to the platform mouse once
// the input has started and while raw values are taken; every mouse event is first noted as a
// view event. False for any other event.
bool DispatchMouseEvent(const SDL_Event& event);

// Installs the platform input's window calls over window (null: the calls do nothing): the
// mouse captured is SDL's relative mouse mode with the system cursor hidden, released the
// mode off and the cursor shown; the window is raised with SDL_RaiseWindow. The cursor is never
// warped.
void InstallInputWindowCalls(SDL_Window* window);
