// The creature as an entity: creation, the state machine, the logic, graphics and input
// passes, the snapshot block and the re-synchronisation after a restore.
#include "VunksVUD/Vunks/Vunk.h"

#include <cmath>
#include <cstring>

#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(Vunk, "Vunk", CLSID_Vunk, &g_VunksVUDUnit, 0);
XEntityClass Vunk::s_Class(&s_Vunk_Record, CollidableEntity::StaticClass(), &ZelFactory<Vunk>);

namespace {

// GetEffectName and Initialize index this table by Effect, so the names have to follow the order
// of that enumeration. The array bound rejects surplus names, but a missing one would leave a null
// entry.
constexpr const char* kEffectNames[Vunk::kNumEffects] = {
    "VunkBlastedTrail", "Teleport", "Invisibility", "pneumatic_drill", "Lightning", "FlakCloud",
    "markedForDeath01", "markedForDeath02", "markedForDeath03"};
constexpr const char* kEffectMeshNames[Vunk::kNumEffectMeshes] = {"LightningBolt", "Lightning", "Rain"};
// The "Misc" sounds the creature keeps (index, looping).
constexpr struct {
  uint32_t index;
  bool loop;
} kSounds[Vunk::kNumSounds] = {{115, false}, {116, false}, {110, true}, {31, false}, {28, false}, {30, true}, {180, true}};

// The position in this list is the animation number that PlayBodyAnimation and m_Anims use. The
// assertion below catches a missing or extra name, not two names in the wrong order.
constexpr const char* kAnimNames[] = {
    "Base", "WalkD6", "WalkD5", "WalkD4", "WalkD3", "WalkD2", "WalkD1", "Walk", "WalkU1", "WalkU2", "WalkU3",
    "WalkU4", "WalkU5", "WalkU6", "WalkShallow", "JumpStart", "Jump", "Backflip", "Forwardflip", "Turn", "Fall1",
    "Fall2", "Fall3", "Fall4", "Recover", "RecoverFront", "RecoverBack", "Blastflight", "Skid", "Win",
    "KamikazeStart", "KamikazeFly", "Die", "FireJetpack", "TurnJetpack", "FireSurrender", "SwingNinjarope",
    "FireDrill", "Drown", "Sink", "HoldSurrender", "FireParachuteStart", "FireParachuteLoop", "FireParachuteEnd",
    "LookBackDown", "LookBackMid", "LookBackUp", "LookFwdDown", "LookFwdUp", "Juggle", "Moustache", "EatDirt",
    "Dance", "Daft", "Bored", "Sleep", "Sneeze", "ScratchHead", "LookPlayer", "InflateHead", "CleanBrows",
    "EyeThrob", "Attention", "Quizzical", "Wave", "Taunt", "SoreHead", "SadShakeHead", "Doh", "Breathe",
    "LowHealth", "Cough", "LookAround"};
static_assert(sizeof(kAnimNames) / sizeof(kAnimNames[0]) == Vunk::kNumAnims);

constexpr float kPi = 3.14159265f;

// A child task of the class made by class id, initialised and added under parent.
template <class T>
ZelPtr<T> MakeChild(const _ZELGUID& clsid, TaskObject* parent) {
  // Gives an empty pointer when the class cannot be made, so callers test the result. The task is
  // initialised before it enters the tree; with no task manager it is still returned, but has no
  // place in the tree.
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  if (!obj) return ZelPtr<T>();
  ZelPtr<T> task(static_cast<T*>(static_cast<IXSerializable*>(obj)));
  task->Initialize();
  task->PostInitialize();
  if (TaskMan* man = TaskMan::GetInstance()) man->AddChild(parent, task.Get());
  return task;
}

}  // namespace

// A number past the end gives an empty string, not null, so the result can be used as text
// directly.
const char* Vunk::GetEffectName(Effect e) { return e < kNumEffects ? kEffectNames[e] : ""; }
const char* Vunk::GetAnimName(uint32_t anim) { return anim < kNumAnims ? kAnimNames[anim] : ""; }

Vunk::Vunk() {
  // ResetBlock leaves the statistics, flags, pad, position record and class alone, so they get
  // their first values here.
  std::memset(m_Stats, 0, sizeof(m_Stats));
  m_FlagsA = m_FlagsB = 0;
  PadState::Clear(m_Pad);
  m_Pad.previousButtons = 0;
  EntityIdTable::Register(&m_PositionRecord);
  m_Class = kUnassignedClass;
  m_RecoverySoundLatch = 1;
  m_NearestBlackHole = nullptr;
  m_SpeechBank = -1;
  m_Seen = 0;
  m_JumpAftertouch = 0;
  m_KeepWeaponLatch = 0;
  m_TailPoseBlend = 1.0f;
  m_JumpStartDuration = 100;
  m_TurnDuration = m_JetPackTurnDuration = m_RecoverDuration = 0;
  // -1 stands for no clip. PlayBodyClip ignores it, so a creature without a mesh can still be
  // asked to play.
  m_Anims.fill(-1);
  ClearHeldAnims();
  // The rest of the block is set by Initialize; a creature that is never initialised still
  // writes a defined block.
  ResetBlock();
}

Vunk::~Vunk() {
  // A negative slot means that no speech bank is held. The manager is tested as well, since a
  // creature may be destroyed when there is none.
  if (m_SpeechBankSlot >= 0)
    if (SoundBankMan* banks = SoundBankMan::GetInstance()) banks->ReleaseBank(m_SpeechBankSlot);
}

// --- The block -------------------------------------------------------------------------------

void Vunk::ResetBlock() {
  // Gives starting values to the block's fields except the class, statistics, flags, pad and
  // position record, which the constructor and Initialize handle. A field added to the block needs
  // a value here too, or a fresh creature would write an undefined word into its snapshot.
  m_PreviousState = kStateIdle;
  m_State = kStateAirborne;
  m_Phase = 0;
  m_FacingRight = 0;
  m_GroundSpeed = 0.0f;
  m_JetThrust[0] = m_JetThrust[1] = 0.0f;
  m_BodyRadius = 0.0f;
  m_Aim = m_SpareAim = m_AimTarget = 0.0f;
  m_AimingByTouch = 0;
  m_ShownAim = 0.0f;
  m_RopeAimBlend = 1.0f;
  m_GameTime = m_Deadline = m_tThinkTimer = 0;
  m_Activity = -1;
  m_Team = 0;
  m_Weapon = m_PreviousWeapon = m_LastWeapon = 0;
  m_Utility = -1;
  m_FuseSetting = m_WeaponOption = 0;
  m_JetPackFuel = m_SpareFloat = 0.0f;
  std::memset(m_Scratch, 0, sizeof(m_Scratch));
  m_GirderAngleStep = 0;
  m_GirderKind = 1;
  m_PlacementFlag = 1;
  std::memset(m_Cursor, 0, sizeof(m_Cursor));
  m_FallStartHeight = 0.0f;
  m_RopeShots = 999;
  m_SlideTicks = m_SlideRestarts = m_SpareCounter = m_FacingCountdown = m_DrillTicks = 0;
  m_ParachuteSteering[0] = m_ParachuteSteering[1] = m_ParachuteSteering[2] = 0.0f;
  m_FuelTickToggle = 1;
  m_SpareByte = 0;
  m_PhantomTime = m_PhantomPickups = m_IdleDuration = m_IdleEnd = m_IdleStart = 0;
  m_TurnRecordWords[0] = 1000;
  m_TurnRecordWords[1] = m_TurnRecordWords[2] = m_TurnRecordWords[3] = 0;
  m_IdleBehaviour = m_LastBusyTime = m_SelfHurtTime = m_LastKillTime = m_SecondHurtTime = m_GriefTime = 0;
  m_GriefDistance = m_LookValue = m_GroundTilt = m_SmoothedSlope = 0.0f;
  m_HeldPoseAnim = -1;
  m_TurnFlipDone = 0;
  // SetClassExtents multiplies by this scale, so it has to be set before Initialize builds the
  // collision record.
  m_SizeScale = 1.0f;
  m_CloudActivity = 0;
  m_GravestoneStyle = 0;
  m_DamageSource = -1;
  m_HoverWobble = m_BlowTorchRamp = 0.0f;
  m_ThoughtIndex = 0;
  m_MarkedForDeath = 0;
  m_LandingFlag = 0;
}

