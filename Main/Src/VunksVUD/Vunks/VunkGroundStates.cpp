// The creature on the ground and in the states that wait for something else: idle, walking
// (with its animation by slope and the crates it walks into), turning round, choosing a
// target, using a weapon, drowning, the kamikaze's flight and dying (its explosion and
// gravestone); and the small operations they and other subsystems use: the tail pose of the
// ground snap, facing, activities, thoughts and the end-of-turn request.
#include <algorithm>
#include <cmath>

#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/Gravestone.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "Xrm/XMeshInstance.h"

namespace {

// Keeps a creature standing, walking or waiting, and takes it out of play when it drowns, dies or
// ends its kamikaze flight. Idle is the hub: the other states return to it when a speed, a
// deadline, a weapon or a flag says they are over, and it hands over to airborne when there is no
// ground. The ground snap ties the steps together, since the tilt kept by the tail pose later
// picks the walk clip. Flags such as end of turn and reselect weapon are raised in one method and
// acted on in another, so their order matters.
constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 57.29578f;
constexpr uint32_t kSoundWalk = 68;  // "walkexpand"
// Ms between two thoughts at most.
constexpr uint32_t kThoughtInterval = 2000;
// The order is the index given to ShowThought. A new thought needs its clip at the same place,
// since an entry left out would be a null name.
constexpr const char* kThoughtClips[Vunk::kNumThoughts] = {
    "QuestionMark", "BewareCliff", "BewareWater", "BewareMine", "BewareBarrel", "SeeCrate",
    "DestroyLand",  "SeekCover",   "ShowOff",     "Revenge",    "HitBarrel",    "KnockOnMine",
    "KillEnemy",    "Drown",       "Multikill",   "Alert"};
// Where the think bubble floats above the creature (times its size scale).
constexpr float kBubbleX = 2.5f, kBubbleY = 7.0f;

// Sets the rotation of a named node outright instead of adding to it, so repeated calls do not
// build up. The node keeps its own place unless an offset is given, and nothing changes if its
// transform cannot be read.
void TurnNode(XMeshInstance* mesh, const char* name, float angle, const float* offset) {
  const int32_t node = mesh->FindPaperClipNode(name);
  float m[4], t[2];
  if (!mesh->GetPaperClipTransform(node, m, t)) return;
  const float c = std::cos(angle), s = std::sin(angle);
  m[0] = c;
  m[1] = -s;
  m[2] = s;
  m[3] = c;
  if (offset) {
    t[0] = offset[0];
    t[1] = offset[1];
  }
  mesh->SetPaperClipTransform(node, m, t);
}

}  // namespace

// --- Idle ---------------------------------------------------------------------------------------------

