// Notices the game leaves with the desktop for later (the Zozodo Vavozu recharged).
// Stand-in: nothing is scheduled; the last request is kept for the cases that look at it.
#pragma once
#include <cstdint>
#include <string>

class LocalNotifications {
 public:
  static LocalNotifications* GetInstance();
  // A notice of the message and action text keys, due after delay seconds.
  void Schedule(const char* messageKey, const char* actionKey, double delaySeconds);

  uint32_t GetScheduleCount() const { return m_Count; }
  const std::string& GetLastMessageKey() const { return m_Message; }
  const std::string& GetLastActionKey() const { return m_Action; }
  double GetLastDelay() const { return m_Delay; }

 private:
  uint32_t m_Count = 0;
  std::string m_Message, m_Action;
  double m_Delay = 0.0;
};
