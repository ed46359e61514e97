// The reference-counted, copy-on-write array objects that the array fields of containers point
// to. Several containers share one array until one of them writes to it through ZelWriteMF or
// the container-reference helpers below, which give the writer a private copy first.
#pragma once
#include <cstdint>
#include <new>

#include "XBase/ZelObject.h"

class ZelArrayManager;
class ZelClass;
class XContainer;
class XFieldDescriptor;

// The array object: the object header, then capacity, count, edit counter and flags, then the
// elements back to back. Allocated with ZelAlloc in one block; Release at zero destroys it
// and frees the block. It has no class object and is on no instance list.
class ZelArray : public ZelObject<ZelIUnknown, ZEL::OnHeap> {
 public:
  ZelArray(uint64_t byteCapacity, uint16_t flags)
      : m_Capacity(byteCapacity), m_Count(0), m_EditCounter(0), m_ArrayFlags(flags) {}
  ~ZelArray() override = default;

  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOTIMPL;
  }
  // Counts are 16 bits: an array shared by more holders than that (the shared empty arrays of
  // a large graph) is pinned instead of wrapping, and then lives to the end of the process.
  uint32_t AddRef() override {
    if (m_Pinned) return GetRefCount();
    if (GetRefCount() >= kPinCount) {
      m_Pinned = true;
      return GetRefCount();
    }
    return ZelAddRefImpl();
  }
  uint32_t Release() override { return m_Pinned ? GetRefCount() : ZelReleaseImpl(); }
  bool IsPinned() const { return m_Pinned; }
  static constexpr uint16_t kPinCount = 0xFF00;

  // A new array (count 0 references) with n elements; the first ones are this array's when
  // keep is set.
  virtual ZelArray* Clone(uint32_t n, uint32_t elementSize, bool keep);
  // Clone, then release this array (the caller's reference). The reference kinds move their
  // elements instead when this array is unshared and the contents are kept; with room
  // enough they return this array itself, reference untouched.
  virtual ZelArray* Reallocate(uint32_t n, uint32_t elementSize, bool keep);
  // Reallocate without keeping, for a plain array whose caller writes all n elements before
  // anything reads them: only the bytes past them start as zero.
  ZelArray* ReallocateForFill(uint32_t n, uint32_t elementSize);
  virtual void SetCount(uint32_t n) { m_Count = n; }
  virtual ZelArrayManager* GetManager();

  uint64_t GetCapacity() const { return m_Capacity; }
  uint32_t GetCount() const { return m_Count; }
  uint16_t GetEditCounter() const { return m_EditCounter; }
  void IncrementEditCounter() { ++m_EditCounter; }
  uint16_t GetArrayFlags() const { return m_ArrayFlags; }
  bool IsShared() const { return GetRefCount() > 1; }
  void* GetElements() { return reinterpret_cast<char*>(this) + ElementOffset(); }
  const void* GetElements() const { return reinterpret_cast<const char*>(this) + ElementOffset(); }

  // Allocates the block of a kind K and constructs it; count 0, no reference.
  template <class K>
  static K* Allocate(uint64_t byteCapacity, uint16_t flags);

 protected:
  static uint32_t ElementOffset();
  // Clone, leaving the first n elements unwritten when the caller fills them.
  ZelArray* CloneBytes(uint32_t n, uint32_t elementSize, bool keep, bool callerFills);
  // Sets the count without the kind's element work (after elements were moved away).
  void SetCountRaw(uint32_t n) { m_Count = n; }

 private:
  uint64_t m_Capacity;  // bytes available for elements
  uint32_t m_Count;
  uint16_t m_EditCounter;
  uint16_t m_ArrayFlags;  // copied to every array derived from this one
  bool m_Pinned = false;  // counting stopped: never freed
};

// Arrays of XContainer references: removed elements are released, new slots are null.
class ZelContainerArray : public ZelArray {
 public:
  using ZelArray::ZelArray;
  ~ZelContainerArray() override;
  ZelArray* Clone(uint32_t n, uint32_t elementSize, bool keep) override;
  ZelArray* Reallocate(uint32_t n, uint32_t elementSize, bool keep) override;
  void SetCount(uint32_t n) override;
  ZelArrayManager* GetManager() override;
  ZelIUnknown** GetRefs() { return static_cast<ZelIUnknown**>(GetElements()); }
};

