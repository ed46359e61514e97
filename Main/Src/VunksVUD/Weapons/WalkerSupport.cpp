/*
 * Gives walking and rolling weapons shared helpers for ground probing, settling, sounds,
 * animations, fuse display and snapshots. The functions keep no state of their own: they work on
 * the entity, round or mesh passed in and look up the managers on each call. Ground searches
 * report a miss as -1, which the callers compare against. The write and read helpers for the
 * generator and the pad come in pairs whose field order must stay the same.
 */
#include "VunksVUD/Weapons/WalkerSupport.h"

#include <cmath>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XBase/ZelPtr.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XMeshInstance.h"

namespace Walker {

// World height of one land pixel, or 1 without land, so that callers always have a usable step.
float PixelSize() {
  const BaseLandscape* land = CollisionMan::GetLand();
  return land ? land->GetWorldPerPixelY() : 1.0f;
}

float Probe(CollidableEntity& self, float x, float y, float drop, uint32_t mask) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return -1.0f;
  return collisions->FindGround(XVector3{x, y, 0.0f}, &self, mask, false, nullptr, drop);
}

// Puts the body on the highest ground found under its left, middle and right, keeping its x. With
// grounds of -1, 12 and 12.5 and pixels 0.1 high, it ends at 12.6001: a hair over one pixel above
// the ground. When all three miss it returns false and does not move the body.
bool SnapToGround(CollidableEntity& self, float span, float above, float drop, uint32_t mask) {
  const float x = self.m_Position.x, y = self.m_Position.y + above;
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!collisions) return false;
  // The three probes of Probe, in one search.
  const float xs[3] = {x + -span, x + 0.0f, x + span};
  float grounds[3];
  collisions->FindGround3(xs, y, &self, mask, nullptr, drop, grounds);
  float best = -1.0f;
  for (const float g : grounds)
    if (g > best) best = g;
  if (best <= -1.0f) return false;
  self.SetPosition(true, x, best + 1.001f * PixelSize());
  return true;
}

// Reports true as soon as one of the three probes finds something. With closedEdges on closed
// land, a probe column beyond either side also blocks, as a wall would: on land 1000 pixels wide,
// column 1000 is already outside.
bool IsHeadroomBlocked(CollidableEntity& self, float span, float above, float drop, uint32_t mask, bool closedEdges) {
  const BaseLandscape* land = CollisionMan::GetLand();
  const bool closed = closedEdges && land && (land->GetFlags() & BaseLandscape::LandClosed) != 0;
  const float x = self.m_Position.x, y = self.m_Position.y + above;
  CollisionMan* collisions = CollisionMan::GetInstance();
  // The three probes of Probe, in one search (they change nothing, so making all three before
  // looking at any answers the same).
  const float xs[3] = {x + -span, x + 0.0f, x + span};
  // Filled with misses beforehand, so that without a collision manager only the closed edges can
  // block.
  float grounds[3] = {-1.0f, -1.0f, -1.0f};
  if (collisions) collisions->FindGround3(xs, y, &self, mask, nullptr, drop, grounds);
  for (uint32_t k = 0; k < 3; ++k) {
    if (closed) {
      const int32_t column = static_cast<int32_t>(xs[k] / land->GetWorldPerPixelX());
      if (column < 0 || column >= land->GetWidthInPixels()) return true;
    }
    if (grounds[k] > -1.0f) return true;
  }
  return false;
}

// Stops a falling body on land that is flat enough, moving it along its path until it touches.
// True means that the body was stopped, even if no contact was found; false leaves position and
// velocity alone.
bool SettleOnLand(CollidableEntity& self, const XVector3& v) {
  if (!(v.y < -0.00001f)) return false;
  const BaseLandscape* land = CollisionMan::GetLand();
  CollisionMan* collisions = CollisionMan::GetInstance();
  if (!land || !collisions) return false;
  const XVector3& from = self.m_PreviousPosition;
  // Looked up from the previous position, before this move, along the velocity.
  const XVector3 normal = land->GetSurfaceNormal(from.x, from.y, v.x, v.y);
  // 0.342 is about the cosine of 70 degrees, so steeper surfaces do not hold the body.
  if (!(normal.y > 0.342f)) return false;
  self.SetVelocity(0.0f, 0.0f, 0.0f);
  const float length2 = v.x * v.x + v.y * v.y + v.z * v.z;
  XVector3 d{1.0f, 0.0f, 0.0f};
  if (length2 >= 0.000001f) {
    const float length = std::sqrt(length2);
    d = XVector3{v.x / length, v.y / length, v.z / length};
  }
  const float x0 = self.m_Position.x, y0 = self.m_Position.y;
  float x = x0, y = y0;
  // Tries up to 51 steps of one unit and tests for overlap after each with a sweep of no length.
  // Falling straight down from y 20 with the first overlap at 17, the body rests at 18, the last
  // free place. If no step touches land, it returns to where it began.
  for (uint32_t i = 0; i < 51; ++i) {
    x += d.x;
    y += d.y;
    self.SetPosition(true, x, y);
    const CollisionRecord* record = self.GetCollisionRecord();
    XVector3 contact, at;
    if (record && collisions->SweepLand(*record, XVector3{0.0f, 0.0f, 0.0f}, contact, at)) {
      self.SetPosition(true, x - d.x, y - d.y);
      return true;
    }
  }
  self.SetPosition(true, x0, y0);
  return true;
}

