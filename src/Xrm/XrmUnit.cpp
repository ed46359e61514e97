#include "Xrm/XrmUnit.h"

#include "XBase/XBaseIds.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XDataBank.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XParticleSetDescriptor.h"
#include "Xrm/XResourceDetails.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XStringResourceDetails.h"
#include "Xrm/XTextDescriptor.h"

XUnit g_XrmUnit = {"Xrm", nullptr, nullptr, &GUID_Xrm, 0, 0, false};

void RegisterXrmUnit() { ZelRegisterUnit(&g_XrmUnit); }

void RegisterXrmClasses() {
  ZelRegisterClass(XDataBank::StaticClass());
  ZelRegisterClass(XStringResourceDetails::StaticClass());
  ZelRegisterClass(XResourceDetails::StaticClass());
  ZelRegisterClass(XTextDescriptor::StaticClass());
  ZelRegisterClass(XSpriteSetDescriptor::StaticClass());
  ZelRegisterClass(XParticleSetDescriptor::StaticClass());
  ZelRegisterClass(XNullDescriptor::StaticClass());
  ZelRegisterClass(XMeshDescriptor::StaticClass());
  ZelRegisterClass(XCustomDescriptor::StaticClass());
  ZelRegisterClass(XBitmapDescriptor::StaticClass());
  ZelRegisterClass(XBaseResourceDescriptor::StaticClass());
  ZelRegisterClass(XGraphicalResourceManager::StaticClass());
  ZelRegisterClass(XBundleStringTables::StaticClass());
  ZelRegisterClass(XDataResourceManager::StaticClass());
}
