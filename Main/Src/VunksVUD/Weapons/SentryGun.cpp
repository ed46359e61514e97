/*
 * Runs an automatic turret as a state machine stepped by LogicUpdate: turning, scanning, acquired,
 * tracking and out of ammunition, plus an off state for a gun that is not in play. PlaceAt loads
 * the meshes, fills ammunition and health and starts the turning state; Remove undoes this and
 * parks the body. FindTarget chooses m_TargetIndex, IsTargetInSight tests it again while it is
 * held, and TurnToward moves m_AimAngle, which shots and the drawn turret both follow. Snapshots
 * carry numbers only, so PostRestoreSnapshot brings colours, sounds and effects back in line.
 */
#include "VunksVUD/Weapons/SentryGun.h"

#include <cmath>
#include <numbers>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ChildParts.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(SentryGun, "SentryGun", CLSID_SentryGun, &g_VunksVUDUnit, 0);
XEntityClass SentryGun::s_Class(&s_SentryGun_Record, Round::StaticClass(), &ZelFactory<SentryGun>);

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Angle 0 is straight down, so the two limits, 30 and 330 degrees, keep the barrel out of a 60
// degree wedge under the gun.
constexpr float kMinAim = kPi / 6.0f;
constexpr float kMaxAim = 11.0f * kPi / 6.0f;
constexpr float kRestLeft = kPi / 2.0f;
constexpr float kRestRight = 3.0f * kPi / 2.0f;
constexpr float kScanSwing = kPi / 12.0f;
// The scan sweeps at a twentieth of the turn step; out of ammunition the barrel droops faster.
constexpr float kScanFactor = 0.05f;
constexpr float kDroopFactor = 1.5f;
// The eye above the body, and the body beside and below the placement point.
constexpr float kEyeHeight = 6.0f;
constexpr float kSideShift = 4.0f;
constexpr float kDrop = 2.5f;
// Milliseconds between acquiring a target and tracking it.
constexpr uint32_t kAcquireWait = 1000;
// Below this health the gun smokes.
constexpr int32_t kSmokeHealth = 10;
// The body's collision record.
constexpr float kRecordRadius = 4.0f;
constexpr float kRecordHalfWidth = 1.5f;
constexpr float kRecordHalfHeight = 3.0f;
constexpr uint32_t kCollideAll = 0xDFFF;
constexpr uint32_t kPassVunks = CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk;
constexpr uint32_t kFlagFalling = CollisionRecord::kTypeBarrel;
// What a sight line and a shot pass through.
constexpr uint32_t kSightIgnores = 0x1320;
// Lacks bit 0x200 of the sight mask, so a body of that kind leaves the sight line open but can
// still stop a shot.
constexpr uint32_t kShotIgnores = 0x1120;
constexpr float kShotHoleRadius = 2.0f;
// A moved creature: its step this tick, squared.
constexpr float kMovedSq = 1e-10f;
// Turn logic main states: the match is starting; the Vunks are being placed.
constexpr uint32_t kMatchStart = 2;
constexpr uint32_t kPlacingVunks = 3;
// "Misc" sounds.
constexpr uint32_t kMiscBeeps = 105, kMiscFireLoop = 106, kMiscServo = 107, kMiscPlace = 108;
// The level gun's grey.
constexpr uint32_t kNoTeamColour = 0xFFAFAFAFu;

// GetEffect maps these values, and Remove loops from kBullets to kIdol, so those two must stay the
// first and the last.
enum Effect : uint32_t { kBullets, kSmoke, kDamageSmoke, kImpact, kIdol };

uint32_t TurnCounter() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic ? logic->GetTurnNumber() : 0;
}

// Falls back to default values when there is no weapon manager, so callers can use the reference
// without a test.
const WeaponMan::Tuning& Tuning() {
  static const WeaponMan::Tuning s_Defaults;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  return weapons ? weapons->GetTuning() : s_Defaults;
}

// The neutral factor 1 stands in for a missing class manager or a class index out of range, so a
// health scale taken from here then changes nothing.
float ClassParam(uint32_t param, int32_t classIndex) {
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  if (!classes || classIndex < 0 || classIndex >= static_cast<int32_t>(WeaponData::kNumClasses)) return 1.0f;
  return classes->GetClassParam(param, static_cast<uint32_t>(classIndex));
}

XVector3 AimPoint(const Vunk& v) {
  const XVector3& p = v.GetPosition();
  return XVector3{p.x, p.y + v.GetWeaponOffset(), p.z};
}

float DistanceSq(const XVector3& a, const XVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}

// Skips an effect that is already armed, so tracking can call this for shot after shot without
// arming it again.
void Arm(BaseParticleEffect* effect) {
  if (effect && !(effect->GetFlags() & BaseParticleEffect::kFlagArmed)) effect->ArmLayerStarts();
}

void StopSound(BaseSound* sound) {
  if (sound && sound->IsPlaying()) sound->Stop();
}

void PlaySound(BaseSound* sound) {
  if (sound && !sound->IsPlaying()) sound->Play();
}

}  // namespace

