// The ninja rope in the headless match, on empty land: the hook's flight and where it sticks,
// the length inputs, the swing step and the contact rebound, wrapping and unwrapping round a
// pillar, the release angle, the rope sections and the snapshot block.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "XMath/XMath.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr float kPi = std::numbers::pi_v<float>;

// The hook mesh and the rope sections, added once.
void AddRopeResources() {
  if (XrmTest::Grm()->FindDescriptor("RopeSection")) return;
  ZelPtr<XSpriteSetDescriptor> sections = XrmTest::MakeSpriteSet("RopeSection", 8, 8);
  ZelPtr<XMeshDescriptor> hook = XrmTest::MakeDescriptor<XMeshDescriptor>("NinjaropeHook");
  ASSERT_EQ(XrmTest::LoadDescriptors("RopeResources", {sections.Get(), hook.Get()}), ZEL_OK);
}

// One rope as a snapshot block would hold it: the points from the hook (index 63) down to
// the free end, and the wrap side of each pivot.
struct RopeShape {
  uint32_t state = NinjaRope::kStateHooked;
  std::vector<XVector2f> points;  // hook first
  std::vector<uint8_t> sides;     // of the pivots, from the hook down
  float segment = 0.0f;
  float total = 0.0f;
  XVector2f velocity{0.0f, 0.0f};
  XVector3 lastMove{0.0f, 0.0f, 0.0f};
  float angle = -kPi / 2.0f;
  uint8_t pushed = 0;
};

std::vector<uint8_t> Block(const RopeShape& r) {
  std::vector<uint8_t> b(NinjaRope::kDataSize, 0);
  const auto u32 = [&b](uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  const auto f32 = [&](uint32_t at, float v) { u32(at, std::bit_cast<uint32_t>(v)); };
  const int32_t freeEnd = NinjaRope::kHookIndex + 1 - static_cast<int32_t>(r.points.size());
  u32(0, r.state);
  u32(4, static_cast<uint32_t>(NinjaRope::kHookIndex));
  u32(8, static_cast<uint32_t>(freeEnd));
  f32(12, r.total);
  f32(16, r.segment);
  f32(32, r.lastMove.x);
  f32(36, r.lastMove.y);
  for (size_t i = 0; i < r.points.size(); ++i) {
    const uint32_t index = static_cast<uint32_t>(NinjaRope::kHookIndex) - static_cast<uint32_t>(i);
    f32(44 + index * 8, r.points[i].x);
    f32(48 + index * 8, r.points[i].y);
  }
  for (size_t i = 0; i < r.sides.size(); ++i) b[556 + NinjaRope::kHookIndex - 1 - i] = r.sides[i];
  f32(620, r.velocity.x);
  f32(624, r.velocity.y);
  f32(628, r.angle);
  b[632] = r.pushed;
  f32(636, -kPi / 2.0f);
  return b;
}

class NinjaRopeTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    AddRopeResources();
    // Empty land: the Vunks stay where they are, nothing here ticks them.
    M().Land().ClearImage();
    M().Land().RebuildMask(false);
    rope = static_cast<NinjaRope*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_NinjaRope, "NinjaRope", "test"));
    ASSERT_NE(rope, nullptr);
    // The creature manager's rope in play, as every user reaches it.
    M().vunks->SetRopes(rope, nullptr);
  }
  void TearDown() override {
    M().vunks->SetRopes(nullptr, nullptr);
    MatchWorld::TearDown();
  }
  void Shape(const RopeShape& r) {
    const std::vector<uint8_t> b = Block(r);
    ASSERT_EQ(rope->RestoreFrom(b.data()), NinjaRope::kDataSize);
  }
  // Earth in the world rectangle [x0, x1) x [y0, y1).
  void Earth(float x0, float x1, float y0, float y1, uint32_t colour = MatchTest::kEarth) {
    BaseLandscape& land = M().Land();
    const int32_t px0 = land.GetPixelX(x0), px1 = land.GetPixelX(x1);
    const int32_t py0 = land.GetPixelY(y1), py1 = land.GetPixelY(y0);
    land.FillRect(px0, py0, px1 - px0, py1 - py0, colour);
    land.RebuildMask(false);
  }
  XVector2f FreeEnd() const { return rope->GetPoint(rope->GetFreeEndIndex()); }
  NinjaRope* rope = nullptr;
};

