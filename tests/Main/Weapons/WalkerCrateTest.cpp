// Crates and barrels a walker touches: the sheep and the buffalo hand a crate to the current
// Vunk and keep their speed (the buffalo's health crate heals at once), a walking sheep leaves
// a barrel alone, and a test shot collects nothing.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Weapons/BuffaloRound.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "WalkerFixture.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;
using WalkerTest::Launch;
using WalkerTest::Open;

// Puts a crate or barrel beside a launched walker and calls the walker's OnCollision directly, so
// the outcome doesn't hang on the two really meeting. CrateWorld creates the crate manager under
// the match's root task, and Near takes a crate of a kind from it and places it by the walker.
// Each test lets the match tick first, so that the walker has moved on from its launch when its
// position is read.
struct CrateWorld {
  explicit CrateWorld(Match& m)
      : crates(static_cast<CrateMan*>(TaskMan::CreateChildTask(m.root.Get(), CLSID_CrateMan, "CrateMan", "Test"))) {}
  // Gives null, with a failed expectation, when there is no manager or it has no crate to hand
  // out; callers assert on the result before they use it.
  Crate* Near(uint32_t kind, const XVector3& at) {
    Crate* c = crates ? crates->TakeCrate(kind) : nullptr;
    EXPECT_NE(c, nullptr);
    if (!c) return nullptr;
    c->InitType(0, 25);
    c->PlaceAt(at.x + 1.0f, at.y + 1.0f, true);
    return c;
  }
  CrateMan* crates;
};

TEST_F(MatchWorld, AWalkerHandsTheCratesItTouchesToTheCurrentVunkAndKeepsItsSpeed) {
  for (int32_t weapon : {kWeaponSheep, kWeaponBuffaloOfLies}) {
    Match m;
    WalkerTest::Widen(m);
    CrateWorld world(m);
    ASSERT_NE(world.crates, nullptr);
    Round* r = weapon == kWeaponSheep ? static_cast<Round*>(Launch<SheepRound>(m, weapon, Open(m), m.ground, true))
                                      : static_cast<Round*>(Launch<BuffaloRound>(m, weapon, Open(m), m.ground, true));
    ASSERT_NE(r, nullptr);
    m.Tick(60);
    m.soldier->AddPendingDamage(0);
    // Read before the collision, so that a rise can be put down to the crate alone.
    const int32_t health = m.soldier->GetHealth();
    Crate* crate = world.Near(CrateMan::kHealth, r->GetPosition());
    ASSERT_NE(crate, nullptr);
    // The velocity passed in is 20 across and -1 upwards, and the walker must carry exactly these
    // values afterwards.
    const XVector3 v{0.4f / 0.02f, -1.0f, 0.0f};
    r->OnCollision(crate, v);
    EXPECT_EQ(r->GetVelocity().x, v.x) << weapon;
    EXPECT_EQ(r->GetVelocity().y, v.y) << weapon;
    EXPECT_TRUE(r->IsActive()) << weapon;
    // Both a crate still being removed and one already out of use count as collected.
    EXPECT_TRUE(crate->IsRemoving() || !crate->IsInUse()) << weapon;
    // The buffalo's crate is applied at once.
    if (weapon == kWeaponBuffaloOfLies) {
      EXPECT_GT(m.soldier->GetHealth(), health);
    }
  }
}

TEST_F(MatchWorld, AWalkingSheepLeavesABarrelAloneAndATestShotCollectsNothing) {
  Match m;
  WalkerTest::Widen(m);
  CrateWorld world(m);
  SheepRound* s = Launch<SheepRound>(m, kWeaponSheep, Open(m), m.ground, true);
  m.Tick(60);
  // The barrel rule is tested for the walking state, so a sheep in another state must stop the
  // test here.
  ASSERT_EQ(s->GetState(), SheepRound::kStateWalking);
  Crate* barrel = world.Near(CrateMan::kBarrel, s->GetPosition());
  ASSERT_NE(barrel, nullptr);
  s->OnCollision(barrel, XVector3{0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(s->IsActive());
  // An end time of 0 shows that the touch started no explosion effect.
  EXPECT_EQ(s->GetExplosionEffectEnd(), 0u);
  EXPECT_FALSE(barrel->IsRemoving());

  Crate* crate = world.Near(CrateMan::kWeapon, s->GetPosition());
  ASSERT_NE(crate, nullptr);
  // The flag turns the same live sheep into a test shot, so nothing but the flag can explain why
  // the crate stays.
  s->SetFlags(s->GetFlags() | Round::kSimulated);
  s->OnCollision(crate, XVector3{0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(crate->IsRemoving());
  s->SetFlags(s->GetFlags() & ~Round::kSimulated);
}

}  // namespace
