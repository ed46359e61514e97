// The creature as an entity: its snapshot block byte for byte, creation, the state changes,
// and what the logic update does for a creature out of play and while a saved game is
// restored; the creature manager's block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VunkFixture.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "Xrm/XMeshInstance.h"

namespace VunkTest {
namespace {

using WorldTest::Snapshot;

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

class VunkEntityTest : public VunkWorld {};

TEST_F(VunkEntityTest, TheBlockIs548BytesAndTheSnapshot681WithTheFieldsWhereTheyBelong) {
  Vunk* v = Make(kScout, 1, 20.0f, 30.0f);
  EXPECT_EQ(v->GetDataSize(), 681u);
  v->SetState(Vunk::kStateJumping);
  v->SetFlagsA(0x81234567u);
  v->GetPad().previousButtons = 0x11223344u;
  v->SetLandingFlag(true);
  const std::vector<uint8_t> b = Snapshot(*v);
  ASSERT_EQ(b.size(), 548u + 132u + 1u);
  EXPECT_EQ(U32At(b, 0), kScout);
  EXPECT_EQ(U32At(b, 92), Vunk::kStateAirborne);  // the state before the jump
  EXPECT_EQ(U32At(b, 96), Vunk::kStateJumping);
  EXPECT_EQ(U32At(b, 164), 1u);  // team
  EXPECT_EQ(U32At(b, 356), 0x81234567u);
  EXPECT_EQ(U32At(b, 452), 0x11223344u);
  EXPECT_EQ(U32At(b, 544), 1u);  // the landing flag and three zero bytes
  // The body's block follows: its entity id first.
  EXPECT_EQ(U32At(b, 548), v->GetEntityIdRecord().id);
  EXPECT_EQ(b[680], 0u);  // not paused
}

TEST_F(VunkEntityTest, ARestoredSnapshotGivesBackTheSameBytesAndABadOneChangesNothing) {
  Vunk* v = Make(kHeavy, 0, 40.0f, 25.0f);
  v->SetState(Vunk::kStateWalking);
  v->SetGroundSpeed(-12.5f);
  v->SetAim(33.0f);
  v->SetMarkedForDeath(2);
  const std::vector<uint8_t> taken = Snapshot(*v);
  v->SetState(Vunk::kStateDying);
  v->SetGroundSpeed(4.0f);
  v->SetPosition(true, 1.0f, 2.0f);
  EXPECT_NE(Snapshot(*v), taken);
  EXPECT_EQ(v->RestoreFrom(taken.data()), 681u);
  EXPECT_EQ(Snapshot(*v), taken);

  // A class above 4 or a team above 3 is refused whole.
  for (const auto& bad : {std::pair<size_t, uint32_t>{0, 5}, {164, 4}}) {
    std::vector<uint8_t> b = taken;
    std::memcpy(&b[bad.first], &bad.second, 4);
    EXPECT_EQ(v->RestoreFrom(b.data()), 0u) << bad.first;
    EXPECT_EQ(Snapshot(*v), taken);
  }
  // So is a block whose body part has a bad collision index; the creature part stays too.
  std::vector<uint8_t> b = taken;
  b[96] = 0x01;  // idle
  const int32_t badIndex = 400;
  std::memcpy(&b[548 + 4 + 16 + 36 + 4 + 24 + 28 + 8], &badIndex, 4);
  EXPECT_EQ(v->RestoreFrom(b.data()), 0u);
  EXPECT_EQ(Snapshot(*v), taken);
}

TEST_F(VunkEntityTest, TwoCreaturesInTheSameStateWriteTheSameBlockButForTheirIds) {
  // Nothing in the block is an address: meshes, effects, sounds and names live outside it.
  Vunk* a = Make(kSoldier, 0, 10.0f, 20.0f);
  Vunk* b = Make(kSoldier, 0, 10.0f, 20.0f);
  std::vector<uint8_t> sa = Snapshot(*a), sb = Snapshot(*b);
  // The position record's id, the body's entity id and its collision record's index.
  for (size_t id : {496u, 548u, 668u}) {
    std::memset(&sa[id], 0, 4);
    std::memset(&sb[id], 0, 4);
  }
  EXPECT_EQ(sa, sb);
}

TEST_F(VunkEntityTest, InitializeLeavesAnAirborneCreatureWithFullHealthAndItsCollisionRecord) {
  Vunk* v = Make(kScientist, 0, 0.0f, 0.0f);
  ZelPtr<Vunk> fresh = New<Vunk>(CLSID_Vunk);
  fresh->SetClassIndex(kScientist);
  fresh->Initialize();
  EXPECT_EQ(fresh->GetState(), Vunk::kStateAirborne);
  EXPECT_EQ(fresh->GetPreviousState(), Vunk::kStateIdle);
  EXPECT_EQ(fresh->GetHealth(), 100);
  EXPECT_EQ(fresh->GetCollisionType(), CollisionRecord::kTypeVunk);
  EXPECT_EQ(fresh->GetCollisionFlags(), 0xDFFEu);
  EXPECT_EQ(fresh->GetFlagsA(), Vunk::kFlagShown | Vunk::kFlagStanding);
  EXPECT_EQ(fresh->GetActivity(), -1);
  EXPECT_EQ(fresh->GetUtility(), -1);
  EXPECT_EQ(fresh->GetDamageSource(), -1);
  EXPECT_FLOAT_EQ(fresh->GetPosition().y, -20.0f);
  EXPECT_EQ(fresh->m_Mass, classes->GetClassParam(VunkClassMan::kVunkMass, kScientist));
  // The record's box is the class's, around the offset centre.
  const CollisionRecord* r = fresh->GetCollisionRecord();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->halfWidth, classes->GetClassParam(VunkClassMan::kCollisionWidth, kScientist));
  EXPECT_EQ(r->offset.y, classes->GetClassParam(VunkClassMan::kCollisionOffsetY, kScientist));
  // The mesh of the class, and durations from its clips (jump start 0.375 s at 0.9375).
  ASSERT_NE(fresh->GetBodyMesh(), nullptr);
  EXPECT_STREQ(fresh->GetBodyMesh()->GetMeshName(), "Scientist");
  EXPECT_EQ(fresh->GetJumpStartDuration(), 400u);
  EXPECT_EQ(fresh->GetTurnDuration(), 25u);
  EXPECT_EQ(fresh->GetAnimIndex(Vunk::kAnimDie), 5);
  EXPECT_EQ(fresh->GetAnimIndex(Vunk::kAnimTurnJetpack), 3);
  EXPECT_EQ(fresh->GetAnimIndex(30), -1);  // "KamikazeStart": not in the mesh
  fresh->CleanUp();
  (void)v;
}

TEST_F(VunkEntityTest, SetStateResetsThePhaseAndLeavingATeleportShowsTheCreature) {
  Vunk* v = Make(kSoldier, 0, 10.0f, 20.0f);
  v->SetState(Vunk::kStateWalking);
  v->SetPhase(3);
  v->SetState(Vunk::kStateWalking);
  EXPECT_EQ(v->GetPhase(), 0u);
  EXPECT_EQ(v->GetPreviousState(), Vunk::kStateAirborne);  // untouched by the same state

  for (uint32_t teleport : {static_cast<uint32_t>(Vunk::kStateTeleporting), static_cast<uint32_t>(Vunk::kStateTeleporting2)}) {
    v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagShown);
    v->SetState(teleport);
    EXPECT_FALSE(v->GetFlagsA() & Vunk::kFlagShown) << teleport;
    v->SetState(Vunk::kStateIdle);
    EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagShown) << teleport;
    EXPECT_EQ(v->GetPreviousState(), teleport);
  }
  // Drowning and dying clear the mark for death.
  v->SetMarkedForDeath(2);
  v->SetState(Vunk::kStateDying);
  EXPECT_EQ(v->GetMarkedForDeath(), 0u);
}

