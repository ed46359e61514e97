#include "Xrm/XDataResourceManager.h"

#include "XBase/ZelSettings.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XDataResourceManager, "XDataResourceManager", CLSID_XDataResourceManager,
                 &g_XrmUnit, 0);
ZelSingletonClass XDataResourceManager::s_Class(&s_XDataResourceManager_Record, nullptr,
                                                &ZelFactory<XDataResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XDataResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XDataResourceManager::XDataResourceManager() {
  ZelGetSetting("DRM.MaxInstances", m_MaxInstances);
  ZelGetSetting("DRM.MaxHooks", m_MaxHooks);
}

ZelResult XDataResourceManager::Initialize() {
  ++m_Initializations;
  return ZEL_OK;
}