TEST_F(NinjaRopeTest, AHookWithNothingInReachFliesTwelveATickAndIsReleasedOnItsSeventeenthTick) {
  rope->Fire(30.0f, 10.0f, -kPi / 2.0f);  // straight up, out of the land's top
  for (uint32_t tick = 1; tick <= 16; ++tick) {
    rope->LogicUpdate(0);
    ASSERT_EQ(rope->GetState(), NinjaRope::kStateFlying) << tick;
    EXPECT_NEAR(rope->GetPoint(NinjaRope::kHookIndex).y, 10.0f + 5.0f + 12.0f * static_cast<float>(tick), 1e-3f);
  }
  EXPECT_NEAR(rope->GetPoint(NinjaRope::kHookIndex).y, 10.0f + 197.0f, 1e-3f);
  rope->LogicUpdate(0);
  EXPECT_EQ(rope->GetState(), NinjaRope::kStateNone);
}

TEST_F(NinjaRopeTest, AHookFiredAtLandTenUnitsAwayAttachesOnItsFirstTickOneAndAHalfPixelsBack) {
  Earth(30.0f, 40.0f, 0.0f, 30.0f);
  const float wppx = M().Land().GetWorldPerPixelX();
  M().soldier->SetVelocity(10.0f, -5.0f, 0.0f);
  const XVector2f start{20.0f, 20.0f};
  rope->Fire(start.x, start.y, kPi);  // flies to the right
  rope->LogicUpdate(0);
  ASSERT_EQ(rope->GetState(), NinjaRope::kStateHooked);
  EXPECT_NEAR(rope->GetSegmentLength(), 10.0f, 2.0f * wppx);
  XVector2f hit{start.x + 17.0f, start.y};
  ASSERT_TRUE(M().Land().TraceLine(start, hit));
  EXPECT_FLOAT_EQ(rope->GetSegmentLength(), std::hypot(hit.x - start.x, hit.y - start.y));
  // The hook is backed out toward the Vunk from the land's last free point.
  const XVector2f hook = rope->GetPoint(NinjaRope::kHookIndex);
  EXPECT_NEAR(hook.x, hit.x - 1.5f * wppx, 1e-3f);
  EXPECT_NEAR(hook.y, hit.y, 1e-3f);
  EXPECT_FALSE(M().Land().IsLandAt(hook.x, hook.y));
  float vx = 0.0f, vy = 0.0f;
  rope->GetSwingVelocity(vx, vy);  // the Vunk's velocity per tick
  EXPECT_FLOAT_EQ(vx, 0.2f);
  EXPECT_FLOAT_EQ(vy, -0.1f);
}

TEST_F(NinjaRopeTest, AComputerVunksHookFliesTowardThePlannersRopeTargetWhenThePlannerSaysSo) {
  M().teams.EditTeam(0).computer = 1;
  AIRopeMan::Create();
  struct Case {
    XVector2f target;
    bool turned;
  };
  // At the first tick the hook is still at the free end: only a target within 10 units (in x)
  // of the free end counts.
  for (const Case c : {Case{{28.0f, 28.0f}, true}, Case{{50.0f, 28.0f}, false}}) {
    AIRopeMan::GetInstance().SetRopeTarget(c.target.x, c.target.y);
    rope->Fire(20.0f, 10.0f, 0.0f);  // flies to the left
    rope->LogicUpdate(0);
    const float toward = ::atan2f(10.0f - c.target.y, 20.0f - c.target.x);
    EXPECT_FLOAT_EQ(rope->GetAngle(), c.turned ? toward : 0.0f) << c.target.x;
    EXPECT_EQ(rope->GetPoint(NinjaRope::kHookIndex).x > 20.0f, c.turned) << c.target.x;
  }
  AIRopeMan::GetInstance().SetRopeTarget(0.0f, 0.0f);
  M().teams.EditTeam(0).computer = 0;
}

