// The snapshot blocks of the black hole, the Boggy B, the boomerang, the bunker buster and the
// earthquake, byte for byte; a save, restore and save again; the restores refused; the land
// each one's explosion cuts with the project's weapon files; and the same snapshots from two
// runs of one scripted turn with each of these weapons.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "RoundChecks.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/BoggyBRound.h"
#include "VunksVUD/Weapons/BoomerangRound.h"
#include "VunksVUD/Weapons/BunkerBusterRound.h"
#include "VunksVUD/Weapons/EarthquakeRound.h"

namespace {

using MatchTest::Digest;
using MatchTest::Match;
using MatchTest::MatchWorld;
using WorldTest::PutF32;
using WorldTest::PutU32;

// The offset must not exceed the block's size, since the iterators are moved without a check.
std::vector<uint8_t> Tail(const std::vector<uint8_t>& b, size_t from) { return {b.begin() + static_cast<std::ptrdiff_t>(from), b.end()}; }
std::vector<uint8_t> Head(const std::vector<uint8_t>& b, size_t n) { return {b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)}; }

// The result can be null, which the size test checks before it uses the round. Black holes are not
// reached through the take by weapon id either, so tests go through here rather than choosing a
// take themselves.
Round* RoundOf(Match& m, int32_t weapon) {
  if (weapon == kWeaponBlackHole) return m.weapons->TakeBlackHole();
  // The strike plane drops the bunker buster: the weapon's own take hands out another round.
  if (weapon == kWeaponBunkerBuster) return m.weapons->GetPoolEntity(WeaponMan::kBunkerBuster);
  return m.weapons->TakeRoundForWeapon(weapon);
}

TEST_F(MatchWorld, TheLateSpecialBlocksHaveTheirSizesAndRestoreToTheSameBytes) {
  struct Case {
    int32_t weapon;
    uint32_t size, own;
  };
  // Taking the own bytes from the size leaves the base's block: 205 - 16, 245 - 56, 197 - 8 and
  // 233 - 44 all give 189, while the earthquake's 197 - 12 gives 185. A change to a base block
  // therefore moves several sizes at once.
  for (const Case c : {Case{kWeaponBlackHole, 205, 16}, Case{kWeaponBoggyB, 245, 56}, Case{kWeaponBoomerang, 197, 8},
                       Case{kWeaponBunkerBuster, 233, 44}, Case{kWeaponEarthquake, 197, 12}}) {
    Match m;
    Round* r = RoundOf(m, c.weapon);
    ASSERT_NE(r, nullptr) << c.weapon;
    EXPECT_EQ(r->GetWeaponId(), c.weapon);
    r->ResetRound(m.Now(), XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, false);
    // A velocity and three ticks put the round in flight, so the blocks compared hold more than
    // the values of a fresh reset.
    r->SetVelocity(10.0f, 5.0f, 0.0f);
    m.Tick(3);
    EXPECT_EQ(r->GetDataSize(), c.size) << c.weapon;
    const std::vector<uint8_t> bytes = WorldTest::Snapshot(*r);
    // The own bytes, then the base's block.
    std::vector<uint8_t> base(c.size - c.own);
    // The earthquake's base block is Round's own, the others' is ProjectileRound's. The qualified
    // calls bypass the virtual override, which would write the own bytes as well.
    if (c.weapon == kWeaponEarthquake)
      EXPECT_EQ(r->Round::SnapshotTo(base.data()), c.size - c.own);
    else
      EXPECT_EQ(static_cast<ProjectileRound*>(r)->ProjectileRound::SnapshotTo(base.data()), c.size - c.own);
    EXPECT_EQ(Tail(bytes, c.own), base) << c.weapon;
    // The round is changed after the save, so a restore that did nothing would show up as
    // different bytes in the next snapshot.
    r->SetVelocity(-40.0f, 0.0f, 0.0f);
    EXPECT_EQ(r->RestoreFrom(bytes.data()), c.size) << c.weapon;
    EXPECT_EQ(WorldTest::Snapshot(*r), bytes) << c.weapon;
  }
}

