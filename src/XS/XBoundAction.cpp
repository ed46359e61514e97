/*
 * Computes bounding volumes by walking a graph with one handler per kind of object. The action's
 * current sphere and box carry the results: a handler leaves its volume there, and its caller
 * merges it or stores it. Coordinate sets give boxes, which geometry sets and shapes store in
 * turn, and interior nodes unite the spheres of their children. Objects in static mode supply
 * their stored volume. PreApply resets this shared state before a run.
 */
#include "XS/XBoundAction.h"

#include "XMath/XMatrix43.h"
#include "XS/XActionHandlers.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord3sSet_1uScale.h"
#include "XS/XCoord3sSet_4fScale.h"
#include "XS/XCoord4fSet.h"
#include "XS/XGeoSet.h"
#include "XS/XGroup.h"
#include "XS/XInterleavedGeoSet.h"
#include "XS/XMatrix.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XSkin.h"

ZEL_CLASS_RECORD(XBoundAction, "XBoundAction", CLSID_XBoundAction, &g_XSUnit, 0);
XActionClass XBoundAction::s_Class(&s_XBoundAction_Record, XAction::StaticClass(), &ZelFactory<XBoundAction>);

ZEL_BEGIN_INTERFACE_MAP(XBoundAction)
ZEL_INTERFACE_ENTRY(IXBoundAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// A negative radius means empty, which is not the same as radius 0, the single point that OnSkin
// starts from.
constexpr XBoundSphere kEmptySphere = {0.0f, 0.0f, 0.0f, -1.0f};

// The cast is unchecked: it relies on these handlers being bound to this action class, as
// MethodsRecord does.
XBoundAction* Bound(XActionBase* action) { return static_cast<XBoundAction*>(action); }

// The box of a coordinate set's points made current (with the sphere around it).
ZelResult SetPointBox(XActionBase* action, const XBoundBox& box) { return Bound(action)->SetBox(&box); }
}  // namespace

ZelResult XBoundAction::PreApply(XContainer*) {
  m_Sphere = kEmptySphere;
  m_Box.SetEmpty();
  // A copy for the run, so that OnSkin can switch propagation on for a while without touching the
  // caller's setting.
  m_Propagating = m_PropagateVolume;
  return ZEL_OK;
}

ZelResult XBoundAction::SetBoundFlags(uint32_t flags) {
  m_BoundFlags = flags;
  return ZEL_OK;
}

ZelResult XBoundAction::SetSphere(const XBoundSphere* sphere) {
  if (!sphere) return ZEL_E_POINTER;
  m_Sphere = *sphere;
  m_Box.FromBoundSphere(m_Sphere);
  return ZEL_OK;
}

ZelResult XBoundAction::SetBox(const XBoundBox* box) {
  if (!box) return ZEL_E_POINTER;
  m_Box = *box;
  // The centre stays where it was for an empty box; the radius says empty.
  m_Sphere.FromBoundBox(m_Box);
  return ZEL_OK;
}

ZelResult XBoundAction::TransformSphere(const XBoundSphere* sphere, const XMatrix43* matrix) {
  if (!sphere || !matrix) return ZEL_E_POINTER;
  const XBoundSphere in = *sphere;  // may be the current sphere itself
  // Only the sphere changes here; the box is left as it was.
  m_Sphere.Transform(*matrix, in);
  return ZEL_OK;
}

ZelResult XBoundAction::SetPropagateVolume(bool on) {
  m_PropagateVolume = on;
  return ZEL_OK;
}

// ---- Handlers ------------------------------------------------------------------------------

ZelResult XBoundAction::OnInteriorNode(XActionBase* action, XContainer* object) {
  XBoundAction* self = Bound(action);
  auto* node = static_cast<XInteriorNode*>(object);
  if (node->GetBoundMode() == kUpdateModeStatic) return self->SetSphere(node->GetBounds());
  // When propagating, the result also covers the sphere the node was reached with. Otherwise it
  // starts empty, and a node without children ends up empty.
  XBoundSphere accumulator = self->m_Propagating ? self->m_Sphere : kEmptySphere;
  ZelArray* children = node->m_Children.GetArray();
  children->AddRef();  // held for the walk
  const auto* elements = static_cast<XContainer* const*>(children->GetElements());
  for (uint32_t i = 0; i < children->GetCount(); ++i) {
    const ZelResult r = XActionHandlers::Dispatch(action, elements[i]);
    if (r < 0) {
      // The reference is dropped on this path too. The node keeps its earlier bounds, since
      // SetBounds is not reached.
      children->Release();
      return r;
    }
    accumulator.Union(accumulator, self->m_Sphere);
  }
  children->Release();
  node->SetBounds(&accumulator);
  self->SetSphere(&accumulator);
  // Frozen only after the new bounds are stored, because static mode makes later runs read them.
  // Flags of 0x9 (0x1 + 0x8), for example, freeze geometry and interior nodes but leave shapes
  // dynamic.
  if (self->m_BoundFlags & kFreezeInteriorNodes) node->SetBoundMode(kUpdateModeStatic);
  return ZEL_OK;
}