void Vunk::WriteBlock(uint8_t* out) const {
  // The layout has no field tags: ReadBlock has to take the same types in the same order, and the
  // sizes must add up to kBlockSize, where the body's part begins. A field added here goes into
  // ReadBlock at the same place.
  SnapshotWriter w(out);
  w.U32(m_Class);
  for (uint32_t v : m_Stats) w.U32(v);
  w.U32(m_PreviousState);
  w.U32(m_State);
  w.U32(m_Phase);
  w.U32(m_FacingRight);
  w.F32(m_GroundSpeed);
  w.F32(m_JetThrust[0]);
  w.F32(m_JetThrust[1]);
  w.F32(m_BodyRadius);
  w.F32(m_Aim);
  w.F32(m_SpareAim);
  w.F32(m_AimTarget);
  w.U8(m_AimingByTouch);
  // A lone byte is filled up to four with zeros, so the next word stays aligned and the padding is
  // the same in every snapshot.
  w.Zeros(3);
  w.F32(m_ShownAim);
  w.F32(m_RopeAimBlend);
  w.U32(m_GameTime);
  w.U32(m_Deadline);
  w.U32(m_tThinkTimer);
  w.I32(m_Activity);
  w.U32(m_Team);
  w.I32(m_Weapon);
  w.I32(m_PreviousWeapon);
  w.I32(m_Utility);
  w.I32(m_LastWeapon);
  w.U32(m_FuseSetting);
  w.U32(m_WeaponOption);
  w.F32(m_JetPackFuel);
  w.F32(m_SpareFloat);
  // The scratch words are stored as raw bits. Some can hold floats, such as the three of the slide
  // position.
  for (uint32_t v : m_Scratch) w.U32(v);
  w.U32(m_GirderAngleStep);
  w.U32(m_GirderKind);
  w.U8(m_PlacementFlag);
  w.Zeros(3);
  for (uint32_t v : m_Cursor) w.U32(v);
  w.F32(m_FallStartHeight);
  w.I32(m_RopeShots);
  w.U32(m_SlideTicks);
  w.U32(m_SlideRestarts);
  w.U32(m_SpareCounter);
  w.U32(m_FacingCountdown);
  w.U32(m_DrillTicks);
  for (float v : m_ParachuteSteering) w.F32(v);
  w.U8(m_FuelTickToggle);
  w.U8(m_SpareByte);
  w.Zeros(2);
  w.U32(m_FlagsA);
  w.U32(m_FlagsB);
  w.U32(m_PhantomTime);
  w.U32(m_PhantomPickups);
  w.U32(m_IdleDuration);
  w.U32(m_IdleEnd);
  w.U32(m_IdleStart);
  for (uint32_t v : m_TurnRecordWords) w.U32(v);
  w.U32(m_IdleBehaviour);
  w.U32(m_LastBusyTime);
  w.U32(m_SelfHurtTime);
  w.U32(m_LastKillTime);
  w.U32(m_SecondHurtTime);
  w.U32(m_GriefTime);
  w.F32(m_GriefDistance);
  w.F32(m_LookValue);
  w.F32(m_GroundTilt);
  w.F32(m_SmoothedSlope);
  w.I32(m_HeldPoseAnim);
  w.U8(m_TurnFlipDone);
  w.Zeros(3);
  w.F32(m_SizeScale);
  // The pad record: its six words, the analogue bytes and two bytes of padding.
  w.U32(m_Pad.previousButtons);
  w.U32(m_Pad.down);
  w.U32(m_Pad.released);
  w.U32(m_Pad.pressed);
  w.U32(m_Pad.held);
  w.U32(m_Pad.frameStamp);
  w.Bytes(m_Pad.analogue, PadState::kAnalogueBytes);
  w.Zeros(2);
  w.U32(m_PositionRecord.id);
  w.Bytes(m_PositionRecord.data, sizeof(m_PositionRecord.data));
  w.I32(m_CloudActivity);
  w.U32(m_GravestoneStyle);
  w.I32(m_DamageSource);
  w.F32(m_HoverWobble);
  w.F32(m_BlowTorchRamp);
  w.U32(m_ThoughtIndex);
  w.U32(m_MarkedForDeath);
  w.U8(m_LandingFlag);
  w.Zeros(3);
}

