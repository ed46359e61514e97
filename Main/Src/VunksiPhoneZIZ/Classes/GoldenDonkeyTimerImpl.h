// The fetch of the Zozodo Vavozu's cooldown: once per run, on a background thread of its own,
// a plain HTTP GET of "config/time" on the advert host's time port (the shared online
// configuration's "advertHost" and "advertTimePort"). The answer is taken only when it is a
// decimal number of minutes from 1 to 10080 (a week) and nothing else; anything else, or no
// answer, leaves 0 (the game's default cooldown). The fetched minutes are the only thing the
// worker and the logic thread share: one atomic word, 0 until a fetch succeeded.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class GoldenDonkeyTimerImpl {
 public:
  static constexpr int32_t kMaxMinutes = 10080;

  // The one instance, made on first use under a lock (never destroyed).
  static GoldenDonkeyTimerImpl* theInstance();
  // Runs workerThread on a new background thread (the URL read from the configuration now);
  // a lookup already started is not started again.
  void startServerLookup();
  // The minutes the fetch took, 0 until it succeeded.
  int32_t GetFetchedMinutes() const { return m_Minutes.load(std::memory_order_acquire); }

  // The minutes of an answer: its bytes all decimal digits (at most five, no sign, no space)
  // giving 1 to 10080; else 0.
  static int32_t ParseCooldownMinutes(const char* bytes, size_t size);

  // Tests: a lookup of url in place of the configured one, waiting for it to end; and the
  // state of a fresh run.
  void LookupNowForTest(const std::string& url);
  // Tests: waits for a lookup started to end.
  void WaitForTest();
  void ResetForTest();

 private:
  GoldenDonkeyTimerImpl() = default;
  void workerThread(std::string url);

  std::mutex m_Lock;  // m_Worker and m_Started
  std::thread m_Worker;
  bool m_Started = false;
  std::atomic<int32_t> m_Minutes{0};
};
