#include "XCtr/XActionClass.h"

#include <sigc++/connection.h>
#include <sigc++/functors/ptr_fun.h>

#include "XBase/ComponentRegistry.h"
#include "XBase/XActionRebuild.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClassManagerEvents.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XContainerEvents.h"

namespace {
// The global list of action classes. A plain array: class objects are static and leave the
// list in their destructors, which may run after any destructible list would be gone.
XActionClass* g_ActionClasses[kXActionMaxClasses] = {};
uint32_t g_ActionClassCount = 0;  // positions in use, free slots included

// Building can ask for building again (creating a class's first dispatch table initialises the
// table class, which announces itself): such requests wait for the running build to end.
bool g_Building = false;
bool g_BuildAgain = false;

sigc::connection g_ClassConnection;
sigc::connection g_IndicesConnection;

constexpr uint32_t kRenderLockTimeoutMs = 10000;

bool IsListed(const XActionClass* cls) {
  const uint32_t i = cls->GetClassIndex();
  return i < g_ActionClassCount && g_ActionClasses[i] == cls;
}

void OnClassInitialized(ZelClass*) { XActionClass::RebuildAll(); }
void OnIndicesChanged() { XActionClass::RebuildAll(); }
}  // namespace

XActionClass::XActionClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
                           ZelClassInitFn init)
    : ZelClass(record, base, factory, kZelCategoryAction, init) {}

XActionClass::~XActionClass() {
  if (IsListed(this)) g_ActionClasses[GetClassIndex()] = nullptr;
  // Class objects are destroyed at process exit, when the table's own class object may be gone
  // already: the table is left to the end of the process instead of being released.
  if (m_DispatchTable) m_DispatchTable->SetOwnerClass(nullptr);
  (void)m_DispatchTable.Detach();
}

ZelResult XActionClass::Initialize(ZelClass* zcls) {
  auto* cls = dynamic_cast<XActionClass*>(zcls);
  if (!cls) return ZEL_E_FAIL;
  if (!IsListed(cls)) {
    uint32_t slot = 0;
    while (slot < g_ActionClassCount && g_ActionClasses[slot]) ++slot;
    if (slot == g_ActionClassCount) {
      if (slot >= kXActionMaxClasses) return ZEL_E_FAIL;
      ++g_ActionClassCount;
    }
    g_ActionClasses[slot] = cls;
    cls->SetClassIndex(slot);
  }
  if (ZelIsActionRebuildOn()) BuildGuarded(cls);
  return ZEL_OK;
}

XActionClass* XActionClass::GetBaseActionClass() const {
  ZelClass* base = GetBaseClass();
  if (!base || base == this) return nullptr;
  return dynamic_cast<XActionClass*>(base);
}

XActionDispatchTable* XActionClass::GetDispatchTable() {
  if (!m_DispatchTable) {
    ZelIUnknown* obj = XActionDispatchTable::StaticClass()->CreateInstance();
    // Creating the first table may have run a build that made this class's table already.
    if (m_DispatchTable) {
      if (obj) {  // count 0: one reference taken and dropped frees it
        obj->AddRef();
        obj->Release();
      }
    } else if (obj) {
      auto* table = static_cast<XActionDispatchTable*>(static_cast<IXActionDispatchTable*>(obj));
      m_DispatchTable = table;
      table->SetOwnerClass(this);
      if (XActionClass* base = GetBaseActionClass()) table->SetParent(base->GetDispatchTable());
    }
  }
  return m_DispatchTable.Get();
}

XActionHandler XActionClass::GetHandler(uint32_t index) const {
  return index < m_Handlers.size() && m_Handlers[index] ? m_Handlers[index] : &XActionDefaultHandler;
}

