// The local-team rules over the current-games list and the start-game reply, and the play-back
// cursors of a received turn.
#include "VunksVUD/Async/MatchRules.h"

#include <algorithm>
#include <cstring>

namespace MatchRules {
namespace {

bool IsLocal(const AsyncMatchView& view, const char* guid) { return view.isLocalGuid && view.isLocalGuid(guid); }

const char* TeamGuid(const CurrentGameEntry& entry, uint32_t team) {
  return team == 0 ? entry.player1Guid : entry.player2Guid;
}

// A start-game reply that names the match: created by this device and not yet listed.
bool StartedHere(const AsyncMatchView& view) { return view.started && view.started->gameId == view.matchId; }

}  // namespace

const CurrentGameEntry* FindEntry(const AsyncMatchView& view) {
  if (!view.games) return nullptr;
  const int32_t n = std::clamp(view.games->count, 0, kMaxListedGames);
  for (int32_t i = 0; i < n; ++i)
    if (view.games->entries[i].gameId == view.matchId) return &view.games->entries[i];
  return nullptr;
}

int32_t GetLocalTeamIndex(const AsyncMatchView& view) {
  if (const CurrentGameEntry* entry = FindEntry(view)) return IsLocal(view, entry->player1Guid) ? 0 : 1;
  return StartedHere(view) ? 0 : -1;
}

bool IsTeamLocal(const AsyncMatchView& view, uint32_t team) {
  const CurrentGameEntry* entry = FindEntry(view);
  return !entry || IsLocal(view, TeamGuid(*entry, team));
}

bool IsLocalTeamTurn(const AsyncMatchView& view, bool isActive, int32_t vunkTeam) {
  if (!isActive || vunkTeam < 0) return true;
  if (const CurrentGameEntry* entry = FindEntry(view)) return IsLocal(view, TeamGuid(*entry, static_cast<uint32_t>(vunkTeam)));
  if (view.started) return StartedHere(view);
  return true;
}

int32_t GetTurnOwner(const AsyncMatchView& view) {
  if (const CurrentGameEntry* entry = FindEntry(view)) {
    // A mover that is not recorded (empty, or a GUID of zeros): player 2 is to move.
    const bool moverSet = entry->turnGuid[0] != 0 && std::strncmp(entry->turnGuid, "0000", 4) != 0;
    if (moverSet) return IsLocal(view, entry->turnGuid) ? 1 : 2;
    return IsLocal(view, entry->player1Guid) ? 2 : 1;
  }
  if (view.started) return StartedHere(view) ? 1 : 0;
  return 0;
}

}  // namespace MatchRules

void AsyncPlayback::Reset() {
  m_PadCursor = m_CardPlayCursor = m_CardValueCursor = 0;
  m_Discarded = false;
}

void AsyncPlayback::Discard() {
  m_PadCursor = AsyncTurnRecord::kMaxPads;
  m_CardPlayCursor = m_CardValueCursor = AsyncTurnRecord::kCardPlays;
  m_Discarded = true;
}

const tNetDataGramPadState* AsyncPlayback::GetNextReceivedPad(AsyncTurnRecord& record) {
  if (m_Discarded) return nullptr;
  const uint32_t count = std::min(record.padCount, AsyncTurnRecord::kMaxPads);
  // Every entry of no ticks is passed over, not only the first: a count of 0 never wraps.
  while (m_PadCursor < count && record.padBuffer[m_PadCursor].GetRunLength() == 0) ++m_PadCursor;
  if (m_PadCursor < count) {
    tNetDataGramPadState& entry = record.padBuffer[m_PadCursor];
    entry.DecreaseRunLength();
    return &entry;
  }
  const uint32_t end = std::min(m_PadCursor, count);
  return &record.padBuffer[end > 0 ? end - 1 : 0];
}

int32_t AsyncPlayback::GetNextCardPlay(const AsyncTurnRecord& record, int32_t phase, int8_t* block) {
  if (m_CardPlayCursor >= AsyncTurnRecord::kCardPlays) return -1;
  const AsyncCardPlay& play = record.cardPlays[m_CardPlayCursor];
  if (play.phase != phase) return -1;
  if (block) std::memcpy(block, record.cardPlayData[m_CardPlayCursor], AsyncTurnRecord::kCardDataBytes);
  ++m_CardPlayCursor;
  return play.card;
}

int32_t AsyncPlayback::GetNextCardPlayValue(const AsyncTurnRecord& record) {
  if (m_CardValueCursor >= AsyncTurnRecord::kCardPlays) return -1;
  return record.cardPlayValues[m_CardValueCursor++].card;
}
