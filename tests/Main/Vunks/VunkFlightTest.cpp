// A creature that moves without being steered: blasts and their animations and speech, hard
// and slow landings, the hurt state's recovery, slides on flat ground, up a slope and off a
// ledge, and the chain of creatures knocked into slides.
#include <gtest/gtest.h>

#include <algorithm>

#include "VunkFixture.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"

namespace VunkTest {
namespace {

// Puts creatures straight into a state on hand-laid land, gives them an impulse, a landing
// velocity or a slide speed, and reads back state, speed, animation and sounds. Blast,
// OnCollision, StartSlide and RecoverFromLanding act at once, so those checks need no time to
// pass; behaviour over time goes through Step, which moves the match clock and the creature on
// together in 20 ms ticks. The land has to be laid before a creature is made, because making one
// ends with a snap to the ground that must succeed. Cases that loop over a table make a fresh
// creature per row or reset the shared ones.
class VunkFlightTest : public VunkWorld {
 protected:
  // A creature of team 0 standing idle on the floor at row 200, at x (world units).
  Vunk* Standing(float x, uint32_t classIndex = kSoldier) {
    // Starts just over one pixel above row 200's height and leaves the rest to SnapToGround, so
    // Floor(200) has to come first or the expectation below fails.
    const float floor = Land().GetPixelToLandY(200);
    Vunk* v = Make(classIndex, 0, x, floor + 1.001f * PixelHeight());
    v->SetState(Vunk::kStateIdle);
    EXPECT_TRUE(v->SnapToGround(false, false, true));
    // Set by hand so that a later IsStanding check shows that the blast cleared it.
    v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
    v->SetSpeechBank(1);  // "Classic"
    return v;
  }
  // Gives the index of the running clip, to be compared with GetAnimIndex, or -1 when none plays.
  int32_t Playing(const Vunk* v) const { return v->GetBodyMesh()->GetCurrentAnimation(); }
  bool Heard(const std::vector<std::string>& sounds, const std::string& name) const {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }
  // One logic update of the creature, the game clock ms later.
  void Step(Vunk* v, uint32_t ms = 20) {
    // The match clock moves before the update and gets the same value, so code that reads either
    // one sees the same time.
    now += ms;
    SetTime(now);
    v->LogicUpdate(now);
  }
  uint32_t now = 1000;
};

// The strength is judged by the squared speed: above 225 the creature flies and screams, above 9
// it tumbles in "Fall2", and up to 9 it is only pushed and plays nothing.
TEST_F(VunkFlightTest, ABlastFliesTumblesOrJustPushesByItsStrength) {
  Floor(200);
  // The rows sit on both sides of each limit: 15.0 squared is 225 and still tumbles, 15.01 gives
  // 225.3 and flies; 3.0 gives 9 and plays nothing, 3.01 gives 9.06 and tumbles. The downward 20
  // shows that direction does not matter to the choice.
  const struct {
    XVector3 impulse;
    int32_t anim;  // -1: none
    bool nooooo;
  } cases[] = {
      {{15.0f, 0.0f, 0.0f}, Vunk::kAnimFall2, false},  // |v|² exactly 225
      {{15.01f, 0.0f, 0.0f}, Vunk::kAnimBlastflight, true},
      {{0.0f, -20.0f, 0.0f}, Vunk::kAnimBlastflight, true},
      {{3.0f, 0.0f, 0.0f}, -1, false},  // exactly 9
      {{3.01f, 0.0f, 0.0f}, Vunk::kAnimFall2, false},
  };
  float x = 20.0f;
  for (const auto& c : cases) {
    Vunk* v = Standing(x += 10.0f);
    // Empties the record, so the check for the scream sees only what this blast asked for.
    TakeSounds();
    SetTime(now += 1000);  // past the speech pacing
    v->Blast(c.impulse, true);
    EXPECT_EQ(v->GetState(), Vunk::kStateBlasted) << c.impulse.x;
    EXPECT_FALSE(v->IsStanding());
    EXPECT_EQ(v->GetVelocity().x, c.impulse.x);
    EXPECT_EQ(Playing(v), c.anim < 0 ? -1 : v->GetAnimIndex(static_cast<uint32_t>(c.anim))) << c.impulse.x;
    EXPECT_EQ(Heard(TakeSounds(), "Speech/Classic/nooooo"), c.nooooo) << c.impulse.x;
    // Only the tumble is a held pose; the flight clip and the plain push leave the flag clear.
    EXPECT_EQ((v->GetFlagsA() & Vunk::kFlagHeldPose) != 0, c.anim == Vunk::kAnimFall2) << c.impulse.x;
    // Faces the way it is thrown.
    if (c.impulse.x > 0.0f) {
      // The straight-down row has no sideways part and so says nothing about facing.
      EXPECT_TRUE(v->IsFacingRight());
    }
  }
}

// Both blasts have a squared speed of 3200, far above the flight limit, so only the state or being
// out of play can hold them back.
TEST_F(VunkFlightTest, KamikazeFlightAndOutOfPlayIgnoreBlasts) {
  Floor(200);
  Vunk* flying = Standing(30.0f);
  flying->SetState(Vunk::kStateKamikaze);
  flying->Blast(XVector3{40.0f, 40.0f, 0.0f}, true);
  EXPECT_EQ(flying->GetState(), Vunk::kStateKamikaze);
  EXPECT_EQ(flying->GetVelocity().x, 0.0f);
  EXPECT_EQ(flying->GetActivity(), -1);
  Vunk* gone = Standing(50.0f);
  gone->SetInPlay(false);
  gone->Blast(XVector3{40.0f, 40.0f, 0.0f}, true);
  EXPECT_EQ(gone->GetState(), Vunk::kStateIdle);
}

// --- Landings ---------------------------------------------------------------------------------------

TEST_F(VunkFlightTest, AFastLandingNearVerticalHurtsAndRecoversAfterTheRecoverAnimation) {
  Floor(200);
  Vunk* v = Standing(40.0f);
  v->SetSpeechBank(-1);  // no pain line before the landing's sound
  v->SetState(Vunk::kStateBlasted);
  TakeSounds();
  SetTime(now += 1000);
  // The creature keeps a game time of its own; setting it to the match clock makes the expected
  // deadline now + 600 whichever of the two is read.
  v->SetGameTime(now);
  // 10 degrees off vertical is still a hard landing; |v|² just over 10000.
  v->OnCollision(nullptr, XVector3{17.0f, -98.6f, 0.0f});
  ASSERT_EQ(v->GetState(), Vunk::kStateHurt);
  EXPECT_EQ(Playing(v), v->GetAnimIndex(Vunk::kAnimRecover));
  EXPECT_EQ(v->GetDeadline(), now + 600u);  // "Recover" lasts 0.6 s
  EXPECT_EQ(v->GetVelocity().y, 0.0f);
  const std::vector<std::string> heard = TakeSounds();
  EXPECT_TRUE(Heard(heard, "Misc/VunkImpactLandscape"));

  // The recovery pops 1250 ms before the end of the hurt state, once.
  v->SetDeadline(now + 2000);
  // The deadline was moved out because, with the clip's own 600 ms, a point 1250 ms before the end
  // would lie before the start. Now it falls at 2000 - 1250 = 750 ms, between the ticks at 740 and
  // 760.
  uint32_t pops = 0;
  for (uint32_t t = 20; t <= 2000; t += 20) {
    Step(v);
    const std::vector<std::string> sounds = TakeSounds();
    const bool pop = Heard(sounds, "Misc/vunkpop");
    if (pop) {
      EXPECT_EQ(t, 760u);  // the first tick at or past 750 ms
    }
    pops += pop ? 1 : 0;
    // The tick at 2000 reaches the deadline and ends the state, so the state is checked only
    // before it.
    if (t < 2000) {
      EXPECT_EQ(v->GetState(), Vunk::kStateHurt) << t;
    }
  }
  EXPECT_EQ(pops, 1u);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(v->GetRecoverySoundLatch(), 1u);
}

TEST_F(VunkFlightTest, TheRecoveryFacesTheWayTheTumbleLeftTheCreature) {
  Floor(200);
  // The time within the tumble picks the clip: front at 0.1, plain at 0.3, back at 0.5, and the
  // same order again at 0.7, 0.95 and 1.1.
  const struct {
    float t;
    uint32_t anim;
  } cases[] = {{0.1f, Vunk::kAnimRecoverFront}, {0.3f, Vunk::kAnimRecover},     {0.5f, Vunk::kAnimRecoverBack},
               {0.7f, Vunk::kAnimRecoverFront}, {0.95f, Vunk::kAnimRecover},    {1.1f, Vunk::kAnimRecoverBack}};
  for (const auto& c : cases) {
    Vunk* v = Standing(40.0f);
    v->Blast(XVector3{5.0f, 5.0f, 0.0f}, false);  // tumbling in "Fall2"
    // Sets the tumble's time directly, so no ticks are needed to reach each pose. The blast above
    // has a squared speed of 50, which is in the tumble's range.
    v->GetBodyMesh()->SetAnimationTime(c.t, true);
    v->RecoverFromLanding(XVector3{0.0f, -101.0f, 0.0f});
    EXPECT_EQ(Playing(v), v->GetAnimIndex(c.anim)) << c.t;
    // The next row makes its creature at the same spot, so this one has to go first.
    v->CleanUp();
  }
  // Too slow to be hurt at all.
  Vunk* v = Standing(60.0f);
  v->RecoverFromLanding(XVector3{3.0f, 0.0f, 0.0f});
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkFlightTest, ASlowLandingSlidesAt20To50UnitsASecondWithTheFall) {
  Floor(200);
  // The sideways speed is kept between 20 and 50 and its sign is kept: 5 becomes 20, 80 becomes
  // 50, -5 becomes -20. A drift of 0.00001 does not yet count as rightward and gives -20, while
  // 0.00002 gives 20. On the fast side, (99, -10) has a squared speed of 9901 and slides, (100,
  // -10) has 10100 and stays blasted, and (60, -90) has 11700 but comes in about 34 degrees off
  // vertical.
  const struct {
    XVector3 v;
    uint32_t state;
    float speed;
  } cases[] = {
      {{30.0f, -50.0f, 0.0f}, Vunk::kStateSliding, 30.0f},  {{5.0f, -50.0f, 0.0f}, Vunk::kStateSliding, 20.0f},
      {{80.0f, -50.0f, 0.0f}, Vunk::kStateSliding, 50.0f},  {{-5.0f, -50.0f, 0.0f}, Vunk::kStateSliding, -20.0f},
      {{0.00001f, -50.0f, 0.0f}, Vunk::kStateSliding, -20.0f}, {{0.00002f, -50.0f, 0.0f}, Vunk::kStateSliding, 20.0f},
      {{99.0f, -10.0f, 0.0f}, Vunk::kStateSliding, 50.0f},
      {{100.0f, -10.0f, 0.0f}, Vunk::kStateBlasted, 0.0f},  // too fast sideways: it bounces on
      {{60.0f, -90.0f, 0.0f}, Vunk::kStateBlasted, 0.0f},   // too fast, not steep enough to hurt
  };
  for (const auto& c : cases) {
    Vunk* v = Standing(40.0f);
    v->SetState(Vunk::kStateBlasted);
    v->OnCollision(nullptr, c.v);
    EXPECT_EQ(v->GetState(), c.state) << c.v.x << " " << c.v.y;
    EXPECT_EQ(v->GetGroundSpeed(), c.speed) << c.v.x << " " << c.v.y;
    v->CleanUp();
  }
  // An airborne creature slides only after a long fall.
  Vunk* v = Standing(40.0f);
  v->SetState(Vunk::kStateAirborne);
  v->OnCollision(nullptr, XVector3{10.0f, -50.0f, 0.0f});
  EXPECT_NE(v->GetState(), Vunk::kStateSliding);
  v->SetState(Vunk::kStateAirborne);
  // The landing is the same as the one before; this flag is the only difference, and it lets the
  // slide start.
  v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagFallTracked);
  v->OnCollision(nullptr, XVector3{10.0f, -50.0f, 0.0f});
  EXPECT_EQ(v->GetState(), Vunk::kStateSliding);
  // With the landing flag no slide starts.
  Vunk* w = Standing(60.0f);
  w->SetLandingFlag(true);
  w->StartSlide(30.0f);
  EXPECT_EQ(w->GetState(), Vunk::kStateIdle);
}

// --- Slides ---------------------------------------------------------------------------------------------

TEST_F(VunkFlightTest, ASlideOnFlatGroundEndsAt151TicksEvenStillMoving) {
  Floor(200);
  // Without deceleration the speed never runs out, so only the tick limit can end the slide.
  classes->SetClassParam(VunkClassMan::kSlideDeceleration, kSoldier, 0.0f);
  Vunk* v = Standing(20.0f);
  v->StartSlide(10.0f);
  EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagBlastedTrail);
  uint32_t ticks = 0;
  // The cap of 200 turns a slide that does not end into a failed check instead of an endless loop.
  while (v->GetState() == Vunk::kStateSliding && ticks < 200) {
    Step(v);
    ++ticks;
  }
  EXPECT_EQ(ticks, 151u);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(v->GetGroundSpeed(), 10.0f);  // not spent
  EXPECT_FALSE(v->GetFlagsA() & (Vunk::kFlagBlastedTrail | Vunk::kFlagSlideRecorded));
  EXPECT_EQ(v->GetSlideTicks(), 0u);
  EXPECT_NEAR(v->GetPosition().x, 20.0f + 151 * 0.2f, 0.01f);  // the last tick steps before it ends
}

