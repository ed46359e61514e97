#include "XSOGL/XSOglUnit.h"

#include "XBase/XBaseIds.h"
#include "XSOGL/XOpenGLRenderManager.h"

XUnit g_XSOglUnit = {"XSOgl", nullptr, nullptr, &GUID_XSOgl, 0, 0, false};

void RegisterXSOglUnit() { ZelRegisterUnit(&g_XSOglUnit); }

void RegisterXSOglClasses() { ZelRegisterClass(XOpenGLRenderManager::StaticClass()); }
