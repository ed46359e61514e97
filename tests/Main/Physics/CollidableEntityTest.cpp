/*
 * Drives single bodies through physics ticks of 0.02 seconds and checks falling, sleeping, wind,
 * bouncing, pending damage and snapshots. Most tests place bodies in the World fixture and call
 * LogicUpdate, one call per tick, then read back position, velocity and the contacts a probe
 * recorded. Two tests skip the tick and call RespondToCollision directly, so that only the
 * response to a given normal is measured. The force-update flag and the wind hook are static, so a
 * test that sets one clears it before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "PhysicsFixture.h"

using namespace PhysicsTest;

TEST_F(World, AFallingBodyGainsFourUnitsPerSecondEachTick) {
  // Gravity of -200 over one 0.02 s tick adds -4. The position moves by the velocity after that
  // addition, so the first tick already drops the body by 0.08.
  ProbeBody* b = Body(CollisionRecord::kTypeRound, 0, 0.5f, 0.5f, 30.0f, 25.0f);
  for (int tick = 1; tick <= 3; ++tick) {
    const float y = b->GetPosition().y;
    b->LogicUpdate(0);
    EXPECT_FLOAT_EQ(b->GetVelocity().y, -4.0f * static_cast<float>(tick));
    EXPECT_FLOAT_EQ(b->GetPosition().y, y + b->GetVelocity().y * 0.02f);
  }
  // The entity-id record follows the position.
  float idY;
  // The record is raw bytes with y as a float at offset 4; memcpy reads it without assuming
  // alignment.
  std::memcpy(&idY, b->GetEntityIdRecord().data + 4, 4);
  EXPECT_EQ(idY, b->GetPosition().y);
}

TEST_F(World, ABodySleepsAfterSevenSlowTicksAndAFastTickStartsTheCountAgain) {
  // Moves of 0.05 units count as slow (the threshold is about 0.094), 1.0 as fast.
  std::vector<float> moves;
  ProbeBody* b = Body(CollisionRecord::kTypeRound, 0, 0.5f, 0.5f, 10.0f, 20.0f);
  size_t tick = 0;
  // Both moves and tick are captured by reference, so the list can be filled afterwards and the
  // loop counter picks the step.
  b->script = [&](ProbeBody* p) { p->SetPosition(true, p->GetPosition().x + moves[tick], p->GetPosition().y); };
  moves = {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 1.0f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f};
  // Five slow ticks, one fast and seven slow ones must all leave the body awake. Without the
  // restart, the count would run out before the thirteenth tick.
  for (tick = 0; tick < 13; ++tick) {
    b->LogicUpdate(0);
    ASSERT_FALSE(b->IsAtRest()) << "tick " << tick + 1;
  }
  // The loop left tick at 13, so this uses the last move: the eighth slow one since the fast tick,
  // which finds the count full.
  b->LogicUpdate(0);
  EXPECT_TRUE(b->IsAtRest());
  EXPECT_EQ(b->GetRestCounter(), 0u);
}

TEST_F(World, ASleepingBodyWakesOnlyWhenSomethingChanges) {
  ProbeBody* b = Body(CollisionRecord::kTypeRound, 0, 0.5f, 0.5f, 10.0f, 20.0f);
  b->SetAtRest(true);
  // Writing the position or velocity the body already has is no change, and a sleeping body's tick
  // applies no gravity.
  b->SetPosition(true, 10.0f, 20.0f);
  EXPECT_TRUE(b->IsAtRest());
  b->SetVelocity(0.0f, 0.0f);
  EXPECT_TRUE(b->IsAtRest());
  b->LogicUpdate(0);
  EXPECT_EQ(b->GetPosition().y, 20.0f);
  b->SetPosition(true, 11.0f, 20.0f);
  EXPECT_FALSE(b->IsAtRest());
  // While a received match state is applied, nothing sleeps or wakes.
  CollidableEntity::SetForceUpdate(true);
  b->SetAtRest(true);
  EXPECT_FALSE(b->IsAtRest());
  // The flag belongs to the class, not the body, and would otherwise carry over into later tests.
  CollidableEntity::SetForceUpdate(false);
}

namespace {
float g_TestWind = 0.0f;
}  // namespace

TEST_F(World, AWindHoldKeepsTheHooksWindUntilTheOutermostHoldEnds) {
  CollidableEntity::SetWindHook([] { return g_TestWind; });
  ProbeBody* b = Body(CollisionRecord::kTypeRound, 0, 0.5f, 0.5f, 30.0f, 60.0f);
  // With no gravity and full wind factor, the hook's wind is the only thing that changes the
  // velocity.
  b->m_GravityFactor = 0.0f;
  b->m_WindFactor = 1.0f;
  g_TestWind = 0.5f;
  {
    const CollidableEntity::WindHold outer;
    {
      const CollidableEntity::WindHold inner;
      b->LogicUpdate(0);
    }
    b->LogicUpdate(0);  // the outer hold is still on
  }
  // Two ticks of 0.5 * 150 * 0.02 = 1.5 each, giving 3.0.
  EXPECT_FLOAT_EQ(b->GetVelocity().x, 2.0f * 0.5f * 150.0f * 0.02f);
  // The holds are over: the hook is asked again.
  g_TestWind = -0.5f;
  b->LogicUpdate(0);
  // One tick of the reversed wind takes 1.5 off the 3.0; a value still held would have given 4.5.
  EXPECT_FLOAT_EQ(b->GetVelocity().x, 0.5f * 150.0f * 0.02f);
  CollidableEntity::SetWindHook(nullptr);
  g_TestWind = 0.0f;
}

TEST_F(World, BelowTheKillHeightTheHookRunsOnceAndTheBodySleeps) {
  // The first tick's fall of 0.08 takes the body to about -100.07. The remaining ticks must not
  // run the hook again.
  ProbeBody* b = Body(CollisionRecord::kTypeRound, 0, 0.5f, 0.5f, 10.0f, -99.99f);
  for (int i = 0; i < 5; ++i) b->LogicUpdate(0);
  EXPECT_EQ(b->belowKill, 1);
  EXPECT_TRUE(b->IsAtRest());
  EXPECT_EQ(b->GetVelocity().y, 0.0f);
}

TEST_F(World, ABodyBouncesOnFlatLandWithTheSurfaceFactors) {
  const float top = Floor(64);
  for (bool upright : {true, false}) {
    // The gap to the land is 0.1, while the first tick moves the body down 24 * 0.02 = 0.48, so
    // contact comes within that tick. Its mask holds land only, so the box from the previous round
    // is not in its way.
    ProbeBody* b = Body(CollisionRecord::kTypeCrate, CollisionRecord::kCollideLand, 0.5f, 0.5f, 30.0f, top + 0.6f);
    if (upright) b->m_PhysicsFlags |= CollidableEntity::kFlagUpright;
    b->SetVelocity(10.0f, -20.0f);
    b->LogicUpdate(0);
    ASSERT_EQ(b->hits.size(), 1u);
    // A null other body stands for the land.
    EXPECT_EQ(b->hits[0], nullptr);
    const XVector3 in = b->impactVelocity;
    // Restitution 0.5 x land 1.0; the tangent keeps 1 - (0.02 + 0.02).
    EXPECT_NEAR(b->GetVelocity().y, -0.5f * in.y, 1e-4f);
    EXPECT_NEAR(b->GetVelocity().x, 0.96f * in.x, 1e-4f);
    // The bottom edge may sink into the land by one pixel at most.
    EXPECT_GE(b->GetPosition().y - 0.5f, top - land.GetWorldPerPixelY());
  }
}

TEST_F(World, ACreaturesLandBounceTakesItsClassTunablesThroughTheMatchView) {
  // The response of a creature of class 2: a back-flip scales x by row 36, an airborne
  // creature the whole velocity by row 37; both tuned to 0.5 in turn.
  struct Case {
    uint32_t state;
    bool backFlip;
    uint32_t row;
    float kx, ky;
  } cases[] = {{0, true, ICreatureBody::kBackFlipHorizontalCoef, 0.5f, 1.0f},
               {ICreatureBody::kStateAirborne, false, ICreatureBody::kFallingBounceCoef, 0.5f, 0.5f},
               {0, false, ICreatureBody::kFallingBounceCoef, 1.0f, 1.0f}};
  // The plain body gets the same restitution, velocity and normal, so the ratio of the two results
  // is the class factor alone. In the last case row 37 is tuned but the creature is not airborne,
  // so nothing may be scaled.
  for (const Case& c : cases) {
    Creature* v = Body<Creature>(CollisionRecord::kTypeVunk, 0, 0.5f, 0.5f, 30.0f, 40.0f);
    ProbeBody* plain = Body(CollisionRecord::kTypeCrate, 0, 0.5f, 0.5f, 60.0f, 40.0f);
    v->classIndex = 2;
    v->state = c.state;
    v->backFlip = c.backFlip;
    v->m_Restitution = plain->m_Restitution = 0.5f;
    match.tunedParam = c.row;
    match.tunedClass = 2;
    match.tunedValue = 0.5f;
    for (CollidableEntity* b : {static_cast<CollidableEntity*>(v), static_cast<CollidableEntity*>(plain)}) {
      b->SetVelocity(4.0f, -10.0f);
      man->RespondToCollision(b, nullptr, XVector3{0.0f, 1.0f, 0.0f});
    }
    EXPECT_NEAR(v->GetVelocity().x, c.kx * plain->GetVelocity().x, 1e-5f) << c.row;
    EXPECT_NEAR(v->GetVelocity().y, c.ky * plain->GetVelocity().y, 1e-5f) << c.row;
    v->Deactivate();
    plain->Deactivate();
  }
}

TEST_F(World, AnUprightBodyOnASlopeIsPushedStraightUp) {
  // A 45-degree slope rising to the right.
  for (int32_t x = 0; x < 256; ++x) land.FillRect(x, 127 - x / 2, 1, x / 2 + 1, kEarth);
  land.RebuildMask(false);
  ProbeBody* b = Body(CollisionRecord::kTypeCrate, CollisionRecord::kCollideLand, 0.5f, 0.5f, 30.0f, 17.0f);
  b->m_PhysicsFlags |= CollidableEntity::kFlagUpright;
  const float x0 = b->GetPosition().x;
  b->SetVelocity(0.0f, -40.0f);
  // Stops at the first contact. The body has no sideways speed before it, so a changed x could
  // only come from being pushed out along the slope's normal.
  for (int i = 0; i < 30 && b->hits.empty(); ++i) b->LogicUpdate(0);
  ASSERT_FALSE(b->hits.empty());
  EXPECT_EQ(b->GetPosition().x, x0);
}

TEST_F(World, TwoEqualDynamicBodiesExchangeTheirNormalVelocities) {
  ProbeBody* a = Body(CollisionRecord::kTypeBarrel, 0, 0.5f, 0.5f, 10.0f, 20.0f);
  ProbeBody* b = Body(CollisionRecord::kTypeBarrel, 0, 0.5f, 0.5f, 11.0f, 20.0f);
  a->m_PhysicsFlags |= CollidableEntity::kFlagDynamic;
  a->m_Restitution = b->m_Restitution = 1.0f;
  a->SetVelocity(3.0f, 1.0f);
  b->SetVelocity(-2.0f, 1.0f);
  // The normal points from b to a. At restitution 1 the x velocities 3 and -2 swap, and the
  // tangential y of 1 stays as it was.
  man->RespondToCollision(a, b, XVector3{-1.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(a->GetVelocity().x, -2.0f);
  EXPECT_FLOAT_EQ(b->GetVelocity().x, 3.0f);
  EXPECT_FLOAT_EQ(a->GetVelocity().y, 1.0f);
  EXPECT_FLOAT_EQ(b->GetVelocity().y, 1.0f);
}

TEST_F(World, TheCurrentVunkPassesThroughACrateUnlessItHasPendingDamage) {
  for (int32_t pending : {0, 5}) {
    Creature* v = Body<Creature>(CollisionRecord::kTypeVunk, CollisionRecord::kTypeCrate, 0.5f, 0.5f, 10.0f, 20.0f);
    ProbeBody* crate = Body(CollisionRecord::kTypeCrate, CollisionRecord::kTypeVunk, 0.5f, 0.5f, 11.5f, 20.0f);
    crate->SetAtRest(true);
    v->m_GravityFactor = 0.0f;
    v->m_PendingDamage = pending;
    match.current = v;
    v->SetVelocity(50.0f, 0.0f);
    // One tick covers 50 * 0.02 = 1 unit, from 10 to 11. The half widths add up to 1, so the boxes
    // touch at 11.5 - 1 = 10.5.
    v->LogicUpdate(0);
    // The crate is told of the contact in both cases; pending damage decides only whether the
    // creature is stopped.
    ASSERT_EQ(crate->hits.size(), 1u) << "pending " << pending;
    EXPECT_EQ(crate->hits[0], v);
    if (pending == 0) {
      EXPECT_FLOAT_EQ(v->GetPosition().x, 11.0f);
      EXPECT_FLOAT_EQ(v->GetVelocity().x, 50.0f);
    } else {
      EXPECT_LE(v->GetPosition().x, 10.5f);  // stopped against the crate
      EXPECT_LT(v->GetVelocity().x, 50.0f);
    }
    crate->Deactivate();
    v->Deactivate();
  }
}

TEST_F(World, PendingDamageAndHealth) {
  struct Cases {
    int32_t health, pending, expectHealth, expectReturn;
  } cases[] = {{30, 50, 0, 50}, {30, -20, 50, -20}, {30, 10, 20, 10}};
  for (const Cases& c : cases) {
    ZelPtr<ProbeBody> b = Make<ProbeBody>();
    b->m_Health = c.health;
    b->AddPendingDamage(c.pending);
    EXPECT_EQ(b->ApplyPendingDamage(), c.expectReturn);
    EXPECT_EQ(b->GetHealth(), c.expectHealth);
    EXPECT_EQ(b->GetPendingDamage(), 0);
  }
  EXPECT_EQ(match.damageEvents, 3u);  // each amount given reaches the match's statistics
}

TEST_F(World, RotationAngleIsKeptWithinOneTurn) {
  ZelPtr<ProbeBody> b = Make<ProbeBody>();
  b->SetRotation(false, 0.0f, 0.0f, 7.0f);
  // The angle is clamped, not wrapped: 7.0 becomes a full turn rather than 0.717.
  EXPECT_EQ(b->GetRotation().z, 6.2831855f);
  b->SetRotation(false, 0.0f, 0.0f, -9.0f);
  EXPECT_EQ(b->GetRotation().z, -6.2831855f);
  EXPECT_FALSE(b->IsAtRest());
}

TEST_F(World, TheBodySnapshotIs133BytesAndRefusesABadIndex) {
  ProbeBody* b = Body(CollisionRecord::kTypeRound, 0, 0.5f, 0.5f, 3.0f, 4.0f);
  b->SetVelocity(1.5f, -2.5f);
  b->m_Health = 77;
  EXPECT_EQ(b->GetDataSize(), 133u);
  std::vector<uint8_t> block(133);
  EXPECT_EQ(b->SnapshotTo(block.data()), 133u);
  // Id, then the position at byte 20.
  float x;
  std::memcpy(&x, &block[20], 4);
  EXPECT_EQ(x, 3.0f);
  // Spoils the live values first, so the checks below pass only if the restore really writes them
  // back.
  b->SetPosition(true, 9.0f, 9.0f);
  b->m_Health = 1;
  EXPECT_EQ(b->RestoreFrom(block.data()), 133u);
  EXPECT_EQ(b->GetPosition().x, 3.0f);
  EXPECT_EQ(b->GetVelocity().y, -2.5f);
  EXPECT_EQ(b->GetHealth(), 77);

  // The collision index sits at byte 120.
  const int32_t bad = 5000;
  std::memcpy(&block[120], &bad, 4);
  // An index of 5000 is far past the manager's 320 records. The restore reports 0 bytes read and
  // the body keeps its index.
  EXPECT_EQ(b->RestoreFrom(block.data()), 0u);
  EXPECT_EQ(b->GetCollisionIndex(), 0);
}
