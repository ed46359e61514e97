// The explosion manager in the headless match: the live list with its activities and lifetimes,
// the fall-off of damage and push, the damage cap and the speed limit, how creatures and flames
// are pushed, the pooled effect and the sound, the backdrop's reaction, a full list, and the
// snapshot block.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/RandomSound.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

// A body that records the damage it is given and the pushes it takes.
class Target : public CollidableEntity {
 public:
  int32_t AddPendingDamage(int32_t amount, bool keep, bool noHurt) override {
    damages.push_back(amount);
    return CollidableEntity::AddPendingDamage(amount, keep, noHurt);
  }
  void ApplyImpulse(const XVector3& change) override {
    pushes.push_back(change);
    CollidableEntity::ApplyImpulse(change);
  }
  std::vector<int32_t> damages;
  std::vector<XVector3> pushes;
};

class ExplosionManTest : public MatchWorld {
 protected:
  // A body with a small record, centred at (x, y), at rest.
  Target* Body(float x, float y) {
    ZelPtr<Target> b(static_cast<Target*>(static_cast<IXSerializable*>(ZelFactory<Target>(CollidableEntity::StaticClass()))));
    b->Initialize();
    CollisionRecord r;
    r.type = CollisionRecord::kTypeBarrel;
    r.flags = CollisionRecord::kCollideLand;
    r.halfWidth = r.halfHeight = 0.1f;
    b->RegisterCollision(r);
    b->SetPosition(true, x, y);
    bodies.push_back(b);
    return b.Get();
  }
  void TearDown() override {
    for (auto& b : bodies) b->CleanUp();
    bodies.clear();
    MatchWorld::TearDown();
  }
  // A plain explosion at (x, y) of the given radii; no land cut.
  static ExplosionData Record(float x, float y) {
    ExplosionData r;
    r.fOuterRadiusDamage = 10.0f;
    r.fInnerRadiusDamage = 2.0f;
    r.fMaxDamage = 30.0f;
    r.fMinDamage = 6.0f;
    r.fOuterRadiusPush = 10.0f;
    r.fInnerRadiusPush = 2.0f;
    r.fMaxPush = 40.0f;
    r.fMinPush = 4.0f;
    r.fPosX = x;
    r.fPosY = y;
    r.eSource = SourceRound;
    return r;
  }
  ExplosionMan& E() { return *M().explosions; }

  std::vector<ZelPtr<Target>> bodies;
};

TEST_F(ExplosionManTest, LifetimesFollowTheRadiusWithinTwoAndFourSeconds) {
  struct Case {
    float radius;
    uint32_t lifetime;
  };
  M().Tick();  // the manager's clock is the last tick's time
  for (const Case c : {Case{4.0f, 2000}, Case{15.0f, 2000}, Case{30.0f, 3500}, Case{35.0f, 4000}, Case{40.0f, 4000}}) {
    ExplosionData r = Record(20.0f, 20.0f);
    r.fOuterRadiusDamage = c.radius;
    const uint32_t before = E().GetLiveCount();
    E().AddExplosion(&r, nullptr);
    const ExplosionMan::LiveExplosion& e = E().GetLive(before);
    EXPECT_EQ(e.endTime - M().Now(), c.lifetime) << c.radius;
    EXPECT_EQ(e.radius, c.radius);
  }
}

TEST_F(ExplosionManTest, DamageFallsOffFromTheInnerToTheOuterRadius) {
  M().Tick();  // the manager knows the time
  Target* inner = Body(22.0f, 20.0f);   // on the inner radius
  Target* outer = Body(30.0f, 20.0f);   // on the outer radius
  Target* middle = Body(20.0f, 26.0f);  // half way
  ExplosionData r = Record(20.0f, 20.0f);
  E().AddExplosion(&r, nullptr);
  EXPECT_EQ(inner->damages, std::vector<int32_t>{30});
  EXPECT_EQ(outer->damages, std::vector<int32_t>{6});
  EXPECT_EQ(middle->damages, std::vector<int32_t>{18});
  EXPECT_EQ(outer->GetPendingDamage(), 6);
}

TEST_F(ExplosionManTest, BeyondTheDamageButWithinThePushABodyIsOnlyPushed) {
  Target* b = Body(32.0f, 20.0f);
  ExplosionData r = Record(20.0f, 20.0f);
  r.fOuterRadiusPush = 15.0f;
  E().AddExplosion(&r, nullptr);
  EXPECT_TRUE(b->damages.empty());
  ASSERT_EQ(b->pushes.size(), 1u);
  EXPECT_GT(b->pushes[0].x, 0.0f);
  EXPECT_GT(b->pushes[0].y, 0.0f);  // every push is lifted
}

