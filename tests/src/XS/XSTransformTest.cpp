// Rotations from three angles and the matrix rebuilds of the transform cores, by hand and
// through the walk that every action makes.
#include <gtest/gtest.h>

#include <cmath>

#include "XS/XJointTransform.h"
#include "XS/XPivotTransform.h"
#include "XS/XTransform.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

// The fast sine and cosine are good to about 1e-4; products of three rotations stay well within
// this.
constexpr float kTolerance = 2e-3f;

struct M3 {
  double m[3][3];
};
M3 Multiply(const M3& a, const M3& b) {
  M3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}
// The axis rotations for row vectors, with the library's sine and cosine.
M3 Axis(int axis, double a) {
  const double c = std::cos(a), s = std::sin(a);
  switch (axis) {
    case 0:
      return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
    case 1:
      return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
    default:
      return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
  }
}

void ExpectNear(const float* got, const M3& want, float tolerance = kTolerance) {
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], want.m[i / 3][i % 3], tolerance) << "element " << i;
}

XVector3 Map(const XMatrix43& m, const XVector3& p) {
  return {p.x * m.m11 + p.y * m.m21 + p.z * m.m31 + m.m41, p.x * m.m12 + p.y * m.m22 + p.z * m.m32 + m.m42,
          p.x * m.m13 + p.y * m.m23 + p.z * m.m33 + m.m43};
}

void ExpectPoint(const XVector3& got, float x, float y, float z) {
  EXPECT_NEAR(got.x, x, kTolerance);
  EXPECT_NEAR(got.y, y, kTolerance);
  EXPECT_NEAR(got.z, z, kTolerance);
}

