/*
 * Runs a falling round that bounces off the land and craters it until a count of landings, resting
 * ticks or lying ticks ends the flight. ResetRound shapes the body from the golden flag, which
 * therefore has to be set before it. LogicUpdate then counts the ticks and, for the golden
 * variant, steers and holds the camera, while OnCollision deals with land and bodies. Explosions
 * here call Detonate and then Finish, which stops the impact effects and gives the view back.
 * m_Now carries the tick's time to OnCollision, which is passed none.
 */
#include "VunksVUD/Weapons/ConcreteDonkeyRound.h"

#include <cmath>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WalkerSupport.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(ConcreteDonkeyRound, "ConcreteDonkeyRound", CLSID_ConcreteDonkeyRound, &g_VunksVUDUnit, 0);
XEntityClass ConcreteDonkeyRound::s_Class(&s_ConcreteDonkeyRound_Record, Round::StaticClass(),
                                          &ZelFactory<ConcreteDonkeyRound>);

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kMiscBray = 74;
// Two landing bangs, the girder impact and the magnet drop of the golden donkey.
constexpr uint32_t kMiscSounds[4] = {19, 19, 26, 104};
constexpr uint32_t kBrayDelayMs = 500;
constexpr int8_t kStickDeadZone = 33;
constexpr uint32_t kThrownStates = Vunk::kStateBlasted | Vunk::kStateDrowning;

// Null when there is no camera manager, so callers test the result before use.
Camera* MatchCamera() {
  const CameraMan* cameras = CameraMan::GetInstance();
  return cameras ? cameras->GetCamera() : nullptr;
}

uint32_t ActivePad() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->GetActivePad() : 0;
}

}  // namespace

ConcreteDonkeyRound::ConcreteDonkeyRound()
    : m_LandHits(0), m_RestTicks(0), m_BrayTime(0), m_Golden(0), m_Push(0.0f), m_HoldsView(0), m_Now(0) {}

ConcreteDonkeyRound::~ConcreteDonkeyRound() = default;

void ConcreteDonkeyRound::Initialize() {
  Round::Initialize();
  SetCollisionType(CollisionRecord::kTypeConcreteDonkey);
  SetWeapon(kWeaponConcreteDonkey);
  if (m_MainMesh && m_Params) m_MainMesh->SetMeshName(m_Params->Resources.sRoundMesh.c_str());
  if (m_ExplosionEffect) m_ExplosionEffect->SetEffect("Mine");
  for (ZelPtr<BaseParticleEffect>& effect : m_Impacts) {
    effect = static_cast<BaseParticleEffect*>(
        TaskMan::CreateChildTask(this, CLSID_BaseParticleEffect, "impact effect", "ConcreteDonkeyRound"));
    if (effect) effect->SetEffect("BigExplosion");
  }
  m_Bray = Walker::MakeMiscSound(kMiscBray, false, this);
  for (uint32_t i = 0; i < 4; ++i) m_Sounds[i] = Walker::MakeMiscSound(kMiscSounds[i], false, this);
  RemoveCollisionFlags(CollisionRecord::kTypeVunk);
  PadState::Clear(m_Pad);
}

void ConcreteDonkeyRound::InputUpdate(uint32_t, uint32_t flags, uint32_t player) {
  if (!IsPaused() && IsActive()) Walker::FillPad(m_Pad, flags, player);
}

// --- Launch ------------------------------------------------------------------------------------

void ConcreteDonkeyRound::ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer,
                                     bool) {
  Round::ResetRound(now, start, classIndex, ignoreFirer, false);
  m_Now = now;
  // The golden flag may have changed since the last launch, so a loaded mesh is dropped and the
  // right one loaded. A simulated launch leaves the mesh alone.
  if (m_MainMesh && m_Params && !HasFlag(kSimulated)) {
    if (m_MainMesh->IsLoaded()) m_MainMesh->UnloadMesh();
    m_MainMesh->SetMeshName(m_Golden ? "GoldenDonkeyRound" : m_Params->Resources.sRoundMesh.c_str());
    m_MainMesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  }
  if (m_Golden) {
    m_Mass = 10.0f;
    m_Restitution = 0.85f;
  }
  Walker::ShapeRecord(*this, m_Golden ? 12.0f : 4.0f, m_Golden ? 40.0f : 15.0f, m_Golden ? 12.0f : 4.0f);
  // The donkey's circle is its own, not the extents' (16 and 42).
  if (CollisionRecord* record = GetCollisionRecord()) record->radius = m_Golden ? 42.0f : 16.0f;
  Walker::PlayOnce(m_Bray.Get(), static_cast<int32_t>(m_EntityId.id));
  // The launch bray has just been played directly; a bray time of 0 means that none is waiting.
  m_BrayTime = m_LandHits = m_RestTicks = m_LyingTicks = 0;
  m_Push = 0.0f;
  m_FloorLevel = m_Golden ? -250.0f : 0.0f;
  m_KillHeight = m_Golden ? -250.0f : -100.0f;
  m_DetonationTime = 0;
}

