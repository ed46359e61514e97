// The object header every heap object carries right after its primary interface pointer, the
// lifetime policies, table-driven QueryInterface and the class factory.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "XBase/ZelAlloc.h"
#include "XBase/ZelUnknown.h"

class ZelClass;

// Object flag bits (bits 24-31 of the flag word).
inline constexpr uint32_t ZEL_OBJFLAG_CHANGED = 0x02000000;      // fields edited; never stored
inline constexpr uint32_t ZEL_OBJFLAG_CONTAINER_MASK = 0x0D000000;  // stored by containers

// Called when an object with a dynamic-field slot is destroyed; set by the dynamic-field
// manager while it exists.
using ZelDxReleaseHook = void (*)(uint16_t slot);
extern ZelDxReleaseHook g_ZelDxReleaseHook;

class ZelObjectBase {
 public:
  ZelObjectBase() = default;
  ZelObjectBase(const ZelObjectBase&) = delete;
  ZelObjectBase& operator=(const ZelObjectBase&) = delete;
  ~ZelObjectBase();

  // Plain, non-atomic 16-bit counting: objects are used by one thread at a time.
  uint32_t InternalAddRef() {
    assert(m_RefCount < 0xFFFF && "an object must never hold 65535 references");
    return m_RefCount++;
  }
  uint32_t InternalRelease() { return --m_RefCount; }

  uint16_t GetRefCount() const { return m_RefCount; }
  uint16_t GetUserValue() const { return m_UserValue; }
  void SetUserValue(uint16_t v) { m_UserValue = v; }
  uint32_t GetFlagWord() const { return m_Flags; }
  void SetFlagWord(uint32_t f) { m_Flags = f; }
  // The dynamic-field slot is written as 16 bits with bits 16-23 cleared.
  uint16_t GetDxSlot() const { return static_cast<uint16_t>(m_Flags & 0xFFFF); }
  void SetDxSlot(uint16_t slot) { m_Flags = (m_Flags & 0xFF000000u) | slot; }
  bool IsChanged() const { return (m_Flags & ZEL_OBJFLAG_CHANGED) != 0; }
  void SetChanged(bool on) { m_Flags = on ? (m_Flags | ZEL_OBJFLAG_CHANGED) : (m_Flags & ~ZEL_OBJFLAG_CHANGED); }

  ZelObjectBase* GetNextInstance() const { return m_Next; }
  ZelObjectBase* GetPrevInstance() const { return m_Prev; }

  // The header follows the primary interface's table pointer, so the object starts one
  // pointer before it.
  static ZelIUnknown* ObjectFromHeader(ZelObjectBase* h) {
    return h ? reinterpret_cast<ZelIUnknown*>(reinterpret_cast<char*>(h) - sizeof(void*)) : nullptr;
  }

  // Default allocation of class factories; a class may hide it with its own.
  static void* ZelAllocateObject(size_t size) { return ZelAlloc(static_cast<int32_t>(size)); }

 private:
  friend class ZelClass;
  uint16_t m_RefCount = 0;
  uint16_t m_UserValue = 0;
  uint32_t m_Flags = ZEL_OBJFLAG_CHANGED;
  ZelObjectBase* m_Next = nullptr;
  ZelObjectBase* m_Prev = nullptr;
};

// Lifetime policies.
namespace ZEL {
struct OnHeap {};           // destroyed and freed by the last Release; on its class's list
struct OnHeapWithID {};     // as OnHeap; the header's user value is the class index
struct OnHeapNoDestroy {};  // counts, never destroys; not on a class list
struct OnStack {};          // counts; the last Release calls ZelFinalRelease; never frees
struct OnStackNoRefCnt {};  // AddRef and Release answer 1
}  // namespace ZEL

// ---- Interface maps ------------------------------------------------------------------------

// Function word of an entry: 0 ends the map, 1 marks an offset entry, anything else is an entry
// function (object, interface id, out pointer, data) -> result.
using ZelInterfaceEntryFn = ZelResult (*)(void* object, const _ZELGUID& iid, void** out,
                                          uintptr_t data);
inline constexpr uintptr_t ZEL_ENTRY_END = 0;
inline constexpr uintptr_t ZEL_ENTRY_OFFSET = 1;

struct ZelInterfaceEntry {
  const _ZELGUID* iid;  // null matches every id
  uintptr_t data;       // offset of the interface inside the object, or the entry function's data
  uintptr_t function;   // ZEL_ENTRY_END, ZEL_ENTRY_OFFSET or a ZelInterfaceEntryFn
};

// One per pair of base class and class: where the base part lies and its map.
struct _ZelChainData {
  intptr_t baseOffset;
  const ZelInterfaceEntry* (*getMap)();
};

ZelResult ZelQueryInterfaceImpl(void* object, const ZelInterfaceEntry* map, const _ZELGUID& iid,
                                void** out);
