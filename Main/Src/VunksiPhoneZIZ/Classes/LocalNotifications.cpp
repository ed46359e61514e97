/*
 * Turns text keys into finished texts and hands notices to the notification layer. The hooks in
 * g_Hooks supply the texts and the push check, and each use has its own fallback when a hook is
 * absent. CheckAvailability has to run before Schedule, Cancel or CancelAll pass anything on,
 * because m_Available starts false. The hub notice is separate state, raised by NoteReceivedPush
 * whether or not notices are available.
 */
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "VunksiPhoneZIZ/Classes/NotificationManager.h"
#include "XBase/XLog.h"

namespace {
LocalNotifications::Hooks g_Hooks;

std::string TextOrKey(const char* key) {
  std::string text = g_Hooks.textOrEmpty ? g_Hooks.textOrEmpty(key) : std::string();
  return text.empty() ? std::string(key) : text;
}

uint32_t WholeSeconds(double seconds) {
  // The negated test also catches NaN, which would pass a plain "<= 0" check and make the cast
  // below undefined.
  if (!(seconds > 0.0)) return 0;
  // Fractions are cut off, so 2.9 gives 2 and 0.5 gives 0.
  return seconds >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(seconds);
}
}  // namespace

void LocalNotifications::SetHooks(const Hooks& hooks) { g_Hooks = hooks; }

LocalNotifications* LocalNotifications::GetInstance() {
  static LocalNotifications instance;
  return &instance;
}

void LocalNotifications::CheckAvailability() {
  LocalNotifications* self = GetInstance();
  self->m_Available = NotificationsAvailable();
  ZelLogDebugLine(self->m_Available ? "\n\n******** Notifications are available on this hardware device ********\n"
                                : "\n\n******** Notifications are NOT available on this hardware device ********\n");
  std::fflush(stdout);
}

void LocalNotifications::Schedule(int32_t id, const char* messageKey, const char* actionKey, double delaySeconds,
                                  const char* sound) {
  // The request is recorded before the availability check, so the getters report it even when
  // nothing is scheduled.
  ++m_Count;
  m_LastId = id;
  m_Message = messageKey ? messageKey : "";
  m_Action = actionKey ? actionKey : "";
  m_Delay = delaySeconds;
  if (!m_Available || !messageKey) return;
  const std::string message = TextOrKey(messageKey);
  // The local strings keep the c_str pointers valid during the call, and a missing action key
  // stays a null pointer rather than an empty text.
  const std::string action = actionKey ? TextOrKey(actionKey) : std::string();
  ScheduleNotification(id, message.c_str(), actionKey ? action.c_str() : nullptr, WholeSeconds(delaySeconds), sound);
}

void LocalNotifications::Cancel(int32_t id) {
  if (m_Available) CancelNotification(id);
}

void LocalNotifications::CancelAll() {
  if (m_Available) NotificationManager::theInstance()->cancelAllNotifications();
}

void LocalNotifications::RequestRemoteToken() { RequestRemoteNotificationTokenOnMainThread(); }

void LocalNotifications::FormatText(uint32_t type, const char* key, const char* arguments, char* buffer,
                                    size_t size) {
  if (!key || !buffer || size == 0) return;
  if (type == 0) {
    LocalizePushText(key, arguments, buffer, size);
    return;
  }
  if (type != 1) {
    CopyTextToBuffer(key, buffer, size);
    return;
  }
  std::string text = g_Hooks.text ? g_Hooks.text(key) : std::string(key);
  // "name,value,name,value…": each pair fills %name%; a name without a value ends the list.
  const std::vector<std::string> parts = SplitPushArguments(arguments);
  // Pairs work on the result of the pair before, so a value that contains a later %name% is filled
  // in too.
  for (size_t i = 0; i + 1 < parts.size(); i += 2)
    if (g_Hooks.replaceToken) text = g_Hooks.replaceToken(text, parts[i].c_str(), parts[i + 1].c_str());
  // An empty text leaves the buffer as the caller passed it.
  if (!text.empty()) CopyTextToBuffer(text, buffer, size);
}

void LocalNotifications::NoteReceivedPush() {
  LocalNotifications* self = GetInstance();
  if (!self->m_HubNotice && g_Hooks.pushReceived && g_Hooks.pushReceived()) self->m_HubNotice = true;
}
