// The creature on the ground and in the waiting states: a walker coming to a stop, the walk
// animation by slope and near the water, the turn's flip, thoughts, using a weapon, the
// kamikaze's flight, and dying with its explosion and gravestone.
#include <gtest/gtest.h>

#include "VunkFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include "VunksVUD/World/WaterMan.h"

namespace VunkTest {
namespace {

// Sets a creature's state, flags, pad and times by hand, then mostly calls the update of that one
// state instead of the whole logic tick, and reads back what changed. A creature's own game time
// is separate from the match clock, and the timing cases move the one or both that the step under
// test reads. Weapons, explosions, gravestones and thoughts belong to managers, which a case has
// to create before the creature reaches the state that uses them. Creatures take the manager's
// entries in the order they are made, and the gravestone cases rely on that order.
class VunkGroundStatesTest : public VunkWorld {
 protected:
  // Needs earth at row 200 already, because the snap from just over a pixel above it is expected
  // to succeed.
  Vunk* Standing(float x, uint32_t team = 0) {
    const float floor = Land().GetPixelToLandY(200);
    Vunk* v = Make(kSoldier, team, x, floor + 1.001f * PixelHeight());
    v->SetState(Vunk::kStateIdle);
    EXPECT_TRUE(v->SnapToGround(false, false, true));
    return v;
  }
  int32_t Playing(const Vunk* v) const { return v->GetBodyMesh()->GetCurrentAnimation(); }
};

TEST_F(VunkGroundStatesTest, AWalkerWhoseSpeedFallsToNothingIsIdleInTheSameTick) {
  Floor(200);
  // A speed of 0.00001 either way still counts as nothing, and 0.00002 is the first that keeps the
  // creature walking.
  for (const float speed : {0.00001f, -0.00001f, 0.0f, 0.00002f}) {
    Vunk* v = Standing(40.0f);
    v->SetState(Vunk::kStateWalking);
    v->SetGroundSpeed(speed);
    // A single update is enough: the stop is noticed and the state left within the same tick.
    v->LogicUpdate(1020);
    EXPECT_EQ(v->GetState(), speed == 0.00002f ? Vunk::kStateWalking : Vunk::kStateIdle) << speed;
    v->CleanUp();
  }
}

TEST_F(VunkGroundStatesTest, TheWalkAnimationFollowsTheSlopeAndTheShallows) {
  Floor(200);
  // Smoothing from 0 keeps 0.4 of the raw tilt. So 0.3 becomes 0.12 and moves one clip up from the
  // level walk, while 2.8 becomes 1.12 and already reaches the last clip, which is why 8.0 picks
  // the same one. At the other end -3.8 becomes -1.52 and gives the first clip.
  const struct {
    float tilt;  // raw ground tilt, smoothed from 0
    uint32_t anim;
  } cases[] = {{0.0f, Vunk::kAnimWalk},          {0.3f, Vunk::kAnimWalk + 1},  {2.8f, Vunk::kAnimWalkD6 + 12},
               {8.0f, Vunk::kAnimWalkD6 + 12},   {-3.8f, Vunk::kAnimWalkD6},   {-0.3f, Vunk::kAnimWalk - 1}};
  for (const auto& c : cases) {
    // The smoothed slope carries over from one selection to the next, so each row takes a new
    // creature that starts from 0.
    Vunk* v = Standing(40.0f);
    v->SetState(Vunk::kStateWalking);
    v->SetGroundTilt(c.tilt);
    v->SelectWalkAnimation();
    EXPECT_FLOAT_EQ(v->GetSmoothedSlope(), 0.4f * c.tilt);
    EXPECT_EQ(Playing(v), v->GetAnimIndex(c.anim)) << c.tilt;
    EXPECT_EQ(v->GetHeldPoseAnim(), v->GetAnimIndex(c.anim));
    EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagHeldPose);
    v->CleanUp();
  }
  // Within 4 units of the water level it wades, whatever the slope.
  WaterMan water;
  Vunk* v = Standing(40.0f);
  water.SetWaterLevel(v->GetPosition().y - 3.9f);
  v->SetState(Vunk::kStateWalking);
  // This tilt gave the last slope clip in the table above, so wading has to win over it.
  v->SetGroundTilt(2.8f);
  v->SelectWalkAnimation();
  EXPECT_EQ(Playing(v), v->GetAnimIndex(Vunk::kAnimWalkShallow));
}

TEST_F(VunkGroundStatesTest, ATurnFlipsTheFacingHalfWayAndEndsAtItsDeadline) {
  Floor(200);
  Vunk* v = Standing(40.0f);
  // Half of the 25 ms turn is 12.5, so the update at 12 still faces left and the one at 13 faces
  // right.
  const uint32_t t0 = 2000, turn = v->GetTurnDuration();
  ASSERT_EQ(turn, 25u);  // "Turn": 0.5 s at speed 20
  v->SetGameTime(t0);
  v->GetPad().down = Vunk::kPadRight;  // facing left
  // With the pad held against the facing, the call starts a turn and not a walk.
  v->TryWalk();
  ASSERT_EQ(v->GetState(), Vunk::kStateTurning);
  v->SetGameTime(t0 + 12);
  v->UpdateTurning();
  EXPECT_FALSE(v->IsFacingRight());
  v->SetGameTime(t0 + 13);
  v->UpdateTurning();
  EXPECT_TRUE(v->IsFacingRight());
  EXPECT_EQ(v->GetState(), Vunk::kStateTurning);
  // Facing and rotation change at different moments: the facing flips half way, but the rotation
  // stays at 0 until the turn ends and then becomes pi.
  EXPECT_EQ(v->GetRotation().y, 0.0f);
  v->SetGameTime(t0 + 25);
  v->UpdateTurning();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_FLOAT_EQ(v->GetRotation().y, 3.14159265f);
  EXPECT_EQ(v->GetDeadline(), 0u);

  // The phantom turns at once.
  Vunk* p = Standing(60.0f);
  p->SetFlagsA(p->GetFlagsA() | Vunk::kFlagPhantom);
  p->SetGameTime(t0);
  p->GetPad().down = Vunk::kPadRight;
  p->TryWalk();
  // No time has passed since the turn began, yet for the phantom this one update both flips the
  // facing and ends the turn.
  p->UpdateTurning();
  EXPECT_TRUE(p->IsFacingRight());
  EXPECT_EQ(p->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkGroundStatesTest, OfTwoThoughts1999MsApartOnlyTheFirstShows) {
  ClearTeams();
  vunks->Initialize();  // the think bubble and the thoughts
  Floor(200);
  Vunk* v = Standing(40.0f);
  BaseMesh* thoughts = vunks->GetThoughts();
  ASSERT_NE(thoughts, nullptr);
  // The first thought is at 5000. The one at 6999 comes 1999 ms later and is dropped, and the one
  // at 7000 is exactly 2000 ms later and shows.
  v->SetGameTime(5000);
  v->ShowThought(3);
  EXPECT_TRUE(thoughts->IsLoaded());
  EXPECT_EQ(thoughts->GetCurrentAnimation(), thoughts->FindAnimation("BewareMine"));
  EXPECT_EQ(vunks->GetThinkBubble()->GetCurrentAnimation(), vunks->GetThinkBubble()->FindAnimation("Think"));
  EXPECT_EQ(v->GetFlagsA() & (Vunk::kFlagThinkBubble | Vunk::kFlagThinking), Vunk::kFlagThinkBubble | Vunk::kFlagThinking);
  v->SetGameTime(6999);
  v->ShowThought(5);
  EXPECT_EQ(thoughts->GetCurrentAnimation(), thoughts->FindAnimation("BewareMine"));
  v->SetGameTime(7000);
  v->ShowThought(5);
  EXPECT_EQ(thoughts->GetCurrentAnimation(), thoughts->FindAnimation("SeeCrate"));
  // A phantom thinks nothing.
  Vunk* p = Standing(60.0f);
  p->SetFlagsA(p->GetFlagsA() | Vunk::kFlagPhantom);
  // Long past the pacing of the other thoughts, so only the phantom flag can keep this one from
  // showing.
  p->SetGameTime(20000);
  p->ShowThought(1);
  EXPECT_FALSE(p->GetFlagsA() & Vunk::kFlagThinkBubble);
}

TEST_F(VunkGroundStatesTest, TheThinkBubbleThinksAgainOnItsOwnTimerAndGoesWhenThinkingStops) {
  ClearTeams();
  vunks->Initialize();
  Floor(200);
  Vunk* v = Standing(40.0f);
  // The recorded tags tell which branch PostUpdate_Think took, which the animation alone would not
  // show.
  DrawTrace trace;
  uint32_t t = 5000;
  SetTime(t);
  v->SetGameTime(t);
  v->ShowThought(0);
  BaseMesh* bubble = vunks->GetThinkBubble();
  // The bubble is updated before the creature, so the creature sees a clip that has just finished
  // in the same tick.
  const auto tick = [&] {
    t += 20;
    SetTime(t);
    bubble->LogicUpdate(t);
    v->PostUpdate_Think(t);
  };
  // When the bubble has played the thought, the creature, still thinking, has its next one
  // (its think time has come).
  while (trace.Count("Vunk::PostUpdate_Think -- HaveAThink") == 0 && t < 7000) tick();
  EXPECT_EQ(t, 5500u);  // "Think" lasts 0.5 s
  // Zero means that no think is planned; the second one followed straight from the end of the
  // first.
  EXPECT_EQ(v->GetThinkTimer(), 0u);
  EXPECT_EQ(bubble->GetCurrentAnimation(), bubble->FindAnimation("Think"));
  // After that one it plans the next think 1 to 4 s ahead, and has it then.
  while (v->GetThinkTimer() == 0 && t < 7000) tick();
  EXPECT_EQ(trace.Count("Vunk::PostUpdate_Think -- m_tThinkTimer"), 1u);
  const uint32_t planned = v->GetThinkTimer();
  EXPECT_GE(planned, t + 1000);
  EXPECT_LT(planned, t + 4000);
  while (t + 20 < planned) tick();
  // The loop stops at the last tick that is still before the planned time, so the count must not
  // have moved; the single tick that follows reaches it.
  EXPECT_EQ(trace.Count("Vunk::PostUpdate_Think -- HaveAThink"), 1u);
  tick();
  EXPECT_EQ(trace.Count("Vunk::PostUpdate_Think -- HaveAThink"), 2u);
  EXPECT_EQ(bubble->GetCurrentAnimation(), bubble->FindAnimation("Think"));
  // No longer thinking: once the bubble is done it goes.
  v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagThinking);
  // Thirty ticks are 600 ms, enough for the bubble's 500 ms clip to run out.
  for (uint32_t i = 0; i < 30; ++i) tick();
  EXPECT_FALSE(bubble->IsLoaded());
  EXPECT_FALSE(v->GetFlagsA() & Vunk::kFlagThinkBubble);
}

TEST_F(VunkGroundStatesTest, UsingAWeaponWaitsForItsShotThenGoesIdle) {
  Floor(200);
  WeaponMan& weapons = AddWeapons();
  Weapon& held = *weapons.GetCurrentWeapon();
  held.SetWeapon(kWeaponSheep, kSoldier);
  Vunk* v = Standing(40.0f);
  v->SetState(Vunk::kStateUsingWeapon);
  // Set beforehand so that the check after the shot shows that going idle clears it.
  v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagReselectWeapon);
  v->SetWeapon(kWeaponSheep);
  // The held weapon's state is stepped by hand through charging, firing and done; the creature
  // leaves its state only at the last.
  held.SetState(Weapon::kStateCharging);
  v->UpdateUsingWeapon();
  EXPECT_EQ(v->GetState(), Vunk::kStateUsingWeapon);
  held.SetState(Weapon::kStateFiring);
  v->UpdateUsingWeapon();
  EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagFireAnimation);
  EXPECT_EQ(v->GetState(), Vunk::kStateUsingWeapon);
  held.SetState(Weapon::kStateDone);
  v->UpdateUsingWeapon();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_FALSE(v->GetFlagsA() & (Vunk::kFlagFireAnimation | Vunk::kFlagReselectWeapon));
  // The Uzi waits while its burst goes on.
  held.SetWeapon(kWeaponUzi, kSoldier);
  // The weapon reports done from the start here, so it is the live burst alone that keeps the
  // creature waiting.
  held.SetState(Weapon::kStateDone);
  v->SetWeapon(kWeaponUzi);
  v->SetState(Vunk::kStateUsingWeapon);
  Round* burst = weapons.GetPoolEntity(WeaponMan::kUzi);
  ASSERT_NE(burst, nullptr);
  burst->SetActive(true);
  // The burst has to be the manager's current round as well as active for the creature to wait on
  // it.
  weapons.SetCurrentRound(burst);
  v->UpdateUsingWeapon();
  EXPECT_EQ(v->GetState(), Vunk::kStateUsingWeapon);
  burst->SetActive(false);
  v->UpdateUsingWeapon();
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkGroundStatesTest, TheKamikazeFollowsItsRoundAndLeavesPlayWhenItEnds) {
  Floor(200);
  WeaponMan& weapons = AddWeapons();
  // Never handed to the creature, but it collects the damage tally read at the end, so it has to
  // exist before the flight ends.
  BaseTurnLogic logic;
  Round* round = weapons.GetPoolEntity(WeaponMan::kKamikaze);
  ASSERT_NE(round, nullptr);
  round->SetPosition(true, 70.0f, 40.0f);
  round->SetRotation(true, 0.0f, 0.0f, 0.5f);
  round->SetActive(true);
  Vunk* v = Standing(40.0f);
  v->SetState(Vunk::kStateKamikaze);
  v->UpdateKamikaze();
  EXPECT_EQ(v->GetPosition().x, 70.0f);
  EXPECT_EQ(v->GetPosition().y, 40.0f);
  // The creature lies a quarter turn ahead of its round: 0.5 + 1.571 = 2.071 radians.
  EXPECT_FLOAT_EQ(v->GetRotation().z, 0.5f + 3.14159265f / 2.0f);
  // The mask leaves out bit 0x2000, so the other fifteen low bits must be clear during the flight.
  EXPECT_FALSE(v->GetCollisionFlags() & 0xDFFFu);
  // On indestructible land a creature stuck in it goes back, and so does its round.
  Land().SetIndestructible();
  round->SetPosition(true, 70.0f, 5.0f);
  v->UpdateKamikaze();
  // The creature goes back to the height it had before this update, and takes the round with it so
  // that the two stay together.
  EXPECT_EQ(v->GetPosition().y, 40.0f);
  EXPECT_EQ(round->GetPosition().y, 40.0f);

  // Given before the round ends, to show that leaving play clears pending damage along with the
  // health.
  v->AddPendingDamage(10);
  round->SetActive(false);
  v->UpdateKamikaze();
  EXPECT_FALSE(v->IsInPlay());
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(v->GetHealth(), 0);
  EXPECT_EQ(v->GetPendingDamage(), 0);
  EXPECT_EQ(logic.GetDamageToEnemies(), 90);
}

