#include "XMath/XMathUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XMathUnit = {"XMath", nullptr, nullptr, &GUID_XMath, 0, 0, false};

void RegisterXMathUnit() { ZelRegisterUnit(&g_XMathUnit); }

void RegisterXMathClasses() {}
