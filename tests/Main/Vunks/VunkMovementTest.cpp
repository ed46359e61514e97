// How a creature stands and moves: the ground snap's cases, walls, steps and slopes of the
// step along the ground, the walk, turn and jump input, the overlap of two creatures, and the
// damage of a fall.
#include <gtest/gtest.h>

#include "VunkFixture.h"
#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

namespace VunkTest {
namespace {

class VunkMovementTest : public VunkWorld {
 protected:
  // The top of the floor at row 200 and a creature of the class standing on it at x.
  Vunk* Standing(uint32_t classIndex, float x) {
    const float floor = Floor(200);
    Vunk* v = Make(classIndex, 0, x, floor + 1.001f * PixelHeight());
    v->SetState(Vunk::kStateIdle);
    EXPECT_TRUE(v->SnapToGround(false, false, true));
    return v;
  }
  float Column(int32_t px) { return static_cast<float>(px) * Land().GetWorldPerPixelX(); }
};

TEST_F(VunkMovementTest, TheGroundSnapAtAndNearTheBottom) {
  Vunk* v = Make(kSoldier, 0, 20.0f, -3.0f);
  EXPECT_TRUE(v->SnapToGround(false, false, true));  // below 0: put at 0
  EXPECT_EQ(v->GetPosition().y, 0.0f);
  v->SetPosition(true, 20.0f, 0.000005f);
  EXPECT_FALSE(v->SnapToGround(false, false, true));
  v->SetPosition(true, 20.0f, 30.0f);
  EXPECT_FALSE(v->SnapToGround(false, false, true));  // nothing below
  EXPECT_EQ(v->GetPosition().y, 30.0f);
}

TEST_F(VunkMovementTest, TheSnapPutsTheCreatureOnTheGroundButTheJetPackStaysWhereItIs) {
  const float floor = Floor(200);
  Vunk* v = Make(kSoldier, 0, 20.0f, floor + 0.8f);  // airborne: found within one unit below the feet
  EXPECT_TRUE(v->SnapToGround(false, false, true));
  EXPECT_FLOAT_EQ(v->GetPosition().y, floor + 1.001f * PixelHeight());
  EXPECT_TRUE(v->IsAtRest());
  Vunk* jet = Make(kSoldier, 0, 60.0f, floor + 3.5f);  // four units with the jet pack
  jet->SetState(Vunk::kStateJetPack);
  EXPECT_TRUE(jet->SnapToGround(false, false, true));
  EXPECT_EQ(jet->GetPosition().y, floor + 3.5f);
  v->SetPosition(true, 20.0f, floor + 1.5f);
  EXPECT_FALSE(v->SnapToGround(false, false, true));  // out of an airborne creature's reach
}

TEST_F(VunkMovementTest, ACreatureOnAnotherCountsAsStandingOnlyWhileThatOneIsNotFlying) {
  // The creature in the air above a Heavy, two of its three probes over the Heavy's box.
  struct Case {
    uint32_t below;
    bool standing;
  } cases[] = {{Vunk::kStateAirborne, false}, {Vunk::kStateBlasted, false}, {Vunk::kStateJumping, true}};
  for (const Case& c : cases) {
    Vunk* top = Make(kSoldier, 0, 40.0f, 40.0f);
    const float w = classes->GetClassParam(VunkClassMan::kCollisionWidth, kSoldier);
    const float heavyTop = 2.0f * classes->GetClassParam(VunkClassMan::kCollisionHeight, kHeavy);
    Vunk* under = Make(kHeavy, 1, 40.0f - w, 40.0f - 0.5f - heavyTop);
    under->SetState(c.below);
    EXPECT_EQ(top->SnapToGround(false, false, true), c.standing) << c.below;
    if (c.standing) {
      EXPECT_NEAR(top->GetPosition().y, 39.5f, 0.3f);
    }
    top->CleanUp();
    under->CleanUp();
  }
}

TEST_F(VunkMovementTest, AWallStopsAWalkerAndTurnsASliderBack) {
  const float floor = Floor(200);
  Block(150, 200, 0);  // a wall from column 150, the land's full height
  for (uint32_t state : {static_cast<uint32_t>(Vunk::kStateWalking), static_cast<uint32_t>(Vunk::kStateSliding)}) {
    Vunk* v = Make(kSoldier, 0, Column(150) - 3.0f, floor + 1.001f * PixelHeight());
    v->SetState(state);
    v->SetGroundSpeed(20.0f);
    const float x = v->GetPosition().x;
    v->StepAlongGround();
    EXPECT_EQ(v->GetPosition().x, x) << state;
    EXPECT_EQ(v->GetGroundSpeed(), state == Vunk::kStateSliding ? -20.0f : 20.0f) << state;
    v->CleanUp();
  }
}

TEST_F(VunkMovementTest, AStepHigherThan6Point2IsNotClimbed) {
  // A step 7 units high (29 rows) is below the wall test's upper trace, but too high a lift;
  // one of 5 units is climbed.
  struct Case {
    int32_t rows;
    bool climbed;
  } cases[] = {{29, false}, {21, true}};
  for (const Case& c : cases) {
    Land().ClearImage();
    const float floor = Floor(200);
    Block(150, 512, 200 - c.rows);
    const float w = classes->GetClassParam(VunkClassMan::kCollisionWidth, kSoldier);
    Vunk* v = Make(kSoldier, 0, Column(150) - w - 0.3f, floor + 1.001f * PixelHeight());
    v->SetState(Vunk::kStateWalking);
    v->SetGroundSpeed(classes->GetClassParam(VunkClassMan::kWalkSpeed, kSoldier));
    const XVector3 before = v->GetPosition();
    v->StepAlongGround();
    if (c.climbed) {
      EXPECT_GT(v->GetPosition().y, before.y + 4.5f) << c.rows;
    } else {
      EXPECT_EQ(v->GetPosition().x, before.x) << c.rows;
      EXPECT_EQ(v->GetPosition().y, before.y) << c.rows;
    }
    v->CleanUp();
  }
}

TEST_F(VunkMovementTest, LeftAndRightTogetherStartNoWalkAndLeftWhileFacingRightTurnsRound) {
  Vunk* v = Standing(kSoldier, 40.0f);
  v->GetPad().down = Vunk::kPadLeft | Vunk::kPadRight;
  EXPECT_FALSE(v->TryWalk());
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_FALSE(v->GetFlagsA() & Vunk::kFlagMoved);

  v->SetFacingRight(true);
  v->SetAim(120.0f);
  v->GetPad().down = Vunk::kPadLeft;
  const float x = v->GetPosition().x;
  EXPECT_FALSE(v->TryWalk());
  EXPECT_EQ(v->GetState(), Vunk::kStateTurning);
  EXPECT_FLOAT_EQ(v->GetAim(), 60.0f);
  EXPECT_FLOAT_EQ(v->GetAimTarget(), 60.0f);
  EXPECT_EQ(v->GetGroundSpeed(), 0.0f);
  EXPECT_EQ(v->GetDeadline(), v->GetGameTime() + v->GetTurnDuration());
  EXPECT_EQ(v->GetPosition().x, x);
  EXPECT_TRUE((v->GetFlagsA() & (Vunk::kFlagMoved | Vunk::kFlagActed)) == (Vunk::kFlagMoved | Vunk::kFlagActed));

  // Facing the way it is asked to go it walks, at its class's speed.
  v->SetState(Vunk::kStateIdle);
  v->SetFacingRight(false);
  EXPECT_FALSE(v->TryWalk());
  EXPECT_EQ(v->GetState(), Vunk::kStateWalking);
  EXPECT_EQ(v->GetGroundSpeed(), -classes->GetClassParam(VunkClassMan::kWalkSpeed, kSoldier));
}

TEST_F(VunkMovementTest, AnArtilleryTeamNeitherWalksNorJumps) {
  DataElement<TeamData>(game->m_Team, 0)->SetArtilleryMode(true);
  Vunk* v = Standing(kSoldier, 40.0f);
  v->GetPad().down = Vunk::kPadLeft;
  v->TryWalk();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(v->GetGroundSpeed(), 0.0f);
  v->GetPad().pressed = Vunk::kPadJump;
  v->TryJump();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkMovementTest, BackflipHeldAtTheJumpStartGivesABackflipWithoutASwipe) {
  Vunk* v = Standing(kSoldier, 40.0f);
  v->GetPad().down = v->GetPad().pressed = Vunk::kPadBackflip;
  v->TryJump();
  EXPECT_EQ(v->GetState(), Vunk::kStateJumping);
  EXPECT_EQ(v->GetPhase(), 2u);
  EXPECT_EQ(v->GetDeadline(), v->GetGameTime() + v->GetJumpStartDuration());
  v->UpdateJumpInput();
  EXPECT_EQ(v->GetPhase(), 5u);

  // A plain jump waits for the button's release, then a second press is a back-flip.
  Vunk* w = Standing(kSoldier, 80.0f);
  w->GetPad().down = w->GetPad().pressed = Vunk::kPadJump;
  w->TryJump();
  EXPECT_EQ(w->GetPhase(), 1u);
  w->GetPad().down = w->GetPad().pressed = 0;
  w->UpdateJumpInput();
  EXPECT_EQ(w->GetPhase(), 3u);
  w->GetPad().down = w->GetPad().pressed = Vunk::kPadJump;
  w->UpdateJumpInput();
  EXPECT_EQ(w->GetPhase(), 5u);
}

TEST_F(VunkMovementTest, AJumpIsTakenWhereverTheCreatureIs) {
  // Far outside any view of the land: match logic never asks the camera.
  Vunk* v = Make(kSoldier, 0, 5000.0f, 3000.0f);
  v->SetState(Vunk::kStateIdle);
  v->GetPad().pressed = Vunk::kPadJump;
  v->TryJump();
  EXPECT_EQ(v->GetState(), Vunk::kStateJumping);
  EXPECT_EQ(v->GetFlagsA() & (Vunk::kFlagMoved | Vunk::kFlagActed), Vunk::kFlagMoved | Vunk::kFlagActed);
}

TEST_F(VunkMovementTest, TwoCreaturesInOneAnotherStopColliding) {
  Vunk* a = Standing(kSoldier, 40.0f);
  Vunk* b = Standing(kSoldier, 60.0f);
  b->SetPosition(true, 41.0f, a->GetPosition().y);  // one unit into the other
  a->SetFlagsA(a->GetFlagsA() | Vunk::kFlagOverlapping);
  EXPECT_TRUE(a->UpdateOverlap());
  EXPECT_TRUE(b->GetFlagsA() & Vunk::kFlagOverlapping);
  EXPECT_FALSE(a->GetCollisionFlags() & CollisionRecord::kTypeVunk);
  EXPECT_FALSE(b->GetCollisionFlags() & CollisionRecord::kTypeVunk);
  b->SetPosition(true, 60.0f, b->GetPosition().y);
  EXPECT_FALSE(a->UpdateOverlap());
  EXPECT_FALSE(a->GetFlagsA() & Vunk::kFlagOverlapping);
  EXPECT_TRUE(a->GetCollisionFlags() & CollisionRecord::kTypeVunk);
}

// --- Fall damage --------------------------------------------------------------------------------

class FallDamageTest : public VunkMovementTest {
 protected:
  void SetUp() override {
    VunkMovementTest::SetUp();
    for (uint32_t c = 0; c < 4; ++c) {
      classes->SetClassParam(VunkClassMan::kMinFallDamageHeight, c, 10.0f);
      classes->SetClassParam(VunkClassMan::kMaxFallDamageHeight, c, 30.0f);
      classes->SetClassParam(VunkClassMan::kMaxFallDamageAmount, c, 50.0f);
    }
  }
  // A creature of the team landing after a fall from fall units above.
  Vunk* Fall(uint32_t team, float fall, uint32_t previousState = Vunk::kStateAirborne) {
    Vunk* v = Make(kSoldier, team, 30.0f, 20.0f);
    v->SetState(previousState);
    v->SetState(Vunk::kStateAirborne);
    v->SetFallStartHeight(20.0f + fall);
    v->ApplyFallDamage();
    EXPECT_EQ(v->GetFallStartHeight(), 0.0f);
    EXPECT_FALSE(v->GetFlagsA() & Vunk::kFlagFallTracked);
    return v;
  }
};

TEST_F(FallDamageTest, TheDamageGrowsFromTheMinimumToTheMaximumHeight) {
  const struct {
    float fall;
    int32_t damage;
  } cases[] = {{5.0f, 0}, {10.0f, 0}, {20.0f, 25}, {21.0f, 28}, {30.0f, 50}, {40.0f, 50}};
  for (const auto& c : cases) {
    Vunk* v = Fall(0, c.fall);
    EXPECT_EQ(v->GetPendingDamage(), c.damage) << c.fall;
    EXPECT_EQ((v->GetFlagsA() & Vunk::kFlagEndTurn) != 0, c.damage > 0) << c.fall;
  }
}

TEST_F(FallDamageTest, TheSchemeCanSwitchItOffButTheTurnStillEnds) {
  scheme->SetFallDamage(false);
  Vunk* v = Fall(0, 20.0f);
  EXPECT_EQ(v->GetPendingDamage(), 0);
  EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagEndTurn);
}

TEST_F(FallDamageTest, ALandingAfterAFirePunchRiseDoesNothing) {
  Vunk* v = Fall(0, 40.0f, Vunk::kStateFirePunchRise);
  EXPECT_EQ(v->GetPendingDamage(), 0);
  EXPECT_FALSE(v->GetFlagsA() & Vunk::kFlagEndTurn);
}

TEST_F(FallDamageTest, LowGravityRaisesTheThresholdByHalfForItsTeamOnly) {
  TestCardsMan cards;
  BaseCard low;
  cards.PlayObject(low, CardsMan::kLowGravity, 1);
  EXPECT_EQ(Fall(0, 20.0f)->GetPendingDamage(), 25);
  EXPECT_EQ(Fall(1, 20.0f)->GetPendingDamage(), 17);  // ceil(5 / 15 x 50)
  EXPECT_EQ(Fall(1, 15.0f)->GetPendingDamage(), 0);
}

}  // namespace
}  // namespace VunkTest