// The grave meshes of the first designs, added once.
void AddGraveMeshes() {
  // The resource manager keeps its descriptors from one case to the next, so a second call must
  // not add them again.
  if (XrmTest::Grm()->FindDescriptor("G1")) return;
  std::vector<ZelPtr<XMeshDescriptor>> made;
  std::vector<XBaseResourceDescriptor*> all;
  for (const char* name : {"G1", "G2", "G3"}) {
    // This list holds the references that keep the descriptors alive, while the other passes on
    // plain pointers to them.
    made.push_back(XrmTest::MakeDescriptor<XMeshDescriptor>(name));
    all.push_back(made.back().Get());
  }
  XrmTest::LoadDescriptors("GraveMeshes", all);
}

TEST_F(VunkGroundStatesTest, DyingExplodesAtTheCreatureAndLeavesItsGravestone) {
  AddGraveMeshes();
  Floor(200);
  ExplosionMan& explosions = AddExplosions();
  ZelPtr<GravestoneMan> graves = New<GravestoneMan>(CLSID_GravestoneMan);
  graves->Initialize();
  // The design's name becomes a type counted from 0, so "G2" is read back as 1.
  DataElement<TeamData>(game->m_Team, 0)->SetGraveStone(XString("G2"));
  // Made first so that it takes entry 0; the dying creature is then entry 1, and so is its
  // gravestone.
  Vunk* near = Standing(20.0f);
  Vunk* v = Standing(40.0f);
  v->StartDying();
  // One millisecond short of the two seconds that dying lasts, so nothing may have exploded yet.
  v->SetGameTime(TaskMan::CurrentGameTime() + 1999);
  v->UpdateDying();
  EXPECT_EQ(explosions.GetLiveCount(), 0u);
  // The land count and the position are taken before the update that explodes, since that update
  // cuts the hole.
  const uint32_t land = Land().CountLandPixels();
  const XVector3 at = v->GetPosition();
  v->SetGameTime(TaskMan::CurrentGameTime() + 2000);
  v->UpdateDying();
  // One explosion at the creature, with no effect of its own, heard once.
  ASSERT_EQ(explosions.GetLiveCount(), 1u);
  const ExplosionMan::LiveExplosion& e = explosions.GetLive(0);
  EXPECT_EQ(e.radius, 22.0f);
  EXPECT_EQ(e.x, at.x);
  EXPECT_EQ(e.y, at.y);
  EXPECT_EQ(e.source, SourceGeneric);
  EXPECT_EQ(explosions.GetLastSoundTime(), TaskMan::CurrentGameTime());
  EXPECT_LT(Land().CountLandPixels(), land);  // the hole in the ground
  // The creature's record: its neighbour 20 units away takes that record's damage, the dying
  // creature none.
  ExplosionData d;
  // Rebuilds the explosion's record to work out the expected damage; the neighbour at 20 units
  // lies just inside the outer radius of 22.
  d.fOuterRadiusDamage = 22.0f;
  d.fInnerRadiusDamage = 4.0f;
  d.fMaxDamage = 25.0f;
  d.fMinDamage = 1.0f;
  d.fOuterRadiusPush = 20.0f;
  d.fInnerRadiusPush = 10.0f;
  d.fMaxPush = 60.0f;
  d.fMinPush = 1.0f;
  d.fPosX = at.x;
  d.fPosY = at.y;
  // Damage is measured to the centre of the collision record, not to the creature's position, so
  // its offset is added.
  const XVector3 offset = near->GetCollisionRecord()->offset;
  float damage = 0.0f;
  ASSERT_TRUE(ExplosionMan::GetDamageAtPoint(near->GetPosition().x + offset.x, near->GetPosition().y + offset.y, &d,
                                             damage));
  // Guards the comparison that follows, which would also hold if both sides were 0.
  EXPECT_GT(static_cast<int32_t>(damage), 0);
  EXPECT_EQ(near->GetPendingDamage(), static_cast<int32_t>(damage));
  EXPECT_EQ(v->GetPendingDamage(), 0);
  EXPECT_FALSE(v->IsInPlay());
  // The second creature made took the second gravestone.
  Gravestone* stone = graves->GetGravestone(1);
  ASSERT_TRUE(stone->IsMeshLoaded());
  EXPECT_FALSE(graves->GetGravestone(0)->IsMeshLoaded());
  EXPECT_EQ(stone->GetGraveType(), 1u);
  EXPECT_EQ(stone->m_Mass, VunkClassMan::GetInstance()->GetClassParam(VunkClassMan::kGraveMass, kSoldier));
  EXPECT_EQ(stone->GetIndex(), 1u);
  EXPECT_EQ(stone->GetPosition().x, v->GetPosition().x);
  // The gravestones are ended while their manager still exists, before the local pointer lets it
  // go.
  tasks->KillChildren(graves.Get());
}