TEST_F(ExplosionManTest, TheDamageCapCountsThePendingDamage) {
  struct Case {
    int32_t pending, dealt;
  };
  for (const Case c : {Case{3, 2}, Case{7, 0}, Case{0, 5}}) {
    Target* b = Body(21.0f, 20.0f);
    b->m_PendingDamage = c.pending;
    ExplosionData r = Record(20.0f, 20.0f);
    r.iMaxDamageCap = 5;
    E().AddExplosion(&r, nullptr);
    EXPECT_EQ(b->damages, std::vector<int32_t>{c.dealt}) << c.pending;  // the call is made with 0 too
    b->SetCollisionEnabled(false);
  }
}

TEST_F(ExplosionManTest, ABodyAtTheCentreGoesStraightUpWithTheFullPush) {
  Target* b = Body(20.0f, 20.0f);
  ExplosionData r = Record(20.0f, 20.0f);
  E().AddExplosion(&r, nullptr);
  ASSERT_EQ(b->pushes.size(), 1u);
  EXPECT_FLOAT_EQ(b->pushes[0].x, 0.0f);
  EXPECT_FLOAT_EQ(b->pushes[0].y, 40.0f);
}

TEST_F(ExplosionManTest, AFastBodyIsNotPushedBeyondTheSpeedLimit) {
  Target* slow = Body(21.0f, 20.0f);
  Target* fast = Body(19.0f, 20.0f);
  fast->SetVelocity(30.0f, 0.0f);
  ExplosionData r = Record(20.0f, 20.0f);
  r.fPushSpeedLimit = 30.0f;
  E().AddExplosion(&r, nullptr);
  ASSERT_EQ(fast->pushes.size(), 1u);
  EXPECT_EQ(fast->pushes[0].x, 0.0f);  // the zero push is still delivered
  EXPECT_EQ(fast->pushes[0].y, 0.0f);
  ASSERT_EQ(slow->pushes.size(), 1u);
  EXPECT_GT(slow->pushes[0].y, 0.0f);
}

TEST_F(ExplosionManTest, AVunkIsThrownWithItsClassesPushScalar) {
  Match& m = M();
  struct Case {
    Vunk* vunk;
    float scalar;  // "WeaponPushScalar" of VunkClass.txt
  };
  for (const Case c : {Case{m.soldier, 1.0f}, Case{m.heavy, 0.6f}}) {
    const CollisionRecord* rec = c.vunk->GetCollisionRecord();
    ASSERT_NE(rec, nullptr);
    const float cx = c.vunk->GetPosition().x + rec->offset.x, cy = c.vunk->GetPosition().y + rec->offset.y;
    ExplosionData r = Record(cx, cy);
    r.fMaxDamage = r.fMinDamage = 0.0f;
    c.vunk->SetVelocity(0.0f, 0.0f, 0.0f);
    E().AddExplosion(&r, nullptr);
    // Thrown from rest: the velocity is the scaled push.
    EXPECT_EQ(c.vunk->GetState(), Vunk::kStateBlasted);
    EXPECT_FLOAT_EQ(c.vunk->GetVelocity().y, 40.0f * c.scalar);
    EXPECT_FLOAT_EQ(c.vunk->GetVelocity().x, 0.0f);
  }
}

TEST_F(ExplosionManTest, AFlameIsBlownNoFartherThanSixteen) {
  Flame* flame = M().weapons->GetFlame(0);
  ASSERT_NE(flame, nullptr);
  flame->Activate();
  struct Case {
    float push, blown;
  };
  for (const Case c : {Case{30.0f, 16.0f}, Case{10.0f, 10.0f}}) {
    // A burning flame at rest: the push is all its speed.
    flame->Restore(XVector3{20.0f, 20.0f, 0.0f}, 100, 3, 0, 1.0f);
    ExplosionData r = Record(20.0f, 20.0f);
    r.fMaxPush = c.push;
    E().AddExplosion(&r, nullptr);
    EXPECT_EQ(flame->GetState(), Flame::kStateFalling);
    const XVector3 v = flame->GetVelocity();
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), c.blown, 0.01f) << c.push;
  }
}

