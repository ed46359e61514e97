/*
 * Walks a graph and reports its cameras and proxies to the client, each with the matrices above
 * it. PreApply resets the run, OnMatrix grows and shrinks the stack around its children, and the
 * report handlers pass that stack on together with a key made from the root. The client has to be
 * set before the run for anything to be reported.
 */
#include "XS/XGatherSceneAction.h"

#include "XS/XActionHandlers.h"
#include "XS/XMatrix.h"
#include "XS/XProxy.h"
#include "XS/XSUnit.h"
#include "XS/XScene.h"
#include "XS/XSceneCamera.h"

ZEL_CLASS_RECORD(XGatherSceneAction, "XGatherSceneAction", CLSID_XGatherSceneAction, &g_XSUnit, 0);
XActionClass XGatherSceneAction::s_Class(&s_XGatherSceneAction_Record, XAction::StaticClass(),
                                         &ZelFactory<XGatherSceneAction>);

ZEL_BEGIN_INTERFACE_MAP(XGatherSceneAction)
ZEL_INTERFACE_ENTRY(IXGatherSceneAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// The cast holds because the handlers are bound only in this class's own methods record.
XGatherSceneAction* Gather(XActionBase* action) { return static_cast<XGatherSceneAction*>(action); }
}  // namespace

XGatherSceneAction::~XGatherSceneAction() = default;

ZelResult XGatherSceneAction::PreApply(XContainer* root) {
  m_MatrixStack.clear();  // the storage stays for the next runs
  // A plain pointer with no reference added; Key turns its address into a number, so reports from
  // one run share one key.
  m_Root = root;
  return ZEL_OK;
}

ZelResult XGatherSceneAction::SetClient(IXScene* client) {
  m_Client = client;
  return ZEL_OK;
}

uint64_t XGatherSceneAction::Key() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(m_Root)); }

ZelResult XGatherSceneAction::OnMatrix(XActionBase* action, XContainer* object) {
  XGatherSceneAction* self = Gather(action);
  self->m_MatrixStack.push_back(static_cast<XMatrix*>(object));
  // The matrix must be on the stack while its children are visited. For a camera under matrix B,
  // itself under matrix A, the client gets {A, B} and the count 2; with no matrix above, the count
  // is 0.
  const ZelResult r = XActionHandlers::VisitGroupChildren(action);
  // Popped whatever the visit returned, so siblings of this matrix do not inherit it.
  self->m_MatrixStack.pop_back();
  return r;
}

// Without a client there is nobody to tell: the node is passed over.
ZelResult XGatherSceneAction::OnSceneCamera(XActionBase* action, XContainer* object) {
  XGatherSceneAction* self = Gather(action);
  // The client's result is dropped, so a refusal does not stop the walk. The array is the live
  // stack: its contents hold only until the next push or pop, and a client that needs the chain
  // later must copy it.
  if (IXScene* client = self->m_Client.Get())
    (void)client->AddCamera(static_cast<XSceneCamera*>(object), self->Key(), self->m_MatrixStack.data(),
                            static_cast<uint32_t>(self->m_MatrixStack.size()));
  return ZEL_OK;
}

ZelResult XGatherSceneAction::OnProxy(XActionBase* action, XContainer* object) {
  XGatherSceneAction* self = Gather(action);
  if (IXScene* client = self->m_Client.Get())
    (void)client->AddProxy(static_cast<XProxy*>(object), self->Key(), self->m_MatrixStack.data(),
                           static_cast<uint32_t>(self->m_MatrixStack.size()));
  return ZEL_OK;
}

// Shapes are not entered.
ZelResult XGatherSceneAction::OnShape(XActionBase*, XContainer*) { return ZEL_OK; }

XComponentData* XGatherSceneAction::MethodsRecord() {
  // The entry with null pointers ends the table.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XMatrix, &OnMatrix, 1, 0},
                                                       {&CLSID_XSceneCamera, &OnSceneCamera, 1, 0},
                                                       {&CLSID_XProxy, &OnProxy, 1, 0},
                                                       {&CLSID_XShape, &OnShape, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  // Both statics are built on the first call and live on, so the returned pointer stays valid.
  static XComponentData record =
      XS_METHODS_RECORD("XGatherSceneAction_Methods", CLSID_XGatherSceneAction, kEntries);
  return &record;
}