TEST_F(VunkFlightTest, ASlideSlowsDownAndStops) {
  Floor(200);
  Vunk* v = Standing(20.0f);
  v->StartSlide(-8.0f);
  Step(v);
  // Deceleration works towards zero, so it is added to a leftward speed: one 20 ms tick takes 0.8
  // off and leaves -7.2. At that rate 8 / 0.8 = 10 ticks use it up.
  EXPECT_FLOAT_EQ(v->GetGroundSpeed(), -8.0f + 0.02f * 40.0f);  // SlideDeceleration 40
  uint32_t ticks = 1;
  while (v->GetState() == Vunk::kStateSliding && ticks < 100) {
    Step(v);
    ++ticks;
  }
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(ticks, 11u);  // 10 ticks spend it, the 11th ends the slide
}

TEST_F(VunkFlightTest, AnUphillTooSteepTurnsTheSlideBackOnceToWhereItWas) {
  Block(0, 200, 200);
  // The integer division raises the surface one row for each two columns, from row 200 at column
  // 200 up to row 45 at column 511.
  for (int32_t c = 200; c < 512; ++c) Block(c, c + 1, 200 - (c - 200) / 2);  // rising at 26.6 degrees
  Vunk* v = Make(kSoldier, 0, 44.0f, Land().GetPixelToLandY(200) + 1.001f * PixelHeight());
  v->SetState(Vunk::kStateIdle);
  ASSERT_TRUE(v->SnapToGround(false, false, true));
  // With no deceleration a change of the speed's sign can come only from the slope.
  classes->SetClassParam(VunkClassMan::kSlideDeceleration, kSoldier, 0.0f);
  v->StartSlide(20.0f);
  uint32_t reversals = 0;
  for (uint32_t i = 0; i < 100 && v->GetState() == Vunk::kStateSliding; ++i) {
    const float before = v->GetGroundSpeed();
    // Read before the step, because the step may record a new position; the reversal has to put
    // the creature back on this one.
    const XVector3 recorded = v->GetSlidePosition();
    Step(v);
    if (before > 0.0f && v->GetGroundSpeed() < 0.0f) {
      ++reversals;
      EXPECT_FLOAT_EQ(v->GetPosition().x, recorded.x);
      EXPECT_FLOAT_EQ(v->GetPosition().y, recorded.y);
    }
  }
  EXPECT_EQ(reversals, 1u);
  EXPECT_LT(v->GetPosition().x, 44.0f);  // back down and away to the left
}

