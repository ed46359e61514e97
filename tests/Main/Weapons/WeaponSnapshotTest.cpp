// The snapshot blocks of the rounds, the held weapon and the weapon manager, byte for byte; a
// save, restore and save again; the restores that are refused; and the same bytes from two runs
// of one scripted turn.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/ClusterRound.h"
#include "VunksVUD/Weapons/BaseballBatRound.h"
#include "VunksVUD/Weapons/BlowTorchRound.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/GasPumpRound.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/NorasVirusRound.h"
#include "VunksVUD/Weapons/ProdRound.h"
#include "VunksVUD/Weapons/ShotgunRound.h"
#include "VunksVUD/Weapons/UziRound.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

// Takes a task's snapshot into a buffer with eight spare bytes of 0xEE, checks the size returned
// and the first spare byte, then cuts the buffer to the block's length.
std::vector<uint8_t> Bytes(TaskObject& task) {
  std::vector<uint8_t> out(task.GetDataSize() + 8, 0xEE);
  EXPECT_EQ(task.SnapshotTo(out.data()), task.GetDataSize());
  EXPECT_EQ(out[task.GetDataSize()], 0xEE);  // nothing written past the block
  out.resize(task.GetDataSize());
  return out;
}

// Writes the low byte first: 7000 is 0x1B58 and becomes 58 1B 00 00.
void U32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Stores the float's bit pattern, so the comparison is exact and has no tolerance.
void F32(std::vector<uint8_t>& b, float v) { U32(b, std::bit_cast<uint32_t>(v)); }
void Zeros(std::vector<uint8_t>& b, uint32_t n) { b.insert(b.end(), n, 0); }

// The bytes the base class's block of the same object gives.
template <class Base, class T>
std::vector<uint8_t> BaseBytes(T& task) {
  // The qualified call bypasses virtual dispatch and gives only the part written by the base
  // class. An unqualified call would return the whole derived block.
  std::vector<uint8_t> out(task.Base::GetDataSize());
  EXPECT_EQ(task.Base::SnapshotTo(out.data()), out.size());
  return out;
}