TEST_F(ExplosionManTest, OnlyGenericExplosionsStartAPooledEffect) {
  ExplosionData r = Record(20.0f, 20.0f);
  E().AddExplosion(&r, nullptr);
  EXPECT_EQ(E().GetNextEffect(), 0u);
  EXPECT_FALSE(E().GetEffect(0)->GetFlags() & BaseParticleEffect::kFlagStarted);
  r.eSource = SourceGeneric;
  E().AddExplosion(&r, nullptr);
  EXPECT_EQ(E().GetNextEffect(), 1u);
  EXPECT_TRUE(E().GetEffect(0)->GetFlags() & BaseParticleEffect::kFlagStarted);
  EXPECT_EQ(E().GetEffect(0)->GetPosition().x, 20.0f);
}

TEST_F(ExplosionManTest, TheSoundPlaysAgainOnlyAfterMoreThanAHundredMs) {
  Match& m = M();
  m.Tick();
  m.TakePlayed();
  E().PlayExplosionSound();
  // One of the three, chosen by the cosmetic generator.
  const std::vector<std::string> played = m.TakePlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].rfind("Misc/explosion_", 0), 0u) << played[0];
  struct Case {
    uint32_t gap;
    bool again;
  };
  for (const Case c : {Case{50, false}, Case{100, false}, Case{101, true}}) {
    m.tasks->SetGameTime(10000 * (c.gap + 1));
    m.Tick();
    E().PlayExplosionSound();
    const uint32_t first = E().GetLastSoundTime();
    m.tasks->SetGameTime(m.Now() + c.gap - 20);
    m.Tick();
    E().PlayExplosionSound();
    EXPECT_EQ(E().GetLastSoundTime() != first, c.again) << c.gap;
  }
}

TEST_F(ExplosionManTest, EntriesExpireWithTheirActivitiesAndAMovedEntryWaitsATick) {
  Match& m = M();
  ExplosionData small = Record(20.0f, 20.0f);
  small.fOuterRadiusDamage = 4.0f;  // 2000 ms
  E().AddExplosion(&small, nullptr);
  E().AddExplosion(&small, nullptr);
  ExplosionData big = Record(20.0f, 20.0f);
  big.fOuterRadiusDamage = 40.0f;  // 4000 ms
  E().AddExplosion(&big, nullptr);
  EXPECT_EQ(m.PendingActivities(), 3u);
  const uint32_t idOfSlot0 = E().GetLive(0).entityId;
  // Both small ones end on one tick: the big one moves into slot 0, the second small one is
  // looked at in slot 1 and ends; slot 0's own end waits.
  while (E().GetLiveCount() == 3) m.Tick();
  EXPECT_EQ(E().GetLiveCount(), 1u);
  EXPECT_EQ(E().GetLive(0).radius, 40.0f);
  EXPECT_EQ(E().GetLive(0).entityId, idOfSlot0);  // the slot keeps its id
  EXPECT_EQ(m.activities->GetActivity(0).owner, static_cast<int32_t>(idOfSlot0));
  EXPECT_EQ(m.PendingActivities(), 1u);
  m.Tick(100);
  EXPECT_EQ(E().GetLiveCount(), 0u);
  EXPECT_EQ(m.PendingActivities(), 0u);
}

TEST_F(ExplosionManTest, OfTwoEntriesDueOnOneTickTheMovedOneExpiresOnTheNext) {
  Match& m = M();
  ExplosionData a = Record(20.0f, 20.0f);
  a.fOuterRadiusDamage = 4.0f;
  E().AddExplosion(&a, nullptr);
  E().AddExplosion(&a, nullptr);
  const uint32_t due = E().GetLive(0).endTime;
  while (m.Now() < due) m.Tick();
  EXPECT_EQ(E().GetLiveCount(), 1u);  // slot 0 expired; the last entry moved into it
  m.Tick();
  EXPECT_EQ(E().GetLiveCount(), 0u);
}

TEST_F(ExplosionManTest, AHeavyExplosionMakesTheBackdropReact) {
  // The backdrop built as the match builds it.
  BackgroundMan& background = *M().background;
  background.Initialize();
  background.LogicUpdate(0);
  ASSERT_NE(background.GetBackground(), nullptr);
  const BaseBackground& backdrop = *background.GetBackground();
  Target* b = Body(20.0f, 20.0f);
  ExplosionData r = Record(20.0f, 20.0f);
  r.fMaxDamage = 59.0f;
  EXPECT_FLOAT_EQ(E().DamageAndPush(&r, nullptr), 59.0f);
  EXPECT_EQ(backdrop.GetRequestedEvent(), -1);
  r.fMaxDamage = 60.0f;
  EXPECT_FLOAT_EQ(E().DamageAndPush(&r, nullptr), 60.0f);
  EXPECT_EQ(backdrop.GetRequestedEvent(), 2);
  EXPECT_TRUE(backdrop.IsPending());
  (void)b;
}