SentryGun::SentryGun()
    : m_GunState(kStateOff),
      m_PlaceTime(0),
      m_TrackTime(0),
      m_AimAngle(0.0f),
      m_TargetAngle(0.0f),
      m_TargetIndex(-1),
      m_GunTeam(-1),
      m_EyePoint{0.0f, 0.0f, 0.0f},
      m_Ammo(0),
      m_RefillTurn(0),
      m_GunActivity(ActivityMan::kNoActivity),
      m_PlacerClass(0),
      m_GunFrozen(0),
      m_Reinforced(0),
      m_GunFlags(0),
      m_AnimFire(BaseMesh::kNoClip),
      m_AnimIdle(BaseMesh::kNoClip),
      m_AnimStart(BaseMesh::kNoClip) {}

SentryGun::~SentryGun() = default;

// --- Set-up ------------------------------------------------------------------------------------

void SentryGun::Initialize() {
  Round::Initialize();
  SetWeapon(kWeaponSentryGun);
  SetFlightSound(nullptr);
  // The round's two meshes are the base and the turret, its two effects the bullets and the
  // muzzle smoke.
  if (m_MainMesh) m_MainMesh->SetMeshName("SentryGunBase");
  if (BaseMesh* top = m_SubroundMesh.Get()) {
    top->SetMeshName("SentryGunTop");
  }
  // The turret's clips are looked up once, from a copy loaded for the purpose.
  if (BaseMesh* top = m_SubroundMesh.Get(); top && GrmFindDescriptor("SentryGunTop")) {
    top->LoadMesh(BaseMesh::kDefaultSceneBin);
    // The clip numbers are kept after the unload and used on later loads of the same mesh. If the
    // resource is missing they stay kNoClip, which PlayTop ignores and UpdateTurning does not wait
    // for.
    m_AnimFire = top->FindAnimation("SGFire");
    m_AnimIdle = top->FindAnimation("SGIdle");
    m_AnimStart = top->FindAnimation("SGStart");
    top->UnloadMesh();
  }
  if (m_ExplosionEffect) m_ExplosionEffect->SetEffect("SentryGunBullets");
  if (m_TrailEffect) m_TrailEffect->SetEffect("SentryGunSmoke");
  m_DamageSmoke = MakeEffect(this, "SGDsmoke", "damage smoke");
  m_Impact = MakeEffect(this, "UziHit", "impact");
  m_Idol = MakeEffect(this, "Idol", "reinforced effect");
  const int32_t id = static_cast<int32_t>(m_EntityId.id);
  m_Beeps = MakeMiscSound(this, kMiscBeeps, false);
  m_FireLoop = MakeMiscSound(this, kMiscFireLoop, true);
  m_PlaceSound = MakeMiscSound(this, kMiscPlace, false);
  m_Servo = MakeMiscSound(this, kMiscServo, false);
  for (BaseSound* s : {m_Beeps.Get(), m_FireLoop.Get(), m_PlaceSound.Get(), m_Servo.Get()})
    if (s) s->SetFollowEntity(id);
  if (CollisionRecord* record = GetCollisionRecord()) {
    record->radius = kRecordRadius;
    record->halfWidth = kRecordHalfWidth;
    record->halfHeight = kRecordHalfHeight;
  }
  SetCollisionEnabled(false);
  SetCollisionType(CollisionRecord::kTypeSentryGun);
  AddCollisionFlags(kCollideAll);
  m_Restitution = 0.0f;
  // Parked, at rest and without collision is the same resting condition that Remove leaves behind.
  SetPosition(true, kParked, kParked);
  SetAtRest(true);
  m_GunState = kStateOff;
  m_PlaceTime = m_TrackTime = 0;
  m_AimAngle = m_TargetAngle = 0.0f;
  m_TargetIndex = m_GunTeam = -1;
  m_EyePoint = XVector3{0.0f, 0.0f, 0.0f};
  m_Ammo = 0;
  m_RefillTurn = 0;
  m_GunActivity = ActivityMan::kNoActivity;
  m_PlacerClass = 0;
  m_GunFrozen = m_Reinforced = 0;
  m_GunFlags = 0;
  SetActive(false);
}

void SentryGun::CleanUp() {
  Round::CleanUp();
  StopFiring();
}

BaseParticleEffect* SentryGun::GetEffect(uint32_t i) const {
  switch (i) {
    case kBullets: return m_ExplosionEffect.Get();
    case kSmoke: return m_TrailEffect.Get();
    case kDamageSmoke: return m_DamageSmoke.Get();
    case kImpact: return m_Impact.Get();
    case kIdol: return m_Idol.Get();
    default: return nullptr;
  }
}

// Keeps the entity's active state and the kGunActive flag in step. The flag is what the snapshot
// saves, and RestoreFrom sets the active state from it.
void SentryGun::SetGunActive(bool on) {
  SetActive(on);
  m_GunFlags = on ? (m_GunFlags | kGunActive) : (m_GunFlags & ~kGunActive);
}