TEST(XSRotation, EachOrderIsTheProductOfTheAxisRotationsItNames) {
  const XVector3 angles = {0.3f, -0.7f, 1.1f};
  const double a[3] = {0.3, -0.7, 1.1};
  struct Case {
    RotateOrder order;
    int axes[3];  // the factors from left to right
  } cases[] = {
      {kRotateOrderXYZ, {0, 1, 2}}, {kRotateOrderYZX, {1, 2, 0}}, {kRotateOrderZXY, {2, 0, 1}},
      {kRotateOrderXZY, {0, 2, 1}}, {kRotateOrderYXZ, {1, 0, 2}}, {kRotateOrderZYX, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    float got[9];
    MakeRotationFromEuler(&angles, c.order, got);
    ExpectNear(got, Multiply(Multiply(Axis(c.axes[0], a[c.axes[0]]), Axis(c.axes[1], a[c.axes[1]])),
                             Axis(c.axes[2], a[c.axes[2]])));
  }
  // An order no archive should hold rotates as XYZ.
  float got[9];
  MakeRotationFromEuler(&angles, static_cast<RotateOrder>(9), got);
  ExpectNear(got, Multiply(Multiply(Axis(0, a[0]), Axis(1, a[1])), Axis(2, a[2])));
}

TEST(XSRotation, OneAngleGivesThatAxisRotationUnderEveryOrder) {
  for (int axis = 0; axis < 3; ++axis) {
    XVector3 angles = {0, 0, 0};
    (&angles.x)[axis] = 0.9f;
    for (uint32_t order = kRotateOrderXYZ; order <= kRotateOrderZYX; ++order) {
      SCOPED_TRACE(testing::Message() << "axis " << axis << " order " << order);
      float got[9];
      MakeRotationFromEuler(&angles, static_cast<RotateOrder>(order), got);
      ExpectNear(got, Axis(axis, 0.9));
    }
  }
}

TEST(XSTransformMatrix, EachClassBuildsItsMatrixByItsOwnRule) {
  // Scale first, then rotate, then translate.
  ZelPtr<XTransform> t = Make<XTransform>();
  const XVector3 quarterZ = {0, 0, 1.5707964f}, scale2x = {2, 1, 1}, five = {5, 0, 0};
  t->SetRotate(&quarterZ);
  t->SetScale(&scale2x);
  t->SetTranslate(&five);
  t->UpdateMatrix();
  EXPECT_FALSE(t->IsChanged());
  ExpectPoint(Map(*t->GetMatrix(), {1, 0, 0}), 5, 2, 0);

  // The pivot's scale acts in the parent's axes and does not scale the pivot offset.
  ZelPtr<XPivotTransform> p = Make<XPivotTransform>();
  const XVector3 two = {2, 2, 2}, pivot = {1, 0, 0};
  p->SetScale(&two);
  p->SetRotatePivot(&pivot);
  p->UpdateMatrixIfModified();  // by the pivot's own rule
  ExpectPoint(Map(*p->GetMatrix(), {1, 0, 0}), 2, 0, 0);
  // A quarter turn about the pivot, then the scale: (2, 0, 0) * R = (0, 2, 0), scaled (0, 4, 0),
  // plus the pivot offset (1, 0, 0) - (1, 0, 0) * R = (1, -1, 0).
  p->SetRotate(&quarterZ);
  p->UpdateMatrix();
  ExpectPoint(Map(*p->GetMatrix(), {2, 0, 0}), 1, 3, 0);

  // A joint rotates by the axis, then the rotation, then the orientation, and scales first.
  ZelPtr<XJointTransform> j = Make<XJointTransform>();
  const XVector3 axis = {0, 0, 0.4f}, rotate = {0.5f, 0, 0}, orient = {0, 0.6f, 0}, scale = {3, 1, 1};
  j->SetRotateAxis(&axis);
  j->SetRotate(&rotate);
  j->SetJointOrientation(&orient);
  j->SetScale(&scale);
  j->SetTranslate(&five);
  j->UpdateMatrixIfModified();
  M3 want = Multiply(Multiply(Axis(2, 0.4), Axis(0, 0.5)), Axis(1, 0.6));
  for (double& v : want.m[0]) v *= 3;
  const XMatrix43& m = *j->GetMatrix();
  const float got[9] = {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
  ExpectNear(got, want, 3 * kTolerance);  // the first row carries the scale of 3
  EXPECT_EQ(m.m41, 5.0f);
}

TEST(XSTransformMatrix, TheWalkRebuildsAModifiedTransformOnceAndLeavesAnUpToDateOneAlone) {
  const XMatrix43 marker = {9, 0, 0, 0, 9, 0, 0, 0, 9, 1, 2, 3};
  const XVector3 five = {5, 0, 0};
  ZelPtr<XTransform> t = Make<XTransform>();
  t->SetTranslate(&five);
  ZelPtr<XGroup> root = GroupOf(t, {ShapeNamed("s")});
  ZelPtr<XSTraceAction> walk = MakeAction<XSTraceAction>();

  ApplyTo(walk, root);
  EXPECT_EQ(t->GetMatrix()->m41, 5.0f);
  EXPECT_FALSE(t->IsChanged());
  // Written directly, the matrix is not marked: the next walk keeps it although Translate says
  // otherwise.
  t->SetMatrix(&marker);
  ApplyTo(walk, root);
  EXPECT_EQ(t->GetMatrix()->m11, 9.0f);
  EXPECT_EQ(t->GetMatrix()->m41, 1.0f);

  // Read from an archive, the transform is out of date and rebuilt at its first visit.
  ZelResult r = ZEL_OK;
  ZelPtr<XTransform> read;
  read.Attach(static_cast<XTransform*>(ReadArchive(WriteArchive(t), &r)));
  ASSERT_EQ(r, ZEL_OK);
  ASSERT_NE(read.Get(), nullptr);
  EXPECT_TRUE(read->IsChanged());
  EXPECT_EQ(read->GetMatrix()->m11, 9.0f) << "the stored matrix, until the walk";
  ApplyTo(walk, GroupOf(read, {}));
  EXPECT_EQ(read->GetMatrix()->m11, 1.0f);
  EXPECT_EQ(read->GetMatrix()->m41, 5.0f);
  EXPECT_FALSE(read->IsChanged());
}

}  // namespace
