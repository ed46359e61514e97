// Notices left with the desktop for later, the push-token request, and the texts of the game
// server's notifications. The desktop's notification service cannot hold a notice past the
// program, so notifications are reported unavailable: scheduling only logs and keeps the
// notice in a list of its own that nothing shows, and there is no push channel.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class NotificationManager {
 public:
  struct Notice {
    int32_t id = 0;
    std::string message;
    std::string action;
    uint32_t delaySeconds = 0;
    std::string sound;
  };

  static NotificationManager* theInstance();
  // No notice outlives the program on this desktop.
  static bool isNotificationsAvailable() { return false; }

  // Logs the id and keeps the notice (action and sound may be null).
  void scheduleNotification(int32_t id, const char* message, const char* action, uint32_t delaySeconds,
                            const char* sound);
  // Logs and removes every kept notice of that id.
  void cancelNotificationsWithID(int32_t id);
  void cancelAllNotifications();
  // There is no push channel here: logged, nothing else.
  void RequestRemoteNotificationToken();

  std::vector<Notice> GetScheduled();

  // Where work for the main thread goes (the shell's queue, installed at start-up); without
  // one it runs at once.
  using MainThreadPoster = void (*)(std::function<void()> job);
  static void SetMainThreadPoster(MainThreadPoster poster);
  static void PostToMainThread(std::function<void()> job);

 private:
  NotificationManager() = default;
  std::mutex m_Lock;
  std::vector<Notice> m_Scheduled;
};

bool NotificationsAvailable();
void ScheduleNotification(int32_t id, const char* message, const char* action, uint32_t delaySeconds,
                          const char* sound);
void CancelNotification(int32_t id);
// The token request, performed on the main thread without waiting.
void RequestRemoteNotificationTokenOnMainThread();

// The platform strings' text of key with the comma-separated arguments in its "%@" places, in
// turn and as plain text, into buffer: at most size - 1 bytes cut on a whole UTF-8 character,
// then a 0. Fewer arguments than places give " \n \n ". Without a key (or a buffer) nothing is
// written.
void LocalizePushText(const char* key, const char* arguments, char* buffer, size_t size);

// The comma-separated arguments of a server text, in order (none for null; "" is one empty
// argument).
std::vector<std::string> SplitPushArguments(const char* arguments);

// text into buffer as LocalizePushText ends: at most size - 1 bytes on a whole character, a 0.
void CopyTextToBuffer(const std::string& text, char* buffer, size_t size);
