/*
 * Describes the XRender unit in one static record and registers it; a separate call registers the
 * class objects of the three render managers.
 */
#include "XRender/XRenderUnit.h"

#include "XBase/XBaseIds.h"
#include "XRender/XOpenGLRenderManager.h"
#include "XRender/XRecordingRenderManager.h"
#include "XRender/XRenderManager.h"

XUnit g_XRenderUnit = {"XRender", nullptr, nullptr, &GUID_XRender, 1, 0, false};

void RegisterXRenderUnit() { ZelRegisterUnit(&g_XRenderUnit); }

void RegisterXRenderClasses() {
  ZelRegisterClass(XRenderManager::StaticClass());
  ZelRegisterClass(XOpenGLRenderManager::StaticClass());
  ZelRegisterClass(XRecordingRenderManager::StaticClass());
}