void Vunk::UpdateIdle() {
  DropActivity();
  // Standing still shows the whole tail tilt; SetTailPose multiplies its angle by this.
  m_TailPoseBlend = 1.0f;
  if (m_FlagsA & kFlagHeldPose) {
    DropHeldPose();
    StopBodyAnimation();
  }
  StopBlastedTrail(true);

  // Only a real Vunk stands on the probe's land; a phantom always snaps.
  const BaseLandscape* land = IsPhantom() ? nullptr : GetLand();
  const float x = m_Position.x, y = m_Position.y;
  // The line runs from the creature to 5 units below it. If it meets land the creature stands
  // where it is and the snap is not run at all.
  const bool onLand = land && m_IdleGround.Ask(*land, IdleProbe{x, y}, [&] {
    XVector2f below{x, y - 5.0f};
    return land->TraceLine(XVector2f{x, y}, below);
  });
  if (onLand || SnapToGround(false, false, true)) {
    SetAtRest(true);
    m_FlagsA |= kFlagStanding;
    m_FallStartHeight = 0.0f;
    // StartSlide does not reset these counts. A slide that went over an edge still carries its
    // ticks, so standing here is what gives the next one its full length.
    m_SlideTicks = m_SlideRestarts = m_SpareCounter = 0;
    m_FacingCountdown = 10;
  } else {
    // Without ground the creature starts falling in this same tick, so the code below must not
    // assume it is still idle.
    SetAtRest(false);
    m_FlagsA &= ~kFlagStanding;
    SetState(kStateAirborne);
    m_GravityFactor = 1.0f;
    HolsterUtility();
  }

  const VunkMan* man = VunkMan::GetInstance();
  const bool current = man && man->IsCurrentVunk(this);
  if (m_FlagsA & kFlagSurrendered) {
    if (!IsBodyPlaying(kAnimHoldSurrender)) PlayBodyAnimation(kAnimHoldSurrender, true, 1.0f);
    if (m_HeldMesh && m_HeldMesh->IsLoaded()) {
      const int32_t hold = m_HeldMesh->FindAnimation("HoldSurrender");
      // Comparing with the running clip keeps the loop from starting over on each tick; a mesh
      // without the clip is left as it is.
      if (hold >= 0 && m_HeldMesh->GetCurrentAnimation() != hold) m_HeldMesh->PlayAnimation(hold, true, 1.0f, 0.0f);
    }
  } else if (!current && man && man->GetCurrentVunk()) {
    // Idle behaviour is for the creatures that wait while another one has the turn.
    ChooseIdleBehaviour();
  }

  // Takes the weapon out again once the creature is idle with nothing in the way. The state is
  // tested again because the ground check may have made it airborne. A homing weapon that can
  // still be used is kept; otherwise the last weapon returns.
  if (current && m_State == kStateIdle && (m_FlagsA & kFlagReselectWeapon) &&
      !(m_FlagsA & (kFlagEndTurn | kFlagUtilityDrawn | kFlagThinking))) {
    const WeaponMan* weapons = WeaponMan::GetInstance();
    const bool keep = WeaponHasFlag(m_Weapon, kWeaponFlagHoming) && weapons && weapons->CanUseWeapon(m_Weapon);
    SelectWeapon(keep ? m_Weapon : m_LastWeapon);
  }
}

// --- Walking ----------------------------------------------------------------------------------------

void Vunk::UpdateWalking() {
  HolsterUtility();
  // The snap holds a walker to the ground, so gravity is off while it walks and goes back to 1 on
  // both ways out.
  m_GravityFactor = 0.0f;
  if (std::fabs(m_GroundSpeed) <= 1e-5f) {
    m_GroundSpeed = 0.0f;
    StopBodyAnimation();
    SetState(kStateIdle);
    m_GravityFactor = 1.0f;
  }
  m_RestCounter = 0;
  if (SnapToGround(false, false, true)) {
    // A creature that has just stopped still gets its snap, but must not be given a new walk clip.
    if (m_State != kStateIdle) SelectWalkAnimation();
  } else {
    StopBodyAnimation();
    if (m_LastWeapon == kWeaponRope) {
      SelectWeapon(kWeaponRope);
      HolsterUtility();
    }
    SetState(kStateAirborne);
    m_GravityFactor = 1.0f;
    m_FlagsA &= ~kFlagStanding;
  }
  SetAtRest(false);
  // The step sound follows the clip: it plays when the walk has looped, so a faster clip sounds
  // more often.
  if (m_BodyMesh && m_BodyMesh->HasLooped()) PlaySpeech(kSoundWalk, MiscBank(), false);
  // Crates are tested only if the creature is still walking after the steps above, using its
  // ground speed as the motion.
  if (m_State == kStateWalking)
    if (const CollisionRecord* record = GetCollisionRecord()) SweepCrates(*record, XVector3{m_GroundSpeed, 0.0f, 0.0f});
}

