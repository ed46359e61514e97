#include "Xrm/XGraphicalResourceManager.h"

#include <cstring>

#include "XBase/IXStorage.h"
#include "XBase/XLog.h"
#include "XBase/ZelSettings.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XGraphicalResourceManager, "XGraphicalResourceManager",
                 CLSID_XGraphicalResourceManager, &g_XrmUnit, 0);
ZelSingletonClass XGraphicalResourceManager::s_Class(&s_XGraphicalResourceManager_Record, nullptr,
                                                     &ZelFactory<XGraphicalResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XGraphicalResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// Whether a file of that storage name can be opened for reading.
bool FileExists(const char* name) {
  IXStorage* storage = GetDefaultStorage();
  if (!storage || !name) return false;
  IXStream* stream = nullptr;
  if (storage->OpenStream(name, kXStorageRead, &stream) < 0 || !stream) return false;
  stream->Release();
  return true;
}
}  // namespace

XGraphicalResourceManager::XGraphicalResourceManager() {
  static const char* const kKeys[kResourceKinds] = {
      "GRM.MaxBitmaps", "GRM.MaxMeshes", "GRM.MaxCustom", "GRM.MaxSpriteSets",
      "GRM.MaxParticleSets", "GRM.MaxText", "GRM.MaxNulls"};
  for (uint32_t i = 0; i < kResourceKinds; ++i) ZelGetSetting(kKeys[i], m_Capacity[i]);
  std::memset(m_SceneFlags, 1, sizeof(m_SceneFlags));
}

XGraphicalResourceManager::~XGraphicalResourceManager() {
  for (XResourceDescriptor* d : m_Descriptors) delete d;
}

