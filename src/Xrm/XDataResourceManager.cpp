/*
 * Keeps the resources in a fixed table with linear probing and lends hooks from a fixed pool.
 * Lookups by name run through FindSlot, which tries the address cache and then probes from the
 * hash; an add fills the slot it offers through Place. m_Table, m_Freed and m_FreeCount must
 * change together, and the name cache is emptied when a resource leaves its slot. The table holds
 * one reference on each resource, so a count of 1 means that nobody else holds it. Hooks know
 * their resource only by slot number, which therefore has to follow every move.
 */
#include "Xrm/XDataResourceManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "XBase/XBaseIds.h"
#include "XBase/XStringHashTable.h"
#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "XS/XStringTable.h"
#include "Xrm/ErrorHookClassResolver.h"
#include "Xrm/ErrorHookFieldResolver.h"
#include "Xrm/XContainerResource.h"
#include "Xrm/XStringResource.h"
#include "Xrm/XStringTableResource.h"
#include "Xrm/XValueResource.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XDataResourceManager, "XDataResourceManager", CLSID_XDataResourceManager,
                 &g_XrmUnit, 0);
ZelSingletonClass XDataResourceManager::s_Class(&s_XDataResourceManager_Record, nullptr,
                                                &ZelFactory<XDataResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XDataResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {

// The cache entry of a name text: its address folded into 8 bits.
uint32_t CacheIndex(const char* name) {
  // Adds the four low bytes of the address and keeps the low 8 bits: 0x12345678 gives 0x78 + 0x56
  // + 0x34 + 0x12 = 0x114, so entry 0x14. The text itself is not read.
  const auto p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
  return (p + (p >> 8) + (p >> 16) + (p >> 24)) & 0xFFu;
}

// The container as a new one of its class with every field copied, or null.
ZelPtr<XContainer> CopyOf(XContainer* source) {
  ZelClass* cls = source->GetClass();
  ZelIUnknown* made = cls ? cls->CreateInstance() : nullptr;
  // The ZelPtr takes the first reference on the new object, so it is destroyed by itself if the
  // caller does not store it. The cast relies on the source being an XContainer, since the copy
  // has the same class.
  ZelPtr<XContainer> copy(made ? static_cast<XContainer*>(static_cast<IXSerializable*>(made)) : nullptr);
  if (copy) XContainer::CopyFields(copy.Get(), source);
  return copy;
}

// A new container of the class the id names, or null when it names no container class.
XContainer* NewContainer(const _ZELGUID& id) {
  ZelClass* cls = Zelmo::GetInstance()->FindClass(id);
  // This check must come before the casts below, which verify nothing at run time. The object is
  // returned with no reference taken here, so the caller has to pass it to a holder.
  if (!cls || !cls->IsKindOf(XContainer::StaticClass())) return nullptr;
  ZelIUnknown* made = cls->CreateInstance();
  return made ? static_cast<XContainer*>(static_cast<IXSerializable*>(made)) : nullptr;
}

}  // namespace

XDataResourceManager::XDataResourceManager() {
  ZelGetSetting("DRM.MaxInstances", m_Capacity);
  ZelGetSetting("DRM.MaxHooks", m_MaxHooks);
  // With at most 0xFFFF slots the highest slot number is 0xFFFE, so 0xFFFF stays free to mean no
  // slot in the 16-bit fields of the cache and the hooks.
  m_Capacity = std::min(m_Capacity, kMaxCapacity);
  m_Table.resize(m_Capacity);
  m_Freed.ResetClear(m_Capacity);
  m_FreeCount = m_Capacity;
  m_HookPool = std::make_unique<UpdateHookInfo[]>(m_MaxHooks);
  // The free list can hold at most every record of the pool, so this one reservation covers all
  // later returns.
  m_FreeHooks.reserve(m_MaxHooks);
  for (uint32_t i = 0; i < m_MaxHooks; ++i) {
    m_HookPool[i].m_Owner = this;
    m_HookPool[i].m_PoolIndex = i;
    m_FreeHooks.push_back(m_MaxHooks - 1 - i);  // the last free index is taken first: 0 first
  }
  m_ClassResolver = new ErrorHookClassResolver(this);
  m_FieldResolver = std::make_unique<ErrorHookFieldResolver>(this);
}

// The hook pool goes with the store: no hook may be held past it.
XDataResourceManager::~XDataResourceManager() { Shutdown(); }

ZelResult XDataResourceManager::Initialize() {
  // A second call without a Shutdown between them fails and is not counted; after a Shutdown the
  // store can be initialised again.
  if (m_Initialized) return ZEL_E_FAIL;
  m_Initialized = true;
  ++m_Initializations;
  return ZEL_OK;
}

ZelResult XDataResourceManager::Reinitialize() { return m_Initialized ? ZEL_E_NOTIMPL : ZEL_E_FAIL; }

ZelResult XDataResourceManager::Shutdown() {
  for (uint32_t i = 0; i < m_Capacity; ++i) {
    if (!m_Table[i]) continue;
    // A resource may outlive the store's reference when someone else holds it, so its hooks are
    // detached here and not left to its destructor. Running Shutdown twice does no harm to the
    // table, as empty slots are skipped.
    m_Table[i]->SetHookSlots(UpdateHookInfo::kNoSlot);
    m_Table[i].Reset();
  }
  // An empty table has no probe chains to keep.
  m_Freed.ResetClear(m_Capacity);
  ClearNameCache();
  m_Initialized = false;
  m_FreeCount = m_Capacity;
  return ZEL_OK;
}

// ---- The table ----------------------------------------------------------------------------

int32_t XDataResourceManager::FindSlot(const char* name, int32_t* insert) {
  // Set first, so that each early return, a null name or a cache hit included, leaves -1 and not a
  // stale slot.
  if (insert) *insert = -1;
  if (!name || m_Capacity == 0) return -1;
  CacheEntry& cached = m_NameCache[CacheIndex(name)];
  // The cache is only a hint. The buffer at this address may hold another text by now, or the slot
  // another resource, so the stored name is compared again. cached.name is compared as an address
  // and not read through, so it may outlive its text. The range test also rejects kNoSlot.
  if (cached.name == name && cached.slot < m_Capacity) {
    XDataResourceDescriptor* r = m_Table[cached.slot].Get();
    if (r && std::strcmp(r->GetName(), name) == 0) return cached.slot;
  }
  const uint32_t start = XElfHash(name) % m_Capacity;
  // A slot freed by a removal keeps the chains through it; a new name may still take the
  // first one met, so that removals never use up the table.
  int32_t firstFreed = -1;
  for (uint32_t i = 0; i < m_Capacity; ++i) {
    // The probe wraps at the end: with 3000 slots and a start of 2999 it visits 2999, 0, 1 and so
    // on, each slot at most once.
    const uint32_t slot = (start + i) % m_Capacity;
    XDataResourceDescriptor* r = m_Table[slot].Get();
    if (r) {
      if (std::strcmp(r->GetName(), name) != 0) continue;
      cached.name = name;
      cached.slot = static_cast<uint16_t>(slot);
      return static_cast<int32_t>(slot);
    }
    if (m_Freed.GetFlag(slot)) {
      if (firstFreed < 0) firstFreed = static_cast<int32_t>(slot);
      continue;
    }
    // A slot that is empty and not marked freed ends the chain, because the name would have been
    // placed here at the latest. With slot 10 taken, 11 freed and 12 unused, a search from 10 for
    // a new name stops at 12 and offers 11.
    if (insert) *insert = firstFreed >= 0 ? firstFreed : static_cast<int32_t>(slot);
    return -1;
  }
  // The whole table was walked without meeting an unused slot, so only a freed one can be offered;
  // -1 means that every slot is taken.
  if (insert) *insert = firstFreed;
  return -1;
}

XDataResourceDescriptor* XDataResourceManager::Find(const char* name) {
  const int32_t slot = FindSlot(name, nullptr);
  return slot >= 0 ? m_Table[slot].Get() : nullptr;
}

template <class R>
R* XDataResourceManager::FindTyped(const char* name) {
  XDataResourceDescriptor* r = Find(name);
  // The type number is what makes the downcast valid; a resource of another type is treated like a
  // missing one.
  return r && r->GetResourceType() == R::kType ? static_cast<R*>(r) : nullptr;
}

void XDataResourceManager::Place(int32_t slot, XDataResourceDescriptor* resource) {
  // The slot must be empty, as FindSlot offers it; otherwise m_FreeCount would fall twice for one
  // slot. The table takes its own reference, so a caller's temporary ZelPtr can go afterwards and
  // leave the count at 1.
  m_Table[slot] = resource;
  m_Freed.SetFlag(static_cast<uint32_t>(slot), false);
  --m_FreeCount;
}

void XDataResourceManager::Vacate(uint32_t slot) {
  // Hooks go first, because after Reset the slot no longer leads to the resource.
  m_Table[slot]->SetHookSlots(UpdateHookInfo::kNoSlot);
  m_Table[slot].Reset();
  // Marks the gap so that probes continue past it. Without the flag, a name stored further along
  // the same chain would no longer be found.
  m_Freed.SetFlag(slot, true);
  ++m_FreeCount;
}

// Equal texts at different addresses can each have an entry for the same slot, so clearing one
// entry would not be enough when a resource leaves it.
void XDataResourceManager::ClearNameCache() { m_NameCache.fill(CacheEntry{}); }

bool XDataResourceManager::SectionAllows(XDataResourceDescriptor* resource, uint8_t section, uint32_t flags) {
  // For a resource in section 3 and a given section 5: flags 0x01 refuse, 0x05 use its own section
  // 3 and allow, 0x09 move it to 5 and allow. With 0x0D the move is to its own section, so it
  // stays in 3.
  const uint8_t s = (flags & kFlagKeepSection) ? resource->GetSection() : section;
  if (flags & kFlagMoveSection) resource->SetSection(s);
  return s == resource->GetSection();
}

// ---- Adding -------------------------------------------------------------------------------

template <class R, class V>
ZelResult XDataResourceManager::AddValue(const char* name, const V& value, uint8_t section, uint32_t flags,
                                         uint32_t keptFlagsMask) {
  if (!name) return ZEL_E_POINTER;
  int32_t insert = -1;
  // One search answers both questions: where the name is, or which slot a new resource of that
  // name takes.
  const int32_t found = FindSlot(name, &insert);
  if (found < 0) {
    if (insert < 0) return ZEL_E_FAIL;
    ZelPtr<R> made(R::Create());
    if (!made) return ZEL_E_FAIL;
    made->SetValue(value);
    made->SetName(name);
    made->SetSection(section);
    // Bits that only steer this call are masked out, so they are not stored as properties of the
    // resource.
    made->SetFlags(flags & keptFlagsMask);
    Place(insert, made.Get());
    return ZEL_OK;
  }
  XDataResourceDescriptor* existing = m_Table[found].Get();
  // The type test also guards the static_cast below. Without kFlagAllowChange an existing name is
  // refused even when the value would be the same.
  if (!(flags & kFlagAllowChange) || existing->GetResourceType() != R::kType) return ZEL_E_FAIL;
  if (!SectionAllows(existing, section, flags)) return ZEL_E_FAIL;
  return static_cast<R*>(existing)->SetValue(value);
}

namespace {
// Flags 0x25 are stored as 0x24 with this mask and as 0x20 with the text mask below, which also
// drops bits 2 and 3.
constexpr uint32_t kKeptFlags = ~XDataResourceManager::kFlagAllowChange;
constexpr uint32_t kKeptTextFlags = ~(XDataResourceManager::kFlagAllowChange | XDataResourceManager::kFlagKeepSection |
                                      XDataResourceManager::kFlagMoveSection);
}  // namespace

ZelResult XDataResourceManager::AddResource(const char* name, int32_t value, uint8_t section, uint32_t flags) {
  return AddValue<XIntResource>(name, value, section, flags, kKeptFlags);
}

ZelResult XDataResourceManager::AddResource(const char* name, uint32_t value, uint8_t section, uint32_t flags) {
  return AddValue<XUintResource>(name, value, section, flags, kKeptFlags);
}

ZelResult XDataResourceManager::AddResource(const char* name, float value, uint8_t section, uint32_t flags) {
  return AddValue<XFloatResource>(name, value, section, flags, kKeptFlags);
}

ZelResult XDataResourceManager::AddResource(const char* name, const XVector3& value, uint8_t section,
                                            uint32_t flags) {
  return AddValue<XVectorResource>(name, value, section, flags, kKeptFlags);
}

ZelResult XDataResourceManager::AddResource(const char* name, const char* text, uint8_t section, uint32_t flags) {
  return AddValue<XStringResource>(name, text, section, flags, kKeptTextFlags);
}

ZelResult XDataResourceManager::AddResource(const char* name, XStringTable* table, uint8_t section,
                                            uint32_t flags) {
  return AddValue<XStringTableResource>(name, table, section, flags, kKeptFlags);
}

ZelResult XDataResourceManager::AddResource(const char* name, const XColor4ub& value, uint8_t section,
                                            uint32_t flags) {
  return AddValue<XColorResource>(name, value, section, flags, kKeptFlags);
}

ZelResult XDataResourceManager::AddResource(const char* name, XContainer* container, uint8_t section,
                                            uint32_t flags) {
  // A container nobody holds is the store's from here on: unless it is kept as the value, it
  // goes when this call returns.
  ZelPtr<XContainer> given(container);
  if (!name) return ZEL_E_POINTER;
  int32_t insert = -1;
  const int32_t found = FindSlot(name, &insert);
  if (found < 0) {
    if (insert < 0) return ZEL_E_FAIL;
    ZelPtr<XContainerResource> made(XContainerResource::Create());
    if (!made) return ZEL_E_FAIL;
    made->SetName(name);
    made->SetSection(section);
    made->SetFlags(flags);
    Place(insert, made.Get());
    if (container) {
      // A new resource copies the container whether or not kFlagTakeContainer is given. StoreValue
      // is followed by CallHooks here because the two are separate steps for containers.
      ZelPtr<XContainer> copy = CopyOf(container);
      if (!copy) return ZEL_E_FAIL;
      made->StoreValue(copy.Get());
      made->CallHooks();
    }
    return ZEL_OK;
  }
  XDataResourceDescriptor* existing = m_Table[found].Get();
  if (existing->GetResourceType() != XContainerResource::kType || !(flags & kFlagAllowChange)) return ZEL_E_FAIL;
  if (!SectionAllows(existing, section, flags)) return ZEL_E_FAIL;
  auto* resource = static_cast<XContainerResource*>(existing);
  XContainer* held = resource->GetValue();
  if (!container) {
    // Giving up the value runs no hooks, unlike the paths below that set one.
    resource->StoreValue(nullptr);
    return ZEL_OK;
  }
  if (flags & kFlagTakeContainer) {
    // The resource already holds this very object, so nothing changes and no hook runs.
    // ZEL_S_FALSE is not negative, so AddEach does not count it as a failure.
    if (held == container) return ZEL_S_FALSE;
    // A held value fixes the class of its successors; a resource without a value accepts any
    // container class.
    if (held && held->GetClass() != container->GetClass()) return ZEL_E_FAIL;
    resource->StoreValue(container);
    resource->CallHooks();
    return ZEL_OK;
  }
  if (!held) {
    ZelPtr<XContainer> fresh = CopyOf(container);
    if (!fresh) return ZEL_E_FAIL;
    resource->StoreValue(fresh.Get());
  } else if (held->GetClass() != container->GetClass()) {
    return ZEL_E_FAIL;
  } else if (held != container) {
    // The fields are copied into the object already held, so a pointer obtained from GetContainer
    // stays the same and shows the new values.
    XContainer::CopyFields(held, container);
  }
  // Also reached when the caller passes the held container itself: nothing is copied, but the
  // hooks run, so fields edited in place can be announced this way.
  resource->CallHooks();
  return ZEL_OK;
}

template <class Record, class Add>
ZelResult XDataResourceManager::AddEach(const Record* records, uint32_t count, Add add) {
  // A null array is accepted with a count of 0, which adds nothing and succeeds.
  if (!records && count) return ZEL_E_POINTER;
  ZelResult result = ZEL_OK;
  for (uint32_t i = 0; i < count; ++i) {
    const ZelResult r = add(records[i]);
    // Later records are still tried after a failure, so a negative result can mean that part of
    // the records was added.
    if (r < 0) result = r;
  }
  return result;
}

ZelResult XDataResourceManager::AddResources(const XIntResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XIntResourceRecord& r) {
    return AddResource(r.name, r.value, r.section, r.flags);
  });
}

