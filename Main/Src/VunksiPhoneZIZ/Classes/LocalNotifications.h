// The game's side of the notifications: availability, notices scheduled by text key, the texts
// of the game server's notification list, and the hub notice that the front end's
// notification bell follows (something waits for the player in the hub). The text manager and
// the game server stand above this library: the game installs the hooks that reach them
// (without them a key stands for itself and no push is received). Logic thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class LocalNotifications {
 public:
  struct Hooks {
    // The text of key, "" when there is none (the text manager's GetTextOrEmpty).
    std::string (*textOrEmpty)(const char* key) = nullptr;
    // The text of key as the text manager gives it (GetText).
    std::string (*text)(const char* key) = nullptr;
    // text with every "%name%" replaced by value.
    std::string (*replaceToken)(const std::string& text, const char* name, const char* value) = nullptr;
    // Whether the game server received a push in this logic frame.
    bool (*pushReceived)() = nullptr;
  };
  static void SetHooks(const Hooks& hooks);

  static LocalNotifications* GetInstance();

  // Prints whether notifications are available here and keeps the answer.
  static void CheckAvailability();
  static bool IsAvailable() { return GetInstance()->m_Available; }

  // Only when available: a notice of the message key's text (the key itself when it has
  // none) with the action key's (none without a key), due in delaySeconds.
  void Schedule(int32_t id, const char* messageKey, const char* actionKey, double delaySeconds, const char* sound);
  // Only when available: the notices of that id cancelled.
  void Cancel(int32_t id);
  // Only when available: every scheduled notice cancelled.
  void CancelAll();
  static void RequestRemoteToken();

  // The server notification list's text: type 0 the push text of key with its arguments,
  // type 1 the text of key with each "name,value" pair of arguments put in for %name%, any
  // other type the key; into buffer (size - 1 bytes at most, on a whole character, and a 0).
  static void FormatText(uint32_t type, const char* key, const char* arguments, char* buffer, size_t size);

  // Every logic tick: the hub notice set in the frame the game server reports a push.
  static void NoteReceivedPush();
  // The hub notice: set when a notice waits for the player in the hub, cleared by the hub.
  static bool HasPending() { return GetInstance()->m_HubNotice; }
  static void SetHubNotice(bool pending) { GetInstance()->m_HubNotice = pending; }

  // What the game last asked to schedule, available or not (for the game's own checks).
  uint32_t GetScheduleCount() const { return m_Count; }
  int32_t GetLastId() const { return m_LastId; }
  const std::string& GetLastMessageKey() const { return m_Message; }
  const std::string& GetLastActionKey() const { return m_Action; }
  double GetLastDelay() const { return m_Delay; }

 private:
  bool m_Available = false;
  bool m_HubNotice = false;
  uint32_t m_Count = 0;
  int32_t m_LastId = 0;
  std::string m_Message, m_Action;
  double m_Delay = 0.0;
};
