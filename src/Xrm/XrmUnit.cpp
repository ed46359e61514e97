#include "Xrm/XrmUnit.h"

#include "XBase/XBaseIds.h"
#include "Xrm/XDataBank.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceDetails.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XStringResourceDetails.h"

XUnit g_XrmUnit = {"Xrm", nullptr, nullptr, &GUID_Xrm, 0, 0, false};

void RegisterXrmUnit() { ZelRegisterUnit(&g_XrmUnit); }

void RegisterXrmClasses() {
  ZelRegisterClass(XDataBank::StaticClass());
  ZelRegisterClass(XStringResourceDetails::StaticClass());
  ZelRegisterClass(XResourceDetails::StaticClass());
  ZelRegisterClass(XDataResourceManager::StaticClass());
  ZelRegisterClass(XGraphicalResourceManager::StaticClass());
  ZelRegisterClass(XResourceInstance::StaticClass());
  ZelRegisterClass(XSpriteSetInstance::StaticClass());
  ZelRegisterClass(XMeshInstance::StaticClass());
}