ZelResult XDataResourceManager::AddResources(const XUintResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XUintResourceRecord& r) {
    return AddResource(r.name, r.value, r.section, r.flags);
  });
}

ZelResult XDataResourceManager::AddResources(const XFloatResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XFloatResourceRecord& r) {
    return AddResource(r.name, r.value, r.section, r.flags);
  });
}

ZelResult XDataResourceManager::AddResources(const XVectorResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XVectorResourceRecord& r) {
    return AddResource(r.name, XVector3{r.value[0], r.value[1], r.value[2]}, r.section, r.flags);
  });
}

ZelResult XDataResourceManager::AddResources(const XStringResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XStringResourceRecord& r) {
    return AddResource(r.name, r.value, r.section, r.flags);
  });
}

ZelResult XDataResourceManager::AddResources(const XContainerResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XContainerResourceRecord& r) {
    XContainer* made = nullptr;
    // A null class id is no failure: made stays null and the resource is added without a value. A
    // class id that yields no container fails before the store is touched.
    if (r.classId && !(made = NewContainer(*r.classId))) return ZEL_E_FAIL;
    // The new container has no holder yet; AddResource takes it over and lets it go unless it
    // becomes the value.
    return AddResource(r.name, made, r.section, r.flags);
  });
}

