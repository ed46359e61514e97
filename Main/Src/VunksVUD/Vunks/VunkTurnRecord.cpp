// The creature's turn record: its bytes, the check of a decoded record, and the creature's
// copies into and out of it.
#include "VunksVUD/Vunks/VunkTurnRecord.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XLog.h"

namespace {

// Half a turn in radians: ReadTurnRecord gives this yaw to a creature that faces right, and 0 to
// one that faces left.
constexpr float kPi = 3.14159265f;
// The check relies on this being the highest state code; a state with a higher bit would be
// refused until this is raised.
constexpr uint32_t kLastStateCode = Vunk::kStateTeleportedOut;

// State codes are single bits, so 0 and combinations are refused: 6 has two bits set and fails
// whatever the limit is.
bool IsStateCode(uint32_t code) { return std::has_single_bit(code) && code <= kLastStateCode; }
bool IsWeaponOrNone(int32_t id) { return id == kWeaponNone || IsWeaponId(id); }
// Tests a float kept as raw bits without converting the word, so infinities and NaNs are caught in
// fields declared as integers.
bool IsFiniteBits(uint32_t bits) { return std::isfinite(std::bit_cast<float>(bits)); }

// Both directions walk the fields in the same order, so that the layout is written once.
template <class Io>
void Walk(Io& io, auto& r) {
  // Thirteen words fill bytes 0 to 51, so health lands at 52, in the place word 13 would have had.
  for (uint32_t i = 0; i <= 12; ++i) io.U32(r.stats[i]);
  io.I32(r.health);
  for (uint32_t i = 14; i <= 19; ++i) io.U32(r.stats[i]);
  // Word 21 goes before word 20. Sorting the two would still round-trip here, but it would swap
  // them for a device that keeps the present layout.
  io.U32(r.stats[21]);
  io.U32(r.stats[20]);
  io.U32(r.flagsA);
  io.U32(r.flagsB);
  io.U32(r.state);
  io.U32(r.previousState);
  io.U32(r.phase);
  io.F32(r.groundSpeed);
  for (auto& a : r.aim) io.F32(a);
  io.U8(r.aimingByTouch);
  // The byte at 124 and these three bring the next float to 128. The second pad, after
  // turnFlipDone, does the same for 276.
  io.Pad(3);
  io.F32(r.shownAim);
  io.F32(r.ropeAimBlend);
  io.U32(r.gameTime);
  io.U32(r.deadline);
  io.I32(r.weapon);
  io.I32(r.previousWeapon);
  io.I32(r.utility);
  io.I32(r.lastWeapon);
  io.U32(r.fuse);
  io.U32(r.weaponOption);
  io.F32(r.spareFloat);
  for (auto& w : r.scratch) io.U32(w);
  io.U32(r.girderAngleStep);
  for (auto& w : r.heldRotation) io.U32(w);
  io.F32(r.fallStartHeight);
  io.U32(r.phantomCompanion);
  for (auto& w : r.idleWords) io.U32(w);
  io.U32(r.idleBehaviour);
  io.U32(r.lastBusyTime);
  io.F32(r.lookValue);
  for (auto& w : r.tiltWords) io.U32(w);
  io.I32(r.heldPoseAnim);
  io.U8(r.turnFlipDone);
  io.Pad(3);
  io.F32(r.sizeScale);
  io.F32(r.jetPackFuel);
  // The 16 reference bytes are split: 12 at 284, then rotation at 296 and velocity at 308, then
  // the last 4 at 320, just before position at 324.
  for (uint32_t i = 0; i < 12; ++i) io.U8(r.reference[i]);
  for (auto& v : r.rotation) io.F32(v);
  for (auto& v : r.velocity) io.F32(v);
  for (uint32_t i = 12; i < 16; ++i) io.U8(r.reference[i]);
  for (auto& v : r.position) io.F32(v);
  for (auto& v : r.startPosition) io.F32(v);
  io.U32(r.classIndex);
  io.U32(r.markedForDeath);
  io.U8(r.poisoned);
  io.U8(r.facingRight);
  io.U8(r.outOfPlay);
  // The four single bytes start at 352, so the walk ends at 356, which is kSize. A field added or
  // removed above must change kSize and the offsets in the header too.
  io.U8(r.invisible);
}

// Takes its values by copy, so Walk can run over the const record of ToBytes; In has the same
// method names but takes references, which lets one Walk both write and read.
struct Out {
  SnapshotWriter w;
  void U32(uint32_t v) { w.U32(v); }
  void I32(int32_t v) { w.I32(v); }
  void F32(float v) { w.F32(v); }
  void U8(uint8_t v) { w.U8(v); }
  void Pad(uint32_t n) { w.Zeros(n); }
};
struct In {
  SnapshotReader r;
  void U32(uint32_t& v) { v = r.U32(); }
  void I32(int32_t& v) { v = r.I32(); }
  void F32(float& v) { v = r.F32(); }
  void U8(uint8_t& v) { v = r.U8(); }
  void Pad(uint32_t n) { r.Skip(n); }
};

}  // namespace