TEST_F(NinjaRopeTest, AHookWhoseBackedOutPointIsStillLandGoesOutAlongTheSurfaceNormal) {
  // Fired from inside a slab: the first land is where it starts, and behind it is land too.
  Earth(18.0f, 40.0f, 18.0f, 21.0f);
  const XVector2f start{20.0f, 19.2f};
  rope->Fire(start.x, start.y, kPi);
  rope->LogicUpdate(0);
  ASSERT_EQ(rope->GetState(), NinjaRope::kStateHooked);
  const BaseLandscape& land = M().Land();
  const float m = 1.5f * std::max(land.GetWorldPerPixelX(), land.GetWorldPerPixelY());
  XVector2f hit{start.x + 5.0f, start.y};
  ASSERT_TRUE(land.TraceLine(start, hit));
  ASSERT_TRUE(land.IsLandAt(hit.x - m, hit.y));
  bool failed = true;
  const XVector3 n = land.GetSurfaceNormal(hit.x, hit.y, 1.0f, 0.0f, &failed);
  ASSERT_FALSE(failed);
  const XVector2f hook = rope->GetPoint(NinjaRope::kHookIndex);
  EXPECT_NEAR(hook.x, hit.x + n.x * m, 1e-4f);
  EXPECT_NEAR(hook.y, hit.y + n.y * m, 1e-4f);
}

TEST_F(NinjaRopeTest, LengthAndShortenKeepTheirLimitsAndAreUndoneByALandContact) {
  struct Case {
    const char* what;
    std::vector<XVector2f> points;
    int32_t input;
    float before, after;
  };
  const Case cases[] = {
      {"lengthen to 200", {{30, 29}, {30, 29 - 198.5f}}, NinjaRope::kInputLengthen, 198.5f, 200.0f},
      {"lengthen past 200", {{30, 29}, {30, 29 - 199.0f}}, NinjaRope::kInputLengthen, 199.0f, 199.0f},
      {"shorten to 5", {{30, 29}, {30, 22.5f}}, NinjaRope::kInputShorten, 6.5f, 5.0f},
      {"shorten a rope of 5.5", {{30, 29}, {30, 23.5f}}, NinjaRope::kInputShorten, 5.5f, 5.5f},
      {"shorten a rope of 5", {{30, 29}, {30, 24.0f}}, NinjaRope::kInputShorten, 5.0f, 5.0f},
      // Wrapped: 44.5 to the pivot, a free segment of 5.5.
      {"shorten a wrapped rope", {{30, 29}, {30, -15.5f}, {35.5f, -15.5f}}, NinjaRope::kInputShorten, 5.5f, 4.0f},
  };
  for (const Case& c : cases) {
    RopeShape shape;
    shape.points = c.points;
    shape.sides.assign(c.points.size() - 2, 1);
    shape.segment = c.before;
    Shape(shape);
    rope->LogicUpdate(0);  // the total from the points
    rope->SetInput(c.input, nullptr, 0.5f);
    rope->LogicUpdate(0);
    EXPECT_FLOAT_EQ(rope->GetSegmentLength(), c.after) << c.what;
    // A land contact in the same tick undoes the change.
    const XVector2f end = FreeEnd();
    rope->SetFreeEnd(end.x, end.y, true);
    EXPECT_FLOAT_EQ(rope->GetSegmentLength(), c.before) << c.what;
    EXPECT_EQ(rope->GetLengthChange(), 0.0f) << c.what;
  }
}

