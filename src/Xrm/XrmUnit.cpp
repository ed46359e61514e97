#include "Xrm/XrmUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XrmUnit = {"Xrm", nullptr, nullptr, &GUID_Xrm, 0, 0, false};

void RegisterXrmUnit() { ZelRegisterUnit(&g_XrmUnit); }

void RegisterXrmClasses() {}
