// Whose team and whose move over scripted current-games lists and start-game replies, and the
// play-back of a received turn's pads and cards.
#include "VunksVUD/Async/MatchRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/ScriptedAsyncGames.h"
#include "TurnRecordSamples.h"

namespace {

using VunksTest::ScriptedGame;

// The view's isLocalGuid below accepts kUser alone, so a game's players and mover count as local
// only where this exact text stands.
const std::string kUser = "11112222-3333-4444-5555-666677778888";
const std::string kRival = "aaaabbbb-cccc-dddd-eeee-ffff00001111";
const std::string kZeros = "00000000-0000-0000-0000-000000000000";

// The braced lists in Ask and in the case table fill these fields by position, and neighbouring
// fields share a type. A reordering here would still compile and compare the wrong answers.
struct Answers {
  int32_t localTeam;
  bool team0Local, team1Local;
  bool turnOfTeam0, turnOfTeam1;
  int32_t owner;
};

// Both turn questions pass true for an active match and differ only in the team in play, 0 or 1.
Answers Ask(const AsyncMatchView& view) {
  return {MatchRules::GetLocalTeamIndex(view),       MatchRules::IsTeamLocal(view, 0),
          MatchRules::IsTeamLocal(view, 1),          MatchRules::IsLocalTeamTurn(view, true, 0),
          MatchRules::IsLocalTeamTurn(view, true, 1), MatchRules::GetTurnOwner(view)};
}

// The listed game answers when its id is the view's 7; otherwise a start-game reply with id 7
// makes the user team 0 and the mover, owner 1. A reply with id 8 leaves the team at -1 and the
// owner at 0. The turn answers follow the team in play, not the mover: with the user as player 1
// and the rival to move, owner is 2 yet turnOfTeam0 stays true.
TEST(MatchRulesTest, TheUsersTeamAndMoveComeFromTheListOrTheStartReply) {
  struct Case {
    const char* what;
    bool list;
    ScriptedGame game;
    bool reply;
    int32_t replyId;
    Answers want;
  } cases[] = {
      {"no list and no reply", false, {}, false, 0, {-1, true, true, true, true, 0}},
      {"just created here", false, {}, true, 7, {0, true, true, true, true, 1}},
      {"a reply for another game", false, {}, true, 8, {-1, true, true, false, false, 0}},
      {"not in the list, created here", true, {3, kUser, kRival, kUser}, true, 7, {0, true, true, true, true, 1}},
      {"player 1, to move", true, {7, kUser, kRival, kUser}, false, 0, {0, true, false, true, false, 1}},
      {"player 1, the rival to move", true, {7, kUser, kRival, kRival}, false, 0, {0, true, false, true, false, 2}},
      {"player 1, a mover of zeros", true, {7, kUser, kRival, kZeros}, false, 0, {0, true, false, true, false, 2}},
      {"player 2, a mover of zeros", true, {7, kRival, kUser, kZeros}, false, 0, {1, false, true, false, true, 1}},
      {"player 1, a mover starting 0000", true, {7, kUser, kRival, "0000ffff-1111-2222-3333-444455556666"}, false, 0,
       {0, true, false, true, false, 2}},
      {"player 2, to move", true, {7, kRival, kUser, kUser}, false, 0, {1, false, true, false, true, 1}},
      {"player 2, no mover", true, {7, kRival, "", ""}, false, 0, {1, false, false, false, false, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGamesRequests();
    AsyncMatchView view;
    view.matchId = 7;
    // The null test must come first, since comparing a std::string with a null char pointer is
    // undefined.
    view.isLocalGuid = [](const char* guid) { return guid && kUser == guid; };
    if (c.list) view.games = VunksTest::ScriptCurrentGames({c.game});
    if (c.reply) view.started = VunksTest::ScriptStartGame(c.replyId);
    const Answers got = Ask(view);
    EXPECT_EQ(got.localTeam, c.want.localTeam);
    EXPECT_EQ(got.team0Local, c.want.team0Local);
    EXPECT_EQ(got.team1Local, c.want.team1Local);
    EXPECT_EQ(got.turnOfTeam0, c.want.turnOfTeam0);
    EXPECT_EQ(got.turnOfTeam1, c.want.turnOfTeam1);
    EXPECT_EQ(got.owner, c.want.owner);
    // Inactive, or with no creature in play, every turn is the user's.
    EXPECT_TRUE(MatchRules::IsLocalTeamTurn(view, false, 1));
    EXPECT_TRUE(MatchRules::IsLocalTeamTurn(view, true, -1));
  }
  // The loop resets only before each case, so the last case's scripted requests are cleared here.
  ResetGamesRequests();
}

// Turns each returned pointer into its index in padBuffer, with -1 for null. The playback comes by
// reference, so its position carries on from call to call.
std::vector<int32_t> Play(AsyncTurnRecord& r, AsyncPlayback& playback, int calls) {
  std::vector<int32_t> entries;
  for (int i = 0; i < calls; ++i) {
    const tNetDataGramPadState* pad = playback.GetNextReceivedPad(r);
    entries.push_back(pad ? static_cast<int32_t>(pad - r.padBuffer) : -1);
  }
  return entries;
}

// A pad's run length is the number of calls that return it, and the last pad is held once the
// counts run out. Counts {2, 0, 0, 1} give 0, 0, 3, 3: entry 0 twice, entries 1 and 2 skipped,
// entry 3 for its one tick and then held.
TEST(MatchRulesTest, PadsPlayBackByTheirCounts) {
  struct Case {
    const char* what;
    std::vector<uint16_t> counts;
    uint32_t padCount;
    int calls;
    std::vector<int32_t> want;
  } cases[] = {
      {"two ticks then one", {2, 1}, 2, 5, {0, 0, 1, 1, 1}},
      {"entries of no ticks are passed over", {2, 0, 0, 1}, 4, 4, {0, 0, 3, 3}},
      {"an empty buffer gives the first entry", {}, 0, 2, {0, 0}},
      {"a count above the buffer", {}, 3000, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<AsyncTurnRecord> r = AsyncTest::NewRecord();
    for (size_t i = 0; i < c.counts.size(); ++i) r->padBuffer[i].SetRunLength(c.counts[i]);
    r->padCount = c.padCount;
    AsyncPlayback playback;
    EXPECT_EQ(Play(*r, playback, c.calls), c.want);
  }
  // 3,000 entries announced: the 2,500 of the buffer play, one tick each, then the last holds.
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::NewRecord();
  // One tick each makes call n return entry n - 1, so an index in played equals the entry expected
  // there until the buffer ends.
  for (tNetDataGramPadState& pad : r->padBuffer) pad.SetRunLength(1);
  r->padCount = 3000;
  AsyncPlayback playback;
  // The 2,502 calls go two past the last entry, 2499, to show that it is held and that the
  // announced 3,000 doesn't carry the position beyond the buffer.
  const std::vector<int32_t> played = Play(*r, playback, 2502);
  EXPECT_EQ(played[2499], 2499);
  EXPECT_EQ(played[2500], 2499);
  EXPECT_EQ(played[2501], 2499);
  // A discarded turn plays no pad and no card.
  playback.Discard();
  // The last pad was being held until now, so null here shows that discarding overrides the hold.
  EXPECT_EQ(playback.GetNextReceivedPad(*r), nullptr);
  EXPECT_EQ(playback.GetNextCardPlayValue(*r), -1);
  // No block is passed, so a discarded turn has to answer before any card data is copied.
  EXPECT_EQ(playback.GetNextCardPlay(*r, 0, nullptr), -1);
}

TEST(MatchRulesTest, CardPlaysComeInTheirPhase) {
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::NewRecord();
  // The first number is the card handed back and the third the phase it was played in; -1 as the
  // card ends the plays.
  r->cardPlays[0] = {12, 0, 0};
  r->cardPlays[1] = {30, 1, 1};
  r->cardPlays[2] = {-1, 0, 1};
  // Marks the last of the block's 64 bytes, so the check on block[63] fails if the copy stops
  // short.
  r->cardPlayData[0][63] = 9;
  r->cardPlayValues[0] = {5, 1};
  r->cardPlayValues[1] = {6, 0};
  r->cardPlayValues[2] = {-1, 0};
  AsyncPlayback playback;
  int8_t block[64] = {};
  EXPECT_EQ(playback.GetNextCardPlay(*r, 1, block), -1);  // made in phase 0: the cursor stays
  EXPECT_EQ(playback.GetNextCardPlay(*r, 0, block), 12);
  EXPECT_EQ(block[63], 9);
  // The cursor now stands on card 30 of phase 1, so phase 0 has nothing more to give.
  EXPECT_EQ(playback.GetNextCardPlay(*r, 0, block), -1);
  EXPECT_EQ(playback.GetNextCardPlay(*r, 1, block), 30);
  EXPECT_EQ(playback.GetNextCardPlay(*r, 1, block), -1);  // the third play is no card
  EXPECT_EQ(playback.GetNextCardPlay(*r, 1, block), -1);  // and there is no fourth
  // Values keep a position of their own: the card plays are used up, yet the first value is still
  // 5.
  EXPECT_EQ(playback.GetNextCardPlayValue(*r), 5);
  EXPECT_EQ(playback.GetNextCardPlayValue(*r), 6);
  EXPECT_EQ(playback.GetNextCardPlayValue(*r), -1);
  EXPECT_EQ(playback.GetNextCardPlayValue(*r), -1);
  playback.Reset();
  EXPECT_EQ(playback.GetNextCardPlayValue(*r), 5);
}

}  // namespace
