/*
 * Keeps requested notices in a list guarded by a mutex, passes jobs to an installed poster, and
 * turns a text key with comma-separated arguments into a finished line in the caller's buffer. The
 * free functions for scheduling and cancelling forward to the single instance. For a server text
 * the arguments are split, the key is looked up, the places are counted against the arguments, and
 * the result is copied out with a closing 0. The poster is an atomic apart from the list, so
 * posting a job does not take the list's lock.
 */
#include "VunksiPhoneZIZ/Classes/NotificationManager.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "VunksiPhoneZIZ/Classes/PlatformStrings.h"
#include "VunksiPhoneZIZ/Classes/PushNotifications.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "XBase/XLog.h"

namespace {
std::atomic<NotificationManager::MainThreadPoster> g_Poster{nullptr};

}  // namespace

std::vector<std::string> SplitPushArguments(const char* arguments) {
  std::vector<std::string> parts;
  if (!arguments) return parts;
  std::string part;
  // The closing 0 ends a part just as a comma does, so n commas give n + 1 parts: "a,,b" gives
  // "a", "" and "b", and "a," gives "a" and "".
  for (const char* p = arguments;; ++p) {
    if (*p == ',' || *p == 0) {
      parts.push_back(part);
      part.clear();
      if (*p == 0) break;
    } else {
      part += *p;
    }
  }
  return parts;
}

namespace {

size_t CountPlaceholders(const std::string& text) {
  size_t n = 0;
  // The search resumes past both bytes of a match, so "%@ beat %@" counts 2.
  for (size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + 2)) ++n;
  return n;
}
}  // namespace

NotificationManager* NotificationManager::theInstance() {
  static NotificationManager instance;
  return &instance;
}

void NotificationManager::scheduleNotification(int32_t id, const char* message, const char* action,
                                               uint32_t delaySeconds, const char* sound) {
  // Null texts become empty here because a std::string must not be built from null. The notice is
  // complete before the lock is taken, which then covers only the list.
  Notice notice{id, message ? message : "", action ? action : "", delaySeconds, sound ? sound : ""};
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n\n******** Scheduling notification with ID: %d ********\n\n", id);
  std::lock_guard<std::mutex> hold(m_Lock);
  // An id already in the list is not replaced: both notices stay, and cancelling that id removes
  // both.
  m_Scheduled.push_back(std::move(notice));
}

void NotificationManager::cancelAllNotifications() {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_Scheduled.clear();
}

void NotificationManager::cancelNotificationsWithID(int32_t id) {
  std::lock_guard<std::mutex> hold(m_Lock);
  for (auto it = m_Scheduled.begin(); it != m_Scheduled.end();) {
    if (it->id == id) {
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n\n******** Cancelling scheduled notification with ID: %d ********\n\n",
                  id);
      // erase returns the element after the removed one, so only the other branch steps forward.
      it = m_Scheduled.erase(it);
    } else {
      ++it;
    }
  }
}

void NotificationManager::RequestRemoteNotificationToken() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Push notifications: this platform has no push channel\n");
}

std::vector<NotificationManager::Notice> NotificationManager::GetScheduled() {
  std::lock_guard<std::mutex> hold(m_Lock);
  return m_Scheduled;
}

void NotificationManager::SetMainThreadPoster(MainThreadPoster poster) { g_Poster.store(poster); }

void NotificationManager::PostToMainThread(std::function<void()> job) {
  // Loaded once, so the pointer tested is the pointer called even if another thread changes the
  // poster in between.
  if (MainThreadPoster poster = g_Poster.load())
    poster(std::move(job));
  else
    job();
}

bool NotificationsAvailable() { return NotificationManager::isNotificationsAvailable(); }

void ScheduleNotification(int32_t id, const char* message, const char* action, uint32_t delaySeconds,
                          const char* sound) {
  NotificationManager::theInstance()->scheduleNotification(id, message, action, delaySeconds, sound);
}

void CancelNotification(int32_t id) { NotificationManager::theInstance()->cancelNotificationsWithID(id); }

void RequestRemoteNotificationTokenOnMainThread() {
  NotificationManager::PostToMainThread([] { NotificationManager::theInstance()->RequestRemoteNotificationToken(); });
}

void CopyTextToBuffer(const std::string& text, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  // One byte is held back for the closing 0; the return on size 0 above keeps size - 1 from
  // wrapping round.
  const size_t n = Utf8PrefixLength(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

void LocalizePushText(const char* key, const char* arguments, char* buffer, size_t size) {
  if (!key || !buffer || size == 0) return;
  // Null arguments give no parts, which is enough for a text without places; "" gives one empty
  // part, which is enough for a text with one.
  const std::vector<std::string> parts = SplitPushArguments(arguments);
  const std::string text = PlatformLocalizedString(key);
  // The places are the "%@" of the text, not every "@": an e-mail address is no place.
  const std::string result =
      parts.size() < CountPlaceholders(text) ? std::string(" \n \n ") : FillPushArguments(text, parts);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "New Localized String : %s\n", PrintableText(result.c_str(), 200).c_str());
  CopyTextToBuffer(result, buffer, size);
}
