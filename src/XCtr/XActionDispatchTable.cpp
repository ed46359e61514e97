#include "XCtr/XActionDispatchTable.h"

#include <mutex>

#include "XBase/ComponentRegistry.h"
#include "XBase/ZelClassManagerEvents.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XCtrUnit.h"

ZEL_CLASS_RECORD(XActionDispatchTable, "XActionDispatchTable", CLSID_XActionDispatchTable,
                 &g_XCtrUnit, 0);
ZelClass XActionDispatchTable::s_Class(&s_XActionDispatchTable_Record, nullptr,
                                       &ZelFactory<XActionDispatchTable>, kZelCategoryPlain,
                                       nullptr);

ZEL_BEGIN_INTERFACE_MAP(XActionDispatchTable)
ZEL_INTERFACE_ENTRY(IXActionDispatchTable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// Binding-record modes as a class's table keeps them: 4 makes an entry final (state 1).
uint32_t ClassTableMode(uint32_t mode) {
  static constexpr uint8_t kMap[5] = {0, 0, 2, 3, 1};
  return mode < 5 ? kMap[mode] : 0;
}

// The index of a class that holds a slot in the index table, or -1.
int64_t IndexOf(ZelClass* cls) {
  if (!cls) return -1;
  const uint32_t i = cls->GetClassIndex();
  return XContainerClass::GetClassFromId(i) == cls ? static_cast<int64_t>(i) : -1;
}

constexpr uint32_t kModeLowBits = 3;
bool Spreads(uint32_t mode) { return (mode & kModeLowBits) == 0 || (mode & kModeLowBits) == 2; }
}  // namespace

XDerivedContainerMap::XDerivedContainerMap() {
  for (ZelClass* c = ZelGetInitializedClasses(); c; c = c->GetNextClass()) {
    ZelClass* base = c->GetBaseClass();
    if (!base || base == c) continue;  // roots are their own base
    const int64_t i = IndexOf(c);
    const int64_t parent = IndexOf(base);
    if (i < 0 || parent < 0) continue;
    if (static_cast<size_t>(parent) >= m_Children.size()) m_Children.resize(static_cast<size_t>(parent) + 1);
    m_Children[static_cast<size_t>(parent)].push_back(static_cast<uint32_t>(i));
  }
}

const std::vector<uint32_t>& XDerivedContainerMap::Of(uint32_t index) const {
  static const std::vector<uint32_t> kNone;
  return index < m_Children.size() ? m_Children[index] : kNone;
}

std::shared_ptr<const XDerivedContainerMap> XDerivedContainerMap::Current() {
  struct Kept {
    std::mutex mutex;
    std::shared_ptr<const XDerivedContainerMap> map;
    uint64_t listChanges = 0, indexChanges = 0;
  };
  // Never destroyed: a resource released while the program's statics go may still build a table.
  static Kept* const kept = new Kept;
  const std::lock_guard<std::mutex> hold(kept->mutex);
  const uint64_t listChanges = ZelGetClassListChanges();
  const uint64_t indexChanges = XContainerClass::GetIndexChanges();
  if (!kept->map || listChanges != kept->listChanges || indexChanges != kept->indexChanges) {
    kept->map = std::make_shared<const XDerivedContainerMap>();
    kept->listChanges = listChanges;
    kept->indexChanges = indexChanges;
  }
  return kept->map;
}

std::vector<uint32_t> XDerivedContainerIndices(uint32_t index) {
  if (!XContainerClass::GetClassFromId(index)) return {};
  return XDerivedContainerMap::Current()->Of(index);
}

void XActionDispatchTable::InvalidateAll() {
  for (ZelIUnknown* o = s_Class.GetFirstInstance(); o; o = s_Class.GetNextInstance(o))
    static_cast<XActionDispatchTable*>(static_cast<IXActionDispatchTable*>(o))->Invalidate();
}

void XActionDispatchTable::SetOwnerClass(XActionClass* cls) {
  m_OwnerClass = cls;
  if (cls)
    m_TableFlags |= kClassOwned;
  else
    m_TableFlags &= static_cast<uint8_t>(~kClassOwned);
  Invalidate();
}

ZelResult XActionDispatchTable::AddBinding(ZelClass* containerClass, XActionHandler handler,
                                           uint32_t mode) {
  if (!containerClass) return ZEL_E_POINTER;
  // The class needs its index before the binding can be applied.
  if (!containerClass->IsInitialized()) ZelInitializeClass(containerClass);
  m_Bindings.push_back({containerClass, handler ? handler : &XActionDefaultHandler, mode});
  m_TableFlags &= static_cast<uint8_t>(~(kResolved | kNoBindings));
  return ZEL_OK;
}

