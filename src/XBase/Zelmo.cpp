/*
 * Keeps three maps from id to pointer, for types, classes and services, behind one instance made
 * on demand. Type and class entries are plain pointers, while each service entry owns one
 * reference. Creation finds the class by id and asks it for an object whose count starts at 0, so
 * the first reference taken on it decides its life. Code that gives up a service takes its entry
 * out of the map before the Release, because that Release can run a destructor that calls back
 * here.
 */
#include "XBase/Zelmo.h"

#include <iterator>
#include <vector>

#include "XBase/TypeInfo.h"
#include "XBase/ZelClass.h"

namespace {
// Not counted as a reference: the constructor sets it and the destructor clears it.
Zelmo* g_Zelmo = nullptr;
}

// ---- GuidMapBase --------------------------------------------------------------------------

void GuidMapBase::Insert(const _ZELGUID* key, void* value) {
  auto it = m_Map.find(key);
  if (it != m_Map.end()) {
    // Keep the newest key pointer too: the older one may belong to an unloaded object.
    m_Map.erase(it);
  }
  m_Map.emplace(key, value);
}

// The map compares the GUIDs behind the pointers, so the address of the caller's key serves for
// the search and need not be the one stored.
void* GuidMapBase::Find(const _ZELGUID& key) const {
  auto it = m_Map.find(&key);
  return it == m_Map.end() ? nullptr : it->second;
}

ZelResult GuidMapBase::Erase(const _ZELGUID& key) {
  auto it = m_Map.find(&key);
  if (it == m_Map.end()) return ZEL_E_FAIL;
  m_Map.erase(it);
  return ZEL_OK;
}

// Walks the ordered map from its start, so the cost grows with index. Positions shift when an
// entry is inserted or erased, so an index is good only while the map stays unchanged.
void* GuidMapBase::GetAt(uint32_t index) const {
  if (index >= m_Map.size()) return nullptr;
  return std::next(m_Map.begin(), index)->second;
}

const _ZELGUID* GuidMapBase::GetKeyAt(uint32_t index) const {
  if (index >= m_Map.size()) return nullptr;
  return std::next(m_Map.begin(), index)->first;
}

// ---- Zelmo --------------------------------------------------------------------------------

ZEL_BEGIN_INTERFACE_MAP(Zelmo)
ZEL_INTERFACE_ENTRY(IZelmo)
ZEL_INTERFACE_ENTRY(IXTypeResolver)
ZEL_END_INTERFACE_MAP()

IZelmo* Zelmo::GetInstance() {
  if (!g_Zelmo) {
    void* mem = ZelAlloc(sizeof(Zelmo));
    new (mem) Zelmo();  // the constructor records itself as the current manager
  }
  return g_Zelmo;
}

IZelmo* Zelmo::PeekInstance() { return g_Zelmo; }

Zelmo::Zelmo() : m_MachineName("localhost") { g_Zelmo = this; }

Zelmo::~Zelmo() {
  // Services go while g_Zelmo still points here, so a service destructor that asks for the manager
  // gets this one and does not construct another.
  ReleaseAllServices();
  if (g_Zelmo == this) g_Zelmo = nullptr;
}

void Zelmo::ReleaseAllServices() {
  // Take the entries out first: a service's destructor may call back into the registry.
  std::vector<ZelIUnknown*> services;
  for (uint32_t i = 0; i < m_Services.Count(); ++i)
    services.push_back(static_cast<ZelIUnknown*>(m_Services.GetAt(i)));
  m_Services.Clear();
  for (ZelIUnknown* s : services) s->Release();
}

ZelResult Zelmo::RegisterType(XBase::TypeInfo* type) {
  const _ZELGUID* id = type ? XBase::GetMemberGuid(type) : nullptr;
  if (!id) return ZEL_E_FAIL;
  m_Types.Insert(id, type);
  return ZEL_OK;
}

ZelResult Zelmo::UnregisterType(XBase::TypeInfo* type) {
  const _ZELGUID* id = type ? XBase::GetMemberGuid(type) : nullptr;
  if (!id) return ZEL_E_FAIL;
  return m_Types.Erase(*id);
}

XBase::TypeInfo* Zelmo::FindType(const _ZELGUID& id) {
  return static_cast<XBase::TypeInfo*>(m_Types.Find(id));
}

XBase::TypeInfo* Zelmo::GetTypeAt(uint32_t index) {
  return static_cast<XBase::TypeInfo*>(m_Types.GetAt(index));
}

ZelResult Zelmo::RegisterClass(ZelClass* cls) {
  const _ZELGUID* id = cls ? cls->GetClassId() : nullptr;
  if (!id) return ZEL_E_FAIL;
  m_Classes.Insert(id, cls);
  // The call converts cls to TypeInfo* before the map stores it untyped. FindType casts back to
  // TypeInfo* and FindClass to ZelClass*, so each map must be filled with exactly the pointer type
  // it is read as.
  return RegisterType(cls);
}

ZelResult Zelmo::UnregisterClass(ZelClass* cls) {
  const _ZELGUID* id = cls ? cls->GetClassId() : nullptr;
  if (!id) return ZEL_E_FAIL;
  // This result is dropped: the caller learns only whether the type entry was there.
  m_Classes.Erase(*id);
  return UnregisterType(cls);
}

ZelClass* Zelmo::FindClass(const _ZELGUID& id) { return static_cast<ZelClass*>(m_Classes.Find(id)); }

ZelClass* Zelmo::GetClassAt(uint32_t index) {
  return static_cast<ZelClass*>(m_Classes.GetAt(index));
}

