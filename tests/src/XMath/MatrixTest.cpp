// Matrices and quaternions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "XMath/XMatrix3.h"
#include "XMath/XMatrix4.h"
#include "XMath/XMatrix43.h"
#include "XMath/XQuat.h"

namespace {

constexpr float kPi = 3.1415927f;

XMatrix4 Identity4() {
  XMatrix4 m;
  m.SetIdentity();
  return m;
}

// The fourth column is not 0, 0, 0, 1, so code that wrongly assumed an affine matrix would give a
// different result.
XMatrix4 Sample4() {
  return {2, 1, 0, 0.5f, -1, 3, 1, 0, 0.5f, 0, 1.5f, 1, 1, 2, 3, 1};
}

// Adds the fourth column 0, 0, 0, 1 that the 4x3 form leaves implicit.
XMatrix4 As4(const XMatrix43& a) {
  return {a.m11, a.m12, a.m13, 0, a.m21, a.m22, a.m23, 0, a.m31, a.m32, a.m33, 0, a.m41, a.m42, a.m43, 1};
}

// Compares component by component, so q and -q count as different although they are the same
// rotation. Callers have to settle the sign first.
void ExpectQuat(const XQuat& e, const XQuat& q, float tolerance = 1e-5f) {
  EXPECT_NEAR(e.x, q.x, tolerance);
  EXPECT_NEAR(e.y, q.y, tolerance);
  EXPECT_NEAR(e.z, q.z, tolerance);
  EXPECT_NEAR(e.w, q.w, tolerance);
}

// Divides by the length, so q must not be zero.
XQuat Normalised(XQuat q) {
  const float n = std::sqrt(XQuat::Dot(q, q));
  q.Scale(q, 1.0f / n);
  return q;
}

}  // namespace

TEST(XMathMatrix4, InvertAndItsFailures) {
  XMatrix4 scale, inv;
  scale.FromScale(2, 2, 2);
  // With m44 also 2 the matrix is twice the identity, and its inverse has 0.5 all along the
  // diagonal.
  scale.m44 = 2;
  ASSERT_EQ(ZEL_OK, inv.Invert(scale));
  XMatrix4 half;
  half.FromScale(0.5f, 0.5f, 0.5f);
  half.m44 = 0.5f;
  EXPECT_TRUE(inv.IsEqual(half, 1e-7f));

  // Determinant 1e-06: near-singular, the undivided adjugate stays in the output.
  XMatrix4 tiny;
  tiny.FromScale(1e-6f, 1, 1);
  EXPECT_NEAR(1e-6f, tiny.Determinant(), 1e-12f);
  EXPECT_EQ(static_cast<ZelResult>(0x80000008u), inv.Invert(tiny));
  XMatrix4 adjugate;
  // Each diagonal entry of the adjugate is the product of the other three entries: 1 * 1 * 1 = 1
  // in the first place, and 1e-6 * 1 * 1 in the rest. The output is overwritten despite the
  // failure code, so a caller has to check the result before using the matrix.
  adjugate.FromScale(1, 1e-6f, 1e-6f);
  adjugate.m44 = 1e-6f;
  EXPECT_TRUE(inv.IsEqual(adjugate, 1e-12f));

  // A general matrix, also inverted in place.
  const XMatrix4 a = Sample4();
  XMatrix4 b = a, product;
  // Input and output are the same object here, so each element must be read before it is
  // overwritten.
  ASSERT_EQ(ZEL_OK, b.Invert(b));
  product.Multiply(a, b);
  EXPECT_TRUE(product.IsEqual(Identity4(), 1e-5f));
  product.Multiply(b, a);
  EXPECT_TRUE(product.IsEqual(Identity4(), 1e-5f));
}

TEST(XMathMatrix4, DeterminantAndAdjugate) {
  const XMatrix4 a = Sample4();
  const float det = a.Determinant();
  XMatrix4 adj, product;
  adj.Adjugate(a);
  // The adjugate times the matrix is the determinant times the identity, which checks both
  // functions without a division.
  product.Multiply(adj, a);
  XMatrix4 scaledIdentity;
  scaledIdentity.FromScale(det, det, det);
  scaledIdentity.m44 = det;
  EXPECT_TRUE(product.IsEqual(scaledIdentity, 1e-4f));
  EXPECT_NEAR(-9.0f, det, 1e-5f);
}

