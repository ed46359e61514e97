// The shell's alerts: a modal message box with one button, shown on the main thread over the
// window, and the hard-reset notice shown through it. Headless (no video) the texts are only
// logged.
#pragma once

struct SDL_Window;

// Logs the three texts ("FEText.HardReset", "FEText.HardResetTitle", "FEText.KeyboardOK"),
// then shows the box over parent (or on its own) until the button is pressed.
void showResetMessage(SDL_Window* parent = nullptr);

// The alert: title, text and one button, modal on the main thread; while it is up the focus
// changes it causes are the program's own. Without a display (or when the box cannot open)
// the title and the text go to the log as one line. Goes to the alert function when one is set.
void ShowAlert(SDL_Window* parent, const char* title, const char* text, const char* button);
// Where alerts go instead of a message box (tests record them); null restores the box.
using AlertFunction = void (*)(const char* title, const char* text, const char* button);
void SetAlertFunction(AlertFunction function);

// True while one of our own message boxes is up: the focus it takes from the window is not
// the player leaving the game.
bool IsOwnMessageBoxShown();
