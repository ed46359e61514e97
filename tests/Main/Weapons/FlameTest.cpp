// The flames and the petrol bomb in the headless match: the fan of SpawnFlames and the flames'
// lifespans, the recycling of the oldest flame, water and end turns, burning a Vunk, the
// knock-back by an explosion, the bomb's skip off the water and the snapshot blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/PetrolBombRound.h"
#include "VunksVUD/World/BaseParticleEffect.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::Match;
using MatchTest::MatchWorld;

constexpr float kPi = 3.14159265f;

// The flames in use, in the order of their pool slots. In a new match this is also the order in
// which they were spawned, which lets the tests compare flame i with entry i of a table.
std::vector<Flame*> Lit(Match& m) {
  std::vector<Flame*> lit;
  for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i)
    if (Flame* f = m.weapons->GetFlame(i); f && f->IsInUse()) lit.push_back(f);
  return lit;
}

TEST_F(MatchWorld, FlamesLeaveInAnEvenUpwardFanAtRandomSpeeds) {
  struct Case {
    uint32_t count;
    std::vector<float> degrees;  // from the vertical, towards -x positive
  };
  // Two flames stand 40 degrees apart and five stand 20 apart, in both cases centred on the
  // vertical. The first flame leaves towards +x, which counts as negative here.
  for (const Case& c : {Case{1, {0.0f}}, Case{2, {-20.0f, 20.0f}}, Case{5, {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}}}) {
    // A new match for each case empties the flame pool. The reference from M() has to be fetched
    // after this, since the old match is gone.
    TearDown();
    SetUp();
    Match& m = M();
    DrawTrace trace;
    const XVector3 base{1.0f, 2.0f, 0.0f};
    m.weapons->SpawnFlames(c.count, XVector3{30.0f, 40.0f, 0.0f}, base, 3);
    // One draw for each flame. A different number would shift the random sequence for everything
    // drawn after it.
    EXPECT_EQ(trace.Count("WeaponMan::SpawnFlames -- fRand"), c.count);
    const std::vector<Flame*> lit = Lit(m);
    ASSERT_EQ(lit.size(), c.count);
    for (uint32_t i = 0; i < c.count; ++i) {
      const XVector3 v = lit[i]->GetVelocity();
      // The flames carry the base velocity on top of their own, so it is taken off before speed
      // and angle are measured. A flame of speed 10 at -20 degrees has about (3.42, 9.40) of its
      // own and moves at (4.42, 11.40).
      const float dx = v.x - base.x, dy = v.y - base.y;
      const float speed = std::sqrt(dx * dx + dy * dy);
      EXPECT_GE(speed, 9.0f - 1e-4f);
      EXPECT_LE(speed, 11.0f + 1e-4f);
      // The arguments are swapped against the usual atan2(y, x), so that 0 is straight up and -x
      // is positive.
      EXPECT_NEAR(std::atan2(-dx, dy) * 180.0f / kPi, c.degrees[i], 0.05f) << c.count << " " << i;
      EXPECT_EQ(lit[i]->GetState(), Flame::kStateFalling);
      EXPECT_NE(lit[i]->GetActivityId(), ActivityMan::kNoActivity);
    }
  }
}

TEST_F(MatchWorld, AFlameKindGivesTheLifespansInTurns) {
  struct Case {
    uint32_t kind;
    std::vector<uint32_t> lifespans;
  };
  // Kind 0 (a script fire without a kind) burns the default 3 turns, not none.
  for (const Case& c : {Case{0, {3, 3}}, Case{7, {7, 7}}, Case{101, {1, 1, 1, 1}}, Case{103, {2, 3, 3, 2, 3, 3}},
                        Case{105, {2, 5, 5, 2, 5, 5}}}) {
    TearDown();
    SetUp();
    Match& m = M();
    m.weapons->SpawnFlames(static_cast<uint32_t>(c.lifespans.size()), XVector3{30.0f, 40.0f, 0.0f},
                           XVector3{0.0f, 0.0f, 0.0f}, c.kind);
    const std::vector<Flame*> lit = Lit(m);
    ASSERT_EQ(lit.size(), c.lifespans.size());
    // The turn counter of a new match reads 0, so the end turn equals the lifespan.
    for (size_t i = 0; i < lit.size(); ++i) EXPECT_EQ(lit[i]->GetEndTurn(), c.lifespans[i]) << c.kind << " " << i;
    // A flame whose end turn were already reached would go out in its first update, so one tick is
    // enough to show it.
    m.Tick();
    EXPECT_EQ(Lit(m).size(), c.lifespans.size()) << c.kind;  // none goes out at once
  }
}

