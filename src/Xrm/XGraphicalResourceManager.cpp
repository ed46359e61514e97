#include "Xrm/XGraphicalResourceManager.h"

#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XGraphicalResourceManager, "XGraphicalResourceManager",
                 CLSID_XGraphicalResourceManager, &g_XrmUnit, 0);
ZelSingletonClass XGraphicalResourceManager::s_Class(&s_XGraphicalResourceManager_Record, nullptr,
                                                     &ZelFactory<XGraphicalResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XGraphicalResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XGraphicalResourceManager::XGraphicalResourceManager() {
  static const char* const kKeys[kResourceKinds] = {
      "GRM.MaxBitmaps", "GRM.MaxMeshes", "GRM.MaxCustom", "GRM.MaxSpriteSets",
      "GRM.MaxParticleSets", "GRM.MaxText", "GRM.MaxNulls"};
  for (uint32_t i = 0; i < kResourceKinds; ++i) ZelGetSetting(kKeys[i], m_Capacity[i]);
}

XGraphicalResourceManager* GetGraphicalResourceManager() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XGraphicalResourceManager);
  return s ? static_cast<XGraphicalResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
}