void XActionClass::Build() {
  if (ZelLockRenderContext(kRenderLockTimeoutMs) < 0) return;
  XActionDispatchTable* table = GetDispatchTable();

  // Start from the default (root) or from the base class, whose kept entries stay kept.
  const uint32_t n = XContainerClass::GetIndexTableSize();
  const XActionClass* base = GetBaseActionClass();
  m_Handlers.assign(n, &XActionDefaultHandler);
  m_States.assign(n, kStateOpen);
  if (base) {
    for (uint32_t i = 0; i < n && i < base->m_Handlers.size(); ++i) {
      m_Handlers[i] = base->m_Handlers[i];
      if (base->m_States[i] == kStateKeep) m_States[i] = kStateKeep;
    }
  }

  // The class's own binding records.
  if (const _ZELGUID* id = GetClassId()) {
    for (auto it = ComponentRegistry::Begin(kXComponentKindActionBindings);
         it != ComponentRegistry::End(kXComponentKindActionBindings); ++it) {
      const XComponentData* record = *it;
      if (!record->id || !(*record->id == *id)) continue;
      for (auto* e = static_cast<const XActionBindingRecordEntry*>(record->data[0]); e && e->containerClassId; ++e) {
        if ((e->requirement & ~kXActionCapabilityMask) != 0) continue;
        uint32_t index = 0;
        if (XContainerClass::FindIndexByClassId(*e->containerClassId, &index) < 0) continue;
        SetHandler(index, e->handler ? e->handler : &XActionDefaultHandler, e->mode);
      }
    }
  }

  for (ZelIUnknown* o = GetFirstInstance(); o; o = GetNextInstance(o))
    if (auto* action = dynamic_cast<XActionBase*>(o)) action->RefreshHandlerTable();

  for (ZelClass* c = ZelGetInitializedClasses(); c; c = c->GetNextClass()) {
    auto* derived = dynamic_cast<XActionClass*>(c);
    if (derived && derived != this && derived->GetBaseClass() == this) derived->Build();
  }

  if (table) table->GetHandlerTable();
  ZelUnlockRenderContext();
}

void XActionClass::SetHandler(uint32_t index, XActionHandler handler, uint32_t mode) {
  if (index >= m_Handlers.size()) return;
  const uint8_t s = m_States[index];
  if (s == kStateFinal) return;
  if (s == kStateKeep && mode == 0) return;
  m_Handlers[index] = handler;
  m_States[index] = static_cast<uint8_t>(mode);
  for (uint32_t child : XDerivedContainerIndices(index))
    if (m_States[child] == kStateOpen) SetHandler(child, handler, 0);
}

void XActionClass::BuildGuarded(XActionClass* cls) {
  if (g_Building) {
    g_BuildAgain = true;  // the full rebuild that follows reaches cls too
    return;
  }
  g_Building = true;
  cls->Build();
  while (g_BuildAgain) {
    g_BuildAgain = false;
    XActionDispatchTable::InvalidateAll();
    if (IsListed(&XAction::s_Class)) XAction::s_Class.Build();
  }
  g_Building = false;
}

void XActionClass::RebuildAll() {
  XActionDispatchTable::InvalidateAll();
  if (!ZelIsActionRebuildOn() || !IsListed(&XAction::s_Class)) return;
  BuildGuarded(&XAction::s_Class);
}

XActionClass* XActionClass::GetActionClass(uint32_t index) {
  return index < g_ActionClassCount ? g_ActionClasses[index] : nullptr;
}

uint32_t XActionClass::GetActionClassCount() { return g_ActionClassCount; }

ZelResult XActionClass::StartUnit() {
  if (!g_ClassConnection.connected())
    g_ClassConnection = ZelGetClassManagerEvents()->classInitialized.connect(sigc::ptr_fun(&OnClassInitialized));
  if (!g_IndicesConnection.connected())
    g_IndicesConnection = GetContainerEvents()->indicesChanged.connect(sigc::ptr_fun(&OnIndicesChanged));
  ZelSetActionRebuildHook(&XActionClass::RebuildAll);
  return ZEL_OK;
}

ZelResult XActionClass::ShutdownUnit() {
  ZelSetActionRebuildHook(nullptr);
  g_ClassConnection.disconnect();
  g_IndicesConnection.disconnect();
  for (uint32_t i = 0; i < g_ActionClassCount; ++i) g_ActionClasses[i] = nullptr;
  g_ActionClassCount = 0;
  return ZEL_OK;
}