// The caller must supply room for kSize bytes, as no length is passed in.
void VunkTurnRecord::ToBytes(uint8_t* out) const {
  Out io{SnapshotWriter(out)};
  Walk(io, *this);
}

bool VunkTurnRecord::FromBytes(const uint8_t* in, size_t size) {
  // The exact size is required before any reading, because the walk consumes kSize bytes without
  // testing for the end.
  if (!in || size != kSize) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "VunkTurnRecord: refused: %zu bytes, not %u\n", size, kSize);
    return false;
  }
  *this = VunkTurnRecord();
  // The walk fills every field except stats[13]; the reset just before leaves that one at 0
  // whatever the record held earlier.
  In io{SnapshotReader(in, kSize)};
  Walk(io, *this);
  if (const char* fault = Check()) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "VunkTurnRecord: refused: %s\n", fault);
    return false;
  }
  return true;
}

// Returns the first fault found as a string literal, so the caller has nothing to free. It runs on
// decoding and again in ReadTurnRecord, which therefore also covers a record that was filled in
// some other way.
const char* VunkTurnRecord::Check() const {
  // A default-constructed record fails here, since its state is 0; it has to be filled before a
  // creature can take it.
  if (!IsStateCode(state) || !IsStateCode(previousState)) return "a state that is no state code";
  for (int32_t id : {weapon, previousWeapon, utility, lastWeapon})
    if (!IsWeaponOrNone(id)) return "a weapon outside -1-47";
  if (markedForDeath > 3) return "a mark for death above 3";
  if (health < 0) return "a health below 0";
  if (idleBehaviour >= Vunk::kNumIdleBehaviours) return "an idle behaviour above 9";
  if (girderAngleStep > 7) return "a girder angle step above 7";
  if (fuse > 5) return "a fuse above 5";
  const float floats[] = {groundSpeed,  aim[0],      aim[1],      aim[2],      shownAim,    ropeAimBlend,
                          spareFloat,   fallStartHeight, lookValue, sizeScale, jetPackFuel, rotation[0],
                          rotation[1],  rotation[2], velocity[0], velocity[1], velocity[2], position[0],
                          position[1],  position[2], startPosition[0], startPosition[1]};
  for (float f : floats)
    if (!std::isfinite(f)) return "a number that is not finite";
  // The words that hold floats: slide position and teleport target, the held utility's
  // rotation, tilt and slope, and the reference position.
  for (uint32_t w : scratch)
    if (!IsFiniteBits(w)) return "a number that is not finite";
  for (uint32_t w : heldRotation)
    if (!IsFiniteBits(w)) return "a number that is not finite";
  for (uint32_t w : tiltWords)
    if (!IsFiniteBits(w)) return "a number that is not finite";
  // Only the first three reference words are floats, so the loop stops at byte 12. The fourth is a
  // plain word, whose bits could look like a NaN and be refused wrongly.
  for (uint32_t i = 0; i < 12; i += 4) {
    uint32_t w = 0;
    std::memcpy(&w, reference + i, 4);
    if (!IsFiniteBits(w)) return "a number that is not finite";
  }
  // Written as a negation so that a NaN would fail as well, since every ordered comparison with
  // NaN is false.
  if (!(sizeScale > 0.0f)) return "a size scale that is not above 0";
  return nullptr;
}

