/*
 * Walks a scene and turns each suitable geometry into a GL display list. Shapes lead to their
 * geometry through OnShape, and OnGeometry records one run of the draw action into a new list,
 * registers the list with the handle manager and stores it in the geometry. A draw action must be
 * set beforehand, and the GL context must be current on the calling thread.
 */
#include "XSOGL/XOglCompileAction.h"

#include "XS/XActionHandlers.h"
#include "XS/XDrawAction.h"
#include "XS/XGeometry.h"
#include "XS/XShape.h"
#include "XS/XSIds.h"
#include "XSOGL/XOglApiResourceManager.h"
#include "XSOGL/XOglDrawGeom.h"
#include "XSOGL/XSOglUnit.h"
#include "XSOGL/Xgl.h"

ZEL_CLASS_RECORD(XOglCompileAction, "XOglCompileAction", CLSID_XOglCompileAction, &g_XSOglUnit, 0);
XActionClass XOglCompileAction::s_Class(&s_XOglCompileAction_Record, XAction::StaticClass(),
                                        &ZelFactory<XOglCompileAction>);

ZEL_BEGIN_INTERFACE_MAP(XOglCompileAction)
ZEL_INTERFACE_ENTRY(IXOglCompileAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// The handlers are static and get the action as its base type. The cast holds because they are
// bound only in this class's own methods record.
XOglCompileAction* Compile(XActionBase* action) { return static_cast<XOglCompileAction*>(action); }
}  // namespace

XOglCompileAction::XOglCompileAction() = default;
XOglCompileAction::~XOglCompileAction() = default;

// OnGeometry needs the manager both to see what is compiled already and to register new lists;
// while it is null, geometries are passed over without an error.
ZelResult XOglCompileAction::PreApply(XContainer*) {
  m_Manager = XOglApiResourceManager::GetService();
  return ZEL_OK;
}

ZelResult XOglCompileAction::SetClient(ZelIUnknown* client) {
  m_Client = client;
  return ZEL_OK;
}
ZelResult XOglCompileAction::SetCompileEnabled(bool on) {
  m_CompileEnabled = on;
  return ZEL_OK;
}
ZelResult XOglCompileAction::SetCompileFlag(bool on) {
  m_Flag = on;
  return ZEL_OK;
}
ZelResult XOglCompileAction::SetDrawAction(IXDrawAction* action) {
  m_DrawAction = action;
  return ZEL_OK;
}

// With compiling switched off, or for a shape without geometry, this reports success, so the shape
// is simply skipped.
ZelResult XOglCompileAction::OnShape(XActionBase* action, XContainer* object) {
  auto* shape = static_cast<XShape*>(object);
  if (!Compile(action)->m_CompileEnabled || !shape->GetGeometry()) return ZEL_OK;
  return XActionHandlers::Dispatch(action, shape->GetGeometry());
}

ZelResult XOglCompileAction::OnGeometry(XActionBase* action, XContainer* object) {
  XOglCompileAction* self = Compile(action);
  auto* geometry = static_cast<XGeometry*>(object);
  // Only the kinds whose drawing ends in the list tail are compiled; the others (points,
  // lines, the indexed lines and fans, sprite sets and text, anything drawn afresh each frame)
  // keep drawing from their data.
  if (!self->m_Manager || !self->m_DrawAction || !XOglDrawGeom::IsCompiled(geometry->GetClass())) return ZEL_OK;
  // The manager is asked here, not m_DisplayList, so a geometry shared by several shapes is
  // recorded only once.
  if (self->m_Manager->GetHandle(geometry) != 0) return ZEL_OK;  // compiled already
  const XglTable& gl = Xgl();
  const GLuint list = gl.GenLists(1);
  if (list == 0) return ZEL_E_FAIL;
  // The list must draw from the geometry's own data: a list it may have been given before is
  // not called while it is recorded.
  geometry->m_DisplayList = 0;
  // GL_COMPILE records the commands without executing them, so nothing reaches the screen during
  // this pass.
  gl.NewList(list, GL_COMPILE);
  XglSetCompiling(true);
  (void)self->m_DrawAction->Apply(geometry, nullptr, nullptr);
  // The result of the draw is ignored, so the flag is cleared and the recording closed even if the
  // draw failed.
  XglSetCompiling(false);
  gl.EndList();
  XGL_CHECK("XOglCompileAction");
  const ZelResult r = self->m_Manager->RegisterDisplayList(geometry, list);
  // Registration fails before a record is made when the manager has no field. Nothing else would
  // then delete the list, so it goes here, and m_DisplayList stays 0, which leaves the geometry
  // drawing from its data.
  if (r < 0) {
    gl.DeleteLists(list, 1);
    return r;
  }
  geometry->m_DisplayList = list;
  return ZEL_OK;
}

XComponentData* XOglCompileAction::MethodsRecord() {
  // XSkinShape and XSpriteSet have entries of their own with the default handler, which keeps them
  // away from OnShape and OnGeometry. The null entry ends the table.
  static const XActionBindingRecordEntry kEntries[] = {
      {&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
      {&CLSID_XShape, &XOglCompileAction::OnShape, 1, 0},
      {&CLSID_XSkinShape, &XActionDefaultHandler, 1, 0},
      {&CLSID_XGeometry, &XOglCompileAction::OnGeometry, 1, 0},
      {&CLSID_XSpriteSet, &XActionDefaultHandler, 1, 0},
      {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XOglCompileAction_Methods", CLSID_XOglCompileAction, kEntries);
  return &record;
}