void Vunk::SelectWalkAnimation() {
  if (IsPhantom() || !m_BodyMesh) return;
  // Four tenths of the new tilt and six of the old, so a bump does not make the clips flicker: a
  // jump from 0 to 0.5 gives 0.2, then 0.32.
  m_SmoothedSlope = 0.4f * m_GroundTilt + 0.6f * m_SmoothedSlope;
  float a = m_SmoothedSlope * kDegrees;
  a = a < 0.0f ? a * 0.85f : a * 1.15f;
  a += 5.0f;
  // Steps of 11.25 degrees pick the clip. Level ground gives a = 5 and 72.5 / 11.25 = 6.4, so
  // index 6; a smoothed slope of 0.4 gives a of about 31.4 and index 8. The clamp holds steeper
  // slopes at the end clips, and the walk clips must stay in one unbroken run after kAnimWalkD6.
  const int32_t index = std::clamp(static_cast<int32_t>(std::floor((90.0f + a - 22.5f) / 11.25f)), 0,
                                   static_cast<int32_t>(kNumWalkAnims) - 1);
  const WaterMan* water = WaterMan::GetInstance();
  const bool shallow = water && std::fabs(m_Position.y - water->GetWaterLevel()) <= 4.0f;
  const int32_t clip = m_Anims[shallow ? kAnimWalkShallow : kAnimWalkD6 + static_cast<uint32_t>(index)];
  // The same clip is left running; starting it again on each tick would freeze it at its first
  // frame.
  if (clip == m_HeldPoseAnim) return;
  // The new walk goes on from where the old one was.
  const float kept = m_HeldPoseAnim >= 0 ? m_BodyMesh->GetAnimationTime() : 0.0f;
  PlayBodyClip(clip, true, std::fabs(a) / 200.0f + 1.0f, kept);
  m_HeldPoseAnim = clip;
  m_FlagsA |= kFlagHeldPose;
}

// Hands a touched crate to OnCollision, which does the pick-up. The loop does not stop at the
// first contact, so several crates can be taken in one tick.
void Vunk::SweepCrates(const CollisionRecord& record, const XVector3& motion) {
  const CrateMan* crates = CrateMan::GetInstance();
  if (!crates) return;
  for (uint32_t kind : {CrateMan::kWeapon, CrateMan::kUtility, CrateMan::kHealth}) {
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) {
      Crate* crate = crates->GetCrate(kind, i);
      const CollisionRecord* other = crate && crate->IsInUse() ? crate->GetCollisionRecord() : nullptr;
      XVector3 normal;
      if (other && CollisionMan::BoxContact(record, *other, motion, normal)) OnCollision(crate, m_Velocity);
    }
  }
}

// --- Turning round ------------------------------------------------------------------------------------

void Vunk::UpdateTurning() {
  // Presses made before or during the turn are dropped, so they do not carry over into a walk.
  AIPadPresses::left = AIPadPresses::right = false;
  HolsterUtility();
  AddCollisionFlags(CollisionRecord::kCollideLand);
  // The body flips half way through the turn.
  if (!m_TurnFlipDone && (IsPhantom() || m_GameTime + m_TurnDuration / 2 >= m_Deadline)) {
    // The latch is needed because this toggles: without it the next tick would flip the facing
    // back. With a deadline of 1000 and a duration of 200 the flip comes at 900, and a new turn
    // has to begin with the latch cleared.
    m_FacingRight ^= 1u;
    m_TurnFlipDone = 1;
  }
  if (IsPhantom() || m_GameTime >= m_Deadline) {
    m_Deadline = 0;
    m_Rotation.y = m_FacingRight ? kPi : 0.0f;
    if (m_BodyMesh) {
      m_BodyMesh->StopAnimation(true);
      // The final angle goes to the mesh in the same tick as the clip stops, so the body does not
      // show its old side.
      if (XMeshInstance* mesh = m_BodyMesh->GetMeshInstance())
        mesh->SetOrientation(m_Rotation.x, m_Rotation.y, m_Rotation.z, false);
    }
    m_GravityFactor = 1.0f;
    SetState(kStateIdle);
  }
  SnapToGround(false, false, true);
}

// --- Choosing a target, using a weapon ----------------------------------------------------------------

