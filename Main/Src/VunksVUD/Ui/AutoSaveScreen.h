// The auto-save screen: shown while the game saves on its own, it runs the save sequence
// itself. Stand-in until the screen exists: only whether one is present.
#pragma once

class AutoSaveScreen {
 public:
  static bool Exists() { return s_Present; }
  static void SetPresent(bool present) { s_Present = present; }

 private:
  static inline bool s_Present = false;
};
