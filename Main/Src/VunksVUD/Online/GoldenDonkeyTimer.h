// The cooldown of the Zozodo Vavozu as the advert host sets it: StartLookup fetches it once per
// run on a background thread (GoldenDonkeyTimerImpl); until that fetch has succeeded, or when
// it fails or answers anything but 1 to 10080 minutes, the cooldown is the default hour.
#pragma once
#include <cstdint>

#include "VunksiPhoneZIZ/Classes/GoldenDonkeyTimerImpl.h"

class GoldenDonkeyTimer {
 public:
  static constexpr double kDefaultCooldownSeconds = 3600.0;

  static GoldenDonkeyTimer* GetInstance() {
    static GoldenDonkeyTimer timer;
    return &timer;
  }
  // Starts the fetch the first time it is called in a run; later calls do nothing.
  void StartLookup() {
    if (m_LookupStarted) return;
    GoldenDonkeyTimerImpl::theInstance()->startServerLookup();
    m_LookupStarted = true;
  }
  bool IsLookupStarted() const { return m_LookupStarted; }
  // The fetched minutes times 60, or an hour when none were fetched. Minutes a test sets are
  // taken as they stand: callers treat 0, negative or not finite values themselves.
  double GetCooldownSeconds() const {
    if (m_Fetched) return m_Minutes * 60.0;
    const int32_t minutes = GoldenDonkeyTimerImpl::theInstance()->GetFetchedMinutes();
    return minutes > 0 ? minutes * 60.0 : kDefaultCooldownSeconds;
  }
  // Tests: minutes as a fetch would leave them, and back to none.
  void SetFetchedMinutes(double minutes) {
    m_Minutes = minutes;
    m_Fetched = true;
  }
  void ClearFetched() { m_Fetched = false; }
  // Tests: the state of a fresh run (no lookup started, nothing fetched).
  void ResetForTest() {
    GoldenDonkeyTimerImpl::theInstance()->ResetForTest();
    m_LookupStarted = false;
    m_Fetched = false;
  }

 private:
  double m_Minutes = 0.0;
  bool m_Fetched = false;
  bool m_LookupStarted = false;
};
