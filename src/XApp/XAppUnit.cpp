#include "XApp/XAppUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XAppUnit = {"XApp", nullptr, nullptr, &GUID_XApp, 0, 0, false};

void RegisterXAppUnit() { ZelRegisterUnit(&g_XAppUnit); }

void RegisterXAppClasses() {}
