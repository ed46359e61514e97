// The game's bridge to the platform's achievement and leaderboard service (GameCenterManager):
// the service's availability, the local player's sign-in, the two views, the sign-in alert, and
// the paced reports of what the leaderboards and achievements managers leave waiting in the
// settings store ("GCleaderboard_%d_score" nonzero, "GCAchievementId_%d" at 1), one report at a
// time, at least 8000 ms apart, scores before achievements, each marked done only on the
// service's confirmation. This desktop has no such service: Initialise reports it unavailable
// and every operation does nothing, so what waits stays waiting.
//
// Logic thread, except the two completions, which may run on any thread: they clear the atomic
// in-flight flag and write the store, which locks itself.
#pragma once
#include <atomic>
#include <cstdint>

class GameCenterMan {
 public:
  // Milliseconds of the program's real-time clock between two reports.
  static constexpr uint32_t kReportIntervalMs = 8000;
  // The shell's modal alert (title, text, button), shown on the main thread.
  using AlertFunction = void (*)(const char* title, const char* text, const char* button);
  using Clock = uint32_t (*)();

  // Once, by the window controller when its window has loaded: asks the platform whether the
  // service exists (logged either way) and takes the report completions.
  static void Initialise(void* controller);
  // Signs the local player in when the service is available.
  static void Authenticate();
  static bool IsAvailable() { return s_Available; }
  // Available and the local player signed in.
  static bool IsPlayerAuthenticated();
  // The service's views, when it is available.
  static void ShowLeaderboards();
  static void ShowAchievements();
  // Both keys looked up; the title as the alert's message, the text below it, one "OK".
  static void ShowAlert(const char* titleKey, const char* textKey);
  static void SetAlertFunction(AlertFunction function) { s_Alert = function; }

  // One step of the paced reports (every logic tick, from the achievements manager).
  static void Update();
  // The service's answers to a report.
  static void OnScoreReported(int32_t board, bool success);
  static void OnAchievementReported(int32_t id, bool success);

  static bool IsReportInFlight() { return s_ReportInFlight.load(); }
  // The real-time clock (tests put a clock of their own; null puts back the program's).
  static void SetClock(Clock clock) { s_Clock = clock; }
  // Back to the state before Initialise (tests).
  static void Reset();

 private:
  static uint32_t Now();

  static inline bool s_Available = false;
  static inline std::atomic<bool> s_ReportInFlight{false};
  static inline uint32_t s_NextReportTime = 0;
  static inline std::atomic<uint32_t> s_ReportedScore{0};
  static inline AlertFunction s_Alert = nullptr;
  static inline Clock s_Clock = nullptr;
};