// A real change of state also sets kFireToggle, so the first aligned tick of tracking fires at
// once. The activity is held through acquired and tracking: the step between them keeps the same
// one, and leaving the pair removes it. Setting the current state again does nothing.
void SentryGun::SetState(int32_t state) {
  if (state == m_GunState) return;
  m_GunState = state;
  m_GunFlags |= kFireToggle;
  ActivityMan* activities = ActivityMan::GetInstance();
  const bool busy = state == kStateAcquired || state == kStateTracking;
  if (busy && m_GunActivity == ActivityMan::kNoActivity && activities) {
    m_GunActivity = activities->AddActivity("Sentry gun: " __FILE__, ActivityMan::kTypeOwned, &m_EntityId);
  } else if (!busy && m_GunActivity != ActivityMan::kNoActivity) {
    if (activities) activities->RemoveActivity(m_GunActivity);
    // Cleared even when there is no activity manager, so that a later busy state can add a new
    // activity.
    m_GunActivity = ActivityMan::kNoActivity;
  }
}

// --- Placement ------------------------------------------------------------------------------------

void SentryGun::Place(uint32_t time, const XVector3& point, bool facingRight, const Vunk* placer) {
  // The body stands 4 units to the facing side and 2.5 below the point: a point at (100, 50)
  // facing right puts it at (104, 47.5).
  const XVector3 body{point.x + (facingRight ? kSideShift : -kSideShift), point.y - kDrop, point.z};
  const int32_t cls = placer ? static_cast<int32_t>(placer->GetClassIndex()) : 0;
  // Without a placer the class is recorded as 0, but the health scale is a plain 1 and not that of
  // class 0.
  const float scale = placer ? ClassParam(VunkClassMan::kSentryGunHealthScale, cls) : 1.0f;
  PlaceAt(time, body, point, facingRight ? kRestRight : kRestLeft, cls, scale);
}

void SentryGun::Restore(uint32_t time, const XVector3& point, int32_t placerClass, float angle) {
  // The height is still lowered by 2.5, so the point passed in must lie that far above the wanted
  // body position.
  const XVector3 body{point.x, point.y - kDrop, point.z};
  PlaceAt(time, body, point, angle, placerClass, ClassParam(VunkClassMan::kSentryGunHealthScale, placerClass));
}

void SentryGun::PlaceAt(uint32_t time, const XVector3& body, const XVector3& point, float angle, int32_t placerClass,
                        float healthScale) {
  SetRotation(XVector3{0.0f, 0.0f, 0.0f}, true, false);
  SetVelocity(0.0f, 0.0f, 0.0f);
  SetPosition(true, body.x, body.y);
  // With aim and target equal, UpdateTurning has no way to turn and goes over to scanning as soon
  // as the start clip is no longer current.
  m_AimAngle = m_TargetAngle = angle;
  SetGunActive(true);
  SetState(kStateTurning);
  m_PlaceTime = time;
  // The owner is cleared here, so SetTeam has to be called after a placement, not before it.
  m_TargetIndex = m_GunTeam = -1;
  // This eye stands over the placement point. The next active LogicUpdate replaces it with one 6
  // units above the body itself.
  m_EyePoint = XVector3{point.x, point.y + kEyeHeight, point.z};
  m_Ammo = Tuning().iSentryGunAmmo;
  // Noting the current turn stops LogicUpdate from filling the ammunition again until the turn
  // number has risen.
  m_RefillTurn = TurnCounter();
  m_GunFlags |= kScanUpward;
  // Stays set while the gun comes down; LogicUpdate removes it once the body is at rest.
  AddCollisionFlags(kFlagFalling);
  for (BaseMesh* mesh : {m_MainMesh.Get(), m_SubroundMesh.Get()})
    if (mesh && !mesh->IsLoaded()) mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  SetCollisionEnabled(true);
  SetAtRest(false);
  m_PlacerClass = placerClass;
  m_PendingDamage = 0;
  // The fraction is cut off: a tuning health of 25 with a scale of 1.5 would give 37.
  m_Health = static_cast<int32_t>(static_cast<float>(Tuning().iSentryGunHealth) * healthScale);
  SetReinforced(healthScale > 1.0f);
  AddCollisionFlags(kCollideAll);
  // Has to follow the line above, which would otherwise set these bits again.
  RemoveCollisionFlags(kPassVunks);
  // The reinforced effect is left out because SetReinforced starts it, and only for a gun with
  // extra health.
  for (uint32_t e : {kImpact, kSmoke, kBullets, kDamageSmoke})
    if (BaseParticleEffect* effect = GetEffect(e)) {
      effect->SetCurrentTime(time);
      effect->Start(false, false);
    }
  PlayTop(m_AnimStart, false);
}

void SentryGun::PlayPlaceSound() {
  if (m_PlaceSound) m_PlaceSound->Play();
}

void SentryGun::SetReinforced(bool on) {
  // Turning this off clears the mark but leaves a running effect alone; Remove is what stops it.
  m_Reinforced = on ? 1 : 0;
  if (on && m_Idol) m_Idol->Start(true, false);
}

