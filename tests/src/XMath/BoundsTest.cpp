// Bounding spheres, boxes, planes and frustums.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>

#include "XMath/XBoundBox.h"
#include "XMath/XBoundSphere.h"
#include "XMath/XFrustum.h"
#include "XMath/XMath.h"
#include "XMath/XMatrix4.h"
#include "XMath/XMatrix43.h"

namespace {

void ExpectSphere(const XBoundSphere& expected, const XBoundSphere& s, float tolerance = 1e-6f) {
  EXPECT_NEAR(expected.x, s.x, tolerance);
  EXPECT_NEAR(expected.y, s.y, tolerance);
  EXPECT_NEAR(expected.z, s.z, tolerance);
  EXPECT_NEAR(expected.Radius, s.Radius, tolerance);
}

// Compares bit patterns, so 0 and -0 differ and even a last-digit rounding shows.
bool SameBits(const XBoundSphere& a, const XBoundSphere& b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
         std::bit_cast<uint32_t>(a.Radius) == std::bit_cast<uint32_t>(b.Radius);
}

// Positive on the side the normal points to. The result is a true distance only if the normal has
// unit length.
float PlaneDistance(const float plane[4], const XVector3& p) {
  return plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3];
}

}  // namespace

TEST(XMathBoundSphere, Union) {
  // The negative radius alone marks the sphere as empty; its odd centre would show up in a union
  // that failed to ignore it.
  const XBoundSphere empty = {7, 8, 9, -1};
  const XBoundSphere a = {1, 2, 3, 0.5f};
  struct Case {
    XBoundSphere first, second, expected;
  };
  // In the last case the spheres cover y from -1 to 1 and from 1 to 7. Together they span -1 to 7,
  // which gives centre 3 and radius 4.
  const Case cases[] = {
      {a, empty, a},
      {empty, a, a},
      {{1, 1, 1, 2}, {1, 1, 1, 3}, {1, 1, 1, 3}},    // same centre: the larger
      {{1, 1, 1, 3}, {1, 1, 1, 2}, {1, 1, 1, 3}},
      {{0, 0, 0, 5}, {1, 0, 0, 1}, {0, 0, 0, 5}},    // one inside the other
      {{0, 0, 0, 1}, {4, 0, 0, 1}, {2, 0, 0, 3}},    // apart: the sphere around both
      {{0, 0, 0, 1}, {0, 4, 0, 3}, {0, 3, 0, 4}},
  };
  for (const Case& c : cases) {
    XBoundSphere out;
    out.Union(c.first, c.second);
    ExpectSphere(c.expected, out);
  }
  // A non-empty side is returned unchanged, bit for bit.
  XBoundSphere out;
  out.Union(a, empty);
  EXPECT_TRUE(SameBits(a, out));
  // Output aliasing an input.
  XBoundSphere s = {0, 0, 0, 1};
  // The centre and radius of the left operand must be read before the output overwrites them. The
  // spheres span x from -1 to 5, hence centre 2 and radius 3.
  s.Union(s, XBoundSphere{4, 0, 0, 1});
  ExpectSphere({2, 0, 0, 3}, s);
}

// The radius grows by the length of the longest matrix row, and the 1% limit applies to the
// squared length. A squared length of 1.02 means a length of about 1.00995, less than 1% longer,
// and still scales the radius.
TEST(XMathBoundSphere, TransformScalesRadiusOnlyBeyondOnePercent) {
  const XBoundSphere in = {1, 2, 3, 1.5f};
  struct Case {
    float rowLength2;
    float radius;
  };
  const Case cases[] = {
      {1.0f, 1.5f},
      {1.005f, 1.5f},  // within 1%: copied
      {0.995f, 1.5f},
      {1.02f, 1.5f * std::sqrt(1.02f)},
      {4.0f, 3.0f},  // scale 2 doubles it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowLength2);
    const float k = std::sqrt(c.rowLength2);
    // Row 0 is the longest; the others shorter, so the largest row decides.
    const XMatrix43 m43 = {k, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 10, 20, 30};
    XBoundSphere out;
    out.Transform(m43, in);
    EXPECT_FLOAT_EQ(c.radius, out.Radius);
    // Points are row vectors: x is 1 times k from the first row, plus 10 from the translation row.
    EXPECT_FLOAT_EQ(1 * k + 10, out.x);
    EXPECT_FLOAT_EQ(2 * 0.5f + 20, out.y);
    EXPECT_FLOAT_EQ(3 * 0.5f + 30, out.z);
    // Equal bits show that the radius was copied, with no multiplication or rounding in between.
    if (c.rowLength2 == 1.005f) {
      EXPECT_EQ(std::bit_cast<uint32_t>(in.Radius), std::bit_cast<uint32_t>(out.Radius));
    }

    XMatrix4 m4;
    m4.SetIdentity();
    m4.m22 = 0.5f;
    m4.m33 = k;  // the longest row may be any of the three
    m4.m11 = 0.5f;
    m4.m41 = 10;
    XBoundSphere out4;
    out4.Transform(m4, in);
    EXPECT_FLOAT_EQ(c.radius, out4.Radius);
    EXPECT_FLOAT_EQ(1 * 0.5f + 10, out4.x);
    EXPECT_FLOAT_EQ(3 * k, out4.z);
  }
}

