/*
 * Implements copy-on-write arrays whose elements follow the header in one block, in variants for
 * plain bytes, counted references and strings. ZelWriteMF makes a field's array private and large
 * enough, through the kind's Reallocate or SetCount, and the container-reference helpers edit the
 * slots of such a private array. Create and Clone return arrays with no reference, so whoever
 * stores one in a field must add it. A manager per kind builds its arrays and holds one shared
 * empty array.
 */
#include "XCtr/ZelArray.h"

#include <cstring>

#include "XBase/TypeInfo.h"
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldDescriptor.h"

namespace {

constexpr uint32_t kRefSize = sizeof(void*);

// The smallest power of two not below n (0 gives 1).
uint32_t RoundUpPow2(uint32_t n) {
  // Turns 5 into 8 and leaves 8 as it is. The loop also stops at 0x80000000, because one more
  // shift would make p 0 and it would never end.
  uint32_t p = 1;
  while (p < n && p < 0x80000000u) p <<= 1;
  return p;
}

uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }

// Only Create differs from the base manager: the inherited GetEmpty calls it virtually, so the
// shared empty array is also a K.
template <class K>
class KindManager : public ZelArrayManager {
 public:
  ZelArray* Create(uint64_t byteCapacity, uint16_t flags) override {
    return ZelArray::Allocate<K>(byteCapacity, flags);
  }
};

ZelArray** FieldAt(XContainer* container, uint32_t offset) {
  return reinterpret_cast<ZelArray**>(reinterpret_cast<char*>(container) + offset);
}

}  // namespace

// ---- Plain values -------------------------------------------------------------------------

ZelArrayManager* ZelArray::GetManager() { return ZelArrayManager::Plain(); }

ZelArray* ZelArray::Clone(uint32_t n, uint32_t elementSize, bool keep) {
  return CloneBytes(n, elementSize, keep, false);
}

ZelArray* ZelArray::CloneBytes(uint32_t n, uint32_t elementSize, bool keep, bool callerFills) {
  // An unshared array that already grew is likely to grow again: round up to a power of two.
  uint64_t slots = n;
  if (!IsShared() && m_Capacity > 0) slots = RoundUpPow2(n);
  // A shared array, or one without capacity, gets room for exactly n; otherwise n 5 with 4-byte
  // elements gets 8 slots, 32 bytes. The 64-bit product lets an oversized request reach the limit
  // in Allocate, which throws, instead of wrapping to a small block.
  const uint64_t bytes = slots * elementSize;
  ZelArray* copy = GetManager()->Create(bytes, m_ArrayFlags);
  uint64_t kept = 0;
  if (keep) {
    kept = m_Capacity < bytes ? m_Capacity : bytes;
    std::memcpy(copy->GetElements(), GetElements(), kept);
  }
  // Bytes that no old element fills start as zero, but for the elements the caller fills.
  const uint64_t filled = callerFills ? uint64_t{n} * elementSize : 0;
  // With those 32 bytes, a caller that fills 5 elements leaves bytes 20 to 31 to clear; keeping an
  // old 16-byte array leaves 16 to 31.
  const uint64_t zeroFrom = kept > filled ? kept : filled;
  std::memset(static_cast<char*>(copy->GetElements()) + zeroFrom, 0, bytes - zeroFrom);
  copy->SetCountRaw(n);
  return copy;
}

ZelArray* ZelArray::ReallocateForFill(uint32_t n, uint32_t elementSize) {
  ZelArray* copy = CloneBytes(n, elementSize, false, true);
  Release();
  return copy;
}

ZelArray* ZelArray::Reallocate(uint32_t n, uint32_t elementSize, bool keep) {
  // Clone must come first: it reads this array's bytes and share count, and Release may free the
  // array. If the allocation throws, the caller's reference still stands.
  ZelArray* copy = Clone(n, elementSize, keep);
  Release();
  return copy;
}