TEST_F(NinjaRopeTest, ASwingStepDampsPullsDownAndClampsEachComponent) {
  struct Case {
    float angle;
    XVector2f velocity;
  };
  for (const Case c : {Case{0.0f, {0.0f, 0.0f}}, Case{-kPi / 2.0f, {10.0f, 0.0f}}, Case{-1.0f, {-3.0f, 2.0f}}}) {
    RopeShape shape;
    float s = 0.0f, co = 0.0f;
    XMath::SinCos(s, co, c.angle);
    shape.points = {{30.0f, 25.0f}, {30.0f + 10.0f * co, 25.0f + 10.0f * s}};
    shape.segment = 10.0f;
    shape.angle = c.angle;
    shape.velocity = c.velocity;
    Shape(shape);
    rope->Swing();
    // The expected step, worked by hand from the damped, pulled velocity.
    const float vx = c.velocity.x * 0.9925f, vy = (c.velocity.y - 0.055f) * 0.9925f;
    const float t = vx * s - vy * co;
    const float angle = c.angle - t / 10.0f;
    EXPECT_FLOAT_EQ(rope->GetAngle(), angle) << c.angle;
    XMath::SinCos(s, co, angle);
    float gx = 0.0f, gy = 0.0f;
    rope->GetSwingVelocity(gx, gy);
    EXPECT_FLOAT_EQ(gx, std::clamp(t * s, -4.2975f, 4.2975f)) << c.angle;
    EXPECT_FLOAT_EQ(gy, std::clamp(-t * co, -4.2975f, 4.2975f)) << c.angle;
    EXPECT_LE(std::fabs(gx), 4.2975f);
    EXPECT_LE(std::fabs(gy), 4.2975f);
    EXPECT_FLOAT_EQ(FreeEnd().x, 30.0f + 10.0f * co);
    EXPECT_FLOAT_EQ(FreeEnd().y, 25.0f + 10.0f * s);
  }
  // From rest, level with its pivot, the end falls by the damped gravity of one tick.
  RopeShape level;
  level.points = {{30.0f, 25.0f}, {40.0f, 25.0f}};
  level.segment = 10.0f;
  level.angle = 0.0f;
  Shape(level);
  rope->Swing();
  float vx = 0.0f, vy = 0.0f;
  rope->GetSwingVelocity(vx, vy);
  EXPECT_NEAR(std::sqrt(vx * vx + vy * vy), 0.055f * 0.9925f, 1e-6f);
}

// The swing advances once a logic update, from the Vunk's update in its rope state: a small
// swing of a rope of length L takes 2 pi sqrt(L / 0.055) ticks (gravity 0.055 a tick), not half.
TEST_F(NinjaRopeTest, AVunkOnTheRopeSwingsWithThePendulumsPeriodOfOneStepATick) {
  const float length = 20.0f, start = -kPi / 2.0f + 0.1f;
  RopeShape hanging;
  hanging.points = {{60.0f, 120.0f}, {60.0f + length * std::cos(start), 120.0f + length * std::sin(start)}};
  hanging.segment = hanging.total = length;
  hanging.angle = start;
  Shape(hanging);
  Vunk* v = M().soldier;
  v->SetPosition(XVector3{hanging.points[1].x, hanging.points[1].y - v->GetWeaponOffset(), 0.0f}, true);
  v->SetState(Vunk::kStateNinjaRope);
  std::vector<uint32_t> crossings;  // ticks at which the rope passes straight down going right
  float last = rope->GetAngle();
  for (uint32_t tick = 1; tick <= 400 && crossings.size() < 3; ++tick) {
    v->LogicUpdate(20 * tick);
    ASSERT_EQ(v->GetState(), Vunk::kStateNinjaRope) << tick;
    const float now = rope->GetAngle();
    if (last > -kPi / 2.0f && now <= -kPi / 2.0f) crossings.push_back(tick);
    last = now;
  }
  ASSERT_EQ(crossings.size(), 3u);
  const float period = static_cast<float>(crossings[2] - crossings[0]) / 2.0f;
  const float expected = 2.0f * kPi * std::sqrt(length / 0.055f);
  EXPECT_NEAR(period, expected, 0.05f * expected);
}

