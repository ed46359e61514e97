// ServerMan's operations and pooled requests of the player's standing: statistics, scores,
// leaderboards and achievements (operations 12 to 16 and 18), the nudge, a player's board score
// and the version query.
#include <cstdint>

#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/StatsRequests.h"

namespace {

using Record = ServerMan::QueuedOperation;

// A pooled request that found the pool full never runs its callback: the caller learns it at
// once, as from a failed request.
void FailIfNotStarted(int32_t slot, const Record& op) {
  if (slot < 0 && op.callback) op.callback->Queue("", -1);
}

// Operation 16 carries its board and filter in the record's first field and its page in the
// second, each as two 32-bit halves.
int64_t Pack(int32_t low, int32_t high) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low));
}
int32_t Low(int64_t packed) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(packed))); }
int32_t High(int64_t packed) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(packed) >> 32));
}

void SendSubmitAchievements(ServerMan& server, const Record& op) {
  const int32_t slot = ReportAchievements(op.text.c_str(), op.callback);
  server.SetAchievementsReportSlot(slot);
  FailIfNotStarted(slot, op);
}
void SendRequestAchievements(ServerMan&, const Record& op) {
  FailIfNotStarted(RequestAllAchievements(op.callback), op);
}
void SendSubmitScore(ServerMan&, const Record& op) {
  SendSetScore(static_cast<int32_t>(op.first), static_cast<int32_t>(op.second), op.callback);
}
void SendSubmitScores(ServerMan&, const Record& op) { SendSetScores(op.text.c_str(), op.callback); }
void SendRequestLeaderboard(ServerMan&, const Record& op) {
  LeaderboardPage page;
  page.start = Low(op.second);
  page.count = High(op.second);
  SendGetLeaderboard(Low(op.first), static_cast<uint32_t>(High(op.first)), page, op.callback);
}
void SendRequestPlayerStats(ServerMan&, const Record& op) { SendGetPlayerStats(op.text.c_str(), op.callback); }

}  // namespace

void ServerMan::FillStatsOperations(SendFunction* table) {
  table[kOpSubmitAchievements] = &SendSubmitAchievements;
  table[kOpRequestAchievements] = &SendRequestAchievements;
  table[kOpSubmitScore] = &SendSubmitScore;
  table[kOpSubmitScores] = &SendSubmitScores;
  table[kOpRequestLeaderboard] = &SendRequestLeaderboard;
  table[kOpPlayerStats] = &SendRequestPlayerStats;
}

// ---- Operations 12 to 16 (pool idle) and 18 ------------------------------------------------------

bool ServerMan::SubmitAchievements(const char* ids, const ZelPtr<FrontEndCallback>& callback) {
  m_AchievementsReportSlot = -1;
  return SendOrQueue(kOpSubmitAchievements, 0, 0, ids, callback);
}

bool ServerMan::RequestAchievements(const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpRequestAchievements, 0, 0, nullptr, callback);
}

bool ServerMan::SubmitScore(int32_t board, int32_t score, const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpSubmitScore, board, score, nullptr, callback);
}

bool ServerMan::SubmitScores(const char* scores, const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpSubmitScores, 0, 0, scores, callback);
}

bool ServerMan::RequestLeaderboard(int32_t board, uint32_t filter, const ZelPtr<FrontEndCallback>& callback,
                                   const LeaderboardPage& page) {
  return SendOrQueue(kOpRequestLeaderboard, Pack(board, static_cast<int32_t>(filter)), Pack(page.start, page.count),
                     nullptr, callback);
}

bool ServerMan::RequestPlayerStats(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return SendOrQueue(kOpPlayerStats, 0, 0, guid, callback);
}

// ---- Pooled requests that bypass the ring --------------------------------------------------------

int32_t ServerMan::NudgePlayer(int32_t gameId, const ZelPtr<FrontEndCallback>& callback) {
  return ::SendNudge(gameId, callback);
}

int32_t ServerMan::RequestLeaderboardScore(int32_t board, const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return ::RequestPlayerScore(board, guid, callback);
}

int32_t ServerMan::RequestLatestVersion(int32_t platform, const ZelPtr<FrontEndCallback>& callback) {
  return ::RequestLatestVersion(platform, callback);
}

// ---- The records ---------------------------------------------------------------------------------

bool ServerMan::GetAchievementsReply(const uint8_t** out) const { return ::GetAchievementFlags(out); }
bool ServerMan::GetLeaderboardReply(const LeaderboardReply** out) const { return ::GetLeaderboardReply(out); }
bool ServerMan::GetPlayerStatsReply(const PlayerStatsReply** out) const { return ::GetPlayerStatsReply(out); }
