/*
 * Walks a scene graph by class: a handler casts its object, picks what lies below it and sends
 * that back through the running action, so an action's own bindings take effect at any depth. A
 * group with a core stores itself as the action's current group and dispatches the core, whose
 * handler reads the group back to find the children. Negative results end a walk where a handler
 * passes them on, while some handlers drop them on purpose. The table near the end ties class ids
 * to these functions, and XSQueueComponentRecord puts such a record in the pending list.
 */
#include "XS/XActionHandlers.h"

#include <cmath>

#include "XCtr/XAction.h"
#include "XCtr/XActionClass.h"
#include "XS/XChildSelector.h"
#include "XS/XColorSet.h"
#include "XS/XContainerSelector.h"
#include "XS/XCoordSet.h"
#include "XS/XCore.h"
#include "XS/XDetail.h"
#include "XS/XDisplayList.h"
#include "XS/XExternalReference.h"
#include "XS/XGeoSet.h"
#include "XS/XGroup.h"
#include "XS/XHeldArray.h"
#include "XS/XImage.h"
#include "XS/XIndexArray.h"
#include "XS/XIndexedGeoSet.h"
#include "XS/XJointTransform.h"
#include "XS/XMatrix.h"
#include "XS/XMultiShader.h"
#include "XS/XMultiTexCoordSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XNormalSet.h"
#include "XS/XPivotTransform.h"
#include "XS/XPlatformSelector.h"
#include "XS/XSIds.h"
#include "XS/XSceneFunc.h"
#include "XS/XShader.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSkin.h"
#include "XS/XTexCoordSet.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureMap.h"
#include "XS/XTraversalMask.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XS/XWeightSet.h"