TEST_F(MatchWorld, FortyFlamesWithThirtyBurningRecycleTheOldestOneByOne) {
  Match& m = M();
  // These thirty fill the pool, so each later flame has to take over a burning one.
  m.weapons->SpawnFlames(30, XVector3{30.0f, 40.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f}, 3);
  const uint32_t first = m.Now();
  // Moves the clock on, so that the spawn times of the two batches differ.
  m.Tick();
  DrawTrace trace;
  m.weapons->SpawnFlames(10, XVector3{30.0f, 40.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f}, 3);
  EXPECT_EQ(trace.Count("WeaponMan::SpawnFlames -- fRand"), 10u);
  EXPECT_EQ(Lit(m).size(), 30u);
  // The first thirty are all equally old, and among equals the lowest slot goes first: slots 0 to
  // 9 carry the new time, the rest still the old one.
  for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i)
    EXPECT_EQ(m.weapons->GetFlame(i)->GetSpawnTime(), i < 10 ? m.Now() : first) << i;
  // Slots 0 to 9 are now the youngest, so the search has to pass over them.
  EXPECT_EQ(m.weapons->TakeFlame(), m.weapons->GetFlame(10));  // the next oldest
}

TEST_F(MatchWorld, AFlameGoesOutInTheWaterAndAtItsEndTurn) {
  Match& m = M();
  m.TakePlayed();
  Flame* wet = m.weapons->GetFlame(0);
  wet->Activate();
  // The end turn of 100 is far off, so it is the water that puts this flame out.
  wet->Restore(XVector3{30.0f, m.ground + 3.0f, 0.0f}, 100, 3, m.Now(), 1.0f);
  Flame* old = m.weapons->GetFlame(1);
  old->Activate();
  old->Restore(XVector3{40.0f, m.ground, 0.0f}, 0, 3, m.Now(), 1.0f);  // the turn counter reads 0
  m.water->SetWaterLevel(m.ground - 1.0f);  // level + 5 above the wet flame only
  m.Tick();
  EXPECT_FALSE(wet->IsInUse());
  EXPECT_FALSE(old->IsInUse());
  // A flame that goes out is moved far off the map and gives up its activity, so it no longer
  // holds the turn.
  EXPECT_EQ(wet->GetPosition().x, -999.0f);
  EXPECT_EQ(wet->GetActivityId(), ActivityMan::kNoActivity);
  EXPECT_TRUE(m.Played("Fire_Hiss"));
}

TEST_F(MatchWorld, AVunkInAFlameIsThrownEveryCheckAndBurntOnceASecondThreeTimes) {
  Match& m = M();
  Flame* flame = m.weapons->GetFlame(0);
  flame->Activate();
  const XVector3 at = m.soldier->GetPosition();
  // The 3 is the number of damaging checks the flame has left; the last of them puts it out.
  flame->Restore(at, 100, 3, m.Now(), 1.0f);
  std::vector<uint32_t> damagedAt, thrownAt;
  int32_t damage = m.soldier->GetPendingDamage();
  const uint32_t start = m.Now();
  // 200 ticks of 20 ms are 4 seconds, enough for three burns a second apart; the limit only keeps
  // a flame that never goes out from hanging the test.
  for (int i = 0; i < 200 && flame->IsInUse(); ++i) {
    // The Vunk stays in the fire.
    m.soldier->SetPosition(true, at.x, at.y);
    // With the velocity cleared before each tick, an upward speed after it means that the Vunk was
    // thrown in this very tick.
    m.soldier->SetVelocity(0.0f, 0.0f, 0.0f);
    m.Tick();
    if (m.soldier->GetVelocity().y > 0.0f) thrownAt.push_back(m.Now() - start);
    if (m.soldier->GetPendingDamage() != damage) {
      // The damage stays pending and adds up during the whole test, so each burn shows as a step
      // of 3.
      EXPECT_EQ(m.soldier->GetPendingDamage() - damage, 3);
      damage = m.soldier->GetPendingDamage();
      damagedAt.push_back(m.Now() - start);
    }
  }
  ASSERT_EQ(damagedAt.size(), 3u);
  EXPECT_EQ(damagedAt[1] - damagedAt[0], 1000u);
  EXPECT_EQ(damagedAt[2] - damagedAt[1], 1000u);
  EXPECT_FALSE(flame->IsInUse());  // the third damaging check put it out
  // Between the first and the third burn lie 2000 ms, which at one check every 200 ms makes 11
  // throws, both ends counted.
  ASSERT_GE(thrownAt.size(), 10u);
  for (size_t i = 1; i < thrownAt.size(); ++i) EXPECT_EQ(thrownAt[i] - thrownAt[i - 1], 200u) << i;
}