// ---- Container and interface references ---------------------------------------------------

ZelContainerArray::~ZelContainerArray() {
  ZelIUnknown** refs = GetRefs();
  // Each slot is nulled before its object is released, so code running inside that Release finds
  // null here.
  for (uint32_t i = 0; i < GetCount(); ++i)
    if (ZelIUnknown* r = std::exchange(refs[i], nullptr)) r->Release();
}

ZelArrayManager* ZelContainerArray::GetManager() { return ZelArrayManager::Containers(); }
ZelArrayManager* ZelInterfaceArray::GetManager() { return ZelArrayManager::Interfaces(); }

void ZelContainerArray::SetCount(uint32_t n) {
  ZelIUnknown** refs = GetRefs();
  const uint32_t old = GetCount();
  for (uint32_t i = n; i < old; ++i)
    if (ZelIUnknown* r = std::exchange(refs[i], nullptr)) r->Release();
  // The constructor leaves the slots unset, so they are nulled as they enter the count; otherwise
  // a later release would follow a stray pointer.
  for (uint32_t i = old; i < n; ++i) refs[i] = nullptr;
  SetCountRaw(n);
}

ZelArray* ZelContainerArray::Clone(uint32_t n, uint32_t, bool keep) {
  // GetManager is virtual, so for an interface array this same code makes a copy of that kind.
  auto* copy = static_cast<ZelContainerArray*>(GetManager()->Create(uint64_t{n} * kRefSize, GetArrayFlags()));
  ZelIUnknown** dst = copy->GetRefs();
  ZelIUnknown** src = GetRefs();
  const uint32_t kept = keep ? Min(GetCount(), n) : 0;
  for (uint32_t i = 0; i < kept; ++i) {
    dst[i] = src[i];
    if (dst[i]) dst[i]->AddRef();
  }
  for (uint32_t i = kept; i < n; ++i) dst[i] = nullptr;
  copy->SetCountRaw(n);
  return copy;
}
ZelArray* ZelInterfaceArray::Clone(uint32_t n, uint32_t elementSize, bool keep) {
  return ZelContainerArray::Clone(n, elementSize, keep);
}

// An unshared array of 3 references with room for 8 returns itself when asked to keep them and
// hold 6, and moves them to a new block when asked for 9. A shared one is copied, since its other
// holders still read it.
ZelArray* ZelContainerArray::Reallocate(uint32_t n, uint32_t elementSize, bool keep) {
  if (IsShared() || !keep) {
    ZelArray* copy = Clone(n, elementSize, keep);
    Release();
    return copy;
  }
  if (GetCapacity() >= uint64_t{n} * kRefSize) {
    SetCount(n);
    return this;
  }
  // Unshared and kept: the references move to the new array without count changes.
  auto* copy = static_cast<ZelContainerArray*>(GetManager()->Create(uint64_t{n} * kRefSize, GetArrayFlags()));
  ZelIUnknown** dst = copy->GetRefs();
  ZelIUnknown** src = GetRefs();
  const uint32_t moved = Min(GetCount(), n);
  for (uint32_t i = 0; i < moved; ++i) dst[i] = std::exchange(src[i], nullptr);
  for (uint32_t i = moved; i < n; ++i) dst[i] = nullptr;
  copy->SetCountRaw(n);
  SetCount(0);  // releases whatever was not moved
  Release();
  return copy;
}
ZelArray* ZelInterfaceArray::Reallocate(uint32_t n, uint32_t elementSize, bool keep) {
  return ZelContainerArray::Reallocate(n, elementSize, keep);
}

// ---- Strings ------------------------------------------------------------------------------

ZelStringArray::ZelStringArray(uint64_t byteCapacity, uint16_t flags) : ZelArray(byteCapacity, flags) {
  // Strings are built for the whole capacity, so SetCount can raise the count and Clone can assign
  // into slots without constructing anything. The destructor therefore also runs to the capacity,
  // not the count.
  auto* s = static_cast<XString*>(GetElements());
  for (uint64_t i = 0; i < byteCapacity / sizeof(XString); ++i) new (&s[i]) XString();
}

