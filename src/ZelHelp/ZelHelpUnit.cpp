#include "ZelHelp/ZelHelpUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_ZelHelpUnit = {"ZelHelp", nullptr, nullptr, &GUID_ZelHelp, 0, 0, false};

void RegisterZelHelpUnit() { ZelRegisterUnit(&g_ZelHelpUnit); }

void RegisterZelHelpClasses() {}