uint32_t SentryGun::TeamColour(int32_t team) {
  if (team < 0) return kNoTeamColour;
  const CommonGameData* common = CommonGameData::GetInstance();
  if (!common) return kNoTeamColour;
  const CommonGameData::Colour c = common->GetTeamColour(static_cast<uint32_t>(team));
  // Dark channels are darkened further, so that the team shows on the grey metal.
  const auto shade = [](uint8_t v) { return static_cast<uint32_t>(v <= 128 ? v / 2 : v); };
  // A channel of 128 becomes 64 while 129 stays as it is, and alpha is not shaded. For example
  // (200, 100, 0, 255) gives 0xFF0032C8.
  return shade(c.r) | (shade(c.g) << 8) | (shade(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
}

void SentryGun::SetTeam(int32_t team, bool refresh) {
  m_GunTeam = team;
  if (refresh && m_SubroundMesh) m_SubroundMesh->PostRestoreSnapshot();
  // Comes after the refresh so that the colours go to the instance the mesh holds from then on.
  ApplyTeamColour();
}

void SentryGun::ApplyTeamColour() {
  BaseMesh* top = m_SubroundMesh.Get();
  XMeshInstance* instance = top && top->IsLoaded() ? top->GetMeshInstance() : nullptr;
  // With no loaded turret the colour is skipped; the team stays in m_GunTeam, and a later call can
  // apply it.
  if (!instance) return;
  const uint32_t colour = TeamColour(m_GunTeam);
  for (const char* node : {"Body", "BarrelEndLower", "BarrelEndUpper"}) {
    const int32_t n = instance->FindPaperClipNode(node);
    if (n >= 0) instance->SetNodeColour(n, colour);
  }
}

// Takes the gun out of play: going to the off state releases the activity, and the meshes are
// unloaded until the next placement. Sounds are not stopped here, which is why Finish and
// LogicUpdate call StopFiring first.
void SentryGun::Remove() {
  SetGunActive(false);
  if (m_GunState != kStateOff) SetState(kStateOff);
  for (BaseMesh* mesh : {m_MainMesh.Get(), m_SubroundMesh.Get()})
    if (mesh && mesh->IsLoaded()) mesh->UnloadMesh();
  for (uint32_t e = kBullets; e <= kIdol; ++e)
    if (BaseParticleEffect* effect = GetEffect(e)) effect->Stop(false, false);
  SetCollisionEnabled(false);
  SetAtRest(true);
  SetPosition(true, kParked, kParked);
}

void SentryGun::Finish() {
  StopFiring();
  Remove();
}

void SentryGun::ResetAim() {
  // RestAngle goes by the side the barrel is on now, so the gun keeps facing the same way.
  m_AimAngle = m_TargetAngle = RestAngle();
  PlayTop(m_AnimStart, false);
}

void SentryGun::Freeze() {
  // A gun that is already paused is not marked, so m_GunFrozen means that the pause came from
  // here, and Unfreeze wakes no gun that was paused for another reason.
  if (IsPaused()) return;
  Deactivate();
  m_GunFrozen = 1;
}

void SentryGun::Unfreeze() {
  if (!m_GunFrozen) return;
  Activate();
  m_GunFrozen = 0;
}

// --- Aiming ------------------------------------------------------------------------------------

bool SentryGun::OnRightSide() const { return m_AimAngle > kPi; }
float SentryGun::RestAngle() const { return OnRightSide() ? kRestRight : kRestLeft; }

// Moves a full step and could pass a nearer target, so callers first snap to a target within one
// step. With the aim at 5.70 and a step of 0.10, the wanted 5.80 is cut to about 5.76 and the
// result is false. The exact comparison works because an unclamped value comes back unchanged.
bool SentryGun::TurnToward(float target, float step) {
  const float wanted = m_AimAngle + (target > m_AimAngle ? step : -step);
  const float clamped = std::fmin(std::fmax(wanted, kMinAim), kMaxAim);
  m_AimAngle = clamped;
  return clamped == wanted;
}

void SentryGun::PlayTop(int32_t clip, bool loop) {
  BaseMesh* top = m_SubroundMesh.Get();
  if (top && clip != BaseMesh::kNoClip) top->PlayAnimation(clip, loop, 1.0f, 0.0f);
}

// --- The tick ------------------------------------------------------------------------------------

uint32_t SentryGun::LogicUpdate(uint32_t timeMs) {
  // Calls the CollidableEntity update directly, so the update of Round is not run for a gun.
  CollidableEntity::LogicUpdate(timeMs);
  if (!IsActive()) {
    if (!IsPaused()) Deactivate();
    return 20;
  }
  // Worked out after the body has been updated and before UpdateState, since range, sight and
  // shots all start from this point.
  m_EyePoint = XVector3{m_Position.x, m_Position.y + kEyeHeight, m_Position.z};
  if (const BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) {
    // Refills once when the turn number rises: a gun emptied in turn 7 notes 7 and is filled in
    // turn 8. UpdateState runs afterwards, so an empty gun can leave its drooping state in the
    // same tick.
    if (logic->GetTurnNumber() > m_RefillTurn) {
      m_Ammo = Tuning().iSentryGunAmmo;
      m_RefillTurn = logic->GetTurnNumber();
    }
    // While Vunks are being placed the gun neither aims nor fires, but damage and water below
    // still count.
    if (logic->GetMainState() != kPlacingVunks) UpdateState(timeMs);
  }
  if (IsAtRest() && (GetCollisionFlags() & kFlagFalling)) RemoveCollisionFlags(kFlagFalling);
  UpdateMeshes();
  ApplyPendingDamage();
  if (m_Health <= 0) {
    // Explode reads m_Position, so it must run before Remove parks the body.
    Explode();
    StopFiring();
    Remove();
  } else if (m_Health < kSmokeHealth) {
    // Reached with a health of 1 to 9.
    Arm(m_DamageSmoke.Get());
  }
  // Tested again because a gun destroyed just above is no longer active and must not explode a
  // second time.
  if (IsActive())
    if (const WaterMan* water = WaterMan::GetInstance(); water && water->GetWaterLevel() > m_Position.y) {
      Explode();
      StopFiring();
      Remove();
    }
  return 20;
}

// Nothing to do here, as LogicUpdate already moves the meshes and effects.
uint32_t SentryGun::GraphicUpdate(uint32_t) { return 0; }

// An empty override, so touching something does not set off the behaviour of a round.
void SentryGun::OnCollision(CollidableEntity*, const XVector3&) {}

void SentryGun::UpdateState(uint32_t now) {
  switch (m_GunState) {
    case kStateTurning: UpdateTurning(); break;
    case kStateScanning: UpdateScanning(now); break;
    case kStateAcquired:
      // The barrel stands still during the wait, and only the sight line is tested. A target found
      // at 5000 is tracked from 6000 on; one lost before that sends the gun back to scanning.
      if (now < m_TrackTime) {
        if (!IsTargetInSight()) {
          m_TargetIndex = -1;
          SetState(kStateScanning);
        }
      } else {
        SetState(kStateTracking);
        m_GunFlags |= kFireToggle;
      }
      break;
    case kStateTracking: UpdateTracking(); break;
    case kStateOutOfAmmo: UpdateOutOfAmmo(); break;
    default: break;
  }
}

void SentryGun::UpdateTurning() {
  BaseMesh* top = m_SubroundMesh.Get();
  // No turning and no search for targets while the start clip is the current one.
  if (top && m_AnimStart != BaseMesh::kNoClip && top->GetCurrentAnimation() == m_AnimStart) return;
  const float step = Tuning().fSentryGunTurnStep;
  if (std::fabs(m_TargetAngle - m_AimAngle) < step) {
    m_AimAngle = m_TargetAngle;
    PlayTop(m_AnimIdle, true);
    SetState(kStateScanning);
  } else {
    const bool upward = m_TargetAngle > m_AimAngle;
    // The later scan goes on in the direction of the turn, unless the turret's reach cut the step
    // short.
    if (TurnToward(m_TargetAngle, step)) m_GunFlags = upward ? (m_GunFlags | kScanUpward) : (m_GunFlags & ~kScanUpward);
  }
  // Also runs in the tick that switched to scanning. A target found here is tracked at once,
  // without the beeps and the one second wait of UpdateScanning.
  if (FindTarget()) SetState(kStateTracking);
}

void SentryGun::UpdateScanning(uint32_t now) {
  if (FindTarget()) {
    if (m_Beeps) m_Beeps->Play();
    PlaySound(m_Servo.Get());
    m_TrackTime = now + kAcquireWait;
    SetState(kStateAcquired);
    return;
  }
  StopSound(m_Servo.Get());
  const float step = Tuning().fSentryGunTurnStep * kScanFactor;
  // Upward means a growing angle, not a rising barrel: on the left it lifts the barrel toward pi,
  // on the right it lowers it. The left side swings between 75 and 105 degrees, the right between
  // 255 and 285.
  const float target = RestAngle() + ((m_GunFlags & kScanUpward) ? kScanSwing : -kScanSwing);
  if (std::fabs(target - m_AimAngle) <= step) {
    m_AimAngle = target;
    m_GunFlags ^= kScanUpward;
  } else {
    TurnToward(target, step);
  }
}

void SentryGun::UpdateTracking() {
  const float step = Tuning().fSentryGunTurnStep;
  const bool inSight = IsTargetInSight();
  if (inSight) {
    const VunkMan* vunks = VunkMan::GetInstance();
    const Vunk* target = vunks ? vunks->GetVunk(static_cast<uint32_t>(m_TargetIndex)) : nullptr;
    if (target) {
      const XVector3 p = AimPoint(*target);
      // Adding pi turns the result of atan2 into the gun's own angles: a target level with the eye
      // on the right gives pi/2 + pi = 3pi/2. The result may lie beyond the turret's reach, which
      // TurnToward then reports.
      m_TargetAngle = ::atan2f(p.x - m_EyePoint.x, p.y - m_EyePoint.y) + kPi;
    }
  }
  BaseMesh* top = m_SubroundMesh.Get();
  const bool firing = top && m_AnimFire != BaseMesh::kNoClip && top->GetCurrentAnimation() == m_AnimFire;
  if (inSight && std::fabs(m_TargetAngle - m_AimAngle) < step) {
    m_AimAngle = m_TargetAngle;
    if (m_Ammo > 0) {
      // The flag lets every second aligned tick fire: five such ticks in a row, starting with it
      // set, give shots on the first, third and fifth.
      if (m_GunFlags & kFireToggle) {
        if (!firing) PlayTop(m_AnimFire, true);
        FireSentryGun();
        --m_Ammo;
        Arm(m_TrailEffect.Get());
        Arm(m_ExplosionEffect.Get());
        PlaySound(m_FireLoop.Get());
        m_GunFlags &= ~kFireToggle;
      } else {
        m_GunFlags |= kFireToggle;
      }
    } else {
      if (firing) PlayTop(m_AnimIdle, true);
      StopFiring();
      // Droops to the lower limit on the side it faces, 330 degrees on the right or 30 on the
      // left.
      m_TargetAngle = OnRightSide() ? kMaxAim : kMinAim;
      // Makes the refill wait for a turn after the one in which the gun ran dry.
      m_RefillTurn = TurnCounter();
      SetState(kStateOutOfAmmo);
    }
    return;
  }
  if (inSight) {
    // The target is visible but more than a step away, so firing pauses while the barrel catches
    // up. If the turret's reach stops it, the target is given up below, as is one out of sight.
    const bool reached = TurnToward(m_TargetAngle, step);
    if (firing) PlayTop(m_AnimIdle, true);
    StopFiring();
    if (reached) return;
  }
  LoseTarget();
}

// Drops the target and goes back through the turning state to the rest angle on the current side.
// UpdateTurning may pick a new target on the way.
void SentryGun::LoseTarget() {
  m_TargetIndex = -1;
  m_TargetAngle = RestAngle();
  StopFiring();
  BaseMesh* top = m_SubroundMesh.Get();
  if (top && m_AnimFire != BaseMesh::kNoClip && top->GetCurrentAnimation() == m_AnimFire) {
    top->StopAnimation(false);
    PlayTop(m_AnimIdle, true);
  }
  SetState(kStateTurning);
}

void SentryGun::UpdateOutOfAmmo() {
  const float step = Tuning().fSentryGunTurnStep * kDroopFactor;
  if (std::fabs(m_TargetAngle - m_AimAngle) <= step)
    m_AimAngle = std::fmin(std::fmax(m_TargetAngle, kMinAim), kMaxAim);
  else
    TurnToward(m_TargetAngle, step);
  // The ammunition is filled by LogicUpdate on a new turn or set through SetAmmo; either one
  // brings the barrel back to rest.
  if (m_Ammo > 0) {
    m_TargetAngle = RestAngle();
    SetState(kStateTurning);
  }
}

// --- Targets ---------------------------------------------------------------------------------------

bool SentryGun::FindTarget() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (logic && logic->GetMainState() == kMatchStart) return false;
  // From here on a failed search leaves -1 behind. The return above, at the start of the match,
  // keeps the old index.
  m_TargetIndex = -1;
  const VunkMan* vunks = VunkMan::GetInstance();
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!vunks) return false;
  const float range = Tuning().fSentryGunRange;
  int32_t best = -1;
  float bestSq = 0.0f;
  uint32_t candidates = 0;
  for (uint32_t i = 0; i < VunkMan::kMaxVunks && candidates < kMaxCandidates; ++i) {
    Vunk* v = vunks->GetVunk(i);
    if (!v || !v->IsInPlay() || static_cast<int32_t>(v->GetTeam()) == m_GunTeam) continue;
    if (v->GetFlagsB() & Vunk::kFlagBInvisible) continue;
    // Only a Vunk that moved more than 0.00001 units this tick is noticed. IsTargetInSight has no
    // such test, so a target already locked on is still followed after it stops.
    if (DistanceSq(v->GetPosition(), v->GetPreviousPosition()) <= kMovedSq) continue;
    ++candidates;
    const XVector3 aim = AimPoint(*v);
    const float sq = DistanceSq(m_EyePoint, aim);
    if (sq > range * range) continue;
    if (collisions) {
      XVector3 to = aim;
      CollidableEntity* hit = nullptr;
      // Hitting the Vunk itself means a clear line. A hit that names no body leaves hit null,
      // which differs from v and counts as blocked.
      if (collisions->TestSegment(m_EyePoint, to, this, 0, &hit) && hit != v) continue;
    }
    // Keeps the nearest; at equal distance the lower index stays.
    if (best < 0 || sq < bestSq) {
      best = static_cast<int32_t>(i);
      bestSq = sq;
    }
  }
  if (best < 0) return false;
  m_TargetIndex = best;
  return true;
}

