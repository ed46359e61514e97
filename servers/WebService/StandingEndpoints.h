// The web service's standing of a player: "getPlayerStats.php" (the statistics counters),
// "leaderboards.php" (the boards 0-10 in their time windows, pages of them, and the scores kept
// under each board's rule) and "achievements.php". Every reply is enciphered; "GUID" is an
// account's 36-character GUID, NUL a zero byte.
//
//   "getPlayerStats.php" ("guid" of any player): "0^name" NUL "won^lost^drawn^friendly^turns",
//     the ranked games won, lost and drawn, the friendly games and the turns played; "-1^" for
//     an unknown GUID.
//   "leaderboards.php", by "op":
//     "get" ("id" a board 0-10, else "-1|0|^"; "filter" "daily", "weekly", "monthly" or, by
//        default, "alltime", the first given; "view" "relative" (the first "view" given) for a
//        page with the asker ("guid") in its middle where the board allows, the top when the
//        asker has no row; else the top; "friends" (any value) only the asker and their friends;
//        "start" and "count", either one, a page from that position, "view" then ignored;
//        a "start" or "count" that is not a decimal 0-100,000 gets 400):
//        "0|ROWS|" then at most 28 rows "pos,name" NUL "score" joined by "|", then "^". ROWS is
//        the number of rows of the filtered board, pos a row's place in it from 0, best first,
//        ties in the order the scores arrived.
//     "get_score" ("guid" of any player, "id"): "0^score", the all-time score; "0^1000" on
//        board 8 and "0^0" on the others without one; "-1^" for an unknown board or GUID.
//     "set" (own account): "scores" "board,score,board,score..." (at most kMaxScorePairs
//        pairs), else "id" and "score"; boards 0-10, scores 0-4294967295. "0", or "-1" for a
//        malformed batch, of which nothing is kept.
//   "achievements.php", by "op":
//     "get_all" ("guid" of any player): 23 flags, 0 or 1, each followed by "|"; "-1^" for an
//        unknown GUID.
//     "set" (own account; "id" a comma list of 1 to 23 numbers 0-22): "0", or "-1" for a
//        malformed list. Earned achievements stay earned.
//
// "Own account": the request's "guid" and, last, the "token" of a live sign-in of it; without
// them the answer is 403 with an empty body.
#pragma once
#include <cstddef>
#include <cstdint>

namespace WebService {

class WebServiceCore;

void AddStandingEndpoints(WebServiceCore& core);

constexpr size_t kMaxBoardRows = 28;        // rows of one leaderboard reply
constexpr int64_t kMaxBoardPosition = 100000;  // of "start" and "count"
constexpr size_t kMaxScorePairs = 64;       // of one "scores" batch
constexpr int64_t kRatingWithoutScore = 1000;  // board 8's score of a player without one

}  // namespace WebService
