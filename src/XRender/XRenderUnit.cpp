#include "XRender/XRenderUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_XRenderUnit = {"XRender", nullptr, nullptr, &GUID_XRender, 0, 0, false};

void RegisterXRenderUnit() { ZelRegisterUnit(&g_XRenderUnit); }

// The unit has no classes of its own: the camera is the scene graph's (XS).
void RegisterXRenderClasses() {}
