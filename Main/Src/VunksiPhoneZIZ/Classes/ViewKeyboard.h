// The view's side of the keyboard: SDL's key and text events handed to the platform keyboard,
// the SDL functions the keyboard is given (text input on and off, quitting, the layout's key
// names), and the view's text-entry field, kept in step with the keyboard's text buffer as the
// first step of every frame. Everything here runs on the main thread.
#pragma once
#include <SDL2/SDL.h>

// One event of the event pump: a key or text event is first noted as input activity, then key
// presses and releases (repeats ignored) go to OSXKeyboard::OnKeyValue and typed text to
// OSXKeyboard::OnTextInput. True when the event was a key or text event.
bool HandleKeyboardEvent(const SDL_Event& event);

// Gives the keyboard SDL's text input, the quit (an SDL_QUIT event) and the current layout's key
// names, and turns text input off until a text-entry control asks for it. Once SDL's video is
// up.
void InstallKeyboardPlatformCalls();

// The text-entry synchronisation (each frame): the first frame is skipped; while the text
// keyboard is neither shown nor open the text field is deactivated (text mode off), taking the
// buffer's new text first when there is any; when text mode is off it is entered; otherwise the
// field and the keyboard's buffer are brought into step.
void UpdateKeyboard();

// The text of the view's text-entry field (512 bytes with the terminator).
const char* GetViewTextField();
