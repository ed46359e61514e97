// The draw action's handlers of the render-state attributes, which the state manager calls
// when a slot's attribute changes: each turns its fields into GL state.
#pragma once
#include "XCtr/IXAction.h"

namespace XOglDrawAttrs {

ZelResult OnMaterial(XActionBase* action, XContainer* object);
ZelResult OnAlphaTest(XActionBase* action, XContainer* object);
ZelResult OnStencilTest(XActionBase* action, XContainer* object);
ZelResult OnDepthTest(XActionBase* action, XContainer* object);
ZelResult OnZBufferWriteEnable(XActionBase* action, XContainer* object);
ZelResult OnShadeMode(XActionBase* action, XContainer* object);
ZelResult OnCullFace(XActionBase* action, XContainer* object);
ZelResult OnFillMode(XActionBase* action, XContainer* object);
ZelResult OnPointSize(XActionBase* action, XContainer* object);
ZelResult OnLineWidth(XActionBase* action, XContainer* object);
ZelResult OnLineStipple(XActionBase* action, XContainer* object);
ZelResult OnBlendModeGL(XActionBase* action, XContainer* object);
ZelResult OnPolygonOffset(XActionBase* action, XContainer* object);
ZelResult OnScissorMode(XActionBase* action, XContainer* object);

}  // namespace XOglDrawAttrs