ZelResult Zelmo::SetMachineName(const XString& name) {
  m_MachineName = name;
  return ZEL_OK;
}
ZelResult Zelmo::GetMachineName(XString& name) {
  name = m_MachineName;
  return ZEL_OK;
}
ZelResult Zelmo::SetSecondName(const XString& name) {
  m_SecondName = name;
  return ZEL_OK;
}
ZelResult Zelmo::GetSecondName(XString& name) {
  name = m_SecondName;
  return ZEL_OK;
}
ZelResult Zelmo::SetApplicationName(const XString& name) {
  m_ApplicationName = name;
  return ZEL_OK;
}
ZelResult Zelmo::GetApplicationName(XString& name) {
  name = m_ApplicationName;
  return ZEL_OK;
}

ZelIUnknown* Zelmo::CreateInstance(const _ZELGUID& clsid) {
  ZelClass* cls = FindClass(clsid);
  return cls ? cls->CreateInstance() : nullptr;
}

ZelResult Zelmo::CreateInstance(const _ZELGUID& clsid, const _ZELGUID& iid, void** out) {
  if (!out) return ZEL_E_POINTER;
  ZelIUnknown* obj = CreateInstance(clsid);
  if (!obj) {
    *out = nullptr;
    return ZEL_E_FAIL;
  }
  // On success the reference added by QueryInterface is the object's only one, and it belongs to
  // the caller.
  ZelResult r = obj->QueryInterface(iid, out);
  if (r < 0) {
    // A fresh object has count 0: one AddRef and Release destroy it.
    obj->AddRef();
    obj->Release();
  }
  return r;
}

// A service found here comes without an added reference. An object created here is not registered,
// so a second call with the same unregistered id creates another one.
ZelIUnknown* Zelmo::GetService(const _ZELGUID& clsid) {
  if (ZelIUnknown* s = FindService(clsid)) return s;
  return CreateInstance(clsid);
}

ZelIUnknown* Zelmo::FindService(const _ZELGUID& clsid) {
  return static_cast<ZelIUnknown*>(m_Services.Find(clsid));
}

ZelResult Zelmo::RegisterService(const _ZELGUID& clsid, ZelIUnknown* service) {
  if (!service) return ZEL_E_POINTER;
  // Taking the new reference first lets the same object be registered again: a count of 1 goes to
  // 2, then the Release of old brings it back to 1.
  service->AddRef();
  ZelIUnknown* old = FindService(clsid);
  // The map keeps the address of clsid, not a copy, so the caller's GUID must outlive the entry.
  m_Services.Insert(&clsid, service);
  if (old) old->Release();
  return ZEL_OK;
}

ZelResult Zelmo::UnregisterService(const _ZELGUID& clsid, ZelIUnknown* service) {
  // The registry gives up the reference it holds, on the object it holds: a caller that passes
  // another object (or none) neither leaks the service nor loses a reference of its own. An
  // unknown id releases nothing.
  (void)service;
  ZelIUnknown* held = FindService(clsid);
  if (!held) return ZEL_E_FAIL;
  m_Services.Erase(clsid);
  held->Release();
  return ZEL_OK;
}

namespace {
// The count before a probe: the value AddRef returns.
uint32_t ProbeCount(ZelIUnknown* obj) {
  // The registry's own reference keeps the count above zero here, so the Release cannot destroy a
  // registered service. A result of 1 means nobody else holds it.
  uint32_t n = obj->AddRef();
  obj->Release();
  return n;
}
}  // namespace

ZelResult Zelmo::ReleaseServiceIfUnused(const _ZELGUID& clsid) {
  ZelIUnknown* s = FindService(clsid);
  if (!s) return ZEL_E_FAIL;
  // Someone besides the registry holds the service: it stays registered, and the result still
  // counts as success.
  if (ProbeCount(s) != 1) return ZEL_S_FALSE;
  m_Services.Erase(clsid);
  s->Release();
  return ZEL_OK;
}

ZelResult Zelmo::ReleaseUnusedServices() {
  // Destroying one service can free another, so passes repeat until one releases nothing. If A
  // holds B and B comes first in key order, pass one keeps B (count 2) and releases A, pass two
  // releases B (count now 1), and pass three ends the loop.
  for (;;) {
    bool released = false;
    GuidMapBase kept;
    std::vector<std::pair<const _ZELGUID*, ZelIUnknown*>> entries;
    for (uint32_t i = 0; i < m_Services.Count(); ++i)
      entries.emplace_back(m_Services.GetKeyAt(i), static_cast<ZelIUnknown*>(m_Services.GetAt(i)));
    // The live map is empty during the pass, so a destructor can register services without
    // disturbing the loop, but a lookup from it does not find the services being examined.
    m_Services.Clear();
    for (auto& [id, s] : entries) {
      if (ProbeCount(s) == 1) {
        s->Release();
        released = true;
      } else {
        kept.Insert(id, s);
      }
    }
    // A destructor may have registered something meanwhile: keep it too.
    for (uint32_t i = 0; i < m_Services.Count(); ++i)
      kept.Insert(m_Services.GetKeyAt(i), m_Services.GetAt(i));
    m_Services = kept;
    if (!released) break;
  }
  return ZEL_OK;
}

ZelClass* Zelmo::FindClassByName(const char* name) { return ZelFindClassByName(name, false); }
ZelClass* Zelmo::FindClassByGuid(const _ZELGUID& clsid) { return FindClass(clsid); }

ZelIUnknown* ZelCreateInstance(const _ZELGUID& clsid) {
  return Zelmo::GetInstance()->CreateInstance(clsid);
}

ZelResult ZelCreateInstance(const _ZELGUID& clsid, const _ZELGUID& iid, void** out) {
  return Zelmo::GetInstance()->CreateInstance(clsid, iid, out);
}