// A node keyed to scale 0 far off (a light's last key) must leave an empty child empty, or the
// union with the mesh beside it grows to half the distance.
TEST(XMathBoundSphere, AnEmptySphereStaysEmptyThroughAnyMatrix) {
  const XBoundSphere empty = {0, 0, 0, -1};
  const XMatrix43 zero = {0, 0, 0, 0, 0, 0, 0, 0, 0, 100000, 0, 0};
  const XMatrix43 unit = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0};
  // Plain scaling by the zero matrix would turn radius -1 into -0, which no longer counts as
  // negative. The empty sphere would become a point at x = 100000, and the union below would get
  // radius (100000 + 2) / 2 = 50001.
  for (const XMatrix43* m : {&zero, &unit}) {
    XBoundSphere out;
    out.Transform(*m, empty);
    EXPECT_LT(out.Radius, 0.0f);
    XBoundSphere joined;
    joined.Union(XBoundSphere{0, 0, 0, 2}, out);
    ExpectSphere({0, 0, 0, 2}, joined);
  }
}

TEST(XMathBoundSphere, FromPoints) {
  {
    // The y pair is strictly the widest.
    const XVector3 p[] = {{-1, 0, 0}, {1, 0, 0}, {0, -2, 0}, {0, 2, 0}};
    XBoundSphere s;
    s.FromPoints(p, 4);
    // The y pair spans 4 and the x pair 2, so the sphere starts on the y pair with radius 2 and
    // already holds the x points.
    ExpectSphere({0, 0, 0, 2}, s);
  }
  {
    // A tie keeps the x pair; the point above then grows the sphere towards itself.
    const XVector3 p[] = {{-1, 0, 0}, {1, 0, 0}, {0, 1.5f, 0}, {0, -0.5f, 0}};
    XBoundSphere s;
    s.FromPoints(p, 4);
    // Both pairs span 2. The x pair gives centre 0 and radius 1; the point at y = 1.5 lies
    // outside, so the radius becomes (1 + 1.5) / 2 = 1.25 and the centre moves up by 0.25. The
    // point at y = -0.5 is then 0.75 away and changes nothing.
    ExpectSphere({0, 0.25f, 0, 1.25f}, s);
  }
  {
    const XVector3 p[] = {{3, 4, 5}};
    XBoundSphere s;
    s.FromPoints(p, 1);
    // A radius of 0 is a sphere holding one point, unlike the negative radius of an empty one.
    ExpectSphere({3, 4, 5, 0}, s);
  }
  {
    // Every point of a scattered cloud ends up inside.
    XVector3 p[50];
    for (int i = 0; i < 50; ++i)
      p[i] = {std::sin(i * 1.3f) * 7, std::cos(i * 0.7f) * 3, static_cast<float>(i % 7) - 3};
    XBoundSphere s;
    s.FromPoints(p, 50);
    for (const XVector3& q : p) {
      const float dx = q.x - s.x, dy = q.y - s.y, dz = q.z - s.z;
      // The relative slack allows for rounding while the sphere grows.
      EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), s.Radius * (1 + 1e-5f));
    }
  }
  // Starts as a non-empty sphere, so being empty afterwards is the work of the call.
  XBoundSphere none = {1, 1, 1, 1};
  none.FromPoints(nullptr, 0);
  EXPECT_TRUE(none.IsEmpty());
}