// Flames hurt the Vunks of team 0 twice as much.
class HotCard : public BaseCard {
 public:
  // The damage is changed in place through the reference: a flame's 3 becomes 6.
  bool ApplyVunkFlameDamageMod(uint32_t& damage) override { damage *= 2; return true; }
  bool IsTeamModReceiver(int32_t team) override { return team == 0; }
};

TEST_F(MatchWorld, ABodyWithPendingDamageTakesNoContactDamageFromAFlame) {
  Match& m = M();
  HotCard card;
  m.cards.PlayObject(card, kCardWickerVunk, 0);
  Flame* flame = m.weapons->GetFlame(0);
  flame->Activate();
  flame->Restore(XVector3{30.0f, m.ground, 0.0f}, 100, 3, m.Now(), 1.0f);
  // The heavy already has damage waiting, so the flame's contact must leave it at 5 and not raise
  // it to 8.
  m.heavy->AddPendingDamage(5);
  flame->OnCollision(m.heavy, XVector3{0.0f, 0.0f, 0.0f});
  EXPECT_EQ(m.heavy->GetPendingDamage(), 5);
  flame->OnCollision(m.soldier, XVector3{0.0f, 0.0f, 0.0f});
  // 3 from the flame, doubled by the card because the soldier is in team 0.
  EXPECT_EQ(m.soldier->GetPendingDamage(), 6);  // the card's team
  // Applying clears what was pending, so the next contact counts again. It gives the plain 3, as
  // the card does not cover the heavy's team.
  m.heavy->ApplyPendingDamage();
  flame->OnCollision(m.heavy, XVector3{0.0f, 0.0f, 0.0f});
  EXPECT_EQ(m.heavy->GetPendingDamage(), 3);
}

TEST_F(MatchWorld, AnExplosionKnocksABurningFlameBackIntoItsFall) {
  Match& m = M();
  Flame* flame = m.weapons->GetFlame(0);
  flame->Activate();
  flame->Restore(XVector3{30.0f, m.ground, 0.0f}, 100, 3, m.Now(), 1.0f);
  // Gives the flame time to settle on the ground; the assertion below makes sure that the blast
  // meets a burning flame.
  for (int i = 0; i < 20; ++i) m.Tick();
  ASSERT_EQ(flame->GetState(), Flame::kStateBurning);
  flame->Blast(XVector3{0.0f, 12.0f, 0.0f});
  EXPECT_EQ(flame->GetState(), Flame::kStateFalling);
  EXPECT_FLOAT_EQ(flame->GetVelocity().y, 12.0f);
  flame->Blast(XVector3{0.0f, 12.0f, 0.0f});  // a falling flame is not pushed again
  // Still 12 and not 24: the second push was not added.
  EXPECT_FLOAT_EQ(flame->GetVelocity().y, 12.0f);
  // Clears the log, so that the ignition sound found at the end belongs to this landing.
  m.TakePlayed();
  for (int i = 0; i < 300 && flame->GetState() != Flame::kStateBurning; ++i) m.Tick();
  EXPECT_EQ(flame->GetState(), Flame::kStateBurning);
  EXPECT_TRUE(flame->IsAtRest());
  EXPECT_TRUE(m.Played("Petrol_Bomb_Ignite_1"));
}

TEST_F(MatchWorld, TheTurnStopsAndResumesOnlyTheBurningFlames) {
  Match& m = M();
  m.weapons->SpawnFlames(1, XVector3{30.0f, 40.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f}, 3);
  // No tick has run since the spawn, so this flame is still in the air. It took slot 0, which is
  // why the burning one is set up in slot 1.
  Flame* falling = Lit(m)[0];
  Flame* burning = m.weapons->GetFlame(1);
  burning->Activate();
  burning->Restore(XVector3{40.0f, m.ground, 0.0f}, 100, 3, m.Now(), 1.0f);
  m.weapons->StopBurningFlames();
  EXPECT_EQ(burning->GetBurnWindowEnd(), 0u);
  EXPECT_EQ(burning->GetActivityId(), ActivityMan::kNoActivity);
  // A falling flame keeps its activity, so the turn still waits for it to land.
  EXPECT_NE(falling->GetActivityId(), ActivityMan::kNoActivity);
  m.weapons->ResumeBurningFlames();
  // Resuming opens a new burn window from the present time and makes the land burn due at once.
  // The falling flame had no window and gets none.
  EXPECT_EQ(burning->GetBurnWindowEnd(), m.Now() + 6);
  EXPECT_EQ(burning->GetNextLandBurn(), m.Now());
  EXPECT_NE(burning->GetActivityId(), ActivityMan::kNoActivity);
  EXPECT_EQ(falling->GetBurnWindowEnd(), 0u);
}

