// Delivers copies of messages at a later engine time, through the registration service.
#pragma once
#include <cstdint>
#include <vector>

#include "XApp/Service.h"

class XMessageRelayService : public Service {
  ZEL_DECLARE_CLASS(XMessageRelayService, XServiceClass)

 public:
  static constexpr uint32_t kSlotCount = 256;

  XMessageRelayService();
  ~XMessageRelayService() override;

  // Copies the record (only message records can be relayed); the handle is slot + generation
  // x 256, never below 256. 0 when the message is not a record or every slot is in use.
  uint32_t ScheduleMessage(const Message* msg, uint32_t dueTimeMs);
  // 0, or 0x80000008 when no pending message has that handle.
  int32_t CancelMessage(uint32_t handle);
  uint32_t GetPendingCount() const { return static_cast<uint32_t>(m_Active.size()); }

  // Both deliver every message due strictly before now; call again in 10 ms. The logic update
  // is the one split-update mode calls.
  uint32_t Update(uint32_t timeMs) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;

  static XMessageRelayService* GetInstance();

 private:
  struct Slot {
    uint32_t dueTime = 0;
    Message* copy = nullptr;
    void* buffer = nullptr;
  };
  uint32_t Deliver(uint32_t now);
  void FreeSlot(uint32_t slot);

  Slot m_Slots[kSlotCount];
  uint32_t m_Generation[kSlotCount] = {};
  std::vector<uint32_t> m_Free;    // stack; the top is taken first
  std::vector<uint32_t> m_Active;  // by due time; equal times in filling order
};
