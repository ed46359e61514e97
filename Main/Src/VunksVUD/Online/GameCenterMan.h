// The platform's achievement and leaderboard service. This desktop has none: attaching the
// window controller reports it unavailable, and nothing is ever authenticated or shown until
// an online service installs its views behind the hook. Alerts go through the shell's alert
// function, installed by the shell (one log line while none is).
#pragma once
#include <cstdio>
#include <string>

#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XLog.h"

class GameCenterMan {
 public:
  // What stands behind the service: whether its player is signed in, and its two views.
  struct Hooks {
    bool (*isPlayerAuthenticated)();
    void (*showLeaderboards)();
    void (*showAchievements)();
  };
  // The shell's modal alert (title, text, button), shown on the main thread.
  using AlertFunction = void (*)(const char* title, const char* text, const char* button);

  // Takes the window controller (kept, never used while unavailable) and reports the service.
  static void AttachController(void* controller) {
    s_Controller = controller;
    s_Available = false;
    ZelLogDebugLine("\n\n******** Game Center is NOT available on this hardware device ********\n");
    std::fflush(stdout);
  }
  static bool IsAvailable() { return s_Available; }
  // Authenticates the local player when the service is available: never here.
  static void AuthenticateLocalUser() {}

  // {} removes them: the service answers "not available" again.
  static void SetHooks(const Hooks& hooks) { s_Hooks = hooks; }
  static void SetAlertFunction(AlertFunction function) { s_Alert = function; }

  // False until a service is installed and its player signed in.
  static bool IsPlayerAuthenticated() { return s_Hooks.isPlayerAuthenticated && s_Hooks.isPlayerAuthenticated(); }
  // Each opens its view when a service is installed.
  static void ShowLeaderboards() {
    if (s_Hooks.showLeaderboards) s_Hooks.showLeaderboards();
  }
  static void ShowAchievements() {
    if (s_Hooks.showAchievements) s_Hooks.showAchievements();
  }
  // Both keys looked up; the title as the alert's message, the text below it, one "OK".
  static void ShowAlert(const char* titleKey, const char* textKey) {
    const XString title = TextMan::Localise(titleKey);
    const XString text = TextMan::Localise(textKey);
    if (s_Alert) {
      s_Alert(title.c_str(), text.c_str(), "OK");
      return;
    }
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Alert (no shell): %s: %s\n", title.c_str(), text.c_str());
  }

 private:
  static inline void* s_Controller = nullptr;
  static inline bool s_Available = false;
  static inline Hooks s_Hooks{nullptr, nullptr, nullptr};
  static inline AlertFunction s_Alert = nullptr;
};
