/*
 * Lends interests from a fixed vector through a free list and takes each back when its last
 * reference is released.
 */
#include "XApp/MessageInterest.h"

#include "XApp/MessageRegistrationService.h"

// The free list points into the vector, so the vector must never grow or shrink after this.
MessageInterestPool::MessageInterestPool(uint32_t count) : interests(count) {
  free.reserve(count);
  for (MessageInterest& i : interests) {
    i.m_Pool = this;
    free.push_back(&i);
  }
}

ZelResult MessageInterest::QueryInterface(const _ZELGUID&, void** out) {
  if (out) *out = nullptr;
  return static_cast<ZelResult>(0x80000008u);
}

uint32_t MessageInterest::Release() {
  if (m_RefCount == 0) return 0;
  if (--m_RefCount != 0) return m_RefCount;
  MessageInterestPool* pool = m_Pool;
  // Must come before Reset, because the service finds the list entry by the type and task id that
  // Reset clears.
  if (pool->service) pool->service->RemoveInterest(this);
  Reset();
  pool->free.push_back(this);
  // The service went first: the last returned interest frees the pool (and so this object).
  if (!pool->service && pool->free.size() == pool->interests.size()) delete pool;
  // The object may be gone by now, so no member can be read for the result.
  return 0;
}
