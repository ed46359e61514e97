#include "XZip/XZipUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XZipUnit = {"XZip", nullptr, nullptr, &GUID_XZip, 0, 0, false};

void RegisterXZipUnit() { ZelRegisterUnit(&g_XZipUnit); }

void RegisterXZipClasses() {}
