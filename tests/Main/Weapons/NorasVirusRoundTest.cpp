// Nora's virus in the headless match: who the sneeze reaches (in front, within the height
// window), the one throw, the poison of later comers, what is never moved, the sneeze sound's
// draw, the phases at the end of the fuse, and a simulated sneeze.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Weapons/NorasVirusRound.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "XBase/XRandom.h"

namespace {

using DirectFireTest::Bodies;
using DirectFireTest::Launch;
using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

// Matched against the trace by its exact text. If it stopped matching, the sound test would fail
// on its count of 1, but the simulated test, which expects 0, would still pass.
constexpr const char* kSneezeDraw = "NorasVirusRound::Sneeze -- uRandFactor";

bool Poisoned(const Vunk* v) { return (v->GetFlagsB() & Vunk::kFlagBPoisoned) != 0; }

// The fixture's other Vunk out of the way, behind the user on either side.
void Aside(Match& m) { m.heavy->SetPosition(true, m.soldier->GetPosition().x, m.ground + 28.0f); }

// The user (the Soldier) faces the side with the virus at its hand, reaching 40 units.
NorasVirusRound* Release(Match& m, bool right) {
  Aside(m);
  // Set before the launch, and far above the largest offset used here (9), so that the tests turn
  // on side, height and timing, not on range.
  m.Params(kWeaponNorasVirus).fMaxRange = 40.0f;
  m.soldier->SetFacingRight(right);
  const XVector3 at{m.soldier->GetPosition().x, m.soldier->GetPosition().y + m.soldier->GetWeaponOffset(), 0.0f};
  m.Hold(kWeaponNorasVirus, at.x, at.y, right ? Weapon::kFacingRight : Weapon::kFacingLeft, 0.0f);
  return Launch<NorasVirusRound>(m, kWeaponNorasVirus, at, 0.0f);
}

TEST_F(MatchWorld, TheSneezeReachesVunksInFrontFromTenBelowToTwentyFiveAbove) {
  struct Case {
    bool right;
    float dx, dy;
    bool poisoned;
  };
  // Both height limits belong to the window: 25 and -10 are poisoned, 26 and -11 are not. A Vunk
  // at dx 0 counts as in front only when the user faces right; at -5 the facing alone decides.
  const Case cases[] = {{true, 5.0f, 20.0f, true},    {true, 5.0f, 25.0f, true},  {true, 5.0f, 26.0f, false},
                        {true, 5.0f, -10.0f, true},   {true, 5.0f, -11.0f, false}, {true, 0.0f, 3.0f, true},
                        {false, 0.0f, 3.0f, false},   {false, -5.0f, 3.0f, true},  {true, -5.0f, 3.0f, false}};
  for (const Case& c : cases) {
    Match m;
    const XVector3 feet = m.soldier->GetPosition();
    Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + c.dx, feet.y + c.dy);
    NorasVirusRound* virus = Release(m, c.right);
    // The launch only makes the sneeze due; the first tick carries it out.
    EXPECT_EQ(virus->GetPhase(), NorasVirusRound::kPhaseSneezeDue);
    m.Tick();
    EXPECT_EQ(virus->GetPhase(), NorasVirusRound::kPhaseSneezed);
    EXPECT_EQ(Poisoned(v), c.poisoned) << c.right << " " << c.dx << " " << c.dy;
    // The throw goes with the poison: Blasted exactly when poisoned, with no damage pending in
    // either case.
    EXPECT_EQ(v->GetState() == Vunk::kStateBlasted, c.poisoned);
    EXPECT_EQ(v->GetPendingDamage(), 0);
    EXPECT_FALSE(Poisoned(m.soldier));
    EXPECT_EQ(m.soldier->GetLandingFlag(), 1u);
  }
}

TEST_F(MatchWorld, OnlyTheFirstSneezeThrowsLaterComersAreOnlyPoisoned) {
  Match& m = M();
  const XVector3 feet = m.soldier->GetPosition();
  Vunk* first = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 6.0f, feet.y);
  NorasVirusRound* virus = Release(m, true);
  const float push = m.Params(kWeaponNorasVirus).Round.fMaxPush;
  m.Tick();
  EXPECT_TRUE(Poisoned(first));
  // The throw is flat: a push of 50 would give 50 along x and 10 upwards.
  EXPECT_FLOAT_EQ(first->GetVelocity().x, push);
  EXPECT_FLOAT_EQ(first->GetVelocity().y, 0.2f * push);
  // The cloud drifts after a quarter of the push.
  EXPECT_FLOAT_EQ(virus->GetVelocity().x, 0.25f * push);
  m.Tick(2);
  EXPECT_EQ(virus->GetPhase(), NorasVirusRound::kPhaseCloud);
  // This spot lies within the reach of the first sneeze, so the missing throw comes from the late
  // arrival, not from the place.
  Vunk* later = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 8.0f, feet.y + 2.0f);
  m.Tick();
  EXPECT_TRUE(Poisoned(later));
  EXPECT_EQ(later->GetVelocity().x, 0.0f);
  EXPECT_NE(later->GetState(), Vunk::kStateBlasted);
  EXPECT_EQ(virus->GetGasCloud()->GetPosition().x, virus->GetPosition().x);
}

