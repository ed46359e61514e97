// One task's interest in a registered message type, taken from the registration service's
// pool. The task holds the reference; releasing the last one returns it to the pool.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelUnknown.h"

class MessageRegistrationService;
class MessageInterest;

// The preallocated interests. It outlives the service while a task still holds an interest.
struct MessageInterestPool {
  explicit MessageInterestPool(uint32_t count);
  std::vector<MessageInterest> interests;
  std::vector<MessageInterest*> free;
  MessageRegistrationService* service = nullptr;  // null once the service is gone
};

class MessageInterest : public ZelIUnknown {
 public:
  // Answers no interface.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  // Returns the new count.
  uint32_t AddRef() override { return ++m_RefCount; }
  // Recycles the interest at zero.
  uint32_t Release() override;

  uint32_t GetTaskId() const { return m_TaskId; }
  uint16_t GetType() const { return m_Type; }
  uint32_t GetRefCount() const { return m_RefCount; }
  bool IsActive() const { return m_Active != 0; }
  void SetActive(bool on) { m_Active = on ? 1 : 0; }

 private:
  friend class MessageRegistrationService;
  friend struct MessageInterestPool;
  void Reset() {
    m_TaskId = 0xFFFFFFFF;
    m_Type = 0;
    m_RefCount = 0;
    m_Active = 1;
  }

  uint32_t m_TaskId = 0xFFFFFFFF;
  uint16_t m_Type = 0;
  uint32_t m_RefCount = 0;
  uint8_t m_Active = 1;
  MessageInterestPool* m_Pool = nullptr;
};