void Vunk::UpdateChoosingTarget() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  // The creature stands still here until the end-of-turn flag is raised, which RequestEndOfTurn
  // does.
  m_GroundSpeed = 0.0f;
  DropHeldPose();
  if (m_FlagsA & kFlagEndTurn) SetState(kStateIdle);
}

void Vunk::UpdateUsingWeapon() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  const Weapon* weapon = HeldWeapon();
  // No held weapon counts as an idle one, so the state ends instead of waiting for a shot that
  // cannot come.
  const int32_t fire = weapon ? weapon->GetState() : Weapon::kStateIdle;
  if (fire == Weapon::kStateCharging) return;
  if (fire == Weapon::kStateFiring) {
    // The flag starts the fire clip once per use; it is cleared when the weapon is done, ready for
    // the next.
    if (!(m_FlagsA & kFlagFireAnimation)) {
      m_FlagsA |= kFlagFireAnimation;
      PlayBodyClip(m_WeaponAnims[kWeaponAnimFire], false, 1.0f, 0.0f);
    }
    return;
  }
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // These two keep the creature in this state while a weapon is still active, even though the held
  // one has stopped firing.
  if ((m_Weapon == kWeaponUzi || m_Weapon == kWeaponPipeBomb) && weapons && weapons->IsWeaponActive()) return;
  m_FlagsA &= ~kFlagFireAnimation;
  m_GravityFactor = 1.0f;
  SetState(kStateIdle);
  if (m_Weapon == kWeaponSheep || m_Weapon == kWeaponSuperSheep || m_Weapon == kWeaponBuffaloOfLies) {
    HolsterUtility();
    // Clearing the flag stops UpdateIdle from taking the weapon straight back out.
    m_FlagsA &= ~kFlagReselectWeapon;
  }
}

// --- Drowning, the kamikaze's flight and dying -----------------------------------------------------------

void Vunk::UpdateDrowning() {
  AddCollisionFlags(CollisionRecord::kCollideLand);
  VunkMan* man = VunkMan::GetInstance();
  if (man && man->IsCurrentVunk(this)) man->HideFuelReadout();
  // Whichever comes first ends it: the deadline, or sinking to a height of 0.
  if (m_GameTime >= m_Deadline || m_Position.y <= 0.0f) {
    DropHeldPose();
    StopBodyAnimation();
    SetState(kStateIdle);
    SetInPlay(false);
    DropActivity();
  }
}

void Vunk::UpdateKamikaze() {
  // The creature is carried by its round and copies its place, so it collides with nothing itself.
  // The flight ends when the round is missing or no longer active.
  RemoveCollisionFlags(kCollideAll);
  WeaponMan* weapons = WeaponMan::GetInstance();
  Round* round = weapons ? weapons->GetPoolEntity(WeaponMan::kKamikaze) : nullptr;
  if (!round || !round->IsActive()) {
    EndKamikaze();
    SetInPlay(false);
    // Removed once more after EndKamikaze, so the creature leaves play with its collisions off.
    RemoveCollisionFlags(kCollideAll);
    return;
  }
  // Kept from before the move, so that creature and round can both be put back if the new place is
  // blocked.
  const XVector3 before = m_Position;
  SetPosition(true, round->GetPosition().x, round->GetPosition().y);
  m_Rotation.z = round->GetRotation().z + kPi / 2.0f;
  const BaseLandscape* land = GetLand();
  const CollisionRecord* record = GetCollisionRecord();
  if (land && (land->GetFlags() & BaseLandscape::LandIndestructible) && record &&
      !land->IsAreaClear(record->worldPos.x, record->worldPos.y, record->halfWidth, record->halfHeight)) {
    // The land does not give way: the creature and its round stay where they were.
    SetPosition(true, before.x, before.y);
    round->SetPosition(true, before.x, before.y);
    round->SetVelocity(0.0f, 0.0f, 0.0f);
  }
}

