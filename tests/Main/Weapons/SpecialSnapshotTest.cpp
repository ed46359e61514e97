// The snapshot blocks of the thrown specials, the strike rounds, the meteors and the strike
// plane, byte for byte; a save, restore and save again; the restores refused or clamped; the
// land each round's explosion cuts with the project's weapon files; and the same snapshots
// from two runs of one scripted turn with each of these weapons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "RoundChecks.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Weapons/BananaRound.h"
#include "VunksVUD/Weapons/HolyHandGrenadeRound.h"
#include "VunksVUD/Weapons/HomingRound.h"
#include "VunksVUD/Weapons/PipeBombRound.h"
#include "VunksVUD/Weapons/StrikePlane.h"

namespace {

using MatchTest::Digest;
using MatchTest::Match;
using MatchTest::MatchWorld;

using WorldTest::PutF32;
using WorldTest::PutU32;

template <class T>
std::vector<uint8_t> Bytes(T& task) {
  return WorldTest::Snapshot(task);
}

// Both helpers split a block at a byte offset. The offset must not exceed the block's size, since
// the iterator arithmetic has no bounds check of its own.
std::vector<uint8_t> Head(const std::vector<uint8_t>& b, size_t n) { return {b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)}; }
std::vector<uint8_t> Tail(const std::vector<uint8_t>& b, size_t from) { return {b.begin() + static_cast<std::ptrdiff_t>(from), b.end()}; }

// The pooled round of each weapon these blocks belong to.
Round* RoundOf(Match& m, int32_t weapon) {
  switch (weapon) {
    case kWeaponAirStrike: return m.weapons->GetFreeAirStrikeRound();
    case kWeaponGasStrike: return m.weapons->GetFreeGasStrikeRound();
    case kWeaponNapalmStrike: return m.weapons->GetFreeNapalmStrikeRound();
    case kWeaponArmageddon: return m.weapons->GetMeteor(0);
    case kWeaponHomingPigeon: return m.weapons->GetPoolEntity(WeaponMan::kHomingPigeon);
    // Weapons without a case above are taken by their id. The size test compares GetWeaponId()
    // with the requested weapon, so a wrong mapping in this switch fails there before any bytes
    // are compared.
    default: return m.weapons->TakeRoundForWeapon(weapon);
  }
}

TEST_F(MatchWorld, TheSpecialRoundBlocksHaveTheirSizesAndRestoreToTheSameBytes) {
  struct Case {
    int32_t weapon;
    // The full block and the part the round's own class puts in front. The two differ by the
    // projectile's 189 bytes: 213 - 24 for the homing rounds, 197 - 8 for the holy hand grenade,
    // 190 - 1 for the pipe bomb.
    uint32_t size, own;
  };
  for (const Case c : {Case{kWeaponHomingMissile, 213, 24}, Case{kWeaponHomingPigeon, 213, 24},
                       Case{kWeaponAirStrike, 189, 0}, Case{kWeaponGasStrike, 189, 0}, Case{kWeaponNapalmStrike, 189, 0},
                       Case{kWeaponDynamite, 189, 0}, Case{kWeaponKamikaze, 189, 0}, Case{kWeaponDragonBall, 189, 0},
                       Case{kWeaponArmageddon, 189, 0}, Case{kWeaponPipeBomb, 190, 1}, Case{kWeaponBananaBomb, 193, 4},
                       Case{kWeaponHolyHandGrenade, 197, 8}}) {
    // A fresh match for each weapon, so that rounds, land and target left by the previous case
    // cannot enter this one's bytes.
    Match m;
    m.weapons->SetTarget(XVector3{50.0f, 20.0f, 0.0f});
    Round* r = RoundOf(m, c.weapon);
    ASSERT_NE(r, nullptr) << c.weapon;
    EXPECT_EQ(r->GetWeaponId(), c.weapon);
    r->ResetRound(m.Now(), XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, false);
    r->SetVelocity(10.0f, 5.0f, 0.0f);
    // A few ticks in flight, so that the block holds a state that has moved on from the launch
    // values.
    m.Tick(3);
    EXPECT_EQ(r->GetDataSize(), c.size) << c.weapon;
    const std::vector<uint8_t> bytes = Bytes(*r);
    // The qualified calls bypass virtual dispatch and give the projectile's part alone, whatever
    // the round's real class is. The cast requires that each round in the list derives from
    // ProjectileRound.
    std::vector<uint8_t> base(static_cast<ProjectileRound*>(r)->ProjectileRound::GetDataSize());
    EXPECT_EQ(static_cast<ProjectileRound*>(r)->ProjectileRound::SnapshotTo(base.data()), 189u);
    EXPECT_EQ(Tail(bytes, c.own), base) << c.weapon;  // the own bytes, then the projectile's block
    // Moves the round off the recorded state. Without this the last comparison would also pass for
    // a restore that read nothing.
    r->SetVelocity(-40.0f, 0.0f, 0.0f);
    EXPECT_EQ(r->RestoreFrom(bytes.data()), c.size) << c.weapon;
    EXPECT_EQ(Bytes(*r), bytes) << c.weapon;
  }
}

