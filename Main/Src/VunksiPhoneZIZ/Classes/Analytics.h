// Usage events of the game (which modes, themes, forts and classes are played). This
// platform has no analytics back end: events go nowhere, except to an observer that a test
// or a debugging session installs.
#pragma once
#include <cstdint>

class Analytics {
 public:
  // Category, action and label (empty for the one-name form), and whether the event is timed.
  using Observer = void (*)(const char* category, const char* action, const char* label, bool timed);

  static Analytics* GetInstance();

  void LogEvent(const char* name, bool timed);
  void LogEventDetails(const char* category, const char* action, const char* label, bool timed);
  // Ends the timed event that is running, if any.
  void EndTimedEvent();

  static void SetObserver(Observer observer);
  using EndObserver = void (*)();
  static void SetEndObserver(EndObserver observer);

  // A currency balance after it changed: currency 0 coins, 1 the premium currency.
  void ReportCurrencyBalance(uint32_t currency, uint32_t balance);
  using BalanceObserver = void (*)(uint32_t currency, uint32_t balance);
  static void SetBalanceObserver(BalanceObserver observer);

 private:
  Analytics() = default;
};

// A named statistic of the game (category, name and its value, all texts): there is no back end,
// so it records nothing; an observer that a test or a debugging session installs sees each one.
void LogStatistic(const char* category, const char* name, const char* value);
using StatisticObserver = void (*)(const char* category, const char* name, const char* value);
void SetStatisticObserver(StatisticObserver observer);