// The earth ends at column 200 with nothing beyond it, so the slide runs off a sheer edge.
TEST_F(VunkFlightTest, ASliderThatLosesTheGroundIsThrownWithItsLastMotion) {
  Block(0, 200, 200);
  Vunk* v = Make(kSoldier, 0, 40.0f, Land().GetPixelToLandY(200) + 1.001f * PixelHeight());
  v->SetState(Vunk::kStateIdle);
  ASSERT_TRUE(v->SnapToGround(false, false, true));
  v->StartSlide(30.0f);
  for (uint32_t i = 0; i < 100 && v->GetState() == Vunk::kStateSliding; ++i) {
    const XVector3 recorded = v->GetSlidePosition();
    Step(v);
    if (v->GetState() != Vunk::kStateBlasted) continue;
    // The factor 50 is one over the 0.02 s tick: a last step of 0.6 units gives 30 units a second.
    EXPECT_FLOAT_EQ(v->GetVelocity().x, (v->GetPosition().x - recorded.x) * 50.0f);
    EXPECT_FLOAT_EQ(v->GetVelocity().y, (v->GetPosition().y - recorded.y) * 50.0f);
    EXPECT_FALSE(v->IsStanding());
    EXPECT_FALSE(v->GetFlagsA() & Vunk::kFlagSlideRecorded);
    return;
  }
  // Reached when the slide stops on the land or the 100 ticks run out, since the throw returns
  // from inside the loop.
  FAIL() << "the slide never left the ledge";
}