ZelResult XDataResourceManager::AddResources(const XStringTableResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XStringTableResourceRecord& r) {
    // The cast selects the string table overload; a bare nullptr would fit the text and container
    // overloads as well.
    return AddResource(r.name, static_cast<XStringTable*>(nullptr), r.section, r.flags);
  });
}

ZelResult XDataResourceManager::AddResources(const XColorResourceRecord* records, uint32_t count) {
  return AddEach(records, count, [this](const XColorResourceRecord& r) {
    return AddResource(r.name, XColor4ub{r.value[0], r.value[1], r.value[2], r.value[3]}, r.section, r.flags);
  });
}

// ---- Removing, renaming, walking ----------------------------------------------------------

ZelResult XDataResourceManager::RemoveResource(const char* name) {
  const int32_t slot = FindSlot(name, nullptr);
  // The table's own reference is the 1. Hooks take no reference on the resource, so a hooked
  // resource can still be removed, and Vacate then detaches its hooks.
  if (slot < 0 || m_Table[slot]->GetRefCount() != 1) return ZEL_E_FAIL;
  Vacate(static_cast<uint32_t>(slot));
  ClearNameCache();
  return ZEL_OK;
}

ZelResult XDataResourceManager::RenameResource(const char* oldName, const char* newName) {
  const int32_t from = FindSlot(oldName, nullptr);
  if (from < 0 || m_Table[from]->GetRefCount() != 1) return ZEL_E_FAIL;
  int32_t to = -1;
  // The old slot is still occupied during this search, so renaming to the present name fails as
  // taken, and a full table has no slot to offer. A null newName leaves to at -1 and fails too.
  if (FindSlot(newName, &to) >= 0 || to < 0) return ZEL_E_FAIL;
  // The resource keeps its hooks: they follow it to its new slot.
  ZelPtr<XDataResourceDescriptor> moving = std::move(m_Table[from]);
  // Done here and not through Vacate, which would let the hooks go. The count goes up by one and
  // Place takes it down again, so the number of resources is unchanged.
  m_Freed.SetFlag(static_cast<uint32_t>(from), true);
  ++m_FreeCount;
  Place(to, moving.Get());
  moving->SetName(newName);
  // ReturnHook finds the resource through this number; with the old one it would look in the wrong
  // slot and leave a returned record linked in the list.
  moving->SetHookSlots(static_cast<uint16_t>(to));
  ClearNameCache();
  return ZEL_OK;
}

