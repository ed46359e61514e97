// The hard-reset notice: a modal message box with one button, shown on the main thread over
// the window. Headless (no video) the texts are only logged.
#pragma once

struct SDL_Window;

// Logs the three texts ("FEText.HardReset", "FEText.HardResetTitle", "FEText.KeyboardOK"),
// then shows the box over parent (or on its own) until the button is pressed.
void showResetMessage(SDL_Window* parent = nullptr);

// True while one of our own message boxes is up: the focus it takes from the window is not
// the player leaving the game.
bool IsOwnMessageBoxShown();