TEST(XMathMatrix4, InvertAffine) {
  // A perspective projection has m34 = 1: not affine, and the output is left alone.
  XMatrix4 projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -0.1f, 0};
  XMatrix4 out = Sample4();
  EXPECT_EQ(static_cast<ZelResult>(0x80000003u), out.InvertAffine(projection));
  // A byte comparison with a fresh sample shows that the refused call wrote nothing.
  EXPECT_EQ(0, std::memcmp(&out, &(const XMatrix4&)Sample4(), sizeof out));
  XMatrix4 scaledW = Identity4();
  // An error of 0.01 in m44 is refused, while the 0.0005 in m14 further down is accepted.
  scaledW.m44 = 1.01f;
  EXPECT_EQ(XMatrix4::kNotAffine, out.InvertAffine(scaledW));

  XMatrix4 m;
  m.FromAxisAngle(0.6f, 0.0f, 0.8f, 0.7f);
  // The uneven scale means that transposing the rotation part would not invert it.
  m.ScalePost(2, 1, 0.5f);
  m.TranslatePre(3, -4, 5);
  m.m14 = 0.0005f;  // within the tolerance
  ASSERT_EQ(ZEL_OK, out.InvertAffine(m));
  // The last column of the result is written as exact constants, so the small error in the input
  // does not carry over.
  EXPECT_EQ(0.0f, out.m14);
  EXPECT_EQ(1.0f, out.m44);
  // Taken out before the check, because the full product would pick up the 0.0005.
  m.m14 = 0;
  XMatrix4 product;
  product.Multiply(m, out);
  EXPECT_TRUE(product.IsEqual(Identity4(), 1e-5f));
}

TEST(XMathMatrix4, RotationsScalesAndTranslationsMatchProducts) {
  const XMatrix4 a = Sample4();
  const float angle = 0.9f;
  // Pairs the post and pre form of a rotation with the axis that the reference matrix turns about.
  struct Case {
    void (XMatrix4::*post)(float);
    void (XMatrix4::*pre)(float);
    float ax, ay, az;
  };
  const Case cases[] = {{&XMatrix4::RotateXPost, &XMatrix4::RotateXPre, 1, 0, 0},
                        {&XMatrix4::RotateYPost, &XMatrix4::RotateYPre, 0, 1, 0},
                        {&XMatrix4::RotateZPost, &XMatrix4::RotateZPre, 0, 0, 1}};
  for (const Case& c : cases) {
    XMatrix4 r, expected;
    r.FromAxisAngle(c.ax, c.ay, c.az, angle);
    XMatrix4 m = a;
    (m.*c.post)(angle);
    // Vectors are rows, so a factor on the right acts after a.
    expected.Multiply(a, r);
    EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
    // Pre-rotation acts on rows 0-2 only: the translation row stays.
    m = a;
    (m.*c.pre)(angle);
    XMatrix4 r3 = r;
    expected.Multiply(r3, a);
    expected.m41 = a.m41;
    expected.m42 = a.m42;
    expected.m43 = a.m43;
    expected.m44 = a.m44;
    EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  }

  XMatrix4 s, t, m, expected;
  s.FromScale(2, 3, 4);
  t.FromTranslation(5, 6, 7);
  m = a;
  m.ScalePost(2, 3, 4);
  expected.Multiply(a, s);
  EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  m = a;
  m.TranslatePost(5, 6, 7);
  // The fourth entry of a row weighs the translation: m11 becomes 2 + 0.5 * 5 = 4.5. Adding the
  // offset to the last row alone would be wrong for this matrix.
  expected.Multiply(a, t);
  EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  // On an affine matrix the pre forms are products on the left.
  XMatrix4 affine;
  affine.FromAxisAngle(0, 1, 0, 0.4f);
  // With a translation already present, TranslatePre has to add to it, and ScalePre has to leave
  // it alone.
  affine.m41 = 1;
  m = affine;
  m.ScalePre(2, 3, 4);
  expected.Multiply(s, affine);
  EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  m = affine;
  m.TranslatePre(5, 6, 7);
  expected.Multiply(t, affine);
  EXPECT_TRUE(m.IsEqual(expected, 1e-6f));

  XMatrix4 tr, back;
  tr.Transpose(a);
  EXPECT_EQ(a.m12, tr.m21);
  EXPECT_EQ(a.m41, tr.m14);
  back.Transpose(tr);
  // Transposing only moves values, so no tolerance is needed.
  EXPECT_TRUE(back.IsEqual(a, 0));
}