bool Vunk::ReadBlock(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // Checked before anything changes: the class and team index tables.
  const uint32_t classIndex = r.U32();
  // Between the statistics and the team lie 18 units of four bytes, m_PreviousState to m_Activity,
  // where m_AimingByTouch and its three padding bytes count as one. That makes 72 bytes to skip
  // after the statistics; a field added before m_Team changes the count.
  r.Skip(4 * kNumStats + 4 * 18);
  const uint32_t team = r.U32();
  // kUnassignedClass itself passes, so a creature without a class can be restored. Teams run from
  // 0 to 3.
  if (!r.Ok() || classIndex > kUnassignedClass || team >= 4) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Vunk: snapshot refused: class %u, team %u\n", classIndex, team);
    return false;
  }
  // The checking reader already stands behind the team, so the real pass starts again with a fresh
  // one at the first byte.
  r = SnapshotReader(in, kBlockSize);
  m_Class = r.U32();
  for (uint32_t& v : m_Stats) v = r.U32();
  m_PreviousState = r.U32();
  m_State = r.U32();
  m_Phase = r.U32();
  m_FacingRight = r.U32();
  m_GroundSpeed = r.F32();
  m_JetThrust[0] = r.F32();
  m_JetThrust[1] = r.F32();
  m_BodyRadius = r.F32();
  m_Aim = r.F32();
  m_SpareAim = r.F32();
  m_AimTarget = r.F32();
  m_AimingByTouch = r.U8();
  r.Skip(3);
  m_ShownAim = r.F32();
  m_RopeAimBlend = r.F32();
  m_GameTime = r.U32();
  m_Deadline = r.U32();
  m_tThinkTimer = r.U32();
  m_Activity = r.I32();
  m_Team = r.U32();
  m_Weapon = r.I32();
  m_PreviousWeapon = r.I32();
  m_Utility = r.I32();
  m_LastWeapon = r.I32();
  m_FuseSetting = r.U32();
  m_WeaponOption = r.U32();
  m_JetPackFuel = r.F32();
  m_SpareFloat = r.F32();
  for (uint32_t& v : m_Scratch) v = r.U32();
  m_GirderAngleStep = r.U32();
  m_GirderKind = r.U32();
  m_PlacementFlag = r.U8();
  r.Skip(3);
  for (uint32_t& v : m_Cursor) v = r.U32();
  m_FallStartHeight = r.F32();
  m_RopeShots = r.I32();
  m_SlideTicks = r.U32();
  m_SlideRestarts = r.U32();
  m_SpareCounter = r.U32();
  m_FacingCountdown = r.U32();
  m_DrillTicks = r.U32();
  for (float& v : m_ParachuteSteering) v = r.F32();
  m_FuelTickToggle = r.U8();
  m_SpareByte = r.U8();
  r.Skip(2);
  m_FlagsA = r.U32();
  m_FlagsB = r.U32();
  m_PhantomTime = r.U32();
  m_PhantomPickups = r.U32();
  m_IdleDuration = r.U32();
  m_IdleEnd = r.U32();
  m_IdleStart = r.U32();
  for (uint32_t& v : m_TurnRecordWords) v = r.U32();
  m_IdleBehaviour = r.U32();
  m_LastBusyTime = r.U32();
  m_SelfHurtTime = r.U32();
  m_LastKillTime = r.U32();
  m_SecondHurtTime = r.U32();
  m_GriefTime = r.U32();
  m_GriefDistance = r.F32();
  m_LookValue = r.F32();
  m_GroundTilt = r.F32();
  m_SmoothedSlope = r.F32();
  m_HeldPoseAnim = r.I32();
  m_TurnFlipDone = r.U8();
  r.Skip(3);
  m_SizeScale = r.F32();
  m_Pad.previousButtons = r.U32();
  m_Pad.down = r.U32();
  m_Pad.released = r.U32();
  m_Pad.pressed = r.U32();
  m_Pad.held = r.U32();
  m_Pad.frameStamp = r.U32();
  r.Bytes(m_Pad.analogue, PadState::kAnalogueBytes);
  r.Skip(2);
  // The id is this creature's own registration, which a restore never changes.
  const uint32_t id = r.U32();
  if (id != m_PositionRecord.id)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Vunk: snapshot position id %u kept as %u\n", id, m_PositionRecord.id);
  r.Bytes(m_PositionRecord.data, sizeof(m_PositionRecord.data));
  m_CloudActivity = r.I32();
  m_GravestoneStyle = r.U32();
  m_DamageSource = r.I32();
  m_HoverWobble = r.F32();
  m_BlowTorchRamp = r.F32();
  m_ThoughtIndex = r.U32();
  m_MarkedForDeath = r.U32();
  m_LandingFlag = r.U8();
  return true;
}

uint32_t Vunk::SnapshotTo(uint8_t* out) {
  // The creature's block comes first and the body's part directly after it. RestoreFrom relies on
  // the same split, and both return the combined size.
  WriteBlock(out);
  return kBlockSize + CollidableEntity::SnapshotTo(out + kBlockSize);
}

uint32_t Vunk::RestoreFrom(const uint8_t* in) {
  // Both parts are checked before either changes: the body's part refuses a bad record index.
  uint8_t saved[kBlockSize];
  WriteBlock(saved);
  if (!ReadBlock(in)) return 0;
  const uint32_t body = CollidableEntity::RestoreFrom(in + kBlockSize);
  if (body == 0) {
    // By now ReadBlock has overwritten the members, so the block saved on entry is read back and
    // the creature is as it was before the call. The 0 tells the caller that nothing was restored.
    ReadBlock(saved);
    return 0;
  }
  return kBlockSize + body;
}

void Vunk::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Both pointers step over the creature's block, so the comparison made here covers the body's
  // part alone.
  CollidableEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void Vunk::CustomSnapshot() {}
void Vunk::CustomRestore() {}
uint32_t Vunk::GetDataSize() { return kDataSize; }
uint32_t Vunk::GetUpdateType() { return 6; }

// --- Class parameters ------------------------------------------------------------------------

float Vunk::GetClassParam(uint32_t param) const {
  // Without the class manager a parameter reads as 0, so extents, offsets and mass come out as
  // zero instead of the call failing.
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  return classes ? classes->GetClassParam(param, m_Class) : 0.0f;
}
float Vunk::GetWeaponOffset() const { return GetClassParam(VunkClassMan::kVunkWeaponOffset); }
float Vunk::GetUtilityOffset() const { return GetClassParam(VunkClassMan::kVunkUtilityOffset); }
float Vunk::GetCollisionOffsetY() const { return GetClassParam(VunkClassMan::kCollisionOffsetY); }
float Vunk::GetCollisionWidth() const { return GetClassParam(VunkClassMan::kCollisionWidth); }
float Vunk::GetCollisionHeight() const { return GetClassParam(VunkClassMan::kCollisionHeight); }

// --- Creation ----------------------------------------------------------------------------------