// --- The tick ---------------------------------------------------------------------------------

uint32_t ConcreteDonkeyRound::LogicUpdate(uint32_t now) {
  m_Now = now;
  Round::LogicUpdate(now);
  if (IsActive()) {
    // A landing sets the time 500 ms ahead, and another landing before then moves it on: landings
    // at 1000 and 1300 ms give a single bray, at 1800.
    if (m_BrayTime != 0 && m_BrayTime <= now) {
      Walker::PlayOnce(m_Bray.Get(), static_cast<int32_t>(m_EntityId.id));
      m_BrayTime = 0;
    }
    if (m_Golden) {
      if (Camera* camera = MatchCamera()) {
        camera->SetTargetPosition(m_Position, false);
        camera->TrackMainTarget(true);
      }
      if (HudMan* hud = HudMan::GetInstance())
        hud->SetMoveControlsShown(false, CommonGameData::InputMethodShowsHudButtons(ActivePad()));
      // Notes that the camera and the move controls have been changed by this round, so that
      // ReleaseView knows there is something to undo.
      m_HoldsView = 1;
      Steer();
    }
    if (IsAtRest()) {
      // Only an unbroken rest gets here, since a tick out of rest sets the count back to 0; the
      // 50th resting tick in a row explodes.
      if (++m_RestTicks == kRestTicks) {
        Detonate();
        Finish();
      }
    } else {
      m_RestTicks = 0;
      // A body beneath that is thrown against the donkey at every touch (a Vunk pinned under
      // it) keeps it from resting for long; lying there (the ticks it rests between touches
      // break no count) as long as it would rest, it explodes.
      if (!LiesOnBody()) {
        m_LyingTicks = 0;
      } else if (++m_LyingTicks == kRestTicks) {
        Detonate();
        Finish();
      }
    }
  }
  // The flight may have ended anywhere in this tick, the base update included, so the view is
  // given back here as well as in Finish.
  if (!IsActive()) ReleaseView();
  return 20;
}

// Speeds are compared squared, which saves the root: a velocity of (10, 20, 0) gives 500, under
// the 900 of kLyingSpeed, while (0, 30, 0) gives exactly 900 and is too fast. Below means that the
// other body's position is lower than the donkey's; contact is not tested. Without a collision
// manager the answer is false.
bool ConcreteDonkeyRound::LiesOnBody() {
  const XVector3& v = m_Velocity;
  if (v.x * v.x + v.y * v.y + v.z * v.z >= kLyingSpeed * kLyingSpeed) return false;
  CollisionMan* collisions = CollisionMan::GetInstance();
  uint32_t count = 0;
  CollidableEntity** found = collisions ? collisions->FindEntitiesInRadius(m_Position, this, count, 0, CraterRadius()) : nullptr;
  for (uint32_t i = 0; found && i < count; ++i)
    if (found[i]->GetPosition().y < m_Position.y) return true;
  return false;
}