TEST_F(VunkEntityTest, AChosenTargetWaitsForTheEndOfTheTurnRequest) {
  Vunk* v = Make(kSoldier, 0, 10.0f, 20.0f);
  v->SetState(Vunk::kStateChoosingTarget);
  v->SetGroundSpeed(5.0f);
  v->RemoveCollisionFlags(CollisionRecord::kCollideLand);
  v->UpdateState();
  EXPECT_EQ(v->GetState(), Vunk::kStateChoosingTarget);
  EXPECT_EQ(v->GetGroundSpeed(), 0.0f);
  EXPECT_TRUE(v->GetCollisionFlags() & CollisionRecord::kCollideLand);
  v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagEndTurn);
  v->UpdateState();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkEntityTest, ACreatureOutOfPlayOnlyGivesBackItsActivityOnce) {
  ZelPtr<ActivityMan> activities = New<ActivityMan>(CLSID_ActivityMan);
  activities->Initialize();
  Vunk* v = Make(kSoldier, 0, 10.0f, 20.0f);
  v->StartDying();
  EXPECT_EQ(activities->GetActivityCount(), 1u);
  const int32_t other = activities->AddActivity("other", ActivityMan::kTypeOwned, nullptr);
  v->SetInPlay(false);
  const std::vector<uint8_t> before = Snapshot(*v);
  v->LogicUpdate(5000);
  EXPECT_EQ(activities->GetActivityCount(), 1u);
  EXPECT_EQ(activities->GetActivity(0).id, static_cast<uint32_t>(other));
  v->LogicUpdate(5020);
  EXPECT_EQ(activities->GetActivityCount(), 1u);
  std::vector<uint8_t> after = Snapshot(*v);
  EXPECT_EQ(U32At(after, 160), 0xFFFFFFFFu);  // the activity word
  std::memset(&after[160], 0, 4);
  std::vector<uint8_t> expected = before;
  std::memset(&expected[160], 0, 4);
  EXPECT_EQ(after, expected);  // nothing else changed, not even the game time
  activities->RemoveActivity(other);

  // A refused activity (32 pending) is given back too, so that the match stops waiting.
  std::vector<int32_t> held;
  for (uint32_t i = 0; i < ActivityMan::kMaxActivities; ++i) held.push_back(activities->AddActivity("filler", 3, nullptr));
  Vunk* w = Make(kSoldier, 1, 30.0f, 20.0f);
  testing::internal::CaptureStdout();
  w->StartDying();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(w->GetActivity(), ActivityMan::kRefusedActivity);
  EXPECT_EQ(activities->GetActivityCount(), 33u);
  w->SetInPlay(false);
  w->LogicUpdate(6000);
  EXPECT_EQ(w->GetActivity(), -1);
  EXPECT_EQ(activities->GetActivityCount(), 32u);
  for (int32_t id : held) activities->RemoveActivity(id);
  EXPECT_EQ(activities->GetActivityCount(), 0u);  // the refused one was given back: nothing keeps the turn waiting
}

