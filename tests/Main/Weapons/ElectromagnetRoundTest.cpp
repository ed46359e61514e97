// The electromagnets in the headless match: the field they put on a body through the physics
// step, their five turns, the damaged look, the water, the landing sound, the waking of
// resting entities, the destruction blast and the snapshot block.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/World/BaseMesh.h"

namespace {

using MatchTest::Match;
using MatchTest::MatchWorld;

// A magnet put down at the point, of the polarity, lying still there.
ElectromagnetRound* PutMagnet(Match& m, const XVector3& at, int32_t polarity) {
  // A null magnet fails here and is handed on as null, since a fatal gtest assertion cannot be
  // used in a function that returns a value. Callers therefore check the result with ASSERT_NE
  // before touching it.
  auto* magnet = static_cast<ElectromagnetRound*>(m.weapons->TakeElectromagnet());
  EXPECT_NE(magnet, nullptr);
  if (!magnet) return nullptr;
  magnet->ResetRound(m.Now(), at, 0, false, false);
  // The polarity is compared after ResetRound, so one toggle at most brings it to the one asked
  // for.
  if (polarity != magnet->GetPolarity()) magnet->TogglePolarity();
  magnet->SetAtRest(true);
  return magnet;
}

// Takes the sounds out of the match's log, so a second call sees only what was played since the
// first. The name is matched as a substring.
bool Played(Match& m, const char* sound) {
  bool found = false;
  for (const std::string& s : m.TakePlayed()) found |= s.find(sound) != std::string::npos;
  return found;
}

TEST_F(MatchWorld, AMagnetPullsOrPushesABodyThatFeelsMagnetsThroughItsPhysicsStep) {
  Match& m = M();
  const XVector3 at{40.0f, 20.0f, 0.0f};
  ElectromagnetRound* magnet = PutMagnet(m, at, ElectromagnetRound::kRed);
  ASSERT_NE(magnet, nullptr);
  // A body left of the magnet that feels half the field and nothing else.
  BazookaRound* body = m.weapons->GetBazookaRound();
  body->m_MagnetFactor = 0.5f;
  // With gravity, drag and wind at zero, any velocity the body gains in a step comes from the
  // magnet.
  body->m_GravityFactor = body->m_Drag = body->m_WindFactor = 0.0f;
  struct Case {
    int32_t polarity;
    float distance;
    float force;  // along +x, toward the magnet
  };
  // Red pulls and blue pushes. At distance 3 the pull is gone while the push is still at its full
  // 1000, and at 81 the body is out of reach.
  for (const Case c : {Case{ElectromagnetRound::kRed, 40.0f, 600.0f}, Case{ElectromagnetRound::kRed, 10.0f, 1000.0f},
                       Case{ElectromagnetRound::kRed, 3.0f, 0.0f}, Case{ElectromagnetRound::kBlue, 3.0f, -1000.0f},
                       Case{ElectromagnetRound::kBlue, 40.0f, -600.0f}, Case{ElectromagnetRound::kRed, 81.0f, 0.0f}}) {
    magnet->SetPolarity(c.polarity);
    const XVector3 p{magnet->GetPosition().x - c.distance, magnet->GetPosition().y, 0.0f};
    // The vector starts at ones, so a call that left it untouched instead of writing a zero force
    // would fail.
    XVector3 f{1.0f, 1.0f, 1.0f};
    m.weapons->GetMagnetForce(p, f);
    EXPECT_NEAR(f.x, c.force, 0.01f) << c.polarity << " at " << c.distance;
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    body->SetPosition(true, p.x, p.y);
    // Each case starts from a standstill, so the velocity read below is the gain of a single step.
    body->SetVelocity(0.0f, 0.0f, 0.0f);
    body->ApplyForces(0);
    // The gain is step time times magnet factor times force: 0.02 * 0.5 * 600 = 6 at distance 40,
    // and 0.02 * 0.5 * 1000 = 10 at distance 10.
    EXPECT_NEAR(body->GetVelocity().x, 0.02f * 0.5f * c.force, 1e-4f) << c.polarity << " at " << c.distance;
  }
  // Switched off, or back in the pool, it pulls no more.
  magnet->SetCharge(0.0f);
  XVector3 f{1.0f, 1.0f, 1.0f};
  m.weapons->GetMagnetForce(XVector3{magnet->GetPosition().x - 40.0f, magnet->GetPosition().y, 0.0f}, f);
  EXPECT_EQ(f.x, 0.0f);
  // The charge is put back first, so that the zero force after Finish comes from leaving play and
  // not from an empty charge.
  magnet->SetCharge(1.0f);
  magnet->Finish();
  m.weapons->GetMagnetForce(XVector3{at.x - 40.0f, at.y, 0.0f}, f);
  EXPECT_EQ(f.x, 0.0f);
}

TEST_F(MatchWorld, AMagnetPlacedInTurnThreeStopsActingAtTurnEight) {
  Match& m = M();
  m.logic.SetTurnNumber(3);
  // The turn number has to be set before this, because the magnet notes the turn in which it is
  // put down.
  ElectromagnetRound* magnet = PutMagnet(m, XVector3{40.0f, m.ground + 2.0f, 0.0f}, ElectromagnetRound::kRed);
  ASSERT_NE(magnet, nullptr);
  EXPECT_EQ(magnet->GetMagnetTurn(), 3u);
  // Turn 7 is 7 - 3 = 4 turns after placing, so the magnet still acts. Turn 8 makes it 5 and the
  // update switches it off.
  m.logic.SetTurnNumber(7);
  magnet->LogicUpdate(m.Now());
  EXPECT_TRUE(magnet->IsOn());
  m.logic.SetTurnNumber(8);
  magnet->LogicUpdate(m.Now());
  EXPECT_FALSE(magnet->IsOn());
  XVector3 f{1.0f, 1.0f, 1.0f};
  m.weapons->GetMagnetForce(XVector3{magnet->GetPosition().x - 20.0f, magnet->GetPosition().y, 0.0f}, f);
  EXPECT_EQ(f.x, 0.0f);
  // A lightning strike charges it for five turns more.
  magnet->Recharge();
  // Recharging acts at once, without an update, and counts anew from turn 8. In turn 12 only 12 -
  // 8 = 4 turns have passed.
  EXPECT_TRUE(magnet->IsOn());
  EXPECT_EQ(magnet->GetMagnetTurn(), 8u);
  m.logic.SetTurnNumber(12);
  magnet->LogicUpdate(m.Now());
  EXPECT_TRUE(magnet->IsOn());
}

TEST_F(MatchWorld, AMagnetLooksDamagedOnceItsHealthFallsToTwentyFive) {
  Match& m = M();
  ElectromagnetRound* magnet = PutMagnet(m, XVector3{40.0f, m.ground + 2.0f, 0.0f}, ElectromagnetRound::kBlue);
  ASSERT_NE(magnet, nullptr);
  magnet->m_Health = 30;
  // The mesh is fetched once and read again after each step, so the damaged look has to be a
  // change of this same mesh object.
  BaseMesh* mesh = magnet->GetMainMesh();
  ASSERT_NE(mesh, nullptr);
  struct Step {
    int32_t damage;
    const char* mesh;
  };
  // From 30 the health goes to 26, 25 and 20. The look changes at exactly 25, and further damage
  // leaves the damaged mesh name as it is.
  for (const Step s : {Step{4, "MagnetBlue"}, Step{1, "MagnetDamagedBlue"}, Step{5, "MagnetDamagedBlue"}}) {
    magnet->AddPendingDamage(s.damage);
    magnet->ApplyPendingDamage();
    EXPECT_STREQ(mesh->GetMeshName(), s.mesh) << magnet->GetHealth();
  }
  EXPECT_EQ(magnet->GetHealth(), 20);
}

TEST_F(MatchWorld, AMagnetInTheWaterSinksAtAFifthOfItsSpeedOutOfTheWind) {
  Match& m = M();
  ElectromagnetRound* magnet = PutMagnet(m, XVector3{40.0f, 20.0f, 0.0f}, ElectromagnetRound::kRed);
  ASSERT_NE(magnet, nullptr);
  // The wind factor is made non-zero first, so that the zero at the end is the work of HitWater.
  magnet->m_WindFactor = 1.0f;
  magnet->SetVelocity(5.0f, -20.0f, 0.0f);
  magnet->HitWater(25.0f);
  // Both components are cut to a fifth: 5 * 0.2 = 1 and -20 * 0.2 = -4.
  EXPECT_FLOAT_EQ(magnet->GetVelocity().x, 1.0f);
  EXPECT_FLOAT_EQ(magnet->GetVelocity().y, -4.0f);
  EXPECT_FLOAT_EQ(magnet->m_GravityFactor, 0.7f);
  EXPECT_EQ(magnet->m_WindFactor, 0.0f);
}

TEST_F(MatchWorld, AMagnetLandingFastPlaysItsDropSound) {
  Match& m = M();
  ElectromagnetRound* magnet = PutMagnet(m, XVector3{40.0f, m.ground + 1.0f, 0.0f}, ElectromagnetRound::kRed);
  ASSERT_NE(magnet, nullptr);
  // Drops whatever was played while the magnet was put down, so that only the two collisions below
  // are heard.
  m.TakePlayed();
  // The two collisions differ only in speed: 80 downwards is silent, 120 is loud enough, so the
  // limit lies between them.
  magnet->OnCollision(nullptr, XVector3{0.0f, -80.0f, 0.0f});
  EXPECT_FALSE(Played(m, "magnetDrop"));
  magnet->OnCollision(nullptr, XVector3{0.0f, -120.0f, 0.0f});
  EXPECT_TRUE(Played(m, "magnetDrop"));
  EXPECT_TRUE(magnet->IsActive());  // a landing is no impact
}

TEST_F(MatchWorld, TheWakeOperationsWakeRestingEntitiesWithinTheirReachAndNoOthers) {
  Match& m = M();
  ElectromagnetRound* magnet = PutMagnet(m, XVector3{40.0f, 20.0f, 0.0f}, ElectromagnetRound::kRed);
  ASSERT_NE(magnet, nullptr);
  const CollisionRecord* record = magnet->GetCollisionRecord();
  ASSERT_NE(record, nullptr);
  // The reach is measured from the centre of the collision record, so the probes are built from it
  // and not from the magnet's position.
  const XVector3 c = record->worldPos;
  struct Case {
    float gap;  // beyond the record's radius + the reach
    bool woken;
  };
  // The point lies at radius + 5 + gap from the centre. Exactly touching (gap 0) still wakes, and
  // 0.01 further does not.
  for (const Case k : {Case{-1.0f, true}, Case{0.0f, true}, Case{0.01f, false}}) {
    // The case before may have woken the magnet, so it is laid to rest again.
    magnet->SetAtRest(true);
    m.weapons->WakeElectromagnetsNear(XVector3{c.x + record->radius + 5.0f + k.gap, c.y, 0.0f}, 5.0f);
    EXPECT_EQ(!magnet->IsAtRest(), k.woken) << k.gap;
  }
  // Only entities in use are woken; the sentry guns have their own operation.
  magnet->Finish();
  // The last case left the magnet resting, and this point is the very centre of its record. Only
  // its being out of play can keep it from waking.
  m.weapons->WakeElectromagnetsNear(c, 5.0f);
  EXPECT_TRUE(magnet->IsAtRest());
  SentryGun* gun = m.weapons->TakeSentryGun();
  gun->Place(m.Now(), XVector3{20.0f, m.ground, 0.0f}, true, nullptr);
  gun->SetAtRest(true);
  // The same point and reach are used for both operations, so the kind of entity alone decides
  // which of them wakes the gun.
  m.weapons->WakeElectromagnetsNear(gun->GetPosition(), 5.0f);
  EXPECT_TRUE(gun->IsAtRest());
  m.weapons->WakeSentryGunsNear(gun->GetPosition(), 5.0f);
  EXPECT_FALSE(gun->IsAtRest());

  // A magnet on the move wakes the resting mines within its field.
  magnet = PutMagnet(m, XVector3{40.0f, 20.0f, 0.0f}, ElectromagnetRound::kRed);
  Round* near = m.weapons->TakeMine();
  near->ResetRound(m.Now(), XVector3{10.0f, 20.0f, 0.0f}, 0, false, false);
  Round* far = m.weapons->TakeMine();
  far->ResetRound(m.Now(), XVector3{40.0f - 90.0f, 20.0f, 0.0f}, 0, false, false);
  // The near mine is 30 from the magnet, the far one 90 and so outside the field, which gave no
  // force at 81 either. Both rest before the magnet is set moving.
  near->SetAtRest(true);
  far->SetAtRest(true);
  magnet->SetAtRest(false);
  // Only the magnet is updated, not the whole match, so the near mine's waking is the magnet's
  // doing.
  magnet->LogicUpdate(m.Now());
  ASSERT_TRUE(magnet->IsActive());
  EXPECT_FALSE(magnet->IsAtRest());
  EXPECT_TRUE(near->IsActive());
  EXPECT_FALSE(near->IsAtRest());
  EXPECT_TRUE(far->IsAtRest());
}

TEST_F(MatchWorld, ADestroyedMagnetBlastsAHoleOfItsCutRadiusAndLeavesPlay) {
  Match m;
  const float ground = m.Floor(20);
  // The probes below sit at 14 and 18, either side of this radius, and mean nothing if the
  // weapon's parameters change.
  ASSERT_EQ(m.Params(kWeaponElectromagnet).Round.fRadiusLandscapeCut, 16.0f);
  ElectromagnetRound* magnet = PutMagnet(m, XVector3{30.0f, ground + 1.0f, 0.0f}, ElectromagnetRound::kRed);
  ASSERT_NE(magnet, nullptr);
  magnet->LogicUpdate(m.Now());  // at rest on the ground
  // The position is read before the blast, because the magnet is out of play afterwards.
  const XVector3 at = magnet->GetPosition();
  // Damage equal to the whole health brings it to zero. It is only pending until the next
  // LogicUpdate, which applies it and sets off the blast.
  magnet->AddPendingDamage(magnet->GetHealth());
  magnet->LogicUpdate(m.Now());
  EXPECT_FALSE(magnet->IsActive());
  EXPECT_FALSE(m.Land().IsLandAt(at.x, at.y - 14.0f));
  // With the centre 1 above the ground, this point is 14 across and 2 down, about 14.1 away and so
  // inside the 16.
  EXPECT_FALSE(m.Land().IsLandAt(at.x + 14.0f, ground - 1.0f));
  EXPECT_TRUE(m.Land().IsLandAt(at.x, at.y - 18.0f));
  EXPECT_TRUE(m.Land().IsLandAt(at.x + 18.0f, ground - 1.0f));
}

TEST_F(MatchWorld, AMagnetsSnapshotIsTwoHundredAndFiveBytesAndRestoresItsPolarity) {
  Match& m = M();
  m.logic.SetTurnNumber(4);
  ElectromagnetRound* magnet = PutMagnet(m, XVector3{40.0f, 20.0f, 0.0f}, ElectromagnetRound::kBlue);
  ASSERT_NE(magnet, nullptr);
  ASSERT_EQ(magnet->GetDataSize(), 205u);
  std::vector<uint8_t> bytes(205);
  ASSERT_EQ(magnet->SnapshotTo(bytes.data()), 205u);
  // Reads four bytes in the machine's own order; memcpy avoids reading the byte buffer through a
  // pointer of another type.
  const auto u32 = [&bytes](uint32_t at) {
    uint32_t v = 0;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  EXPECT_EQ(u32(0), m.Now());
  // The turn in which the magnet was put down.
  EXPECT_EQ(u32(4), 4u);
  EXPECT_EQ(u32(8), 1u);
  EXPECT_EQ(std::bit_cast<float>(u32(12)), 1.0f);
  // The magnet's own data takes the first 20 bytes, which leaves 205 - 20 = 185 for the round's
  // block.
  EXPECT_EQ(u32(20), static_cast<uint32_t>(kWeaponElectromagnet));  // the round's block follows
  // Turned to red first, so that blue afterwards can only have come from the block.
  magnet->SetPolarity(ElectromagnetRound::kRed);
  EXPECT_EQ(magnet->RestoreFrom(bytes.data()), 205u);
  EXPECT_EQ(magnet->GetPolarity(), ElectromagnetRound::kBlue);
}

// The field is not looked for while every magnet was last found off and no round has been
// switched on since: each way of switching a magnet on again brings its pull back.
TEST_F(MatchWorld, AMagnetSwitchedOnAgainAfterAllWereFoundOffPullsAgain) {
  Match& m = M();
  const XVector3 at{40.0f, 20.0f, 0.0f};
  const XVector3 probe{at.x - 40.0f, at.y, 0.0f};
  ElectromagnetRound* magnet = PutMagnet(m, at, ElectromagnetRound::kRed);
  ASSERT_NE(magnet, nullptr);
  // The block and the flags are both taken while the magnet is on, so putting either back switches
  // it on again.
  std::vector<uint8_t> bytes(magnet->GetDataSize());
  ASSERT_EQ(magnet->SnapshotTo(bytes.data()), bytes.size());
  const uint32_t onFlags = magnet->GetFlags();
  const auto pull = [&] {
    XVector3 f{1.0f, 1.0f, 1.0f};
    m.weapons->GetMagnetForce(probe, f);
    return f.x;
  };
  ASSERT_NEAR(pull(), 600.0f, 0.01f);
  struct Case {
    const char* how;
    // A plain function pointer takes only lambdas without captures, so the magnet, the block and
    // the flags are passed to every case, used or not.
    void (*switchOn)(ElectromagnetRound&, const std::vector<uint8_t>&, uint32_t);
  };
  for (const Case& c : {Case{"restored from a snapshot",
                             [](ElectromagnetRound& r, const std::vector<uint8_t>& b, uint32_t) { r.RestoreFrom(b.data()); }},
                        Case{"its flags set",
                             [](ElectromagnetRound& r, const std::vector<uint8_t>&, uint32_t f) { r.SetFlags(f); }},
                        Case{"switched on",
                             [](ElectromagnetRound& r, const std::vector<uint8_t>&, uint32_t) { r.SetActive(true); }}}) {
    magnet->SetActive(false);
    // This query has to come before the check below: it is the search that finds every magnet off
    // and lets later ones be skipped.
    EXPECT_EQ(pull(), 0.0f) << c.how << ": every magnet off";
    EXPECT_FALSE(Round::MayBeSwitchedOn()) << c.how;
    c.switchOn(*magnet, bytes, onFlags);
    ASSERT_TRUE(magnet->IsActive()) << c.how;
    // If this way of switching on did not announce itself, the search would still be skipped and
    // the pull would stay 0.
    EXPECT_NEAR(pull(), 600.0f, 0.01f) << c.how;
  }
  // Put down again from the pool after it finished.
  magnet->Finish();
  // Finds all magnets off once more, so the magnet put down next has to bring the search back.
  EXPECT_EQ(pull(), 0.0f);
  ElectromagnetRound* again = PutMagnet(m, at, ElectromagnetRound::kRed);
  ASSERT_NE(again, nullptr);
  EXPECT_NEAR(pull(), 600.0f, 0.01f) << "put down again";
}

}  // namespace
