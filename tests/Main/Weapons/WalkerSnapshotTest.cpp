// The snapshot blocks of the walkers and the concrete donkey: their sizes, the embedded
// generator and pad records in their places, save-restore-save giving the same bytes, the
// values a restore refuses, and whole-tree snapshots that two runs of one scripted shot from
// one seed give tick for tick.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/BuffaloRound.h"
#include "VunksVUD/Weapons/ConcreteDonkeyRound.h"
#include "VunksVUD/Weapons/OldWomanRound.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "WalkerFixture.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;
using WalkerTest::Open;

// Launches each walker of a table in a match of its own, writes its block with SnapshotTo, reads
// it back with RestoreFrom and compares bytes. The table gives the pool slot, the block's size and
// the places of the embedded records, so one loop serves all four rounds. Further tests change
// single words of a block to see what is refused, follow the generator through a save and a
// restore, and compare the snapshots of two identical matches.
struct Walker {
  int32_t weapon;
  uint32_t slot;
  uint32_t size;
  int32_t generatorAt;  // -1 none
  int32_t padAt;
};
// The order matters: the restore cases pick a walker by its index here, and the generator test
// casts the round of entry 0 to SheepRound.
constexpr Walker kWalkers[] = {{kWeaponSheep, WeaponMan::kSheep, 293, 32, 60},
                               {kWeaponOldWoman, WeaponMan::kOldWoman, 293, 32, 60},
                               {kWeaponBuffaloOfLies, WeaponMan::kBuffalo, 229, -1, -1},
                               {kWeaponConcreteDonkey, WeaponMan::kConcreteDonkey, 249, -1, 12}};

// Takes the round straight from its pool slot, so the donkey can be launched in the same way as
// the walkers. It gives null when the slot is empty.
Round* Launched(Match& m, const Walker& w) {
  const float x = Open(m);
  m.Hold(w.weapon, x, m.ground + 3.5f, Weapon::kFacingRight, 0.0f);
  Round* r = m.weapons->GetPoolEntity(w.slot);
  if (r) r->ResetRound(m.Now(), XVector3{x, m.ground + 3.5f, 0.0f}, 0, false, false);
  return r;
}

TEST_F(MatchWorld, EachWalkerWritesAndReadsExactlyItsBlockAndRestoresToTheSameBytes) {
  for (const Walker& w : kWalkers) {
    Match m;
    WalkerTest::Widen(m);
    Round* r = Launched(m, w);
    ASSERT_NE(r, nullptr) << w.weapon;
    m.Tick(30);
    EXPECT_EQ(r->GetDataSize(), w.size) << w.weapon;
    // The 16 spare bytes hold 0xEE, so a write past the block's stated size is noticed before they
    // are cut off.
    std::vector<uint8_t> bytes(w.size + 16, 0xEE);
    EXPECT_EQ(r->SnapshotTo(bytes.data()), w.size) << w.weapon;
    for (size_t i = w.size; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0xEE) << w.weapon;
    bytes.resize(w.size);
    if (w.generatorAt >= 0) {
      // The switch, off, then the task fill.
      EXPECT_EQ(bytes[w.generatorAt], 0);
      // For the sheep these are bytes 33 to 35, which lie between the one-byte switch and the next
      // word at 36.
      for (int i = 1; i <= 3; ++i) EXPECT_EQ(bytes[w.generatorAt + i], 0xFA) << w.weapon;
    }
    if (w.padAt >= 0) {
      // Offsets count from the start of the pad record: the sheep's bytes 101 to 103, the donkey's
      // 53 to 55.
      EXPECT_EQ(bytes[w.padAt + 42], 0) << w.weapon;
      EXPECT_EQ(bytes[w.padAt + 43], 0) << w.weapon;
      EXPECT_EQ(bytes[w.padAt + 41], 255) << w.weapon;  // the pad's last analogue byte, cleared
    }
    const std::vector<uint8_t> saved = bytes;
    // Twenty more ticks move the round on, so the restore has a changed state to undo.
    m.Tick(20);
    EXPECT_EQ(r->RestoreFrom(saved.data()), w.size) << w.weapon;
    EXPECT_EQ(WalkerTest::Block(*r), saved) << w.weapon;
  }
}

