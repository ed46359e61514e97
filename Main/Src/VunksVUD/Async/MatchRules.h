// Whose match, whose team and whose move: the rules by which the asynchronous match tells the
// signed-in user's team from the opponent's, and the play-back of a received turn's recorded pad
// input and card plays.
//
// The match is the first entry of the current-games list with its game id; while it is not in
// the list (or there is no list), the last start-game reply stands for a match just created here
// when it names the same game.
#pragma once
#include <cstdint>
#include <functional>

#include "VunksVUD/Async/TurnRecord.h"
#include "VunksVUD/Online/GamesRequests.h"

struct AsyncMatchView {
  const CurrentGamesList* games = nullptr;  // null: no list fetched
  const StartGameRecord* started = nullptr;  // null: no start-game reply
  int32_t matchId = -1;
  std::function<bool(const char* guid)> isLocalGuid;  // the signed-in user's GUID
};

namespace MatchRules {

// The match's entry of the list; null when there is no list or no such entry.
const CurrentGameEntry* FindEntry(const AsyncMatchView& view);
// 0 or 1, the user's team; -1 when the match is not known.
int32_t GetLocalTeamIndex(const AsyncMatchView& view);
// Whether that team (0, or any other value for team 1) is the user's; true without an entry.
bool IsTeamLocal(const AsyncMatchView& view, uint32_t team);
// Whether the team of the Vunk in play (-1: no creature, or no creature manager) is the user's;
// true while the match is not active.
bool IsLocalTeamTurn(const AsyncMatchView& view, bool isActive, int32_t vunkTeam);
// 1 the user is to move, 2 the opponent, 0 the match is not known.
int32_t GetTurnOwner(const AsyncMatchView& view);

}  // namespace MatchRules

// The cursors of a received turn's play-back. A turn is played back once per reading: the pad
// entries' repeat counts are used up as they are played.
class AsyncPlayback {
 public:
  // Back to the first entry of each list (a turn has been read).
  void Reset();
  // Every cursor at its end: the turn gives no pad and no card (a refused turn).
  void Discard();
  bool IsDiscarded() const { return m_Discarded; }

  // The pad entry for this tick: entries of no ticks are passed over, the current one's count
  // goes down by one; past the last entry (at most the 2,500 of the buffer) the last one holds;
  // with no entries the first. Null once the turn was discarded.
  const tNetDataGramPadState* GetNextReceivedPad(AsyncTurnRecord& record);
  // The next card play if it was made in that card phase (its 64-byte block copied), else -1
  // with the cursor kept; -1 after the third.
  int32_t GetNextCardPlay(const AsyncTurnRecord& record, int32_t phase, int8_t* block);
  // The next card scrapped in the turn, -1 after the third.
  int32_t GetNextCardPlayValue(const AsyncTurnRecord& record);

  uint32_t GetPadCursor() const { return m_PadCursor; }

 private:
  uint32_t m_PadCursor = 0;
  uint32_t m_CardPlayCursor = 0;
  uint32_t m_CardValueCursor = 0;
  bool m_Discarded = false;
};
