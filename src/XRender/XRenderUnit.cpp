#include "XRender/XRenderUnit.h"

#include "XBase/XBaseIds.h"
#include "XRender/XCamera.h"

XUnit g_XRenderUnit = {"XRender", nullptr, nullptr, &GUID_XRender, 0, 0, false};

void RegisterXRenderUnit() { ZelRegisterUnit(&g_XRenderUnit); }

void RegisterXRenderClasses() { ZelRegisterClass(XCamera::StaticClass()); }