ZelPtr<BaseSound> MakeMiscSound(uint32_t index, bool loop, TaskObject* parent) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  const uint32_t misc = audio ? audio->FindBank("Misc") : 0;
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, index, misc, loop, parent);
  ZelPtr<BaseSound> owned;
  // The local pointer takes over the sound that Create handed out, and the caller receives it as
  // owner.
  owned.Attach(sound);
  return owned;
}

// Does nothing while the sound plays, so it can be called on every tick without restarting it.
void PlayOnce(BaseSound* sound, int32_t entity) {
  if (!sound || sound->IsPlaying()) return;
  sound->SetFollowEntity(entity);
  sound->Play();
}

void StopIfPlaying(BaseSound* sound) {
  if (sound && sound->IsPlaying()) sound->Stop();
}

void StopTrail(Round& round) {
  // The flag makes this act once per trail; later calls return here until the flag is set again.
  if (!round.HasFlag(Round::kTrailOn)) return;
  if (BaseParticleEffect* trail = round.GetTrailEffect()) {
    trail->SetPosition(XVector3{0.0f, 0.0f, 0.0f});
    if (!round.HasFlag(Round::kSimulated)) trail->Stop(false, false);
  }
  round.SetFlags(round.GetFlags() & ~Round::kTrailOn);
}

void FillPad(PadState& pad, uint32_t flags, uint32_t player) {
  if (PlayerMan* players = PlayerMan::GetInstance())
    players->FillPadStateForPlayer(pad, flags, player);
  else
    pad.UpdateFrom(nullptr, flags, pad.frameStamp);
}

uint32_t HeldFacing() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  return held && held->GetFacing() == Weapon::kFacingRight ? 1 : 0;
}

// The radius is half the box's diagonal, so the circle encloses the box: half sizes 3 and 4 give
// 5. The record is edited in place, hence the sync at the end.
void ShapeRecord(CollidableEntity& self, float up, float halfWidth, float halfHeight) {
  CollisionRecord* record = self.GetCollisionRecord();
  if (!record) return;
  record->offset = XVector3{0.0f, up, 0.0f};
  record->halfWidth = halfWidth;
  record->halfHeight = halfHeight;
  record->radius = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
  self.SyncCollisionRecord();
}

// The limit far2 is a squared distance, which saves the root. An offset of 3, 4, 0 against 25 is
// not farther, as equality does not count.
bool IsFarther(const XVector3& p, const XVector3& from, float far2) {
  const float dx = p.x - from.x, dy = p.y - from.y, dz = p.z - from.z;
  return dx * dx + dy * dy + dz * dz > far2;
}

// Looks up clip numbers by name, loading the mesh just for the search and unloading it afterwards.
// The last kept names are optional: with n 5 and kept 2, names 0 to 2 go through the mesh and 3
// and 4 through the instance's optional search. Entries start at -1, which PlayAnimation skips.
void FindAnimations(BaseMesh* mesh, const char* meshName, const char* const* names, int32_t* out, uint32_t n,
                    uint32_t kept) {
  for (uint32_t i = 0; i < n; ++i) out[i] = -1;
  if (!mesh) return;
  mesh->SetMeshName(meshName);
  mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
  const XMeshInstance* instance = mesh->GetMeshInstance();
  for (uint32_t i = 0; i < n; ++i)
    out[i] = i + kept < n ? mesh->FindAnimation(names[i]) : instance ? instance->FindOptionalAnim(names[i]) : -1;
  mesh->UnloadMesh();
}