TEST(XMathBounds, EmptyVolumesConvertToEmptyVolumes) {
  XBoundBox box;
  box.FromBoundSphere(XBoundSphere{1, 2, 3, -1});
  EXPECT_TRUE(box.IsEmpty());
  // An empty box has its minimum at the largest float and its maximum at the lowest, so the first
  // point joined to it replaces both.
  EXPECT_EQ(3.4028235e38f, box.min_x);
  EXPECT_EQ(3.4028235e38f, box.min_z);
  EXPECT_EQ(-3.4028235e38f, box.max_y);

  XBoundSphere s = {4, 5, 6, 2};
  s.FromBoundBox(box);
  EXPECT_EQ(-1.0f, s.Radius);
  EXPECT_EQ(4.0f, s.x);  // the centre is left alone

  s.FromBoundBox(XBoundBox{0, 0, 0, 2, 2, 2});
  // The cube has side 2 and a diagonal of 2 * sqrt(3); half of that is the radius of the sphere
  // through its corners.
  ExpectSphere({1, 1, 1, std::sqrt(3.0f)}, s);
  box.FromBoundSphere(XBoundSphere{1, 2, 3, 0.5f});
  EXPECT_EQ(0.5f, box.min_x);
  EXPECT_EQ(3.5f, box.max_z);
}

TEST(XMathBoundBox, FromPointsAndPackedPoints) {
  // The extra int makes the stride larger than three floats. Code that ignored the stride argument
  // would read tags as coordinates.
  struct Strided {
    float p[3];
    int tag;
  };
  const Strided pts[] = {{{1, -2, 3}, 0}, {{-4, 5, 0}, 0}, {{2, 2, -6}, 0}};
  XBoundBox box;
  box.FromPoints(pts[0].p, 3, sizeof(Strided));
  EXPECT_EQ((std::array<float, 6>{-4, -2, -6, 2, 5, 3}),
            (std::array<float, 6>{box.min_x, box.min_y, box.min_z, box.max_x, box.max_y, box.max_z}));
  box.FromPoints(pts[0].p, 0, sizeof(Strided));
  EXPECT_TRUE(box.IsEmpty());

  const XVector3 v[] = {{1, 1, 1}, {-1, 0, 2}};
  box.FromVectors(v, 2);
  EXPECT_EQ(-1.0f, box.min_x);
  EXPECT_EQ(2.0f, box.max_z);

  const XVector3s packed[] = {{-32768, 0, 16384}, {16384, 100, -16384}};
  box.FromPackedPoints(packed, 2, XVector3{2, 4, 8});
  // Each component is multiplied by its scale and divided by 32768: -32768 with scale 2 gives -2,
  // and 16384 with scale 8 gives 4.
  EXPECT_EQ((std::array<float, 6>{-2, 0, -4, 1, 100 * 4 / 32768.0f, 4}),
            (std::array<float, 6>{box.min_x, box.min_y, box.min_z, box.max_x, box.max_y, box.max_z}));
  box.FromShiftedPoints(packed, 2, 33);  // the shift is taken modulo 32
  // A shift of 33 acts as 1 and halves the values: -32768 becomes -16384 and 100 becomes 50.
  EXPECT_EQ((std::array<float, 6>{-16384, 0, -8192, 8192, 50, 8192}),
            (std::array<float, 6>{box.min_x, box.min_y, box.min_z, box.max_x, box.max_y, box.max_z}));
  box.FromPackedPoints(packed, 0, XVector3{1, 1, 1});
  EXPECT_TRUE(box.IsEmpty());
}