// The chain entry function: runs the query on the base part with the base class's map.
ZelResult ZelChainEntry(void* object, const _ZELGUID& iid, void** out, uintptr_t data);

// Offset of interface I inside an object of class T.
template <class T, class I>
uintptr_t ZelInterfaceOffset() {
  constexpr uintptr_t kProbe = 0x10000;
  return reinterpret_cast<uintptr_t>(static_cast<I*>(reinterpret_cast<T*>(kProbe))) - kProbe;
}

// ---- The implementation template --------------------------------------------------------

namespace ZelDetail {
// Typed objects answer GetClass with their own class object.
template <class I, bool Typed = std::is_base_of_v<IXTypedObject, I>>
class ZelTypedLayer : public I {
 public:
  virtual ZelClass* ZelGetObjectClass() { return nullptr; }
};
template <class I>
class ZelTypedLayer<I, true> : public I {
 public:
  virtual ZelClass* ZelGetObjectClass() { return nullptr; }
  ZelClass* GetClass() override { return ZelGetObjectClass(); }
};
void ZelUnlinkFromClass(ZelClass* cls, ZelObjectBase* header);
}  // namespace ZelDetail

template <class I, class Policy>
class ZelObject : public ZelDetail::ZelTypedLayer<I>, public ZelObjectBase {
 public:
  using ZelPrimary = I;
  using ZelPolicy = Policy;

 protected:
  uint32_t ZelAddRefImpl() {
    if constexpr (std::is_same_v<Policy, ZEL::OnStackNoRefCnt>) {
      return 1;
    } else {
      return InternalAddRef();
    }
  }

  uint32_t ZelReleaseImpl() {
    if constexpr (std::is_same_v<Policy, ZEL::OnStackNoRefCnt>) {
      return 1;
    } else if constexpr (std::is_same_v<Policy, ZEL::OnHeapNoDestroy>) {
      return InternalRelease();
    } else if constexpr (std::is_same_v<Policy, ZEL::OnStack>) {
      uint32_t n = InternalRelease();
      if (n == 0) ZelFinalRelease();
      return n;
    } else {
      uint32_t n = InternalRelease();
      if (n == 0) ZelDestroy();
      return n;
    }
  }

  // Hook of ZEL::OnStack objects, called when the last reference goes.
  virtual void ZelFinalRelease() {}

 private:
  void ZelDestroy() {
    ZelDetail::ZelUnlinkFromClass(this->ZelGetObjectClass(), this);
    void* start = dynamic_cast<void*>(static_cast<I*>(this));
    static_cast<I*>(this)->~I();  // virtual: runs the most derived destructor
    ZelFree(start);
  }
};

// Declares QueryInterface and the counting of a concrete class (inside the class body).
#define ZEL_DECLARE_OBJECT(T)                                                   \
 public:                                                                        \
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;           \
  uint32_t AddRef() override { return this->ZelAddRefImpl(); }                  \
  uint32_t Release() override { return this->ZelReleaseImpl(); }                \
  static const ZelInterfaceEntry* ZelGetInterfaceMap();

// Interface map of class T (in its .cpp). The first entry is the object's identity.
#define ZEL_BEGIN_INTERFACE_MAP(T)                                              \
  ZelResult T::QueryInterface(const _ZELGUID& iid, void** out) {                \
    return ZelQueryInterfaceImpl(static_cast<void*>(this), ZelGetInterfaceMap(), iid, out); \
  }                                                                             \
  const ZelInterfaceEntry* T::ZelGetInterfaceMap() {                            \
    using ZelMapClass = T;                                                      \
    static const ZelInterfaceEntry map[] = {
#define ZEL_INTERFACE_ENTRY(I) \
  {&IID_##I, ZelInterfaceOffset<ZelMapClass, I>(), ZEL_ENTRY_OFFSET},
#define ZEL_INTERFACE_ENTRY_IID(iid, I) \
  {&(iid), ZelInterfaceOffset<ZelMapClass, I>(), ZEL_ENTRY_OFFSET},
#define ZEL_INTERFACE_ENTRY_CHAIN(chainData) \
  {nullptr, reinterpret_cast<uintptr_t>(&(chainData)), reinterpret_cast<uintptr_t>(&ZelChainEntry)},
#define ZEL_END_INTERFACE_MAP() \
  {nullptr, 0, ZEL_ENTRY_END}   \
  };                            \
  return map;                   \
  }

// The class object and factory of a class created by id (inside the class body). KindType is
// ZelClass or one of its kinds.
#define ZEL_DECLARE_CLASS(T, KindType)                                          \
 public:                                                                        \
  static KindType s_Class;                                                      \
  static ZelClass* StaticClass() { return &s_Class; }                           \
  ZelClass* ZelGetObjectClass() override { return &s_Class; }

// Creates an object of class T for its class object: count 0, linked at the head of the
// class's instance list, live count + 1.
template <class T>
ZelIUnknown* ZelFactory(ZelClass* cls);