bool SentryGun::IsTargetInSight() const {
  if (m_TargetIndex < 0 || m_TargetIndex > kMaxTargetIndex) return false;
  const VunkMan* vunks = VunkMan::GetInstance();
  Vunk* v = vunks ? vunks->GetVunk(static_cast<uint32_t>(m_TargetIndex)) : nullptr;
  // Damage still waiting to be applied is counted: a Vunk with 10 health and 10 pending is treated
  // as dead, so no more shots are spent on it.
  if (!v || !v->IsInPlay() || v->GetHealth() - v->GetPendingDamage() <= 0) return false;
  const XVector3 aim = AimPoint(*v);
  const float range = Tuning().fSentryGunRange;
  if (DistanceSq(m_EyePoint, aim) > range * range) return false;
  CollisionMan* collisions = CollisionMan::GetInstance();
  XVector3 to = aim;
  // The target is the body left out of the test here, so whatever is hit is an obstacle. Without a
  // collision manager the line counts as clear, whereas CanSeeFromPoint answers false.
  return !collisions || !collisions->TestSegment(m_EyePoint, to, v, kSightIgnores, nullptr);
}

bool SentryGun::CanSeeFromPoint(const XVector3& point, const Vunk* vunk) const {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!vunk || !collisions) return false;
  XVector3 to = AimPoint(*vunk);
  CollidableEntity* hit = nullptr;
  return !collisions->TestSegment(point, to, const_cast<SentryGun*>(this), 0, &hit) || hit == vunk;
}

