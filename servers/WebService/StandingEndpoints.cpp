/*
 * Turns decoded requests into enciphered text replies about a player's counters, leaderboards and
 * achievements, with all data held behind context.storage. AddStandingEndpoints registers one
 * handler per page, and Leaderboards and Achievements then branch on "op". Reads look an account
 * up by the request's "guid" alone, while both "set" operations pass FindOwnAccount before they
 * parse anything. The handlers keep no state between requests. A GUID that storage does not know
 * is kept apart from a storage failure, which becomes StoreFailed.
 */
#include "WebService/StandingEndpoints.h"

#include <algorithm>

#include "WebService/EndpointSupport.h"

namespace WebService {

namespace {

using namespace Support;

// 2^32 - 1, beyond a signed 32-bit integer, so scores stay int64_t from parsing to storage.
// ParseWebFixtures holds fixture scores to the same limit.
constexpr int64_t kMaxScore = 4294967295LL;

EndpointReply PlayerStats(const DecodedRequest& request, EndpointContext& context) {
  AccountRow account;
  const StoreStatus found = context.storage.FindAccount(AccountKey::kGuid, Param(request, "guid"), account);
  if (found == StoreStatus::kNotFound) return Enciphered("-1^");
  PlayerStatistics stats;
  // The order matters: the short circuit keeps FindStatistics from running with an account.id that
  // a failed lookup never filled in.
  if (found != StoreStatus::kOk || context.storage.FindStatistics(account.id, stats) != StoreStatus::kOk)
    return StoreFailed();
  std::string reply = "0^" + ReplyName(account.name);
  // Appended as a single char, because a "\0" inside a string literal would end the C string and
  // the zero byte would be lost.
  reply += '\0';
  reply += std::to_string(stats.won) + "^" + std::to_string(stats.lost) + "^" + std::to_string(stats.drawn) + "^" +
           std::to_string(stats.friendly) + "^" + std::to_string(stats.turns);
  return Enciphered(reply);
}

// A null filter and an unrecognised word both fall through to the all-time window, so a bad
// "filter" is never an error.
ScoreWindow WindowOf(const std::string* filter) {
  if (filter && *filter == "daily") return ScoreWindow::kDaily;
  if (filter && *filter == "weekly") return ScoreWindow::kWeekly;
  if (filter && *filter == "monthly") return ScoreWindow::kMonthly;
  return ScoreWindow::kAllTime;
}

// Reads the whole filtered board, then cuts one page out of it here. An explicit "start" or
// "count" wins over "view"; with only one of them given, the other keeps its default of 0 or
// kMaxBoardRows.
EndpointReply Board(const DecodedRequest& request, EndpointContext& context) {
  // The page's numbers are checked first: a malformed one is a malformed request.
  const std::string* startText = request.Find("start");
  const std::string* countText = request.Find("count");
  int64_t start = 0;
  int64_t count = static_cast<int64_t>(kMaxBoardRows);
  if ((startText && !ParseDecimal(*startText, kMaxBoardPosition, start)) ||
      (countText && !ParseDecimal(*countText, kMaxBoardPosition, count)))
    return Malformed();
  int64_t board = 0;
  if (!ParseDecimal(Param(request, "id"), kBoardCount - 1, board)) return Enciphered("-1|0|^");
  AccountRow asker;
  const StoreStatus askerFound = context.storage.FindAccount(AccountKey::kGuid, Param(request, "guid"), asker);
  // An unknown asker may still read a board, so only a real storage failure ends the request here.
  if (askerFound != StoreStatus::kOk && askerFound != StoreStatus::kNotFound) return StoreFailed();
  const bool known = askerFound == StoreStatus::kOk;
  const bool friends = request.Find("friends") != nullptr;
  std::vector<ScoreRow> rows;
  // An unknown asker has no friends: the friends' board is empty.
  if ((!friends || known) &&
      context.storage.ReadBoard(static_cast<int>(board), WindowOf(request.Find("filter")), context.nowMs,
                                friends ? asker.id : 0, rows) != StoreStatus::kOk)
    return StoreFailed();
  const int64_t total = static_cast<int64_t>(rows.size());
  const int64_t page = static_cast<int64_t>(kMaxBoardRows);
  if (!startText && !countText) {
    start = 0;
    const std::string* view = request.Find("view");
    if (view && *view == "relative" && known) {
      // The asker in the middle of a full page where the board allows.
      for (int64_t i = 0; i < total; ++i)
        if (rows[static_cast<size_t>(i)].account == asker.id) {
          // Half a page above the asker, clamped to the board's ends. With 40 rows and a page of
          // 28, row 30 gives min(16, 12) = 12, so rows 12 to 39 are sent; row 5 gives -9, raised
          // to 0. A board shorter than a page also starts at 0.
          start = std::max<int64_t>(0, std::min<int64_t>(i - page / 2, total - page));
          break;
        }
    }
  }
  // A larger "count" is accepted but cut to one page; 0 stays 0 and sends only the header and the
  // closing "^".
  count = std::min(count, page);
  std::string reply = "0|" + std::to_string(total) + "|";
  // A start at or past the end yields no rows: position 50 on a board of 5 answers "0|5|^". The
  // position sent is i, the place in the whole board, not in the page.
  for (int64_t i = start, n = 0; i < total && n < count; ++i, ++n) {
    if (n > 0) reply += '|';
    const ScoreRow& row = rows[static_cast<size_t>(i)];
    reply += std::to_string(i) + "," + ReplyName(row.name);
    reply += '\0';
    reply += std::to_string(row.score);
  }
  reply += '^';
  return Enciphered(reply);
}

EndpointReply BoardScore(const DecodedRequest& request, EndpointContext& context) {
  int64_t board = 0;
  if (!ParseDecimal(Param(request, "id"), kBoardCount - 1, board)) return Enciphered("-1^");
  AccountRow player;
  const StoreStatus found = context.storage.FindAccount(AccountKey::kGuid, Param(request, "guid"), player);
  if (found == StoreStatus::kNotFound) return Enciphered("-1^");
  if (found != StoreStatus::kOk) return StoreFailed();
  int64_t score = 0;
  const StoreStatus status = context.storage.FindScore(player.id, static_cast<int>(board), score);
  // Only a missing score gets the default; a failed read must not pass for a real 0 or 1000.
  if (status == StoreStatus::kNotFound) score = board == 8 ? kRatingWithoutScore : 0;
  else if (status != StoreStatus::kOk) return StoreFailed();
  return Enciphered("0^" + std::to_string(score));
}

EndpointReply SetScores(const DecodedRequest& request, EndpointContext& context) {
  AccountRow account;
  if (!FindOwnAccount(request, context, account)) return Forbidden();
  std::vector<std::pair<int, int64_t>> scores;
  if (const std::string* batch = request.Find("scores")) {
    std::vector<int64_t> numbers;
    // One limit covers the whole flat list, so board numbers are only held to kMaxScore here and
    // need their own check below, before the cast to int. An odd count means a board without its
    // score.
    if (!ParseNumberList(*batch, 2 * kMaxScorePairs, kMaxScore, numbers) || numbers.size() % 2 != 0)
      return Enciphered("-1");
    for (size_t i = 0; i < numbers.size(); i += 2) {
      if (numbers[i] >= kBoardCount) return Enciphered("-1");
      // "0,1500,3,20" becomes the pairs {0, 1500} and {3, 20}.
      scores.push_back({static_cast<int>(numbers[i]), numbers[i + 1]});
    }
  } else {
    int64_t board = 0, score = 0;
    if (!ParseDecimal(Param(request, "id"), kBoardCount - 1, board) || !ParseDecimal(Param(request, "score"), kMaxScore, score))
      return Enciphered("-1");
    scores.push_back({static_cast<int>(board), score});
  }
  // Reached only once every pair has passed, so a malformed batch stores nothing.
  if (context.storage.SubmitScores(account.id, scores, context.nowMs) != StoreStatus::kOk) return StoreFailed();
  return Enciphered("0");
}

EndpointReply Leaderboards(const DecodedRequest& request, EndpointContext& context) {
  const std::string& op = Param(request, "op");
  if (op == "get") return Board(request, context);
  if (op == "get_score") return BoardScore(request, context);
  if (op == "set") return SetScores(request, context);
  return Enciphered("-1^");
}

EndpointReply Achievements(const DecodedRequest& request, EndpointContext& context) {
  const std::string& op = Param(request, "op");
  if (op == "get_all") {
    AccountRow player;
    const StoreStatus found = context.storage.FindAccount(AccountKey::kGuid, Param(request, "guid"), player);
    if (found == StoreStatus::kNotFound) return Enciphered("-1^");
    // Starts with every flag false, before ReadAchievements fills it in.
    std::array<bool, kAchievementSlots> earned{};
    if (found != StoreStatus::kOk || context.storage.ReadAchievements(player.id, earned) != StoreStatus::kOk)
      return StoreFailed();
    std::string reply;
    for (const bool e : earned) reply += e ? "1|" : "0|";
    return Enciphered(reply);
  }
  if (op == "set") {
    AccountRow account;
    if (!FindOwnAccount(request, context, account)) return Forbidden();
    std::vector<int64_t> ids;
    if (!ParseNumberList(Param(request, "id"), kAchievementSlots, kAchievementSlots - 1, ids)) return Enciphered("-1");
    // The narrowing to int loses nothing, as ParseNumberList has already held each id below
    // kAchievementSlots.
    const std::vector<int> numbers(ids.begin(), ids.end());
    if (context.storage.AddAchievements(account.id, numbers) != StoreStatus::kOk) return StoreFailed();
    return Enciphered("0");
  }
  return Enciphered("-1");
}

}  // namespace

// The listed operations repeat the strings that Leaderboards and Achievements compare "op" with,
// so keep the two in step. PlayerStats reads no "op" and has an empty list.
void AddStandingEndpoints(WebServiceCore& core) {
  core.AddEndpoint({"getPlayerStats.php", {}, PlayerStats});
  core.AddEndpoint({"leaderboards.php", {"get", "get_score", "set"}, Leaderboards});
  core.AddEndpoint({"achievements.php", {"get_all", "set"}, Achievements});
}

}  // namespace WebService
