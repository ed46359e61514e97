// The bound action: spheres of nodes and boxes of geometry, computed, propagated and frozen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "XS/XBone.h"
#include "XS/XBoundAction.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord3sSet_1uScale.h"
#include "XS/XCoord3sSet_4fScale.h"
#include "XS/XCoord4fSet.h"
#include "XS/XInterleavedGeoSet.h"
#include "XS/XMatrix.h"
#include "XS/XSkin.h"
#include "XS/XTriangleSet.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

// The field is sized once and then written through the returned pointer. A second call replaces
// the earlier values, which the freezing test uses to move points that were already bounded.
template <class T>
void Fill(XMField<T>& field, std::initializer_list<T> values) {
  T* out = field.Edit(static_cast<uint32_t>(values.size()));
  for (const T& v : values) *out++ = v;
}

// A shape over a triangle set whose coordinates are the points given.
ZelPtr<XShape> ShapeOver(std::initializer_list<XCoord3f> points, const char* name = "") {
  // The local pointers let go at the return, so from then on the shape keeps the triangle set
  // alive and the set keeps its coordinates.
  ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
  Fill(coords->m_Coord, points);
  ZelPtr<XTriangleSet> set = Make<XTriangleSet>();
  set->SetCoordSet(coords);
  ZelPtr<XShape> shape = ShapeNamed(name);
  shape->SetGeometry(set);
  return shape;
}
ZelPtr<XShape> ShapeOver(XGeometry* geometry) {
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetGeometry(geometry);
  return shape;
}
template <class Set>
ZelPtr<XShape> ShapeOverSet(Set* coords) {
  ZelPtr<XTriangleSet> set = Make<XTriangleSet>();
  set->SetCoordSet(coords);
  return ShapeOver(set.Get());
}

// Every call makes a new action, so no sphere or flag is carried from one case to the next.
ZelPtr<XBoundAction> Bounder(bool propagate = false, uint32_t flags = 0) {
  ZelPtr<XBoundAction> a = MakeAction<XBoundAction>();
  a->SetPropagateVolume(propagate);
  a->SetBoundFlags(flags);
  return a;
}

void ExpectSphere(const XBoundSphere* s, float x, float y, float z, float r) {
  EXPECT_FLOAT_EQ(s->x, x);
  EXPECT_FLOAT_EQ(s->y, y);
  EXPECT_FLOAT_EQ(s->z, z);
  EXPECT_FLOAT_EQ(s->Radius, r);
}

// The box belongs to the geometry and the sphere to the shape. The shape must have a geometry,
// since nothing is checked here.
const XBoundBox* BoxOf(XShape* shape) { return shape->GetGeometry()->GetBoundBox(); }

struct BoundCase {
  const char* name;
  std::function<void()> run;
};

