// The default traversal of scene graphs: the handlers of the base action record
// "XAction_Methods", which every action inherits for the classes it does not bind itself, and
// the dispatch helpers that every handler visits what lies below its object with.
#pragma once
#include "XBase/ComponentRegistry.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XContainer.h"

class XGroup;
class XInteriorNode;

namespace XActionHandlers {

// The running action's handler for the object's own class; a null object gives 0.
inline ZelResult Dispatch(XActionBase* action, XContainer* object) {
  return object ? action->CallHandler(object) : ZEL_OK;
}
// The running action's handler for class cls (what the action does with a cls), applied to
// object: "handle the object as the action's handler for cls would".
inline ZelResult DispatchAs(XActionBase* action, ZelClass* cls, XContainer* object) {
  return action->GetHandler(cls->GetClassIndex())(action, object);
}
// The running action's handler for the base class of the object's class.
ZelResult DispatchAsBase(XActionBase* action, XContainer* object);

// Each element of a container-reference array in order, stopping at the first negative result,
// which is returned; else 0. The array is held for the walk, so a handler that edits it gets a
// copy and the walk stays on the elements it started with.
ZelResult VisitElements(XActionBase* action, ZelArray* elements);
// The same with every result ignored; always 0.
ZelResult VisitElementsIgnoringResults(XActionBase* action, ZelArray* elements);
// A node's Children.
ZelResult VisitChildren(XActionBase* action, XInteriorNode* node);
// The Children of the action's current group; 0 when there is none.
ZelResult VisitGroupChildren(XActionBase* action);
// The action's current group as a group (the group handlers store only groups there).
XGroup* CurrentGroup(XActionBase* action);

// The handlers of "XAction_Methods" (and the child selector's, which the cull/sort binds).
ZelResult OnSceneFunc(XActionBase* action, XContainer* object);
ZelResult OnInteriorNode(XActionBase* action, XContainer* object);
ZelResult OnGroup(XActionBase* action, XContainer* object);
ZelResult OnCore(XActionBase* action, XContainer* object);
ZelResult OnSwitch(XActionBase* action, XContainer* object);
ZelResult OnDetail(XActionBase* action, XContainer* object);
ZelResult OnTraversalMask(XActionBase* action, XContainer* object);
ZelResult OnShape(XActionBase* action, XContainer* object);
ZelResult OnSkin(XActionBase* action, XContainer* object);
ZelResult OnSimpleShader(XActionBase* action, XContainer* object);
ZelResult OnMultiShader(XActionBase* action, XContainer* object);
ZelResult OnMultiTexShader(XActionBase* action, XContainer* object);
ZelResult OnMultiTexFont(XActionBase* action, XContainer* object);
ZelResult OnMultiTexFontPage(XActionBase* action, XContainer* object);
ZelResult OnMultiTextureStage(XActionBase* action, XContainer* object);
ZelResult OnTextureMap(XActionBase* action, XContainer* object);
ZelResult OnGeoSet(XActionBase* action, XContainer* object);
ZelResult OnIndexedGeoSet(XActionBase* action, XContainer* object);
ZelResult OnTextureStage(XActionBase* action, XContainer* object);
ZelResult OnMultiTexCoordSet(XActionBase* action, XContainer* object);
ZelResult OnDisplayList(XActionBase* action, XContainer* object);
ZelResult OnExternalReference(XActionBase* action, XContainer* object);
ZelResult OnBinSelector(XActionBase* action, XContainer* object);
ZelResult OnBinModifier(XActionBase* action, XContainer* object);
ZelResult OnPlatformSelector(XActionBase* action, XContainer* object);
ZelResult OnContainerSelector(XActionBase* action, XContainer* object);
ZelResult OnTransform(XActionBase* action, XContainer* object);
ZelResult OnPivotTransform(XActionBase* action, XContainer* object);
ZelResult OnJointTransform(XActionBase* action, XContainer* object);
ZelResult OnChildSelector(XActionBase* action, XContainer* object);

// The child that an XDetail core enters among count children: the integer part of detail,
// negative values and NaN giving 0 and values past the last child the last one. count > 0.
uint32_t DetailChildIndex(float detail, uint32_t count);

// The record "XAction_Methods" (component kind 5 for the class id of XAction).
XComponentData* MethodsRecord();

}  // namespace XActionHandlers

// Queues a component record for filing at engine start, once: a record already pending or
// filed is left where it is.
void XSQueueComponentRecord(XComponentData* record);

// A component record of handler bindings for an action class; entries ends with a null class.
#define XS_METHODS_RECORD(name, actionClassId, entries)                        \
  {                                                                            \
    nullptr, kXComponentKindActionBindings, &(actionClassId), name, nullptr, { \
      const_cast<XActionBindingRecordEntry*>(entries), nullptr                 \
    }                                                                          \
  }
