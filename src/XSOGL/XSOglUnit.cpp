/*
 * Defines the unit record and the two registration steps, one for the unit and one for the classes
 * listed here.
 */
#include "XSOGL/XSOglUnit.h"

#include "XBase/XBaseIds.h"
#include "XS/XActionHandlers.h"
#include "XSOGL/XOglApiResourceManager.h"
#include "XSOGL/XOglCompileAction.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/XOglRenderSurface.h"
#include "XSOGL/XOglScreen.h"
#include "XSOGL/XOglWindow.h"

// The class records of this unit store the address of this object, so it has to remain a single
// global.
XUnit g_XSOglUnit = {"XSOgl", nullptr, nullptr, &GUID_XSOgl, 0, 0, false};

void RegisterXSOglUnit() { ZelRegisterUnit(&g_XSOglUnit); }

void RegisterXSOglClasses() {
  ZelRegisterClass(XOglWindow::StaticClass());
  ZelRegisterClass(XOglScreen::StaticClass());
  ZelRegisterClass(XOglRenderSurface::StaticClass());
  ZelRegisterClass(XOglDrawAction::StaticClass());
  ZelRegisterClass(XOglContext::StaticClass());
  ZelRegisterClass(XOglCompileAction::StaticClass());
  ZelRegisterClass(XOglApiResourceManager::StaticClass());
  // The draw and compile actions have a methods record besides their class, and it is queued
  // separately.
  XSQueueComponentRecord(XOglDrawAction::MethodsRecord());
  XSQueueComponentRecord(XOglCompileAction::MethodsRecord());
}