ZelResult XGraphicalResourceManager::LoadBundle(const char* name) {
  if (!name) return ZEL_E_POINTER;
  const bool found = FileExists(name);
  m_BundleEvents.push_back({XString(name), true, found});
  m_Loaded.emplace_back(name);
  if (!found) {
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Bundle %s not found: nothing loaded from it\n", name);
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::UnloadBundle(const char* name) {
  if (!name) return ZEL_E_POINTER;
  m_BundleEvents.push_back({XString(name), false, true});
  for (auto it = m_Loaded.begin(); it != m_Loaded.end(); ++it) {
    if (*it == name) {
      m_Loaded.erase(it);
      return ZEL_OK;
    }
  }
  return ZEL_E_FAIL;
}

ZelResult XGraphicalResourceManager::LoadBundleStrings(const char* name) {
  if (!name) return ZEL_E_POINTER;
  m_BundleStrings = name;
  if (!FileExists(name)) {
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Bundle strings %s not found\n", name);
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::SetSceneIndex(const char* name, int32_t bin) {
  if (!name || bin < 0 || bin >= kSceneCount) return ZEL_E_FAIL;
  m_SceneNames[name] = bin;
  return ZEL_OK;
}

int32_t XGraphicalResourceManager::GetSceneIndex(const char* name) const {
  auto it = m_SceneNames.find(name ? name : "");
  return it == m_SceneNames.end() ? -1 : it->second;
}

ZelResult XGraphicalResourceManager::SetSceneFlag(int32_t bin, uint8_t value) {
  if (bin < 0 || bin >= kSceneCount) return ZEL_E_FAIL;
  m_SceneFlags[bin] = value;
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::RegisterCreator(CreatorKind kind, const char* name, XResourceCreatorFn fn) {
  if (!name || !fn) return ZEL_E_FAIL;
  auto key = std::make_pair(static_cast<uint8_t>(kind), std::string(name));
  if (m_Creators.count(key)) return ZEL_E_FAIL;
  m_Creators[key] = fn;
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::RegisterConverter(const char* name, XResourceCreatorFn fn) {
  return RegisterCreator(kConverter, name, fn);
}
ZelResult XGraphicalResourceManager::RegisterDescriptorCreator(const char* name, XResourceCreatorFn fn) {
  return RegisterCreator(kDescriptorCreator, name, fn);
}
ZelResult XGraphicalResourceManager::RegisterInstanceCreator(const char* name, XResourceCreatorFn fn) {
  return RegisterCreator(kInstanceCreator, name, fn);
}

XResourceCreatorFn XGraphicalResourceManager::GetCreator(CreatorKind kind, const char* name) const {
  auto it = m_Creators.find(std::make_pair(static_cast<uint8_t>(kind), std::string(name ? name : "")));
  return it == m_Creators.end() ? nullptr : it->second;
}

ZelResult XGraphicalResourceManager::SetRenderedSceneRange(int32_t first, int32_t last) {
  if (first < 0 || last < 0 || first >= kSceneCount || last >= kSceneCount) return ZEL_E_FAIL;
  m_RenderedFirst = first;
  m_RenderedLast = last;
  return ZEL_OK;
}

XResourceDescriptor* XGraphicalResourceManager::AddDescriptor(const XResourceDescriptor& descriptor) {
  if (XResourceDescriptor* old = FindDescriptor(descriptor.name.c_str())) {
    *old = descriptor;
    return old;
  }
  m_Descriptors.push_back(new XResourceDescriptor(descriptor));
  return m_Descriptors.back();
}

XResourceDescriptor* XGraphicalResourceManager::FindDescriptor(const char* name) {
  if (!name) return nullptr;
  for (XResourceDescriptor* d : m_Descriptors)
    if (d->name == name) return d;
  return nullptr;
}

ZelResult XGraphicalResourceManager::CreateInstance(const char* name, XResourceInstance** out, int32_t sceneBin,
                                                    uint32_t) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  XResourceDescriptor* d = FindDescriptor(name);
  if (!d || (d->kind != kSpriteSetKind && d->kind != kMeshKind && d->kind != kTextKind)) return ZEL_E_FAIL;
  const _ZELGUID& clsid = d->kind == kMeshKind   ? CLSID_XMeshInstance
                          : d->kind == kTextKind ? CLSID_XTextInstance
                                                 : CLSID_XSpriteSetInstance;
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  if (!obj) return ZEL_E_FAIL;
  ZelPtr<XResourceInstance> instance(static_cast<XResourceInstance*>(static_cast<IXTypedObject*>(obj)));
  instance->SetResourceName(name);
  instance->SetSceneBin(sceneBin);
  if (d->kind == kMeshKind) {
    if (static_cast<XMeshInstance*>(instance.Get())->SetSource(d->clips, d->locators) < 0) return ZEL_E_FAIL;
  } else if (d->kind == kTextKind) {
    // A text starts empty, left-justified, in white.
  } else {
    static_cast<XSpriteSetInstance*>(instance.Get())->SetSource(d->textureWidth, d->textureHeight, sceneBin);
  }
  *out = instance.Detach();
  return ZEL_OK;
}

bool XGraphicalResourceManager::AcquireCustomInstance() {
  if (IsCustomPoolFull()) return false;
  ++m_CustomInUse;
  return true;
}

void XGraphicalResourceManager::ReleaseCustomInstance() {
  if (m_CustomInUse > 0) --m_CustomInUse;
}

XGraphicalResourceManager* GetGraphicalResourceManager() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XGraphicalResourceManager);
  return s ? static_cast<XGraphicalResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
}

ZelResult GrmLoadBundle(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->LoadBundle(name) : ZEL_E_FAIL;
}

ZelResult GrmUnloadBundle(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->UnloadBundle(name) : ZEL_E_FAIL;
}

XResourceDescriptor* GrmFindDescriptor(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->FindDescriptor(name) : nullptr;
}

ZelResult GrmCreateInstance(const char* name, XResourceInstance** out, int32_t sceneBin, uint32_t flag) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  if (!grm) {
    if (out) *out = nullptr;
    return ZEL_E_FAIL;
  }
  return grm->CreateInstance(name, out, sceneBin, flag);
}
