#include "Xrm/XrmUnit.h"

#include "XBase/XBaseIds.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceManager.h"

XUnit g_XrmUnit = {"Xrm", nullptr, nullptr, &GUID_Xrm, 0, 0, false};

void RegisterXrmUnit() { ZelRegisterUnit(&g_XrmUnit); }

void RegisterXrmClasses() {
  ZelRegisterClass(XResourceManager::StaticClass());
  ZelRegisterClass(XDataResourceManager::StaticClass());
  ZelRegisterClass(XGraphicalResourceManager::StaticClass());
}