ZelResult XBoundAction::OnGroup(XActionBase* action, XContainer* object) {
  XBoundAction* self = Bound(action);
  auto* group = static_cast<XGroup*>(object);
  if (group->GetBoundMode() == kUpdateModeStatic) {
    self->SetSphere(group->GetBounds());
    if (!self->m_Propagating) return ZEL_OK;
    // Hands the stored sphere down: the children start from it.
    group->SetBoundMode(kUpdateModeDynamic);
    // The group is dynamic just for this call: left static, the interior-node handler would return
    // the stored sphere without visiting the children. The mode is put back whatever the result.
    const ZelResult r = XActionHandlers::DispatchAsBase(action, group);
    group->SetBoundMode(kUpdateModeStatic);
    return r;
  }
  XCore* core = group->GetCore();
  // Without a core the group is bounded like a plain interior node.
  if (!core) return OnInteriorNode(action, group);
  // Must precede the dispatch: the core's handler is passed the core alone and finds the group
  // through CurrentGroup.
  action->SetCurrentGroup(group);
  (void)XActionHandlers::Dispatch(action, core);
  // OnCore has already stored the plain union of the children in the group. For a matrix core this
  // replaces it with the transformed sphere.
  group->SetBounds(&self->m_Sphere);
  if (self->m_BoundFlags & kFreezeInteriorNodes) group->SetBoundMode(kUpdateModeStatic);
  return ZEL_OK;
}

// Every core without a binding of its own here comes to this one: the bounds always cover all
// children (switches, details, masks and selectors included).
ZelResult XBoundAction::OnCore(XActionBase* action, XContainer*) {
  XGroup* group = XActionHandlers::CurrentGroup(action);
  // With no current group there are no children to cover, and the current volume stays as it is.
  return group ? OnInteriorNode(action, group) : ZEL_OK;
}

// The children are bounded first, in their own space, and the union is then moved into the
// parent's space. A child sphere at the origin with radius 2 under a translation by (10, 0, 0)
// becomes one at (10, 0, 0) with radius 2.
ZelResult XBoundAction::OnMatrix(XActionBase* action, XContainer* object) {
  const ZelResult r = OnCore(action, object);
  if (r < 0) return r;
  XBoundAction* self = Bound(action);
  return self->TransformSphere(&self->m_Sphere, static_cast<XMatrix*>(object)->GetMatrix());
}

ZelResult XBoundAction::OnShape(XActionBase* action, XContainer* object) {
  XBoundAction* self = Bound(action);
  auto* shape = static_cast<XShape*>(object);
  if (shape->GetBoundMode() == kUpdateModeStatic) {
    // When propagating, a static shape takes over the sphere handed down to it, and that sphere is
    // also what goes back up.
    if (self->m_Propagating) shape->SetBounds(&self->m_Sphere);
    return self->SetSphere(shape->GetBounds());
  }
  // Clears what the previous sibling left, so a shape whose geometry sets no volume is stored as
  // empty.
  self->SetSphere(&kEmptySphere);
  (void)XActionHandlers::Dispatch(action, shape->GetGeometry());
  // The geometry's box has become a sphere by now, through SetBox.
  shape->SetBounds(&self->m_Sphere);
  if (self->m_BoundFlags & kFreezeShapes) shape->SetBoundMode(kUpdateModeStatic);
  return ZEL_OK;
}

ZelResult XBoundAction::OnGeoSet(XActionBase* action, XContainer* object) {
  XBoundAction* self = Bound(action);
  auto* set = static_cast<XGeoSet*>(object);
  // SetBox also renews the current sphere, which is what the calling shape stores.
  if (set->GetBoundMode() == kUpdateModeStatic) return self->SetBox(set->GetBoundBox());
  (void)XActionHandlers::Dispatch(action, set->GetCoordSet());
  set->SetBoundBox(&self->m_Box);
  if (self->m_BoundFlags & kFreezeGeometry) set->SetBoundMode(kUpdateModeStatic);
  return ZEL_OK;
}

// Interleaved vertices are not read: the set gets a fixed, generous box once and for all.
ZelResult XBoundAction::OnInterleavedGeoSet(XActionBase*, XContainer* object) {
  auto* set = static_cast<XInterleavedGeoSet*>(object);
  const XBoundBox box = {-10000.0f, -10000.0f, -10000.0f, 10000.0f, 10000.0f, 10000.0f};
  set->SetBoundMode(kUpdateModeStatic);
  set->SetBoundBox(&box);
  return ZEL_OK;
}

