/*
 * Holds message copies in fixed slots until an update passes their due time, then sends them to
 * the registration service's task. A slot index sits in m_Free or in m_Active, which is sorted by
 * due time so that delivery need only look at the front. Scheduling moves an index to m_Active;
 * cancelling or delivering moves it back.
 */
#include "XApp/XMessageRelayService.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "XApp/MessageRegistrationService.h"
#include "XApp/TaskManager.h"
#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"
#include "XBase/ZelAlloc.h"
#include "XApp/XAppLog.h"

namespace {
XMessageRelayService* g_Relay = nullptr;

// The one place this file writes a log line.

constexpr uint32_t kCopyHeader = 8;  // spare word and size word, as in the message buffer
}  // namespace

ZEL_CLASS_RECORD(XMessageRelayService, "XMessageRelayService", CLSID_XMessageRelayService,
                 &g_XAppUnit, 0);
XServiceClass XMessageRelayService::s_Class(&s_XMessageRelayService_Record, Service::StaticClass(),
                                            &ZelFactory<XMessageRelayService>);

XMessageRelayService::XMessageRelayService() {
  m_Free.reserve(kSlotCount);
  for (uint32_t i = 0; i < kSlotCount; ++i) m_Free.push_back(i);
  m_Active.reserve(kSlotCount);
  g_Relay = this;
}

// Messages still pending are dropped without being sent. The instance pointer is cleared only if a
// later instance has not replaced it.
XMessageRelayService::~XMessageRelayService() {
  for (Slot& s : m_Slots) {
    ZelFree(s.buffer);
    s = Slot{};
  }
  if (g_Relay == this) g_Relay = nullptr;
}

XMessageRelayService* XMessageRelayService::GetInstance() { return g_Relay; }

uint32_t XMessageRelayService::ScheduleMessage(const Message* msg, uint32_t dueTimeMs) {
  uint32_t record = TaskManager::GetMessageRecordSize(msg);
  if (record == 0) {
    XAppLogLine("XMessageRelayService: only message records can be relayed");
    return 0;
  }
  if (m_Free.empty()) {
    XAppLogLine("XMessageRelayService: every relay slot is in use");
    return 0;
  }
  auto* buffer = static_cast<uint8_t*>(ZelAllocBuffer(static_cast<int32_t>(record)));
  if (!buffer) return 0;
  // The whole record, size word included, so the copy is a record too.
  std::memcpy(buffer, reinterpret_cast<const uint8_t*>(msg) - kCopyHeader, record);
  // The slot is taken only after the allocation succeeded, so a failure leaves both lists as they
  // were.
  uint32_t slot = m_Free.back();
  m_Free.pop_back();
  m_Slots[slot] = {dueTimeMs, reinterpret_cast<Message*>(buffer + kCopyHeader), buffer};
  // The new slot goes after those with an equal time: with 100, 200 and 300 pending, another 200
  // lands just before 300.
  auto pos = std::upper_bound(m_Active.begin(), m_Active.end(), dueTimeMs,
                              [this](uint32_t t, uint32_t s) { return t < m_Slots[s].dueTime; });
  m_Active.insert(pos, slot);
  // Generations live in the handle's upper 24 bits; skip the one that would give a handle
  // below 256.
  if (((++m_Generation[slot]) & 0xFFFFFF) == 0) ++m_Generation[slot];
  // The first call ever takes slot 255, the top of the stack, with generation 1, giving 255 + 256
  // = 511.
  return slot + (m_Generation[slot] << 8);
}

// The slot must be in m_Active, and the caller must have read its buffer pointer first: this wipes
// the slot without freeing the memory.
void XMessageRelayService::FreeSlot(uint32_t slot) {
  m_Slots[slot] = Slot{};
  m_Free.push_back(slot);
  m_Active.erase(std::find(m_Active.begin(), m_Active.end(), slot));
}

int32_t XMessageRelayService::CancelMessage(uint32_t handle) {
  uint32_t slot = handle & 0xFF;
  if (handle < 256 || (m_Generation[slot] << 8) != (handle & ~0xFFu)) return ZEL_E_FAIL;
  // A freed slot keeps its generation until it is reused, so an old handle can still match above;
  // only this search shows that its message is gone.
  if (std::find(m_Active.begin(), m_Active.end(), slot) == m_Active.end()) return ZEL_E_FAIL;
  void* buffer = m_Slots[slot].buffer;
  FreeSlot(slot);
  ZelFree(buffer);
  return ZEL_OK;
}

uint32_t XMessageRelayService::Deliver(uint32_t now) {
  while (!m_Active.empty() && m_Slots[m_Active.front()].dueTime < now) {
    uint32_t slot = m_Active.front();
    Message* copy = m_Slots[slot].copy;
    void* buffer = m_Slots[slot].buffer;
    // Freed before sending, so a receiver that schedules or cancels messages finds consistent
    // lists. The buffer outlives the call because copy points into it.
    FreeSlot(slot);
    if (MessageRegistrationService* mrs = MessageRegistrationService::GetInstance())
      TaskManager::SendMessage(copy, mrs->GetTaskId(), false);
    ZelFree(buffer);
  }
  return 10;
}

uint32_t XMessageRelayService::Update(uint32_t timeMs) { return Deliver(timeMs); }
uint32_t XMessageRelayService::LogicUpdate(uint32_t timeMs) { return Deliver(timeMs); }