void Vunk::UpdateDying() {
  // Nothing happens until the deadline; then the explosion, the removal from play and the
  // gravestone follow in a single tick.
  RemoveCollisionFlags(kCollideAll);
  if (m_GameTime < m_Deadline) return;
  if (ExplosionMan* explosions = ExplosionMan::GetInstance()) {
    // The reaches differ: damage goes out to 22, push to 20 and the cut in the land to 12.
    ExplosionMan::ExplosionData data;
    data.fOuterRadiusDamage = 22.0f;
    data.fInnerRadiusDamage = 4.0f;
    data.fMaxDamage = 25.0f;
    data.fMinDamage = 1.0f;
    data.fOuterRadiusPush = 20.0f;
    data.fInnerRadiusPush = 10.0f;
    data.fMaxPush = 60.0f;
    data.fMinPush = 1.0f;
    data.fPosX = m_Position.x;
    data.fPosY = m_Position.y;
    data.fRadiusLandscapeCut = 12.0f;
    data.fPushSpeedLimit = 0.0f;
    data.iMaxDamageCap = 0;
    data.eSource = SourceGeneric;
    explosions->AddExplosion(&data, this);
    explosions->PlayExplosionSound();
  }
  VunkMan* man = VunkMan::GetInstance();
  if (BaseMesh* plunger = man ? man->GetDeathPlunger() : nullptr) plunger->UnloadMesh();
  SetState(kStateIdle);
  SetInPlay(false);
  DropActivity();

  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  // Computer creatures in survival leave no gravestone. The return comes after the explosion and
  // the removal, so those still happen.
  if (game && game->GetLogicType() == kLogicTypeSurvival && IsCPUControlled()) return;
  Gravestone* stone = GetGravestone();
  if (!stone) return;
  // The team's grave design by its place in the catalogue (0 when it is not there).
  uint32_t grave = 0;
  if (const TeamData* team = game ? DataElement<TeamData>(game->m_Team, m_Team) : nullptr) {
    const int32_t found = FindGravestoneIndex(team->GetGraveStone());
    if (found >= 0) grave = static_cast<uint32_t>(found);
  }
  stone->SetGrave(grave, m_Class);
  const int32_t index = man ? man->FindVunkIndex(this) : -1;
  // A creature not found in the manager gives -1, which must not be cast to an unsigned index, so
  // 0 is used.
  stone->SetIndex(index >= 0 ? static_cast<uint32_t>(index) : 0);
  stone->SetPosition(true, m_Position.x, m_Position.y);
}

// --- The tail pose ------------------------------------------------------------------------------------------

void Vunk::SetTailPose(float mean, float back, float outer) {
  // Takes ground heights and bends the tail to them, where -1 means no ground was found. Back is
  // filled in first because outer is derived from it: a mean of 10 with both missing gives 9 and
  // 8.
  if (IsPhantom()) return;
  constexpr float kNoGround = -1.0f;
  if (m_FlagsB & kFlagBLedgeAhead) back += 20.0f;
  const float k = m_Class == 3 ? 0.25f : 1.5f;
  if (back == kNoGround) back = mean - 1.0f;
  if (outer == kNoGround) outer = back - 1.0f;
  // The raw tilt, which the walk animation smooths.
  const float raw = -0.8f * (back - mean);
  // Stored before the walking test below, because SelectWalkAnimation reads it while the walk clip
  // itself poses the tail.
  m_GroundTilt = raw;
  // With k at 1.5 the limit is 1.2, so a back 1 below the mean gives a tilt of 0.8 unclamped; for
  // class 3 the limit is 0.2.
  const float tilt = std::clamp(raw, -0.8f * k, 0.8f * k);
  if (m_State == kStateWalking) return;
  XMeshInstance* mesh = m_BodyMesh ? m_BodyMesh->GetMeshInstance() : nullptr;
  if (!mesh) return;
  const float v = tilt * m_TailPoseBlend;
  TurnNode(mesh, "tail2", v, nullptr);
  TurnNode(mesh, "tail2_ol", v, nullptr);
  const float length = m_Class == 0 ? 1.0f : (m_Class == 3 ? 1.6f : 0.75f);
  const float u = std::clamp(-0.5f * (outer - back), -0.5f * k, 0.5f * k);
  // Moves the last part along with the bent one before it. The x shift is the same for a bend
  // either way, the y shift follows its sign, and a straight tail shifts nothing.
  const float offset[2] = {-length * std::sin(std::fabs(v)), -length * std::sin(v)};
  TurnNode(mesh, "tail3", v * u, offset);
  TurnNode(mesh, "tail3_ol", v * u, offset);
}

