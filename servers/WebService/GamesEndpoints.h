// The web service's asynchronous games: "startGame.php", "getGames.php", "turnData.php",
// "endGame.php" and "nudge.php". Every request acts for the asker: its "guid" and, last, the
// "token" of a live sign-in of it, else the answer is 403 with an empty body. Requests that send
// "version" need it to be kGamesDataVersion, else "-1" (as below) and nothing changes. Every
// reply is enciphered but the turn fetch's, which is raw. NUL is a zero byte; a game lists only
// its own two players, and only they may act on it.
//
//   "startGame.php" ("type", "theme", "version"): "GAME^0^FLAG". A new game has its creator
//     (player 1) to move at turn 0; the number of every accepted turn is the count of turns
//     accepted (see "turnData.php").
//     "ranked": "GAME^0^1" for the oldest ranked game in which the asker is player 2, has not
//        moved and the first turn is in (a repeated request takes that game up again and pairs
//        nothing new); else "-2^0^0" when the asker already plays kMaxGames games; else the
//        asker joins the oldest ranked game waiting for a second player of someone else (neither
//        blocking the other) whose first turn is in, as player 2: "GAME^0^1" (the asker is to
//        move and fetches that turn); else a new ranked game waits: "GAME^0^0".
//     "friendly" with "p1" the asker and "p2" an opponent's GUID: a new game of both,
//        "GAME^0^0", and a type 1 "Notify.NewFriendlyGame" for the opponent; "-1^0^0" for an
//        unknown or blocking opponent (or one the asker blocks). Without "p2" (any opponent):
//        as "ranked", with the friendly games waiting for a second player (a paired game counts
//        as taken up; an invitation only once confirmed).
//     "conf_game" ("gameid"): player 2 of that friendly game takes it up once its first turn is
//        in (player 2 is then to move): "GAME^0^1"; before it, and for anyone else, "-1^0^0".
//   "getGames.php" ("type" "current", or "previous" with "revision" 2): the asker's games,
//     newest first, at most kMaxGames, each ended by "^".
//     current: id^type^final^0^P1^P2^turns^TOMOVE^DAY^S1^S2^LEADER^NAME1 NUL NAME2 NUL
//        DEADLINE^a^a^a^b^b^b^N1^N2^L^SUMMARY^ (final 0 once in the final turn, else 1; P2 empty
//        while waiting; DAY "YYYY-MM-DD UTC"; S1, S2 seconds since each player's last move, 0
//        before one and at least 1 after; DEADLINE seconds left to move; N1, N2 seconds before
//        each may be nudged again; L 336 or 0).
//     previous: id^type^turns^ENDED^WINNER^OPPONENT^NAME NUL a^a^a^0^L^SUMMARY^ (ENDED in
//        seconds since 1970; WINNER empty for a draw).
//   "turnData.php" ("game"):
//     "type" "send" (the turn as the raw body, "winning", "turnno", "version"): from the player
//        to move with "turnno" one above the game's turn count (turn 1 is player 1's, then the
//        players alternate; the list's turn count is the number of the last accepted turn):
//        "GAME^", the opponent to move and a type 1 "Notify.NewTurn" for them; the same turn
//        number and bytes again (a retry) "GAME^" and nothing changes; "0^" otherwise, and for
//        a body that is not a turn (over kMaxTurnBytes, not beginning "ALL ", or whose size at
//        offset 12 is not its length).
//     "ack" "send" (with "version") or "get": "0". "type" "get": raw, "GAME^" the latest turn and "\n";
//        "-1^\n" when there is none. "send_meta" (the raw body, exactly kSummaryBytes): the
//        game's summary, "0"; "-1" otherwise. "get_meta": CODE^FRIENDLY^TURNS^P1^NAME1 NUL
//        WINNER^P2^NAME2 NUL L^SUMMARY (WINNER 0 none, 1 player 1, 2 player 2) once the game's
//        result is recorded; "-2^" before (a game still played has no result to apply); "-1^"
//        for a game the asker does not play.
//   "endGame.php" ("game"): with "winner" a player's GUID, or without "winner", "complete" and
//     "retire" (a draw): the result is recorded and the game enters its final turn; both get a
//     type 2 pending entry numbered with the game. In the final turn the player to move may send
//     one more turn. "complete" 1 from that player (the one to move when the result was
//     recorded): the game becomes a previous game. "retire" 1: the
//     asker loses, the game becomes a previous game, both get the entry and the opponent a
//     "Notify.PlayerRetired". "0"; repeats change nothing.
//   "nudge.php" (GET, "game"): the asker plays the game and the opponent is to move:
//     "0^SECONDS" (the next nudge in kNudgeIntervalSeconds) and a type 1 "Notify.NudgePlayer"
//     with the arguments "name,ASKER" for the opponent; "-2^SECONDS" before then; "-1^0"
//     otherwise.
// A game whose player to move has not moved for kGameDeadlineMs of the server's clock ends on
// the next games request of either player: the waiting player wins ("Notify.GameTimeoutWin",
// "Notify.GameTimeoutLose"); a game still waiting for a second player ends empty
// ("Notify.GameTimeoutEmpty"). Ends count in the players' statistics (ranked won, lost and
// drawn, friendly played, turns played).
#pragma once
#include <cstddef>
#include <cstdint>

namespace WebService {

class WebServiceCore;

void AddGamesEndpoints(WebServiceCore& core);

constexpr int kMaxGames = 30;
constexpr const char* kGamesDataVersion = "20";
constexpr size_t kMaxTurnBytes = size_t{1} << 20;
constexpr size_t kSummaryBytes = 336;
constexpr int64_t kGameDeadlineMs = int64_t{7} * 24 * 60 * 60 * 1000;
constexpr int64_t kNudgeIntervalSeconds = 3600;
constexpr int kGameResultEntryType = 2;  // the pending entry of a recorded result

}  // namespace WebService
