#include "Landscape/XLandscapeUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XLandscapeUnit = {"XLandscape", nullptr, nullptr, &GUID_XLandscape, 0, 0, false};

void RegisterXLandscapeUnit() { ZelRegisterUnit(&g_XLandscapeUnit); }

void RegisterXLandscapeClasses() {}