TEST_F(VunkGroundStatesTest, InASurvivalMatchAComputerTeamsCreatureLeavesNoGravestone) {
  AddGraveMeshes();
  Floor(200);
  ExplosionMan& explosions = AddExplosions();
  ZelPtr<GravestoneMan> graves = New<GravestoneMan>(CLSID_GravestoneMan);
  graves->Initialize();
  TeamLogic teams;
  teams.SetNumTeams(2);
  teams.EditTeam(1).computer = 1;
  game->SetLogicType(kLogicTypeSurvival);
  // The computer's creature is made first and so owns gravestone 0; the human's owns gravestone 1.
  Vunk* cpu = Standing(40.0f, 1);
  Vunk* human = Standing(60.0f, 0);
  for (Vunk* v : {cpu, human}) {
    v->StartDying();
    v->SetGameTime(TaskMan::CurrentGameTime() + 2000);
    v->UpdateDying();
  }
  // Both creatures still explode; only the gravestone depends on the kind of team.
  EXPECT_EQ(explosions.GetLiveCount(), 2u);
  EXPECT_FALSE(graves->GetGravestone(0)->IsMeshLoaded());
  EXPECT_TRUE(graves->GetGravestone(1)->IsMeshLoaded());
  tasks->KillChildren(graves.Get());
}

TEST_F(VunkGroundStatesTest, AnIdleCreatureWithNothingUnderItFalls) {
  Vunk* v = Make(kSoldier, 0, 40.0f, 30.0f);
  v->SetState(Vunk::kStateIdle);
  // Set although no land was laid, so the check below shows that the idle update itself finds the
  // ground gone and clears it.
  v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
  v->UpdateIdle();
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_FALSE(v->IsStanding());
  EXPECT_FALSE(v->IsAtRest());
}

}  // namespace
}  // namespace VunkTest
