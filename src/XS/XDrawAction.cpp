/*
 * Supplies the handlers shared by the draw actions and keeps their list of default attributes. The
 * handlers reach the action's state through a cast to XDrawActionBase: matrix entries store the
 * transform, projection entries go to the render context, and shapes dispatch their shader and
 * geometry. XDrawDefaults keeps the counted attributes and the plain pointer list in step.
 */
#include "XS/XDrawAction.h"

#include "XS/XActionHandlers.h"
#include "XS/XAttribute.h"
#include "XS/XGeometry.h"
#include "XS/XMatrixEntry.h"
#include "XS/XProjectionMatrixEntry.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"

ZEL_CLASS_RECORD(XDrawAction, "XDrawAction", CLSID_XDrawAction, &g_XSUnit, 0);
XActionClass XDrawAction::s_Class(&s_XDrawAction_Record, XAction::StaticClass(), &ZelFactory<XDrawAction>);

ZEL_BEGIN_INTERFACE_MAP(XDrawAction)
ZEL_INTERFACE_ENTRY(IXDrawAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
XDrawActionBase* Draw(XActionBase* action) { return static_cast<XDrawActionBase*>(action); }

// Rebuilds the plain pointer list from the counted one and gives the whole list to the state
// manager. Without a state manager only the list is rebuilt.
void HandOver(XDrawActionBase* action) {
  action->m_DefaultList.clear();
  for (const ZelPtr<XAttribute>& a : action->m_DefaultAttributes) action->m_DefaultList.push_back(a.Get());
  if (action->m_StateManager)
    action->m_StateManager->SetDefaults(action->m_DefaultList.data(),
                                        static_cast<uint32_t>(action->m_DefaultList.size()));
}
}  // namespace

namespace XDrawDefaults {

// With slots 3, 0 and 5 held, a new attribute of slot 5 takes the third place and the order stays;
// one of slot 0 is appended as the fourth, even if it is already in the list.
ZelResult Add(XDrawActionBase* action, XAttribute* attribute) {
  if (!attribute) return ZEL_E_POINTER;
  bool replaced = false;
  for (ZelPtr<XAttribute>& held : action->m_DefaultAttributes) {
    // Attributes without a slot are never one another's replacement.
    if (attribute->GetStateSlot() != 0 && held->GetStateSlot() == attribute->GetStateSlot()) {
      held = attribute;
      replaced = true;
      break;
    }
  }
  if (!replaced) action->m_DefaultAttributes.emplace_back(attribute);
  HandOver(action);
  return ZEL_OK;
}

ZelResult Remove(XDrawActionBase* action, const ZelClass* cls) {
  auto& list = action->m_DefaultAttributes;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->GetClass() != cls) continue;
    // The erase invalidates the iterator, so the function returns from inside the loop; only the
    // first match goes.
    list.erase(it);
    // The state manager keeps the defaults it was given until the next add.
    action->m_DefaultList.clear();
    for (const ZelPtr<XAttribute>& a : list) action->m_DefaultList.push_back(a.Get());
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

}  // namespace XDrawDefaults

ZelResult XDrawAction::OnMatrixEntry(XActionBase* action, XContainer* object) {
  Draw(action)->StoreTransform(*static_cast<XMatrixEntry*>(object)->GetMatrix());
  return ZEL_OK;
}

// Without a context the entry is skipped and still answers ZEL_OK; the context's own result is
// dropped.
ZelResult XDrawAction::OnProjectionMatrixEntry(XActionBase* action, XContainer* object) {
  if (IXRenderContext* context = Draw(action)->m_Context.Get())
    (void)context->SetProjectionMatrix(static_cast<XProjectionMatrixEntry*>(object)->GetMatrix());
  return ZEL_OK;
}

ZelResult XDrawAction::OnShape(XActionBase* action, XContainer* object) {
  auto* shape = static_cast<XShape*>(object);
  // The shader goes first so that what its handlers set, such as the font from OnTexFont, is in
  // place when the geometry is handled. Its result is returned only for a shape without geometry.
  const ZelResult shader = XActionHandlers::Dispatch(action, shape->GetShader());
  if (!shape->GetGeometry()) return shader;
  return XActionHandlers::Dispatch(action, shape->GetGeometry());
}

ZelResult XDrawAction::OnTexFont(XActionBase* action, XContainer* object) {
  // Stored before the base dispatch, so the handler that runs next already finds this font. The
  // pointer holds no reference.
  Draw(action)->m_Font = static_cast<XShader*>(object);
  return XActionHandlers::DispatchAsBase(action, object);
}

XComponentData* XDrawAction::MethodsRecord() {
  static const XActionBindingRecordEntry kEntries[] = {
      {&CLSID_XMatrixEntry, &XDrawAction::OnMatrixEntry, 1, 0},
      {&CLSID_XProjectionMatrixEntry, &XDrawAction::OnProjectionMatrixEntry, 1, 0},
      {&CLSID_XShape, &XDrawAction::OnShape, 1, 0},
      {&CLSID_XTexFont, &XDrawAction::OnTexFont, 1, 0},
      {nullptr, nullptr, 0, 0}};
  // Both the table and the record are static, so every call returns the same record; the null row
  // ends the table.
  static XComponentData record = XS_METHODS_RECORD("XDrawAction_Methods", CLSID_XDrawAction, kEntries);
  return &record;
}