void Vunk::Initialize() {
  // The order matters. The meshes come early because the clip lookup and the durations need them;
  // ResetBlock then sets the size scale that the collision extents use; and the collision record
  // is registered before FitBodyToClass looks for it to fill it in.
  CollidableEntity::Initialize();
  // The meshes, effects and sounds: child tasks, outside the snapshot block.
  m_BodyMesh = MakeChild<BaseVunkMesh>(CLSID_BaseVunkMesh, this);
  // A creature whose class is not yet assigned takes the mesh of class 0, which keeps the index in
  // range.
  if (m_BodyMesh) m_BodyMesh->SetClass(m_Class < VunkClassMan::kNumClasses ? m_Class : 0, BaseMesh::kDefaultSceneBin);
  m_HeldMesh = MakeChild<BaseMesh>(CLSID_BaseMesh, this);
  for (uint32_t e = 0; e < kNumEffects; ++e) {
    m_Effects[e] = MakeChild<BaseParticleEffect>(CLSID_BaseParticleEffect, this);
    if (!m_Effects[e]) continue;
    // LogicUpdate moves a marked-for-death effect only while its started flag is set, so the flag
    // begins clear until something starts the effect.
    m_Effects[e]->SetFlags(m_Effects[e]->GetFlags() & ~BaseParticleEffect::kFlagStarted);
    m_Effects[e]->SetEffect(kEffectNames[e]);
  }
  for (uint32_t m = 0; m < kNumEffectMeshes; ++m) {
    m_EffectMeshes[m] = MakeChild<BaseMesh>(CLSID_BaseMesh, this);
    if (m_EffectMeshes[m]) m_EffectMeshes[m]->SetMeshName(kEffectMeshNames[m]);
  }
  // The clips are looked up by name once, and later code works with the indices. Without a body
  // mesh all entries are -1 and playing them does nothing.
  for (uint32_t a = 0; a < kNumAnims; ++a) m_Anims[a] = m_BodyMesh ? m_BodyMesh->FindAnimation(kAnimNames[a]) : -1;
  ClearHeldAnims();

  const uint32_t classIndex = m_Class;
  ResetBlock();
  m_Class = classIndex;
  // Each creature takes its gravestone's pool index once; none left: no gravestone.
  GravestoneMan* graves = GravestoneMan::GetInstance();
  const int32_t stone = graves ? graves->AllocateIndex() : -1;
  m_GravestoneStyle = stone >= 0 ? static_cast<uint32_t>(stone) : GravestoneMan::kNumGravestones;
  m_TurnFlipDone = 0;
  m_TailPoseBlend = 1.0f;
  // Seven flag bits, those set in the mask, outlive a repeated Initialize. The others fall to
  // zero, and the creature starts out shown.
  m_FlagsA = (m_FlagsA & 0x98210300u) | kFlagShown;
  m_FlagsB &= ~(kFlagBPoisoned | kFlagBInvisible | kFlagBLedgeAhead | kFlagBReserved);
  m_Seen = 1;
  m_GravityFactor = 0.0f;
  SetPosition(false, 0.0f, -20.0f);
  m_Rotation = XVector3{0.0f, 0.0f, 0.0f};
  m_Velocity = XVector3{0.0f, 0.0f, 0.0f};
  PadState::Clear(m_Pad);
  m_Health = 100;
  m_FlagsA |= kFlagStanding;
  std::memset(m_Stats, 0, sizeof(m_Stats));

  // Durations from the animation lengths (ms).
  const auto length = [&](uint32_t anim) {
    // A missing mesh or clip counts as length 0, which makes the turn and recover durations 0. The
    // jump start has a fallback of 100 ms instead.
    return m_BodyMesh && m_Anims[anim] >= 0 ? m_BodyMesh->GetAnimationLength(m_Anims[anim]) : 0.0f;
  };
  // Dividing by 0.9375 lengthens the time a little: a clip of 0.75 s gives 0.75 * 1000 / 0.9375 =
  // 800 ms.
  m_JumpStartDuration =
      m_Anims[kAnimJumpStart] >= 0 ? static_cast<uint32_t>(length(kAnimJumpStart) * 1000.0f / 0.9375f) : 100;
  // Here the divisor shortens the time: a clip of 2 s gives 2000 / 20 = 100 ms.
  m_TurnDuration = static_cast<uint32_t>(length(kAnimTurn) * 1000.0f / 20.0f);
  m_JetPackTurnDuration = static_cast<uint32_t>(length(kAnimTurnJetpack) * 1000.0f);
  m_RecoverDuration = static_cast<uint32_t>(length(kAnimRecover) * 1000.0f);

  CollisionRecord record;
  record.type = CollisionRecord::kTypeVunk;
  record.flags = CollisionRecord::kCollideBodies;
  SetClassExtents(record);
  RegisterCollision(record);
  SetCollisionType(CollisionRecord::kTypeVunk);
  SetCollisionFlags(CollisionRecord::kCollideBodies);
  FitBodyToClass();
  m_JumpAftertouch = 0;
  m_KeepWeaponLatch = 1;

  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  const uint32_t misc = audio ? audio->FindBank("Misc") : 0;
  for (uint32_t i = 0; i < kNumSounds; ++i) {
    // Starts as null, so that a sound that cannot be made leaves its slot empty and the follow
    // call below is left out.
    BaseSound* sound = nullptr;
    BaseSound::Create(&sound, kSounds[i].index, misc, kSounds[i].loop, this);
    m_Sounds[i].Attach(sound);
    if (sound) sound->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
  }
}

void Vunk::CleanUp() { CollidableEntity::CleanUp(); }

void Vunk::SetClassExtents(CollisionRecord& record) const {
  // The offset grows by the same factor as the half sizes, so the box keeps its place relative to
  // the body. With a size scale of 1.5 a half height of 8 becomes 12.
  const float s = m_SizeScale;
  record.offset = XVector3{0.0f, GetCollisionOffsetY() * s, 0.0f};
  record.halfWidth = GetCollisionWidth() * s;
  record.halfHeight = GetCollisionHeight() * s;
}

void Vunk::FitBodyToClass() {
  // Works out the extents again from the class and the size scale and writes them into the
  // registered record, leaving its type and flags alone. Mass, restitution and mesh scale come
  // from the class without the size scale.
  CollisionRecord fitted;
  SetClassExtents(fitted);
  if (CollisionRecord* r = GetCollisionRecord()) {
    r->offset = fitted.offset;
    r->halfWidth = fitted.halfWidth;
    r->halfHeight = fitted.halfHeight;
    // The bounding circle as the collision manager works it out when a record is added.
    r->radius = static_cast<float>(std::sqrt(static_cast<double>(r->halfWidth) * r->halfWidth +
                                             static_cast<double>(r->halfHeight) * r->halfHeight));
    SyncCollisionRecord();
    const float cx = r->offset.x, cy = r->offset.y;
    // The body radius is that of a circle about the creature's own position that takes in the
    // box's bounding circle. Half sizes of 3 and 4 give a record radius of 5, and an offset of 2
    // upwards makes it 7.
    m_BodyRadius = std::sqrt(cx * cx + cy * cy) + r->radius;
  } else {
    SyncCollisionRecord();
    // The same sum without a registered record. The sideways offset can be left out because
    // SetClassExtents sets it to 0.
    m_BodyRadius = std::fabs(fitted.offset.y) +
                   std::sqrt(fitted.halfWidth * fitted.halfWidth + fitted.halfHeight * fitted.halfHeight);
  }
  m_Mass = GetClassParam(VunkClassMan::kVunkMass);
  m_Restitution = GetClassParam(VunkClassMan::kVunkRestitution);
  // The mesh's scale too, which a restored snapshot takes from the class again.
  if (m_BodyMesh) m_BodyMesh->SetScale(GetClassParam(VunkClassMan::kVunkScale));
}

void Vunk::PostRestoreSnapshot() {
  // The block holds values, not tasks: after a restore the sounds, meshes and effects still stand
  // as they did before it. The steps here bring them into line with the restored state, weapon,
  // utility and flags.
  if (m_Sounds[kSoundDrill]) m_Sounds[kSoundDrill]->Stop();
  VunkMan* man = VunkMan::GetInstance();
  if (man && man->GetGirderPreview()) man->GetGirderPreview()->SetVisible(false);
  if (m_BodyMesh) {
    m_BodyMesh->PostRestoreSnapshot();
    m_BodyMesh->SetScale(GetClassParam(VunkClassMan::kVunkScale));
  }
  // The clip indices are outside the block: looked up again for what is held now.
  LookUpWeaponAnims(m_Weapon);
  if (m_Utility >= 0 && m_HeldMesh) {
    m_HeldMesh->PostRestoreSnapshot();
    LookUpUtilityAnims(m_Utility);
    AttachHands(m_HeldMesh->GetMeshInstance());
    if (m_State == kStateJetPack || m_State == kStateParachute) {
      // The held mesh may have been unloaded since the snapshot was taken. Loading gives it an
      // instance that the AttachHands call above could not have seen, so the hands are attached
      // again.
      if (!m_HeldMesh->IsLoaded()) {
        m_HeldMesh->LoadMesh(BaseMesh::kDefaultSceneBin);
        AttachHands(m_HeldMesh->GetMeshInstance());
      }
    } else if (m_State == kStateNinjaRope && m_HeldMesh->IsLoaded()) {
      m_HeldMesh->StopAnimation(false);
      if (XMeshInstance* i = m_HeldMesh->GetMeshInstance()) i->SetVisible(false);
    }
  }
  if (BaseMesh* plunger = man ? man->GetDeathPlunger() : nullptr) {
    if (m_State == kStateDying) {
      // A creature restored in the middle of dying gets the manager's plunger mesh back at its
      // restored place, at 1.5 times its own size scale: a size scale of 2 gives 3.
      plunger->LoadMesh(BaseMesh::kDefaultSceneBin);
      if (XMeshInstance* i = plunger->GetMeshInstance()) {
        i->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
        i->SetOrientation(m_Rotation.x, m_Rotation.y, m_Rotation.z, false);
      }
      plunger->SetScale(1.5f * m_SizeScale);
    } else if (plunger->IsLoaded()) {
      plunger->UnloadMesh();
    }
  }
  // The effect is started again just for a living creature that the local player may see; on a
  // hidden opponent it would show where the creature stands.
  if ((m_FlagsB & kFlagBInvisible) && m_Health > 0 && IsVisibleToLocalPlayer() && m_Effects[kEffectInvisibility])
    m_Effects[kEffectInvisibility]->Start(true, true);
  RefreshFace();
}