TEST_F(VunkEntityTest, WhileASavedGameIsRestoredTheUpdateChangesNothing) {
  Floor(200);
  Vunk* v = Make(kSoldier, 0, 20.0f, 40.0f);
  vunks->SetCurrentVunk(0);
  common.SetSavedGameRestoring(true);
  const std::vector<uint8_t> before = Snapshot(*v);
  EXPECT_EQ(v->LogicUpdate(9000), 20u);
  EXPECT_EQ(Snapshot(*v), before);
  common.SetSavedGameRestoring(false);
  v->LogicUpdate(9020);
  EXPECT_EQ(v->GetGameTime(), 9020u);
  EXPECT_LT(v->GetPosition().y, 40.0f);  // falling again
}

// Every class's body is drawn at the entity scale x 1.5 from the first graphics pass on, whatever
// its "VunkScale" (the Scout's 0.85, the Heavy's 1.2); the content's size check measures the class
// meshes at that same scale.
TEST_F(VunkEntityTest, TheGraphicsPassDrawsEveryClassAtTheSameBodyScale) {
  for (const uint32_t c : {kSoldier, kScout, kScientist, kHeavy}) {
    Vunk* v = Make(c, 0, 10.0f + 10.0f * static_cast<float>(c), 20.0f);
    ASSERT_NE(v->GetBodyMesh(), nullptr);
    XMeshInstance* body = v->GetBodyMesh()->GetMeshInstance();
    ASSERT_NE(body, nullptr) << c;
    v->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(body->GetScale()->x, 1.5f) << c;
    EXPECT_FLOAT_EQ(body->GetScale()->y, 1.5f) << c;
    v->m_Scale = XVector3{0.5f, 0.5f, 0.5f};  // shrunk, as a black hole does
    v->GraphicUpdate(0);
    EXPECT_FLOAT_EQ(body->GetScale()->x, 0.75f) << c;
  }
}

TEST_F(VunkEntityTest, AnInvisibleCreatureShowsItsLabelsOnlyOnItsTeamsTurn) {
  TeamLogic teams;
  teams.SetNumTeams(2);  // team 0's turn
  Vunk* mine = Make(kSoldier, 0, 10.0f, 20.0f);
  Vunk* theirs = Make(kSoldier, 1, 30.0f, 20.0f);
  for (Vunk* v : {mine, theirs}) {
    v->LogicUpdate(1000);
    v->BecomeInvisible();
    v->LogicUpdate(1020);
  }
  EXPECT_TRUE(hud.IsVunkLabelShown(0));
  EXPECT_FALSE(hud.IsVunkLabelShown(1));
  EXPECT_TRUE(mine->IsSeen());
  EXPECT_FALSE(theirs->IsSeen());
  EXPECT_FLOAT_EQ(theirs->GetEffect(Vunk::kEffectInvisibility)->GetPosition().y, -10000.0f);
  EXPECT_FLOAT_EQ(theirs->GetEffect(Vunk::kEffectTeleport)->GetPosition().y, -10000.0f);
  ASSERT_TRUE(teams.AdvanceToNextTeam());  // team 1's
  theirs->LogicUpdate(1040);
  EXPECT_TRUE(hud.IsVunkLabelShown(1) && theirs->IsSeen());
}

TEST_F(VunkEntityTest, TheManagersBlockIs40BytesAndRefusesABadIndexOrCount) {
  EXPECT_EQ(vunks->GetDataSize(), 41u);
  vunks->SetStoredWeapon(7);
  const std::vector<uint8_t> taken = Snapshot(*vunks);
  EXPECT_EQ(U32At(taken, 0), 0xFFFFFFFFu);  // no current creature
  EXPECT_EQ(U32At(taken, 28), 7u);
  for (const auto& bad : {std::pair<size_t, uint32_t>{0, 16}, {0, 0xFFFFFFFE}, {4, 17}}) {
    std::vector<uint8_t> b = taken;
    std::memcpy(&b[bad.first], &bad.second, 4);
    EXPECT_EQ(vunks->RestoreFrom(b.data()), 0u) << bad.first;
  }
  std::vector<uint8_t> b = taken;
  b[0] = 3;
  b[1] = b[2] = b[3] = 0;
  EXPECT_EQ(vunks->RestoreFrom(b.data()), 41u);
  EXPECT_EQ(vunks->GetCurrentIndex(), 3);
  EXPECT_EQ(Snapshot(*vunks), b);
}

}  // namespace
}  // namespace VunkTest
