/*
 * Fills the class registry for the resource unit. One call hands over the unit record by address,
 * and a separate call hands over the unit's class objects one by one, so a start-up sequence needs
 * both. The header of the ZelHelp unit describes its matching call as queuing classes for engine
 * start, so these calls belong before the classes are initialised.
 */
#include "Xrm/XrmUnit.h"

#include "XBase/XBaseIds.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XColorResourceDetails.h"
#include "Xrm/XContainerResourceDetails.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XDataBank.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFloatResourceDetails.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XIntResourceDetails.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XParticleSetDescriptor.h"
#include "Xrm/XResourceDetails.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XStringResourceDetails.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XUintResourceDetails.h"
#include "Xrm/XVectorResourceDetails.h"

// The record is registered by address, so it is a global that lives as long as the process, not a
// local of the function below.
XUnit g_XrmUnit = {"Xrm", nullptr, nullptr, &GUID_Xrm, 0, 0, false};

void RegisterXrmUnit() { ZelRegisterUnit(&g_XrmUnit); }

// The unit's class objects in their registration order: the bank, the value records from the
// most derived to their base, the resource descriptors, then the managers.
void RegisterXrmClasses() {
  ZelRegisterClass(XDataBank::StaticClass());
  ZelRegisterClass(XColorResourceDetails::StaticClass());
  ZelRegisterClass(XContainerResourceDetails::StaticClass());
  ZelRegisterClass(XVectorResourceDetails::StaticClass());
  ZelRegisterClass(XFloatResourceDetails::StaticClass());
  ZelRegisterClass(XStringResourceDetails::StaticClass());
  ZelRegisterClass(XUintResourceDetails::StaticClass());
  ZelRegisterClass(XIntResourceDetails::StaticClass());
  // The base of the value records closes their group; a new value record goes above this line to
  // keep derived classes ahead of it.
  ZelRegisterClass(XResourceDetails::StaticClass());
  ZelRegisterClass(XTextDescriptor::StaticClass());
  ZelRegisterClass(XSpriteSetDescriptor::StaticClass());
  ZelRegisterClass(XParticleSetDescriptor::StaticClass());
  ZelRegisterClass(XNullDescriptor::StaticClass());
  ZelRegisterClass(XMeshDescriptor::StaticClass());
  ZelRegisterClass(XCustomDescriptor::StaticClass());
  ZelRegisterClass(XBitmapDescriptor::StaticClass());
  // Closes the descriptor group in the same way.
  ZelRegisterClass(XBaseResourceDescriptor::StaticClass());
  ZelRegisterClass(XGraphicalResourceManager::StaticClass());
  ZelRegisterClass(XBundleStringTables::StaticClass());
  ZelRegisterClass(XDataResourceManager::StaticClass());
}