// --- State machine -----------------------------------------------------------------------------

void Vunk::SetState(uint32_t state) {
  // Setting the state already held restarts it: the phase goes back to 0 but m_PreviousState is
  // kept. On a real change the clean-up for the old state runs with m_State already holding the
  // new one.
  if (state != m_State) {
    const uint32_t left = m_State;
    m_PreviousState = m_State;
    m_State = state;
    // GraphicUpdate draws the body only with this flag, so a teleport broken off halfway cannot
    // leave the creature undrawn.
    if (left == kStateTeleporting || left == kStateTeleporting2) m_FlagsA |= kFlagShown;
    // A strike left before its end other than by putting it away (the caster set sliding by a
    // creature thrown into it) takes its cloud with it: the cloud's activity would otherwise
    // hold up the turn for good.
    if (left == kStateLightningStrike && (m_CloudActivity > 0 || m_CloudActivity == ActivityMan::kRefusedActivity)) {
      StopLightningEffects();
      ReleaseLightningCloud();
    }
  }
  // Cleared on entry, so that a second turn in a row can flip the facing again.
  if (state == kStateTurning) m_TurnFlipDone = 0;
  if (state == kStateDrowning || state == kStateDying) SetMarkedForDeath(0);
  m_Phase = 0;
}

void Vunk::UpdateState() {
  // Moved before the handler runs. UpdateLabels, later in the same LogicUpdate, can take the
  // effect away again for a creature the player must not see.
  if (BaseParticleEffect* e = m_Effects[kEffectInvisibility].Get()) e->SetPosition(m_Position);
  // The state is read once. When a handler calls SetState, the switch reaches the new state's
  // handler at the next update.
  switch (m_State) {
    case kStateIdle: UpdateIdle(); break;
    case kStateWalking: UpdateWalking(); break;
    case kStateTurning: UpdateTurning(); break;
    case kStateChoosingTarget: UpdateChoosingTarget(); break;
    case kStateJumping: UpdateJumping(); break;
    case kStateAirborne:
    case kStateUtilityFall: UpdateAirborne(); break;
    case kStateBlasted: UpdateBlasted(); break;
    case kStateSliding: UpdateSliding(); break;
    case kStateHurt: UpdateHurt(); break;
    case kStateDrowning: UpdateDrowning(); break;
    case kStateKamikaze: UpdateKamikaze(); break;
    case kStateUsingWeapon: UpdateUsingWeapon(); break;
    case kStateDying: UpdateDying(); break;
    case kStateJetPack: UpdateJetPack(); break;
    case kStateParachute: UpdateParachute(); break;
    case kStateFirePunchRise: UpdateFirePunch(); break;
    case kStateBlowTorch: UpdateBlowTorch(); break;
    case kStateNinjaRope: UpdateNinjaRope(); break;
    case kStateDrilling: UpdateState_UsingDrill(); break;
    case kStateTeleporting: UpdateTeleport(); break;
    case kStateTeleporting2: UpdateTeleportSecondForm(); break;
    case kStateTeleportedOut: UpdateTeleportFromGame(); break;
    case kStatePlacingGirder: UpdatePlacing(); break;
    case kStateSkipGo: UpdateSkipGo(); break;
    case kStateSurrendering: UpdateSurrender(); break;
    case kStateLightningStrike: UpdateLightning(); break;
    default:
      // The utilities' states have their handlers with the utilities; a code outside the
      // table does nothing.
      break;
  }
}

void Vunk::SetInPlay(bool on) {
  // Repeating the present setting leaves gravity, rest and the shown flag as they are and just
  // sets the collision again. The end-of-turn and placement flags are cleared in either case.
  if (on != IsInPlay()) {
    if (on) {
      m_GravityFactor = 1.0f;
      SetCollisionEnabled(true);
      // A phantom takes part in play with gravity and collision, but stays undrawn.
      if (IsPhantom())
        m_FlagsA &= ~kFlagShown;
      else
        m_FlagsA |= kFlagShown;
      m_FlagsA |= kFlagInPlay;
    } else {
      // Without gravity, at rest and out of the collision the body stays where it is; LogicUpdate
      // also returns early once the in-play flag is gone.
      m_GravityFactor = 0.0f;
      SetAtRest(true);
      SetCollisionEnabled(false);
      m_FlagsA &= ~(kFlagShown | kFlagInPlay);
    }
  } else {
    SetCollisionEnabled(on);
  }
  m_FlagsA &= ~(kFlagEndTurn | kFlagPlacementDone);
}

void Vunk::SetCurrent(bool on) {
  if (on) {
    // Clears the seven flag bits that are zero in the mask and keeps the rest, so they do not
    // carry over from an earlier turn.
    m_FlagsA &= 0xd9ffccffu;
    // The creature taking the turn brings its own fuse and option to the weapon manager. A phantom
    // leaves the manager's settings alone.
    if (!IsPhantom())
      if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->SetFuseAndOption(m_FuseSetting, m_WeaponOption);
    m_JetPackFuel = GetClassParam(VunkClassMan::kJetPackInitialFuel);
    m_FuelTickToggle = 1;
  }
  // Runs when the turn is taken as well as when it is given up.
  EndTurnHoldings();
}

bool Vunk::IsCPUControlled() const {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams && teams->IsTeamCPU(m_Team);
}

bool Vunk::IsTeamsTurn() const {
  // In an asynchronous match the question is whether the team is played on this device, whoever's
  // turn the team logic shows. Otherwise it is whether the team is the current one.
  if (IsAsyncMatchRunning()) return TurnBasedMatchHelper::GetInstance()->IsTeamLocal(m_Team);
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams && teams->GetCurrentTeam() == m_Team;
}

bool Vunk::IsTeleportingLate() const {
  // Phases 0 and 1 of a teleport do not count yet; the answer is true from phase 2 on. IsDyingLate
  // uses the same limit.
  return (m_State == kStateTeleporting || m_State == kStateTeleporting2) && m_Phase > 1;
}

bool Vunk::IsDyingLate() const { return m_State == kStateDying && m_Phase > 1; }

void Vunk::ClearIdleValues() {
  // m_LastBusyTime is not cleared with the others, because LogicUpdate keeps it up to date.
  m_IdleDuration = m_IdleEnd = m_IdleStart = m_IdleBehaviour = 0;
  m_SelfHurtTime = m_LastKillTime = m_SecondHurtTime = m_GriefTime = 0;
  m_GriefDistance = 0.0f;
}