ZelResult XActionDispatchTable::RemoveBinding(ZelClass* containerClass, XActionHandler handler) {
  for (auto it = m_Bindings.begin(); it != m_Bindings.end(); ++it) {
    if (it->containerClass != containerClass || it->handler != handler) continue;
    m_Bindings.erase(it);
    if (m_Bindings.empty()) m_TableFlags |= kNoBindings;
    Invalidate();
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

ZelResult XActionDispatchTable::SetParent(XActionDispatchTable* parent) {
  // A table among its own ancestors would resolve forever.
  for (XActionDispatchTable* t = parent; t; t = t->m_Parent.Get())
    if (t == this) return ZEL_E_FAIL;
  m_Parent = parent;  // adds the new reference before releasing the old one
  Invalidate();
  return ZEL_OK;
}

const XActionHandlerTable* XActionDispatchTable::GetHandlerTable() { return &Resolve()->m_Resolved; }

const std::vector<uint8_t>* XActionDispatchTable::GetStateTable() { return &Resolve()->m_States; }

XActionDispatchTable* XActionDispatchTable::Resolve() {
  if (!(m_TableFlags & kResolved)) Build();
  // An action's table without bindings adds nothing: its parent's table is the one in force.
  if ((m_TableFlags & (kClassOwned | kNoBindings)) == kNoBindings && m_Parent) return m_Parent->Resolve();
  return this;
}

void XActionDispatchTable::Build() {
  const bool owned = (m_TableFlags & kClassOwned) != 0;
  const bool ownBindings = (m_TableFlags & kNoBindings) == 0;
  if (!m_Parent && !owned && m_OwnerAction) {
    // An action's table inherits from its class's table.
    if (XActionClass* cls = m_OwnerAction->GetActionClass()) m_Parent = cls->GetDispatchTable();
  }
  m_Resolved.clear();
  m_States.clear();
  if (m_Parent) {
    if (ownBindings || owned) {
      XActionDispatchTable* p = m_Parent->Resolve();
      m_Resolved = p->m_Resolved;
      m_States.resize(p->m_States.size());
      for (size_t i = 0; i < m_States.size(); ++i)
        m_States[i] = static_cast<uint8_t>((p->m_States[i] & kModeLowBits) | kInherited);
    }
  } else {
    // The root (or a table with nothing to inherit from): the default for every class.
    const uint32_t n = XContainerClass::GetIndexTableSize();
    m_Resolved.assign(n, &XActionDefaultHandler);
    m_States.assign(n, kRootState);
  }
  m_TableFlags |= kResolved;

  // The derived classes of every class, listed once for all the entries this table applies.
  std::shared_ptr<const XDerivedContainerMap> derived;
  if (owned) {
    const _ZELGUID* id = m_OwnerClass ? m_OwnerClass->GetClassId() : nullptr;
    if (!id) return;
    for (auto it = ComponentRegistry::Begin(kXComponentKindActionBindings);
         it != ComponentRegistry::End(kXComponentKindActionBindings); ++it) {
      const XComponentData* record = *it;
      if (!record->id || !(*record->id == *id)) continue;
      for (auto* e = static_cast<const XActionBindingRecordEntry*>(record->data[0]); e && e->containerClassId; ++e) {
        if ((e->requirement & ~kXActionCapabilityMask) != 0) continue;
        uint32_t index = 0;
        if (XContainerClass::FindIndexByClassId(*e->containerClassId, &index) < 0) continue;
        ApplyEntry(index, e->handler ? e->handler : &XActionDefaultHandler, ClassTableMode(e->mode), derived);
      }
    }
  } else {
    for (const XActionBindingEntry& b : m_Bindings) {
      const int64_t index = IndexOf(b.containerClass);
      if (index >= 0) ApplyEntry(static_cast<uint32_t>(index), b.handler, b.mode, derived);
    }
  }
}

void XActionDispatchTable::ApplyEntry(uint32_t index, XActionHandler handler, uint32_t mode,
                                      std::shared_ptr<const XDerivedContainerMap>& derived) {
  if (index >= m_Resolved.size()) return;
  const uint8_t s = m_States[index];
  const bool inherited = s >= kInherited;
  bool replace = false;
  bool spread = Spreads(mode);
  switch (s & kModeLowBits) {
    case 1:  // final in this table; inherited final entries still give way
      replace = inherited;
      break;
    case 0:  // open: own entries stop both the replacement and the spreading
      replace = inherited;
      spread = spread && inherited;
      break;
    default:  // 2 and 3 give way only to bindings of modes 2 and 3
      replace = (mode & kModeLowBits) >= 2;
      break;
  }
  if (replace) {
    m_Resolved[index] = handler;
    m_States[index] = static_cast<uint8_t>(mode);
  }
  if (!spread) return;
  if (!derived) derived = XDerivedContainerMap::Current();
  for (uint32_t child : derived->Of(index)) ApplyEntry(child, handler, kSpreadMode, derived);
}