namespace XActionHandlers {

namespace {
// The first element of a container-reference array, or null.
XContainer* FirstElement(const ZelArray* array) {
  // Null for an empty array is a valid answer here, since Dispatch turns a null object into 0.
  return array->GetCount() ? static_cast<XContainer* const*>(array->GetElements())[0] : nullptr;
}
}  // namespace

// Looks up the handler by the base of the object's actual class but still passes the object
// itself.
ZelResult DispatchAsBase(XActionBase* action, XContainer* object) {
  ZelClass* cls = object->GetClass();
  ZelClass* base = cls ? cls->GetBaseClass() : nullptr;
  if (!base || base == cls) return ZEL_OK;  // a root class has no base to ask
  return DispatchAs(action, base, object);
}

// Null elements are skipped, because Dispatch gives 0 for them. Positive results are not passed
// on: a completed walk returns ZEL_OK.
ZelResult VisitElements(XActionBase* action, ZelArray* elements) {
  const XHeldArray held(elements);
  for (uint32_t i = 0; i < held.Count(); ++i) {
    const ZelResult r = Dispatch(action, held.Data<XContainer*>()[i]);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

// For lists in which one failing element must not keep the later ones from being visited.
ZelResult VisitElementsIgnoringResults(XActionBase* action, ZelArray* elements) {
  const XHeldArray held(elements);
  for (uint32_t i = 0; i < held.Count(); ++i) (void)Dispatch(action, held.Data<XContainer*>()[i]);
  return ZEL_OK;
}

ZelResult VisitChildren(XActionBase* action, XInteriorNode* node) {
  return VisitElements(action, node->m_Children.GetArray());
}

// The cast is unchecked, so whatever calls SetCurrentGroup must pass an XGroup.
XGroup* CurrentGroup(XActionBase* action) { return static_cast<XGroup*>(action->GetCurrentGroup()); }

// The group is read once, before the walk. A nested group with a core replaces the action's
// current group and OnGroup does not put the old one back, so a handler must fetch the group
// before it dispatches anything below.
ZelResult VisitGroupChildren(XActionBase* action) {
  XGroup* group = CurrentGroup(action);
  return group ? VisitChildren(action, group) : ZEL_OK;
}

// With count 4, a detail of 2.7 gives 1 less than the last index, 2, while 9.0 gives the last, 3.
// The negated comparison sends NaN to 0 along with the values below 1. A count of 0 would make
// count - 1 wrap around, so callers rule it out first.
uint32_t DetailChildIndex(float detail, uint32_t count) {
  // Compared as a float first: converting a NaN or a value beyond the integers is undefined.
  if (!(detail >= 1.0f)) return 0;
  if (detail >= static_cast<float>(count)) return count - 1;
  return static_cast<uint32_t>(detail);
}

// ---- Handlers ------------------------------------------------------------------------------

ZelResult OnSceneFunc(XActionBase* action, XContainer* object) {
  auto* node = static_cast<XSceneFunc*>(object);
  // The stored pointer must have the signature of XActionHandler, as it is called as one. A null
  // function does nothing, and the function's result does not affect the traversal.
  if (auto function = reinterpret_cast<XActionHandler>(node->GetFunction())) (void)function(action, node);
  return ZEL_OK;
}

// Also the usual end point for OnSkin and OnPlatformSelector, which ask for the action's handler
// of this class instead of calling it directly.
ZelResult OnInteriorNode(XActionBase* action, XContainer* object) {
  return VisitChildren(action, static_cast<XInteriorNode*>(object));
}

// With a core, the core decides which children are entered; without one, all of them are visited
// in order and the action's current group is left as it was.
ZelResult OnGroup(XActionBase* action, XContainer* object) {
  auto* group = static_cast<XGroup*>(object);
  if (XCore* core = group->GetCore()) {
    // Must come before the dispatch: a core handler receives only the core and finds the children
    // through the action.
    action->SetCurrentGroup(group);
    return Dispatch(action, core);
  }
  return VisitChildren(action, group);
}

// The core itself is not used, only the group that was stored before it was dispatched.
ZelResult OnCore(XActionBase* action, XContainer*) { return VisitGroupChildren(action); }

// Every child: the switch's ChildMask is not consulted.
ZelResult OnSwitch(XActionBase* action, XContainer*) { return VisitGroupChildren(action); }

ZelResult OnDetail(XActionBase* action, XContainer* object) {
  XGroup* group = CurrentGroup(action);
  if (!group) return ZEL_OK;
  const uint32_t n = group->m_Children.GetCount();
  // Keeps the precondition of DetailChildIndex, which needs at least one child.
  if (n == 0) return ZEL_OK;
  return Dispatch(action, group->m_Children[DetailChildIndex(static_cast<XDetail*>(object)->GetDetail(), n)]);
}

// One common bit is enough to enter the children: mask 6 with action flags 4 visits them, mask 6
// with flags 1 skips them. A mask of 0 lets no action through, and a skip counts as success.
ZelResult OnTraversalMask(XActionBase* action, XContainer* object) {
  if ((static_cast<XTraversalMask*>(object)->GetMask() & action->GetActionFlags()) == 0) return ZEL_OK;
  return VisitGroupChildren(action);
}

// The shader goes first, so its state is seen before the geometry. Its result is dropped, so a
// failing shader does not keep the geometry from being visited; the geometry's result is what the
// caller gets.
ZelResult OnShape(XActionBase* action, XContainer* object) {
  auto* shape = static_cast<XShape*>(object);
  (void)Dispatch(action, shape->GetShader());
  return Dispatch(action, shape->GetGeometry());
}

// The skeleton is handled before the skin's children, and a negative result from it leaves the
// children unvisited.
ZelResult OnSkin(XActionBase* action, XContainer* object) {
  auto* skin = static_cast<XSkin*>(object);
  const ZelResult r = Dispatch(action, skin->GetSkeleton());
  if (r < 0) return r;
  // Asks by the class XInteriorNode, since dispatching the skin by its own class would lead back
  // to this handler.
  return DispatchAs(action, XInteriorNode::StaticClass(), skin);
}

// Attributes come before the texture stage, and a failure among them means the stage is not
// reached.
ZelResult OnSimpleShader(XActionBase* action, XContainer* object) {
  auto* shader = static_cast<XSimpleShader*>(object);
  const ZelResult r = VisitElements(action, shader->m_Attributes.GetArray());
  if (r < 0) return r;
  // Only the first stage: the others are drawn from it.
  const ZelResult stage = Dispatch(action, FirstElement(shader->m_TextureStages.GetArray()));
  // Positive results become 0; negative ones are passed on unchanged.
  return stage < 0 ? stage : ZEL_OK;
}

// An empty shader list gives 0, through the null from FirstElement.
ZelResult OnMultiShader(XActionBase* action, XContainer* object) {
  // The first sub-shader only.
  const ZelResult r =
      Dispatch(action, FirstElement(static_cast<XMultiShader*>(object)->m_Shaders.GetArray()));
  return r < 0 ? r : ZEL_OK;
}

// Attributes, then layer 1, then layer 2, stopping at the first negative result. A layer that is
// null is passed over.
ZelResult OnMultiTexShader(XActionBase* action, XContainer* object) {
  auto* shader = static_cast<XMultiTexShader*>(object);
  ZelResult r = VisitElements(action, shader->m_Attributes.GetArray());
  if (r < 0) return r;
  if ((r = Dispatch(action, shader->GetLayer1())) < 0) return r;
  if ((r = Dispatch(action, shader->GetLayer2())) < 0) return r;
  return ZEL_OK;
}

// The pages are reached only when the attributes gave no negative result.
ZelResult OnMultiTexFont(XActionBase* action, XContainer* object) {
  auto* font = static_cast<XMultiTexFont*>(object);
  const ZelResult r = VisitElements(action, font->m_Attributes.GetArray());
  if (r < 0) return r;
  return VisitElements(action, font->m_FontPages.GetArray());
}

ZelResult OnMultiTexFontPage(XActionBase* action, XContainer* object) {
  return Dispatch(action, static_cast<XMultiTexFontPage*>(object)->GetTexture());
}

ZelResult OnMultiTextureStage(XActionBase* action, XContainer* object) {
  return VisitElementsIgnoringResults(action,
                                      static_cast<XMultiTextureStage*>(object)->m_TextureStages.GetArray());
}

ZelResult OnTextureMap(XActionBase* action, XContainer* object) {
  return Dispatch(action, static_cast<XTextureMap*>(object)->GetTexture());
}

// The five sets are tried in this fixed order whatever each one returns, and a null set is passed
// over. The handler itself reports success in all cases.
ZelResult OnGeoSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XGeoSet*>(object);
  (void)Dispatch(action, set->GetCoordSet());
  (void)Dispatch(action, set->GetColorSet());
  (void)Dispatch(action, set->GetNormalSet());
  (void)Dispatch(action, set->GetTexCoordSet());
  (void)Dispatch(action, set->GetWeightSet());
  return ZEL_OK;
}

// Indices come before the vertex data, and here a negative result does stop the visit.
ZelResult OnIndexedGeoSet(XActionBase* action, XContainer* object) {
  const ZelResult r = Dispatch(action, static_cast<XIndexedGeoSet*>(object)->GetIndexSet());
  if (r < 0) return r;
  // A direct call, not a dispatch: an action's own binding for XGeoSet is not consulted for an
  // indexed set unless the action also binds XIndexedGeoSet.
  return OnGeoSet(action, object);
}

// Only the texture generator is entered from here.
ZelResult OnTextureStage(XActionBase* action, XContainer* object) {
  return Dispatch(action, static_cast<XTextureStage*>(object)->GetTextureGen());
}

ZelResult OnMultiTexCoordSet(XActionBase* action, XContainer* object) {
  return VisitElementsIgnoringResults(action,
                                      static_cast<XMultiTexCoordSet*>(object)->m_TexCoordSets.GetArray());
}

ZelResult OnDisplayList(XActionBase* action, XContainer* object) {
  // Plain pointers into the cull/sort's pools and the graphs: nothing to hold.
  auto* list = static_cast<XDisplayList*>(object);
  // Taken once, so the list must not shrink while its children are being handled. Unlike
  // VisitElements, this walk holds no array that would keep the starting elements.
  const uint32_t n = list->m_Children.GetCount();
  for (uint32_t i = 0; i < n; ++i) {
    const ZelResult r = Dispatch(action, static_cast<XContainer*>(list->m_Children[i]));
    if (r < 0) return r;
  }
  return ZEL_OK;
}

// Continues in the resolved target as if it stood in this place; a null target ends the branch
// with 0.
ZelResult OnExternalReference(XActionBase* action, XContainer* object) {
  return Dispatch(action, static_cast<XExternalReference*>(object)->GetResolvedTarget());
}

// Treated as the action treats an XGroup, so an action that binds its own group handler covers
// selectors too, without a binding for them.
ZelResult OnBinSelector(XActionBase* action, XContainer* object) {
  return DispatchAs(action, XGroup::StaticClass(), object);
}

// Goes through the action's XGroup handler in the same way as a bin selector.
ZelResult OnBinModifier(XActionBase* action, XContainer* object) {
  return DispatchAs(action, XGroup::StaticClass(), object);
}

// The platform value is a set of bits, so a node naming several platforms is entered as long as
// the IPhone bit is among them. Otherwise its whole branch is skipped with 0.
ZelResult OnPlatformSelector(XActionBase* action, XContainer* object) {
  // This system runs as the IPhone platform.
  if ((static_cast<XPlatformSelector*>(object)->GetPlatform() & kPlatformIPhone) == 0) return ZEL_OK;
  return DispatchAs(action, XInteriorNode::StaticClass(), object);
}

ZelResult OnContainerSelector(XActionBase* action, XContainer* object) {
  auto* selector = static_cast<XContainerSelector*>(object);
  const uint32_t choice = selector->GetCurrentChoice();
  // An index past the end means that nothing is chosen, which is not an error. The test also
  // covers an empty list.
  if (choice >= selector->m_Choices.GetCount()) return ZEL_OK;
  return Dispatch(action, selector->m_Choices[choice]);
}

// Recomputes the matrix only when the node is marked changed, then hands over to the action's
// XMatrix handler, which can therefore read a current matrix. The table also binds this for
// XViewPlaneAlignTransform, so the cast to XTransform must hold for that class too.
ZelResult OnTransform(XActionBase* action, XContainer* object) {
  auto* node = static_cast<XTransform*>(object);
  if (node->IsChanged()) node->UpdateMatrix();
  return DispatchAs(action, XMatrix::StaticClass(), node);
}

ZelResult OnPivotTransform(XActionBase* action, XContainer* object) {
  auto* node = static_cast<XPivotTransform*>(object);
  // The update has to precede the XMatrix handler, which would otherwise work with the old matrix.
  if (node->IsChanged()) node->UpdateMatrix();
  return DispatchAs(action, XMatrix::StaticClass(), node);
}

// The same two steps for joints: bring the matrix up to date, then act as for an XMatrix.
ZelResult OnJointTransform(XActionBase* action, XContainer* object) {
  auto* node = static_cast<XJointTransform*>(object);
  if (node->IsChanged()) node->UpdateMatrix();
  return DispatchAs(action, XMatrix::StaticClass(), node);
}

// Enters one child of the current group. An index past the last child visits nothing, whereas
// OnDetail falls back to the last child. It has no row in the table below, so an action that wants
// it must bind it.
ZelResult OnChildSelector(XActionBase* action, XContainer* object) {
  XGroup* group = CurrentGroup(action);
  if (!group) return ZEL_OK;
  const uint32_t child = static_cast<XChildSelector*>(object)->GetSelectedChild();
  if (child >= group->m_Children.GetCount()) return ZEL_OK;
  return Dispatch(action, group->m_Children[child]);
}

// ---- The record -----------------------------------------------------------------------------

namespace {
// The row of nulls marks the end and must stay last. A new handler takes effect as a default only
// once it has a row here. The third value is 1 for ordinary bindings and 2 for the strong ones.
const XActionBindingRecordEntry kEntries[] = {{&CLSID_XSceneFunc, &OnSceneFunc, 1, 0},
                                              {&CLSID_XInteriorNode, &OnInteriorNode, 1, 0},
                                              {&CLSID_XGroup, &OnGroup, 1, 0},
                                              {&CLSID_XCore, &OnCore, 1, 0},
                                              {&CLSID_XSwitch, &OnSwitch, 1, 0},
                                              {&CLSID_XDetail, &OnDetail, 1, 0},
                                              {&CLSID_XTraversalMask, &OnTraversalMask, 1, 0},
                                              {&CLSID_XShape, &OnShape, 1, 0},
                                              {&CLSID_XSkin, &OnSkin, 1, 0},
                                              {&CLSID_XSimpleShader, &OnSimpleShader, 1, 0},
                                              {&CLSID_XMultiShader, &OnMultiShader, 1, 0},
                                              {&CLSID_XMultiTexShader, &OnMultiTexShader, 1, 0},
                                              {&CLSID_XMultiTexFont, &OnMultiTexFont, 1, 0},
                                              {&CLSID_XMultiTexFontPage, &OnMultiTexFontPage, 1, 0},
                                              {&CLSID_XTextureMap, &OnTextureMap, 1, 0},
                                              {&CLSID_XGeoSet, &OnGeoSet, 1, 0},
                                              {&CLSID_XIndexedGeoSet, &OnIndexedGeoSet, 1, 0},
                                              {&CLSID_XMultiTextureStage, &OnMultiTextureStage, 1, 0},
                                              {&CLSID_XTextureStage, &OnTextureStage, 1, 0},
                                              {&CLSID_XMultiTexCoordSet, &OnMultiTexCoordSet, 1, 0},
                                              {&CLSID_XDisplayList, &OnDisplayList, 1, 0},
                                              {&CLSID_XExternalReference, &OnExternalReference, 1, 0},
                                              {&CLSID_XBinSelector, &OnBinSelector, 1, 0},
                                              {&CLSID_XBinModifier, &OnBinModifier, 1, 0},
                                              {&CLSID_XPlatformSelector, &OnPlatformSelector, 1, 0},
                                              {&CLSID_XContainerSelector, &OnContainerSelector, 1, 0},
                                              // Strong: an action binding XMatrix or XContainer still gets
                                              // the matrix brought up to date before its own handler runs.
                                              {&CLSID_XTransform, &OnTransform, 2, 0},
                                              {&CLSID_XPivotTransform, &OnPivotTransform, 2, 0},
                                              {&CLSID_XJointTransform, &OnJointTransform, 2, 0},
                                              {&CLSID_XViewPlaneAlignTransform, &OnTransform, 2, 0},
                                              {nullptr, nullptr, 0, 0}};

// Not const, because filing writes to the record: its next link is set when it is queued.
XComponentData g_Record = XS_METHODS_RECORD("XAction_Methods", CLSID_XAction, kEntries);
}  // namespace

// Hands out the same static record on each call, which lets XSQueueComponentRecord recognise a
// repeat by its address.
XComponentData* MethodsRecord() { return &g_Record; }

}  // namespace XActionHandlers

// Compares records by address, first in the pending list and then among those filed under the same
// kind. The early returns protect the list: with A linked to B, queueing A again would clear A's
// next link and cut B off.
void XSQueueComponentRecord(XComponentData* record) {
  for (XComponentData* r = ComponentRegistry::GetPending(); r; r = r->next)
    if (r == record) return;
  for (auto it = ComponentRegistry::Begin(record->kind); it != ComponentRegistry::End(record->kind); ++it)
    if (*it == record) return;
  record->next = nullptr;  // left from an earlier filing, whose tables are gone
  ComponentRegistry::AddPending(record);
}