void Vunk::RefreshFace() {
  // The computer player's phantom is never drawn (see GraphicUpdate): its face is not painted
  // for every trial it stands in for.
  if (!m_BodyMesh || IsPhantom()) return;
  const VunkMan* man = VunkMan::GetInstance();
  // Index 0 stands in when there is no manager. Poison selects a different colour for the same
  // index, so a change of that flag shows at the next repaint.
  const int32_t skin = man ? man->GetSkinColourIndex(this) : 0;
  m_BodyMesh->SetSkinColour(VunkMan::GetSkinColour(skin, (m_FlagsB & kFlagBPoisoned) != 0));
}

void Vunk::ApplyAccessories(const char* hat, const char* glasses, const char* moustache) {
  if (!m_BodyMesh) return;
  // The position in this array is the slot number handed to the mesh. A null or empty name leaves
  // the slot as it is and does not clear it.
  const char* names[3] = {hat, glasses, moustache};
  for (uint32_t slot = 0; slot < 3; ++slot)
    if (names[slot] && *names[slot]) m_BodyMesh->AttachAccessory(slot, names[slot]);
  RefreshFace();
}

// --- Activities --------------------------------------------------------------------------------

// The id goes back as it was handed out, a refused one (kRefusedActivity) included, so that
// the match stops waiting for it; -1 is none.
void Vunk::DropActivity() {
  if (m_Activity == -1) return;
  if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_Activity);
  m_Activity = -1;
}

// --- The logic update ----------------------------------------------------------------------------

BaseLandscape* Vunk::GetLand() {
  LandscapeMan* man = LandscapeMan::GetInstance();
  return man ? man->GetLandscape() : nullptr;
}

float Vunk::LandPixelHeight() {
  // Without a landscape the height is 0, so GraphicUpdate does not lower a standing creature.
  const BaseLandscape* land = GetLand();
  return land ? land->GetWorldPerPixelY() : 0.0f;
}

bool Vunk::IsReplaying() {
  const ReplayMan* replay = ReplayMan::GetInstance();
  return replay && replay->GetReplayState() == ReplayMan::kStateReplaying;
}

// A creature without the invisibility flag is visible at any time, one with it just while
// IsTeamsTurn holds.
bool Vunk::IsVisibleToLocalPlayer() const { return !(m_FlagsB & kFlagBInvisible) || IsTeamsTurn(); }

// One step of the creature: the rope's pull, the body's physics, the state's handler, input for
// the current creature, and then what follows from the new position, such as effects, water, face
// and labels. Nothing moves while a saved game is being restored. Out of play the activity is
// dropped, so that the match does not go on waiting for it.
uint32_t Vunk::LogicUpdate(uint32_t timeMs) {
  const CommonGameData* data = CommonGameData::GetInstance();
  if (data && data->GetSavedGameRestoring()) return 20;
  if (!IsInPlay()) {
    DropActivity();
    return 20;
  }
  VunkMan* man = VunkMan::GetInstance();
  const bool current = man && man->IsCurrentVunk(this);
  if (m_State == kStateNinjaRope) {
    // One swing step, and a pull towards the rope's last pivot (below it by the weapon offset).
    if (NinjaRope* rope = man ? man->GetActiveRope() : nullptr) {
      rope->Swing();
      float x = 0.0f, y = 0.0f;
      rope->GetLastPivot(x, y);
      // The factor 50 gives a speed that closes the gap in a fiftieth of a second: a gap of 0.4
      // gives a speed of 20, which covers 0.4 in 20 ms. It is set before the body's update so that
      // this step can use it.
      SetVelocity((x - m_Position.x) * 50.0f, (y - GetWeaponOffset() - m_Position.y) * 50.0f, 0.0f);
    }
    // The current creature loses its land collision after the body's step below, so on the rope it
    // is switched on again for this step.
    AddCollisionFlags(CollisionRecord::kCollideLand);
    m_RestCounter = 0;
    m_FlagsA &= ~kFlagRopeReset;
  }
  if (!(m_FlagsA & kFlagPhysicsSuspended)) CollidableEntity::LogicUpdate(timeMs);
  m_GameTime = timeMs;
  if (current) {
    RemoveCollisionFlags(CollisionRecord::kCollideLand);
  } else {
    AddCollisionFlags(CollisionRecord::kCollideLand);
    // A creature that slides without having the turn follows the ground here, before its handler.
    // The current one does so further down, after its input.
    if (m_State == kStateSliding) StepAlongGround();
  }
  UpdateState();
  if ((m_FlagsA & kFlagOverlapping) && m_State != kStateSliding) UpdateOverlap();
  // Asked again, because the state's handler can have taken the creature out of play since the
  // check at the top.
  if (IsInPlay() && current) {
    HandleInput();
    if (m_State == kStateWalking || m_State == kStateSliding) StepAlongGround();
    if (HeldWeapon()) UpdateWeaponAim();
    UpdateRopeAttachment();
  }
  if (IsReplaying()) {
    WeaponMan* weapons = WeaponMan::GetInstance();
    if (!weapons || !weapons->GetCurrentWeapon()) return 0;
    if (AIPadPresses::pendingFire) {
      // The request is cleared as it is passed on, so it presses the button once. With no current
      // weapon this point is not reached and the request stays pending.
      AIPadPresses::pendingFire = false;
      weapons->GetCurrentWeapon()->SetFireButton(true);
    }
  }

  // The effects follow the body.
  const bool hidden = (m_FlagsB & kFlagBInvisible) && !IsVisibleToLocalPlayer();
  if ((m_FlagsA & kFlagBlastedTrail) && m_Effects[kEffectBlastedTrail]) m_Effects[kEffectBlastedTrail]->SetPosition(m_Position);
  BaseMesh* bolt = m_EffectMeshes[kMeshLightningBolt].Get();
  // The bolt decides for both meshes: the rain is moved along only while the bolt is loaded.
  if (bolt && bolt->IsLoaded()) {
    for (BaseMesh* m : {bolt, m_EffectMeshes[kMeshRain].Get()}) {
      XMeshInstance* i = m ? m->GetMeshInstance() : nullptr;
      if (!i) continue;
      i->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
      i->SetVisible(!hidden);
    }
  }
  for (uint32_t e = kEffectMarkedForDeath1; e <= kEffectMarkedForDeath3; ++e) {
    BaseParticleEffect* effect = m_Effects[e].Get();
    if (!effect || !(effect->GetFlags() & BaseParticleEffect::kFlagStarted)) continue;
    // For a hidden creature the effect is moved far off instead of stopped, so it is still running
    // when the creature can be seen again. Otherwise it sits 12 above the position.
    effect->SetPosition(hidden ? XVector3{10000.0f, 10000.0f, 0.0f}
                               : XVector3{m_Position.x, m_Position.y + 12.0f, m_Position.z});
  }
  // The creature drowns slightly above the surface: with the water at 10 it goes at a height of 12
  // or less.
  if (IsInPlay())
    if (const WaterMan* water = WaterMan::GetInstance())
      if (m_Position.y <= water->GetWaterLevel() + 2.0f) DrownVunk();
  // Outside the idle state this follows the clock, so during idling it keeps the time of the last
  // busy update. It is set before the thinking below.
  if (m_State != kStateIdle) m_LastBusyTime = m_GameTime;
  PostUpdate_Think(m_GameTime);

  if (!IsStanding()) {
    // How far beyond the level's side edges the creature has gone.
    LandscapeMan* land = LandscapeMan::GetInstance();
    const float width = land ? land->GetLandscape()->GetWorldWidth() : 0.0f;
    // Positions are cut to whole units: x = -35.7 stores 35, and x = 1012.5 on a level 1000 wide
    // stores 12. Between the edges the statistic keeps its last value.
    if (m_Position.x < 0.0f)
      m_Stats[kStatOutOfBounds] = static_cast<uint32_t>(-m_Position.x);
    else if (land && m_Position.x > width)
      m_Stats[kStatOutOfBounds] = static_cast<uint32_t>(m_Position.x - width);
  }
  // Decides whether the skin colour is set again in this update. Idling does so for a single
  // behaviour and using a weapon for a single weapon, six further states leave the face alone, and
  // the remaining states repaint it.
  bool refresh = true;
  switch (m_State) {
    case kStateIdle: refresh = m_IdleBehaviour == 9; break;
    case kStateTurning:
    case kStateChoosingTarget:
    case kStateJumping:
    case kStateTeleporting:
    case kStateSurrendering:
    case kStatePlacingGirder: refresh = false; break;
    case kStateUsingWeapon: refresh = m_Weapon == kWeaponDragonBall; break;
    default: break;
  }
  if (refresh) RefreshFace();
  if (m_BodyMesh) {
    // Worked out afresh in each update, so the hat returns as soon as the weapon or utility that
    // hides it is put away or the creature is no longer the current one.
    bool hatShown = true;
    if (current) hatShown = !WeaponHasFlag(m_Weapon, kWeaponFlagHidesHat) && !WeaponHasFlag(m_Utility, kWeaponFlagHidesHat);
    m_BodyMesh->SetAccessoryShown(BaseVunkMesh::kSlotHat, hatShown);
  }
  // Phantoms have no labels to update, and their m_Seen is not changed here.
  if (!IsPhantom()) UpdateLabels();
  // The pointer is handed on as a BlackholeRound without a run-time check, so m_NearestBlackHole
  // must not point to anything else.
  if (m_NearestBlackHole) {
    if (NinjaRope* rope = man ? man->GetActiveRope() : nullptr)
      rope->SetBlackHole(static_cast<const BlackholeRound*>(m_NearestBlackHole));
  }
  return 20;
}

