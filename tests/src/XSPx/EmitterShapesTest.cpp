// Where and in which direction particles are born: the spread of directions, and the disc,
// sphere and cylinder shapes within their radii and heights.
#include <gtest/gtest.h>

#include <cmath>

#include "EmitterTestSupport.h"
#include "XSPx/XBasicEmitter.h"

using namespace XSPxTest;

namespace {

// A basic emitter of 200 particles all born at the first update, straight from the template.
struct Burst {
  // In the 10 ms of the first update 10,000 births are due, so the capacity of 200 is filled at
  // once.
  ZelPtr<XBasicEmitter> e = MakeEmitter<XBasicEmitter>(200, 1000000.0f);
  std::unique_ptr<Running> run;
  // Call it last, after the shape and speed are set, since all births happen here. It returns void
  // because ASSERT_EQ needs that.
  void Fire() {
    run = std::make_unique<Running>(e);
    run->Update(10);
    ASSERT_EQ(run->Live(), 200u);
  }
  // Slot i here is the same particle as At(i) in the position array.
  const XCoord4f& Velocity(uint32_t i) const { return run->State()->m_Velocities[i]; }
};

float Length(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

TEST(EmitterShapes, DirectionsLieWithinTheSpreadAngles) {
  const struct {
    // Full cone angles in degrees: a direction leans from straight up by at most half of them. So
    // 180 reaches the horizontal, y = cos 90 = 0, and 360 points straight down, y = -1.
    float minSpread, maxSpread;
    float lowestY, highestY;  // of the unit direction
  } cases[] = {{0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 180.0f, 0.0f, 1.0f}, {180.0f, 360.0f, -1.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minSpread << "-" << c.maxSpread);
    Burst b;
    b.e->SetInitialSpeed(2.0f);
    b.e->SetMinSpreadAngle(c.minSpread);
    b.e->SetMaxSpreadAngle(c.maxSpread);
    b.Fire();
    for (uint32_t i = 0; i < 200; ++i) {
      const XCoord4f& v = b.Velocity(i);
      ASSERT_NEAR(Length(v.x, v.y, v.z), 2.0f, 1e-4f);
      // Dividing by the speed of 2 gives the y of the unit direction, the cosine of its lean.
      ASSERT_GE(v.y / 2.0f, c.lowestY - 1e-5f);
      ASSERT_LE(v.y / 2.0f, c.highestY + 1e-5f);
    }
  }
}

TEST(EmitterShapes, ShapesPlaceBirthsWithinTheirRadiiAndHeights) {
  const struct {
    EmitterShape shape;
    float minRadius, maxRadius, minHeight, maxHeight;
  } cases[] = {
      {kEmitterShapeDisc, 0.0f, 5.0f, 0.0f, 0.0f},
      {kEmitterShapeDisc, 2.0f, 5.0f, 0.0f, 0.0f},
      {kEmitterShapeCylinder, 2.0f, 5.0f, 0.0f, 3.0f},
      {kEmitterShapeCylinder, 2.0f, 5.0f, 1.0f, 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape << " r " << c.minRadius << "-" << c.maxRadius << " h " << c.minHeight
                                    << "-" << c.maxHeight);
    Burst b;
    b.e->SetEmitterShape(c.shape);
    b.e->SetMinEmitterRadius(c.minRadius);
    b.e->SetMaxEmitterRadius(c.maxRadius);
    b.e->SetCylinderEmitterMinHeight(c.minHeight);
    b.e->SetCylinderEmitterMaxHeight(c.maxHeight);
    b.Fire();
    // Gathered over all 200 births, as a single one can show only one sign.
    bool above = false, below = false;
    for (uint32_t i = 0; i < 200; ++i) {
      const XCoord4f& p = b.run->At(i);
      // The radius is measured in the xz plane, as the shapes stand on the y axis.
      const float r = std::sqrt(p.x * p.x + p.z * p.z);
      ASSERT_GE(r, c.minRadius - 1e-3f);
      ASSERT_LE(r, c.maxRadius + 1e-3f);
      // Heights count as distances from the middle: 1 to 3 allows y from -3 to -1 and from 1 to 3.
      // The disc rows have height 0, so their y must be 0.
      ASSERT_LE(std::fabs(p.y), c.maxHeight + 1e-5f);
      ASSERT_GE(std::fabs(p.y), c.minHeight - 1e-5f);
      above = above || p.y > 0.0f;
      below = below || p.y < 0.0f;
    }
    // A disc is flat and has neither side.
    if (c.shape == kEmitterShapeCylinder) {
      EXPECT_TRUE(above && below) << "heights of both signs";
    }
  }
}

TEST(EmitterShapes, SphereParticlesStartOnTheShellAndFlyOutwardsOrInwards) {
  for (float speed : {3.0f, -3.0f, 0.0f}) {
    SCOPED_TRACE(speed);
    Burst b;
    b.e->SetEmitterShape(kEmitterShapeSphere);
    b.e->SetMinEmitterRadius(4.0f);
    b.e->SetMaxEmitterRadius(6.0f);
    b.e->SetInitialSpeed(speed);
    // Opens the spread fully, so directions are not held to straight up.
    b.e->SetMaxSpreadAngle(360.0f);
    b.Fire();
    for (uint32_t i = 0; i < 200; ++i) {
      const XCoord4f& p = b.run->At(i);
      const float r = Length(p.x, p.y, p.z);
      ASSERT_GE(r, 4.0f - 1e-3f);
      ASSERT_LE(r, 6.0f + 1e-3f);
      // A resting particle has no direction, and the division below would be by zero; its radius
      // has been checked by now.
      if (speed == 0.0f) continue;
      const XCoord4f& v = b.Velocity(i);
      // The cosine between position and velocity, as both lengths are divided out: 1 is straight
      // outwards, -1 straight inwards for the speed of -3.
      const float along = (p.x * v.x + p.y * v.y + p.z * v.z) / (r * std::fabs(speed));
      ASSERT_NEAR(along, speed > 0.0f ? 1.0f : -1.0f, 1e-3f) << "slot " << i;
    }
  }
}

}  // namespace
