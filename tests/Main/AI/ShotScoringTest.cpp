// Scoring the computer player's test shots: synthetic test records of what a round caught,
// scored with a character whose friendly penalty is -1.5 and whose score error is 0, in a match
// of the computer's team 0 (its Vunk with 100 health and a friend with 50) against the human
// team 1 (one Vunk with 100).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"

namespace AITest {
namespace {

// Supplies the teams, phantom and barrel that the tests hand to ScoreWeapon as hits. A test fills
// in a Shot and a ShotTestRecord, and ScoreWeapon writes its sums back into the Shot, where the
// checks read them. The health totals fix the price of a friend: -1.5 * 100 / 150 is -1 for each
// point of damage, so 20 damage on the ally costs 20.
class ShotScoringTest : public AIWorld {
 protected:
  void SetUp() override {
    AIWorld::SetUp();
    LoadCharacters({{1, "FriendlyVunkPenalty = -1.5\nScoreError = 0\n"}});
    ally = Make(VunkTest::kSoldier, 0, 140.0f, floor + 0.5f);
    ally->m_Health = 50;
    teams.SetNumTeams(2);
    TeamLogic::TeamRecord& own = teams.EditTeam(0);
    // The ids are Vunk indices: 0 is me, 2 the ally, and 1 in the other team the enemy. They are
    // written out, so they depend on the order in which the Vunks are made.
    own.vunkIds[0] = 0;
    own.vunkIds[1] = 2;
    own.numVunks = 2;
    own.computer = 1;
    TeamLogic::TeamRecord& other = teams.EditTeam(1);
    other.vunkIds[0] = 1;
    other.numVunks = 1;
    other.computer = 0;
    teams.UpdateTeams();
    vunks->LoadPhantom(me, false);
    phantom = vunks->GetPhantom();
    crates = VunkTest::New<CrateMan>(CLSID_CrateMan);
    crates->Initialize();
    barrel = crates->TakeCrate(Crate::kBarrel);
    shots->ResetBestShot();
  }
  void TearDown() override {
    // A failing ASSERT in a survival row returns from the test at once, so the turn logic is put
    // back here and not after the loop.
    game->SetLogicType(kLogicTypeTurn);
    crates->CleanUp();
    // Needs the pointer that Reset clears, so the child tasks go first, and all of it before the
    // base class takes down the world.
    tasks->KillChildren(crates.Get());
    crates.Reset();
    AIWorld::TearDown();
  }
  // A test shot of the weapon from where the computer's Vunk stands, aimed along +x at a
  // target 100 away, ending there.
  Shot MakeShot(int32_t weapon) const {
    Shot s;
    s.eWeapon = weapon;
    s.vStart = XVector2f{me->GetPosition().x, me->GetPosition().y};
    s.vTarget = XVector2f{s.vStart.x + 100.0f, s.vStart.y};
    s.vEndPos = XVector3{s.vTarget.x, s.vTarget.y, 0.0f};
    s.Direction = 1;
    return s;
  }