ZelStringArray::~ZelStringArray() {
  auto* s = static_cast<XString*>(GetElements());
  for (uint64_t i = 0; i < GetCapacity() / sizeof(XString); ++i) s[i].~XString();
}

ZelArrayManager* ZelStringArray::GetManager() { return ZelArrayManager::Strings(); }

void ZelStringArray::SetCount(uint32_t n) {
  auto* s = static_cast<XString*>(GetElements());
  for (uint32_t i = n; i < GetCount(); ++i) s[i].Release();
  SetCountRaw(n);
}

ZelArray* ZelStringArray::Clone(uint32_t n, uint32_t, bool keep) {
  auto* copy = static_cast<ZelStringArray*>(GetManager()->Create(uint64_t{n} * sizeof(XString), GetArrayFlags()));
  auto* dst = static_cast<XString*>(copy->GetElements());
  auto* src = static_cast<XString*>(GetElements());
  const uint32_t kept = keep ? Min(GetCount(), n) : 0;
  for (uint32_t i = 0; i < kept; ++i) dst[i] = src[i];
  copy->SetCountRaw(n);
  return copy;
}

ZelArray* ZelStringArray::Reallocate(uint32_t n, uint32_t elementSize, bool keep) {
  if (IsShared() || !keep) {
    ZelArray* copy = Clone(n, elementSize, keep);
    Release();
    return copy;
  }
  if (GetCapacity() >= uint64_t{n} * sizeof(XString)) {
    SetCount(n);
    return this;
  }
  auto* copy = static_cast<ZelStringArray*>(GetManager()->Create(uint64_t{n} * sizeof(XString), GetArrayFlags()));
  auto* dst = static_cast<XString*>(copy->GetElements());
  auto* src = static_cast<XString*>(GetElements());
  const uint32_t moved = Min(GetCount(), n);
  for (uint32_t i = 0; i < moved; ++i) dst[i] = std::move(src[i]);  // no text changes hands twice
  copy->SetCountRaw(n);
  SetCount(0);
  Release();
  return copy;
}

// ---- Managers -----------------------------------------------------------------------------

ZelArray* ZelArrayManager::Create(uint64_t byteCapacity, uint16_t flags) {
  return ZelArray::Allocate<ZelArray>(byteCapacity, flags);
}

ZelArray* ZelArrayManager::GetEmpty() {
  // Made by "MFImpl"; a container built before the engine starts makes it here.
  if (!m_Empty) {
    m_Empty = Create(0, 0);
    // This is the manager's own reference. With a field's on top the count is at least 2, so
    // ZelWriteMF takes the array for shared and replaces it instead of writing into it.
    m_Empty->AddRef();
  }
  return m_Empty;
}

void ZelArrayManager::ReleaseEmpty() {
  // A pinned empty array outlives every holder; the manager keeps it for the next start.
  if (m_Empty && m_Empty->IsPinned()) return;
  if (ZelArray* e = std::exchange(m_Empty, nullptr)) e->Release();
}

// A function-local static is built at first use, so even a container made during static
// initialization finds its manager. ZelWriteMF compares manager addresses, which needs one object
// per kind.
ZelArrayManager* ZelArrayManager::Plain() {
  static ZelArrayManager manager;
  return &manager;
}
ZelArrayManager* ZelArrayManager::Containers() {
  static KindManager<ZelContainerArray> manager;
  return &manager;
}
ZelArrayManager* ZelArrayManager::Interfaces() {
  static KindManager<ZelInterfaceArray> manager;
  return &manager;
}
ZelArrayManager* ZelArrayManager::Strings() {
  static KindManager<ZelStringArray> manager;
  return &manager;
}