TEST_F(MatchWorld, APetrolBombSkipsOffTheWaterOnlyAtAShallowAngle) {
  Match& m = M();
  Round* bomb = m.weapons->GetPoolEntity(WeaponMan::kPetrolBomb);
  ASSERT_NE(dynamic_cast<PetrolBombRound*>(bomb), nullptr);
  struct Case {
    float vx, vy, after;
  };
  // Skipping turns the vertical speed round and keeps the horizontal one, whichever way the bomb
  // flies. 30 across and 10 down is about 18 degrees and skips; 15 across and 10 down is about 34
  // degrees and sinks on unchanged.
  for (const Case c : {Case{30.0f, -10.0f, 10.0f}, Case{-30.0f, -10.0f, 10.0f}, Case{10.0f, -30.0f, -30.0f},
                       Case{15.0f, -10.0f, -10.0f}}) {
    bomb->ResetRound(m.Now(), XVector3{30.0f, 40.0f, 0.0f}, 0, false, false);
    bomb->SetVelocity(c.vx, c.vy, 0.0f);
    bomb->HitWater(39.0f);
    EXPECT_FLOAT_EQ(bomb->GetVelocity().x, c.vx);
    EXPECT_FLOAT_EQ(bomb->GetVelocity().y, c.after) << c.vx << " " << c.vy;
    // Takes the bomb out of play, so that the next case launches the same pool entity afresh.
    bomb->Finish();
  }
}

TEST_F(MatchWorld, TheFlameAndPetrolBombBlocksAndARefusedFlameRestore) {
  Match& m = M();
  Flame* flame = m.weapons->GetFlame(3);
  flame->Activate();
  flame->Restore(XVector3{30.0f, m.ground, 0.0f}, 7, 2, 1234, 1.0f);
  EXPECT_EQ(flame->GetDataSize(), 177u);
  std::vector<uint8_t> block(flame->GetDataSize());
  ASSERT_EQ(flame->SnapshotTo(block.data()), 177u);
  // The state (2 is burning), the end turn and the time given to Restore above.
  const uint32_t words[] = {2, 7, 1234};
  for (uint32_t i = 0; i < 3; ++i) {
    uint32_t w = 0;
    // Put together from the lowest byte up, whatever the machine's own order: 1234 is stored as
    // the bytes D2 04 00 00.
    for (int b = 0; b < 4; ++b) w |= static_cast<uint32_t>(block[i * 4 + b]) << (8 * b);
    EXPECT_EQ(w, words[i]) << i;
  }
  EXPECT_EQ(block[32], 2u);  // damage count
  EXPECT_EQ(block[40], Flame::kFlagInUse);
  Round* bomb = m.weapons->GetPoolEntity(WeaponMan::kPetrolBomb);
  std::vector<uint8_t> bombBlock(bomb->GetDataSize());
  EXPECT_EQ(bomb->SnapshotTo(bombBlock.data()), 189u);
  // A restored state outside 0-2 is refused whole.
  Flame* other = m.weapons->GetFlame(4);
  std::vector<uint8_t> bad = block;
  // The low byte of the state word. 3 is the first value past the valid ones, and the rest of the
  // block stays good.
  bad[0] = 3;
  EXPECT_EQ(other->RestoreFrom(bad.data()), 0u);
  EXPECT_FALSE(other->IsInUse());
  // The untouched block is accepted by the same flame, so the refusal was due to the state alone.
  // A block also need not go back into the slot it came from.
  EXPECT_EQ(other->RestoreFrom(block.data()), 177u);
  EXPECT_TRUE(other->IsBurning());
  EXPECT_EQ(other->GetEndTurn(), 7u);
}