bool SentryGun::CanSee(const XVector3& point, const Vunk* vunk) const {
  (void)point;
  // The point is not used; the line starts at the gun's own eye.
  return CanSeeFromPoint(m_EyePoint, vunk);
}

// --- Shots and the end ------------------------------------------------------------------------------

void SentryGun::FireSentryGun() {
  const WeaponMan::Tuning& t = Tuning();
  // A random r from 0 to 1 becomes 2r - 1, from -1 to 1, so 0.75 turns the shot by half the
  // spread.
  const float a = m_AimAngle + t.fSentryGunSpread * (2.0f * ZelRandFloat("SentryGun::FireSentryGun -- fShotAngle") - 1.0f);
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, a);
  // At pi/2 the sine is 1 and the cosine 0, which gives (-1, 0), straight left.
  const XVector3 d{-s, -c, 0.0f};
  CollisionMan* collisions = CollisionMan::GetInstance();
  XVector3 end{m_EyePoint.x + t.fSentryGunRange * d.x, m_EyePoint.y + t.fSentryGunRange * d.y, m_EyePoint.z};
  CollidableEntity* hit = nullptr;
  // A shot that meets nothing leaves no hole and no impact effect, but UpdateTracking still takes
  // it off the ammunition.
  if (!collisions || !collisions->TestSegment(m_EyePoint, end, this, kShotIgnores, &hit)) {
    if (m_Impact) m_Impact->DisarmLayerStarts();
    return;
  }
  if (hit) {
    hit->AddPendingDamage(t.iSentryGunDamage);
    const XVector3 push{t.fSentryGunPush * d.x, t.fSentryGunPush * d.y, 0.0f};
    // A Vunk takes the push through Blast, other bodies as a plain impulse.
    if (Vunk* v = dynamic_cast<Vunk*>(hit))
      v->Blast(push, true);
    else
      hit->ApplyImpulse(push);
  }
  // Relies on TestSegment having moved end to the point of contact. The hole is cut whether the
  // shot met land or a body.
  if (LandscapeMan* land = LandscapeMan::GetInstance()) land->GetLandscape()->Explode(end.x, end.y, kShotHoleRadius, false);
  if (m_Impact) {
    m_Impact->SetPosition(end);
    Arm(m_Impact.Get());
  }
}