void Vunk::UpdateLabels() {
  // m_Seen remembers whether this player sees the creature, and GraphicUpdate draws the body by
  // it. Without invisibility the labels are shown in every update; with it they are touched just
  // when the answer changes, as at the start or end of the team's turn.
  const VunkMan* man = VunkMan::GetInstance();
  HudMan* hud = HudMan::GetInstance();
  const int32_t slot = man ? man->GetVunkSlot(this) : -1;
  if (!(m_FlagsB & kFlagBInvisible)) {
    m_Seen = 1;
    if (hud) {
      hud->ShowVunkElement(9, slot);
      hud->ShowVunkElement(11, slot);
    }
    return;
  }
  const bool seen = IsTeamsTurn();
  if (seen && !m_Seen) {
    m_Seen = 1;
    if (hud) {
      hud->ShowVunkElement(9, slot);
      hud->ShowVunkElement(11, slot);
    }
  } else if (!seen && m_Seen) {
    m_Seen = 0;
    if (hud) {
      hud->HideVunkElement(9, slot);
      hud->HideVunkElement(11, slot);
    }
  }
  // Repeated in every update while unseen, because UpdateState puts the invisibility effect back
  // on the body each time.
  if (!m_Seen) {
    for (Effect e : {kEffectInvisibility, kEffectTeleport})
      if (m_Effects[e]) m_Effects[e]->SetPosition(XVector3{0.0f, -10000.0f, 0.0f});
  }
}

// --- The graphics pass ----------------------------------------------------------------------------

namespace {

// Smooth value noise of one dimension: a hashed lattice, two octaves, cosine blend.
float LatticeValue(int32_t i) {
  // The index is mixed as an unsigned number, where overflow wraps, so negative indices and large
  // products are well defined. The same index gives the same value each time.
  const uint32_t n = static_cast<uint32_t>(i) ^ (static_cast<uint32_t>(i) << 13);
  const uint32_t h = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7fffffffu;
  // Maps the 31 bits of the hash to the range -1 to 1. For index 0 the hash is 1376312589, which
  // gives 1 - 1.2818 = -0.2818.
  return 1.0f - static_cast<float>(h) / 1073741824.0f;
}
float SmoothNoise(float t) {
  // Rounds down, not towards zero, so the noise carries on below 0: t = -0.25 lies at 0.75 between
  // the points -1 and 0.
  const float f = std::floor(t);
  const int32_t i = static_cast<int32_t>(f);
  // The cosine makes the blend level out at both lattice points, so the curve has no kink there.
  // For t = 2.25 the weight is (1 - cos 45 degrees) / 2 = 0.146 for point 3 and 0.854 for point 2.
  const float k = (1.0f - std::cos((t - f) * kPi)) * 0.5f;
  return LatticeValue(i) * (1.0f - k) + LatticeValue(i + 1) * k;
}
// The second octave runs twice as fast at half the strength, so the sum stays between -1.5 and
// 1.5.
float HoverNoise(float t) { return SmoothNoise(t) + 0.5f * SmoothNoise(2.0f * t); }

}  // namespace

uint32_t Vunk::GraphicUpdate(uint32_t) {
  // A copy: the shifts below affect the drawing alone, while physics, collision and the snapshot
  // keep the real position.
  XVector3 drawn = m_Position;
  if (m_FlagsB & kFlagBLedgeAhead) drawn.y -= 3.0f;
  if (m_State == kStateJetPack && IsCPUControlled()) {
    const float t = static_cast<float>(TaskMan::CurrentTickClock()) / 1000.0f;
    // At full noise the sway is 3 * 1.5 = 4.5 sideways and 6 up or down, times m_HoverWobble. The
    // vertical noise is read 10 seconds further on, so the two directions do not move in step.
    drawn.x += 3.0f * m_HoverWobble * HoverNoise(t);
    drawn.y += 4.0f * m_HoverWobble * HoverNoise(t + 10.0f);
  }
  XVector3 rotation = m_Rotation;
  if (m_State == kStateNinjaRope) {
    // On the rope the body's own rotation is replaced. Facing right is a half turn about both y
    // and z.
    rotation = XVector3{0.0f, m_FacingRight ? kPi : 0.0f, m_FacingRight ? kPi : 0.0f};
    // LogicUpdate pulls the body towards a point below the pivot by this same offset; adding it
    // brings the drawn creature up to the pivot.
    drawn.y += GetWeaponOffset();
  }
  // Both bits are masked and compared with the shown bit alone, so a phantom fails even when its
  // shown flag is set.
  const bool shown = (m_FlagsA & (kFlagShown | kFlagPhantom)) == kFlagShown && m_Seen;
  // A standing body is drawn just over one landscape pixel lower: with pixels 0.5 high, by 0.5005.
  if (IsStanding()) drawn.y -= 1.001f * LandPixelHeight();
  if (m_BodyMesh && m_BodyMesh->IsLoaded()) {
    if (XMeshInstance* i = m_BodyMesh->GetMeshInstance()) {
      i->SetPosition(drawn.x, drawn.y, drawn.z, false);
      i->SetOrientation(rotation.x, rotation.y, rotation.z, false);
      i->SetVisible(shown);
      const float k = m_SizeScale * kDrawScale;
      i->SetScale(m_Scale.x * k, m_Scale.y * k, m_Scale.z * k, false);
    }
  }
  if (m_HeldMesh && m_HeldMesh->IsLoaded()) {
    if (XMeshInstance* i = m_HeldMesh->GetMeshInstance()) {
      // A utility that hides the hat is drawn at the creature's own position; the others are
      // raised by the class's utility offset.
      const float lift = WeaponHasFlag(m_Utility, kWeaponFlagHidesHat) ? 0.0f : GetUtilityOffset();
      i->SetPosition(drawn.x, drawn.y + lift, drawn.z, false);
      float held[3];
      // Words 3 to 5 of m_Cursor hold the three angles as float bits in unsigned words, so they
      // are copied bit by bit. A conversion would change the values.
      std::memcpy(held, &m_Cursor[3], sizeof(held));
      i->SetOrientation(held[0], held[1], held[2], false);
      // While the rope is attached the held mesh's visibility is left as it was set elsewhere.
      // Otherwise the mesh is hidden when the body is, or when the active rope is hooked.
      if (!(m_FlagsA & kFlagRopeAttached)) {
        const VunkMan* man = VunkMan::GetInstance();
        const NinjaRope* rope = man ? man->GetActiveRope() : nullptr;
        i->SetVisible(shown && !(rope && rope->GetState() == NinjaRope::kStateHooked));
      }
      i->SetScale(m_SizeScale * kDrawScale, m_SizeScale * kDrawScale, m_SizeScale * kDrawScale, false);
    }
  }
  return 0;
}

