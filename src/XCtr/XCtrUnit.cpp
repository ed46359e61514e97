#include "XCtr/XCtrUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XCtrUnit = {"XCtr", nullptr, nullptr, &GUID_XCtr, 0, 0, false};

void RegisterXCtrUnit() { ZelRegisterUnit(&g_XCtrUnit); }

void RegisterXCtrClasses() {}
