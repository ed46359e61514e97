// A pop-up window of a front-end screen. Stand-in: the front end shows no pop-up windows yet,
// so there is never one to close.
#pragma once

class BaseWindow;

class PopupWindow {
 public:
  // Closes the window of that name in the screen's window tree and clears the screen's
  // focused-window reference when it was that window.
  static void CloseByName(const char* name, BaseWindow* screen) {
    (void)name;
    (void)screen;
  }
};
