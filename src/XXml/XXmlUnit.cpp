#include "XXml/XXmlUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XXmlUnit = {"XXml", nullptr, nullptr, &GUID_XXml, 0, 0, false};

void RegisterXXmlUnit() { ZelRegisterUnit(&g_XXmlUnit); }

void RegisterXXmlClasses() {}
