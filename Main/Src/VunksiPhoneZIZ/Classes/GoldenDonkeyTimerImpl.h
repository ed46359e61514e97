// The fetch of the Zozodo Vavozu's cooldown: once per run, on a background thread of its own,
// a plain HTTP GET of "config/time" on the advert host's time port (the shared online
// configuration's "advertHost" and "advertTimePort"). The answer is taken only when it is a
// decimal number of minutes from 1 to 10080 (a week) and nothing else; anything else, or no
// answer, leaves 0 (the game's default cooldown). The fetched minutes are the only thing the
// worker and the logic thread share: one atomic word, 0 until a fetch succeeded. A lookup still
// on its way is stopped (its transfer aborted) and its thread joined by stopServerLookup, which
// the program calls when it shuts its online services down, and by the destructor.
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

  // The one instance, made on first use; destroyed at exit, when it stops its lookup.
  static GoldenDonkeyTimerImpl* theInstance();
  // The game uses theInstance(); tests make timers of their own.
  GoldenDonkeyTimerImpl() = default;
  ~GoldenDonkeyTimerImpl();
  GoldenDonkeyTimerImpl(const GoldenDonkeyTimerImpl&) = delete;
  GoldenDonkeyTimerImpl& operator=(const GoldenDonkeyTimerImpl&) = delete;
  // Runs workerThread on a new background thread (the URL read from the configuration now);
  // a lookup already started (or stopped) is not started again.
  void startServerLookup();
  // Aborts the transfer of a lookup still running and waits for its thread to end; what a
  // lookup already fetched stays. Later lookups do not start.
  void stopServerLookup();
  // The minutes the fetch took, 0 until it succeeded.
  int32_t GetFetchedMinutes() const { return m_Minutes.load(std::memory_order_acquire); }

  // The minutes of an answer: its bytes all decimal digits (at most five, no sign, no space)
  // giving 1 to 10080; else 0.
  static int32_t ParseCooldownMinutes(const char* bytes, size_t size);

  // Tests: a lookup of url in place of the configured one, waiting for it to end; and the
  // state of a fresh run (a stop forgotten too).
  void LookupNowForTest(const std::string& url);
  // Tests: waits for a lookup started to end.
  void WaitForTest();
  void ResetForTest();

 private:
  void workerThread(std::string url);

  std::mutex m_Lock;  // m_Worker and m_Started
  std::thread m_Worker;
  bool m_Started = false;
  std::atomic<int32_t> m_Minutes{0};
  // Set by stopServerLookup: the transfer's progress calls abort it.
  std::atomic<bool> m_Stop{false};
};
