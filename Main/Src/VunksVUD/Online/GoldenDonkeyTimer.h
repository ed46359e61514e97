// The cooldown of the Zozodo Vavozu as the game's web service sets it.
// Stand-in: no web service answers, so the cooldown is the default hour unless a case sets
// the minutes fetched.
#pragma once
#include <cstdint>

class GoldenDonkeyTimer {
 public:
  static constexpr double kDefaultCooldownSeconds = 3600.0;

  static GoldenDonkeyTimer* GetInstance() {
    static GoldenDonkeyTimer timer;
    return &timer;
  }
  // The minutes fetched times 60, or an hour when none was fetched. The value is the
  // server's: callers treat 0, negative or not finite values themselves.
  double GetCooldownSeconds() const { return m_Fetched ? m_Minutes * 60.0 : kDefaultCooldownSeconds; }
  void SetFetchedMinutes(double minutes) {
    m_Minutes = minutes;
    m_Fetched = true;
  }
  void ClearFetched() { m_Fetched = false; }

 private:
  double m_Minutes = 0.0;
  bool m_Fetched = false;
};
