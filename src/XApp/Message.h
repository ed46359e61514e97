// Task messages: small records with a 16-bit type delivered to BaseTask::HandleMessage. The
// engine builds them in the task manager's message records (see TaskManager::NewMessage).
#pragma once
#include <cstdint>

// Message types of the task tree; input messages are 4096-4105, the application's 256-513,
// registered types have bit 15 set.
enum : uint16_t {
  kMsgTaskBirth = 64,
  kMsgTaskQuery = 65,  // any message of this type carries an answer flag after the type
  kMsgTaskDeath = 66,
  kMsgRegisteredTypeBit = 0x8000,
};

// Messages are plain records copied byte for byte (posts, relays): they own nothing and are
// never destroyed.
class Message {
 public:
  explicit Message(uint16_t t = 0) : type(t) {}
  // True when the message asks the registration service not to fan it out.
  virtual bool Delegate() const { return false; }

  uint16_t type;
};

// Sent to a task when it is added to a tree; carries its new id.
class TaskBirthMessage : public Message {
 public:
  explicit TaskBirthMessage(uint32_t id) : Message(kMsgTaskBirth), taskId(id) {}
  uint32_t taskId;
};

// Any message of type 65: every task that handles it sets the flag.
class TaskQueryMessage : public Message {
 public:
  TaskQueryMessage() : Message(kMsgTaskQuery) {}
  uint8_t answer = 0;
};

// Sent to a task after it has left its tree.
class TaskDeathMessage : public Message {
 public:
  TaskDeathMessage() : Message(kMsgTaskDeath) {}
};