// The left operand counts as having the fourth column 0, 0, 0, 1, while the right one is a full
// matrix. Leaving out the terms with 0 and 1 does not change the rounding, hence the zero
// tolerance.
TEST(XMathMatrix4, MultiplyAffineReadsTheAffineForm) {
  XMatrix43 a;
  a.FromAxisAngle(0, 0, 1, 0.5f);
  a.TranslatePost(1, 2, 3);
  XMatrix4 out, expected;
  out.MultiplyAffine(a, Sample4());
  expected.Multiply(As4(a), Sample4());
  EXPECT_TRUE(out.IsEqual(expected, 0));
}

TEST(XMathMatrix43, RigidInverseUndoesTheMatrix) {
  XMatrix43 m;
  m.FromAxisAngle(0, 0, 1, kPi / 2);
  m.m41 = 1;
  XMatrix43 inv, product;
  // The matrix is a quarter turn plus a translation, without scale, which is the form a rigid
  // inverse relies on. Both product orders are checked.
  inv.InvertRigid(m);
  product.Multiply(inv, m);
  EXPECT_TRUE(product.IsIdentity(1e-6f));
  product.Multiply(m, inv);
  EXPECT_TRUE(product.IsIdentity(1e-6f));
  XMatrix43 inPlace = m;
  inPlace.InvertRigid();
  EXPECT_TRUE(inPlace.IsEqual(inv, 0));

  // The general inverse handles scale too.
  XMatrix43 g = m;
  // The rotation has determinant 1, so these scales bring the determinant to 2 * 3 * 0.5 = 3.
  g.ScalePost(2, 3, 0.5f);
  XMatrix43 gi;
  EXPECT_EQ(ZEL_OK, gi.Invert(g));
  product.Multiply(g, gi);
  EXPECT_TRUE(product.IsIdentity(1e-5f));
  // Makes sure that IsIdentity can also answer no; otherwise the checks above would prove nothing.
  EXPECT_FALSE(g.IsIdentity(1e-3f));
}

TEST(XMathMatrix43, EditsMatchProducts) {
  XMatrix43 base;
  // The axis has unit length, as 0.36 + 0.64 = 1. Rotation and translation together make the pre
  // and post forms give different results.
  base.FromAxisAngle(0.6f, 0.8f, 0, 1.1f);
  base.TranslatePost(1, -2, 3);
  XMatrix43 s, t, m, expected;
  s.FromScale(2, 3, 4);
  t.FromTranslation(5, 6, 7);
  m = base;
  // Scaling afterwards also scales the translation: (1, -2, 3) becomes (2, -6, 12).
  m.ScalePost(2, 3, 4);
  expected.Multiply(base, s);
  EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  m = base;
  // Scaling first multiplies the rows of the rotation and leaves the translation at (1, -2, 3).
  m.ScalePre(2, 3, 4);
  expected.Multiply(s, base);
  EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  m = base;
  // The offset is simply added to the last row, giving (6, 4, 10).
  m.TranslatePost(5, 6, 7);
  expected.Multiply(base, t);
  EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  m = base;
  // Here the offset passes through the rotation before it is added, so more rounding builds up and
  // the tolerance is wider.
  m.TranslatePre(5, 6, 7);
  expected.Multiply(t, base);
  EXPECT_TRUE(m.IsEqual(expected, 1e-5f));

  XMatrix4 four = As4(base);
  XMatrix43 back;
  back.FromMatrix4(four);
  EXPECT_TRUE(back.IsEqual(base, 0));
}