// --- The input pass -----------------------------------------------------------------------------

void Vunk::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  (void)timeMs;
  AIRopeMan::Create();
  // While the rope commands are waiting, a computer creature's pad is left untouched, so this pass
  // does not overwrite what it holds.
  if (AIRopeMan::GetInstance().HasCommands() && IsCPUControlled()) return;
  // Without a pad source the record is cleared, so a button from an earlier pass does not stay
  // down.
  if (s_PadSource)
    s_PadSource(m_Pad, flags, player, 0);
  else
    PadState::Clear(m_Pad);
  m_Pad.frameStamp = 0;
  // The turn logic comes last, so that it filters the final record whichever way it was filled.
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->FilterPadInput(m_Pad);
}

// --- Body animations --------------------------------------------------------------------------------

void Vunk::PlayBodyIdle() {
  if (m_BodyMesh) m_BodyMesh->StopAnimation(true);
}

void Vunk::PlayBodyAnimation(uint32_t anim, bool loop, float speed) {
  // Two things end quietly here: a number outside the table, and a clip index of -1, which
  // PlayBodyClip drops.
  if (anim < kNumAnims) PlayBodyClip(m_Anims[anim], loop, speed, 0.0f);
}

void Vunk::PlayBodyClip(int32_t clip, bool loop, float speed, float startTime) {
  if (m_BodyMesh && clip >= 0) m_BodyMesh->PlayAnimation(clip, loop, speed, startTime);
}

void Vunk::StopBodyAnimation() {
  if (m_BodyMesh) m_BodyMesh->StopAnimation(true);
}

bool Vunk::IsBodyPlayingClip(int32_t clip) const {
  // The test for a negative index comes first, so a missing clip is not taken for a playing one
  // when the mesh plays nothing.
  return clip >= 0 && m_BodyMesh && m_BodyMesh->GetCurrentAnimation() == clip;
}

bool Vunk::IsBodyPlaying(uint32_t anim) const { return anim < kNumAnims && IsBodyPlayingClip(m_Anims[anim]); }

// No mesh counts as idle, so code that waits for a clip to end is not held up by a missing mesh.
bool Vunk::IsBodyIdle() const { return !m_BodyMesh || m_BodyMesh->GetCurrentAnimation() == BaseMesh::kNoClip; }

void Vunk::ClearHeldAnims() {
  // Clears the three clip tables of the weapon and utility to -1, which PlayBodyClip ignores, so
  // no clip of an earlier item is played for the next one.
  for (int32_t& a : m_WeaponAnims) a = -1;
  for (int32_t& a : m_UtilityBodyAnims) a = -1;
  for (int32_t& a : m_UtilityHeldAnims) a = -1;
}

void Vunk::ReleaseHeldMesh() {
  if (!m_HeldMesh || !m_HeldMesh->IsLoaded()) return;
  // After a surrender the mesh stays loaded and goes to its "Base" clip; otherwise it is unloaded.
  if (m_FlagsA & kFlagSurrendered)
    m_HeldMesh->PlayAnimation(m_HeldMesh->FindAnimation("Base"), false, 1.0f, 0.0f);
  else
    m_HeldMesh->UnloadMesh();
}

// --- Small queries of the states -----------------------------------------------------------------

float Vunk::PadByte(const PadState& pad, uint32_t offset) {
  // Offsets count from the start of the 44-byte record; the analogue bytes begin at 24.
  if (offset < 24 || offset >= 24 + PadState::kAnalogueBytes) return 0.0f;
  // The byte is read as signed: 0x7F gives 127 and 0xFF gives -1.
  return static_cast<float>(static_cast<int8_t>(pad.analogue[offset - 24]));
}

Weapon* Vunk::HeldWeapon() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  Weapon* w = weapons ? weapons->GetCurrentWeapon() : nullptr;
  // A weapon object with a negative id counts as none, so callers need to test for null alone.
  return w && w->GetId() >= 0 ? w : nullptr;
}

int32_t Vunk::MiscBank() { return SoundBankMan::GetAudioManager() ? 0 : -1; }

bool Vunk::IsCurrent() const {
  const VunkMan* man = VunkMan::GetInstance();
  return man && man->IsCurrentVunk(this);
}

float Vunk::GetFallThreshold() const {
  float threshold = GetClassParam(VunkClassMan::kMinFallDamageHeight);
  const CardsMan* cards = CardsMan::GetInstance();
  // The low gravity card of the creature's own team raises the limit by half: a height of 40
  // becomes 60.
  if (cards && cards->IsCardActive(CardsMan::kLowGravity, m_Team)) threshold *= 1.5f;
  return threshold;
}

XVector3 Vunk::GetSlidePosition() const {
  // The slide position lives in the first three scratch words as float bits, so it travels with
  // the snapshot block. It holds until something else writes those words, and SetSlidePosition has
  // to use the same layout.
  float p[3];
  std::memcpy(p, &m_Scratch[0], sizeof(p));
  return XVector3{p[0], p[1], p[2]};
}

void Vunk::SetSlidePosition(const XVector3& position) {
  const float p[3] = {position.x, position.y, position.z};
  std::memcpy(&m_Scratch[0], p, sizeof(p));
}

void Vunk::ApplyForces(uint32_t timeMs) {
  CollidableEntity::ApplyForces(timeMs);
  // Looked at after the base has applied the forces. A speed of -12.7 adds 12 per call, and one
  // slower than 1 adds nothing. Falling within a jump is not counted, nor is a standing creature.
  if (m_State != kStateJumping && !IsStanding() && m_Velocity.y < 0.0f)
    m_Stats[kStatDescentSum] += static_cast<uint32_t>(-m_Velocity.y);
}
