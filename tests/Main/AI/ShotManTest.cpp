/*
 * Drives the shot planner through its weapon tests and checks which shots it tries, how it aims
 * them and which one it keeps. The fixture starts from an empty best shot and a single known
 * standing place; a family's tests then run through BeginWeaponTests and repeated StepWeaponTests
 * calls until one of them returns true. Families that aim at enemies need BuildTargetList first,
 * while thrown bombs, relocations and skip go run here without it. The aiming cases skip that loop
 * and pass hand-made Shot records straight to the solver. Several cases also record the tags of
 * the random draws, so the order and spelling of those tags are part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "XBase/XRandom.h"

namespace AITest {
namespace {

// The shot planner on the computer player's small match, with the enemy 100 to the right of
// the computer's Vunk (well within a bazooka's reach) and node 0 where the Vunk stands.
class ShotManTest : public AIWorld {
 protected:
  void SetUp() override {
    AIWorld::SetUp();
    // The names matter: the target report and the best-shot output print them, and the cases
    // compare that text.
    me->m_Name = "Me";
    enemy->m_Name = "Enemy";
    enemy->SetPosition(XVector3{200.0f, me->GetPosition().y, 0.0f}, true);
    // Cases rely on eWeapon being -1 in the best shot until a test keeps one.
    shots->ResetBestShot();
    positions->Reset(me->GetPosition().x, me->GetPosition().y);
  }
  void TearDown() override {
    // Cleared for every case, including those that set no wind, so that a hook set by one case
    // cannot reach the next.
    CollidableEntity::SetWindHook(nullptr);
    AIWorld::TearDown();
  }
  // The weapon's tests run to their end; every test shot as it was set up, in order.
  std::vector<Shot> RunTests(int32_t weapon) {
    std::vector<Shot> started;
    const auto note = [&] {
      const Shot& s = shots->GetCurrentShot();
      // One test takes many steps, so a shot is copied only when its id differs from the last one
      // kept. The copy is made right after the step that started the test, before later steps work
      // on the record.
      if (s.eWeapon == weapon && (started.empty() || started.back().uShotId != s.uShotId)) started.push_back(s);
    };
    bool done = shots->BeginWeaponTests(weapon);
    // A true result means the family ended without starting a test, so the current shot is not one
    // to record.
    if (!done) note();
    // The bound turns a family that does not end into a failed expectation below instead of a
    // hang.
    for (uint32_t i = 0; !done && i < 100000; ++i) {
      done = shots->StepWeaponTests(weapon);
      if (!done) note();
    }
    EXPECT_TRUE(done) << "the tests of weapon " << weapon << " end";
    return started;
  }
  // Returns a reference into the weapon table for the class of the computer's Vunk, so a case
  // changes a weapon by assigning to the result. It must do so before the tests or the aiming call
  // that should see the change.
  WeaponData& Params(int32_t weapon) { return *weapons->GetWeaponParams(weapon, static_cast<int32_t>(me->GetClassIndex())); }
  // Selects the set of weights that belongs to the computer player in this match.
  uint32_t Character() { return ai->GetCPUCharacter(); }
};

// Whether want appears as a run of consecutive entries of got starting at from.
bool RunAt(const std::vector<std::string>& got, size_t from, const std::vector<std::string>& want) {
  // Checked first because std::equal reads want.size() entries from that place without knowing
  // where got ends.
  if (from + want.size() > got.size()) return false;
  return std::equal(want.begin(), want.end(), got.begin() + static_cast<std::ptrdiff_t>(from));
}

// --- Targets ----------------------------------------------------------------------------------------

TEST_F(ShotManTest, OnlyLivingEnemiesInPlayAreTargetsButEveryCreatureIsReported) {
  struct Case {
    const char* name;
    uint32_t team;
    void (*spoil)(Vunk&);
  };
  // Each spoiled entry on team 1 has one reason to be left out, and the ally differs only by its
  // team. "Second" is left unspoiled, to show that a creature made after the rejected ones is
  // still found.
  const Case cases[] = {
      {"Ally", 0, [](Vunk&) {}},
      {"Benched", 1, [](Vunk& v) { v.SetInPlay(false); }},
      {"Dead", 1, [](Vunk& v) { v.m_Health = 0; }},
      {"Drowning", 1, [](Vunk& v) { v.SetState(Vunk::kStateDrowning); }},
      {"Gone", 1, [](Vunk& v) { v.SetFlagsB(v.GetFlagsB() | Vunk::kFlagBLeftGame); }},
      {"Second", 1, [](Vunk&) {}},
  };
  for (const Case& c : cases) {
    Vunk* v = Make(VunkTest::kScout, c.team, 150.0f, floor + 0.5f);
    ASSERT_NE(v, nullptr);
    v->m_Name = c.name;
    // Health is set before spoil runs; the other way round, the "Dead" entry would be given its 50
    // back.
    v->m_Health = 50;
    c.spoil(*v);
  }
  // BuildTargetList prints its enemy checks to standard output. Here the text is examined; other
  // cases capture it only to keep it out of the test log.
  testing::internal::CaptureStdout();
  ASSERT_TRUE(shots->BuildTargetList(me));
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(shots->GetNumTargets(), 2u);
  EXPECT_EQ(shots->GetTarget(0).pVunk, enemy);
  // The point aimed at lies 5 above the creature's position.
  EXPECT_EQ(shots->GetTarget(0).y, enemy->GetPosition().y + 5.0f);
  EXPECT_EQ(shots->GetTarget(1).pVunk->GetName(), XString("Second"));
  for (const char* line : {" pTeamLogic->AreEnemies(pAIVunk = Me, pVunk = Me) == 0\n",
                           " pTeamLogic->AreEnemies(pAIVunk = Me, pVunk = Enemy) == 1\n",
                           " pTeamLogic->AreEnemies(pAIVunk = Me, pVunk = Ally) == 0\n",
                           " pTeamLogic->AreEnemies(pAIVunk = Me, pVunk = Benched) == 1\n",
                           " pTeamLogic->AreEnemies(pAIVunk = Me, pVunk = Dead) == 1\n",
                           " pTeamLogic->AreEnemies(pAIVunk = Me, pVunk = Drowning) == 1\n",
                           " pTeamLogic->AreEnemies(pAIVunk = Me, pVunk = Gone) == 1\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;

  // Nobody left to shoot at.
  enemy->m_Health = 0;
  // The enemy drops out by its health and the creatures from index 2 on by being out of play, so
  // the list must come out empty and the call must return false.
  for (uint32_t i = 2; i < vunks->GetNumVunks(); ++i) vunks->GetVunk(i)->SetInPlay(false);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(shots->BuildTargetList(me));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(shots->GetNumTargets(), 0u);
}

TEST_F(ShotManTest, TheBestShotPrintsItsTargetCreature) {
  // BestShot() hands out the record itself for writing, while GetBestShot() also prints the name
  // of its target.
  shots->BestShot().pTargetVunk = enemy;
  testing::internal::CaptureStdout();
  shots->GetBestShot();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Target Vunk = Enemy\n");
  // A best shot without a target creature, such as a thrown bomb's, must print nothing at all.
  shots->BestShot().pTargetVunk = nullptr;
  testing::internal::CaptureStdout();
  shots->GetBestShot();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ShotManTest, LineOfSightIsTheFirstTargetWithAFreeSegment) {
  // The land is about 123 wide: the enemy at 60, a second one at 115.
  enemy->SetPosition(XVector3{60.0f, me->GetPosition().y, 0.0f}, true);
  Vunk* far = Make(VunkTest::kScout, 1, 115.0f, floor + 0.5f);
  ASSERT_NE(far, nullptr);
  far->m_Health = 100;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(shots->BuildTargetList(me));
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(shots->GetNumTargets(), 2u);
  const float y = me->GetPosition().y + 5.0f;
  float distance = -1.0f;
  // From x = 100 the enemy at 60 is 40 away and the second one at 115 only 15 away. Getting 40
  // shows that list order decides, not distance.
  ASSERT_TRUE(shots->HasLineOfSightToTarget(100.0f, y, &distance));
  EXPECT_NEAR(distance, 40.0f, 1e-3f) << "the first target in list order";
  // A wall between the point and the first target: the second one is seen.
  const auto wall = [&](float x) {
    const int32_t column = Land().GetPixelX(x);
    // Row 0 starts the wall at the land's top edge, so no line of sight passes over it.
    Block(column, column + 4, 0);
  };
  wall(80.0f);
  // Reset so that the 40 from the call before cannot be mistaken for a fresh result.
  distance = -1.0f;
  ASSERT_TRUE(shots->HasLineOfSightToTarget(100.0f, y, &distance));
  EXPECT_NEAR(distance, 15.0f, 1e-3f);
  wall(108.0f);
  EXPECT_FALSE(shots->HasLineOfSightToTarget(100.0f, y, &distance)) << "walled off from both";
}

// --- Families ---------------------------------------------------------------------------------------

TEST_F(ShotManTest, WithOneNodeAndOneTargetTheBazookaRuns51SimulatedTestsAtThatTarget) {
  testing::internal::CaptureStdout();
  ASSERT_TRUE(shots->BuildTargetList(me));
  testing::internal::GetCapturedStdout();
  // Must exist before the tests start, because the first draws of the first try are compared from
  // index 0.
  VunkTest::DrawTrace trace;
  const std::vector<Shot> tests = RunTests(kWeaponBazooka);
  ASSERT_EQ(tests.size(), 51u);
  EXPECT_EQ(shots->GetTestCount(), 51u);
  std::set<float> angles;
  for (const Shot& s : tests) {
    EXPECT_EQ(s.uNodeId, 0u);
    EXPECT_EQ(s.vTarget.x, shots->GetTarget(0).x);
    EXPECT_EQ(s.vTarget.y, shots->GetTarget(0).y);
    EXPECT_EQ(s.vStart.y, me->GetPosition().y + me->GetWeaponOffset());
    // The solver turns every accepted shot toward the target, upward.
    EXPECT_EQ(s.Direction, 1);
    EXPECT_GT(s.fPower, 0.0f);
    angles.insert(s.fAimAngle);
  }
  // A set drops duplicates, so 51 entries mean that no two tests shared an angle.
  EXPECT_EQ(angles.size(), 51u) << "different angles";
  // A try draws node, target, the shot's seed, facing and the two aim-angle draws, in that order,
  // with the spellings of the synchronisation logs; each scored test draws the score error.
  const std::vector<std::string>& tags = trace.Tags();
  // These are compared letter by letter, so the mixed "ShotMan", "ShotsMan" and "Bazzoka"
  // spellings must stay as they are.
  const std::vector<std::string> tryTags = {"ShotMan::StartNextBazookaTest -- Rand1", "ShotMan::StartNextBazookaTest -- Rand2",
                                            "Shot::Reset -- rRandSeed",
                                            "ShotsMan::StartNextBazzokaTest -- m_pCurrentShot->Direction 1",
                                            "ShotMan::GetRandomAimAngle -- <0.1f", "ShotMan::GetRandomAimAngle -- fAimAngle"};
  EXPECT_TRUE(RunAt(tags, 0, tryTags));
  // A lower bound only: a try whose aim the solver rejects has already drawn its node but does not
  // count as one of the 51 tests.
  EXPECT_GE(trace.Count("ShotMan::StartNextBazookaTest -- Rand1"), 51u);
  EXPECT_EQ(trace.Count("ShotMan::ScoreWeapon -- m_pCurrentShot"), trace.Count("ShotMan::ScoreWeapon -- reduce score error"));
  EXPECT_GT(shots->BestShot().fScore, 0.0f);
  EXPECT_EQ(shots->BestShot().eWeapon, kWeaponBazooka);
  EXPECT_GT(shots->BestShot().uFlightTime, 0u);
}

TEST_F(ShotManTest, AThrownBombTestHasAFuseOf1To5AndAPowerBelow07) {
  for (const int32_t weapon : {kWeaponGrenade, kWeaponHolyHandGrenade}) {
    VunkTest::DrawTrace trace;
    const std::vector<Shot> tests = RunTests(weapon);
    ASSERT_EQ(tests.size(), 31u) << weapon;
    std::set<uint32_t> fuses;
    for (const Shot& s : tests) {
      EXPECT_GE(s.uFuse, 1u);
      EXPECT_LE(s.uFuse, 5u);
      EXPECT_GE(s.fPower, 0.0f);
      EXPECT_LT(s.fPower, 0.7f);
      // A thrown bomb is tried with a random angle, power and fuse instead of being aimed at a
      // creature, so it carries no target.
      EXPECT_EQ(s.pTargetVunk, nullptr);
      fuses.insert(s.uFuse);
    }
    EXPECT_GT(fuses.size(), 1u);
    const std::vector<std::string> first = {"Shot::Reset -- rRandSeed", "ShotsMan::StartNextBombTest -- uNodeId",
                                            "ShotsMan::StartNextBombTest -- m_pCurrentShot->Direction 2"};
    EXPECT_TRUE(RunAt(trace.Tags(), 0, first)) << weapon;
    // The place of the first power draw; the check then looks one entry earlier, for the angle
    // draw. If the tag were missing from 40 entries, power would be 40 and RunAt would return
    // false, since 39 + 3 is more than 40.
    const size_t power = std::find(trace.Tags().begin(), trace.Tags().end(),
                                   "ShotsMan::StartNextBombTest -- m_pCurrentShot->fPower") - trace.Tags().begin();
    EXPECT_TRUE(RunAt(trace.Tags(), power - 1, {"ShotMan::GetRandomAimAngle -- fAimAngle",
                                                 "ShotsMan::StartNextBombTest -- m_pCurrentShot->fPower",
                                                 "ShotsMan::StartNextBombTest -- m_pCurrentShot->uFuse"}));
  }
}

TEST_F(ShotManTest, ADirectFireTestAimedOutsideTheWeaponsLimitsIsStillSimulated) {
  // The enemy straight below the shotgun, beyond how far it can aim down.
  WeaponData& shotgun = Params(kWeaponShotgun);
  shotgun.fMinAimAngle = -45.0f;
  Block(0, Land().GetWidthInPixels(), 250);
  // Only 1 across and tens of units down, the line to the enemy is nearly vertical and far steeper
  // than the limit of -45.
  enemy->SetPosition(XVector3{me->GetPosition().x + 1.0f, me->GetPosition().y - 30.0f, 0.0f}, true);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(shots->BuildTargetList(me));
  testing::internal::GetCapturedStdout();
  // False means that a test was started and is waiting for its steps; true would mean that the aim
  // had been dropped.
  ASSERT_FALSE(shots->BeginWeaponTests(kWeaponShotgun));
  const Shot& test = shots->GetCurrentShot();
  EXPECT_EQ(test.pTargetVunk, enemy);
  // AimDirectly writes the angle and facing into the shot it is given, so it gets a copy and the
  // running test stays as it was set up.
  Shot copy = test;
  EXPECT_FALSE(shots->AimDirectly(copy)) << "outside the limits";
  EXPECT_LT(test.fAimAngle, -45.0f);
  // The record holding the weapon and the steep angle shows that the round was set up with the aim
  // outside the limits, not with one pulled back to -45.
  EXPECT_EQ(shots->GetTestRecord().weapon, kWeaponShotgun);
  EXPECT_EQ(shots->GetTestRecord().aimAngle, test.fAimAngle);
}

TEST_F(ShotManTest, OnlyTheFirstFiveBoomerangTestsAimAtACrate) {
  ZelPtr<CrateMan> crates = VunkTest::New<CrateMan>(CLSID_CrateMan);
  crates->Initialize();
  Crate* crate = crates->TakeCrate(Crate::kWeapon);
  ASSERT_NE(crate, nullptr);
  crate->SetInUse(true);
  crate->SetPosition(true, me->GetPosition().x + 150.0f, me->GetPosition().y);
  // A boomerang that flies as the bazooka does.
  WeaponData& boomerang = Params(kWeaponBoomerang);
  const WeaponData& bazooka = Params(kWeaponBazooka);
  boomerang.fMinShotPower = bazooka.fMinShotPower;
  boomerang.fMaxShotPower = bazooka.fMaxShotPower;
  boomerang.fGravityFactor = bazooka.fGravityFactor;
  boomerang.fMinAimAngle = bazooka.fMinAimAngle;
  boomerang.fMaxAimAngle = bazooka.fMaxAimAngle;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(shots->BuildTargetList(me));
  testing::internal::GetCapturedStdout();
  const std::vector<Shot> tests = RunTests(kWeaponBoomerang);
  ASSERT_GT(tests.size(), 5u);
  uint32_t atCrate = 0;
  for (size_t i = 0; i < tests.size(); ++i) {
    // The crate is 150 to the right and the enemy 100, so the x coordinate alone tells which of
    // the two a test aims at.
    const bool crateAimed = tests[i].vTarget.x == crate->GetPosition().x;
    if (i >= 5) {
      EXPECT_FALSE(crateAimed) << "test " << i;
    }
    // One of the first five is enough: the case does not require all of them to go for the crate.
    if (i < 5 && crateAimed) ++atCrate;
    EXPECT_EQ(tests[i].bFollowVictim, 1u);
  }
  EXPECT_GT(atCrate, 0u) << "a ready crate far enough away is aimed at";
  // The crate manager belongs to this case alone, so its crates and child tasks are cleared before
  // the pointer to it goes out of scope.
  crates->CleanUp();
  tasks->KillChildren(crates.Get());
}

TEST_F(ShotManTest, RelocationsGoToReadyCratesFarEnoughAwayThenToRandomSpots) {
  ZelPtr<CrateMan> crates = VunkTest::New<CrateMan>(CLSID_CrateMan);
  crates->Initialize();
  struct Place {
    uint32_t kind;
    float dx;
    bool hidden;
  };
  // In slot order per kind: a utility crate, a weapon crate too close, a health crate, a weapon
  // crate far enough away and a hidden health crate.
  std::vector<Crate*> made;
  for (const Place& p : {Place{Crate::kUtility, -90.0f, false}, Place{Crate::kWeapon, -30.0f, false},
                         Place{Crate::kHealth, -99.0f, false}, Place{Crate::kWeapon, -85.0f, false},
                         Place{Crate::kHealth, -95.0f, true}}) {
    Crate* c = crates->TakeCrate(p.kind);
    ASSERT_NE(c, nullptr);
    c->SetInUse(true);
    if (p.hidden) c->Hide();
    c->SetPosition(true, me->GetPosition().x + p.dx, me->GetPosition().y + 2.0f);
    made.push_back(c);
  }
  const std::vector<Shot> tests = RunTests(kWeaponTeleport);
  ASSERT_GE(tests.size(), 3u);
  // Weapon, utility, health: the kinds in that order, each with its destination bit.
  const struct {
    const Crate* crate;
    uint32_t flags;
  } want[3] = {{made[3], 2}, {made[0], 4}, {made[2], 1}};
  // made is in creation order: made[3] is the weapon crate at -85, made[0] the utility crate at
  // -90 and made[2] the visible health crate at -99. The weapon crate at -30 and the hidden health
  // crate must not appear among the first three.
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tests[i].vTarget.x, want[i].crate->GetPosition().x) << i;
    // The crates stand 2 above the Vunk's height, so with 5 and 3 added the destination is 10
    // above it.
    EXPECT_EQ(tests[i].vTarget.y, want[i].crate->GetPosition().y + 5.0f + 3.0f) << i;
    EXPECT_EQ(tests[i].uDestFlags, want[i].flags) << i;
    EXPECT_EQ(tests[i].vStart.x, me->GetPosition().x);
    EXPECT_EQ(tests[i].uNodeId, 0u);
  }
  // Then random spots more than 80 away, at most 21 tests in all.
  EXPECT_LE(tests.size(), 21u);
  for (size_t i = 3; i < tests.size(); ++i) {
    EXPECT_EQ(tests[i].uDestFlags, 0u);
    // The 3 added to a destination's height is taken off again before the distance is measured.
    const float dx = tests[i].vTarget.x - me->GetPosition().x, dy = tests[i].vTarget.y - 3.0f - me->GetPosition().y;
    EXPECT_GT(std::sqrt(dx * dx + dy * dy), 80.0f);
  }
  crates->CleanUp();
  tasks->KillChildren(crates.Get());
}

TEST_F(ShotManTest, WeaponsWithoutAFamilyEndAtOnce) {
  // The braces give every entry the type int32_t, because a list looped over like this needs a
  // single element type.
  for (const int32_t weapon : {int32_t{kWeaponEarthquake}, int32_t{kWeaponParachute}, int32_t{46}, int32_t{47}}) {
    EXPECT_TRUE(shots->BeginWeaponTests(weapon)) << weapon;
    // -1 is the mark of an empty best shot, so these weapons leave nothing behind.
    EXPECT_EQ(shots->BestShot().eWeapon, -1);
  }
}

// --- The best shot -------------------------------------------------------------------------------------

TEST_F(ShotManTest, TheBestShotRules) {
  // A reference to the planner's own current shot: the two Keep methods take no argument and judge
  // this record, so offer has to fill it in before calling them.
  Shot& current = shots->GetCurrentShot();
  const auto offer = [&](int32_t weapon, float score, bool position) {
    current.Reset();
    current.eWeapon = weapon;
    current.fScore = score;
    current.uShotId = static_cast<uint32_t>(1000 + score * 10.0f + weapon);
    position ? shots->KeepPositionShot() : shots->KeepIfBetter();
    return current.uShotId;
  };
  // A weapon score of 0 or below never becomes the best shot.
  offer(kWeaponBazooka, 0.0f, false);
  offer(kWeaponBazooka, -3.0f, false);
  EXPECT_EQ(shots->BestShot().eWeapon, -1);
  // The first skip go is the fallback even with a negative score; a later one replaces it only
  // with a strictly higher score.
  const uint32_t first = offer(kWeaponSkipGo, -5.0f, true);
  EXPECT_EQ(shots->BestShot().uShotId, first);
  offer(kWeaponSkipGo, -5.0f, true);
  EXPECT_EQ(shots->BestShot().uShotId, first);
  // -2 is strictly above the -5 that is kept, so this skip go takes its place.
  const uint32_t higher = offer(kWeaponSkipGo, -2.0f, true);
  EXPECT_EQ(shots->BestShot().uShotId, higher);
  // Another position shot needs more than the best to replace it.
  offer(kWeaponTeleport, -2.0f, true);
  // The teleport only ties with the kept -2, and a tie does not replace it.
  EXPECT_EQ(shots->BestShot().uShotId, higher);
  // Equal positive weapon scores keep the first.
  const uint32_t good = offer(kWeaponGrenade, 7.0f, false);
  EXPECT_EQ(shots->BestShot().uShotId, good);
  // Filled in by hand to get an id of 1. The kept grenade's id is above 1000, so the check shows
  // clearly whether the equal score of 7 replaced it.
  current.Reset();
  current.eWeapon = kWeaponBazooka;
  current.fScore = 7.0f;
  current.uShotId = 1;
  shots->KeepIfBetter();
  EXPECT_EQ(shots->BestShot().uShotId, good);
  // No skip-go fallback once a shot is kept.
  offer(kWeaponSkipGo, 1.0f, true);
  EXPECT_EQ(shots->BestShot().uShotId, good);
}

TEST_F(ShotManTest, SkipGoTestsEveryNodeAtOnceAndKeepsTheFirstWhenNothingScored) {
  VunkTest::DrawTrace trace;
  // True at once: skip go has no round to fly, so all nodes are judged within this one call.
  EXPECT_TRUE(shots->BeginWeaponTests(kWeaponSkipGo));
  EXPECT_EQ(shots->BestShot().eWeapon, kWeaponSkipGo);
  EXPECT_EQ(shots->BestShot().uNodeId, 0u);
  EXPECT_EQ(shots->BestShot().vStart.x, me->GetPosition().x);
  // One seed draw for each node shows that every node got a freshly reset shot.
  EXPECT_EQ(trace.Count("Shot::Reset -- rRandSeed"), positions->GetNumNodes());
}

// --- Aiming ---------------------------------------------------------------------------------------------

TEST_F(ShotManTest, TheBallisticSolverFindsTheLaunchThatHitsTheTarget) {
  struct Case {
    const char* what;
    float wind;
    int32_t facing;
    float angle;
    float dx, dy;
    bool accepted;
    int32_t facingAfter;
    float angleAfter;
  };
  // The solver treats the aim as a line that may be turned around. Left and 45 down, reversed, is
  // right and 45 up, which reaches a target on the right. Left and 45 up, reversed, points right
  // and down, which cannot reach a target at the same height. At 400 the target is four times as
  // far as at 100 and needs twice the launch speed, more than the bazooka has.
  const Case cases[] = {
      {"45 degrees right", 0.0f, 1, 45.0f, 100.0f, 0.0f, true, 1, 45.0f},
      {"facing away and downward: turned and raised", 0.0f, 0, -45.0f, 100.0f, 0.0f, true, 1, 45.0f},
      {"facing away upward: no flight", 0.0f, 0, 45.0f, 100.0f, 0.0f, false, 0, 45.0f},
      {"beyond the greatest power", 0.0f, 1, 45.0f, 400.0f, 0.0f, false, 1, 45.0f},
      {"straight up, the wind carrying it", 0.5f, 1, 90.0f, 50.0f, 0.0f, true, 1, 90.0f},
      {"straight up against the wind", 0.5f, 1, 90.0f, -50.0f, 0.0f, false, 1, 90.0f},
      {"straight down, raised by the solver", 0.5f, 1, -90.0f, 50.0f, 0.0f, true, 1, 90.0f},
      {"straight up without wind", 0.0f, 1, 90.0f, 50.0f, 0.0f, false, 1, 90.0f},
  };
  const WeaponData& bazooka = Params(kWeaponBazooka);
  // Static, so that the lambda below can read it without a capture; the loop changes the wind for
  // each case through it.
  static float s_Wind = 0.0f;
  CollidableEntity::SetWindHook([] { return s_Wind; });
  for (const Case& c : cases) {
    s_Wind = c.wind;
    Shot shot;
    shot.eWeapon = kWeaponBazooka;
    shot.Direction = c.facing;
    shot.fAimAngle = c.angle;
    shot.vStart = XVector2f{100.0f, 50.0f};
    shot.vTarget = XVector2f{100.0f + c.dx, 50.0f + c.dy};
    EXPECT_EQ(shots->SolveBallisticPower(shot), c.accepted) << c.what;
    // For a rejected shot only the return value is checked, as there is no launch to fly.
    if (!c.accepted) continue;
    EXPECT_EQ(shot.Direction, c.facingAfter) << c.what;
    EXPECT_EQ(shot.fAimAngle, c.angleAfter) << c.what;
    // The launch velocity flown under the same gravity and wind passes through the target.
    const float G = -200.0f * bazooka.fGravityFactor, W = c.wind * 150.0f * bazooka.fWindFactor;
    const XVector2f v = shot.vLaunchVelocity;
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    // Power is the share of the way from the least to the greatest launch speed: with limits of
    // 100 and 300, a speed of 200 is a power of 0.5.
    EXPECT_NEAR(shot.fPower, (speed - bazooka.fMinShotPower) / (bazooka.fMaxShotPower - bazooka.fMinShotPower), 1e-5f);
    float T = 0.0f;
    // The flight time comes from the sideways motion. Without wind that is a plain division, which
    // also keeps the quadratic's division by W away from zero.
    if (v.x != 0.0f) {
      // x(T) = vx T + W T^2 / 2 = dx
      T = W == 0.0f ? c.dx / v.x : (-v.x + std::sqrt(v.x * v.x + 2.0f * W * c.dx)) / W;
    } else {
      EXPECT_EQ(c.angle * c.angle, 8100.0f) << "only a vertical aim launches with no sideways speed";
      // Only the wind moves a vertical shot sideways. For dx = 50 and W = 75 this gives the root
      // of 100 / 75, about 1.15. With no wind, or wind the other way, no such time exists, which
      // is why those cases are rejected.
      T = std::sqrt(2.0f * c.dx / W);
    }
    EXPECT_NEAR(v.y * T + 0.5f * G * T * T, c.dy, 0.05f) << c.what;
  }
}

TEST_F(ShotManTest, DirectAimTurnsTowardTheTargetAndChecksTheLimits) {
  struct Case {
    float dx, dy;
    float angle;
    int32_t facing;
  };
  Params(kWeaponUzi).fMinAimAngle = -60.0f;
  Params(kWeaponUzi).fMaxAimAngle = 60.0f;
  // The angle is measured from the horizontal on the side faced, so (10, 10) and (-10, 10) both
  // give 45 and differ only in facing. A target straight above counts as on the right.
  for (const Case& c : {Case{10, 10, 45, 1}, Case{-10, 10, 45, 0}, Case{-10, -10, -45, 0}, Case{10, -10, -45, 1},
                        Case{0, 10, 90, 1}, Case{-10, 0, 0, 0}, Case{1, -100, -89.427f, 1}}) {
    Shot shot;
    shot.eWeapon = kWeaponUzi;
    shot.vStart = XVector2f{50.0f, 50.0f};
    shot.vTarget = XVector2f{50.0f + c.dx, 50.0f + c.dy};
    // The result only tells whether the angle is within the limits; angle and facing are filled in
    // either way, as the checks on the 90 and -89.427 cases show.
    const bool within = shots->AimDirectly(shot);
    EXPECT_NEAR(shot.fAimAngle, c.angle, 1e-3f) << c.dx << "," << c.dy;
    EXPECT_EQ(shot.Direction, c.facing) << c.dx << "," << c.dy;
    EXPECT_EQ(within, std::fabs(c.angle) <= 60.0f) << c.dx << "," << c.dy;
  }
}

TEST_F(ShotManTest, RandomAimAnglesStayWithinTheWeaponsLimits) {
  struct Case {
    float lo, hi;
    size_t draws;
  };
  // The limits of -130 and 130 are wider than a Vunk can aim and are cut to -90 and 90. With a low
  // limit of 20 there are no angles below 10 to choose, so that choice is not drawn and one draw
  // is left.
  for (const Case& c : {Case{-130.0f, 130.0f, 2}, Case{5.0f, 80.0f, 2}, Case{20.0f, 70.0f, 1}}) {
    Params(kWeaponGrenade).fMinAimAngle = c.lo;
    Params(kWeaponGrenade).fMaxAimAngle = c.hi;
    bool low = false, high = false;
    // With about one low angle in ten, the chance that 200 calls give none is below one in a
    // billion.
    for (int i = 0; i < 200; ++i) {
      // Made anew for every call, so its size is the number of draws of that call alone.
      VunkTest::DrawTrace trace;
      const float a = shots->GetRandomAimAngle(kWeaponGrenade);
      EXPECT_EQ(trace.Tags().size(), c.draws);
      EXPECT_GE(a, std::max(-90.0f, c.lo));
      EXPECT_LE(a, std::min(90.0f, c.hi));
      (a < 10.0f ? low : high) = true;
    }
    // A low limit at or below 10 aims below 10 about one time in ten.
    EXPECT_EQ(low, c.lo <= 10.0f) << c.lo;
    EXPECT_TRUE(high);
  }
}

TEST_F(ShotManTest, TheAimError) {
  // A reference to the weights in use, so these two errors apply to the AddAimError calls below.
  ShotWeights& w = shots->EditWeights(Character());
  w.MinAimError = 1.5f;
  w.MaxAimError = 4.0f;
  Params(kWeaponBazooka).fMaxAimAngle = 80.0f;
  struct Case {
    const char* what;
    int32_t weapon;
    float path;
    uint32_t bounces;
    float angle;
  };
  const Case cases[] = {
      {"grenade", kWeaponGrenade, 0, 0, 30},          {"cluster bomb", kWeaponClusterBomb, 0, 0, 30},
      {"banana bomb", kWeaponBananaBomb, 0, 0, 30},   {"shotgun", kWeaponShotgun, 0, 0, 30},
      {"rope", kWeaponRope, 0, 0, 30},                {"bounced once", kWeaponHolyHandGrenade, 10, 1, 30},
      {"a long flight", kWeaponBazooka, 1000.5f, 0, 30}, {"a short flight", kWeaponBazooka, 100, 0, 30},
      {"at the upper limit", kWeaponBazooka, 0, 0, 80},
  };
  for (const Case& c : cases) {
    // For these weapons the angle must stay untouched and nothing may be drawn, as an extra draw
    // would shift all random numbers after it.
    const bool none = c.weapon == kWeaponGrenade || c.weapon == kWeaponClusterBomb || c.weapon == kWeaponBananaBomb ||
                      c.weapon == kWeaponShotgun || c.weapon == kWeaponRope;
    std::set<float> seen;
    for (int i = 0; i < 40; ++i) {
      Shot shot;
      shot.eWeapon = c.weapon;
      shot.fAimAngle = c.angle;
      shot.fPathLength = c.path;
      shot.uBounces = c.bounces;
      VunkTest::DrawTrace trace;
      shots->AddAimError(shot);
      const float e = shot.fAimAngle - c.angle;
      if (none) {
        EXPECT_TRUE(trace.Tags().empty()) << c.what;
        EXPECT_EQ(e, 0.0f) << c.what;
        continue;
      }
      // The first draw gives the size of the error, the second whether it is subtracted.
      EXPECT_EQ(trace.Tags(), (std::vector<std::string>{"ShotMan::AddAimError -- fAimError",
                                                        "ShotMan::AddAimError -- subtract aim error"}))
          << c.what;
      // A bounce, or a path longer than 1000, brings the error down to the minimum of 1.5, so only
      // its sign still varies.
      if (c.bounces != 0 || c.path > 1000.0f) {
        EXPECT_NEAR(std::fabs(e), 1.5f, 1e-4f) << c.what;
      }
      // At the limit an added error is held back to 80, which can leave no change at all, so the
      // lower bound of 1.5 is not checked here.
      if (c.angle == 80.0f) {
        EXPECT_LE(shot.fAimAngle, 80.0f) << c.what;
      } else {
        EXPECT_GE(std::fabs(e), 1.5f - 1e-4f) << c.what;
        // The largest error allowed here is nine tenths of the maximum: 0.9 * 4 = 3.6 degrees.
        EXPECT_LE(std::fabs(e), 0.9f * 4.0f + 1e-4f) << c.what;
      }
      seen.insert(e);
    }
    if (!none) {
      // Even where the size is fixed at 1.5, 40 runs should give both +1.5 and -1.5, so more than
      // one value is expected.
      EXPECT_GT(seen.size(), 1u) << c.what << ": added and subtracted";
    }
  }
}

}  // namespace
}  // namespace AITest
