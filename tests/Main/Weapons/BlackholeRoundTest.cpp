// The black hole in the headless match: its growth at the ends of turns and its collapse, the
// pull and the swallow (the current Vunk's turn passed on), what it leaves alone (kamikaze
// flights, open holes, the other side's simulated bodies), what it does not shrink (the rope,
// an eleventh body), what each kind of body becomes in its core, the water, the activity it
// holds only while it pulls, the restore of a stored hole and the rope's nearest hole.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/Gravestone.h"

namespace {

using DirectFireTest::Bodies;
using MatchTest::ExplosionRecorder;
using MatchTest::Match;

// The fixture's match with its two Vunks moved to the ends of the land, out of every hole's reach.
class HoleWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    match = std::make_unique<Match>();
    match->soldier->SetPosition(true, 2.0f, match->ground);
    match->heavy->SetPosition(true, 59.0f, match->ground);
  }
  Match& M() { return *match; }
  std::unique_ptr<Match> match;
};

// Where the cases open their holes: in the air, out of the reach of the fixture's Vunks.
const XVector3 kCentre{30.0f, 24.0f, 0.0f};

float Distance(const XVector3& a, const XVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
float Speed(const XVector3& v) { return Distance(v, XVector3{0.0f, 0.0f, 0.0f}); }

// A pooled hole launched at the point and opened there.
BlackholeRound* OpenHole(Match& m, const XVector3& at = kCentre, bool simulated = false) {
  BlackholeRound* hole = m.weapons->TakeBlackHole();
  EXPECT_NE(hole, nullptr);
  if (!hole) return nullptr;
  if (simulated) hole->SetFlags(hole->GetFlags() | Round::kSimulated);
  hole->ResetRound(m.Now(), at, 0, false, false);
  hole->SetAtRest(true);
  hole->OpenHole();
  return hole;
}

TEST_F(HoleWorld, ABlackHoleGrowsAtEveryEndOfTurnAndCollapsesAfterItsTurns) {
  Match& m = M();
  m.logic.SetTurnNumber(5);
  BlackholeRound* hole = OpenHole(m);
  EXPECT_EQ(hole->GetLaunchTurn(), 5u);
  struct Step {
    uint32_t turn;
    float size;
  };
  for (const Step s : {Step{5, 1.0f}, Step{6, 2.0f}, Step{7, 3.0f}, Step{8, 4.0f}}) {
    hole->SetProcessedThisTurn(0);
    m.logic.SetTurnNumber(s.turn);
    hole->GrowForTurn();
    EXPECT_TRUE(hole->IsActive()) << s.turn;
    EXPECT_FLOAT_EQ(hole->GetStrength(), s.size) << s.turn;
    EXPECT_FLOAT_EQ(hole->GetReach(), 17.0f * s.size) << s.turn;
    EXPECT_EQ(hole->IsProcessedThisTurn(), 1) << s.turn;
  }
  // Four turns on (4 > 3) it collapses and holds the turn until the turn logic has shown it.
  m.logic.SetTurnNumber(9);
  hole->GrowForTurn();
  EXPECT_FALSE(hole->IsActive());
  EXPECT_FALSE(hole->IsOpen());
  EXPECT_NE(hole->GetActivityId(), ActivityMan::kNoActivity);
  hole->ReleaseActivity();
  EXPECT_EQ(hole->GetActivityId(), ActivityMan::kNoActivity);
  // A hole that has not opened does not grow.
  BlackholeRound* flying = m.weapons->TakeBlackHole();
  flying->ResetRound(m.Now(), kCentre, 0, false, false);
  m.logic.SetTurnNumber(20);
  flying->GrowForTurn();
  EXPECT_TRUE(flying->IsActive());
  EXPECT_FLOAT_EQ(flying->GetStrength(), 1.0f);
}

TEST_F(HoleWorld, AVunkInReachIsDrawnInAtThePullSpeedAndTakenOutAtTheCore) {
  Match& m = M();
  BlackholeRound* hole = OpenHole(m);
  m.heavy->SetPosition(true, kCentre.x - 10.0f, kCentre.y);
  float last = Distance(m.heavy->GetPosition(), hole->GetPosition());
  uint32_t ticks = 0;
  while (m.heavy->GetHealth() > 0 && ticks < 40) {
    m.Tick();
    // The fixture's Vunks are not in the task tree: the case moves the heavy by its physics step.
    m.heavy->CollidableEntity::LogicUpdate(m.Now());
    ++ticks;
    const float d = Distance(m.heavy->GetPosition(), hole->GetPosition());
    if (m.heavy->GetHealth() > 0) {
      EXPECT_NEAR(last - d, 0.6f, 0.05f) << "tick " << ticks;
      EXPECT_GT(last, 1.0f);  // nothing farther than the core is swallowed
    }
    last = d;
  }
  EXPECT_EQ(m.heavy->GetHealth(), 0);
  EXPECT_EQ(m.heavy->GetPendingDamage(), 0);
  // 9 units at 0.6 a tick, and the tick in which the hole finds it in its core.
  EXPECT_GE(ticks, 15u);
  EXPECT_LE(ticks, 17u);
  EXPECT_EQ(m.logic.turnsPassed, 0u);  // not the current Vunk
}

TEST_F(HoleWorld, TheCurrentVunkSwallowedBeforeItActsPassesTheTurnOn) {
  struct Case {
    uint32_t state;
    bool current;
    uint32_t passed;
  };
  for (const Case c : {Case{BaseTurnLogic::kStatePreTurn, true, 1}, Case{BaseTurnLogic::kStateHotSeat, true, 1},
                       Case{BaseTurnLogic::kStateInTurn, true, 0}, Case{BaseTurnLogic::kStatePreTurn, false, 0}}) {
    Match m;
    m.soldier->SetPosition(true, 2.0f, m.ground);
    m.heavy->SetPosition(true, 59.0f, m.ground);
    m.logic.SetMainState(c.state);
    BlackholeRound* hole = OpenHole(m);
    Vunk* v = c.current ? m.soldier : m.heavy;
    v->SetPosition(true, kCentre.x + 0.5f, kCentre.y);
    hole->LogicUpdate(m.Now());
    EXPECT_EQ(v->GetHealth(), 0) << c.state;
    EXPECT_EQ(m.logic.turnsPassed, c.passed) << c.state << " " << c.current;
  }
}

TEST_F(HoleWorld, AKamikazeFlightIsLeftAloneAndARopingVunkIsDrawnButKeepsItsSize) {
  Match& m = M();
  BlackholeRound* hole = OpenHole(m);
  Vunk* v = m.heavy;
  v->SetPosition(true, kCentre.x - 5.0f, kCentre.y);
  const XVector3 size = v->m_Scale;
  v->SetState(Vunk::kStateKamikaze);
  EXPECT_EQ(hole->ClassifyEntity(v), BlackholeRound::kSkip);
  v->SetState(Vunk::kStateNinjaRope);
  EXPECT_EQ(hole->ClassifyEntity(v), BlackholeRound::kPullByRope);
  hole->LogicUpdate(m.Now());
  EXPECT_NEAR(Speed(v->GetVelocity()), 30.0f, 1e-3f);
  EXPECT_EQ(v->m_Scale.x, size.x);
  EXPECT_NE(v->GetFlagsB() & Vunk::kFlagBBlackHole, 0u);
  EXPECT_EQ(v->GetNearestBlackHole(), hole);
  // Off the rope it shrinks as it comes closer: by its distance over the reach.
  v->SetState(Vunk::kStateIdle);
  v->SetPosition(true, kCentre.x - 5.0f, kCentre.y);
  hole->LogicUpdate(m.Now());
  EXPECT_NEAR(v->m_Scale.x, size.x * 5.0f / 17.0f, 1e-3f);
}

TEST_F(HoleWorld, ARealHoleLeavesTheSimulatedBodiesAloneAndASimulatedOneDrawsThemIn) {
  Match& m = M();
  Bodies bodies;
  CollidableEntity* phantom = bodies.Add(CollisionRecord::kTypePhantomVunk, kCentre.x + 2.0f, kCentre.y, 0.5f);
  Round* test = m.weapons->GetGrenadeRound();
  test->SetFlags(test->GetFlags() | Round::kSimulated);
  Round* real = m.weapons->TakeRoundForWeapon(kWeaponBazooka);
  BlackholeRound* hole = OpenHole(m);
  BlackholeRound* sim = OpenHole(m, XVector3{kCentre.x + 5.0f, kCentre.y, 0.0f}, true);
  struct Case {
    const char* what;
    CollidableEntity* entity;
    int32_t byReal, bySimulated;
  };
  for (const Case c : {Case{"phantom", phantom, BlackholeRound::kSkip, BlackholeRound::kPull},
                       Case{"simulated round", test, BlackholeRound::kSkip, BlackholeRound::kPull},
                       Case{"real round", real, BlackholeRound::kPull, BlackholeRound::kPull}}) {
    EXPECT_EQ(hole->ClassifyEntity(c.entity), c.byReal) << c.what;
    EXPECT_EQ(sim->ClassifyEntity(c.entity), c.bySimulated) << c.what;
  }
}

TEST_F(HoleWorld, OpenHolesLeaveEachOtherAloneAndAFlyingOneIsDrawnInAndFinished) {
  Match& m = M();
  BlackholeRound* hole = OpenHole(m);
  BlackholeRound* other = OpenHole(m, XVector3{kCentre.x + 5.0f, kCentre.y, 0.0f});
  EXPECT_EQ(hole->ClassifyEntity(other), BlackholeRound::kSkip);
  hole->LogicUpdate(m.Now());
  EXPECT_EQ(Speed(other->GetVelocity()), 0.0f);
  other->Finish();
  BlackholeRound* flying = m.weapons->TakeBlackHole();
  flying->ResetRound(m.Now(), XVector3{kCentre.x + 3.0f, kCentre.y, 0.0f}, 0, false, false);
  EXPECT_EQ(hole->ClassifyEntity(flying), BlackholeRound::kPull);
  hole->LogicUpdate(m.Now());
  EXPECT_NEAR(Speed(flying->GetVelocity()), 30.0f, 1e-3f);
  flying->SetPosition(XVector3{kCentre.x + 0.5f, kCentre.y, 0.0f}, true);
  hole->LogicUpdate(m.Now());
  EXPECT_FALSE(flying->IsActive());
  EXPECT_TRUE(hole->IsActive());
}

TEST_F(HoleWorld, TheEleventhBodyInReachIsDrawnInButNotShrunk) {
  Match& m = M();
  BlackholeRound* hole = OpenHole(m);
  Bodies bodies;
  std::vector<CollidableEntity*> made;
  for (int i = 0; i < 11; ++i) {
    const float a = 0.5f * static_cast<float>(i);
    made.push_back(bodies.Add(CollisionRecord::kTypeMine, kCentre.x + 8.0f * std::cos(a), kCentre.y + 4.0f * std::sin(a), 0.3f));
  }
  hole->LogicUpdate(m.Now());
  uint32_t shrunk = 0;
  for (CollidableEntity* e : made) {
    EXPECT_NEAR(Speed(e->GetVelocity()), 30.0f, 1e-3f);
    shrunk += e->m_Scale.x < 1.0f ? 1 : 0;
  }
  EXPECT_EQ(shrunk, 10u);
  // The ten captured get their size back when the hole goes.
  hole->Finish();
  for (CollidableEntity* e : made) EXPECT_EQ(e->m_Scale.x, 1.0f);
}

TEST_F(HoleWorld, WhatReachesTheCoreIsTakenOutOfTheGameEachKindInItsWay) {
  Match& m = M();
  auto* crates = static_cast<CrateMan*>(TaskMan::CreateChildTask(m.root.Get(), CLSID_CrateMan, "CrateMan", "Test"));
  BlackholeRound* hole = OpenHole(m);
  const XVector3 at{kCentre.x + 0.5f, kCentre.y, 0.0f};
  Crate* crate = crates->TakeCrate(CrateMan::kHealth);
  crate->InitType(0, 25);
  crate->PlaceAt(at.x, at.y, true);
  Crate* barrel = crates->TakeCrate(CrateMan::kBarrel);
  barrel->InitType(0, 0);
  barrel->PlaceAt(at.x, at.y - 0.4f, true);
  auto* stone = static_cast<Gravestone*>(TaskMan::CreateChildTask(m.root.Get(), CLSID_Gravestone, "grave", "Test"));
  stone->RestoreGrave(0, 0, 1.0f, 0.0f, at.x, at.y + 0.3f);
  m.weapons->PlaceSentryGun(at, true, -1, 50);
  SentryGun* gun = m.weapons->GetSentryGun(0);
  gun->SetPosition(true, at.x, at.y);
  Flame* flame = m.weapons->TakeFlame();
  flame->Spawn(at, XVector3{0.0f, 0.0f, 0.0f}, 3);
  Round* mine = m.weapons->TakeMine();
  mine->ResetRound(m.Now(), XVector3{at.x - 0.8f, at.y, 0.0f}, 0, false, false);
  ASSERT_TRUE(gun->IsActive());
  ASSERT_TRUE(flame->IsInUse());
  hole->LogicUpdate(m.Now());
  EXPECT_TRUE(crate->IsRemoving());
  EXPECT_FLOAT_EQ(crate->GetShrink(), 0.1f);
  EXPECT_TRUE(barrel->IsRemoving());
  EXPECT_FLOAT_EQ(barrel->GetShrink(), 0.1f);
  EXPECT_EQ(stone->GetPosition().x, -999.0f);
  EXPECT_EQ(gun->GetPosition().x, Round::kParked);
  EXPECT_FALSE(flame->IsInUse());
  EXPECT_FALSE(mine->IsActive());
  EXPECT_TRUE(hole->IsActive());
}

TEST_F(HoleWorld, ABlackHoleInTheWaterSplashesAndIsFinishedWithoutExploding) {
  Match& m = M();
  ExplosionRecorder recorder;
  m.cards.PlayObject(recorder, kCardDoubleClusters, 0);
  BlackholeRound* hole = m.weapons->TakeBlackHole();
  hole->ResetRound(m.Now(), kCentre, 0, false, false);
  m.TakePlayed();
  m.water->SetWaterLevel(kCentre.y + 5.0f);
  m.Tick();
  EXPECT_FALSE(hole->IsActive());
  EXPECT_FALSE(hole->IsOpen());
  EXPECT_TRUE(recorder.records.empty());
  const std::vector<std::string> played = m.TakePlayed();
  bool splashed = false;
  for (const std::string& s : played) splashed |= s.find("spl") != std::string::npos;
  EXPECT_TRUE(splashed);
  hole->Detonate();  // a finished one in the water never explodes
  EXPECT_TRUE(recorder.records.empty());
}

TEST_F(HoleWorld, AnOpenHoleHoldsAnActivityOnlyWhileItPullsSomething) {
  Match& m = M();
  BlackholeRound* hole = m.weapons->TakeBlackHole();
  hole->ResetRound(m.Now(), kCentre, 0, false, false);
  EXPECT_NE(hole->GetActivityId(), ActivityMan::kNoActivity);  // flying
  hole->SetAtRest(true);
  hole->OpenHole();
  hole->LogicUpdate(m.Now());
  EXPECT_EQ(hole->GetActivityId(), ActivityMan::kNoActivity);
  m.heavy->SetPosition(true, kCentre.x - 8.0f, kCentre.y);
  hole->LogicUpdate(m.Now());
  EXPECT_NE(hole->GetActivityId(), ActivityMan::kNoActivity);
  hole->LogicUpdate(m.Now());
  const int32_t held = hole->GetActivityId();
  EXPECT_NE(held, ActivityMan::kNoActivity);
  m.heavy->SetPosition(true, 59.0f, m.ground);
  hole->LogicUpdate(m.Now());
  EXPECT_EQ(hole->GetActivityId(), ActivityMan::kNoActivity);
}

TEST_F(HoleWorld, ARelaunchedHoleOpensWhenItComesToRestAndGrowsFromItsStoredTurn) {
  Match& m = M();
  BlackholeRound* hole = m.weapons->GetBlackHole(1);
  hole->Activate();
  hole->Relaunch(m.Now(), XVector3{30.0f, m.ground + 3.0f, 0.0f}, 0, 3, 2.5f);
  EXPECT_TRUE(hole->IsActive());
  EXPECT_FALSE(hole->IsOpen());
  EXPECT_FLOAT_EQ(hole->GetStrength(), 2.5f);
  EXPECT_EQ(hole->GetLaunchTurn(), 3u);
  EXPECT_EQ(hole->GetLaunchTime(), m.Now());
  for (int i = 0; i < 500 && !hole->IsOpen(); ++i) m.Tick();
  ASSERT_TRUE(hole->IsOpen());
  m.logic.SetTurnNumber(5);
  hole->GrowForTurn();
  EXPECT_FLOAT_EQ(hole->GetStrength(), 3.0f);
  // A stored size that is not a number is taken as the size of a new hole.
  hole->Finish();
  hole->Relaunch(m.Now(), kCentre, 0, 3, std::nanf(""));
  EXPECT_FLOAT_EQ(hole->GetStrength(), 1.0f);
}

TEST_F(HoleWorld, AVunkKeepsTheNearerOfTwoActiveHolesAndTakesTheOtherWhenItGoes) {
  Match& m = M();
  Vunk* v = m.heavy;
  v->SetPosition(true, kCentre.x, kCentre.y);
  BlackholeRound* near = OpenHole(m, XVector3{kCentre.x + 3.0f, kCentre.y, 0.0f});
  BlackholeRound* far = OpenHole(m, XVector3{kCentre.x - 8.0f, kCentre.y, 0.0f});
  v->SetNearestBlackHole(near);
  v->SetNearestBlackHole(far);
  EXPECT_EQ(v->GetNearestBlackHole(), near);
  near->Finish();
  v->SetNearestBlackHole(far);
  EXPECT_EQ(v->GetNearestBlackHole(), far);
  EXPECT_TRUE(far->IsInReach(XVector3{0.0f, 0.0f, 0.0f}));  // the pull reaches a roping Vunk anywhere
}

}  // namespace