// Arrays of ZelIUnknown references: as container arrays.
class ZelInterfaceArray : public ZelContainerArray {
 public:
  using ZelContainerArray::ZelContainerArray;
  ZelArray* Clone(uint32_t n, uint32_t elementSize, bool keep) override;
  ZelArray* Reallocate(uint32_t n, uint32_t elementSize, bool keep) override;
  ZelArrayManager* GetManager() override;
};

// Arrays of XString: every slot up to the capacity always holds a valid string.
class ZelStringArray : public ZelArray {
 public:
  ZelStringArray(uint64_t byteCapacity, uint16_t flags);
  ~ZelStringArray() override;
  ZelArray* Clone(uint32_t n, uint32_t elementSize, bool keep) override;
  ZelArray* Reallocate(uint32_t n, uint32_t elementSize, bool keep) override;
  void SetCount(uint32_t n) override;
  ZelArrayManager* GetManager() override;
};

// One manager per kind: creates arrays of its kind and holds its shared empty array.
class ZelArrayManager {
 public:
  virtual ~ZelArrayManager() = default;
  // A new array of the kind: count 0, the given byte capacity and flags, no reference.
  virtual ZelArray* Create(uint64_t byteCapacity, uint16_t flags);
  // The kind's shared empty array (no reference added).
  virtual ZelArray* GetEmpty();
  // Lets go of the manager's reference to the shared empty array.
  void ReleaseEmpty();

  static ZelArrayManager* Plain();
  static ZelArrayManager* Containers();
  static ZelArrayManager* Interfaces();
  static ZelArrayManager* Strings();

 protected:
  ZelArray* m_Empty = nullptr;  // one reference held
};

// The "MFImpl" entry: makes and drops the shared empty arrays.
ZelResult ZelInitMFImpl();
ZelResult ZelShutdownMFImpl();

// Address of the first element of an array that the field alone holds, with n elements.
// Flags: bit 0 - the old contents need not be kept; bit 3 - with n 0, the field takes the
// shared empty array; bit 4 (with bit 0) - the caller writes all n elements before anything
// reads them, so a new plain array leaves them uncleared. Other bits are the callers'.
void* ZelWriteMF(ZelArray** field, uint32_t n, uint32_t elementSize, uint32_t flags);

// Container-reference arrays in a container's field at fieldOffset.
void ZelAppendMFCtr(XContainer* container, uint32_t fieldOffset, XContainer* ref);
void ZelInsertMFCtr(XContainer* container, uint32_t fieldOffset, XContainer* const* refs,
                    uint32_t position, uint32_t count);
void ZelSetMFCtr(XContainer* container, uint32_t fieldOffset, XContainer* ref, uint32_t index);
void ZelRemoveMFCtr(XContainer* container, uint32_t fieldOffset, uint32_t index, uint32_t count);

// True when both fields hold arrays with the same count and identical bytes; sameArray is
// the answer when they hold one array object.
bool ZelCompareMF(XContainer* a, const XFieldDescriptor* fieldA, XContainer* b,
                  const XFieldDescriptor* fieldB, bool sameArray);

// On arrays of container references: elements of cls or of a class derived from it.
bool ZelMFCtrContainsClass(const ZelArray* array, const ZelClass* cls);
XContainer* ZelMFCtrFindByClass(const ZelArray* array, const ZelClass* cls);
// 0 with *index set, or 0x80000008 when the element is absent.
ZelResult ZelMFCtrIndexOf(const ZelArray* array, const XContainer* element, uint32_t* index);

// Largest element block one array holds: the allocator takes 32-bit sizes.
inline constexpr uint64_t kZelArrayMaxBytes = 0x7FFF0000u;

inline uint32_t ZelArray::ElementOffset() { return (sizeof(ZelArray) + 15u) & ~15u; }

template <class K>
K* ZelArray::Allocate(uint64_t byteCapacity, uint16_t flags) {
  static_assert(sizeof(K) == sizeof(ZelArray), "array kinds add no data");
  if (byteCapacity > kZelArrayMaxBytes) throw std::bad_alloc();
  void* mem = ZelAlloc(static_cast<int32_t>(ElementOffset() + byteCapacity));
  return new (mem) K(byteCapacity, flags);
}