// --- The creature's side ------------------------------------------------------------------------

void Vunk::WriteTurnRecord(VunkTurnRecord& r) const {
  // Starting from defaults leaves zero in what the creature does not supply: stats[13] and
  // startPosition.
  r = VunkTurnRecord();
  for (uint32_t i = 0; i < kNumStats; ++i)
    if (i != 13) r.stats[i] = m_Stats[i];
  r.health = m_Health;
  r.flagsA = m_FlagsA;
  r.flagsB = m_FlagsB;
  r.state = m_State;
  r.previousState = m_PreviousState;
  r.phase = m_Phase;
  r.groundSpeed = m_GroundSpeed;
  r.aim[0] = m_Aim;
  r.aim[1] = m_SpareAim;
  r.aim[2] = m_AimTarget;
  r.aimingByTouch = m_AimingByTouch;
  r.shownAim = m_ShownAim;
  r.ropeAimBlend = m_RopeAimBlend;
  r.gameTime = m_GameTime;
  r.deadline = m_Deadline;
  r.weapon = m_Weapon;
  r.previousWeapon = m_PreviousWeapon;
  r.utility = m_Utility;
  r.lastWeapon = m_LastWeapon;
  r.fuse = m_FuseSetting;
  r.weaponOption = m_WeaponOption;
  r.spareFloat = m_SpareFloat;
  std::memcpy(r.scratch, m_Scratch, sizeof(r.scratch));
  r.girderAngleStep = m_GirderAngleStep;
  std::memcpy(r.heldRotation, &m_Cursor[3], sizeof(r.heldRotation));
  r.fallStartHeight = m_FallStartHeight;
  r.phantomCompanion = m_PhantomPickups;
  // The order here is a contract with ReadTurnRecord, which takes words 0 to 2 by index and copies
  // words 3 to 6 as one block.
  const uint32_t idle[VunkTurnRecord::kNumIdleWords] = {m_IdleDuration,        m_IdleEnd,
                                                        m_IdleStart,           m_TurnRecordWords[0],
                                                        m_TurnRecordWords[1], m_TurnRecordWords[2],
                                                        m_TurnRecordWords[3]};
  std::memcpy(r.idleWords, idle, sizeof(idle));
  r.idleBehaviour = m_IdleBehaviour;
  r.lastBusyTime = m_LastBusyTime;
  r.lookValue = m_LookValue;
  // The bits are carried, not a converted number, so the other side gets exactly the same float.
  r.tiltWords[0] = std::bit_cast<uint32_t>(m_GroundTilt);
  r.tiltWords[1] = std::bit_cast<uint32_t>(m_SmoothedSlope);
  r.heldPoseAnim = m_HeldPoseAnim;
  r.turnFlipDone = m_TurnFlipDone;
  r.sizeScale = m_SizeScale;
  r.jetPackFuel = m_JetPackFuel;
  std::memcpy(r.reference, m_EntityId.data, sizeof(r.reference));
  const XVector3* vectors[3] = {&m_Rotation, &m_Velocity, &m_Position};
  float* into[3] = {r.rotation, r.velocity, r.position};
  for (uint32_t i = 0; i < 3; ++i) {
    into[i][0] = vectors[i]->x;
    into[i][1] = vectors[i]->y;
    into[i][2] = vectors[i]->z;
  }
  r.classIndex = m_Class;
  r.markedForDeath = m_MarkedForDeath;
  // The flag bit also travels inside flagsB; the separate byte is what makes ReadTurnRecord call
  // SetPoisoned. The invisible byte works the same way with BecomeInvisible.
  r.poisoned = (m_FlagsB & kFlagBPoisoned) ? 1 : 0;
  r.facingRight = m_FacingRight ? 1 : 0;
  r.outOfPlay = IsInPlay() ? 0 : 1;
  r.invisible = (m_FlagsB & kFlagBInvisible) ? 1 : 0;
}

