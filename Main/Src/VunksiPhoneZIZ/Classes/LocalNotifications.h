// Notices the game leaves with the desktop for later (the Zozodo Vavozu recharged).
// Stand-in: nothing is scheduled; the last request is kept for the cases that look at it.
// It also holds the alert flag that the front end's notification bell follows: something waits
// for the player in the hub.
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

  // The alert flag: set when a notice waits for the player in the hub, cleared by the hub.
  static bool HasPending() { return GetInstance()->m_HubNotice; }
  static void SetHubNotice(bool pending) { GetInstance()->m_HubNotice = pending; }

 private:
  uint32_t m_Count = 0;
  std::string m_Message, m_Action;
  double m_Delay = 0.0;
  bool m_HubNotice = false;
};
