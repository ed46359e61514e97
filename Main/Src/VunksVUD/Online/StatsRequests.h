// The player's standing with the web service: another player's statistics and the leaderboards
// (both on the request channel), a player's score on one board, and the achievements (slots of
// the request pool). ServerMan sends them as its operations 12 to 16 and 18 and as the pooled
// RequestLeaderboardScore; the achievements and leaderboards managers are their main users.
// Every reply is read with the bounded reply reader and cut to its record's fields.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class DDHTTPRequest;

// Another player's statistics (status word: playerStats).
struct PlayerStatsReply {
  static constexpr int32_t kNameBytes = 128;
  static constexpr int32_t kMaxNameLength = 124;
  char name[kNameBytes] = {};  // at most 124 characters
  int32_t counters[5] = {};    // 1-3: ranked games won, lost and drawn; 4: friendly games; 5: turns
  int32_t statusWord = 0;      // the channel state for this request
  int32_t resultCode = 0;      // the reply's code; -99 after an empty reply
};

struct LeaderboardEntry {
  static constexpr int32_t kNameBytes = 128;
  int32_t position = 0;        // counted from 0; the screens show position + 1
  char name[kNameBytes] = {};  // at most 127 characters
  int32_t score = 0;
};
struct LeaderboardReply {
  static constexpr int32_t kMaxEntries = 28;
  int32_t resultCode = 0;
  int32_t secondNumber = 0;    // the number of rows in the whole (filtered) board
  int32_t entryCount = 0;      // entries read, at most 28
  uint8_t incomplete = 0;      // no entries, an entry cut off, or entries past 28 dropped
  LeaderboardEntry entries[kMaxEntries];
};

// The filter flags of a leaderboard request (combined).
enum LeaderboardFilter : uint32_t {
  kLeaderboardDaily = 1,
  kLeaderboardWeekly = 2,
  kLeaderboardMonthly = 4,
  kLeaderboardAllTime = 8,
  kLeaderboardTop = 16,
  kLeaderboardRelative = 32,
  kLeaderboardFriends = 64,
};
// A page of a board: the first position wanted and how many rows (at most 28). Absent (-1) for
// a first page: neither "start" nor "count" is sent.
struct LeaderboardPage {
  int32_t start = -1;
  int32_t count = -1;
};

constexpr int32_t kAchievementCount = 23;

// Channel requests (types 3, 24 and 23). They start at once: the caller sees to it that the link
// is free (ServerMan's operations do).
void SendGetPlayerStats(const char* guid, const ZelPtr<FrontEndCallback>& callback);
void SendGetLeaderboard(int32_t board, uint32_t filter, const LeaderboardPage& page,
                        const ZelPtr<FrontEndCallback>& callback);
void SendSetScores(const char* scores, const ZelPtr<FrontEndCallback>& callback);
void SendSetScore(int32_t board, int32_t score, const ZelPtr<FrontEndCallback>& callback);
// The statistics once their word is 4; the leaderboard when the channel's result is 1 and its
// state is not 1.
bool GetPlayerStatsReply(const PlayerStatsReply** out);
bool GetLeaderboardReply(const LeaderboardReply** out);
// The leaderboard request's fields after "guid", as SendGetLeaderboard adds them (the load
// test sends the same request from slots of the pool).
void AddLeaderboardFields(DDHTTPRequest* request, int32_t board, uint32_t filter, const LeaderboardPage& page);

// Pooled requests: the slot, or -1 when the pool is full (the callback then never runs).
int32_t RequestPlayerScore(int32_t board, const char* guid, const ZelPtr<FrontEndCallback>& callback);
int32_t RequestAllAchievements(const ZelPtr<FrontEndCallback>& callback);
int32_t ReportAchievements(const char* ids, const ZelPtr<FrontEndCallback>& callback);
// The 23 flags once a get_all slot has been reserved and has succeeded; false before the first
// RequestAllAchievements.
bool GetAchievementFlags(const uint8_t** out);

// Back to the start (program exit and tests): records cleared, no get_all slot remembered.
void ResetStatsRequests();

// The reply parsers (exposed for the tests and the fuzz target). The channel handlers take the
// reply (null and 0 when empty); the pooled ones are the pool's Parser.
namespace StatsReplies {
void PlayerStats(const uint8_t* text, int32_t length);
void Leaderboard(const uint8_t* text, int32_t length);
bool PlayerScore(const uint8_t* text, int32_t length, int32_t slot);
bool Achievements(const uint8_t* text, int32_t length, int32_t slot);
bool AchievementReport(const uint8_t* text, int32_t length, int32_t slot);
PlayerStatsReply& EditPlayerStats();
LeaderboardReply& EditLeaderboard();
}  // namespace StatsReplies