bool Vunk::ReadTurnRecord(const VunkTurnRecord& r) {
  // Every field is checked before the creature takes any: the record comes from the
  // opponent's device.
  if (const char* fault = r.Check()) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Vunk: turn record refused: %s\n", fault);
    return false;
  }
  // The flag words are replaced whole before any setter below runs, so a flag that a setter
  // changes is not overwritten afterwards.
  m_FlagsA = r.flagsA;
  m_FlagsB = r.flagsB;
  // Assigned directly and not through SetState, together with the phase, so the creature resumes
  // in the middle of a state instead of entering it anew.
  m_State = r.state;
  m_PreviousState = r.previousState;
  m_Phase = r.phase;
  m_GroundSpeed = r.groundSpeed;
  m_Aim = r.aim[0];
  m_SpareAim = r.aim[1];
  m_AimTarget = r.aim[2];
  m_AimingByTouch = r.aimingByTouch;
  m_ShownAim = r.shownAim;
  m_RopeAimBlend = r.ropeAimBlend;
  // Clock and deadline must be restored together, as the states compare one with the other: a
  // record with 5000 and 5600 leaves 600 ms to wait.
  m_GameTime = r.gameTime;
  m_Deadline = r.deadline;
  m_Weapon = r.weapon;
  m_PreviousWeapon = r.previousWeapon;
  m_Utility = r.utility;
  m_LastWeapon = r.lastWeapon;
  m_FuseSetting = r.fuse;
  m_WeaponOption = r.weaponOption;
  m_SpareFloat = r.spareFloat;
  std::memcpy(m_Scratch, r.scratch, sizeof(r.scratch));
  m_GirderAngleStep = r.girderAngleStep;
  std::memcpy(&m_Cursor[3], r.heldRotation, sizeof(r.heldRotation));
  m_FallStartHeight = r.fallStartHeight;
  m_PhantomPickups = r.phantomCompanion;
  // What moved the creature before the record was taken and the record does not carry (its
  // own hurt, a kill, a team-mate's death) goes: a device that played those moments would
  // otherwise start the next turn hurt or grieving, and one that rebuilt the level from the
  // record would not.
  m_SelfHurtTime = m_LastKillTime = m_SecondHurtTime = m_GriefTime = 0;
  m_GriefDistance = 0.0f;
  m_IdleDuration = r.idleWords[0];
  m_IdleEnd = r.idleWords[1];
  m_IdleStart = r.idleWords[2];
  std::memcpy(m_TurnRecordWords, &r.idleWords[3], sizeof(m_TurnRecordWords));
  m_IdleBehaviour = r.idleBehaviour;
  m_LastBusyTime = r.lastBusyTime;
  m_LookValue = r.lookValue;
  m_GroundTilt = std::bit_cast<float>(r.tiltWords[0]);
  m_SmoothedSlope = std::bit_cast<float>(r.tiltWords[1]);
  m_HeldPoseAnim = r.heldPoseAnim;
  m_TurnFlipDone = r.turnFlipDone;
  m_SizeScale = r.sizeScale;
  m_JetPackFuel = r.jetPackFuel;
  std::memcpy(m_EntityId.data, r.reference, sizeof(r.reference));
  SetVelocity(r.velocity[0], r.velocity[1], r.velocity[2]);
  m_FacingRight = r.facingRight ? 1 : 0;
  // The yaw in the record is not used: it is rebuilt from the facing, so the two cannot disagree.
  // Only the x and z angles are taken over.
  SetRotation(true, r.rotation[0], m_FacingRight ? kPi : 0.0f, r.rotation[2]);
  SetMarkedForDeath(r.markedForDeath);
  // Health first, so that becoming invisible sees the creature's own health.
  m_Health = r.health;
  // Word 13 is skipped, so the creature keeps its own value there instead of the record's 0.
  for (uint32_t i = 0; i < kNumStats; ++i)
    if (i != 13) m_Stats[i] = r.stats[i];
  // These two calls only switch the conditions on. A zero byte needs no call, because flagsB has
  // already replaced the creature's old bits.
  if (r.poisoned) SetPoisoned();
  if (r.invisible) BecomeInvisible();
  SetPosition(true, r.position[0], r.position[1]);
  // SetPosition is given only x and y, so the depth is written after it.
  m_Position.z = r.position[2];
  return true;
}