// Turns the held direction into a push that grows while it is held and drops to 0 on release. The
// push is added to the sideways velocity each tick, so the speed builds up faster and faster:
// three ticks to the right from rest give pushes of about 0.2, 0.4 and 0.6, and a velocity of
// about 1.2. The bound of 2 is reached after about ten ticks.
void ConcreteDonkeyRound::Steer() {
  const uint32_t method = CommonGameData::GetInputMethod(ActivePad());
  const uint32_t buttons = m_Pad.down;
  const auto add = [&](float step) { m_Push = std::fmin(kMaxPush, std::fmax(-kMaxPush, m_Push + step)); };
  // Input methods 1 to 6 steer by the direction buttons, with left winning if both are down; any
  // other method steers by the stick.
  if (method >= 1 && method <= 6) {
    if (buttons & kPadLeft)
      add(-kPushStep);
    else if (buttons & kPadRight)
      add(kPushStep);
    else
      m_Push = 0.0f;
  } else if (buttons & kPadStick) {
    // The byte is read as signed: 223 becomes -33 and steers left, while 224 becomes -32 and still
    // lies in the dead zone.
    const int8_t stick = static_cast<int8_t>(m_Pad.analogue[4]);
    if (stick >= kStickDeadZone)
      add(kPushStep);
    else if (stick <= -kStickDeadZone)
      add(-kPushStep);
    else
      m_Push = 0.0f;
  } else {
    m_Push = 0.0f;
  }
  // The limit is on the speed that would result, not on the present one. At 89 a push of 2 is
  // refused, since it would give 91, but at -89 the same push is let through and slows the donkey
  // to -87.
  if (std::fabs(m_Velocity.x + m_Push) < kPushSpeedLimit && m_Push * m_Push > 1e-10f)
    SetVelocity(m_Velocity.x + m_Push, m_Velocity.y, m_Velocity.z);
}

// The flag makes repeated calls harmless and keeps a plain donkey, which never sets it, from
// touching the camera or the controls.
void ConcreteDonkeyRound::ReleaseView() {
  if (!m_HoldsView) return;
  m_HoldsView = 0;
  if (Camera* camera = MatchCamera()) camera->TrackMainTarget(false);
  if (HudMan* hud = HudMan::GetInstance()) hud->SetMoveControlsShown(false, false);
}

// --- Landings -----------------------------------------------------------------------------------

void ConcreteDonkeyRound::ApplyImpulse(const XVector3&) {}

// A null other means the land was hit. A touch on a body damages what is around and shows the
// impact, but neither counts as a landing nor bounces the donkey here.
void ConcreteDonkeyRound::OnCollision(CollidableEntity* other, const XVector3& v) {
  Round::OnCollision(other, v);
  BaseLandscape* land = CollisionMan::GetLand();
  if (other) {
    DamageObjectsInRange();
  } else {
    // The count goes up before the test, so landings 1 to 25 bounce and the 26th explodes.
    if (++m_LandHits > kLandings) {
      Detonate();
      if (m_Golden) {
        // The golden donkey's last landing cuts its wide crater and damages the bodies around it
        // in addition to what Detonate does.
        if (land) land->Explode(m_Position.x, m_Position.y, kGoldenRadius, true);
        DamageObjectsInRange();
      }
      Finish();
      return;
    }
    // All of the incoming speed is turned upwards: a landing at (3, -4, 0) leaves at (0, 5, 0).
    const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    SetVelocity(0.0f, speed, 0.0f);
    // The plain donkey falls straight down: back to the x it had before this step.
    if (!m_Golden) SetPosition(true, m_PreviousPosition.x, m_Position.y);
    if (land) land->Explode(m_Position.x, m_Position.y, CraterRadius(), true);
    DamageObjectsInRange();
    m_BrayTime = m_Now + kBrayDelayMs;
    if (m_Sounds[0]) {
      m_Sounds[0]->SetFollowEntity(static_cast<int32_t>(m_EntityId.id));
      m_Sounds[0]->Play();
    }
  }
  StartImpactEffect();
  // The golden donkey takes whichever of its two extra sounds is free, so two quick impacts can
  // overlap; while both are playing, a further impact adds neither.
  if (m_Golden)
    for (uint32_t i : {2u, 3u})
      if (m_Sounds[i] && !m_Sounds[i]->IsPlaying()) {
        Walker::PlayOnce(m_Sounds[i].Get(), static_cast<int32_t>(m_EntityId.id));
        break;
      }
}

// The impact effects are used as a small pool. An armed one is still busy and is passed over, and
// with both armed the impact shows nothing. An effect already started is only moved and armed
// again.
void ConcreteDonkeyRound::StartImpactEffect() {
  for (ZelPtr<BaseParticleEffect>& effect : m_Impacts) {
    if (!effect || (effect->GetFlags() & BaseParticleEffect::kFlagArmed)) continue;
    if (!(effect->GetFlags() & BaseParticleEffect::kFlagStarted)) effect->Start(true, false);
    effect->SetPosition(m_Position);
    effect->ArmLayerStarts();
    return;
  }
}

