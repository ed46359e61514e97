// Shots played headless from the fire button to the explosion with the project's weapon files:
// the turn waits for them, and the bazooka, the grenade, the cluster bomb's bomblets, the
// shotgun's blast, the petrol bomb and a mine set off cut the land as the weapon tuning table of
// Data/common/Weapons/README.md says; the uzi's and the blow torch's holes keep their own radii,
// and the punch, the prod, the bat, the virus and the gas cut nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Weapons/BlowTorchRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/ShotgunRound.h"
#include "VunksVUD/Weapons/UziRound.h"

namespace {

using MatchTest::Match;

constexpr float kPi = 3.14159265f;

// The "Cut" and "Bomblet cut" of a weapon's row of the README's weapon table (0 for "—").
std::pair<float, float> TableCuts(const std::string& weapon) {
  std::ifstream in(std::string(VUNKS_DATA_SOURCE) + "/common/Weapons/README.md");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string row = "| ";
  row += weapon;
  row += " |";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(row, 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream parts(line.substr(1));
    for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(cell);
    const auto number = [](const std::string& c) { return static_cast<float>(std::atof(c.c_str())); };
    return {number(cells[2]), number(cells[3])};
  }
  ADD_FAILURE() << weapon << " is not in the table";
  return {0.0f, 0.0f};
}

// Every point of the land image within r - 0.6 of the centre is clear, and land is left just
// outside r + 0.6 where there was land before.
void ExpectHole(Match& m, float x, float y, float r, const char* what) {
  const BaseLandscape& land = m.Land();
  uint32_t landLeft = 0, ringInside = 0;
  for (int a = 0; a < 360; a += 10) {
    const float s = std::sin(a * kPi / 180.0f), c = std::cos(a * kPi / 180.0f);
    for (float d = 0.0f; d <= r - 0.6f; d += 0.5f) {
      const float px = x + d * c, py = y + d * s;
      if (px <= 0.0f || px >= land.GetWorldWidth() || py <= 0.0f) continue;
      EXPECT_FALSE(land.IsLandAt(px, py)) << what << " at " << px << ", " << py;
    }
    const float px = x + (r + 0.6f) * c, py = y + (r + 0.6f) * s;
    if (px > 0.0f && px < land.GetWorldWidth() && py > 0.0f && py < m.ground - 0.5f) {
      ++ringInside;
      landLeft += land.IsLandAt(px, py) ? 1 : 0;
    }
  }
  if (ringInside > 0) {
    EXPECT_GT(landLeft, 0u) << what;
  }
}

// The current Vunk fires the weapon down at the land from above and the match plays on until
// nothing is pending; the centres of the explosions, in order.
std::vector<XVector3> FireAtTheLand(Match& m, int32_t weapon, float aim, uint32_t fuse) {
  m.Block(0, 256, 40);  // deep land, with walls that keep every round on it
  m.Block(0, 8, 0);
  m.Block(248, 256, 0);
  m.ground = m.Land().GetPixelToLandY(40);
  m.soldier->SetPosition(true, 5.0f, 80.0f);  // both Vunks out of the way
  m.heavy->SetPosition(true, 55.0f, 80.0f);
  m.weapons->SetPlayerFuse(static_cast<int32_t>(fuse));
  Weapon& w = m.Hold(weapon, 30.0f, m.ground + 8.0f, Weapon::kFacingRight, aim);
  m.Params(weapon).fPowerUpTime = 0.0f;
  w.SetFireButton(true);
  std::vector<XVector3> centres;
  uint32_t seen = 0;
  for (int i = 0; i < 1000 && (i < 3 || m.PendingActivities() > 0 || w.GetState() != Weapon::kStateIdle); ++i) {
    m.Tick();
    const uint32_t live = m.explosions->GetLiveCount();
    for (; seen < live; ++seen)
      centres.push_back(XVector3{m.explosions->GetLive(seen).x, m.explosions->GetLive(seen).y, 0.0f});
    if (live < seen) seen = live;
  }
  EXPECT_EQ(m.PendingActivities(), 0u);
  EXPECT_EQ(w.GetState(), Weapon::kStateIdle);
  EXPECT_EQ(m.logic.uses.size(), 1u);
  return centres;
}

TEST(ProjectWeaponsTest, ABazookaRocketCutsItsTablesHole) {
  Match m;
  const float cut = TableCuts("Bazooka").first;
  EXPECT_FLOAT_EQ(m.Params(kWeaponBazooka).Round.fRadiusLandscapeCut, cut);
  const std::vector<XVector3> centres = FireAtTheLand(m, kWeaponBazooka, -60.0f, 3);
  ASSERT_EQ(centres.size(), 1u);
  ExpectHole(m, centres[0].x, centres[0].y, cut, "bazooka");
}

TEST(ProjectWeaponsTest, AGrenadeCutsItsTablesHoleAtItsFuse) {
  Match m;
  const float cut = TableCuts("Grenade").first;
  const std::vector<XVector3> centres = FireAtTheLand(m, kWeaponGrenade, 0.0f, 2);
  ASSERT_EQ(centres.size(), 1u);
  ExpectHole(m, centres[0].x, centres[0].y, cut, "grenade");
}

TEST(ProjectWeaponsTest, AClusterBombAndItsBombletsCutTheirTablesHoles) {
  Match m;
  const auto [cut, bomblet] = TableCuts("ClusterBomb");
  EXPECT_FLOAT_EQ(m.Params(kWeaponClusterBomb).Subround.fRadiusLandscapeCut, bomblet);
  const std::vector<XVector3> centres = FireAtTheLand(m, kWeaponClusterBomb, 0.0f, 1);
  ASSERT_GE(centres.size(), 2u);
  ExpectHole(m, centres[0].x, centres[0].y, cut, "cluster bomb");
  for (size_t i = 1; i < centres.size(); ++i) ExpectHole(m, centres[i].x, centres[i].y, bomblet, "bomblet");
}

// A direct-fire round of the weapon launched at the point, turned to the rotation.
Round* LaunchAt(Match& m, int32_t weapon, const XVector3& at, float rotation) {
  Round* r = m.weapons->TakeRoundForWeapon(weapon);
  EXPECT_NE(r, nullptr);
  r->ResetRound(m.Now(), at, 0, true, false);
  r->SetRotation(XVector3{0.0f, 0.0f, rotation}, true, false);
  return r;
}

TEST(ProjectWeaponsTest, AShotgunBlastCutsItsTablesHoleWhereItsRayStrikes) {
  Match m;
  const float cut = TableCuts("Shotgun").first;
  EXPECT_FLOAT_EQ(m.Params(kWeaponShotgun).Round.fRadiusLandscapeCut, cut);
  const XVector3 at{20.0f, m.ground + 10.0f, 0.0f};
  m.Hold(kWeaponShotgun, at.x, at.y, Weapon::kFacingRight, -45.0f);
  LaunchAt(m, kWeaponShotgun, at, kPi - kPi / 4.0f);  // down and to the right
  m.Tick();
  ASSERT_EQ(m.explosions->GetLiveCount(), 1u);
  const float x = m.explosions->GetLive(0).x, y = m.explosions->GetLive(0).y;
  EXPECT_NEAR(y, m.ground, 0.5f);
  ExpectHole(m, x, y, cut, "shotgun");
}

TEST(ProjectWeaponsTest, AnUziBulletsHoleAndTheTorchsTunnelKeepTheirOwnRadii) {
  Match m;
  m.Params(kWeaponUzi).fSpreadAngle = 0.0f;
  const XVector3 above{20.0f, m.ground + 10.0f, 0.0f};
  m.Hold(kWeaponUzi, above.x, above.y, Weapon::kFacingRight, -90.0f);
  LaunchAt(m, kWeaponUzi, above, kPi / 2.0f);
  m.Tick(5);  // the first bullet, straight down
  ExpectHole(m, above.x, m.ground, UziRound::kHoleRadius, "uzi");
  const XVector3 tip{40.0f, m.ground - 3.0f, 0.0f};
  BlowTorchRound* torch = static_cast<BlowTorchRound*>(LaunchAt(m, kWeaponBlowTorch, tip, 0.0f));
  torch->SetCutPosition(tip);
  m.Tick();
  ExpectHole(m, tip.x, tip.y, m.classes->GetClassParam(VunkClassMan::kBlowTourchCutOutRadius, MatchTest::kSoldier),
             "blow torch");
}

TEST(ProjectWeaponsTest, APetrolBombCutsItsTablesHoleWhereItShatters) {
  Match m;
  const float cut = TableCuts("PetrolBomb").first;
  const std::vector<XVector3> centres = FireAtTheLand(m, kWeaponPetrolBomb, -60.0f, 3);
  ASSERT_EQ(centres.size(), 1u);
  ExpectHole(m, centres[0].x, centres[0].y, cut, "petrol bomb");
}

TEST(ProjectWeaponsTest, AMineCutsItsTablesHoleWhenSetOff) {
  Match m;
  const float cut = TableCuts("Mine").first;
  m.Block(0, 256, 40);
  m.ground = m.Land().GetPixelToLandY(40);
  m.soldier->SetPosition(true, 5.0f, 80.0f);
  m.heavy->SetPosition(true, 55.0f, 80.0f);
  m.weapons->PlaceMine(XVector3{30.0f, m.ground, 0.0f}, 2, 0.0f);
  MineRound* mine = dynamic_cast<MineRound*>(m.weapons->GetMine(0));
  ASSERT_NE(mine, nullptr);
  mine->TriggerOnContact(false);
  for (int i = 0; i < 10 && m.explosions->GetLiveCount() == 0; ++i) m.Tick();
  ASSERT_EQ(m.explosions->GetLiveCount(), 1u);
  ExpectHole(m, m.explosions->GetLive(0).x, m.explosions->GetLive(0).y, cut, "mine");
}

TEST(ProjectWeaponsTest, ThePunchProdBatVirusAndGasCutNothing) {
  for (const int32_t weapon : {kWeaponFirePunch, kWeaponProd, kWeaponBaseballBat, kWeaponNorasVirus, kWeaponGasPump}) {
    Match m;
    const XVector3 at{20.0f, m.ground + 1.0f, 0.0f};  // hard by the land
    m.Hold(weapon, at.x, at.y, Weapon::kFacingRight, -30.0f);
    const uint32_t land = m.LandPixels();
    LaunchAt(m, weapon, at, kPi - kPi / 6.0f);
    m.Tick(60);
    EXPECT_EQ(m.LandPixels(), land) << weapon;
  }
}

// --- The walkers and the concrete donkey ---------------------------------------------------------

// The weapon's walker launched on the deep land of FireAtTheLand, set off by what the case does
// once it walks; the centre of its explosion (none: the origin).
XVector3 WalkerExplosion(Match& m, int32_t weapon, const std::function<void(Round&)>& setOff) {
  m.Block(0, 256, 40);
  m.Block(0, 8, 0);
  m.Block(248, 256, 0);
  m.ground = m.Land().GetPixelToLandY(40);
  m.soldier->SetPosition(true, 5.0f, 80.0f);
  m.heavy->SetPosition(true, 55.0f, 80.0f);
  m.Hold(weapon, 30.0f, m.ground + 4.5f, Weapon::kFacingRight, 0.0f);
  Round* r = m.weapons->TakeRoundForWeapon(weapon);
  if (weapon == kWeaponConcreteDonkey) r = m.weapons->GetPoolEntity(WeaponMan::kConcreteDonkey);
  EXPECT_NE(r, nullptr);
  if (!r) return XVector3{0.0f, 0.0f, 0.0f};
  r->ResetRound(m.Now(), XVector3{30.0f, m.ground + 4.5f, 0.0f}, 0, false, false);
  m.Tick(40);
  setOff(*r);
  for (int i = 0; i < 200 && m.explosions->GetLiveCount() == 0; ++i) m.Tick();
  EXPECT_GT(m.explosions->GetLiveCount(), 0u) << weapon;
  if (m.explosions->GetLiveCount() == 0) return XVector3{0.0f, 0.0f, 0.0f};
  return XVector3{m.explosions->GetLive(0).x, m.explosions->GetLive(0).y, 0.0f};
}

TEST(ProjectWeaponsTest, TheWalkersAndTheDonkeyCutTheirTablesHoles) {
  struct Case {
    const char* row;
    int32_t weapon;
    std::function<void(Round&)> setOff;
  };
  const auto fuse = [](Round& r) { r.SetFuseTime(TaskMan::CurrentGameTime() + 20); };
  const Case cases[] = {
      {"Sheep", kWeaponSheep, [](Round& r) { static_cast<SheepRound&>(r).OnFireButton(true); }},
      {"SuperSheep", kWeaponSuperSheep, fuse},
      {"OldWoman", kWeaponOldWoman, fuse},
      {"BuffaloOfLies", kWeaponBuffaloOfLies, fuse},
      {"ConcreteDonkey", kWeaponConcreteDonkey, [](Round& r) { r.SetAtRest(true); }},
  };
  for (const Case& c : cases) {
    Match m;
    const float cut = TableCuts(c.row).first;
    // The super sheep flies with the sheep's record.
    EXPECT_FLOAT_EQ(m.Params(c.weapon == kWeaponSuperSheep ? kWeaponSheep : c.weapon).Round.fRadiusLandscapeCut, cut)
        << c.row;
    const XVector3 at = WalkerExplosion(m, c.weapon, c.setOff);
    ExpectHole(m, at.x, at.y, cut, c.row);
  }
}

}  // namespace