TEST(XMathPlanes, FromPointsAndNormalize) {
  float plane[4];
  // Collinear points, and coincident ones.
  XMath::PlaneFromPoints(plane, {0, 0, 0}, {1, 1, 1}, {2, 2, 2});
  // With no usable normal the plane falls back to the x axis and passes through the last point,
  // here x = 2.
  EXPECT_EQ((std::array<float, 4>{1, 0, 0, -2}), (std::array<float, 4>{plane[0], plane[1], plane[2], plane[3]}));
  XMath::PlaneFromPoints(plane, {5, 1, 1}, {5, 1, 1}, {5, 1, 1});
  EXPECT_EQ((std::array<float, 4>{1, 0, 0, -5}), (std::array<float, 4>{plane[0], plane[1], plane[2], plane[3]}));

  const XVector3 a = {1, 0, 3}, b = {2, 0, 3}, c = {1, 1, 3};
  XMath::PlaneFromPoints(plane, a, b, c);
  EXPECT_NEAR(0, plane[0], 1e-6f);
  EXPECT_NEAR(0, plane[1], 1e-6f);
  // The normal follows (c - a) x (b - a), here (0, 1, 0) x (1, 0, 0) = (0, 0, -1). Swapping two of
  // the points turns the plane round.
  EXPECT_NEAR(-1, plane[2], 1e-6f);
  for (const XVector3& p : {a, b, c}) EXPECT_NEAR(0, PlaneDistance(plane, p), 1e-6f);

  float q[4] = {3, 0, 4, 10};
  // All four terms are divided by the normal's length, 5, so the offset 10 becomes 2.
  XMath::NormalizePlane(q);
  EXPECT_NEAR(0.6f, q[0], 1e-6f);
  EXPECT_NEAR(0.8f, q[2], 1e-6f);
  EXPECT_NEAR(2.0f, q[3], 1e-6f);
}

TEST(XMathFrustum, PlanesFaceInwardAndHoldTheCorners) {
  for (bool parallel : {false, true}) {
    SCOPED_TRACE(parallel);
    // The order is left, right, top, bottom, near, far. The uneven sides make a mix-up of left
    // with right or top with bottom visible.
    const XFrustum f = {-1, 2, 1.5f, -1, 1, 10, parallel};
    float planes[6][4];
    f.GetPlanes(planes[0], planes[1], planes[2], planes[3], planes[4], planes[5]);
    // In perspective the sides widen with z, so the far corners at z = 10 are ten times those at z
    // = 1. A parallel frustum keeps its cross-section.
    const float k = parallel ? 1.0f : 10.0f;
    const XVector3 corners[8] = {{-1, 1.5f, 1}, {2, 1.5f, 1}, {-1, -1, 1}, {2, -1, 1},
                                 {-k, 1.5f * k, 10}, {2 * k, 1.5f * k, 10}, {-k, -k, 10}, {2 * k, -k, 10}};
    const XVector3 inside = {0.5f * (parallel ? 1 : 5), 0.25f, 5};
    for (int p = 0; p < 6; ++p) {
      SCOPED_TRACE(p);
      const float len2 = planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] + planes[p][2] * planes[p][2];
      // Unit normals make the plane values below real distances, so one tolerance suits all six
      // planes.
      EXPECT_NEAR(1.0f, len2, 1e-5f);
      EXPECT_GT(PlaneDistance(planes[p], inside), 0.0f);
      int onPlane = 0;
      for (const XVector3& c : corners) {
        const float d = PlaneDistance(planes[p], c);
        EXPECT_GT(d, -1e-4f);
        if (std::fabs(d) < 1e-4f) ++onPlane;
      }
      // Each plane must contain exactly the four corners of its own face, and the other four lie
      // inside it.
      EXPECT_EQ(4, onPlane);
    }
    // Near and far face along z.
    EXPECT_NEAR(1, planes[4][2], 1e-6f);
    EXPECT_NEAR(-1, planes[5][2], 1e-6f);
  }
}

TEST(XMathFrustum, IsSymmetric) {
  struct Case {
    float left, right, top, bottom;
    bool symmetric;
  };
  // Left plus right and top plus bottom must both be close to zero: -1 + 1.005 = 0.005 passes,
  // while -1 + 1.02 = 0.02 fails.
  const Case cases[] = {
      {-1, 1, 1, -1, true},
      {-1, 1.005f, 1, -0.995f, true},
      {-1, 1.02f, 1, -1, false},
      {-1, 1, 1.02f, -1, false},
      {0, 0.01f, 0, 0, false},  // 0.01 is just beyond the limit on either side
      {0, 0, 0.01f, 0, false},
      {1, -1, -1, 1, true},     // sign does not matter
  };
  for (const Case& c : cases) {
    const XFrustum f = {c.left, c.right, c.top, c.bottom, 1, 10, false};
    EXPECT_EQ(c.symmetric, f.IsSymmetric()) << c.left << " " << c.right << " " << c.top << " " << c.bottom;
  }
}
