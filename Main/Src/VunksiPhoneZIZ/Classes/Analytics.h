// Usage events of the game (which modes, themes, forts and classes are played). This
// platform has no analytics back end: events go nowhere, except to an observer that a test
// or a debugging session installs.
#pragma once

class Analytics {
 public:
  // Category, action and label (empty for the one-name form), and whether the event is timed.
  using Observer = void (*)(const char* category, const char* action, const char* label, bool timed);

  static Analytics* GetInstance();

  void LogEvent(const char* name, bool timed);
  void LogEventDetails(const char* category, const char* action, const char* label, bool timed);

  static void SetObserver(Observer observer);

 private:
  Analytics() = default;
};