TEST(XMathMatrix3, RotationsMatchAxisAngleProducts) {
  const XMatrix3 a = {2, 1, 0, -1, 3, 1, 0.5f, 0, 1.5f};
  const float angle = -0.7f;
  struct Case {
    void (XMatrix3::*post)(float);
    void (XMatrix3::*pre)(float);
    float ax, ay, az;
  };
  const Case cases[] = {{&XMatrix3::RotateXPost, &XMatrix3::RotateXPre, 1, 0, 0},
                        {&XMatrix3::RotateYPost, &XMatrix3::RotateYPre, 0, 1, 0},
                        {&XMatrix3::RotateZPost, &XMatrix3::RotateZPre, 0, 0, 1}};
  for (const Case& c : cases) {
    XMatrix3 r, expected, m = a;
    r.FromAxisAngle(c.ax, c.ay, c.az, angle);
    (m.*c.post)(angle);
    expected.Multiply(a, r);
    EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
    m = a;
    (m.*c.pre)(angle);
    expected.Multiply(r, a);
    EXPECT_TRUE(m.IsEqual(expected, 1e-6f));
  }
  // Euler: Z by c, then X by a, then Y by b.
  XMatrix3 e, rz, rx, ry, expected;
  e.SetIdentity();
  e.RotateEuler(0.3f, 0.5f, 0.7f);
  rz.FromAxisAngle(0, 0, 1, 0.7f);
  rx.FromAxisAngle(1, 0, 0, 0.3f);
  ry.FromAxisAngle(0, 1, 0, 0.5f);
  // The leftmost factor acts first on row vectors, so the order of the products is the order of
  // the turns.
  expected.Multiply(rz, rx);
  // The output is also the left operand, so Multiply must cope with that overlap.
  expected.Multiply(expected, ry);
  EXPECT_TRUE(e.IsEqual(expected, 1e-6f));
  EXPECT_TRUE(e.IsOrthonormal() || !expected.IsOrthonormal());

  XMatrix3 inv, product, identity;
  identity.SetIdentity();
  EXPECT_EQ(ZEL_OK, inv.Invert(a));
  product.Multiply(a, inv);
  EXPECT_TRUE(product.IsEqual(identity, 1e-6f));
  // Expanding along the first row gives 2 * (3 * 1.5) - 1 * (-1.5 - 0.5) = 9 + 2 = 11.
  EXPECT_NEAR(11.0f, a.Determinant(), 1e-5f);

  XMatrix3 cols = a, rows = a, diag;
  diag.FromScale(XVector3{2, 3, 4});
  // Columns are scaled by a diagonal matrix on the right and rows by one on the left. The first
  // row 2, 1, 0 becomes 4, 3, 0 here and 4, 2, 0 with ScaleRows.
  cols.ScaleColumns(2, 3, 4);
  expected.Multiply(a, diag);
  EXPECT_TRUE(cols.IsEqual(expected, 0));
  rows.ScaleRows(2, 3, 4);
  expected.Multiply(diag, a);
  EXPECT_TRUE(rows.IsEqual(expected, 0));
}

TEST(XMathMatrix3, IsOrthonormal) {
  XMatrix3 m;
  m.SetIdentity();
  EXPECT_TRUE(m.IsOrthonormal());
  XMatrix4 r4;
  r4.FromAxisAngle(0.48f, 0.6f, 0.64f, 2.0f);
  const XMatrix3 r = {r4.m11, r4.m12, r4.m13, r4.m21, r4.m22, r4.m23, r4.m31, r4.m32, r4.m33};
  EXPECT_TRUE(r.IsOrthonormal());
  m.FromScale(1, 1.001f, 1);
  EXPECT_FALSE(m.IsOrthonormal());
  // The first row's squared length is 1.0001, close to 1, but its dot product with the second row
  // is 0.01. The shear shows in the angle between rows more than in their length.
  const XMatrix3 sheared = {1, 0.01f, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_FALSE(sheared.IsOrthonormal());
}

// A half-turn matrix is symmetric, so the differences of opposite entries that normally give the
// axis are all zero. The axis then follows from the diagonal: m11 = 0 gives x = sqrt((0 + 1) / 2)
// = h. The sign of m12 tells whether y has the sign of x, and x comes out positive. Without
// rotation the axis is x by convention.
TEST(XMathMatrix3, ToAxisAngle) {
  const float h = std::sqrt(0.5f);
  struct Case {
    XMatrix3 m;
    XVector3 axis;
    float angle;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0}, 0},
      {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 1, 0}, kPi},  // half turns
      {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {1, 0, 0}, kPi},
      {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 1}, kPi},
      {{0, 1, 0, 1, 0, 0, 0, 0, -1}, {h, h, 0}, kPi},
      {{0, -1, 0, -1, 0, 0, 0, 0, -1}, {h, -h, 0}, kPi},
  };
  for (const Case& c : cases) {
    XVector3 axis;
    // Starts at a value that no case expects, so an angle left unwritten is noticed.
    float angle = -1;
    c.m.ToAxisAngle(axis, angle);
    EXPECT_NEAR(c.angle, angle, 1e-6f);
    EXPECT_NEAR(c.axis.x, axis.x, 1e-6f);
    EXPECT_NEAR(c.axis.y, axis.y, 1e-6f);
    EXPECT_NEAR(c.axis.z, axis.z, 1e-6f);
  }
  // A general rotation comes back as its axis and angle (to the 16-bit angle's precision).
  XMatrix3 r;
  r.FromAxisAngle(0.48f, 0.6f, 0.64f, 1.0f);
  XVector3 axis;
  float angle;
  r.ToAxisAngle(axis, angle);
  EXPECT_NEAR(1.0f, angle, 2e-3f);
  EXPECT_NEAR(0.48f, axis.x, 2e-3f);
  EXPECT_NEAR(0.6f, axis.y, 2e-3f);
  EXPECT_NEAR(0.64f, axis.z, 2e-3f);
}

