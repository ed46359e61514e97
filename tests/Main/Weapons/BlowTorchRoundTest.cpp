// The blow torch in the headless match: what its launch starts, the damage every "DamageDelay"
// ticks and the push on every tick, crates only woken, nothing before the tip is placed, the
// tunnel's radius, the cards' hook on the damage, and the end of the use.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "DirectFireFixture.h"
#include "MatchFixture.h"
#include "VunksVUD/Weapons/BlowTorchRound.h"
#include "VunksVUD/World/BaseSound.h"

namespace {

using DirectFireTest::Bodies;
using DirectFireTest::Launch;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr uint32_t kBarrel = CollisionRecord::kTypeBarrel;

XVector3 Tip(const Match& m) { return XVector3{60.0f, m.ground + 30.0f, 0.0f}; }

BlowTorchRound* Light(Match& m) { return Launch<BlowTorchRound>(m, kWeaponBlowTorch, Tip(m), 0.0f); }

TEST_F(MatchWorld, ALaunchStartsTheVunksTorchTheHissAndTheTallies) {
  Match& m = M();
  m.TakePlayed();
  BlowTorchRound* torch = Light(m);
  EXPECT_TRUE(torch->IsActive());
  EXPECT_FALSE(torch->IsCutting());
  EXPECT_EQ(m.soldier->GetState(), Vunk::kStateBlowTorch);
  EXPECT_TRUE(torch->GetTorchSound()->IsPlaying());
  EXPECT_EQ(m.stats.GetTurnStats().utilityPoints, 5u);
  EXPECT_EQ(m.stats.GetTurnStats().passivePoints, 3u);
  EXPECT_EQ(m.PendingActivities(), 1u);
  // The Vunk's end of the use, through the weapon manager.
  m.weapons->EndBlowTorch();
  EXPECT_FALSE(torch->IsActive());
  EXPECT_FALSE(torch->GetTorchSound()->IsPlaying());
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(MatchWorld, WithADamageDelayOfSixTheTorchHurtsEverySixthTickAndPushesOnEveryTick) {
  Match& m = M();
  ASSERT_EQ(m.Params(kWeaponBlowTorch).iDamageDelay, 6);
  ASSERT_EQ(m.Params(kWeaponBlowTorch).Round.fMaxDamage, 1.0f);
  const float push = m.Params(kWeaponBlowTorch).Round.fMaxPush;
  Bodies bodies;
  const XVector3 tip = Tip(m);
  CollidableEntity* a = bodies.Add(kBarrel, tip.x + 1.0f, tip.y, 0.5f);
  CollidableEntity* b = bodies.Add(kBarrel, tip.x - 1.0f, tip.y, 0.5f);  // both touch it on a damage tick
  BlowTorchRound* torch = Light(m);
  std::vector<int32_t> hurt;
  for (int tick = 1; tick <= 14; ++tick) {
    torch->SetCutPosition(tip);
    m.Tick();
    hurt.push_back(a->GetPendingDamage());
    EXPECT_EQ(b->GetPendingDamage(), a->GetPendingDamage()) << tick;
    EXPECT_NEAR(a->GetVelocity().x, push * static_cast<float>(tick), 1e-3f) << tick;
    EXPECT_NEAR(b->GetVelocity().x, -push * static_cast<float>(tick), 1e-3f) << tick;
  }
  EXPECT_EQ(hurt, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3}));
}

TEST_F(MatchWorld, ACrateTouchingTheTorchIsOnlyWoken) {
  Match& m = M();
  Bodies bodies;
  const XVector3 tip = Tip(m);
  CollidableEntity* crate = bodies.Add(CollisionRecord::kTypeCrate, tip.x + 1.0f, tip.y, 0.5f);
  crate->SetAtRest(true);
  BlowTorchRound* torch = Light(m);
  torch->SetCutPosition(tip);
  m.Tick();
  EXPECT_FALSE(crate->IsAtRest());
  EXPECT_EQ(crate->GetVelocity().x, 0.0f);
  EXPECT_EQ(crate->GetPendingDamage(), 0);
}

TEST_F(MatchWorld, BeforeTheTipIsPlacedTheTorchNeitherCutsNorHurts) {
  Match& m = M();
  Bodies bodies;
  const XVector3 tip{60.0f, m.ground - 5.0f, 0.0f};  // in the land
  CollidableEntity* body = bodies.Add(kBarrel, tip.x + 1.0f, tip.y, 0.5f);
  const uint32_t land = m.LandPixels();
  BlowTorchRound* torch = Launch<BlowTorchRound>(m, kWeaponBlowTorch, tip, 0.0f);
  m.Tick(3);
  EXPECT_TRUE(torch->IsActive());
  EXPECT_EQ(m.LandPixels(), land);
  EXPECT_EQ(body->GetPendingDamage(), 0);
  EXPECT_EQ(body->GetVelocity().x, 0.0f);
  // Once placed it burns a tunnel of the class's radius.
  torch->SetCutPosition(tip);
  m.Tick();
  EXPECT_LT(m.LandPixels(), land);
  EXPECT_EQ(torch->GetCutRadius(), m.classes->GetClassParam(VunkClassMan::kBlowTourchCutOutRadius, MatchTest::kSoldier));
  EXPECT_FALSE(m.Land().IsLandAt(tip.x, tip.y));
  EXPECT_EQ(body->GetPendingDamage(), 1);
}

// A card that doubles the digging tools' damage (and, asked again, their cap).
class PowerCard : public BaseCard {
 public:
  bool IsTeamModReceiver(int32_t) override { return true; }
  bool ApplyExcavateDamageMod(int32_t& damage) override {
    asked.push_back(damage);
    damage = damage < INT_MAX / 2 ? damage * 2 : damage;
    return true;
  }
  std::vector<int32_t> asked;
};

TEST_F(MatchWorld, TheCardsChangeTheTorchsDamageAndThenItsCap) {
  Match& m = M();
  PowerCard card;
  m.cards.PlayObject(card, kCardPowerTools, 0);
  m.Params(kWeaponBlowTorch).iMaxDamageCap = 7;
  Bodies bodies;
  const XVector3 tip = Tip(m);
  CollidableEntity* body = bodies.Add(kBarrel, tip.x + 1.0f, tip.y, 0.5f);
  body->m_PendingDamage = 11;  // under the doubled cap of 14 by 3, which the doubled 2 stays within
  BlowTorchRound* torch = Light(m);
  torch->SetCutPosition(tip);
  m.Tick();
  EXPECT_EQ(card.asked, (std::vector<int32_t>{1, 7}));
  EXPECT_EQ(body->GetPendingDamage(), 13);
}

}  // namespace
