/*
 * Hangs custom-draw nodes into the scene graph and routes the renderer's visit of such a node back
 * to the entity that owns it. AddCustomDrawNode asks the resource manager for an instance, whose
 * creator, BuildInstanceGraph, leaves its group in a shared pointer; the group is picked up there
 * and given the node. Later DrawNode, bound by RegisterDrawNode, resets the draw state and calls
 * the Draw of the entity stored as the node's task. The handover works only while one creation at
 * a time is between making its group and taking it.
 */
#include "VunksVUD/World/CustomDraw.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/ZelArray.h"
#include "XMath/XBoundBox.h"
#include "XMath/XBoundSphere.h"
#include "XS/XDrawAction.h"
#include "XS/XGroup.h"
#include "XS/XSEnums.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XInteriorNode.h"
#include "XS/XTransform.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(CustomDraw, "CustomDraw", CLSID_CustomDraw, &g_VunksVUDUnit, 0);
XEntityClass CustomDraw::s_Class(&s_CustomDraw_Record, BaseEntity::StaticClass(), &ZelFactory<CustomDraw>);

namespace {

// The static casts are unchecked, so the class id passed in must name exactly the type T. Null
// when the object cannot be made.
template <class T>
ZelPtr<T> NewContainer(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

// The group the instance creator made last (a reference of its own), until a caller takes it.
// Kept as a plain pointer so that nothing is released while the program's statics go.
XGroup* g_HandedOver = nullptr;

}  // namespace

CustomDraw::CustomDraw() = default;
CustomDraw::~CustomDraw() = default;

uint32_t CustomDraw::LogicUpdate(uint32_t timeMs) {
  BaseEntity::LogicUpdate(timeMs);
  SetWalkIdle(true);
  return 1;
}
uint32_t CustomDraw::GetUpdateType() { return 4; }
void CustomDraw::Initialize() {}
void CustomDraw::CleanUp() {}
void CustomDraw::Draw(XActionBase*, XCustomDraw*) {}

ZelPtr<XGroup> CustomDraw::MakeInstanceGroup() {
  ZelPtr<XTransform> transform = NewContainer<XTransform>(CLSID_XTransform);
  ZelPtr<XGroup> group = NewContainer<XGroup>(CLSID_XGroup);
  // Both objects are needed; if either is missing the other is dropped with its pointer and the
  // caller gets null.
  if (!transform || !group) return ZelPtr<XGroup>();
  const XVector3 one{1.0f, 1.0f, 1.0f}, zero{0.0f, 0.0f, 0.0f};
  transform->SetScale(&one);
  transform->SetTranslate(&zero);
  group->SetCore(transform.Get());
  return group;
}

ZelResult CustomDraw::BuildDescriptorGraph(IXBaseResourceDescriptor* descriptor) {
  auto* custom = dynamic_cast<XCustomDescriptor*>(descriptor);
  if (!custom) return ZEL_E_INVALIDARG;
  ZelPtr<XInteriorNode> root = NewContainer<XInteriorNode>(CLSID_XInteriorNode);
  if (!root) return ZEL_E_FAIL;
  // The root is given to the descriptor before the local pointer goes out of scope.
  custom->SetCustomData(root.Get());
  return ZEL_OK;
}

ZelResult CustomDraw::BuildInstanceGraph(IXResourceInstance* instance) {
  auto* custom = dynamic_cast<XCustomInstance*>(instance);
  if (!custom) return ZEL_E_INVALIDARG;
  ZelPtr<XGroup> group = MakeInstanceGroup();
  if (!group) return ZEL_E_FAIL;
  custom->SetContent(group.Get());
  // The plain pointer needs a reference of its own, because the local one is dropped at the
  // return. A group still waiting from an earlier creation loses its reference before it is
  // overwritten, or it would leak.
  group->AddRef();
  if (g_HandedOver) g_HandedOver->Release();
  g_HandedOver = group.Get();
  return ZEL_OK;
}

ZelPtr<XGroup> CustomDraw::TakeHandedOverGroup() {
  ZelPtr<XGroup> group;
  // Attach takes over the reference the plain pointer held, so the pointer is cleared without a
  // Release. With nothing waiting the result is null.
  group.Attach(g_HandedOver);
  g_HandedOver = nullptr;
  return group;
}

XCustomDraw* CustomDraw::AddCustomDrawNode(CustomDraw* entity, ZelPtr<IXResourceInstance>& holder,
                                           uint8_t sceneBin, uint32_t userId) {
  XGraphicalResourceManager* grm = ::GetGraphicalResourceManager();
  if (!entity || !grm) return nullptr;
  (void)TakeHandedOverGroup();  // a group left by someone else's instance is not this one's
  IXResourceInstance* made = nullptr;
  ZelPtr<IXResourceInstance> instance;
  // This call runs the registered instance creator, which is what fills the handover pointer. If
  // another creator built the instance, no group is found below and the method gives up.
  if (grm->CreateInstance("CustomDraw", &made, sceneBin, 0) < 0 || !made) return nullptr;
  instance.Attach(made);
  ZelPtr<XGroup> group = TakeHandedOverGroup();
  ZelPtr<XCustomDraw> node = NewContainer<XCustomDraw>(CLSID_XCustomDraw);
  // The holder and the entity's group are written only after this check, so a failure changes
  // neither, and the new instance goes with its local pointer.
  if (!group || !node) return nullptr;
  holder = instance;
  // An entity that adds several nodes keeps only the last group here; the earlier groups live on
  // through their own holders.
  entity->m_Group = group;
  node->SetTask(entity);
  node->SetUserId(userId);
  ZelAppendMFCtr(group.Get(), XSFieldOffset(group.Get(), &group->m_Children), node.Get());
  const XBoundBox box{-kNeverCulled, -kNeverCulled, -kNeverCulled, kNeverCulled, kNeverCulled, kNeverCulled};
  XBoundSphere bounds{0.0f, 0.0f, 0.0f, -1.0f};
  // The sphere has to enclose the box's corners, so its radius is about 1.73 times the half side.
  bounds.FromBoundBox(box);
  node->SetBounds(&bounds);
  node->SetBoundMode(kUpdateModeStatic);
  return node.Get();  // the group's child list holds it
}

void CustomDraw::RemoveCustomDrawNode(CustomDraw*, XCustomDraw* node) {
  // The node stays in its group's child list. Clearing the task is enough, since DrawNode then
  // finds no entity to call; this must happen before the entity goes away if the instance outlives
  // it.
  if (node && node->GetTask()) node->SetTask(nullptr);
}

ZelResult CustomDraw::DrawNode(XActionBase* action, XContainer* container) {
  auto* node = dynamic_cast<XCustomDraw*>(container);
  if (!node) return ZEL_OK;
  // Only a draw action has the state to reset; another kind of action skips this and still reaches
  // the entity's Draw.
  if (auto* draw = dynamic_cast<XDrawActionBase*>(action)) {
    // A plain shape resets shader, texture and render attributes; texture unit 0 is then
    // applied afresh, so that whatever the entity draws starts from the defaults.
    if (ZelPtr<XShape> plain = NewContainer<XShape>(CLSID_XShape)) (void)draw->CallHandler(plain.Get());
    if (XStateManager* sm = draw->m_StateManager.Get()) {
      sm->ForgetTextureStage(0);
      (void)sm->ResetTextureStage(0);
    }
  }
  // A null task, or one that is not a CustomDraw, fails the cast and draws nothing, and the
  // handler still reports success.
  if (auto* owner = dynamic_cast<CustomDraw*>(node->GetTask())) owner->Draw(action, node);
  return ZEL_OK;
}

ZelResult CustomDraw::RegisterDrawNode(IXDrawAction* action) {
  if (!action || !action->GetDispatchTable()) return ZEL_E_INVALIDARG;
  XActionDispatchTable* table = action->GetDispatchTable();
  (void)table->RemoveBinding(XCustomDraw::StaticClass(), &DrawNode);
  // The old binding was removed first so that there is just one per table. The removal's result is
  // ignored because a fresh table has none to remove.
  return table->AddBinding(XCustomDraw::StaticClass(), &DrawNode, 0);
}