ZelResult XDataResourceManager::ValidateResources() {
  for (const ZelPtr<XDataResourceDescriptor>& r : m_Table) {
    if (!r) continue;
    if (!r->GetName() || r->GetResourceType() >= XDataResourceDescriptor::kNone) return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

bool XDataResourceManager::GetNextResource(uint32_t* cursor, XDataResourceDescriptor** out) {
  if (!cursor || !out) return false;
  // Start with *cursor at 0 and *out null. The order is that of the slots, not of names or of
  // adding.
  for (uint32_t slot = *cursor; slot < m_Capacity; ++slot) {
    XDataResourceDescriptor* r = m_Table[slot].Get();
    if (!r) continue;
    // The new reference comes before the old one is released, since *out may already hold this
    // same resource.
    r->AddRef();
    if (*out) (*out)->Release();
    *out = r;
    *cursor = slot + 1;
    return true;
  }
  // At the end *out keeps the last resource, so its reference is still the caller's to release.
  return false;
}

ZelResult XDataResourceManager::FindResource(const char* name, XDataResourceDescriptor** out) {
  if (!out) return ZEL_E_POINTER;
  XDataResourceDescriptor* r = Find(name);
  if (r) r->AddRef();
  // *out is read here, so it must be null or hold a counted resource on entry. It is released even
  // when the name is not found.
  if (*out) (*out)->Release();
  *out = r;
  return r ? ZEL_OK : ZEL_E_FAIL;
}

// ---- Hooks --------------------------------------------------------------------------------

ZelResult XDataResourceManager::AddUpdateHook(const char* name, XDataResourceCallback callback, void* userData,
                                              UpdateHookInfo** out) {
  if (!out) return ZEL_E_POINTER;
  const int32_t slot = FindSlot(name, nullptr);
  if (slot < 0 || m_FreeHooks.empty()) return ZEL_E_FAIL;
  // The record is taken off the free list before the hook in *out is released, so the record that
  // release returns cannot be this one.
  UpdateHookInfo* hook = &m_HookPool[m_FreeHooks.back()];
  m_FreeHooks.pop_back();
  hook->AddRef();
  if (*out) (*out)->Release();
  *out = hook;
  hook->m_Callback = callback;
  hook->m_Slot = static_cast<uint16_t>(slot);
  hook->m_UserData = userData;
  // The new hook goes to the end of the list, so callbacks run in the order in which they were
  // added.
  return m_Table[slot]->AddHook(hook);
}

void XDataResourceManager::ReturnHook(UpdateHookInfo* hook) {
  // A detached hook has kNoSlot, 0xFFFF, which is not below any allowed capacity, so it skips the
  // unlinking. Otherwise the record must leave the list before it is reused, or the resource would
  // call its next user's callback.
  if (hook->m_Slot < m_Capacity && m_Table[hook->m_Slot]) m_Table[hook->m_Slot]->RemoveHook(hook);
  hook->m_Callback = nullptr;
  hook->m_Slot = UpdateHookInfo::kNoSlot;
  hook->m_UserData = nullptr;
  hook->m_Next = nullptr;
  // The next user gets the record enabled, even if this one had disabled it.
  hook->m_State = UpdateHookInfo::kEnabled;
  // The list works as a stack, so this record is the next one handed out.
  m_FreeHooks.push_back(hook->m_PoolIndex);
}

// ---- Queries ------------------------------------------------------------------------------

template <class R, class Out>
ZelResult XDataResourceManager::GetTyped(const char* name, Out* out) {
  R* r = FindTyped<R>(name);
  if (!r) return ZEL_E_FAIL;
  // A null out only asks whether the name exists with this type.
  if (out) *out = r->GetValue();
  return ZEL_OK;
}

ZelResult XDataResourceManager::GetInt(const char* name, int32_t* out) { return GetTyped<XIntResource>(name, out); }
ZelResult XDataResourceManager::GetUint(const char* name, uint32_t* out) { return GetTyped<XUintResource>(name, out); }
ZelResult XDataResourceManager::GetFloat(const char* name, float* out) { return GetTyped<XFloatResource>(name, out); }
ZelResult XDataResourceManager::GetVector(const char* name, XVector3* out) {
  return GetTyped<XVectorResource>(name, out);
}
ZelResult XDataResourceManager::GetString(const char* name, const char** text) {
  return GetTyped<XStringResource>(name, text);
}
ZelResult XDataResourceManager::GetContainer(const char* name, XContainer** out) {
  return GetTyped<XContainerResource>(name, out);
}
ZelResult XDataResourceManager::GetStringTable(const char* name, XStringTable** out) {
  return GetTyped<XStringTableResource>(name, out);
}
ZelResult XDataResourceManager::GetColor(const char* name, XColor4ub* out) {
  return GetTyped<XColorResource>(name, out);
}

ZelResult XDataResourceManager::GetResourceType(const char* name, uint32_t* type) {
  XDataResourceDescriptor* r = Find(name);
  if (type) *type = r ? r->GetResourceType() : kTypeNone;
  return r ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XDataResourceManager::GetTableString(const char* name, uint32_t index, const uint16_t** text,
                                               uint32_t* length) {
  XStringTableResource* r = FindTyped<XStringTableResource>(name);
  return r ? r->GetTableString(index, text, length) : ZEL_E_FAIL;
}

ZelResult XDataResourceManager::ClearSection(uint8_t section) {
  ZelResult result = ZEL_OK;
  // Resources are emptied, not removed: names, slots and hooks stay, so the section can be filled
  // again by adds that allow changes.
  for (const ZelPtr<XDataResourceDescriptor>& r : m_Table) {
    if (!r || r->GetSection() != section) continue;
    switch (r->GetResourceType()) {
      case XDataResourceDescriptor::kString:
        // The value is set through SetValue so that hooks see a text change, while the container
        // case below stores null without calling them.
        static_cast<XStringResource*>(r.Get())->SetValue("");
        break;
      case XDataResourceDescriptor::kContainer:
        static_cast<XContainerResource*>(r.Get())->StoreValue(nullptr);
        break;
      default:
        // Known types that are not handled above keep their values and are no error; only a type
        // number of 8 or more fails, and the walk still goes on.
        if (r->GetResourceType() >= XDataResourceDescriptor::kNone) result = ZEL_E_FAIL;
        break;
    }
  }
  return result;
}

XDataResourceManager* GetDataResourceManager() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XDataResourceManager);
  // The casts go down through IXTypedObject, the base by which the store is a ZelIUnknown. Callers
  // must expect null when the service cannot be had.
  return s ? static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
}
