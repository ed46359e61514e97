/*
 * Copies a container graph by recursion through the action's own handler. OnContainer asks
 * ShouldCopy, clones the node and has CopyReferences walk the clone's fields; each reference goes
 * through CopyOfReference, which dispatches the child back to OnContainer. The handler hands its
 * answer back in m_Result, and m_Copies remembers the copies of the run. PreApply has to come
 * before the first node and PostApply after the last.
 */
#include "XS/XCloneAction.h"

#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XS/XActionHandlers.h"
#include "XS/XCore.h"
#include "XS/XHeldArray.h"
#include "XS/XInteriorNode.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XCloneAction, "XCloneAction", CLSID_XCloneAction, &g_XSUnit, 0);
XActionClass XCloneAction::s_Class(&s_XCloneAction_Record, XAction::StaticClass(), &ZelFactory<XCloneAction>);

ZEL_BEGIN_INTERFACE_MAP(XCloneAction)
ZEL_INTERFACE_ENTRY(IXCloneAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XCloneAction::XCloneAction() = default;
XCloneAction::~XCloneAction() = default;

ZelResult XCloneAction::PreApply(XContainer*) {
  m_AtRoot = true;
  return ZEL_OK;
}

// Emptying the map makes the next run produce fresh copies. The root's copy outlives this because
// m_Result holds its own reference.
ZelResult XCloneAction::PostApply(XContainer*) {
  m_Copies.clear();
  return ZEL_OK;
}

ZelResult XCloneAction::SetCloneMode(uint32_t mode) {
  m_Mode = mode;
  return ZEL_OK;
}

ZelResult XCloneAction::AddSharedClass(ZelClass* cls) {
  m_SharedClasses.push_back(cls);
  return ZEL_OK;
}

ZelResult XCloneAction::SetCloneCallback(XCloneCallback callback, void* user) {
  m_Callback = callback;
  m_CallbackUser = user;
  return ZEL_OK;
}

ZelResult XCloneAction::ClearSharedClasses() {
  m_SharedClasses.clear();
  return ZEL_OK;
}

// The decision is made in three steps, each able to overrule the one before: the mode, the shared
// classes, then the callback. In mode 1 an interior node whose class is on the shared list comes
// out as false, yet a callback may still turn it into a copy.
bool XCloneAction::ShouldCopy(XContainer* node) const {
  ZelClass* cls = node->GetClass();
  bool copy = true;
  if (m_Mode == 0)
    copy = m_AtRoot;
  else if (m_Mode == 1)
    copy = cls->IsKindOf(XInteriorNode::StaticClass()) || cls->IsKindOf(XCore::StaticClass());
  for (ZelClass* shared : m_SharedClasses)
    if (shared && cls->IsKindOf(shared)) copy = false;
  if (m_Callback) copy = m_Callback(node, copy, m_CallbackUser);
  return copy;
}

XContainer* XCloneAction::CopyOfReference(XContainer* v) {
  // The lookup comes before the mode test so that in mode 0 a root referring to itself gets a copy
  // that refers to the copy.
  auto it = m_Copies.find(v);
  if (it != m_Copies.end()) return it->second.Get();
  // Mode 0 never goes below the root: what the root refers to stays the source's.
  if (m_Mode == 0) return v;
  // Cleared first, so that a null afterwards means the handler delivered nothing and the reference
  // stays at v.
  m_Result.Reset();
  CallHandler(v);
  return m_Result ? m_Result.Get() : v;
}

void XCloneAction::CopyReferences(XContainer* copy) {
  XContainerClass* cls = copy->GetContainerClass();
  for (uint32_t i = cls->GetTotalFieldCount(); i-- > 0;) {
    const XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    if (!d || d->GetType() != XCtr::ContainerTypeInfo::Instance()) continue;
    if (d->IsMField()) {
      const auto* field = static_cast<const XMFDescriptor*>(d);
      // The copy shares the source's array until the first replacement gives it its own; the
      // walk reads the elements it started with.
      const XHeldArray elements(field->GetArray(copy));
      for (uint32_t k = 0; k < elements.Count(); ++k) {
        XContainer* v = elements.Data<XContainer*>()[k];
        if (!v) continue;
        XContainer* r = CopyOfReference(v);
        // Writing only on a change leaves the array shared with the source when every element is
        // shared.
        if (r != v) ZelSetMFCtr(copy, d->GetOffset(), r, k);
      }
    } else {
      const auto* field = static_cast<const XSFCtrDescriptor*>(d);
      XContainer* v = field->GetValue(copy);
      if (!v) continue;
      XContainer* r = CopyOfReference(v);
      if (r != v) field->SetValue(copy, r);
    }
  }
}

ZelResult XCloneAction::OnContainer(XActionBase* action, XContainer* node) {
  auto* self = static_cast<XCloneAction*>(action);
  const bool copy = self->ShouldCopy(node);
  // Cleared before any reference is followed, otherwise mode 0 would take the next node for the
  // root too.
  self->m_AtRoot = false;
  auto known = self->m_Copies.find(node);
  if (known != self->m_Copies.end()) {
    self->m_Result = known->second.Get();
    return copy ? 1 : ZEL_OK;
  }
  if (!copy) {
    self->m_Result = node;
    return ZEL_OK;
  }
  // A class without a factory makes no copy: the node is then shared.
  ZelPtr<XContainer> clone(node->Clone());
  if (!clone) {
    self->m_Result = node;
    return ZEL_OK;
  }
  // Entered before the references are followed, which ends cycles: with A -> B -> A, filling B's
  // copy finds A's copy here instead of cloning A again.
  self->m_Copies[node] = clone;
  self->CopyReferences(clone.Get());
  // Set last, because the nested calls in CopyReferences have overwritten m_Result with the
  // results of the children.
  self->m_Result = clone.Get();
  return ZEL_OK;
}

XComponentData* XCloneAction::MethodsRecord() {
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XContainer, &OnContainer, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record = XS_METHODS_RECORD("XCloneAction_Methods", CLSID_XCloneAction, kEntries);
  return &record;
}