TEST_F(MatchWorld, TheOwnBytesOfTheHomingRoundsThePipeBombTheBananaAndTheGrenade) {
  Match& m = M();
  m.weapons->SetTarget(XVector3{50.0f, 20.0f, 0.0f});
  HomingRound* missile = static_cast<HomingRound*>(m.weapons->GetHomingRound());
  // A fixed launch time instead of the match's clock, so that times stored in the block can be
  // written down as plain numbers.
  missile->ResetRound(4000, XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, false);
  std::vector<uint8_t> own;
  PutU32(own, 5000);  // homing start: launch + 1000
  PutF32(own, 0.0f);
  // The three floats from here are the target set above. With the time and the float before them
  // and the four bytes after them they make up 4 + 16 + 4 = 24 bytes.
  PutF32(own, 50.0f);
  PutF32(own, 20.0f);
  PutF32(own, 0.0f);
  own.insert(own.end(), {0, 1, 0, kTaskFillByte});  // homing, take heading, homing over, unwritten
  EXPECT_EQ(Head(Bytes(*missile), 24), own);

  PipeBombRound* bomb = static_cast<PipeBombRound*>(m.weapons->GetPipeBomb(0));
  bomb->ResetRound(4000, XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, false);
  EXPECT_EQ(Bytes(*bomb)[0], 0u);

  BananaRound* child = static_cast<BananaRound*>(m.weapons->GetBananaRound(3));
  // The last argument launches the banana as a child. Its own four bytes are then the grace count
  // of 2, lowest byte first.
  child->ResetRound(4000, XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, true);
  EXPECT_EQ(Head(Bytes(*child), 4), (std::vector<uint8_t>{2, 0, 0, 0}));

  HolyHandGrenadeRound* grenade =
      static_cast<HolyHandGrenadeRound*>(m.weapons->GetPoolEntity(WeaponMan::kHolyHandGrenade));
  grenade->ResetRound(4000, XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, false);
  // Five zero bytes after a launch, then three that keep the fill byte because the round does not
  // write them. Comparing them too fixes the layout up to the full eight bytes.
  EXPECT_EQ(Head(Bytes(*grenade), 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, kTaskFillByte, kTaskFillByte, kTaskFillByte}));
}

TEST_F(MatchWorld, ThePlaneBlockByteForByteAndTheRestoresRefusedOrClamped) {
  Match& m = M();
  StrikePlane* plane = m.weapons->GetStrikePlane();
  plane->Start(XVector3{100.0f, 40.0f, 2.0f}, StrikePlane::kFlyingRight);
  m.Tick();
  const std::vector<uint8_t> bytes = Bytes(*plane);
  ASSERT_EQ(bytes.size(), 161u);
  std::vector<uint8_t> own;
  PutU32(own, 1);
  // The marker lies 30 units before the target on the plane's way: 100 - 30 = 70 when flying
  // right. The target's y and z follow unchanged.
  PutF32(own, 70.0f);
  PutF32(own, 40.0f);
  PutF32(own, 2.0f);
  own.insert(own.end(), {0, 0, 0, 0});
  PutU32(own, static_cast<uint32_t>(plane->GetActivityId()));
  own.insert(own.end(), {1, 0, 0, 0});
  EXPECT_EQ(Head(bytes, 28), own);
  // Flies on past the snapshot, so that the restore has a difference to undo. It also leaves the
  // plane in exactly the recorded state, which the refused restores below are compared with.
  m.Tick(5);
  ASSERT_EQ(plane->RestoreFrom(bytes.data()), 161u);
  EXPECT_EQ(Bytes(*plane), bytes);
  // A direction other than 0 or 1 would index the flight's two sides.
  for (const int32_t direction : {2, -1}) {
    std::vector<uint8_t> bad = bytes;
    // The direction is the first field of the block, so overwriting four bytes at the start
    // changes nothing else. A refused restore returns 0 and must leave the plane untouched, not
    // half restored.
    std::memcpy(bad.data(), &direction, 4);
    EXPECT_EQ(plane->RestoreFrom(bad.data()), 0u) << direction;
    EXPECT_EQ(Bytes(*plane), bytes) << direction;
  }
  // A grace above 2 would keep a banana from ever touching anything.
  BananaRound* banana = static_cast<BananaRound*>(m.weapons->GetBananaRound(0));
  banana->ResetRound(m.Now(), XVector3{30.0f, m.ground + 15.0f, 0.0f}, 0, false, true);
  std::vector<uint8_t> grace = Bytes(*banana);
  // With the launch count of 2 stored as 2, 0, 0, 0, these two writes make it 0x7F0000FF, far
  // above the limit. Unlike the plane's direction this is clamped, not refused: the whole block of
  // 193 bytes is read and the count ends at kGraceTicks.
  grace[0] = 0xFF;
  grace[3] = 0x7F;
  EXPECT_EQ(banana->RestoreFrom(grace.data()), 193u);
  EXPECT_EQ(banana->GetGraceTicks(), BananaRound::kGraceTicks);
}

