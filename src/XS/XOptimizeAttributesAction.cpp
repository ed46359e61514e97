/*
 * Removes unwanted attributes from simple shaders and swaps shareable ones for pooled equals. The
 * caller first fills the lists of removed classes and defaults; PreApply then fetches the helpers,
 * OnSimpleShader runs for the shaders met, and PostApply lets the helpers go. The lists are not
 * cleared, so they serve later runs too.
 */
#include "XS/XOptimizeAttributesAction.h"

#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XS/XActionHandlers.h"
#include "XS/XAttribute.h"
#include "XS/XCompareGraphsAction.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSUnit.h"
#include "XS/XSimpleShader.h"

ZEL_CLASS_RECORD(XOptimizeAttributesAction, "XOptimizeAttributesAction", CLSID_XOptimizeAttributesAction,
                 &g_XSUnit, 0);
XActionClass XOptimizeAttributesAction::s_Class(&s_XOptimizeAttributesAction_Record, XAction::StaticClass(),
                                                &ZelFactory<XOptimizeAttributesAction>);

ZEL_BEGIN_INTERFACE_MAP(XOptimizeAttributesAction)
ZEL_INTERFACE_ENTRY(IXOptimizeAttributesAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XOptimizeAttributesAction::XOptimizeAttributesAction() = default;
XOptimizeAttributesAction::~XOptimizeAttributesAction() = default;

ZelResult XOptimizeAttributesAction::AddRemovedClass(const ZelClass* cls) {
  // A null class is ignored and still reports success, unlike a null default attribute below.
  if (cls) m_RemovedClasses.push_back(cls);
  return ZEL_OK;
}

ZelResult XOptimizeAttributesAction::AddDefaultAttribute(XAttribute* attribute) {
  if (!attribute) return ZEL_E_INVALIDARG;
  m_Defaults.emplace_back(attribute);
  return ZEL_OK;
}

ZelResult XOptimizeAttributesAction::PreApply(XContainer*) {
  m_Resources = XResourceManager::GetService();
  // Without a compare action the run still goes ahead, but IsRemoved then tests classes only. The
  // cast goes through the interface because the factory returns a plain ZelIUnknown pointer.
  if (ZelIUnknown* made = ZelCreateInstance(CLSID_XCompareGraphsAction))
    m_Compare = static_cast<XCompareGraphsAction*>(static_cast<IXCompareGraphsAction*>(made));
  return ZEL_OK;
}

ZelResult XOptimizeAttributesAction::PostApply(XContainer*) {
  m_Resources.Reset();
  m_Compare.Reset();
  return ZEL_OK;
}

// The cheap class test comes first; the graph comparison with each default is made only when no
// class matches.
bool XOptimizeAttributesAction::IsRemoved(XAttribute* a) {
  for (const ZelClass* cls : m_RemovedClasses)
    if (a->GetClass()->IsKindOf(cls)) return true;
  if (!m_Compare) return false;
  for (const ZelPtr<XAttribute>& d : m_Defaults) {
    m_Compare->SetReference(a);
    const ZelResult equal = m_Compare->Apply(d.Get(), nullptr, nullptr);
    // Cleared before the result is looked at, so the compare action is not left pointing at the
    // attribute on either way out.
    m_Compare->SetReference(nullptr);
    // Only ZEL_OK counts as equal, so any other result, a failure included, keeps the attribute.
    if (equal == ZEL_OK) return true;
  }
  return false;
}

ZelResult XOptimizeAttributesAction::OnSimpleShader(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XOptimizeAttributesAction*>(action);
  auto* shader = static_cast<XSimpleShader*>(object);
  const uint32_t n = shader->m_Attributes.GetCount();
  if (n == 0) return ZEL_OK;
  const uint32_t offset = XSFieldOffset(shader, &shader->m_Attributes);
  // No cap on how many go from one shader.
  std::vector<uint32_t> removed;
  // Removals are only noted in this loop; removing at once would shift later entries under i and
  // make n too large.
  for (uint32_t i = 0; i < n; ++i) {
    XAttribute* a = static_cast<XAttribute*>(shader->m_Attributes[i]);
    if (!a) continue;
    // Marking comes before the IsShared test below, so with the option on every attribute that is
    // kept is offered to the pool.
    if (self->m_MarkShareable) a->SetShared(true);
    if (self->IsRemoved(a)) {
      removed.push_back(i);
    } else if (a->IsShared() && self->m_Resources) {
      XAttribute* pooled = self->m_Resources->ShareAttribute(a);
      // The pool may hand back the same object or null; in both cases the slot is left alone.
      if (pooled && pooled != a) ZelSetMFCtr(shader, offset, pooled, i);
    }
  }
  // Each removal moves later entries down by one, so the k-th index is lowered by k. Noted indices
  // 1, 3 and 4 are removed at 1, 2 and 2.
  for (size_t k = 0; k < removed.size(); ++k)
    ZelRemoveMFCtr(shader, offset, removed[k] - static_cast<uint32_t>(k), 1);
  return ZEL_OK;
}

XComponentData* XOptimizeAttributesAction::MethodsRecord() {
  // The null entry ends the table. Table and record are static, so the returned pointer stays
  // valid after the call.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
                                                       {&CLSID_XSimpleShader, &OnSimpleShader, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XOptimizeAttributesAction_Methods", CLSID_XOptimizeAttributesAction, kEntries);
  return &record;
}