TEST_F(NinjaRopeTest, ALandContactReboundsByHalfOrAfterSteeringByTwiceThatAndAtLeastTwo) {
  struct Case {
    XVector2f velocity;
    uint8_t pushed;
    XVector2f after;
  };
  for (const Case c : {Case{{2.0f, 1.0f}, 0, {-0.984f, -0.492f}}, Case{{4.0f, -2.0f}, 1, {-3.936f, 1.968f}},
                       Case{{0.5f, 0.0f}, 1, {-2.0f, 0.0f}},      // too slow: made length 2
                       Case{{-6.0f, 0.0f}, 1, {4.2975f, 0.0f}},   // clamped
                       Case{{0.0f, 0.0f}, 1, {0.0f, 0.0f}}}) {   // no speed: no direction to scale
    RopeShape shape;
    shape.points = {{30.0f, 25.0f}, {30.0f, 15.0f}};
    shape.segment = 10.0f;
    shape.velocity = c.velocity;
    shape.pushed = c.pushed;
    shape.lastMove = XVector3{1.0f, 1.0f, 0.0f};
    Shape(shape);
    rope->SetFreeEnd(31.0f, 15.0f, true);
    float vx = 0.0f, vy = 0.0f;
    rope->GetSwingVelocity(vx, vy);
    EXPECT_NEAR(vx, c.after.x, 1e-5f) << c.velocity.x;
    EXPECT_NEAR(vy, c.after.y, 1e-5f) << c.velocity.x;
    EXPECT_FALSE(rope->IsPushed());
    EXPECT_EQ(rope->GetLastMove().x, 0.0f);
    EXPECT_FLOAT_EQ(rope->GetAngle(), ::atan2f(-10.0f, 1.0f));  // toward the new free end
  }
}

TEST_F(NinjaRopeTest, SwingingPastACornerWrapsTheRopeAndSwingingBackUnwrapsItOnlyOnAClearLine) {
  // A pillar whose top right corner is at (25, 15); the hook above and to its left.
  Earth(20.0f, 25.0f, 0.0f, 15.0f);
  const BaseLandscape& land = M().Land();
  const float h = std::min(land.GetWorldPerPixelX(), land.GetWorldPerPixelY());
  RopeShape shape;
  shape.points = {{15.0f, 28.0f}, {36.0f, 5.0f}};
  shape.segment = std::hypot(21.0f, 23.0f);
  shape.velocity = {-1.0f, 0.0f};
  shape.lastMove = XVector3{-1.0f, 0.0f, 0.0f};
  Shape(shape);

  // The end swings left behind the pillar: a pivot two pixels off its corner.
  rope->SetFreeEnd(30.0f, 5.0f, false);
  rope->UpdatePivots();
  ASSERT_EQ(rope->GetFreeEndIndex(), 61);
  const XVector2f pivot = rope->GetPoint(62);
  EXPECT_EQ(rope->GetWrapSide(62), 1);
  EXPECT_FALSE(land.IsLandAt(pivot.x, pivot.y));
  EXPECT_TRUE(land.IsLandAt(pivot.x - 3.0f * h, pivot.y - 3.0f * h));
  EXPECT_NEAR(pivot.x, 25.0f, 4.0f * h);
  EXPECT_NEAR(pivot.y, 15.0f, 4.0f * h);
  EXPECT_FLOAT_EQ(rope->GetSegmentLength(), std::hypot(pivot.x - 30.0f, pivot.y - 5.0f));
  EXPECT_FLOAT_EQ(rope->GetAngle(), ::atan2f(5.0f - pivot.y, 30.0f - pivot.x));

  // Back to the right, where the rope would run straight again, but a lump of earth lies on
  // the straight line to the hook: the pivot stays.
  Earth(29.5f, 30.5f, 16.0f, 17.0f);
  rope->SetFreeEnd(45.0f, 5.0f, false);
  rope->UpdatePivots();
  EXPECT_EQ(rope->GetFreeEndIndex(), 61);
  // The lump gone, the pivot goes: the free end hangs from the hook again.
  Earth(29.5f, 30.5f, 16.0f, 17.0f, 0);
  rope->UpdatePivots();
  EXPECT_EQ(rope->GetFreeEndIndex(), 62);
  EXPECT_EQ(rope->GetWrapSide(62), 0);
  EXPECT_FLOAT_EQ(rope->GetSegmentLength(), std::hypot(30.0f, 23.0f));
  EXPECT_EQ(rope->GetPoint(61).x, 0.0f);
}