// Each case builds its own small graph, so the cases may run in any order. The name goes into the
// trace and identifies the case when a check fails.
TEST(XSBoundAction, VolumesCaseByCase) {
  const BoundCase cases[] = {
      {"an empty interior node, with and without propagation",
       [] {
         // The node comes after a shape of radius sqrt(3), so a propagating run hands it that sphere.
         for (bool propagate : {false, true}) {
           ZelPtr<XInteriorNode> empty = Make<XInteriorNode>();
           ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
           AddChildren(root, {ShapeOver({{-1, -1, -1}, {1, 1, 1}}), empty});
           EXPECT_EQ(ApplyTo(Bounder(propagate), root), ZEL_OK);
           // A radius of -1 means no volume, which is what a new node starts with. Without
           // propagation the empty node keeps it, although its sibling was bounded just before.
           if (propagate)
             ExpectSphere(empty->GetBounds(), 0, 0, 0, std::sqrt(3.0f));
           else
             ExpectSphere(empty->GetBounds(), 0, 0, 0, -1);
         }
       }},
      {"a shape over an interleaved set",
       [] {
         ZelPtr<XInterleavedGeoSet> set = Make<XInterleavedGeoSet>();
         ZelPtr<XShape> shape = ShapeOver(set.Get());
         // The vertices are not measured: the box becomes a fixed 10000 each way and is frozen at
         // once, while the shape's sphere stays without a volume.
         ApplyTo(Bounder(), shape);
         EXPECT_EQ(shape->GetBounds()->Radius, -1.0f);
         EXPECT_EQ(set->GetBoundMode(), kUpdateModeStatic);
         EXPECT_EQ(set->GetBoundBox()->min_x, -10000.0f);
         EXPECT_EQ(set->GetBoundBox()->max_z, 10000.0f);
       }},
      {"16-bit points with a per-axis scale",
       [] {
         // A coordinate of 16384 with scale 2 gives 1, so the value is taken as a fraction of
         // 32768: 16384 / 32768 * 2. A zero scale is used as it stands and flattens the box to the
         // origin.
         for (float k : {2.0f, 0.0f}) {
           ZelPtr<XCoord3sSet_4fScale> coords = Make<XCoord3sSet_4fScale>();
           Fill(coords->m_Coord, {XCoord3s{0, 0, 0}, XCoord3s{16384, 16384, 16384}});
           const XCoord4f scale = {k, k, k, 0};
           coords->SetScale(&scale);
           ZelPtr<XShape> shape = ShapeOverSet(coords.Get());
           ApplyTo(Bounder(), shape);
           EXPECT_FLOAT_EQ(BoxOf(shape)->max_x, k == 2.0f ? 1.0f : 0.0f);
           EXPECT_FLOAT_EQ(BoxOf(shape)->max_z, k == 2.0f ? 1.0f : 0.0f);
         }
       }},
      {"16-bit points with fractional bits",
       [] {
         ZelPtr<XCoord3sSet_1uScale> coords = Make<XCoord3sSet_1uScale>();
         Fill(coords->m_Coord, {XCoord3s{-256, 0, 512}, XCoord3s{256, 128, 512}});
         // Eight fractional bits divide by 256: -256 becomes -1, 128 becomes 0.5 and 512 becomes
         // 2.
         coords->SetFractionalBits(8);
         ZelPtr<XShape> shape = ShapeOverSet(coords.Get());
         ApplyTo(Bounder(), shape);
         EXPECT_FLOAT_EQ(BoxOf(shape)->min_x, -1.0f);
         EXPECT_FLOAT_EQ(BoxOf(shape)->max_x, 1.0f);
         EXPECT_FLOAT_EQ(BoxOf(shape)->max_y, 0.5f);
         EXPECT_FLOAT_EQ(BoxOf(shape)->min_z, 2.0f);
       }},
      {"four-float points ignore w",
       [] {
         ZelPtr<XCoord4fSet> coords = Make<XCoord4fSet>();
         Fill(coords->m_Coord, {XCoord4f{1, 2, 3, 100}, XCoord4f{-1, -2, -3, -100}});
         ZelPtr<XShape> shape = ShapeOverSet(coords.Get());
         ApplyTo(Bounder(), shape);
         EXPECT_FLOAT_EQ(BoxOf(shape)->max_x, 1.0f);
         EXPECT_FLOAT_EQ(BoxOf(shape)->max_z, 3.0f);
         EXPECT_FLOAT_EQ(BoxOf(shape)->min_z, -3.0f);
         // The radius is half the box's diagonal: sqrt(1 + 4 + 9). Had w counted, 100 would have
         // swamped it.
         ExpectSphere(shape->GetBounds(), 0, 0, 0, std::sqrt(14.0f));
       }},
      {"a matrix moves its children's sphere and scales it only beyond 1%",
       [] {
         struct {
           float scale;
           float radius;
         } steps[] = {{1.004f, 1.0f}, {2.0f, 2.0f}};
         for (const auto& s : steps) {
           ZelPtr<XMatrix> m = Make<XMatrix>();
           // The first nine numbers are the axes and the last three the translation, so the
           // child's sphere at the origin lands at x = 10. A factor of 1.004 is within 1% and
           // leaves the radius at 1, while a factor of 2 doubles it.
           const XMatrix43 placed = {s.scale, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0};
           m->SetMatrix(&placed);
           ZelPtr<XGroup> group = GroupOf(m, {ShapeOver({{-1, 0, 0}, {1, 0, 0}})});
           ApplyTo(Bounder(), group);
           EXPECT_FLOAT_EQ(group->GetBounds()->x, 10.0f);
           EXPECT_FLOAT_EQ(group->GetBounds()->Radius, s.radius);
         }
       }},
      {"a static shape under a static group takes the group's sphere when propagating",
       [] {
         ZelPtr<XShape> shape = ShapeOver({{-1, -1, -1}, {1, 1, 1}});
         shape->SetBoundMode(kUpdateModeStatic);
         ZelPtr<XGroup> group = GroupOf(nullptr, {shape});
         const XBoundSphere stored = {4, 5, 6, 7};
         group->SetBounds(&stored);
         group->SetBoundMode(kUpdateModeStatic);
         // The stored sphere 4, 5, 6, 7 has nothing to do with the shape's points. Finding it in
         // the shape proves that it was handed down and not computed.
         ApplyTo(Bounder(true), group);
         ExpectSphere(shape->GetBounds(), 4, 5, 6, 7);
         EXPECT_EQ(group->GetBoundMode(), kUpdateModeStatic) << "back to static afterwards";
         // Without propagation both keep what they hold.
         const XBoundSphere other = {0, 0, 0, 1};
         // The shape gets a new sphere first. Otherwise the one left by the propagating run could
         // not be told from a second hand-down.
         shape->SetBounds(&other);
         ApplyTo(Bounder(false), group);
         ExpectSphere(shape->GetBounds(), 0, 0, 0, 1);
       }},
      {"a skin's skeleton is bounded once and frozen; the skin keeps its children's sphere",
       [] {
         ZelPtr<XBone> bone = Make<XBone>();
         ZelPtr<XBone> root = Make<XBone>();
         AddChildren(root, {bone});
         ZelPtr<XSkin> skin = Make<XSkin>();
         skin->SetSkeleton(root);
         AddChildren(skin, {ShapeOver({{9, 0, 0}, {11, 0, 0}})});
         // The skin's sphere spans x from 9 to 11 and so ignores the skeleton. The root bone ends
         // with radius 0, a point, and not with the -1 of a node without volume.
         ApplyTo(Bounder(), skin);
         ExpectSphere(skin->GetBounds(), 10, 0, 0, 1);
         EXPECT_EQ(root->GetBoundMode(), kUpdateModeStatic);
         EXPECT_EQ(bone->GetBoundMode(), kUpdateModeStatic);
         // Bounded from a point at the origin.
         ExpectSphere(root->GetBounds(), 0, 0, 0, 0);
         EXPECT_EQ(skin->GetBoundMode(), kUpdateModeDynamic) << "the skin itself is not frozen";
       }},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

TEST(XSBoundAction, FrozenVolumesAreOnlyReadByLaterRuns) {
  // The set stays in a local variable because the test rewrites its points between the runs.
  ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
  Fill(coords->m_Coord, {XCoord3f{-1, -1, -1}, XCoord3f{1, 1, 1}});
  ZelPtr<XShape> shape = ShapeOverSet(coords.Get());
  ZelPtr<XInteriorNode> inner = Make<XInteriorNode>();
  AddChildren(inner, {shape});
  ZelPtr<XGroup> root = GroupOf(nullptr, {inner});

  ZelPtr<XBoundAction> freeze = Bounder(false, XBoundAction::kFreezeGeometry | XBoundAction::kFreezeShapes |
                                                   XBoundAction::kFreezeInteriorNodes);
  // The three flags together set bits 0, 1 and 3, which is 1 + 2 + 8. Bit 2 stays clear.
  EXPECT_EQ(freeze->GetBoundFlags(), 11u);
  ApplyTo(freeze, root);
  // A copy, since GetBounds gives a pointer into the node and would show any later change on both
  // sides of the comparison.
  const XBoundSphere first = *root->GetBounds();
  EXPECT_FLOAT_EQ(first.Radius, std::sqrt(3.0f));
  for (XNode* n : {static_cast<XNode*>(root.Get()), static_cast<XNode*>(inner.Get()), static_cast<XNode*>(shape.Get())})
    EXPECT_EQ(n->GetBoundMode(), kUpdateModeStatic);

  // These points would give a radius of 50 if any later run measured them again.
  Fill(coords->m_Coord, {XCoord3f{-50, 0, 0}, XCoord3f{50, 0, 0}});
  ApplyTo(freeze, root);
  ApplyTo(Bounder(), root);  // nor does a plain run recompute what is frozen
  ExpectSphere(root->GetBounds(), first.x, first.y, first.z, first.Radius);
  ExpectSphere(inner->GetBounds(), first.x, first.y, first.z, first.Radius);
  ExpectSphere(shape->GetBounds(), first.x, first.y, first.z, first.Radius);
  EXPECT_FLOAT_EQ(BoxOf(shape)->max_x, 1.0f);
  // The action's own sphere also ends as the frozen one, so a caller that reads the result from
  // the action sees what the root holds.
  ExpectSphere(freeze->GetSphere(), first.x, first.y, first.z, first.Radius);
}

TEST(XSBoundAction, TheVolumeOperationsKeepSphereAndBoxTogether) {
  ZelPtr<XBoundAction> a = Bounder();
  const XBoundSphere s = {1, 2, 3, 2};
  a->SetSphere(&s);
  // The sphere at 1, 2, 3 with radius 2 spans x from -1 to 3 and z from 1 to 5.
  EXPECT_FLOAT_EQ(a->GetBox()->min_x, -1.0f);
  EXPECT_FLOAT_EQ(a->GetBox()->max_z, 5.0f);
  const XBoundBox b = {0, 0, 0, 2, 2, 2};
  a->SetBox(&b);
  // The box from 0 to 2 has its centre at 1, 1, 1, and half its diagonal is sqrt(3).
  ExpectSphere(a->GetSphere(), 1, 1, 1, std::sqrt(3.0f));
  const XMatrix43 twice = {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 10};
  // The action's own sphere is the input and is read back as the result. Its centre goes to 1 * 2
  // = 2 in x and y and to 1 * 2 + 10 = 12 in z, and the radius doubles.
  a->TransformSphere(a->GetSphere(), &twice);
  ExpectSphere(a->GetSphere(), 2, 2, 12, 2 * std::sqrt(3.0f));
  // The client is only held.
  ZelPtr<XShape> client = Make<XShape>();
  a->SetClient(client);
  EXPECT_EQ(a->GetClient(), static_cast<ZelIUnknown*>(client.Get()));
  // One reference is the local pointer's and the other the action's.
  EXPECT_EQ(client->GetRefCount(), 2u);
}

}  // namespace