void PlayAnimation(BaseMesh* mesh, int32_t clip, bool loop) {
  if (mesh && mesh->GetMeshInstance() && clip >= 0) mesh->PlayAnimation(clip, loop, 1.0f, 0.0f);
}

void EndSinking(BaseMesh* mesh, int32_t sink, int32_t sinkEnd, uint32_t now, uint32_t fuseEnd) {
  // Waits until less than 500 ms of the fuse remain and acts only while the sink clip is the
  // current one. With the fuse ending at 10000, the closing clip starts from 9501. Since it
  // replaces the sink clip, later calls normally return here.
  if (!mesh || !mesh->IsLoaded() || sink < 0 || mesh->GetCurrentAnimation() != sink || now <= fuseEnd - 500) return;
  mesh->StopAnimation(false);
  PlayAnimation(mesh, sinkEnd, false);
}

void ShowCountdown(Round& round, bool shown, uint32_t now) {
  const uint32_t flags = round.GetFlags();
  // The difference is unsigned. With the fuse at 12000 the timer shows from 7001 to 12000; at
  // 12001 the value wraps to a huge number and the timer is hidden again.
  const bool last = shown && round.GetFuseTime() - now < 5000;
  round.SetFlags(last ? (flags | Round::kShowFuseTimer) : (flags & ~Round::kShowFuseTimer));
}

// Adds 1 for each enemy of the current Vunk within the radius and takes 1 off for each other Vunk
// or phantom: two enemies and one teammate give 1. If the teams or the current Vunk are not
// available, each one found counts as -1.
int32_t EnemyBalance(Round& round, float radius) {
  CollisionMan* collisions = CollisionMan::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  const Vunk* player = AIMan::GetCurrentVunk();
  uint32_t count = 0;
  CollidableEntity** found =
      collisions ? collisions->FindEntitiesInRadius(round.GetPosition(), &round, count, 0, radius) : nullptr;
  int32_t sum = 0;
  for (uint32_t i = 0; found && i < count; ++i) {
    if (!(found[i]->GetCollisionType() & (CollisionRecord::kTypeVunk | CollisionRecord::kTypePhantomVunk))) continue;
    const Vunk* v = dynamic_cast<const Vunk*>(found[i]);
    sum += teams && v && player && teams->AreEnemies(v, player) ? 1 : -1;
  }
  return sum;
}

void WriteGenerator(SnapshotWriter& w, const XRandom& random) {
  w.U8(random.IsFixedOutput() ? 1 : 0);
  for (int i = 0; i < 3; ++i) w.U8(kTaskFill);
  const XRandom::State_t& s = random.GetState();
  w.U32(s.count);
  // Packs two signed 16-bit counters into one word, bank low and repeat high. The cast to uint16_t
  // keeps a negative bank from spilling its sign into the upper half: bank -1 and repeat 2 give
  // 0x0002FFFF.
  w.U32(static_cast<uint16_t>(s.bank) | static_cast<uint32_t>(static_cast<uint16_t>(s.repeat)) << 16);
  for (uint32_t d : s.data) w.U32(d);
}

// Fills the caller's variables instead of a generator, which leaves the caller to decide when to
// apply them.
void ReadGenerator(SnapshotReader& r, bool& fixed, XRandom::State_t& state) {
  fixed = r.U8() != 0;
  r.Skip(3);
  state.count = r.U32();
  const uint32_t counters = r.U32();
  // The cast back to int16_t brings the sign back: 0xFFFF becomes -1.
  state.bank = static_cast<int16_t>(counters & 0xFFFFu);
  state.repeat = static_cast<int16_t>(counters >> 16);
  for (uint32_t& d : state.data) d = r.U32();
}

// Six words, the analogue bytes and two bytes of padding; ReadPad must take them in this same
// order.
void WritePad(SnapshotWriter& w, const PadState& pad) {
  w.U32(pad.previousButtons);
  w.U32(pad.down);
  w.U32(pad.released);
  w.U32(pad.pressed);
  w.U32(pad.held);
  w.U32(pad.frameStamp);
  w.Bytes(pad.analogue, PadState::kAnalogueBytes);
  w.Zeros(2);
}

void ReadPad(SnapshotReader& r, PadState& pad) {
  pad.previousButtons = r.U32();
  pad.down = r.U32();
  pad.released = r.U32();
  pad.pressed = r.U32();
  pad.held = r.U32();
  pad.frameStamp = r.U32();
  r.Bytes(pad.analogue, PadState::kAnalogueBytes);
  r.Skip(2);
}

}  // namespace Walker