  TeamLogic teams;
  ZelPtr<CrateMan> crates;
  Vunk* ally = nullptr;
  Vunk* phantom = nullptr;
  Crate* barrel = nullptr;
};

// The enemy belongs to a human, which doubles ordinary damage: 10 damage gives 10 + 10 = 20. A
// friend costs 1 a point, so 15 damage on the ally gives -15.
TEST_F(ShotScoringTest, HitsCountByWhoWasHitAndHow) {
  ASSERT_EQ(teams.GetTeamHealth(0), 150u);
  ASSERT_EQ(teams.GetEnemyHealth(0), 100u);
  ASSERT_EQ(teams.GetLeadingTeam(), 0) << "the enemy team gets no leading-team bonus";
  ASSERT_NE(barrel, nullptr);
  struct Case {
    const char* what;
    int32_t weapon;
    std::vector<std::pair<CollidableEntity*, float>> hits;
    float hitValue;
    bool survival = false;
    int32_t revengeOn = -1;  // the creature that last hurt the computer's Vunk
    // The default lies beyond the 3000 ms retreat time set below, so dynamite and mines leave the
    // phantom out unless a row gives a shorter flight.
    uint32_t flight = 5000;  // ms from the drop to the test's blast
  };
  const int32_t plain = kWeaponDragonBall;  // a weapon without modifiers
  // Several rows sit on either side of a limit. With 100 health, 101 damage scores 300 but 100
  // scores 200, so a kill needs damage strictly above health. A blast at 2980 ms still counts the
  // phantom, one at 3000 does not. The barrel hit here moves the value by 20, towards whichever
  // side has more hits: one enemy and one friend cancel out, leaving 20 - 15 = 5.
  const Case cases[] = {
      {"a kill: the kill's value with the human team's bonus", plain, {{enemy, 101.0f}}, 150.0f + 150.0f},
      {"damage equal to health is no kill", plain, {{enemy, 100.0f}}, 100.0f + 100.0f},
      {"revenge on the enemy who hurt the Vunk", plain, {{enemy, 10.0f}}, 10.0f + 10.0f + 5.0f, false, 1},
      {"a friend: the penalty times enemy health over team health", plain, {{ally, 20.0f}}, -1.5f * 20.0f * 100.0f / 150.0f},
      {"in survival a friend costs 3 whatever the character", plain, {{ally, 20.0f}}, -3.0f * 20.0f * 100.0f / 150.0f, true},
      {"the phantom at the node is a friend", plain, {{phantom, 30.0f}}, -1.5f * 30.0f * 100.0f / 150.0f},
      {"the real Vunk takes no part", plain, {{me, 30.0f}}, 0.0f},
      {"dynamite leaves the phantom out", kWeaponDynamite, {{phantom, 30.0f}}, 0.0f},
      {"mines leave the phantom out", kWeaponMine, {{phantom, 30.0f}}, 0.0f},
      {"a mine blowing within the retreat time counts the phantom", kWeaponMine, {{phantom, 30.0f}},
       -1.5f * 30.0f * 100.0f / 150.0f, false, -1, 820},
      {"dynamite blowing within the retreat time counts the phantom", kWeaponDynamite, {{phantom, 30.0f}},
       -1.5f * 30.0f * 100.0f / 150.0f, false, -1, 2980},
      {"a blast at the end of the retreat time leaves it out", kWeaponMine, {{phantom, 30.0f}}, 0.0f, false, -1, 3000},
      {"no damage is a near miss", plain, {{enemy, 0.0f}, {ally, 0.0f}, {phantom, 0.0f}}, 0.01f - 0.01f - 0.01f},
      {"no near miss for the fire punch", kWeaponFirePunch, {{enemy, 0.0f}}, 0.0f},
      {"no near miss for the prod", kWeaponProd, {{enemy, 0.0f}}, 0.0f},
      {"no near miss for the baseball bat", kWeaponBaseballBat, {{enemy, 0.0f}}, 0.0f},
      {"no near miss for the boomerang", kWeaponBoomerang, {{enemy, 0.0f}}, 0.0f},
      {"a barrel with as many friends as enemies adds nothing", plain, {{enemy, 10.0f}, {ally, 15.0f}, {barrel, 5.0f}},
       20.0f - 15.0f},
      {"a barrel with more friends subtracts", plain, {{ally, 15.0f}, {barrel, 5.0f}}, -15.0f - 20.0f},
      {"a barrel with more enemies adds", plain, {{enemy, 10.0f}, {barrel, 5.0f}}, 20.0f + 20.0f},
      {"an untouched barrel counts for nothing", plain, {{enemy, 10.0f}, {barrel, 0.0f}}, 20.0f},
  };
  scheme->SetRetreatTime(3.0f);
  for (const Case& c : cases) {
    // The logic type and the damage source outlive a row, so every row sets both. Otherwise the
    // revenge row would add its 5 to later hits on the enemy.
    game->SetLogicType(c.survival ? kLogicTypeSurvival : kLogicTypeTurn);
    me->SetDamageSource(c.revengeOn);
    Shot shot = MakeShot(c.weapon);
    shot.uFlightTime = c.flight;
    ShotTestRecord record;
    for (const auto& [entity, damage] : c.hits) ASSERT_TRUE(record.AddHit(entity, XVector3{0.0f, 0.0f, 0.0f}, damage));
    shots->ScoreWeapon(shot, record);
    // The tolerance absorbs rounding in the products above and still tells a near miss of 0.01
    // from nothing.
    EXPECT_NEAR(shot.fHitValue, c.hitValue, 1e-4f) << c.what;
    EXPECT_FLOAT_EQ(shot.fModifierSum, 0.0f) << c.what;
    EXPECT_FLOAT_EQ(shot.fScore, shot.fHitValue) << c.what << ": no score error";
  }
}

// A Vunk that has surrendered or left the game counts for nothing, hit or knocked away, and the
// bully's bonus goes to the first enemy still in the game.
TEST_F(ShotScoringTest, VunksOutOfTheGameCountForNothingAndAreNoFirstEnemy) {
  // Loads the character again with a BullyBonus of 1, which adds one more point per point of
  // damage on the first enemy: 10 damage there scores 30, not 20.
  LoadCharacters({{1, "FriendlyVunkPenalty = -1.5\nScoreError = 0\nBullyBonus = 1\n"}});
  Vunk* second = Make(VunkTest::kSoldier, 1, 400.0f, floor + 0.5f);
  TeamLogic::TeamRecord& other = teams.EditTeam(1);
  other.vunkIds[other.numVunks++] = static_cast<uint32_t>(vunks->FindVunkIndex(second));
  teams.UpdateTeams();
  // The first enemy goes by index, so the test would prove nothing if the second one came before
  // it.
  ASSERT_LT(vunks->FindVunkIndex(enemy), vunks->FindVunkIndex(second));
  // Scores one hit of 10 damage and returns the shot with its sums. EXPECT_TRUE is needed because
  // a failing ASSERT_TRUE returns void, which does not compile in a lambda that returns a Shot.
  const auto score = [&](CollidableEntity* hit, bool asVictim) {
    Shot shot = MakeShot(kWeaponDragonBall);
    ShotTestRecord record;
    EXPECT_TRUE(record.AddHit(hit, XVector3{0.0f, 0.0f, 0.0f}, 10.0f));
    if (asVictim) record.victim = hit;
    shots->ScoreWeapon(shot, record);
    return shot;
  };
  // Taken while the other enemy is still first, so it holds no bully's bonus. The check below
  // expects exactly 10 more once that enemy has left.
  const float inGame = score(second, false).fHitValue;
  const uint32_t flagsA = enemy->GetFlagsA(), flagsB = enemy->GetFlagsB();
  struct Case {
    const char* what;
    uint32_t flagsA, flagsB;
  };
  const Case cases[] = {
      {"surrendered", flagsA | Vunk::kFlagSurrendered, flagsB},
      {"left the game", flagsA, flagsB | Vunk::kFlagBLeftGame},
  };
  for (const Case& c : cases) {
    enemy->SetFlagsA(c.flagsA);
    enemy->SetFlagsB(c.flagsB);
    const Shot onIt = score(enemy, true);
    EXPECT_FLOAT_EQ(onIt.fHitValue, 0.0f) << c.what;
    EXPECT_FLOAT_EQ(onIt.fVictimValue, 0.0f) << c.what;
    // Who is first is checked only for the Vunk that left the game; the surrendered row makes no
    // statement about the bonus.
    if (c.flagsB != flagsB) {
      EXPECT_FLOAT_EQ(score(second, false).fHitValue, inGame + 10.0f) << "the next enemy is the first one";
    }
  }
  enemy->SetFlagsA(flagsA);
  enemy->SetFlagsB(flagsB);
}

TEST_F(ShotScoringTest, ModifiersOfTheWeaponFamilies) {
  // A thin wall across one 5-unit step of a straight, fast bazooka path through the air.
  const XVector3 from{20.0f, 40.0f, 0.0f};
  // The wall stands 25 units along the 50-unit path, on a multiple of the 5-unit step, and starts
  // at y + 2 so that the 20-pixel column crosses the path's height.
  const int32_t px = Land().GetPixelX(from.x + 25.0f), py = Land().GetPixelY(from.y + 2.0f);
  struct Case {
    const char* what;
    int32_t weapon;
    bool wall;
    float modifiers;
  };
  // The row without a wall has to come first: nothing clears the earth again, so the wall from the
  // second row stands in all later ones.
  const Case cases[] = {
      {"no land on the path adds nothing", kWeaponBazooka, false, 0.0f},
      {"one land step on a bazooka path costs the land penalty", kWeaponBazooka, true, -0.01f},
      {"one land step on a shotgun's line costs it too", kWeaponShotgun, true, -0.01f},
      {"a grenade's path is not counted", kWeaponGrenade, true, 0.0f},
  };
  for (const Case& c : cases) {
    if (c.wall) {
      Land().FillRect(px, py, 2, 20, VunkTest::kEarth);
      Land().RebuildMask(false);
    }
    Shot shot = MakeShot(c.weapon);
    shot.vStart = XVector2f{from.x, from.y};
    shot.vTarget = XVector2f{from.x + 50.0f, from.y};
    shot.vEndPos = XVector3{from.x + 50.0f, from.y, 0.0f};
    shot.vLaunchVelocity = XVector2f{1000.0f, 0.0f};
    const bool counted = c.weapon == kWeaponBazooka || c.weapon == kWeaponShotgun;
    EXPECT_EQ(shots->CountLandOnPath(shot), counted && c.wall ? 1u : 0u) << c.what;
    shots->ScoreWeapon(shot, ShotTestRecord());
    EXPECT_NEAR(shot.fModifierSum, c.modifiers, 1e-5f) << c.what;
    EXPECT_EQ(shots->GetBestShot().eWeapon, -1) << c.what << ": a shot that reaches nothing is never the best";
  }
  // The lightning strike: 40 for every third dead Vunk of the team, at most 40.
  for (const auto& [dead, term] : std::vector<std::pair<uint32_t, float>>{{0, 0.0f}, {1, 40.0f / 3.0f}, {2, 80.0f / 3.0f}}) {
    // The term is 40 * dead / 3 and grows with each death, not in whole thirds: one dead gives
    // 13.33, two give 26.67. The last round leaves both Vunks dead, which the case of four below
    // builds on.
    ally->m_Health = dead >= 1 ? 0 : 50;
    me->m_Health = dead >= 2 ? 0 : 100;
    Shot shot = MakeShot(kWeaponLightningStrike);
    shots->ScoreWeapon(shot, ShotTestRecord());
    EXPECT_NEAR(shot.fModifierSum, term, 1e-4f) << dead;
  }
  TeamLogic::TeamRecord& own = teams.EditTeam(0);
  // With two more dead the formula would reach 40 * 4 / 3 = 53.33, so the cap of 40 shows.
  for (uint32_t i = 0; i < 2; ++i) {
    Vunk* more = Make(VunkTest::kSoldier, 0, 20.0f + 10.0f * static_cast<float>(i), floor + 0.5f);
    more->m_Health = 0;
    own.vunkIds[own.numVunks++] = static_cast<uint32_t>(vunks->FindVunkIndex(more));
  }
  Shot shot = MakeShot(kWeaponLightningStrike);
  shots->ScoreWeapon(shot, ShotTestRecord());
  EXPECT_FLOAT_EQ(shot.fModifierSum, 40.0f) << "four dead";
  // A node next to a barrel is a danger to the shooter.
  me->m_Health = 100;
  SetNodes(me->GetPosition(), {});
  ASSERT_TRUE(positions->AddNode(0, 1, AIPositionMan::kFlagBarrel, 110.0f, floor + 0.5f));
  Shot fromBarrel = MakeShot(kWeaponDragonBall);
  // The shot refers to its node by this id. The danger of -40 comes from the node's barrel flag,
  // since the record holds no hits.
  fromBarrel.uNodeId = 1;
  shots->ScoreWeapon(fromBarrel, ShotTestRecord());
  EXPECT_FLOAT_EQ(fromBarrel.fDangerSum, -40.0f);
}

// A sentry gun placed at the shot's start scores every enemy it could fire at, and faces the
// last of them; an enemy out of play, dead or beyond the gun's range is no target of the gun.
TEST_F(ShotScoringTest, ASentryGunCountsOnlyEnemiesItCouldFireAt) {
  ASSERT_NE(WeaponMan::GetInstance()->GetSentryGun(0), nullptr);
  // Read from the tuning so that the row out of range stays 20 units beyond it when the range
  // changes.
  const float range = WeaponMan::GetInstance()->GetTuning().fSentryGunRange;
  const float ex = enemy->GetPosition().x;
  struct Case {
    const char* what;
    float startX;
    bool inPlay;
    int32_t health;
    float hitValue;
    int32_t direction;  // the gun's facing after it (-1: as the shot had it)
  };
  const Case cases[] = {
      {"an enemy to the right in range", ex - 80.0f, true, 100, 10.0f, 1},
      {"an enemy to the left in range", ex + 80.0f, true, 100, 10.0f, 0},
      {"an enemy in sight beyond the range", ex - range - 20.0f, true, 100, 0.0f, -1},
      {"an enemy out of play", ex - 80.0f, false, 100, 0.0f, -1},
      {"a dead enemy", ex - 80.0f, true, 0, 0.0f, -1},
  };
  for (const Case& c : cases) {
    enemy->SetInPlay(c.inPlay);
    enemy->m_Health = c.health;
    Shot shot = MakeShot(kWeaponSentryGun);
    shot.vStart.x = c.startX;
    shot.Direction = 2;  // neither facing: shows whether the gun was turned
    // The record is empty, so the 10 points come from looking for enemies around vStart and not
    // from a recorded hit.
    shots->ScoreWeapon(shot, ShotTestRecord());
    EXPECT_FLOAT_EQ(shot.fHitValue, c.hitValue) << c.what;
    EXPECT_EQ(shot.Direction, c.direction < 0 ? 2 : c.direction) << c.what;
  }
  enemy->SetInPlay(true);
  enemy->m_Health = 100;
}

// The rows share one best shot, so their order matters. Shots 1 to 5 score 0, -10, 20, 20 and 0.
// Only shot 3 gets in: a score must be above 0 even when there is no best yet, and strictly above
// the best after that.
TEST_F(ShotScoringTest, OnlyAPositiveScoreAboveTheBestBecomesTheBest) {
  ShotTestRecord hitsEnemy, hitsFriend;
  hitsEnemy.AddHit(enemy, XVector3{0.0f, 0.0f, 0.0f}, 10.0f);
  hitsFriend.AddHit(ally, XVector3{0.0f, 0.0f, 0.0f}, 10.0f);
  struct Case {
    const char* what;
    const ShotTestRecord* record;
    uint32_t bestId;  // the best shot's id after it (0: none)
  };
  const ShotTestRecord nothing;
  const Case cases[] = {
      {"a score of 0", &nothing, 0},
      {"a negative score", &hitsFriend, 0},
      {"a positive score", &hitsEnemy, 3},
      {"an equal positive score keeps the first", &hitsEnemy, 3},
      {"a lower one too", &nothing, 3},
  };
  uint32_t id = 0;
  for (const Case& c : cases) {
    Shot shot = MakeShot(kWeaponDragonBall);
    shot.uShotId = ++id;
    // A new trace in each row counts the draws of one shot. Both draws must happen although this
    // character's score error is 0; skipping them would shift the generator for whatever draws
    // next.
    VunkTest::DrawTrace trace;
    shots->ScoreWeapon(shot, *c.record);
    EXPECT_EQ(trace.Count("ShotMan::ScoreWeapon -- m_pCurrentShot"), 1u) << c.what;
    EXPECT_EQ(trace.Count("ShotMan::ScoreWeapon -- reduce score error"), 1u) << c.what;
    EXPECT_EQ(shots->GetBestShot().uShotId, c.bestId) << c.what;
    EXPECT_EQ(shots->GetBestShot().eWeapon, c.bestId ? kWeaponDragonBall : -1) << c.what;
  }
}

TEST_F(ShotScoringTest, TheScoreErrorScalesTheScoreByAtMostTheCharactersFraction) {
  // SetUp loaded settings for character 1 only, so control 2 brings in the default.
  DataElement<TeamData>(game->m_Team, 0)->SetControl(2);  // the default error of 0.1
  bool above = false, below = false;
  // A hit of 10 scores 20 before the error, so each score lies between 18 and 22. Forty shots give
  // both signs ample chance to turn up; an error of exactly 0 would count as below.
  for (int i = 0; i < 40; ++i) {
    ShotTestRecord record;
    record.AddHit(enemy, XVector3{0.0f, 0.0f, 0.0f}, 10.0f);
    Shot shot = MakeShot(kWeaponDragonBall);
    shots->ScoreWeapon(shot, record);
    EXPECT_LE(std::fabs(shot.fScoreError), 0.1f);
    EXPECT_FLOAT_EQ(shot.fScore, (1.0f + shot.fScoreError) * 20.0f);
    (shot.fScoreError > 0.0f ? above : below) = true;
  }
  EXPECT_TRUE(above && below) << "the second draw turns the error either way";
}

}  // namespace
}  // namespace AITest
