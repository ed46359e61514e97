/*
 * Keeps owning references in one block of constructed ZelPtr slots, the first m_Length of them in
 * use. Insert makes room through Grow, which has Reserve move the elements to a larger block;
 * Erase and a shrinking Reserve reset slots but keep the block, and Clear gives it back.
 */
#include "XCtr/ZelRefArray.h"

#include <new>

#include "XBase/ZelAlloc.h"

namespace {
using Slot = ZelPtr<ZelIUnknown>;

Slot* AllocateSlots(uint32_t n) {
  auto* slots = static_cast<Slot*>(ZelAllocBuffer(static_cast<int32_t>(n * sizeof(Slot))));
  // The buffer is raw memory, and assigning to a slot that was never constructed would release a
  // garbage pointer.
  for (uint32_t i = 0; i < n; ++i) new (slots + i) Slot();  // ZelPtr overloads &
  return slots;
}
}  // namespace

ZelRefArrayBase::ZelRefArrayBase(const ZelRefArrayBase& other) {
  Init();
  *this = other;
}

ZelRefArrayBase& ZelRefArrayBase::operator=(const ZelRefArrayBase& other) {
  if (&other == this) return *this;
  // Drops the old elements first, so the next Reserve has none to copy. The growth step is not
  // taken over.
  Reserve(0);
  Reserve(other.m_Length);
  for (uint32_t i = 0; i < other.m_Length; ++i) m_Storage[i] = other.m_Storage[i].Get();
  return *this;
}

ZelRefArrayBase::~ZelRefArrayBase() { Clear(); }

ZelRefArrayBase* ZelRefArrayBase::CreateInstance() { return new ZelRefArrayBase(); }

void ZelRefArrayBase::Init() {
  m_Length = 0;
  m_Capacity = 0;
  m_Step = 4;
  m_Storage = nullptr;
}

// Destroys m_Capacity slots, not m_Length, since AllocateSlots constructed them all; the length is
// left to the caller.
void ZelRefArrayBase::FreeStorage() {
  // Release from the last slot to the first.
  for (uint32_t i = m_Capacity; i-- > 0;) m_Storage[i].~Slot();
  ZelFree(m_Storage);
  m_Storage = nullptr;
  m_Capacity = 0;
}

void ZelRefArrayBase::Reserve(uint32_t n) {
  if (n > 0xFFFF) n = 0xFFFF;
  if (n > m_Capacity) {
    Slot* slots = AllocateSlots(n);
    for (uint32_t i = 0; i < m_Length; ++i) slots[i] = m_Storage[i].Get();
    if (m_Storage) FreeStorage();
    m_Storage = slots;
    m_Capacity = static_cast<uint16_t>(n);
  } else {
    for (uint32_t i = n; i < m_Length; ++i) m_Storage[i].Reset();
  }
  m_Length = n;
}

void ZelRefArrayBase::Grow(uint32_t n) {
  if (m_Capacity >= n) return;
  // The mask below needs a power of two: 4 doubled stays one until 32,768 wraps to 0 in 16 bits,
  // read here as 65,536. Step 4 and n = 1 give 4; step 8 and n = 5 give 8.
  const uint32_t step = m_Step ? m_Step : 0x10000u;
  uint32_t capacity = (n + step) & ~(step - 1);
  if (capacity > 0xFFFF) capacity = 0xFFFF;
  // Reserve raises the length to the new capacity, so the real one is put back afterwards.
  const uint32_t length = m_Length;
  Reserve(capacity);
  m_Step = static_cast<uint16_t>(m_Step * 2);
  m_Length = length;
}

void ZelRefArrayBase::Insert(uint32_t position, ZelIUnknown* ref) {
  if (m_Length >= 0xFFFF) return;  // full: the capacity is 16 bits
  if (position > m_Length) position = m_Length;
  Grow(m_Length + 1);
  for (uint32_t i = m_Length; i > position; --i) m_Storage[i] = m_Storage[i - 1].Get();
  m_Storage[position] = ref;
  ++m_Length;
}

void ZelRefArrayBase::Erase(uint32_t first, uint32_t last) {
  if (last > m_Length) last = m_Length;
  if (first >= last) return;
  const uint32_t count = last - first;
  for (uint32_t i = first; i < last; ++i) m_Storage[i].Reset();
  for (uint32_t i = last; i < m_Length; ++i) m_Storage[i - count] = m_Storage[i].Get();
  // Erase(1, 3) on 5 elements has copied slots 3 and 4 to 1 and 2; the originals still hold
  // references.
  for (uint32_t i = m_Length - count; i < m_Length; ++i) m_Storage[i].Reset();
  m_Length -= count;
}

void ZelRefArrayBase::Clear() {
  if (m_Storage) FreeStorage();
  m_Length = 0;
}

int32_t ZelRefArrayBase::IndexOf(const ZelIUnknown* ref) const {
  for (uint32_t i = 0; i < m_Length; ++i)
    if (m_Storage[i].Get() == ref) return static_cast<int32_t>(i);
  return -1;
}
