/*
 * Gathers the counters of the turn being played and, when the turn ends, merges them into the
 * record of the Vunk that played it. Other code reaches the one instance through a file-local
 * pointer that the constructor sets. EndTurn copies the current Vunk's record out, adds the turn
 * and writes it back, but leaves the turn's counters as they are, so ResetTurnStats has to run
 * before the next turn counts. The counters and the first-damage flag travel in the snapshot.
 */
#include "VunksVUD/TurnLogic/StatsMan.h"

#include <algorithm>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(StatsMan, "StatsMan", CLSID_StatsMan, &g_VunksVUDUnit, 0);
XEntityClass StatsMan::s_Class(&s_StatsMan_Record, BaseManager::StaticClass(), &ZelFactory<StatsMan>);

namespace {
StatsMan* g_StatsMan = nullptr;

void WriteRecord(Vunk& v, const VunkStats& s) {
  // Reverses RecordOf: both walk the same indices, so a counter's place in VunkStats is also its
  // stat index on the Vunk.
  for (uint32_t i = 0; i < VunkStats::kCount; ++i) v.SetStat(i, s.Get(i));
}
}  // namespace

StatsMan::StatsMan() { g_StatsMan = this; }

StatsMan::~StatsMan() {
  // An instance that is no longer the registered one leaves the pointer alone, so a newer instance
  // stays reachable.
  if (g_StatsMan == this) g_StatsMan = nullptr;
}

StatsMan* StatsMan::GetInstance() { return g_StatsMan; }

VunkStats StatsMan::RecordOf(const Vunk& v) {
  VunkStats s;
  for (uint32_t i = 0; i < VunkStats::kCount; ++i) s.Set(i, v.GetStat(i));
  return s;
}

uint32_t StatsMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  // Its logic update does nothing: the logic pass may leave it out.
  SetWalkIdle(true);
  return 20;
}

void StatsMan::InputUpdate(uint32_t, uint32_t, uint32_t) {}
void StatsMan::Initialize() { m_TurnStats.Clear(); }
void StatsMan::CleanUp() {}
void StatsMan::PostRestoreSnapshot() {}
void StatsMan::CustomSnapshot() {}
void StatsMan::CustomRestore() {}
uint32_t StatsMan::GetDataSize() { return kDataSize; }

void StatsMan::EndTurn() {
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  if (v && m_TurnStats.damageDealt == 0) {
    ++m_TurnStats.quietTurns;
  } else {
    if (!m_FirstDamageDone) {
      m_FirstDamageDone = true;
      if (v) v->PlaySpeech(kFirstDamageSpeech, -1, false);
    }
    if (!v) return;
  }
  VunkStats record = RecordOf(*v);
  // Compares with this turn's damage, not the running total: a best of 40 and a turn of 55 give
  // 55, while a turn of 30 leaves 40.
  record.bestTurnDamage = std::max(record.bestTurnDamage, m_TurnStats.damageDealt);
  ZelLogDebugLine("_Vunk_Turn_Time_: %d\n", static_cast<int>(record.turnSeconds));
  // The turn's own bestTurnDamage and bestTurnKills stay 0, so the sum keeps the maxima.
  record.Append(m_TurnStats);
  WriteRecord(*v, record);
}

uint32_t StatsMan::GetHumanTeamTime() const {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  if (!game) return kNoHumanTeam;
  uint32_t human = kNoHumanTeam;
  // Stops at the first team whose control value is 0; later human teams add nothing to the sum.
  for (uint32_t i = 0; i < game->m_Team.GetCount() && human == kNoHumanTeam; ++i)
    if (const TeamData* t = DataElement<TeamData>(game->m_Team, i); t && t->GetControl() == 0) human = i;
  if (human == kNoHumanTeam) return kNoHumanTeam;
  uint32_t seconds = 0;
  const VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i)
    if (const Vunk* v = vunks->GetVunk(i); v && v->GetTeam() == human) seconds += v->GetStat(4);
  return seconds;
}

uint32_t StatsMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  m_TurnStats.Write(w);
  w.U8(m_FirstDamageDone ? 1 : 0);
  // Pads the flag to four bytes, so that the counters' 88 bytes and these 4 fill kBlockSize, the
  // offset at which RestoreFrom hands over to the task's own data.
  w.Zeros(3);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t StatsMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  m_TurnStats.Read(r);
  // Whether the match has dealt its first damage: a restored turn from before it must say the
  // first-damage line again, as the match said it the first time.
  m_FirstDamageDone = r.U8() != 0;
  r.Skip(3);
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}
