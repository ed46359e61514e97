/*
 * Holds a player's two pad samples, its input kind, flags, id and pad, and saves the samples with
 * the task tree. SnapshotTo writes input, then m_Previous, then the base task's data, and
 * RestoreFrom must read them in that order. The kind, flags, id and pad are not written here.
 */
#include "VunksVUD/TurnLogic/Player.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(Player, "Player", CLSID_Player, &g_VunksVUDUnit, 0);
XEntityClass Player::s_Class(&s_Player_Record, BaseEntity::StaticClass(), &ZelFactory<Player>);

namespace {
// The program's player counter.
uint32_t g_NextPlayerId = 0;
}  // namespace

// Both samples start neutral: no buttons, analogue 0, player id 0, source none.
Player::Player() = default;
Player::~Player() = default;

uint32_t Player::LogicUpdate(uint32_t timeMs) {
  BaseEntity::LogicUpdate(timeMs);
  return 20;
}

uint32_t Player::GetUpdateType() { return 2; }
void Player::Initialize() {
  Reset();
  // Its logic update does nothing (the turn logic reads and sets the player): the logic pass
  // may leave it out.
  SetWalkIdle(true);
}
void Player::CleanUp() {}
void Player::CustomSnapshot() {}
void Player::CustomRestore() {}
uint32_t Player::GetDataSize() { return kDataSize; }

// Every reset takes a fresh id from the shared counter, which goes back to 0 after kMaxCounterId,
// so ids can repeat in a long run. The two samples are left as they are.
void Player::Reset() {
  inputKind = kInputUnassigned;
  flags = 0;
  id = g_NextPlayerId;
  g_NextPlayerId = g_NextPlayerId >= kMaxCounterId ? 0 : g_NextPlayerId + 1;
  pad = -1;
}

void Player::SetKind(uint32_t kind) {
  inputKind = kind;
  // Assigning, not or-ing, drops kFlagCurrent too, so SetCurrent has to come after this. Kinds
  // other than network and replay leave the flags alone.
  if (kind == kInputNetwork) flags = kFlagPassesOverlay;
  if (kind == kInputReplay) flags = kFlagReplayKind;
}

void Player::SetCurrent(bool on) { flags = on ? (flags | kFlagCurrent) : (flags & ~kFlagCurrent); }

void Player::WriteSample(SnapshotWriter& out, const RawPadRecord& sample) {
  out.U32(sample.buttons);
  out.Bytes(sample.analogue, RawPadRecord::kAnalogueBytes);
  out.U8(sample.playerSlot);
  out.U8(sample.inputKind);
}

void Player::ReadSample(SnapshotReader& in, RawPadRecord& sample) {
  sample.buttons = in.U32();
  in.Bytes(sample.analogue, RawPadRecord::kAnalogueBytes);
  sample.playerSlot = in.U8();
  sample.inputKind = in.U8();
}

uint32_t Player::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  WriteSample(w, input);
  WriteSample(w, m_Previous);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t Player::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  ReadSample(r, input);
  ReadSample(r, m_Previous);
  // The base data starts right after the samples, so kBlockSize must equal what the two
  // WriteSample calls produce: twice the buttons, analogue bytes, slot and kind.
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}