TEST(SpecialLandTest, EachSpecialsExplosionCutsTheLandItsRecordSays) {
  for (const int32_t weapon : {kWeaponHomingMissile, kWeaponHomingPigeon, kWeaponAirStrike, kWeaponGasStrike,
                               kWeaponNapalmStrike, kWeaponDynamite, kWeaponPipeBomb, kWeaponBananaBomb,
                               kWeaponHolyHandGrenade, kWeaponKamikaze, kWeaponArmageddon, kWeaponDragonBall}) {
    Match m;
    const float ground = m.Floor(20);  // deep land
    m.weapons->SetTarget(XVector3{50.0f, 20.0f, 0.0f});
    Round* r = RoundOf(m, weapon);
    // The round goes off one unit below the surface of the deep land. The expected radius comes
    // from the match's loaded parameters, so an edited weapon file moves the expectation together
    // with the hole.
    MatchTest::ExpectDetonationCuts(m, r, XVector3{30.0f, ground - 1.0f, 0.0f}, m.Params(weapon).Round.fRadiusLandscapeCut,
                                    GetWeaponName(weapon));
  }
}

// A turn played from the fire button with each of the specials, its snapshot after every tick.
std::vector<uint64_t> ScriptedSpecials() {
  Match m;
  m.Block(0, 12, 0);
  m.Block(244, 256, 0);
  const uint32_t land = m.LandPixels();
  std::vector<uint64_t> digests;
  // The turn snapshot the task manager takes at the end of each tick.
  std::vector<uint8_t> bytes(m.tasks->GetSnapshotSize(kSnapshotGroupTurn));
  // To be called before each tick whose digest is wanted: the buffer is filled during that tick. A
  // tick without a request would leave the previous bytes there and repeat their digest.
  const auto Request = [&] {
    m.tasks->RequestSnapshot(kSnapshotGroupTurn, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, nullptr);
  };
  // Holds the button for the given number of ticks, then lets the shot run out, adding one digest
  // per tick. A null target leaves the one set by an earlier shot in place.
  const auto play = [&](int32_t weapon, float aim, uint32_t charge, const XVector3* target) {
    if (target) m.weapons->SetTarget(*target);
    Weapon& w = m.Hold(weapon, 15.0f, m.ground + 3.0f, Weapon::kFacingRight, aim);
    w.SetFireButton(true);
    for (uint32_t i = 0; i < charge; ++i) {
      Request();
      m.Tick();
      digests.push_back(Digest(bytes));
    }
    w.SetFireButton(false);
    // Until the weapon is done with the shot and the world has come to rest (a Vunk thrown off
    // the small land is not waited for long).
    for (int i = 0, after = 0; i < 1200 && after < 250; ++i) {
      Request();
      m.Tick();
      digests.push_back(Digest(bytes));
      // Normal end: the weapon is idle and no activity is pending. If activities linger, the next
      // line counts idle ticks and gives up after 250 of them, 5 seconds at 20 ms a tick. The loop
      // as a whole stops at 1200 ticks.
      if (w.GetState() == Weapon::kStateIdle && m.PendingActivities() == 0) break;
      if (w.GetState() == Weapon::kStateIdle) ++after;
    }
  };
  const XVector3 target{45.0f, m.ground + 3.0f, 0.0f};
  m.weapons->SetPlayerFuse(1);
  // All twelve shots share one match, so each starts from the land, the Vunks and the random state
  // the earlier ones left. Changing the order or a charge changes the digests that follow.
  play(kWeaponHomingMissile, 45.0f, 10, &target);
  play(kWeaponHomingPigeon, 45.0f, 2, &target);
  play(kWeaponAirStrike, 0.0f, 2, &target);
  play(kWeaponGasStrike, 0.0f, 2, &target);
  play(kWeaponNapalmStrike, 0.0f, 2, &target);
  play(kWeaponDynamite, 0.0f, 2, nullptr);
  play(kWeaponPipeBomb, 50.0f, 2, nullptr);
  play(kWeaponBananaBomb, 60.0f, 15, nullptr);
  play(kWeaponHolyHandGrenade, 50.0f, 15, nullptr);
  play(kWeaponDragonBall, 0.0f, 2, nullptr);
  play(kWeaponArmageddon, 0.0f, 2, nullptr);
  play(kWeaponKamikaze, 0.0f, 2, nullptr);
  // Guards against a script that fires nothing: two idle runs would agree as well, but they would
  // leave the land whole.
  EXPECT_LT(m.LandPixels(), land);
  std::string used;
  for (const auto& u : m.logic.uses) used += std::to_string(u.second) + " ";
  EXPECT_GE(m.logic.uses.size(), 10u) << used;
  return digests;
}

TEST(SpecialDeterminismTest, TwoRunsOfAScriptedTurnWithEverySpecialGiveTheSameSnapshots) {
  // The compiler may evaluate the two calls in either order, but not interleaved. Each builds its
  // own match, so the order matters only if something outside the match carries over, which would
  // show here as a difference.
  MatchTest::ExpectSameRuns(ScriptedSpecials(), ScriptedSpecials(), 1000u);
}

}  // namespace