TEST_F(MatchWorld, TheOwnBytesOfTheLateSpecials) {
  Match& m = M();
  const XVector3 at{30.0f, m.ground + 15.0f, 0.0f};
  // A fixed time handed to the rounds directly, apart from the match's clock, so that the expected
  // words are known numbers.
  const uint32_t now = 4000;
  {
    // The turn number is set before the hole is reset and opened, because the second word of its
    // block is expected to hold it.
    m.logic.SetTurnNumber(6);
    BlackholeRound* hole = m.weapons->TakeBlackHole();
    hole->ResetRound(now, at, 0, false, false);
    hole->OpenHole();
    std::vector<uint8_t> want;
    PutU32(want, now);
    PutU32(want, 6);
    PutF32(want, 1.0f);
    PutU32(want, BlackholeRound::kHoleOpen);
    EXPECT_EQ(Head(WorldTest::Snapshot(*hole), 16), want);
  }
  {
    auto* bomb = static_cast<BunkerBusterRound*>(RoundOf(m, kWeaponBunkerBuster));
    bomb->ResetRound(now, at, 0, false, false);
    std::vector<uint8_t> want;
    PutU32(want, BunkerBusterRound::kStageFalling);
    PutU32(want, 200);
    // The third word is a time, 16000 after the reset: 4000 + 16000 = 20000.
    PutU32(want, now + 16000);
    for (const float f : {0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f}) PutF32(want, f);
    // The eight zero bytes complete the own block: three words (12) and six floats (24) come
    // before them, 44 in all.
    for (int i = 0; i < 8; ++i) want.push_back(0);
    EXPECT_EQ(Head(WorldTest::Snapshot(*bomb), 44), want);
  }
  {
    auto* b = static_cast<BoomerangRound*>(m.weapons->TakeRoundForWeapon(kWeaponBoomerang));
    b->ResetRound(now, at, 0, false, false);
    b->Steer();
    std::vector<uint8_t> want;
    PutU32(want, BoomerangRound::kFlightReturning);
    for (const uint8_t byte : {1, 0, 0, 0}) want.push_back(byte);
    EXPECT_EQ(Head(WorldTest::Snapshot(*b), 8), want);
  }
  {
    auto* quake = static_cast<EarthquakeRound*>(m.weapons->TakeRoundForWeapon(kWeaponEarthquake));
    quake->ResetRound(now, at, 0, false, false);
    quake->LogicUpdate(now + 20);
    std::vector<uint8_t> want{1, 0, 0, 0};
    // The time counts from the reset and not from the first update: 4000 + 5000 = 9000, although
    // the update ran at 4020.
    PutU32(want, now + 5000);
    // The activity's id is read back from the round, so the test does not depend on which id was
    // handed out.
    PutU32(want, static_cast<uint32_t>(quake->GetQuakeActivity()));
    EXPECT_EQ(Head(WorldTest::Snapshot(*quake), 12), want);
  }
  {
    auto* boggy = static_cast<BoggyBRound*>(m.weapons->GetPoolEntity(WeaponMan::kBoggyB));
    // The zoom level is set before the placing, since the first word of the block is expected to
    // hold the level from before it.
    m.cameras->GetCamera()->SetZoomLevel(1);
    ASSERT_TRUE(boggy->Place(at));
    boggy->LogicUpdate(now);
    // The own block adds up to 56: two words (8), four bytes, six words (24), 17 bytes, the 255
    // and two bytes.
    std::vector<uint8_t> want;
    PutU32(want, 1);  // the zoom level before
    PutU32(want, 2);  // the stage
    for (int i = 0; i < 4; ++i) want.push_back(0);
    // The cleared pad: six words, 17 analogue zeros and 255, two zero bytes.
    for (int i = 0; i < 6; ++i) PutU32(want, 0);
    for (int i = 0; i < 17; ++i) want.push_back(0);
    want.push_back(255);
    for (int i = 0; i < 2; ++i) want.push_back(0);
    EXPECT_EQ(Head(WorldTest::Snapshot(*boggy), 56), want);
  }
}

TEST_F(MatchWorld, LateSpecialRestoresOutsideTheirRangesAreRefused) {
  Match& m = M();
  const XVector3 at{30.0f, m.ground + 15.0f, 0.0f};
  struct Case {
    int32_t weapon;
    uint32_t offset;  // of the field in the block
    uint32_t bad;
  };
  // Each case spoils one field of an otherwise good block: a stage or flight word above its range,
  // or a float of the black hole that is not finite.
  for (const Case c : {Case{kWeaponBoggyB, 4, 9}, Case{kWeaponBoomerang, 0, 3}, Case{kWeaponBunkerBuster, 0, 3},
                       Case{kWeaponBlackHole, 8, std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN())},
                       Case{kWeaponBlackHole, 8, std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity())}}) {
    Round* r = RoundOf(m, c.weapon);
    r->ResetRound(m.Now(), at, 0, false, false);
    const std::vector<uint8_t> good = WorldTest::Snapshot(*r);
    std::vector<uint8_t> bad = good;
    // The word is written lowest byte first, so a bad value of 9 becomes the bytes 9, 0, 0, 0 at
    // the offset.
    for (int i = 0; i < 4; ++i) bad[c.offset + i] = static_cast<uint8_t>(c.bad >> (8 * i));
    r->SetVelocity(-40.0f, 3.0f, 0.0f);
    // This state differs from the good block in its velocity. A restore that read some fields
    // before it refused the bad one would bring the old velocity back and fail the comparison.
    const std::vector<uint8_t> before = WorldTest::Snapshot(*r);
    EXPECT_EQ(r->RestoreFrom(bad.data()), 0u) << c.weapon;
    EXPECT_EQ(WorldTest::Snapshot(*r), before) << c.weapon;  // nothing changed
    // All cases share one match, and the black hole is taken twice, so each round is ended before
    // the next case.
    r->Finish();
  }
}

