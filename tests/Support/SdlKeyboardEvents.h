// Keys and text through SDL's own event queue, as the program receives them: SDL on its dummy
// video driver with the view's keyboard code installed; Pump hands the queued events to the
// keyboard and runs its per-frame step, as a frame of the program does before the logic.
#pragma once
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"

namespace VunksTest {

inline void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A press and a release of the key.
inline void PushKey(SDL_Scancode code) {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}

// SDL and the keyboard code while it lives; the driver setting and the keyboard's calls are
// put back as they were.
struct SdlKeyboardEvents {
  SdlKeyboardEvents() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    hadDriver = driver != nullptr;
    if (driver) previous = driver;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    InstallKeyboardPlatformCalls();
  }
  ~SdlKeyboardEvents() {
    OSXKeyboard::SetBackAction(nullptr);
    OSXKeyboard::SetPlatformCalls({});
    SDL_Quit();
    if (hadDriver)
      setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }
  SdlKeyboardEvents(const SdlKeyboardEvents&) = delete;
  SdlKeyboardEvents& operator=(const SdlKeyboardEvents&) = delete;

  // The queued events handed to the keyboard, then its step.
  static void Pump() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) HandleKeyboardEvent(ev);
    UpdateKeyboard();
  }

  bool hadDriver = false;
  std::string previous;
};

}  // namespace VunksTest
