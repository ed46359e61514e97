#include "LocalNotifications.h"

LocalNotifications* LocalNotifications::GetInstance() {
  static LocalNotifications instance;
  return &instance;
}

void LocalNotifications::Schedule(const char* messageKey, const char* actionKey, double delaySeconds) {
  ++m_Count;
  m_Message = messageKey ? messageKey : "";
  m_Action = actionKey ? actionKey : "";
  m_Delay = delaySeconds;
}