TEST_F(MatchWorld, ARestoreRefusesStatesFacingsAndChargesOutsideTheirRanges) {
  struct Case {
    uint32_t walker;
    size_t at;
    uint32_t value;
    bool taken;
  };
  // Offset 0 holds the state, 4 the facing and 32 the buffalo's charges. The states needn't form
  // one range: walker 1, the old woman, takes 4 but refuses 2 and 5. The charges are taken up to
  // 6, and 7 is refused.
  const Case cases[] = {{0, 0, 5, true},  {0, 0, 6, false}, {0, 4, 1, true},  {0, 4, 2, false},
                        {1, 0, 4, true},  {1, 0, 2, false}, {1, 0, 5, false}, {1, 4, 7, false},
                        {2, 0, 3, true},  {2, 0, 4, false}, {2, 4, 2, false}, {2, 32, 6, true},
                        {2, 32, 7, false}};
  for (const Case& c : cases) {
    Match m;
    WalkerTest::Widen(m);
    const Walker& w = kWalkers[c.walker];
    Round* r = Launched(m, w);
    ASSERT_NE(r, nullptr);
    m.Tick(5);
    const std::vector<uint8_t> before = WalkerTest::Block(*r);
    std::vector<uint8_t> changed = before;
    WalkerTest::PutU32(changed, c.at, c.value);
    EXPECT_EQ(r->RestoreFrom(changed.data()), c.taken ? w.size : 0u) << c.walker << " " << c.at << " " << c.value;
    // A refused block must leave the round as it was, with no field written before the bad one was
    // found; an accepted one must come back byte for byte.
    EXPECT_EQ(WalkerTest::Block(*r), c.taken ? changed : before) << c.walker << " " << c.at << " " << c.value;
  }
}

TEST_F(MatchWorld, TheGeneratorsSwitchAndStateTravelInTheBlock) {
  Match m;
  WalkerTest::Widen(m);
  auto* sheep = static_cast<SheepRound*>(Launched(m, kWalkers[0]));
  sheep->SetRandSeed(99);
  sheep->GetRandom().Rand();
  sheep->GetRandom().SetFixedOutput(true);
  const std::vector<uint8_t> saved = WalkerTest::Block(*sheep);
  EXPECT_EQ(saved[32], 1);
  EXPECT_EQ(WalkerTest::GetU32(saved, 36), 1u);  // one draw since the seed
  // A separate generator with the same seed and the same single draw shows what state the block
  // should hold.
  XRandom same(99);
  same.Rand();
  EXPECT_EQ(WalkerTest::GetU32(saved, 44), same.GetState().data[0]);
  // Another seed and the switch turned off make sure that what is checked below came from the
  // block.
  sheep->SetRandSeed(5);
  sheep->GetRandom().SetFixedOutput(false);
  ASSERT_EQ(sheep->RestoreFrom(saved.data()), saved.size());
  EXPECT_TRUE(sheep->GetRandom().IsFixedOutput());
  // With fixed output off again, the next draw shows whether the sequence goes on where it was
  // saved.
  sheep->GetRandom().SetFixedOutput(false);
  EXPECT_EQ(sheep->GetRandom().Rand(), same.Rand());
}

// A scripted shot: the walker launched, a press or a turn at fixed ticks, whole-tree
// snapshots after every tick.
std::vector<std::vector<uint8_t>> ScriptedShot(const Walker& w, uint32_t ticks) {
  Match m;
  WalkerTest::Widen(m);
  const float x = Open(m);
  const int32_t px = m.Land().GetPixelX(x + 15.0f);
  // The obstacle starts 15 units ahead of the launch, so the script covers more than a walk on
  // flat ground.
  m.Block(px, px + m.Land().GetPixelX(4.0f), m.Land().GetPixelY(m.ground + 12.0f));
  Round* r = Launched(m, w);
  std::vector<std::vector<uint8_t>> snaps;
  for (uint32_t t = 0; t < ticks; ++t) {
    if (w.weapon == kWeaponSheep && t == 150)
      if (auto* s = dynamic_cast<SheepRound*>(r)) s->OnFireButton(true);
    m.Tick();
    snaps.push_back(m.Snapshot());
  }
  return snaps;
}

TEST_F(MatchWorld, AScriptedShotOfEachWalkerGivesTheSameSnapshotsInTwoRuns) {
  for (const Walker& w : kWalkers) {
    const auto first = ScriptedShot(w, 200), second = ScriptedShot(w, 200);
    ASSERT_EQ(first.size(), second.size());
    // The assertion stops at the first tick that differs, which is where the two runs part.
    for (size_t t = 0; t < first.size(); ++t) ASSERT_EQ(first[t], second[t]) << w.weapon << " tick " << t;
  }
}

}  // namespace