// Works on the bodies within the crater's radius around the donkey's present position, with no
// falloff: each one it does not skip gets the full fMaxDamage, near or far.
void ConcreteDonkeyRound::DamageObjectsInRange() {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions || !m_Params) return;
  uint32_t count = 0;
  CollidableEntity** found = collisions->FindEntitiesInRadius(m_Position, this, count, 0, CraterRadius());
  // A blast may query the collision manager again: the list is copied first.
  const std::vector<CollidableEntity*> bodies(found, found ? found + count : found);
  const WeaponData::RoundData_t& block = GetBlock();
  for (CollidableEntity* body : bodies) {
    if (body->GetCollisionType() == CollisionRecord::kTypeVunk) {
      Vunk* vunk = static_cast<Vunk*>(body);
      // A Vunk already blasted or drowning is passed over altogether, without throw or damage, so
      // touches that follow while it flies cost it nothing more.
      if (vunk->GetState() & kThrownStates) continue;
      // The draw becomes an angle from straight up: 0 gives -pi/4, 0.5 gives 0 and 1 gives pi/4.
      // With the sine taken as x and the cosine as y, the throw always has an upward part, at
      // least about 0.707 of fMaxPush.
      const float a = ZelRandFloat("ConcreteDonkeyRound::DamageObjectsInRange -- fAngle") * kPi / 2.0f - kPi / 4.0f;
      float s = 0.0f, c = 0.0f;
      XMath::SinCos(s, c, a);
      vunk->Blast(XVector3{s * block.fMaxPush, c * block.fMaxPush, 0.0f}, true);
    }
    body->AddPendingDamage(static_cast<int32_t>(block.fMaxDamage));
    // The land under a resting body may just have been cut away, so it is taken out of rest.
    if (body->IsAtRest()) body->SetAtRest(false);
  }
}

void ConcreteDonkeyRound::Finish() {
  Round::Finish();
  // Only started effects are stopped; the others have nothing running.
  for (ZelPtr<BaseParticleEffect>& effect : m_Impacts)
    if (effect && (effect->GetFlags() & BaseParticleEffect::kFlagStarted)) effect->Stop(false, false);
  ReleaseView();
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t ConcreteDonkeyRound::SnapshotTo(uint8_t* out) {
  // The order and widths have to match RestoreFrom: 12 bytes of counters and time, 44 of pad, 1
  // for golden, 3 of fill and 4 of push make the 64 of kBlockSize. The base block follows straight
  // after.
  SnapshotWriter w(out);
  w.U32(m_LandHits);
  w.U32(m_RestTicks);
  w.U32(m_BrayTime);
  Walker::WritePad(w, m_Pad);
  w.U8(m_Golden);
  for (int i = 0; i < 3; ++i) w.U8(Walker::kTaskFill);
  w.F32(m_Push);
  return w.Size() + Round::SnapshotTo(w.Cursor());
}

uint32_t ConcreteDonkeyRound::RestoreFrom(const uint8_t* in) {
  // Everything is read into locals first, and the members are written only once this block and the
  // base block have both been accepted. A refusal returns 0 and leaves the fields of this class as
  // they were.
  SnapshotReader r(in, kBlockSize);
  const uint32_t hits = r.U32(), rest = r.U32(), bray = r.U32();
  PadState pad;
  Walker::ReadPad(r, pad);
  const uint8_t golden = r.U8();
  r.Skip(3);
  const float push = r.F32();
  if (!r.Ok()) return 0;
  const uint32_t base = Round::RestoreFrom(in + kBlockSize);
  if (base == 0) return 0;
  m_LandHits = hits;
  m_RestTicks = rest;
  // The lying count is not in the block, so it starts afresh.
  m_LyingTicks = 0;
  m_BrayTime = bray;
  m_Pad = pad;
  m_Golden = golden != 0 ? 1 : 0;
  // A push outside its bounds is brought back within them.
  m_Push = std::isfinite(push) ? std::fmin(kMaxPush, std::fmax(-kMaxPush, push)) : 0.0f;
  return kBlockSize + base;
}

void ConcreteDonkeyRound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  Round::CompareSnapshot(blockA + kDataSize, blockB + kDataSize);
}
void ConcreteDonkeyRound::CustomSnapshot() {}
void ConcreteDonkeyRound::CustomRestore() {}
uint32_t ConcreteDonkeyRound::GetDataSize() { return kDataSize; }