TEST_F(NinjaRopeTest, AReleaseWhileAttachedAimsTheNextRopeUpwardTowardTheSideTheVunkHungOn) {
  for (float angle = -kPi; angle <= kPi; angle += 0.25f) {
    RopeShape shape;
    shape.points = {{30.0f, 25.0f}, {30.0f, 15.0f}};
    shape.segment = 10.0f;
    shape.angle = angle;
    Shape(shape);
    rope->ReleaseRope();
    EXPECT_EQ(rope->GetState(), NinjaRope::kStateNone);
    const float a = rope->GetReleaseAngle();
    EXPECT_FLOAT_EQ(a, NinjaRope::ComputeReleaseAngle(angle));
    EXPECT_GE(a, NinjaRope::GetMinReleaseAngle()) << angle;
    EXPECT_LE(a, NinjaRope::GetMaxReleaseAngle()) << angle;
    // The next hook flies along -(cos a, sin a): up, and sideways as the Vunk hung.
    const float c = std::cos(angle);
    if (std::fabs(c) > 0.01f) {
      EXPECT_EQ(-std::cos(a) > 0.0f, c > 0.0f) << angle;
    }
  }
  // A release in flight keeps the angle the last swing left.
  rope->SetReleaseAngle(-1.5f);
  rope->Fire(30.0f, 10.0f, 0.3f);
  rope->ReleaseRope();
  EXPECT_FLOAT_EQ(rope->GetReleaseAngle(), -1.5f);
}

TEST_F(NinjaRopeTest, ARopeLongerThanTheSectionsReusesThemFromTheFirstAndWritesNoSlotBeyondTheLast) {
  XSpriteSetInstance* sections = rope->GetSections();
  ASSERT_NE(sections, nullptr);
  ASSERT_EQ(sections->GetNumSprites(), NinjaRope::kNumSections);
  const auto shown = [sections] {
    uint32_t n = 0;
    for (uint32_t i = 0; i < NinjaRope::kNumSections; ++i) n += sections->GetEnables()[i];
    return n;
  };
  // Three runs of 50, 50.01 and 50.01 units: a section every unit from each run's start.
  RopeShape shape;
  shape.points = {{5.0f, 28.0f}, {55.0f, 28.0f}, {5.0f, 27.0f}, {55.0f, 26.0f}};
  shape.sides = {1, 2};
  shape.segment = 50.0f;
  Shape(shape);
  rope->LogicUpdate(0);
  EXPECT_NEAR(rope->GetTotalLength(), 150.02f, 0.01f);
  EXPECT_EQ(shown(), 50u + 51u + 51u);
  // Six runs want 305 sections: they go round the 220 slots once more, and the slots after
  // the last one written (84) are off.
  shape.points = {{5.0f, 28.0f}, {55.0f, 28.0f}, {5.0f, 27.0f}, {55.0f, 26.0f}, {5.0f, 25.0f},
                  {55.0f, 24.0f}, {5.0f, 23.0f}};
  shape.sides = {1, 2, 1, 2, 1};
  Shape(shape);
  rope->LogicUpdate(0);
  EXPECT_EQ(sections->GetNumSprites(), NinjaRope::kNumSections);
  EXPECT_EQ(shown(), 85u);
  EXPECT_TRUE(rope->GetHookMesh() && rope->GetHookMesh()->GetVisibility());
}

