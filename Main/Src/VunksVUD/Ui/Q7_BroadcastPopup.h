// The broadcast pop-up: a queue of messages shown across the top of the screen, each for a
// time or until the queue is cleared.
// Stand-in: the queue of texts and durations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Q7_BroadcastPopup {
 public:
  struct Message {
    std::string text;
    int32_t durationMs;  // -1: no limit
  };

  static void QueueMessage(const char* text, int32_t durationMs) {
    Messages().push_back(Message{text ? text : "", durationMs});
  }
  static void ClearQueue() { Messages().clear(); }
  static const std::vector<Message>& GetQueue() { return Messages(); }

 private:
  static std::vector<Message>& Messages() {
    static std::vector<Message> s_Messages;
    return s_Messages;
  }
};
