// The vibration request of the game. A desktop has nothing to vibrate: the object keeps the
// request flags and the player's option, and Vibrate only drops the request when the option
// is off.
#pragma once
#include <mutex>

class Vibration {
 public:
  // The player's vibrate option, read when the object is created; the game data installs it
  // (without it the option reads off).
  using OptionSource = bool (*)();
  static void SetOptionSource(OptionSource source);

  // Created on first use.
  static Vibration* GetInstance();

  void Vibrate();

  bool IsEnabled() const { return m_Enabled; }
  bool IsVibrating();
  bool IsRepeating();

 private:
  Vibration();

  std::mutex m_Lock;  // guards the two request flags
  bool m_Enabled = false;
  bool m_Vibrating = false;
  bool m_Repeat = false;
};
