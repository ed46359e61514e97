#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"

#include <cstdio>

#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "XBase/XString.h"

namespace {

char g_TextField[OSXKeyboard::kTextBytes] = {};

void PostQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// The key the layout puts at the scancode (a USB usage), without modifiers: a printable key as
// its character in lower case, any other as SDL names it.
bool LayoutKeyName(uint32_t usage, char* out, size_t size) {
  if (usage >= SDL_NUM_SCANCODES) return false;
  const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(usage));
  if (key == SDLK_UNKNOWN) return false;
  const bool character = (key & SDLK_SCANCODE_MASK) == 0 && key >= 0x20 && key != 0x7F && key <= 0xFFFF;
  if (character) {
    const auto point = static_cast<uint16_t>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
    char bytes[4] = {};
    Utf8Encode(point, nullptr, bytes);
    std::snprintf(out, size, "%s", bytes);
    return true;
  }
  const char* name = SDL_GetKeyName(key);
  if (!name || !*name) return false;
  std::snprintf(out, size, "%s", name);
  return true;
}

}  // namespace

bool HandleKeyboardEvent(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP && e.type != SDL_TEXTINPUT) return false;
  OSXInput::GetInstance()->NoteInputEvent();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat == 0)
        OSXKeyboard::GetInstance()->OnKeyValue(static_cast<uint32_t>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      return true;
    case SDL_TEXTINPUT:
      OSXKeyboard::GetInstance()->OnTextInput(e.text.text);
      return true;
    default:
      return true;
  }
}

void InstallKeyboardPlatformCalls() {
  OSXKeyboard::PlatformCalls calls;
  calls.startTextInput = &SDL_StartTextInput;
  calls.stopTextInput = &SDL_StopTextInput;
  calls.quit = &PostQuit;
  calls.keyName = &LayoutKeyName;
  OSXKeyboard::SetPlatformCalls(calls);
  // SDL starts with text input on; here it is on only in text mode.
  if (!OSXKeyboard::GetInstance()->IsTextMode()) SDL_StopTextInput();
}

void UpdateKeyboard() {
  TextEntryKeyboard* entry = TextEntryKeyboard::GetInstance();
  OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
  if (entry->IsFirstUpdate()) {
    entry->ClearFirstUpdate();
    return;
  }
  if (!entry->IsShown() && !entry->IsOpen()) {
    // Text handed over as the entry closed (a masked entry empties the buffer) still reaches
    // the field, so that no password stays in it.
    if (keyboard->TakeNewText()) std::snprintf(g_TextField, sizeof g_TextField, "%s", keyboard->GetText().c_str());
    keyboard->LeaveTextMode();
    return;
  }
  if (!keyboard->IsTextMode()) {
    keyboard->EnterTextMode();
    return;
  }
  keyboard->SyncTextField(g_TextField);
}

const char* GetViewTextField() { return g_TextField; }