TEST_F(NinjaRopeTest, TheSnapshotHasItsOffsetsAndARestoredRopeKeepsItsShapeAndIsRedrawnNextTick) {
  RopeShape shape;
  shape.points = {{15.0f, 28.0f}, {25.5f, 15.5f}, {30.0f, 5.0f}};
  shape.sides = {1};
  shape.segment = 11.4f;
  shape.velocity = {0.25f, -0.5f};
  shape.angle = -1.2f;
  shape.pushed = 1;
  Shape(shape);
  rope->SetInput(NinjaRope::kInputSwingLeft, nullptr, 0.0f);  // the last input, 0
  rope->LogicUpdate(0);
  std::vector<uint8_t> bytes(NinjaRope::kDataSize);
  ASSERT_EQ(rope->GetDataSize(), 653u);
  ASSERT_EQ(rope->SnapshotTo(bytes.data()), 653u);
  const auto f32 = [&bytes](uint32_t at) { return std::bit_cast<float>(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24); };
  EXPECT_EQ(bytes[0], NinjaRope::kStateHooked);
  EXPECT_EQ(bytes[4], 63);
  EXPECT_EQ(bytes[8], 61);
  EXPECT_FLOAT_EQ(f32(16), 11.4f);
  EXPECT_FLOAT_EQ(f32(44 + 63 * 8), 15.0f);
  EXPECT_FLOAT_EQ(f32(44 + 62 * 8 + 4), 15.5f);
  EXPECT_EQ(bytes[556 + 62], 1);
  EXPECT_FLOAT_EQ(f32(620), 0.25f);
  EXPECT_FLOAT_EQ(f32(628), -1.2f);
  EXPECT_EQ(bytes[632], 1);
  EXPECT_FLOAT_EQ(f32(636), -kPi / 2.0f);
  EXPECT_EQ(bytes[648], 0);
  EXPECT_EQ(bytes[652], 0);  // the task's paused byte

  NinjaRope* other =
      static_cast<NinjaRope*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_NinjaRope, "NinjaRope", "test"));
  ASSERT_EQ(other->RestoreFrom(bytes.data()), 653u);
  other->PostRestoreSnapshot();
  for (int32_t i = 61; i <= 63; ++i) {
    EXPECT_EQ(other->GetPoint(i).x, rope->GetPoint(i).x);
    EXPECT_EQ(other->GetPoint(i).y, rope->GetPoint(i).y);
    EXPECT_EQ(other->GetWrapSide(i), rope->GetWrapSide(i));
  }
  float vx = 0.0f, vy = 0.0f;
  other->GetSwingVelocity(vx, vy);
  EXPECT_EQ(vx, 0.25f);
  EXPECT_EQ(vy, -0.5f);
  const auto shown = [other] {
    uint32_t n = 0;
    for (uint32_t i = 0; i < NinjaRope::kNumSections; ++i) n += other->GetSections()->GetEnables()[i];
    return n;
  };
  EXPECT_EQ(shown(), 0u);  // hidden until the next tick
  EXPECT_FALSE(other->GetHookMesh()->GetVisibility());
  other->LogicUpdate(0);
  EXPECT_GT(shown(), 0u);
  EXPECT_TRUE(other->GetHookMesh()->GetVisibility());
}

TEST_F(NinjaRopeTest, ARestoreWithIndexesThatNameNoRopeIsRefusedAndChangesNothing) {
  RopeShape shape;
  shape.points = {{30.0f, 25.0f}, {30.0f, 15.0f}};
  shape.segment = 10.0f;
  Shape(shape);
  std::vector<uint8_t> before(NinjaRope::kDataSize);
  rope->SnapshotTo(before.data());
  struct Case {
    uint32_t state;
    int32_t hook, freeEnd;
  };
  for (const Case c : {Case{2, 64, 62}, Case{2, 63, -2}, Case{2, 63, 63}, Case{2, 40, 50}, Case{3, 63, 62},
                       Case{2, -1, -1}, Case{0, -1, 5}, Case{1, 1000000, 62}}) {
    std::vector<uint8_t> bad = before;
    std::memcpy(&bad[0], &c.state, 4);
    std::memcpy(&bad[4], &c.hook, 4);
    std::memcpy(&bad[8], &c.freeEnd, 4);
    EXPECT_EQ(rope->RestoreFrom(bad.data()), 0u) << c.state << " " << c.hook << " " << c.freeEnd;
    std::vector<uint8_t> after(NinjaRope::kDataSize);
    rope->SnapshotTo(after.data());
    EXPECT_EQ(after, before);
  }
  // An idle rope as a fresh one is, with both indexes -1, restores.
  std::vector<uint8_t> idle = before;
  const uint32_t none = 0;
  const int32_t minusOne = -1;
  std::memcpy(&idle[0], &none, 4);
  std::memcpy(&idle[4], &minusOne, 4);
  std::memcpy(&idle[8], &minusOne, 4);
  EXPECT_EQ(rope->RestoreFrom(idle.data()), 653u);
  // Swinging or wrapping an idle rope reads no point.
  rope->Swing();
  rope->UpdatePivots();
  rope->SetFreeEnd(1.0f, 1.0f, true);
  rope->LogicUpdate(0);
  EXPECT_EQ(rope->GetState(), NinjaRope::kStateNone);
}

}  // namespace