ZelResult XBoundAction::OnCoord3fSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XCoord3fSet*>(object);
  XBoundBox box;
  // The stride is a whole coordinate, so the reader steps from one x to the next.
  box.FromPoints(&set->m_Coord.GetData()->x, set->m_Coord.GetCount(), sizeof(XCoord3f));
  return SetPointBox(action, box);
}

ZelResult XBoundAction::OnCoord4fSet(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XCoord4fSet*>(object);
  XBoundBox box;
  box.FromPoints(&set->m_Coord.GetData()->x, set->m_Coord.GetCount(), sizeof(XCoord4f));  // w ignored
  return SetPointBox(action, box);
}

ZelResult XBoundAction::OnCoord3sSet_4fScale(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XCoord3sSet_4fScale*>(object);
  // The points are read through a cast to the other type; with different sizes the reader would
  // drift off the array's elements.
  static_assert(sizeof(XCoord3s) == sizeof(XVector3s));
  const XCoord4f& s = *set->GetScale();
  XBoundBox box;
  box.FromPackedPoints(reinterpret_cast<const XVector3s*>(set->m_Coord.GetData()), set->m_Coord.GetCount(),
                       XVector3{s.x, s.y, s.z});
  return SetPointBox(action, box);
}

ZelResult XBoundAction::OnCoord3sSet_1uScale(XActionBase* action, XContainer* object) {
  auto* set = static_cast<XCoord3sSet_1uScale*>(object);
  XBoundBox box;
  box.FromShiftedPoints(reinterpret_cast<const XVector3s*>(set->m_Coord.GetData()), set->m_Coord.GetCount(),
                        set->GetFractionalBits());
  return SetPointBox(action, box);
}

ZelResult XBoundAction::OnSkin(XActionBase* action, XContainer* object) {
  XBoundAction* self = Bound(action);
  auto* skin = static_cast<XSkin*>(object);
  const ZelResult r = OnInteriorNode(action, skin);
  if (r < 0) return r;
  XNode* skeleton = skin->GetSkeleton();
  // A skeleton that an earlier run froze is no longer dynamic, so it is not walked again.
  if (!skeleton || skeleton->GetBoundMode() != kUpdateModeDynamic) return ZEL_OK;
  // The skeleton is bounded once, from a point, and frozen; the skin keeps its children's sphere.
  const XBoundSphere sphere = self->m_Sphere;
  // The sphere, flags and propagation are saved because the skeleton's walk changes all three.
  // They are restored afterwards, so the skin's parent and later siblings see the skin's own
  // state.
  const uint32_t flags = self->m_BoundFlags;
  const bool propagating = self->m_Propagating;
  const XBoundSphere point = {0.0f, 0.0f, 0.0f, 0.0f};
  self->m_BoundFlags |= kFreezeInteriorNodes;
  self->SetSphere(&point);
  // Makes each bone start from the sphere it is reached with: a bone without children, reached
  // with the point, gets radius 0 at the origin and not an empty sphere.
  self->m_Propagating = true;
  (void)XActionHandlers::Dispatch(action, skeleton);
  self->SetSphere(&sphere);
  self->m_Propagating = propagating;
  self->m_BoundFlags = flags;
  return ZEL_OK;
}

// ---- The record -----------------------------------------------------------------------------

XComponentData* XBoundAction::MethodsRecord() {
  // Static because the record built from it outlives the call. The entry of nulls ends the table.
  static const XActionBindingRecordEntry kEntries[] = {
      {&CLSID_XInteriorNode, &OnInteriorNode, 1, 0},
      {&CLSID_XGroup, &OnGroup, 1, 0},
      {&CLSID_XCore, &OnCore, 1, 0},
      {&CLSID_XMatrix, &OnMatrix, 1, 0},
      {&CLSID_XShape, &OnShape, 1, 0},
      {&CLSID_XGeoSet, &OnGeoSet, 1, 0},
      {&CLSID_XInterleavedGeoSet, &OnInterleavedGeoSet, 1, 0},
      {&CLSID_XCoord3fSet, &OnCoord3fSet, 1, 0},
      {&CLSID_XCoord4fSet, &OnCoord4fSet, 1, 0},
      {&CLSID_XCoord3sSet_4fScale, &OnCoord3sSet_4fScale, 1, 0},
      {&CLSID_XCoord3sSet_1uScale, &OnCoord3sSet_1uScale, 1, 0},
      {&CLSID_XSkin, &OnSkin, 1, 0},
      {nullptr, nullptr, 0, 0}};
  static XComponentData record = XS_METHODS_RECORD("XBoundAction_Methods", CLSID_XBoundAction, kEntries);
  return &record;
}