ZelResult ZelInitMFImpl() {
  ZelArrayManager::Plain()->GetEmpty();
  ZelArrayManager::Containers()->GetEmpty();
  ZelArrayManager::Interfaces()->GetEmpty();
  ZelArrayManager::Strings()->GetEmpty();
  return ZEL_OK;
}

ZelResult ZelShutdownMFImpl() {
  // Fields still holding an empty array keep it alive through their own references.
  ZelArrayManager::Plain()->ReleaseEmpty();
  ZelArrayManager::Containers()->ReleaseEmpty();
  ZelArrayManager::Interfaces()->ReleaseEmpty();
  ZelArrayManager::Strings()->ReleaseEmpty();
  return ZEL_OK;
}

// ---- Writers ------------------------------------------------------------------------------

void* ZelWriteMF(ZelArray** field, uint32_t n, uint32_t elementSize, uint32_t flags) {
  // The field must already point to an array, an empty one if it has no elements. Editing in place
  // needs both a sole holder and enough room.
  ZelArray* a = *field;
  if (a->IsShared() || a->GetCapacity() < uint64_t{n} * elementSize) {
    // 16 (with 1): the caller writes all n elements before anything reads them.
    const bool fill = (flags & 17) == 17 && a->GetManager() == ZelArrayManager::Plain();
    // Only plain arrays may skip clearing, as the other kinds need valid slots. Either call gives
    // up the field's reference to a when it makes a new array, which arrives uncounted and is
    // counted below.
    ZelArray* b = fill ? a->ReallocateForFill(n, elementSize) : a->Reallocate(n, elementSize, (flags & 1) == 0);
    if (b != a) {
      b->AddRef();
      *field = b;
    }
  } else {
    a->SetCount(n);
    if (n == 0 && (flags & 8)) {
      ZelArray* empty = a->GetManager()->GetEmpty();
      empty->AddRef();
      *field = empty;
      a->Release();
    }
  }
  (*field)->IncrementEditCounter();
  return (*field)->GetElements();
}

void ZelAppendMFCtr(XContainer* container, uint32_t fieldOffset, XContainer* ref) {
  ZelArray** field = FieldAt(container, fieldOffset);
  const uint32_t n = (*field)->GetCount() + 1;
  // The value 2 leaves bit 0 clear, so the old elements are kept. The added slot is null by now,
  // so storing ref overwrites no counted reference.
  auto** refs = static_cast<ZelIUnknown**>(ZelWriteMF(field, n, kRefSize, 2));
  refs[n - 1] = ref;
  if (ref) ref->AddRef();
}

// src must not point into the field's own array, which the write may free and the shift
// rearranges. A position past the end appends; count 0 still makes a shared array private.
void ZelInsertMFCtr(XContainer* container, uint32_t fieldOffset, XContainer* const* src,
                    uint32_t position, uint32_t count) {
  ZelArray** field = FieldAt(container, fieldOffset);
  const uint32_t old = (*field)->GetCount();
  if (!(*field)->IsShared() && count == 0) {
    (*field)->IncrementEditCounter();
    return;
  }
  if (position > old) position = old;
  auto** refs = static_cast<ZelIUnknown**>(ZelWriteMF(field, old + count, kRefSize, 2));
  // With 4 elements, position 1 and count 2, slots 1 to 3 move to 3 to 5. Their counts move along,
  // so the stale slots are overwritten, not released.
  std::memmove(refs + position + count, refs + position, (old - position) * sizeof(*refs));
  for (uint32_t i = 0; i < count; ++i) {
    refs[position + i] = src[i];
    if (src[i]) src[i]->AddRef();
  }
}