// --- The push chain -------------------------------------------------------------------------------------

TEST_F(VunkFlightTest, AMovingCreatureKnocksTheOnesAheadIntoSlides) {
  Floor(200);
  // Read from the class table, so the expected loss of speed follows the class file.
  const float speedCoef = classes->GetClassParam(VunkClassMan::kSlideHitVunkCoef, kSoldier);
  enum Setup { kPlain, kBehind, kLanding, kPhantom, kAbove, kAboveNoImmunity, kFreshSlider };
  const struct {
    Setup setup;
    uint32_t targetState;
    bool pushed;
  } cases[] = {
      {kPlain, Vunk::kStateIdle, true},          {kPlain, Vunk::kStateJumping, true},
      {kPlain, Vunk::kStateAirborne, true},      {kPlain, Vunk::kStateWalking, false},
      {kPlain, Vunk::kStateChoosingTarget, false}, {kPlain, Vunk::kStateBlasted, false},
      {kPlain, Vunk::kStateSliding, false},      {kPlain, Vunk::kStateFirePunchRise, false},
      {kPlain, Vunk::kStateBlowTorch, false},    {kPlain, Vunk::kStateUsingWeapon, false},
      {kPlain, Vunk::kStateDrilling, false},     {kBehind, Vunk::kStateIdle, false},
      {kLanding, Vunk::kStateIdle, false},       {kPhantom, Vunk::kStateIdle, false},
      {kAbove, Vunk::kStateIdle, false},         {kAboveNoImmunity, Vunk::kStateIdle, true},
      {kFreshSlider, Vunk::kStateIdle, false},
  };
  Vunk* pusher = Standing(40.0f);
  Vunk* target = Standing(80.0f);
  const float ground = pusher->GetPosition().y;
  for (const auto& c : cases) {
    const bool above = c.setup == kAbove || c.setup == kAboveNoImmunity;
    pusher->SetFlagsA(pusher->GetFlagsA() & ~Vunk::kFlagPhantom);
    pusher->SetState(Vunk::kStateIdle);
    pusher->SetPosition(true, 40.0f, ground);
    // Ahead by 4, behind by 4, or 1 across and 5 up: 11 degrees off vertical.
    target->SetPosition(true, 40.0f + (c.setup == kBehind ? -4.0f : (above ? 1.0f : 4.0f)), ground + (above ? 5.0f : 0.0f));
    target->SetState(c.targetState);
    // Zeroed so that the 8 found after a push can only have come from the push.
    target->SetGroundSpeed(0.0f);
    target->SetLandingFlag(c.setup == kLanding);
    if (c.setup == kPhantom) pusher->SetFlagsA(pusher->GetFlagsA() | Vunk::kFlagPhantom);
    if (c.setup == kFreshSlider)
      pusher->StartSlide(10.0f);  // fewer than 5 slide ticks
    else
      pusher->SetState(Vunk::kStateBlasted);
    // Set after the state change or StartSlide, so the pusher enters the call with exactly (10, 2)
    // whatever those did to its velocity.
    pusher->SetVelocity(10.0f, 2.0f, 0.0f);
    pusher->PushCreaturesInPath(10.0f, 8.0f, c.setup == kAboveNoImmunity);
    // A target that was sliding beforehand would look pushed, so the second condition leaves it
    // out; for that row it is the pusher's unchanged velocity that shows nothing happened.
    EXPECT_EQ(target->GetState() == Vunk::kStateSliding && c.targetState != Vunk::kStateSliding, c.pushed)
        << c.setup << " " << c.targetState;
    if (c.pushed) {
      EXPECT_FLOAT_EQ(target->GetGroundSpeed(), 8.0f);
      // The push costs the pusher speed: both parts of its velocity are scaled by the class
      // coefficient, and without a push it keeps them.
      EXPECT_FLOAT_EQ(pusher->GetVelocity().x, 10.0f * speedCoef);
      EXPECT_FLOAT_EQ(pusher->GetVelocity().y, 2.0f * speedCoef);
    } else {
      EXPECT_EQ(pusher->GetVelocity().x, 10.0f) << c.setup << " " << c.targetState;
    }
  }
}

// The neighbours stand 5 units away on either side, so the direction of flight alone decides which
// of them is hit.
TEST_F(VunkFlightTest, AThrownCreaturePushesTheWayItFlies) {
  Floor(200);
  Vunk* thrown = Standing(60.0f);
  Vunk* left = Standing(55.0f);
  Vunk* right = Standing(65.0f);
  thrown->Blast(XVector3{-40.0f, 10.0f, 0.0f}, false);
  thrown->UpdateBlasted();
  EXPECT_EQ(left->GetState(), Vunk::kStateSliding);
  EXPECT_LT(left->GetGroundSpeed(), 0.0f);
  EXPECT_EQ(right->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkFlightTest, FallingOutOfTheWorldLeavesPlay) {
  Vunk* v = Make(kSoldier, 0, 40.0f, 30.0f);
  v->SetState(Vunk::kStateBlasted);
  // Called directly on a creature over empty land, so no fall has to be played out.
  v->OnBelowKillHeight();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_FALSE(v->IsInPlay());
}

}  // namespace
}  // namespace VunkTest
