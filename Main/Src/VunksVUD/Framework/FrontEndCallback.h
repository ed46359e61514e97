// The base of every front-end callback: a small counted object that binds a receiver, one of
// its member functions and the arguments stored when it was made (GenericCallback.h). Holders
// keep it in ZelPtr<FrontEndCallback>; when the action happens a holder queues it with its own
// name as sender, and the front-end manager runs the queue in order on its next update.
// Every callback lives in one block of the CallbackPool, never on the general heap. The count
// is a plain integer: callbacks belong to the logic thread.
#pragma once
#include <cstddef>
#include <cstdint>

#include "XBase/XString.h"

class FrontEndCallback {
 public:
  // What queuing hands the callback to: installed by the front-end manager while it exists
  // (the manager stands above this library). It takes its own reference.
  using QueueHandler = void (*)(FrontEndCallback* callback);

  FrontEndCallback() : m_SenderName("NOT_SET") {}
  virtual ~FrontEndCallback() = default;
  FrontEndCallback(const FrontEndCallback&) = delete;
  FrontEndCallback& operator=(const FrontEndCallback&) = delete;

  // Every callback takes one pool block and gives it back when deleted. Null when the pool
  // has no free block (the new-expression then builds nothing).
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  // Records the sender (text copied, null gives an empty name) and, when a front-end manager
  // exists, queues the callback there; with none it is not queued and the count is unchanged.
  virtual void Queue(const char* sender, int32_t id);
  // Runs the bound call.
  virtual void execute() = 0;
  // Whether object is the receiver (identity of addresses).
  virtual bool IsReceiver(const void* object) const = 0;

  // The new count.
  uint32_t AddRef() { return ++m_RefCount; }
  // The new count; the last release destroys the callback and returns its block.
  uint32_t Release();
  // The same for a callback that may be null (0 then).
  static uint32_t Release(FrontEndCallback* callback) { return callback ? callback->Release() : 0; }

  const XString& GetSenderName() const { return m_SenderName; }
  int32_t GetSenderId() const { return m_SenderId; }
  uint32_t GetRefCount() const { return m_RefCount; }

  static void SetQueueHandler(QueueHandler handler);
  static QueueHandler GetQueueHandler();

 // Steps one and two of Queue: the sender name and id, without queuing (a twin sets its
  // inner callbacks' so).
  void SetSender(const char* sender, int32_t id);

 private:
  XString m_SenderName;
  int32_t m_SenderId = -1;
  uint32_t m_RefCount = 0;
};
