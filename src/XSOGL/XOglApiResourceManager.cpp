#include "XSOGL/XOglApiResourceManager.h"

#include <algorithm>

#include "XBase/Zelmo.h"
#include "XCtr/XContainer.h"
#include "XS/XGeometry.h"
#include "XS/XTextureStage.h"
#include "XSOGL/XSOglUnit.h"
#include "XSOGL/Xgl.h"

ZEL_CLASS_RECORD(XOglApiResourceManager, "XOglApiResourceManager", CLSID_XOglApiResourceManager, &g_XSOglUnit, 0);
ZelSingletonClass XOglApiResourceManager::s_Class(&s_XOglApiResourceManager_Record, nullptr,
                                                  &ZelFactory<XOglApiResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XOglApiResourceManager)
ZEL_INTERFACE_ENTRY(IXOglApiResourceManager)
ZEL_END_INTERFACE_MAP()

ZelResult XOglApiResource::QueryInterface(const _ZELGUID& iid, void** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (iid != IID_ZelIUnknown) return ZEL_E_NOINTERFACE;
  AddRef();
  *out = static_cast<ZelIUnknown*>(this);
  return ZEL_OK;
}

void XOglApiResource::ZelFinalRelease() {
  if (m_Manager) {
    if (m_Handle) m_Manager->DeleteName(m_Kind, m_Handle);
    if (m_Listed) m_Manager->Unlist(this);
  }
  // Nothing refers to the record any more: its field let it go and the list no longer has it.
  delete this;
}

XOglApiResourceManager::XOglApiResourceManager() {
  ZelIUnknown* service = Zelmo::GetInstance()->GetService(CLSID_XDxFieldManager);
  if (!service) return;
  m_FieldManager = static_cast<IXDxFieldManager*>(service);
  IXDxFieldDescriptor* field = m_FieldManager->FindDescriptor(kFieldName);
  if (!field) field = m_FieldManager->AddRefField(kFieldName);
  void* ref = nullptr;
  if (field && field->QueryInterface(IID_IXDxRefDescriptor, &ref) >= 0 && ref)
    m_Field.Attach(static_cast<IXDxRefDescriptor*>(ref));
}

XOglApiResourceManager::~XOglApiResourceManager() {
  // The records outlive the manager only in their owners' fields: they let go of their names
  // without GL (the context is gone by now) and free themselves when the fields drop them.
  std::vector<XOglApiResource*> records;
  records.swap(m_Records);
  for (XOglApiResource* r : records) {
    r->m_Manager = nullptr;
    r->m_Listed = false;
  }
  if (m_Field)
    for (XOglApiResource* r : records) m_Field->Set(r->GetOwner(), nullptr);
}

XOglApiResourceManager* XOglApiResourceManager::GetService() {
  ZelIUnknown* service = Zelmo::GetInstance()->GetService(CLSID_XOglApiResourceManager);
  return service ? static_cast<XOglApiResourceManager*>(static_cast<IXOglApiResourceManager*>(service)) : nullptr;
}

ZelResult XOglApiResourceManager::Register(XOglApiResource::Kind kind, XContainer* owner, uint32_t handle) {
  if (!owner) return ZEL_E_POINTER;
  if (!m_Field) return ZEL_E_FAIL;
  auto* record = new XOglApiResource(kind, handle, owner, this);
  m_Records.push_back(record);
  // The field holds the one reference; a record it held before is let go (and its name deleted).
  return m_Field->Set(owner, record);
}

ZelResult XOglApiResourceManager::RegisterTexture(XContainer* owner, uint32_t name) {
  return Register(XOglApiResource::kTexture, owner, name);
}

ZelResult XOglApiResourceManager::RegisterDisplayList(XContainer* owner, uint32_t list) {
  return Register(XOglApiResource::kDisplayList, owner, list);
}

void XOglApiResourceManager::Unlist(XOglApiResource* record) {
  record->m_Listed = false;
  auto it = std::find(m_Records.begin(), m_Records.end(), record);
  if (it != m_Records.end()) m_Records.erase(it);
}

void XOglApiResourceManager::ZeroOwnerHandle(XOglApiResource::Kind kind, XContainer* owner) {
  ZelClass* cls = owner->GetClass();
  if (kind == XOglApiResource::kTexture && cls && cls->IsKindOf(XTextureStage::StaticClass()))
    static_cast<XTextureStage*>(owner)->SetApiHandle(0);
  else if (kind == XOglApiResource::kDisplayList && cls && cls->IsKindOf(XGeometry::StaticClass()))
    static_cast<XGeometry*>(owner)->m_DisplayList = 0;
}

ZelResult XOglApiResourceManager::Unregister(XOglApiResource::Kind kind, XContainer* owner) {
  for (XOglApiResource* r : m_Records) {
    if (r->GetOwner() != owner || r->GetKind() != kind) continue;
    Unlist(r);
    ZeroOwnerHandle(kind, owner);
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

ZelResult XOglApiResourceManager::UnregisterTexture(XContainer* owner) {
  return Unregister(XOglApiResource::kTexture, owner);
}

ZelResult XOglApiResourceManager::UnregisterDisplayList(XContainer* owner) {
  return Unregister(XOglApiResource::kDisplayList, owner);
}

ZelResult XOglApiResourceManager::ReleaseAll() {
  while (!m_Records.empty()) {
    XOglApiResource* first = m_Records.front();
    // The owner lives on and must make its name again: its handle is zeroed while it is known
    // to be alive, then its field lets the record go, which deletes the name.
    ZeroOwnerHandle(first->GetKind(), first->GetOwner());
    if (m_Field) m_Field->Set(first->GetOwner(), nullptr);
    if (!m_Records.empty() && m_Records.front() == first) {
      // Its field did not hold it: the record goes off the list with its name deleted, and
      // frees itself when whoever holds it lets go.
      DeleteName(first->GetKind(), first->GetHandle());
      first->m_Handle = 0;
      Unlist(first);
    }
  }
  return ZEL_OK;
}

uint32_t XOglApiResourceManager::GetHandle(XContainer* owner) {
  if (!owner || !m_Field) return 0;
  ZelIUnknown* value = m_Field->Get(owner);
  return value ? static_cast<XOglApiResource*>(value)->GetHandle() : 0;
}

void XOglApiResourceManager::DeleteName(XOglApiResource::Kind kind, uint32_t handle) {
  if (!XglOnContextThread()) {
    const std::lock_guard<std::mutex> hold(m_PendingLock);
    m_Pending.emplace_back(kind, handle);
    return;
  }
  if (kind == XOglApiResource::kDisplayList)
    Xgl().DeleteLists(handle, 1);
  else
    Xgl().DeleteTextures(1, &handle);
}

void XOglApiResourceManager::DeletePending() {
  std::vector<std::pair<XOglApiResource::Kind, uint32_t>> pending;
  {
    const std::lock_guard<std::mutex> hold(m_PendingLock);
    if (m_Pending.empty()) return;
    pending.swap(m_Pending);
  }
  for (const auto& [kind, handle] : pending) DeleteName(kind, handle);
  // Keep the queue's storage for the next time.
  const std::lock_guard<std::mutex> hold(m_PendingLock);
  if (m_Pending.empty()) {
    pending.clear();
    m_Pending.swap(pending);
  }
}

uint32_t XOglApiResourceManager::GetPendingCount() {
  const std::lock_guard<std::mutex> hold(m_PendingLock);
  return static_cast<uint32_t>(m_Pending.size());
}
