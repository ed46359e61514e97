#include "XBase/ZelObject.h"

#include "XBase/ZelClass.h"

ZelDxReleaseHook g_ZelDxReleaseHook = nullptr;

ZelObjectBase::~ZelObjectBase() {
  uint16_t slot = GetDxSlot();
  if (slot != 0 && g_ZelDxReleaseHook) g_ZelDxReleaseHook(slot);
}

namespace ZelDetail {
void ZelUnlinkFromClass(ZelClass* cls, ZelObjectBase* header) {
  if (!cls) return;  // objects outside every class list (the object manager)
  cls->RemoveInstance(header);
  cls->DecInstanceCount();
}
}  // namespace ZelDetail

ZelResult ZelQueryInterfaceImpl(void* object, const ZelInterfaceEntry* map, const _ZELGUID& iid,
                                void** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (!map) return ZEL_E_NOINTERFACE;
  char* base = static_cast<char*>(object);
  if (iid == IID_ZelIUnknown) {
    // The first entry is the object's identity; no entry needs to name the base interface.
    auto* unk = reinterpret_cast<ZelIUnknown*>(base + map[0].data);
    unk->AddRef();
    *out = unk;
    return ZEL_OK;
  }
  for (const ZelInterfaceEntry* e = map; e->function != ZEL_ENTRY_END; ++e) {
    if (e->iid && *e->iid != iid) continue;
    if (e->function == ZEL_ENTRY_OFFSET) {
      auto* unk = reinterpret_cast<ZelIUnknown*>(base + e->data);
      unk->AddRef();
      *out = unk;
      return ZEL_OK;
    }
    auto fn = reinterpret_cast<ZelInterfaceEntryFn>(e->function);
    ZelResult r = fn(object, iid, out, e->data);
    if (r == ZEL_OK) return ZEL_OK;
    // A named entry's refusal is final; a catch-all entry's refusal moves on.
    if (r < 0 && e->iid) return r;
  }
  return ZEL_E_NOINTERFACE;
}

ZelResult ZelChainEntry(void* object, const _ZELGUID& iid, void** out, uintptr_t data) {
  const auto* chain = reinterpret_cast<const _ZelChainData*>(data);
  void* basePart = static_cast<char*>(object) + chain->baseOffset;
  return ZelQueryInterfaceImpl(basePart, chain->getMap(), iid, out);
}
