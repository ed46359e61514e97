// One subscription to a task's messages, owned (usually embedded) by the subscriber.
#pragma once
#include <cstdint>

class BaseTask;
class Message;

// A receiver operation; a derived class's handler is passed as
// static_cast<ObserverMethod>(&Derived::Handler).
using ObserverMethod = int32_t (BaseTask::*)(const Message*);

class ObserverHandle {
 public:
  ObserverHandle() = default;
  ObserverHandle(const ObserverHandle&) = delete;
  ObserverHandle& operator=(const ObserverHandle&) = delete;
  // A subscription never outlives its handle.
  ~ObserverHandle() { Detach(); }

  // Calls the method on the receiver (the receiver's HandleMessage when none was given).
  int32_t Notify(const Message* msg);
  // Unlinks the handle from its observed task and clears links, observed task and receiver.
  void Detach();

  bool IsAttached() const { return m_Observed != nullptr; }
  BaseTask* GetObserved() const { return m_Observed; }
  BaseTask* GetReceiver() const { return m_Receiver; }
  uint32_t GetValue() const { return m_Value; }
  ObserverHandle* GetNext() const { return m_Next; }

 private:
  friend class BaseTask;
  ObserverHandle* m_Next = nullptr;
  ObserverHandle* m_Prev = nullptr;  // null for the head
  BaseTask* m_Observed = nullptr;
  BaseTask* m_Receiver = nullptr;
  uint32_t m_Value = 0;
  ObserverMethod m_Method = nullptr;
};