TEST(LateSpecialLandTest, EachLateSpecialsExplosionCutsTheLandItsRecordSays) {
  struct Case {
    int32_t weapon;
    float cut;
  };
  for (const Case c : {Case{kWeaponBlackHole, 10.0f}, Case{kWeaponBoggyB, 27.0f}, Case{kWeaponBunkerBuster, 20.0f},
                       Case{kWeaponBoomerang, 0.0f}, Case{kWeaponEarthquake, 0.0f}}) {
    Match m;
    // A land tall enough for the largest crater.
    ASSERT_TRUE(m.landMan->GetLand().Create(256, 512, true));
    // The new land is emptied first, so the floor from row 40 down is its only earth when the
    // crater is measured.
    m.Land().ClearImage();
    const float ground = m.Floor(40);
    EXPECT_FLOAT_EQ(m.Params(c.weapon).Round.fRadiusLandscapeCut, c.cut) << GetWeaponName(c.weapon);
    // The explosion is set one unit below the floor's top, inside the earth. The two weapons with
    // a cut of 0 go through the same check.
    MatchTest::ExpectDetonationCuts(m, RoundOf(m, c.weapon), XVector3{30.0f, ground - 1.0f, 0.0f}, c.cut,
                                    GetWeaponName(c.weapon));
  }
}

// A turn played from the fire button with each of the late specials, its snapshot after every
// tick.
std::vector<uint64_t> ScriptedLateSpecials() {
  Match m;
  // Walls of full height close both sides of the 256 columns: 0 to 11 here and 244 to 255 in the
  // next line.
  m.Block(0, 12, 0);
  m.Block(244, 256, 0);
  std::vector<uint64_t> digests;
  std::vector<uint8_t> bytes(m.tasks->GetSnapshotSize(kSnapshotGroupTurn));
  // The request only hands over the buffer, so it goes before the tick and the digest after it.
  // The buffer is reused in every step, and only the digests are kept.
  const auto Step = [&] {
    m.tasks->RequestSnapshot(kSnapshotGroupTurn, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, nullptr);
    m.Tick();
    digests.push_back(Digest(bytes));
  };
  const auto play = [&](int32_t weapon, float aim, uint32_t charge, const XVector3* target, bool steer) {
    if (target) m.weapons->SetTarget(*target);
    Weapon& w = m.Hold(weapon, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, aim);
    w.SetFireButton(true);
    for (uint32_t i = 0; i < charge; ++i) Step();
    w.SetFireButton(false);
    // The turn ends as soon as the weapon is idle with no activity pending. If an activity stays
    // pending, 250 idle ticks end it, and 1200 passes are the limit whatever happens.
    for (int i = 0, after = 0; i < 1200 && after < 250; ++i) {
      Step();
      // A second press, held for one tick after the 21st step of the flight, is what steers the
      // round.
      if (steer && i == 20) {
        w.SetFireButton(true);
        Step();
        w.SetFireButton(false);
      }
      if (w.GetState() == Weapon::kStateIdle && m.PendingActivities() == 0) break;
      if (w.GetState() == Weapon::kStateIdle) ++after;
    }
  };
  const XVector3 target{45.0f, m.ground + 3.0f, 0.0f};
  play(kWeaponBunkerBuster, 0.0f, 2, &target, false);
  play(kWeaponEarthquake, 0.0f, 2, nullptr, false);
  play(kWeaponBoomerang, 50.0f, 10, nullptr, true);
  play(kWeaponBlackHole, 50.0f, 10, nullptr, false);
  // The black hole stays open: its turns end one by one.
  for (uint32_t turn = 1; turn <= 5; ++turn) {
    m.logic.SetTurnNumber(turn);
    for (uint32_t i = 0; i < WeaponMan::kBlackHolePool.count; ++i)
      if (BlackholeRound* hole = m.weapons->GetBlackHole(i); hole && hole->IsActive()) {
        // The tick between growing and releasing puts the grown hole into a digest while its
        // activity is still held.
        hole->GrowForTurn();
        Step();
        hole->ReleaseActivity();
      }
  }
  // The bunker buster's target is still set up to here. The Boggy B starts without one and gets it
  // after its weapon has been played.
  m.weapons->ClearTarget();
  play(kWeaponBoggyB, 0.0f, 1, nullptr, false);
  m.weapons->SetTarget(target);
  // IsActive adds 1 to the pending activities, so the loop runs on while either remains, for at
  // most 300 ticks.
  for (int i = 0; i < 300 && m.PendingActivities() + m.weapons->GetPoolEntity(WeaponMan::kBoggyB)->IsActive() > 0; ++i)
    Step();
  // Two runs in which nothing was fired would also be equal, so at least four uses are required.
  EXPECT_GE(m.logic.uses.size(), 4u);
  return digests;
}

TEST(LateSpecialDeterminismTest, TwoRunsOfAScriptedTurnWithEveryLateSpecialGiveTheSameSnapshots) {
  // Each call builds and destroys its own match, which resets the entity ids and seeds the random
  // numbers again, so the runs start alike in whichever order they are evaluated.
  MatchTest::ExpectSameRuns(ScriptedLateSpecials(), ScriptedLateSpecials(), 300u);
}

}  // namespace