void ZelSetMFCtr(XContainer* container, uint32_t fieldOffset, XContainer* ref, uint32_t index) {
  ZelArray** field = FieldAt(container, fieldOffset);
  if (index >= (*field)->GetCount()) return;
  if ((*field)->IsShared()) ZelWriteMF(field, (*field)->GetCount(), kRefSize, 2);
  auto** refs = static_cast<ZelIUnknown**>((*field)->GetElements());
  // Adding before releasing keeps ref alive when it already sits at index and the array holds its
  // last reference.
  if (ref) ref->AddRef();
  ZelIUnknown* old = std::exchange(refs[index], ref);
  if (old) old->Release();
}

void ZelRemoveMFCtr(XContainer* container, uint32_t fieldOffset, uint32_t index, uint32_t count) {
  ZelArray** field = FieldAt(container, fieldOffset);
  const uint32_t old = (*field)->GetCount();
  if (count == 0 || index >= old) return;
  // With 5 elements, index 3 and count 10 this leaves 2. Testing against old - index avoids index
  // + count, which could wrap.
  if (count > old - index) count = old - index;
  if ((*field)->IsShared()) ZelWriteMF(field, old, kRefSize, 2);
  auto** refs = static_cast<ZelIUnknown**>((*field)->GetElements());
  // Close the gap first, then release: a released element may reach back into this array.
  ZelIUnknown* removed[64];
  ZelIUnknown** hold = count <= 64 ? removed : new ZelIUnknown*[count];
  std::memcpy(hold, refs + index, count * sizeof(*refs));
  std::memmove(refs + index, refs + index + count, (old - index - count) * sizeof(*refs));
  // Removing 2 at index 1 from 5 moves slots 3 and 4 to 1 and 2, leaving copies behind. SetCount
  // releases what lies past the new count, so without the nulls the surviving elements would lose
  // a reference.
  for (uint32_t i = old - count; i < old; ++i) refs[i] = nullptr;
  (*field)->SetCount(old - count);
  for (uint32_t i = 0; i < count; ++i)
    if (hold[i]) hold[i]->Release();
  if (hold != removed) delete[] hold;
}

bool ZelCompareMF(XContainer* a, const XFieldDescriptor* fieldA, XContainer* b,
                  const XFieldDescriptor* fieldB, bool sameArray) {
  const ZelArray* x = *FieldAt(a, fieldA->GetOffset());
  const ZelArray* y = *FieldAt(b, fieldB->GetOffset());
  if (x == y) return sameArray;
  if (x->GetCount() != y->GetCount()) return false;
  // The size comes from fieldA alone, so both fields need elements of equal size. References match
  // only as identical pointers, whatever their objects contain.
  const size_t bytes = size_t{x->GetCount()} * XBase::GetTypeSize(fieldA->GetType());
  return std::memcmp(x->GetElements(), y->GetElements(), bytes) == 0;
}

bool ZelMFCtrContainsClass(const ZelArray* array, const ZelClass* cls) {
  return ZelMFCtrFindByClass(array, cls) != nullptr;
}

// Null slots are skipped and the first match in array order wins. No reference is added for the
// caller.
XContainer* ZelMFCtrFindByClass(const ZelArray* array, const ZelClass* cls) {
  auto* const* refs = static_cast<ZelIUnknown* const*>(array->GetElements());
  for (uint32_t i = 0; i < array->GetCount(); ++i) {
    auto* c = static_cast<XContainer*>(refs[i]);
    if (c && c->GetClass() && c->GetClass()->IsKindOf(cls)) return c;
  }
  return nullptr;
}

// A null element finds the first null slot. When nothing matches, *index stays as it was.
ZelResult ZelMFCtrIndexOf(const ZelArray* array, const XContainer* element, uint32_t* index) {
  auto* const* refs = static_cast<ZelIUnknown* const*>(array->GetElements());
  for (uint32_t i = 0; i < array->GetCount(); ++i) {
    if (static_cast<const ZelIUnknown*>(element) == refs[i]) {
      if (index) *index = i;
      return ZEL_OK;
    }
  }
  return ZEL_E_FAIL;
}