// The first n bytes of a task's block.
std::vector<uint8_t> Head(TaskObject& task, size_t n) {
  const std::vector<uint8_t> b = Bytes(task);
  return {b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<uint8_t> Tail(const std::vector<uint8_t>& b, size_t from) { return {b.begin() + static_cast<std::ptrdiff_t>(from), b.end()}; }

// The blocks are nested with the most derived part first. A rocket has 190 bytes: 1 of its own,
// then the projectile's 189, made of 4 bytes of flags and the round's 185, of which 52 are the
// round's own and 133 the collidable entity's.
TEST_F(MatchWorld, TheRoundBlocksByteForByte) {
  Match& m = M();
  // Without a player's fuse, the fuse time expected below is the launch at 4000 plus 3000.
  m.weapons->SetPlayerFuse(0);
  BazookaRound* rocket = m.weapons->GetBazookaRound();
  rocket->ResetRound(4000, XVector3{30.0f, 25.0f, 0.0f}, 0, true, false);
  rocket->SetDetonationTime(9000);
  std::vector<uint8_t> own;
  U32(own, kWeaponBazooka);
  U32(own, 0);
  F32(own, 30.0f);
  F32(own, 25.0f);
  F32(own, 0.0f);
  U32(own, 7000);  // fuse: launch + 3000
  U32(own, 9000);
  U32(own, 0);
  U32(own, static_cast<uint32_t>(rocket->GetActivityId()));
  // Single-byte values are followed by three zero bytes, which keeps the next field on a multiple
  // of four within these 52 bytes.
  own.push_back(0);
  Zeros(own, 3);
  F32(own, 0.0f);
  own.push_back(0);
  Zeros(own, 3);
  U32(own, Round::kActive | Round::kMeshShown | Round::kTrailOn | Round::kIgnoreFirer | Round::kShowFuseTimer);

  const std::vector<uint8_t> bytes = Bytes(*rocket);
  ASSERT_EQ(bytes.size(), 190u);
  EXPECT_EQ(bytes[0], 0);  // not skimmed
  const std::vector<uint8_t> projectile = BaseBytes<ProjectileRound>(*rocket);
  ASSERT_EQ(projectile.size(), 189u);
  EXPECT_EQ(Tail(bytes, 1), projectile);
  EXPECT_EQ(std::vector<uint8_t>(projectile.begin(), projectile.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
  const std::vector<uint8_t> round = BaseBytes<Round>(*rocket);
  ASSERT_EQ(round.size(), 185u);
  // Peels off one layer at a time, so a failure shows which class's part has changed.
  EXPECT_EQ(Tail(projectile, 4), round);
  EXPECT_EQ(std::vector<uint8_t>(round.begin(), round.begin() + 52), own);
  EXPECT_EQ(Tail(round, 52), BaseBytes<CollidableEntity>(*rocket));

  GrenadeRound* grenade = m.weapons->GetGrenadeRound();
  // 189 is exactly the projectile's size: the grenade adds no bytes of its own.
  EXPECT_EQ(grenade->GetDataSize(), 189u);
  ClusterRound* bomblet = static_cast<ClusterRound*>(m.weapons->GetClusterRound(0));
  bomblet->ResetRound(4000, XVector3{30.0f, 25.0f, 0.0f}, 0, false, true);
  const std::vector<uint8_t> cluster = Bytes(*bomblet);
  // Four own bytes in front of the projectile's 189.
  ASSERT_EQ(cluster.size(), 193u);
  EXPECT_EQ(std::vector<uint8_t>(cluster.begin(), cluster.begin() + 4), (std::vector<uint8_t>{2, 0, 0, 0}));
  EXPECT_EQ(Tail(cluster, 4), BaseBytes<ProjectileRound>(*bomblet));
}

// These rounds put their own bytes directly in front of the round's 185, with no projectile part
// between: 8 + 185 = 193, 1 + 185 = 186, 4 + 185 = 189 and 4868 + 185 = 5053.
TEST_F(MatchWorld, TheDirectFireRoundBlocksByteForByte) {
  Match& m = M();
  const XVector3 at{20.0f, m.ground + 8.0f, 0.0f};
  m.Hold(kWeaponUzi, at.x, at.y, Weapon::kFacingRight, 0.0f);
  struct Case {
    int32_t weapon;
    uint32_t size;
    uint32_t own;
  };
  const Case cases[] = {{kWeaponBlowTorch, 193, 8}, {kWeaponShotgun, 193, 8}, {kWeaponUzi, 193, 8},
                        {kWeaponFirePunch, 186, 1}, {kWeaponProd, 186, 1},    {kWeaponBaseballBat, 193, 8},
                        {kWeaponNorasVirus, 189, 4}, {kWeaponGasPump, 5053, 4868}};
  for (const Case& c : cases) {
    Round* r = m.weapons->TakeRoundForWeapon(c.weapon);
    ASSERT_NE(r, nullptr) << c.weapon;
    // Launched before the snapshot, so that the blocks hold values of a round in use and not just
    // those of an idle one.
    r->ResetRound(4000, at, 0, true, false);
    const std::vector<uint8_t> bytes = Bytes(*r);
    ASSERT_EQ(bytes.size(), c.size) << c.weapon;
    EXPECT_EQ(Tail(bytes, c.own), BaseBytes<Round>(*r)) << c.weapon;
    // Save, restore and save again.
    EXPECT_EQ(r->RestoreFrom(bytes.data()), c.size) << c.weapon;
    EXPECT_EQ(Bytes(*r), bytes) << c.weapon;
  }
  // The own blocks after a few ticks of each.
  BlowTorchRound* torch = m.weapons->GetBlowTorchRound();
  torch->SetCutPosition(at);
  UziRound* uzi = m.weapons->GetUziRound();
  // Read before the ticks, because the shotgun's finish time is checked against the moment the
  // ticking began.
  const uint32_t start = m.Now();
  m.Tick(6);
  std::vector<uint8_t> own;
  own.push_back(1);
  Zeros(own, 3);
  // Taken from the live object, so this checks where the cooldown is stored and not what its value
  // should be.
  U32(own, static_cast<uint32_t>(torch->GetDamageCooldown()));
  EXPECT_EQ(Head(*torch, 8), own);
  own.clear();
  U32(own, 24);  // a bullet has gone at the fifth tick
  own.push_back(2);
  Zeros(own, 3);
  EXPECT_EQ(Head(*uzi, 8), own);
  ShotgunRound* gun = static_cast<ShotgunRound*>(m.weapons->GetPoolEntity(WeaponMan::kShotgun));
  own.clear();
  own.push_back(1);
  own.push_back(0);
  Zeros(own, 2);
  U32(own, gun->GetFinishTime());
  EXPECT_EQ(Head(*gun, 8), own);
  // The first tick ends 20 ms after the start and the finish time is set 1000 ms later. The five
  // ticks that follow must not move it.
  EXPECT_EQ(gun->GetFinishTime(), start + 20u + 1000u);  // 1000 ms after the blast of the first tick
  BaseballBatRound* bat = static_cast<BaseballBatRound*>(m.weapons->GetPoolEntity(WeaponMan::kBaseballBat));
  own.clear();
  own.push_back(1);
  Zeros(own, 3);
  U32(own, 5000);
  EXPECT_EQ(Head(*bat, 8), own);
  NorasVirusRound* virus = static_cast<NorasVirusRound*>(m.weapons->GetPoolEntity(WeaponMan::kNorasVirus));
  // The first byte is the virus's phase, which has reached 3 after the six ticks.
  EXPECT_EQ(Head(*virus, 4), (std::vector<uint8_t>{3, 0, 0, 0}));
}

// Rebuilds the pump's own 4868 bytes from its getters, then alters the cloud count in a copy to
// test the limit on restoring.
TEST_F(MatchWorld, TheGasPumpsBlockByteForByteAndItsRefusedRestores) {
  Match& m = M();
  const XVector3 at{20.0f, m.ground + 8.0f, 0.0f};
  m.Hold(kWeaponGasPump, at.x, at.y, Weapon::kFacingRight, 0.0f);
  GasPumpRound* pump = static_cast<GasPumpRound*>(m.weapons->TakeRoundForWeapon(kWeaponGasPump));
  pump->ResetRound(m.Now(), at, 0, true, false);
  m.Tick(5);
  const std::vector<uint8_t> good = Bytes(*pump);
  ASSERT_EQ(good.size(), 5053u);
  std::vector<uint8_t> own;
  U32(own, static_cast<uint32_t>(pump->GetPuffsLeft()));
  U32(own, 1);  // the countdown
  U32(own, pump->GetCloudCount());
  F32(own, pump->GetSpread());
  // All 200 places are written, however many clouds exist, so the block's size never depends on
  // the count. The points come first as one run and the drifts follow as another, not in pairs.
  for (uint32_t i = 0; i < GasPumpRound::kMaxClouds; ++i) {
    F32(own, pump->GetCloudPoint(i).x);
    F32(own, pump->GetCloudPoint(i).y);
    F32(own, pump->GetCloudPoint(i).z);
  }
  for (uint32_t i = 0; i < GasPumpRound::kMaxClouds; ++i) {
    F32(own, pump->GetCloudDrift(i).x);
    F32(own, pump->GetCloudDrift(i).y);
    F32(own, pump->GetCloudDrift(i).z);
  }
  // 16 bytes of counters and spread, then 200 points and 200 drifts of 12 bytes each: 16 + 2400 +
  // 2400.
  ASSERT_EQ(own.size(), 4816u);
  U32(own, pump->GetSecondRecord().id);
  for (uint8_t b : pump->GetSecondRecord().data) own.push_back(b);
  U32(own, static_cast<uint32_t>(pump->GetActivity(0)));
  U32(own, static_cast<uint32_t>(pump->GetActivity(1)));
  for (const XVector3& v : {pump->GetBoxMin(), pump->GetBoxMax()}) {
    F32(own, v.x);
    F32(own, v.y);
    F32(own, v.z);
  }
  // The remaining 52 bytes are the second entity record (4 for the id and 16 of data), two
  // activity ids of 4 each and the two box corners of 12 each.
  ASSERT_EQ(own.size(), 4868u);
  EXPECT_EQ(std::vector<uint8_t>(good.begin(), good.begin() + 4868), own);
  // A cloud count above 200 is refused and changes nothing; 200 is taken.
  std::vector<uint8_t> bad = good;
  const uint32_t tooMany = 201, full = 200;
  // The count is the third four-byte field, after the puffs left and the countdown, hence offset
  // 8.
  std::memcpy(bad.data() + 8, &tooMany, 4);
  EXPECT_EQ(pump->RestoreFrom(bad.data()), 0u);
  // The count has to be checked before anything is stored; a restore that failed halfway would
  // leave different bytes here.
  EXPECT_EQ(Bytes(*pump), good);
  std::memcpy(bad.data() + 8, &full, 4);
  EXPECT_EQ(pump->RestoreFrom(bad.data()), 5053u);
  EXPECT_EQ(pump->GetCloudCount(), 200u);
  m.Tick();  // a full pump makes no more clouds
  EXPECT_EQ(pump->GetCloudCount(), 200u);
  // The restore hides the clouds until they are drawn again.
  pump->PostRestoreSnapshot();
  EXPECT_FALSE(pump->GetClouds()->IsVisible());
  // A phase outside Nora's virus's six is refused too.
  NorasVirusRound* virus = static_cast<NorasVirusRound*>(m.weapons->GetPoolEntity(WeaponMan::kNorasVirus));
  std::vector<uint8_t> phase = Bytes(*virus);
  // The six phases are 0 to 5, so 6 is the first value outside them.
  phase[0] = 6;
  EXPECT_EQ(virus->RestoreFrom(phase.data()), 0u);
}

// Writes out all 77 bytes of a grenade that is held and aimed but not yet fired.
TEST_F(MatchWorld, TheHeldWeaponsBlockByteForByte) {
  Match& m = M();
  Weapon& w = m.Hold(kWeaponGrenade, 30.0f, 25.0f, Weapon::kFacingRight, 40.0f);
  std::vector<uint8_t> expected;
  U32(expected, kWeaponGrenade);
  U32(expected, 0);
  U32(expected, Weapon::kStateAiming);
  F32(expected, 30.0f);
  F32(expected, 25.0f);
  F32(expected, 0.0f);
  F32(expected, 40.0f);
  U32(expected, Weapon::kFacingRight);
  for (int i = 0; i < 6; ++i) expected.push_back(0);  // buttons, fired, shown, drop, at once
  // Fills the six single bytes up to eight, so the following fields start at offset 40.
  Zeros(expected, 2);
  U32(expected, 0);
  F32(expected, 0.0f);
  F32(expected, 0.0f);
  U32(expected, 1);  // shots left
  U32(expected, 1);  // rounds left
  U32(expected, 0);
  Zeros(expected, 12);
  expected.push_back(0);  // paused
  EXPECT_EQ(Bytes(w), expected);
}

// Gives nearly every field its own value before the snapshot, so that two swapped fields would
// show. The offsets built here, such as 224 for the launched weapon and 252 for the simulation
// weapon, are those the refused restores overwrite.
TEST_F(MatchWorld, TheManagersBlockByteForByte) {
  Match& m = M();
  m.weapons->SetPlayerFuse(4);
  m.weapons->SetFuseAndOption(4, 9);
  m.weapons->SetTarget(XVector3{1.0f, 2.0f, 3.0f});
  m.weapons->SetStrikeFromRight(true);
  // A real launch fills the launched weapon and its pool index, here the cluster bomb and 2.
  m.weapons->GetClusterRound(2)->ResetRound(m.Now(), XVector3{30.0f, 25.0f, 0.0f}, 0, false, false);
  m.weapons->SetFuseCounterValue(5);
  m.weapons->SetFuseCounterPosition(XVector3{4.0f, 5.0f, 6.0f});
  m.weapons->SelectSimulationRound(kWeaponBazooka);
  std::vector<uint8_t> expected;
  U32(expected, 0);  // no update yet
  U32(expected, 4);
  U32(expected, 9);
  U32(expected, 0);
  F32(expected, 1.0f);
  F32(expected, 2.0f);
  F32(expected, 3.0f);
  // Covers offsets 28 to 223, so the launched weapon falls at 224.
  Zeros(expected, 196);
  U32(expected, kWeaponClusterBomb);
  U32(expected, 2);
  U32(expected, 5);
  F32(expected, 4.0f);
  F32(expected, 5.0f);
  F32(expected, 6.0f);
  expected.push_back(WeaponMan::kFlagTargetSet | WeaponMan::kFlagStrikeFromRight);
  expected.push_back(0);
  Zeros(expected, 2);
  U32(expected, kWeaponBazooka);
  U32(expected, 0);
  U32(expected, 0);
  U32(expected, 0xFFFFFFFFu);  // no Armageddon activity
  U32(expected, 0);
  expected.push_back(0);  // paused
  EXPECT_EQ(Bytes(*m.weapons), expected);
  EXPECT_EQ(m.weapons->GetDataSize(), 273u);
}

// The tasks are a mix: the manager, the held weapon and its round after four ticks of firing, and
// a cluster round and a grenade that were not used.
TEST_F(MatchWorld, SaveRestoreAndSaveAgainGiveTheSameBytes) {
  Match& m = M();
  m.Params(kWeaponBazooka).fPowerUpTime = 0.0f;
  Weapon& w = m.Hold(kWeaponBazooka, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, 20.0f);
  w.SetFireButton(true);
  m.Tick(4);
  std::vector<TaskObject*> tasks = {m.weapons.Get(), &w, m.weapons->GetBazookaRound(), m.weapons->GetClusterRound(1),
                                    m.weapons->GetGrenadeRound(), m.explosions.Get()};
  for (TaskObject* t : tasks) {
    const std::vector<uint8_t> first = Bytes(*t);
    EXPECT_EQ(t->RestoreFrom(first.data()), first.size()) << t->GetClass()->GetName();
    // Equal bytes show that each field written is also read back, and into the right place.
    EXPECT_EQ(Bytes(*t), first) << t->GetClass()->GetName();
  }
}

// The selection is cleared between saving and restoring, so the grenade can only come from the
// stored bytes. PostRestoreSnapshot belongs to the sequence and runs before the round is checked.
TEST_F(MatchWorld, RestoringTheManagerSelectsTheStoredSimulationRoundAgain) {
  Match& m = M();
  m.weapons->SelectSimulationRound(kWeaponGrenade);
  const std::vector<uint8_t> bytes = Bytes(*m.weapons);
  m.weapons->SelectSimulationRound(-1);
  EXPECT_EQ(m.weapons->GetSimulationRound(), nullptr);
  ASSERT_EQ(m.weapons->RestoreFrom(bytes.data()), 273u);
  m.weapons->PostRestoreSnapshot();
  EXPECT_EQ(m.weapons->GetSimulationWeapon(), kWeaponGrenade);
  EXPECT_EQ(m.weapons->GetSimulationRound(), m.weapons->GetGrenadeRound());
}

// Puts one value outside its table into an otherwise valid block. Each restore must return 0 and
// leave the object's bytes as they were, which means checking before storing.
TEST_F(MatchWorld, RestoresThatWouldIndexOutsideTheirTablesAreRefused) {
  Match& m = M();
  const std::vector<uint8_t> good = Bytes(*m.weapons);
  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
  };
  // Offsets: launched weapon 224, launched index 228, simulation weapon 252, meteor cursor 268.
  for (const Case c : {Case{"launched weapon 48", 224, 48}, Case{"launched weapon -2", 224, -2},
                       Case{"simulation weapon 48", 252, 48}, Case{"meteor cursor 21", 268, 21},
                       Case{"meteor cursor -1", 268, -1}}) {
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    EXPECT_EQ(m.weapons->RestoreFrom(bad.data()), 0u) << c.what;
    EXPECT_EQ(Bytes(*m.weapons), good) << c.what;
  }
  // A pooled weapon's index must lie in its pool: a cluster round 11 does not exist.
  std::vector<uint8_t> bad = good;
  const int32_t cluster = kWeaponClusterBomb, eleven = 11, ten = 10;
  // The index is judged together with the weapon, so both are written. With the cluster bomb's
  // eleven rounds, 11 is refused and 10 is the last one taken.
  std::memcpy(bad.data() + 224, &cluster, 4);
  std::memcpy(bad.data() + 228, &eleven, 4);
  EXPECT_EQ(m.weapons->RestoreFrom(bad.data()), 0u);
  std::memcpy(bad.data() + 228, &ten, 4);
  EXPECT_EQ(m.weapons->RestoreFrom(bad.data()), 273u);
  // The restored pair of weapon and index is what the current round is looked up from.
  EXPECT_EQ(m.weapons->GetCurrentRound(), m.weapons->GetClusterRound(10));

  Round* rocket = m.weapons->GetBazookaRound();
  const std::vector<uint8_t> round = Bytes(*rocket);
  // In a rocket's block the weapon is at 1 + 4 = 5 and the class follows it at 9.
  for (const Case c : {Case{"round weapon 48", 5, 48}, Case{"round weapon -2", 5, -2}, Case{"round class 5", 9, 5},
                       Case{"round class -1", 9, -1}}) {
    std::vector<uint8_t> wrong = round;
    std::memcpy(wrong.data() + c.offset, &c.value, 4);  // after the skimmed byte and the projectile flags
    EXPECT_EQ(rocket->RestoreFrom(wrong.data()), 0u) << c.what;
    EXPECT_EQ(Bytes(*rocket), round) << c.what;
  }
  Weapon& w = m.HeldWeapon();
  const std::vector<uint8_t> held = Bytes(w);
  // The held weapon's block has nothing in front, so weapon, class and state are at offsets 0, 4
  // and 8.
  for (const Case c : {Case{"weapon 48", 0, 48}, Case{"class 5", 4, 5}, Case{"state 7", 8, 7}}) {
    std::vector<uint8_t> wrong = held;
    std::memcpy(wrong.data() + c.offset, &c.value, 4);
    EXPECT_EQ(w.RestoreFrom(wrong.data()), 0u) << c.what;
    EXPECT_EQ(Bytes(w), held) << c.what;
  }
}

// A turn played from the fire button: a charged grenade, a cluster bomb and a rocket.
std::vector<std::vector<uint8_t>> ScriptedTurn() {
  // A match of its own for each call, so nothing carries over from one run to the next.
  Match m;
  const uint32_t land = m.LandPixels();
  std::vector<std::vector<uint8_t>> snapshots;
  // Holds the button for the given number of ticks, releases it, then ticks until no activity is
  // pending and the weapon is idle, for at most 600 ticks. A snapshot is kept after every tick, so
  // the grenade adds 12 before its release.
  const auto play = [&](int32_t weapon, float aim, uint32_t charge) {
    Weapon& w = m.Hold(weapon, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, aim);
    w.SetFireButton(true);
    for (uint32_t i = 0; i < charge; ++i) {
      m.Tick();
      snapshots.push_back(m.Snapshot());
    }
    w.SetFireButton(false);
    for (int i = 0; i < 600 && (m.PendingActivities() > 0 || w.GetState() != Weapon::kStateIdle); ++i) {
      m.Tick();
      snapshots.push_back(m.Snapshot());
    }
  };
  play(kWeaponGrenade, 45.0f, 12);
  play(kWeaponClusterBomb, 60.0f, 20);
  play(kWeaponBazooka, 10.0f, 8);
  // Makes sure that land was destroyed and three shots were used; two runs in which nothing
  // happened would compare equal and prove nothing.
  EXPECT_LT(m.LandPixels(), land);  // the shots went off
  EXPECT_GE(m.logic.uses.size(), 3u);
  return snapshots;
}

TEST(WeaponDeterminismTest, TwoRunsOfAScriptedTurnGiveTheSameSnapshotsAfterEveryTick) {
  // Each match seeds the game-state generator with its set-up's seed.
  const std::vector<std::vector<uint8_t>> first = ScriptedTurn();
  const std::vector<std::vector<uint8_t>> second = ScriptedTurn();
  // Compared first, as the loop uses one index for both lists. A different length already means
  // that the runs parted.
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), 100u);
  // Stops at the first tick that differs, since that is where the cause lies and later ticks would
  // mostly repeat it.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "tick " << i;
}

}  // namespace
