// The platform's achievement and leaderboard service. This desktop has none: attaching the
// window controller reports it unavailable, and nothing is ever authenticated or shown.
#pragma once
#include <cstdio>

class GameCenterMan {
 public:
  // Takes the window controller (kept, never used while unavailable) and reports the service.
  static void AttachController(void* controller) {
    s_Controller = controller;
    s_Available = false;
    std::printf("\n\n******** Game Center is NOT available on this hardware device ********\n");
    std::fflush(stdout);
  }
  static bool IsAvailable() { return s_Available; }
  // Authenticates the local player when the service is available: never here.
  static void AuthenticateLocalUser() {}

 private:
  static inline void* s_Controller = nullptr;
  static inline bool s_Available = false;
};