TEST_F(ExplosionManTest, TheExplodingBodyAndPausedBodiesAreLeftOut) {
  Target* self = Body(20.0f, 20.0f);
  Target* paused = Body(21.0f, 20.0f);
  paused->SetPaused(true);
  ExplosionData r = Record(20.0f, 20.0f);
  E().AddExplosion(&r, self);
  EXPECT_TRUE(self->damages.empty());
  EXPECT_TRUE(paused->damages.empty());
}

TEST_F(ExplosionManTest, ALandCutMakesAHole) {
  Match& m = M();
  const uint32_t before = m.LandPixels();
  ExplosionData r = Record(30.0f, m.ground);
  r.fRadiusLandscapeCut = 5.0f;
  E().AddExplosion(&r, nullptr);
  EXPECT_LT(m.LandPixels(), before);
  EXPECT_FALSE(m.Land().IsLandAt(30.0f, m.ground - 1.0f));
}

TEST_F(ExplosionManTest, AFullListExpiresTheEntryDueFirstAndStillExplodes) {
  Match& m = M();
  ExplosionData r = Record(20.0f, 20.0f);
  r.fOuterRadiusDamage = 40.0f;
  for (uint32_t i = 0; i < ExplosionMan::kMaxLive; ++i) {
    m.tasks->SetGameTime(m.Now() + 20);
    m.explosions->LogicUpdate(m.Now());
    r.fOuterRadiusDamage = i == 17 ? 4.0f : 40.0f;  // this one is due first
    E().AddExplosion(&r, nullptr);
  }
  EXPECT_EQ(E().GetLiveCount(), 80u);
  EXPECT_EQ(m.activities->GetPendingCount(), 32u);  // 32 tracked, the rest refused but counted
  EXPECT_EQ(m.PendingActivities(), 80u);
  Target* b = Body(21.0f, 20.0f);
  r.fOuterRadiusDamage = 40.0f;
  E().AddExplosion(&r, nullptr);
  EXPECT_EQ(E().GetLiveCount(), 80u);
  EXPECT_EQ(b->damages.size(), 1u);
  for (uint32_t i = 0; i < 80; ++i) EXPECT_NE(E().GetLive(i).radius, 4.0f) << i;
  m.Tick(300);
  EXPECT_EQ(E().GetLiveCount(), 0u);
  EXPECT_EQ(m.PendingActivities(), 0u);  // every activity, refused or not, went back
}

TEST_F(ExplosionManTest, TheSnapshotBlockAndARefusedRestore) {
  ExplosionData r = Record(20.0f, 21.0f);
  r.fOuterRadiusDamage = 12.5f;
  r.eSource = SourceGeneric;
  E().AddExplosion(&r, nullptr);
  EXPECT_EQ(E().GetDataSize(), 2577u);
  std::vector<uint8_t> bytes(2577 + 4, 0xEE);
  EXPECT_EQ(E().SnapshotTo(bytes.data()), 2577u);
  EXPECT_EQ(bytes[2577], 0xEE);
  SnapshotReader read(bytes.data(), 2577);
  EXPECT_EQ(read.U32(), E().GetLive(0).entityId);
  EXPECT_EQ(read.F32(), 12.5f);
  EXPECT_EQ(read.F32(), 20.0f);
  EXPECT_EQ(read.F32(), 21.0f);
  EXPECT_EQ(read.F32(), 0.0f);
  EXPECT_EQ(read.I32(), 0);
  read.Skip(2560 - 24);
  EXPECT_EQ(read.U32(), 1u);  // count
  EXPECT_EQ(read.U32(), 1u);  // next effect

  std::vector<uint8_t> again(2577);
  EXPECT_EQ(E().RestoreFrom(bytes.data()), 2577u);
  E().SnapshotTo(again.data());
  EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));

  std::vector<uint8_t> bad = bytes;
  bad[2560] = 81;  // count
  EXPECT_EQ(E().RestoreFrom(bad.data()), 0u);
  EXPECT_EQ(E().GetLiveCount(), 1u);
  bad = bytes;
  bad[2564] = 80;  // next effect
  EXPECT_EQ(E().RestoreFrom(bad.data()), 0u);
  EXPECT_EQ(E().GetNextEffect(), 1u);
}

}  // namespace
