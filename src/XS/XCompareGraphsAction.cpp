/*
 * Compares two graphs in step, stopping at the first difference. PreApply puts the two roots on a
 * pair of stacks; a handler receives the compared node as its argument and takes its partner from
 * the top of the reference stack. OnContainer compares the fields and sends child pairs through
 * CompareChild, which dispatches again, so nested tests reach their special handlers. Those
 * handlers accept certain disabled pairs early and otherwise fall back to OnContainer.
 */
#include "XS/XCompareGraphsAction.h"

#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XS/XActionHandlers.h"
#include "XS/XAlphaTest.h"
#include "XS/XDepthTest.h"
#include "XS/XHeldArray.h"
#include "XS/XSUnit.h"
#include "XS/XStencilTest.h"

ZEL_CLASS_RECORD(XCompareGraphsAction, "XCompareGraphsAction", CLSID_XCompareGraphsAction, &g_XSUnit, 0);
XActionClass XCompareGraphsAction::s_Class(&s_XCompareGraphsAction_Record, XAction::StaticClass(),
                                           &ZelFactory<XCompareGraphsAction>);

ZEL_BEGIN_INTERFACE_MAP(XCompareGraphsAction)
ZEL_INTERFACE_ENTRY(IXCompareGraphsAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
constexpr ZelResult kDifferent = 1;

// a's Enable and b's, when b is of a's class T.
template <class T>
bool BothDisabled(XContainer* a, XContainer* b) {
  // The exact class match comes before the cast of b, and a null b gives false.
  return b && b->GetClass() == a->GetClass() && !static_cast<T*>(a)->GetEnable() &&
         !static_cast<T*>(b)->GetEnable();
}
}  // namespace

XCompareGraphsAction::XCompareGraphsAction() = default;
XCompareGraphsAction::~XCompareGraphsAction() = default;

// Takes effect at the next PreApply, which is where the reference is put on its stack.
ZelResult XCompareGraphsAction::SetReference(XContainer* reference) {
  m_Reference = reference;
  return ZEL_OK;
}

ZelResult XCompareGraphsAction::SetMode(int32_t mode) {
  m_Mode = mode;
  return ZEL_OK;
}

// The root pair is not popped at the end of a run, so both stacks are emptied before the new pair
// goes on.
ZelResult XCompareGraphsAction::PreApply(XContainer* graph) {
  m_ReferenceStack.clear();
  m_ComparedStack.clear();
  m_ComparedStack.push_back(graph);
  m_ReferenceStack.push_back(m_Reference.Get());
  return ZEL_OK;
}

ZelResult XCompareGraphsAction::CompareChild(XContainer* a, XContainer* b) {
  m_ComparedStack.push_back(a);
  m_ReferenceStack.push_back(b);
  // Dispatching instead of calling OnContainer directly lets a child alpha, depth or stencil test
  // get its own handler. The result is kept until both pops are done, so the caller finds its own
  // pair on top again even after a difference.
  const ZelResult r = CallHandler(a);
  m_ComparedStack.pop_back();
  m_ReferenceStack.pop_back();
  return r;
}

ZelResult XCompareGraphsAction::OnContainer(XActionBase* action, XContainer* a) {
  auto* self = static_cast<XCompareGraphsAction*>(action);
  XContainer* b = self->m_ReferenceStack.empty() ? nullptr : self->m_ReferenceStack.back();
  // With equal classes, one set of descriptors serves both objects in the loop below.
  if (!b || a->GetClass() != b->GetClass()) return kDifferent;
  if (a == b) return ZEL_OK;
  XContainerClass* cls = a->GetContainerClass();
  const uint32_t n = cls->GetTotalFieldCount();
  for (uint32_t i = 0; i < n; ++i) {
    const XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    // Fields that are not streamed or are obsolete have no say: objects differing only there count
    // as equal.
    if (d->GetFlags() & (kXFieldNotStreamed | kXFieldObsolete)) continue;
    const bool references = d->GetType() == XCtr::ContainerTypeInfo::Instance();
    if (references && d->IsMField()) {
      const auto* array = static_cast<const XMFDescriptor*>(d);
      const XHeldArray x(array->GetArray(a));
      const XHeldArray y(array->GetArray(b));
      // Equal counts keep index k within both arrays. Elements are paired by position, so the same
      // children in another order are compared as different pairs.
      if (x.Count() != y.Count()) return kDifferent;
      for (uint32_t k = 0; k < x.Count(); ++k) {
        XContainer* ea = x.Data<XContainer*>()[k];
        XContainer* eb = y.Data<XContainer*>()[k];
        if (ea == eb) continue;
        if (self->m_Mode == 1 || !ea || !eb) return kDifferent;
        const ZelResult r = self->CompareChild(ea, eb);
        if (r != 0) return r;
      }
    } else if (references) {
      const auto* field = static_cast<const XSFCtrDescriptor*>(d);
      XContainer* ca = field->GetValue(a);
      XContainer* cb = field->GetValue(b);
      // True when exactly one of the two is null; two nulls pass on to the next line and count as
      // equal.
      if (!ca != !cb) return kDifferent;
      if (!ca || ca == cb) continue;
      if (self->m_Mode != 0) return kDifferent;
      const ZelResult r = self->CompareChild(ca, cb);
      if (r != 0) return r;
    } else if (!d->IsFieldEqual(a, b)) {
      return kDifferent;
    }
  }
  return ZEL_OK;
}

ZelResult XCompareGraphsAction::OnEnabledTest(XActionBase* action, XContainer* a) {
  auto* self = static_cast<XCompareGraphsAction*>(action);
  XContainer* b = self->m_ReferenceStack.empty() ? nullptr : self->m_ReferenceStack.back();
  // One handler serves both classes, so the class of a decides which type the Enable flags are
  // read through.
  const bool disabled = a->GetClass()->IsKindOf(XDepthTest::StaticClass()) ? BothDisabled<XDepthTest>(a, b)
                                                                           : BothDisabled<XStencilTest>(a, b);
  return disabled ? ZEL_OK : OnContainer(action, a);
}

ZelResult XCompareGraphsAction::OnAlphaTest(XActionBase* action, XContainer* a) {
  auto* self = static_cast<XCompareGraphsAction*>(action);
  XContainer* b = self->m_ReferenceStack.empty() ? nullptr : self->m_ReferenceStack.back();
  // Unlike the depth and stencil case, being disabled is not enough here: if either lacks the
  // shared bit, all streamed fields are compared.
  if (BothDisabled<XAlphaTest>(a, b) && static_cast<XAttribute*>(a)->IsShared() &&
      static_cast<XAttribute*>(b)->IsShared())
    return ZEL_OK;
  return OnContainer(action, a);
}

XComponentData* XCompareGraphsAction::MethodsRecord() {
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XContainer, &OnContainer, 1, 0},
                                                       {&CLSID_XAlphaTest, &OnAlphaTest, 1, 0},
                                                       {&CLSID_XDepthTest, &OnEnabledTest, 1, 0},
                                                       {&CLSID_XStencilTest, &OnEnabledTest, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  // Both tables are function statics, so the returned pointer stays valid after the call.
  static XComponentData record =
      XS_METHODS_RECORD("XCompareGraphsAction_Methods", CLSID_XCompareGraphsAction, kEntries);
  return &record;
}