// Only sets off the blast; the callers here follow it with StopFiring and Remove. Half the tuning
// radius is the inner one: 40 would give 20 inside, 40 outside and a land cut of 40.
void SentryGun::Explode() {
  const WeaponMan::Tuning& t = Tuning();
  ExplosionData record;
  record.fOuterRadiusDamage = record.fOuterRadiusPush = t.fSentryGunBlastRadius;
  record.fInnerRadiusDamage = record.fInnerRadiusPush = t.fSentryGunBlastRadius / 2.0f;
  record.fMaxDamage = static_cast<float>(t.iSentryGunBlastDamage);
  record.fMinDamage = 0.0f;
  record.fMaxPush = t.fSentryGunBlastPush;
  record.fMinPush = 0.0f;
  record.fPosX = m_Position.x;
  record.fPosY = m_Position.y;
  record.fRadiusLandscapeCut = t.fSentryGunBlastRadius;
  record.eSource = SourceGeneric;
  if (ExplosionMan* explosions = ExplosionMan::GetInstance()) {
    explosions->AddExplosion(&record, this);
    explosions->PlayExplosionSound();
  }
}

void SentryGun::StopFiring() {
  // The damage smoke is left out because it depends on health, not on firing.
  for (uint32_t e : {kImpact, kSmoke, kBullets})
    if (BaseParticleEffect* effect = GetEffect(e)) effect->DisarmLayerStarts();
  for (BaseSound* s : {m_FireLoop.Get(), m_Servo.Get(), m_Beeps.Get()}) StopSound(s);
}