// The manager's per-tick check reads the word the flames keep up: it must say whether any burns
// after every kind of change (lit, restored, knocked back, blocks put back, put out).
TEST_F(MatchWorld, TheWeaponManagerKnowsWhetherAnyFlameBurnsThroughEveryChange) {
  Match& m = M();
  // Asks each flame directly, as an independent answer to compare the manager's kept word with.
  const auto scanned = [&] {
    bool any = false;
    for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i)
      if (const Flame* f = m.weapons->GetFlame(i)) any = any || f->IsBurning();
    return any;
  };
  EXPECT_FALSE(m.weapons->IsAnyFlameBurning());
  // The block of a flame that was never lit. Restoring it later puts a burning flame back to
  // unused without going through Extinguish.
  std::vector<uint8_t> pooled(m.weapons->GetFlame(29)->GetDataSize());
  ASSERT_EQ(m.weapons->GetFlame(29)->SnapshotTo(pooled.data()), 177u);
  // Spawned 20 above the ground, so that it has a fall to go through before it burns.
  m.weapons->SpawnFlames(1, XVector3{30.0f, m.ground + 20.0f, 0.0f}, XVector3{0.0f, 0.0f, 0.0f}, 3);
  ASSERT_EQ(Lit(m).size(), 1u);
  Flame* flame = Lit(m)[0];
  EXPECT_FALSE(m.weapons->IsAnyFlameBurning());  // falling, not yet burning
  for (int i = 0; i < 300 && flame->GetState() != Flame::kStateBurning; ++i) m.Tick();
  ASSERT_EQ(flame->GetState(), Flame::kStateBurning);
  EXPECT_TRUE(m.weapons->IsAnyFlameBurning());
  std::vector<uint8_t> burning(flame->GetDataSize());
  ASSERT_EQ(flame->SnapshotTo(burning.data()), 177u);

  flame->Blast(XVector3{0.0f, 12.0f, 0.0f});
  EXPECT_FALSE(m.weapons->IsAnyFlameBurning());
  // Restoring changes the state without a landing, so it has to update the manager's word by
  // itself, in both directions.
  ASSERT_EQ(flame->RestoreFrom(burning.data()), 177u);
  EXPECT_TRUE(m.weapons->IsAnyFlameBurning());
  ASSERT_EQ(flame->RestoreFrom(pooled.data()), 177u);
  EXPECT_FALSE(m.weapons->IsAnyFlameBurning());
  // Another flame restored burning, then put out: the word follows each flame of its own.
  Flame* other = m.weapons->GetFlame(29);
  ASSERT_EQ(other->RestoreFrom(burning.data()), 177u);
  ASSERT_EQ(flame->RestoreFrom(burning.data()), 177u);
  flame->Extinguish();
  // Two flames were burning and one is out. A single yes or no cleared by whichever flame goes out
  // would wrongly read false here.
  EXPECT_TRUE(m.weapons->IsAnyFlameBurning());
  EXPECT_EQ(m.weapons->IsAnyFlameBurning(), scanned());
  other->Extinguish();
  EXPECT_FALSE(m.weapons->IsAnyFlameBurning());
  EXPECT_EQ(m.weapons->IsAnyFlameBurning(), scanned());
}

// The wind a burning flame gives its effect follows from what a snapshot holds: an effect put
// back holding another wind (a turn restored) is given the match's wind again at once, even
// when the flame had given that same wind before.
TEST_F(MatchWorld, ABurningFlameGivesItsEffectTheWindWheneverTheEffectHoldsAnother) {
  // The hook belongs to the class and not to the match, so it stays in force beyond this test
  // until it is cleared at the end.
  CollidableEntity::SetWindHook([] { return 0.5f; });
  Match& m = M();
  Flame* flame = m.weapons->GetFlame(1);
  flame->Activate();
  flame->Restore(XVector3{40.0f, m.ground, 0.0f}, 100, 3, m.Now(), 1.0f);
  BaseParticleEffect* effect = flame->GetEffect();
  ASSERT_NE(effect, nullptr);
  m.Tick(2);
  EXPECT_FLOAT_EQ(effect->GetWindVector().x, 0.5f);
  // Stands for a restored turn: the effect now holds another wind although the flame has already
  // given it 0.5.
  effect->SetWindVector(XVector3{-0.25f, 0.0f, 0.0f});
  m.Tick();
  // One tick has to be enough. A flame that compared the wind only with the one it gave last would
  // find 0.5 unchanged and leave the effect at -0.25.
  EXPECT_FLOAT_EQ(effect->GetWindVector().x, 0.5f);
  CollidableEntity::SetWindHook(nullptr);
}

}  // namespace
