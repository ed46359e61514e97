// Writes the seed inputs of ServiceReplyFuzz into the folder given on the command line: the
// replies the web service sends each parser of the player's world (statistics with and without
// the name's zero byte, a refusal; leaderboards with rows, without rows, cut before a ",", and
// of 31 rows; scores; 22, 23 and 24 achievement numbers; badges; notification lists of each
// type with a nudge, a message and 33 entries; pending data; push-request codes; friends lists;
// nudge codes; versions; the answers to an achievements submission and the bounds of what the
// rating reads), each behind its parser and variant bytes.
#include <string>

#include "SeedFiles.h"
#include "ServiceReplyParsers.h"

namespace {

// The variant byte: bit 7 empties the lists first; the low bits choose the friends request, or
// the push request's operation (bit 0: a deletion) and id (bits 1-2).
std::string Seed(ServiceReplyParser parser, char variant, const std::string& reply) { return std::string{char(parser), variant} + reply; }

const std::string kZero(1, '\0');
const std::string kGuid = "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6";

std::string Board(int rows) {
  std::string text = "0|" + std::to_string(rows);
  for (int i = 0; i < rows; ++i) text += "|" + std::to_string(i) + ",Player " + std::to_string(i) + kZero + std::to_string(900 - i);
  return text + "^";
}

std::string Numbers(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i % 3 ? "0|" : "1|");
  return text;
}

std::string Entry(int type, const std::string& key, const std::string& args, int gameId, int flag, int id) {
  return std::to_string(type) + "^" + key + "^" + args + kZero + "1767225600^" + std::to_string(gameId) + "^" +
         std::to_string(flag) + "^" + std::to_string(id) + "^";
}

std::string ManyEntries(int n) {
  std::string text = "0^";
  for (int i = 0; i < n; ++i) text += Entry(1, "Notify.NewTurn", "name,Ann", 100 + i, 1, i);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"stats", Seed(kStats, 0, "0^alice" + kZero + "3^1^0^7^120")},
      {"stats-no-zero", Seed(kStats, 0, "0^" + std::string(200, 'n') + "^1|2|3|4|5")},
      {"stats-refused", Seed(kStats, 0, "-1^")},
      {"board", Seed(kLeaderboard, 0, Board(3))},
      {"board-empty", Seed(kLeaderboard, 0, "0|0|^")},
      {"board-cut", Seed(kLeaderboard, 0, "0|2|0,alice" + kZero + "10|1")},
      {"board-31", Seed(kLeaderboard, 0, Board(31))},
      {"board-unknown", Seed(kLeaderboard, 0, "-1|0|^")},
      {"score", Seed(kScore, 0, "0^1234")},
      {"score-board-8", Seed(kScore, 0, "0^1000")},
      {"score-refused", Seed(kScore, 0, "-1^")},
      {"achievements-23", Seed(kAchievements, 0, Numbers(23))},
      {"achievements-22", Seed(kAchievements, 0, Numbers(22))},
      {"achievements-24", Seed(kAchievements, 0, Numbers(24) + "^")},
      {"badge", Seed(kBadge, 0, "5^")},
      {"badge-set", Seed(kBadge, 1, "9999^")},
      {"badge-no-separator", Seed(kBadge, 0, "7")},
      {"notifications",
       Seed(kNotifications, char(0x80),
            "0^" + Entry(1, "Notify.NudgePlayer", "name,Bob", 11, 1, 4) + Entry(2, "Notify.NewTurn", "", -1, 0, 5) +
                Entry(3, "Good game!", kGuid + "bob", -1, 1, 6) + Entry(0, "Push.Key", "a,b", 12, 0, 7))},
      {"notifications-bad-guid", Seed(kNotifications, 0, "0^" + Entry(3, "Hi", std::string(40, 'z') + "eve", -1, 1, 8))},
      {"notifications-33", Seed(kNotifications, 0, ManyEntries(33))},
      {"notifications-refused", Seed(kNotifications, 0, "-1^")},
      {"pending", Seed(kPendingData, 0, "0^5^1^Daily bonus^100^9^2^Coins^250^12^3^" + std::string(40, 'p') + "^1^")},
      {"pending-no-separator", Seed(kPendingData, 0, "0")},
      {"pending-sign-in", Seed(kPendingData, 0, "0^31^1^coin=20^3^32^0^coins^25^33^4^CardPackGold=1^1^")},
      {"pending-two-bonuses", Seed(kPendingData, 0, "0^40^1^coin=5^2^41^1^coin=9^4^50^7^coin=5^5^60^2^^77^")},
      {"push-message", Seed(kPushRequest, 0, "0")},
      {"push-delete", Seed(kPushRequest, 3, "0")},
      {"push-refused", Seed(kPushRequest, 1, "-1")},
      {"friends-all", Seed(kFriends, char(0x82), "0^" + kGuid + "^alice" + kZero + "1^2^3^")},
      {"friends-add", Seed(kFriends, 0, "0^" + kGuid + "^alice" + kZero + "1^2^3^")},
      {"friends-block", Seed(kFriends, 3, "0^" + kGuid + "^alice" + kZero + "1^2^3^")},
      {"friends-long-guid", Seed(kFriends, 5, "0^" + kGuid + "abcd^bob" + kZero + "0^0^0^")},
      {"friends-refused", Seed(kFriends, 1, "-1^")},
      {"nudge", Seed(kNudge, 7, "0^3600")},
      {"nudge-refused", Seed(kNudge, 7, "-2^")},
      {"version", Seed(kVersion, 0, "1.21")},
      {"version-empty", Seed(kVersion, 0, "")},
      {"notifications-empty", Seed(kNotifications, 0, "")},
      {"version-long", Seed(kVersion, 0, std::string(64, '1') + "^")},
      // What the rating update reads: statistics whose games run past the bounds or below 0,
      // ratings out of range, and the achievements' submission answers.
      {"stats-many-games", Seed(kStats, 0, "0^cat" + kZero + "999999^999999^2^0^4000")},
      {"stats-negative", Seed(kStats, 0, "0^dan" + kZero + "-4^1^0^0^9")},
      {"stats-one-game", Seed(kStats, 0, "0^eve" + kZero + "1^0^0^3^9")},
      {"score-rating-huge", Seed(kScore, 0, "0^4294967295")},
      {"score-rating-negative", Seed(kScore, 0, "0^-1400")},
      {"score-code-bit-7", Seed(kScore, 0, "128^1000")},
      {"achievement-report", Seed(kAchievementReport, 0, "0")},
      {"achievement-report-refused", Seed(kAchievementReport, 0, "-3^")},
      {"achievement-report-empty", Seed(kAchievementReport, 0, "")},
  };
  for (const auto& s : seeds)
    if (!FuzzSeeds::Save(folder, s.name, s.bytes)) return 1;
  return 0;
}