void SentryGun::UpdateMeshes() {
  BaseMesh *base = m_MainMesh.Get(), *top = m_SubroundMesh.Get();
  if (!base || !top || !base->IsLoaded() || !top->IsLoaded()) return;
  if (XMeshInstance* i = base->GetMeshInstance()) {
    i->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
    i->SetOrientation(0.0f, 0.0f, 0.0f, false);
  }
  if (m_Idol) m_Idol->SetPosition(m_Position);
  const XVector3 at{m_Position.x, m_Position.y + kEyeHeight, m_Position.z};
  // Turns the gun's angle into the mesh's: left gives 0, up -pi/2 and right -pi.
  const float z = kPi / 2.0f - m_AimAngle;
  if (XMeshInstance* i = top->GetMeshInstance()) {
    i->SetPosition(at.x, at.y, at.z, false);
    i->SetOrientation(0.0f, 0.0f, z, false);
    // On the right the turret is turned by about half a circle and would hang upside down, so it
    // is mirrored.
    i->SetScale(1.0f, OnRightSide() ? -1.0f : 1.0f, 1.0f, false);
  }
  if (m_DamageSmoke) m_DamageSmoke->SetPosition(at);
  float s = 0.0f, c = 0.0f;
  XMath::SinCos(s, c, z);
  // The muzzle offsets (bullets (1, 0), smoke (-6, 0)) turn with the turret.
  if (m_ExplosionEffect) {
    m_ExplosionEffect->SetPosition(XVector3{at.x + c, at.y + s, at.z});
    // Angles past straight up are brought back by pi, so level left and level right both give 0.
    m_ExplosionEffect->SetDirection(XVector3{0.0f, 0.0f, z < -kPi / 2.0f ? z + kPi : z});
  }
  if (m_TrailEffect) {
    m_TrailEffect->SetPosition(XVector3{at.x - 6.0f * c, at.y - 6.0f * s, at.z});
    m_TrailEffect->SetDirection(XVector3{0.0f, 0.0f, z + kPi / 2.0f});
  }
}

// --- Snapshot ------------------------------------------------------------------------------------

uint32_t SentryGun::SnapshotTo(uint8_t* out) {
  // The order and sizes must match RestoreFrom: 14 four-byte values, 2 bytes, 2 of padding and the
  // flags make the 64 bytes of kBlockSize.
  SnapshotWriter w(out);
  w.I32(m_GunState);
  w.U32(m_PlaceTime);
  w.U32(m_TrackTime);
  w.F32(m_AimAngle);
  w.F32(m_TargetAngle);
  w.I32(m_TargetIndex);
  w.I32(m_GunTeam);
  w.F32(m_EyePoint.x);
  w.F32(m_EyePoint.y);
  w.F32(m_EyePoint.z);
  w.I32(m_Ammo);
  w.U32(m_RefillTurn);
  w.I32(m_GunActivity);
  w.I32(m_PlacerClass);
  w.U8(m_GunFrozen);
  w.U8(m_Reinforced);
  w.Zeros(2);
  w.U32(m_GunFlags);
  // Continues with CollidableEntity, not Round, so what Round itself adds is not saved.
  return w.Size() + CollidableEntity::SnapshotTo(w.Cursor());
}

uint32_t SentryGun::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  // Everything is read into locals first, so that a refused block leaves the gun as it was.
  const int32_t state = r.I32();
  const uint32_t placeTime = r.U32(), trackTime = r.U32();
  const float aim = r.F32(), targetAngle = r.F32();
  const int32_t target = r.I32(), team = r.I32();
  // The braces guarantee that the three reads run from left to right; constructor parentheses
  // would not.
  const XVector3 eye{r.F32(), r.F32(), r.F32()};
  const int32_t ammo = r.I32();
  const uint32_t refill = r.U32();
  const int32_t activity = r.I32(), placer = r.I32();
  const uint8_t frozen = r.U8(), reinforced = r.U8();
  r.Skip(2);
  const uint32_t flags = r.U32();
  if (!r.Ok() || state < kStateOff || state > kStateOutOfAmmo || target < -1 || target > kMaxTargetIndex) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SentryGun: snapshot refused: state %d, target %d\n", state, target);
    return 0;
  }
  const uint32_t base = CollidableEntity::RestoreFrom(in + kBlockSize);
  // The gun's own fields are still untouched if the base block fails.
  if (base == 0) return 0;
  m_GunState = state;
  m_PlaceTime = placeTime;
  m_TrackTime = trackTime;
  m_AimAngle = aim;
  m_TargetAngle = targetAngle;
  m_TargetIndex = target;
  m_GunTeam = team;
  m_EyePoint = eye;
  m_Ammo = ammo;
  m_RefillTurn = refill;
  // Taken over as saved; no activity is added or removed here.
  m_GunActivity = activity;
  m_PlacerClass = placer;
  m_GunFrozen = frozen ? 1 : 0;
  m_Reinforced = reinforced ? 1 : 0;
  m_GunFlags = flags;
  SetActive((flags & kGunActive) != 0);
  return kBlockSize + base;
}

void SentryGun::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // Only the CollidableEntity part is compared; the gun's own 64 bytes are skipped.
  CollidableEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void SentryGun::PostRestoreSnapshot() {
  // The colours live on the mesh instance and not in the block, so they are set again from the
  // saved team.
  if (IsActive()) SetTeam(m_GunTeam, true);
  // Nothing is lost by silencing everything: a gun that is still tracking starts the loop and its
  // effects again with its next shot.
  for (BaseSound* s : {m_Beeps.Get(), m_FireLoop.Get(), m_PlaceSound.Get(), m_Servo.Get()}) StopSound(s);
  for (uint32_t e : {kImpact, kSmoke, kBullets, kDamageSmoke})
    if (BaseParticleEffect* effect = GetEffect(e)) effect->DisarmLayerStarts();
  if (m_Reinforced && m_Idol && !(m_Idol->GetFlags() & BaseParticleEffect::kFlagStarted)) m_Idol->Start(true, false);
}

void SentryGun::CustomSnapshot() {}
void SentryGun::CustomRestore() {}
uint32_t SentryGun::GetDataSize() { return kDataSize; }