TEST(XMathQuat, MatrixRoundTripGivesTheQuaternionOrItsNegation) {
  // Unit quaternions that take every branch: positive trace, then x, y or z dominant.
  const XQuat cases[] = {
      {0, 0, 0, 1},          {0.1f, 0.2f, 0.3f, 0.9f}, {0.9f, 0.1f, -0.2f, 0.1f},
      {0.1f, -0.9f, 0.2f, 0.05f}, {-0.2f, 0.1f, 0.95f, -0.1f}, {1, 0, 0, 0},
      {0, 0, 1, 0},          {0.5f, 0.5f, 0.5f, -0.5f},
  };
  for (const XQuat& c : cases) {
    // The listed values are only roughly of unit length, and a quaternion read back from a
    // rotation matrix has unit length.
    const XQuat q = Normalised(c);
    XMatrix4 m;
    m.FromQuat(q);
    XQuat back;
    back.FromMatrix(m);
    XQuat expected = q;
    // q and -q give the same matrix, so the sign cannot be recovered. A negative dot product means
    // the other one came back.
    if (XQuat::Dot(q, back) < 0) expected.Negate(q);
    SCOPED_TRACE(testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
    ExpectQuat(expected, back);
  }
  XMatrix4 zero;
  zero.FromQuat(XQuat{0, 0, 0, 0});
  // A zero quaternion describes no rotation; it yields exactly the identity.
  EXPECT_TRUE(zero.IsEqual(Identity4(), 0));
}

TEST(XMathQuat, AxisAngleAndEuler) {
  XQuat q;
  q.FromAxisAngle(0, 0, 2, kPi / 2);  // the axis need not be unit length
  // The components hold the sine and cosine of half the angle, and both are sqrt(0.5) at 45
  // degrees.
  ExpectQuat({0, 0, std::sqrt(0.5f), std::sqrt(0.5f)}, q);
  XMatrix4 fromQuat, fromAxis;
  fromQuat.FromQuat(q);
  fromAxis.FromAxisAngle(0, 0, 1, kPi / 2);
  EXPECT_TRUE(fromQuat.IsEqual(fromAxis, 1e-6f));

  XVector3 axis;
  float angle;
  q.ToAxisAngle(axis, angle);
  EXPECT_NEAR(kPi / 2, angle, 1e-6f);
  EXPECT_NEAR(1, axis.z, 1e-6f);
  XQuat{0, 0, 0, 1}.ToAxisAngle(axis, angle);
  EXPECT_EQ(0, angle);
  // The identity has no axis of its own, so the x axis is returned with the angle 0.
  EXPECT_EQ(1, axis.x);

  // The Euler angles: a turns about z, b about y, c about x.
  struct Case {
    float a, b, c;
    float ax, ay, az;
  };
  const Case cases[] = {{0.4f, 0, 0, 0, 0, 1}, {0, 0.4f, 0, 0, 1, 0}, {0, 0, 0.4f, 1, 0, 0}};
  for (const Case& c : cases) {
    XQuat e, expected;
    // Only one angle is non-zero in each case, so the order in which the three are combined plays
    // no part.
    e.FromEuler(c.a, c.b, c.c);
    expected.FromAxisAngle(c.ax, c.ay, c.az, 0.4f);
    ExpectQuat(expected, e, 1e-6f);
  }
}

TEST(XMathQuat, ProductsAndArithmetic) {
  const XQuat i = {1, 0, 0, 0}, j = {0, 1, 0, 0}, k = {0, 0, 1, 0};
  XQuat r;
  // The order matters: i times j is k, while j times i is -k.
  r.Multiply(i, j);
  ExpectQuat(k, r, 0);
  r.Multiply(j, i);
  ExpectQuat({0, 0, -1, 0}, r, 0);
  r.Multiply(k, k);
  ExpectQuat({0, 0, 0, -1}, r, 0);
  // Composing rotations: a quarter turn twice about z is a half turn.
  XQuat q, qq;
  q.FromAxisAngle(0, 0, 1, kPi / 2);
  qq.Multiply(q, q);
  // The half angles add up to 90 degrees, so w falls to 0 and z rises to 1.
  ExpectQuat({0, 0, 1, 0}, qq);

  const XQuat a = {1, 2, 3, 4}, b = {0.5f, -1, 2, 0};
  r.Add(a, b);
  ExpectQuat({1.5f, 1, 5, 4}, r, 0);
  r.Subtract(a, b);
  ExpectQuat({0.5f, 3, 1, 4}, r, 0);
  r.Scale(a, 2);
  ExpectQuat({2, 4, 6, 8}, r, 0);
  // Only the vector part changes sign. For a unit quaternion this is also the inverse.
  r.Conjugate(a);
  ExpectQuat({-1, -2, -3, 4}, r, 0);
  r.Negate(XQuat{0, 1, 0, 0});
  EXPECT_TRUE(std::signbit(r.x));  // the sign bit flips even on zero
  // The sum is 0.5 - 2 + 6 + 0 = 4.5.
  EXPECT_EQ(4.5f, XQuat::Dot(a, b));
}

TEST(XMathQuat, SlerpAndSquad) {
  XQuat a;
  a.FromAxisAngle(0.6f, 0, 0.8f, 0.5f);
  for (float t : {0.0f, 0.3f, 1.0f, 7.0f}) {
    XQuat r;
    // Equal ends have no angle between them, so dividing by its sine must be avoided. The key
    // comes back bit for bit, even for a t beyond 1.
    r.Slerp(a, a, t);
    EXPECT_EQ(0, std::memcmp(&r, &a, sizeof r)) << t;
  }
  const XQuat identity = {0, 0, 0, 1};
  XQuat quarter, eighth, r;
  quarter.FromAxisAngle(0, 0, 1, kPi / 2);
  eighth.FromAxisAngle(0, 0, 1, kPi / 4);
  r.Slerp(identity, quarter, 0.5f);
  ExpectQuat(eighth, r);
  r.Slerp(identity, quarter, 0);
  ExpectQuat(identity, r);
  r.Slerp(identity, quarter, 1);
  ExpectQuat(quarter, r);
  // The negated end is the same rotation: the shorter arc is taken all the same.
  XQuat negated, r2;
  // The dot product with the identity is now about -0.707, so one end has to change sign inside
  // Slerp before the angle is taken.
  negated.Negate(quarter);
  r.Slerp(identity, quarter, 0.3f);
  r2.Slerp(identity, negated, 0.3f);
  ExpectQuat(r, r2);

  // Log and Exp are inverse on unit quaternions.
  XQuat l, e;
  l.Log(eighth);
  EXPECT_EQ(0, l.w);
  // The logarithm is the axis times half the angle, with w = 0: a turn of pi / 4 gives pi / 8 on
  // z.
  EXPECT_NEAR(kPi / 8, l.z, 1e-6f);
  e.Exp(l);
  ExpectQuat(eighth, e);

  // Control points of a constant key are the key itself, and squad ends on its keys.
  XQuat c1, c2;
  XQuat::SquadControlPoints(c1, c2, a, a, a);
  ExpectQuat(a, c1);
  ExpectQuat(a, c2);
  XQuat::SquadControlPoints(c1, c2, identity, eighth, quarter);
  // The steps from the middle key to its neighbours are equal and opposite eighth turns, so they
  // cancel and the control point stays on the key.
  ExpectQuat(eighth, c1, 1e-5f);  // evenly spaced keys about one axis: no bend
  XQuat s;
  // At t = 0 and t = 1 the control points have no influence, so the curve passes through its end
  // keys.
  s.Squad(identity, c1, c2, quarter, 0);
  ExpectQuat(identity, s);
  s.Squad(identity, c1, c2, quarter, 1);
  ExpectQuat(quarter, s);
}