// --- Small operations -------------------------------------------------------------------------------------------

float Vunk::GetHeadHeight() const { return GetCollisionHeight() + GetCollisionOffsetY(); }
float Vunk::GetHeadClearance() const { return GetHeadHeight() + 1.0f; }

bool Vunk::SetFacing(uint32_t facingRight, bool force) {
  // Brought to 0 or 1, since the comparison here and the toggle in UpdateTurning need exactly
  // those values. With force the yaw is written again even when the facing is already right.
  const uint32_t right = facingRight ? 1u : 0u;
  if (!force && right == m_FacingRight) return false;
  m_Rotation.y = right ? kPi : 0.0f;
  m_FacingRight = right;
  return true;
}

void Vunk::AddActivity(const char* tag) {
  // A creature holds one activity at a time, so a second call leaves the first in place until it
  // is dropped.
  if (IsPhantom() || m_Activity != ActivityMan::kNoActivity) return;
  if (ActivityMan* activities = ActivityMan::GetInstance())
    m_Activity = activities->AddActivity(tag, ActivityMan::kTypeOwned, &GetEntityIdRecord());
}

void Vunk::ShowThought(uint32_t index) {
  // The index is stored even if nothing is shown, whether for a phantom, an index out of range or
  // a thought that comes too soon.
  m_ThoughtIndex = index;
  if (IsPhantom() || index >= kNumThoughts) return;
  // A timer of 0 means no thought yet. After one at 5000 the next can show from 7000.
  if (m_tThinkTimer != 0 && m_GameTime < m_tThinkTimer + kThoughtInterval) return;
  m_tThinkTimer = m_GameTime;
  VunkMan* man = VunkMan::GetInstance();
  BaseMesh* bubble = man ? man->GetThinkBubble() : nullptr;
  BaseMesh* thoughts = man ? man->GetThoughts() : nullptr;
  const XVector3 at{m_Position.x + kBubbleX * m_SizeScale, m_Position.y + kBubbleY * m_SizeScale, m_Position.z};
  for (BaseMesh* mesh : {bubble, thoughts}) {
    if (!mesh) continue;
    mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
    mesh->PlayAnimation(mesh->FindAnimation(mesh == bubble ? "Think" : kThoughtClips[index]), false, 1.0f, 0.0f);
    if (XMeshInstance* i = mesh->GetMeshInstance()) i->SetPosition(at.x, at.y, at.z, false);
  }
  // kFlagThinking also holds back the weapon reselection in UpdateIdle.
  m_FlagsA |= kFlagThinkBubble | kFlagThinking;
}

void Vunk::RequestEndOfTurn() {
  // Raises a flag for the state updates to act on: UpdateChoosingTarget goes idle and UpdateIdle
  // stops reselecting weapons. A phantom cannot end the turn.
  if (!IsPhantom()) m_FlagsA |= kFlagEndTurn;
}

void Vunk::RequestGirderDone() {
  if (!IsPhantom()) m_FlagsA |= kFlagPlacementDone;
}

void Vunk::RefreshFaceNow() {
  // Cleared before the refresh, so RefreshFace runs with the flag already off.
  m_FlagsB &= ~kFlagBPoisoned;
  RefreshFace();
}

Gravestone* Vunk::GetGravestone() const {
  // Null without a manager; UpdateDying then leaves no stone.
  GravestoneMan* graves = GravestoneMan::GetInstance();
  return graves ? graves->GetGravestone(m_GravestoneStyle) : nullptr;
}