TEST_F(MatchWorld, MinesSentryGunsAndRoundsInFrontAreNeverMovedBySneeze) {
  Match& m = M();
  const XVector3 feet = m.soldier->GetPosition();
  Bodies bodies;
  std::vector<CollidableEntity*> made;
  float x = feet.x + 3.0f;
  // They stand 3, 5 and 7 units ahead and 2 above the user's feet, where a Vunk would be thrown.
  for (const uint32_t type : {CollisionRecord::kTypeMine, CollisionRecord::kTypeSentryGun, CollisionRecord::kTypeRound}) {
    made.push_back(bodies.Add(type, x, feet.y + 2.0f, 0.5f));
    x += 2.0f;
  }
  Release(m, true);
  m.Tick();
  for (CollidableEntity* e : made) {
    EXPECT_EQ(e->GetVelocity().x, 0.0f);
    EXPECT_EQ(e->GetVelocity().y, 0.0f);
  }
}

TEST_F(MatchWorld, TheSneezeSoundComesFromItsDrawAndAPoisonedVunkMakesNone) {
  for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Match m;
    // Seeded after the match is built, so that draws made while building it cannot shift the
    // result.
    ZelRandSeed(seed);
    const XVector3 feet = m.soldier->GetPosition();
    Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 6.0f, feet.y);
    Vunk* already = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 9.0f, feet.y);
    // This one is in reach too, so a draw on its behalf would raise the count below to 2.
    already->SetPoisoned();
    Release(m, true);
    m.TakePlayed();
    DrawTrace trace;
    m.Tick();
    EXPECT_TRUE(Poisoned(v));
    size_t draws = 0;
    uint32_t n = 0;
    for (size_t i = 0; i < trace.Tags().size(); ++i)
      if (trace.Tags()[i] == kSneezeDraw) {
        ++draws;
        n = XRandom::ToRange(trace.Values()[i], 100);
      }
    ASSERT_EQ(draws, 1u) << seed;
    const std::vector<std::string> played = m.TakePlayed();
    size_t first = 0, second = 0;
    for (const std::string& s : played) {
      first += s.find("NorasVirusSneeze_01") != std::string::npos ? 1 : 0;
      second += s.find("NorasVirusSneeze_02") != std::string::npos ? 1 : 0;
    }
    // A draw of 49 plays sound 01 and a draw of 50 plays sound 02, never both. The expected sound
    // follows from the traced draw, so no seed needs a known outcome.
    EXPECT_EQ(first, n <= 49 ? 1u : 0u) << n;
    EXPECT_EQ(second, n <= 49 ? 0u : 1u) << n;
  }
}

TEST_F(MatchWorld, TheFuseEndsTheCloudInItsUpdateAndTheRoundInTheNext) {
  Match& m = M();
  NorasVirusRound* virus = Release(m, true);
  m.Tick(4);
  ASSERT_EQ(virus->GetPhase(), NorasVirusRound::kPhaseCloud);
  // Asserted first, since the later check that the cloud has stopped would mean nothing if it had
  // never started.
  ASSERT_TRUE(virus->GetGasCloud()->GetFlags() & BaseParticleEffect::kFlagStarted);
  // One tick is 20 ms, so the fuse runs out in the very next update.
  virus->SetFuseTime(m.Now() + 20);
  m.Tick();
  EXPECT_EQ(virus->GetPhase(), NorasVirusRound::kPhaseFinishing);
  EXPECT_FALSE(virus->GetGasCloud()->GetFlags() & BaseParticleEffect::kFlagStarted);
  // The round outlives its cloud by one update, then goes inactive and leaves no activity pending.
  EXPECT_TRUE(virus->IsActive());
  m.Tick();
  EXPECT_FALSE(virus->IsActive());
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, ASimulatedSneezeScoresTheLastCountedAndChangesNothing) {
  Match& m = M();
  m.Params(kWeaponNorasVirus).fMaxRange = 40.0f;
  const XVector3 feet = m.soldier->GetPosition();
  Vunk* v = m.MakeVunk(MatchTest::kHeavy, 1, feet.x + 6.0f, feet.y);
  Aside(m);
  m.soldier->SetFacingRight(true);
  NorasVirusRound* virus = dynamic_cast<NorasVirusRound*>(m.weapons->TakeRoundForWeapon(kWeaponNorasVirus));
  // The flag goes on before ResetRound, so that the reset already runs as part of a simulation.
  virus->SetFlags(virus->GetFlags() | Round::kSimulated);
  virus->ResetRound(m.Now(), XVector3{feet.x, feet.y + 3.0f, 0.0f}, 0, true, false);
  ShotTestRecord record;
  virus->SetTestShotRecord(&record);
  DrawTrace trace;
  // False means that the simulation is not over after this step, though the hit is already
  // recorded.
  EXPECT_FALSE(virus->SimulationUpdate(m.Now() + 20));
  EXPECT_EQ(record.hits[0], v);
  EXPECT_EQ(record.damages[0], 0.0f);
  EXPECT_FALSE(Poisoned(v));
  EXPECT_EQ(v->GetVelocity().x, 0.0f);
  EXPECT_EQ(trace.Count(kSneezeDraw), 0u);
  EXPECT_EQ(m.PendingActivities(), 0u);
}

}  // namespace
