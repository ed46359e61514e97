#include "VunksVUD/Online/StatsRequests.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "XBase/XLog.h"

namespace {

constexpr const char* kPlayerStatsPath = "/duzuz3/getPlayerStats.php";
constexpr const char* kLeaderboardsPath = "/duzuz3/leaderboards.php";
constexpr const char* kAchievementsPath = "/duzuz3/achievements.php";

PlayerStatsReply g_PlayerStats;
LeaderboardReply g_Leaderboard;
uint8_t g_AchievementFlags[kAchievementCount] = {};
// The slot of the last get_all request (-1 before the first), and whether its reply gave all
// the flags. Kept here rather than read from the slot: a one-shot slot goes back to the pool
// once its callback has run, and another request may then take it.
int32_t g_AllAchievementsSlot = -1;
bool g_AchievementsRead = false;

OnlineRequestHandler& Pool() { return *g_pOnlineRequestHandler; }

void Log(ZelLogKind level, const char* what) { ZelLogPrint(kZelLogUnit, level, "StatsRequests: %s\n", what); }

// ---- The channel's reply handlers ------------------------------------------------------------

// The score-setting replies: "0" when the scores were kept. An empty reply or a negative code
// (a batch the service refused) fails the request, so that the caller keeps the scores it meant
// to send.
void HandleSetScoresReply(const uint8_t* text, int32_t length) {
  if (!text || length < 1) {
    SetChannelResult(kChannelRefused);
    return;
  }
  ReplyReader reader(text, length);
  if (reader.Number() < 0) SetChannelResult(kChannelRefused);
}

bool g_HandlersInstalled = false;

void InstallHandlers() {
  if (g_HandlersInstalled) return;
  g_HandlersInstalled = true;
  SetChannelReplyHandler(kRequestPlayerStats, &StatsReplies::PlayerStats);
  SetChannelReplyHandler(kRequestLeaderboard, &StatsReplies::Leaderboard);
  SetChannelReplyHandler(kRequestSetScores, &HandleSetScoresReply);
}

// Starts a channel request of the given type, "guid" first: a form POST, enciphered both ways.
DDHTTPRequest* Begin(int32_t type, const char* endpoint, const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  InstallHandlers();
  DDHTTPRequest* request = BeginChannelRequest(type, endpoint, kMethodPostForm, true, true, &callback);
  if (request) request->AddProperty("guid", guid ? guid : "");
  return request;
}

// ---- The pooled requests ---------------------------------------------------------------------

bool Send(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  return OnlineRequestHandler::SendRequest(request, handle, slot);
}

void Prepare(DDHTTPRequest* request, const char* endpoint) {
  const std::string url = GetOnlineServiceConfig().BaseURL(endpoint);
  request->SetURL(url.c_str(), kMethodGet);
  request->SetCrypt(true, true);
}

int32_t StartOneShot(OnlineRequestHandler::Builder builder, OnlineRequestHandler::Parser parser,
                     const ZelPtr<FrontEndCallback>& callback, float value, const char* text) {
  return Pool().StartOneShot(builder, parser, callback, value, text ? text : "", 0, "StatsRequests");
}

// The slot's value holds the board, its text the player's GUID.
bool BuildPlayerScore(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  Prepare(request, kLeaderboardsPath);
  request->AddProperty("guid", pool.GetText(slot));
  request->AddProperty("op", "get_score");
  request->AddProperty("id", static_cast<int32_t>(pool.GetValue(slot)));
  return Send(request, handle, slot);
}

bool BuildAllAchievements(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  Prepare(request, kAchievementsPath);
  request->AddProperty("op", "get_all");
  request->AddProperty("guid", GetChannelAccount().Guid);
  return Send(request, handle, slot);
}

// The slot's text holds the list of achievement ids.
bool BuildReportAchievements(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  Prepare(request, kAchievementsPath);
  request->AddProperty("op", "set");
  request->AddProperty("guid", GetChannelAccount().Guid);
  request->AddProperty("id", Pool().GetText(slot));
  AddSignInToken(request);
  return Send(request, handle, slot);
}

}  // namespace

// ---- Channel requests ----------------------------------------------------------------------------

void SendGetPlayerStats(const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestPlayerStats, kPlayerStatsPath, guid, callback);
  EditChannelStatusWords().playerStats = kChannelSent;
  g_PlayerStats.statusWord = kChannelSent;
  if (request) SendChannelRequest();
}

void AddLeaderboardFields(DDHTTPRequest* request, int32_t board, uint32_t filter, const LeaderboardPage& page) {
  request->AddProperty("op", "get");
  request->AddProperty("id", board);
  // In this order for each flag that is set; a name may repeat.
  if (filter & kLeaderboardDaily) request->AddProperty("filter", "daily");
  if (filter & kLeaderboardWeekly) request->AddProperty("filter", "weekly");
  if (filter & kLeaderboardMonthly) request->AddProperty("filter", "monthly");
  if (filter & kLeaderboardAllTime) request->AddProperty("filter", "alltime");
  if (filter & kLeaderboardRelative) request->AddProperty("view", "relative");
  if (filter & kLeaderboardTop) request->AddProperty("view", "top");
  if (filter & kLeaderboardFriends) request->AddProperty("friends", "");
  // A page only when asked for; the record holds no more than 28 rows.
  if (page.start >= 0) request->AddProperty("start", page.start);
  if (page.count >= 0) request->AddProperty("count", std::min(page.count, LeaderboardReply::kMaxEntries));
}

void SendGetLeaderboard(int32_t board, uint32_t filter, const LeaderboardPage& page,
                        const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestLeaderboard, kLeaderboardsPath, GetChannelAccount().Guid, callback);
  if (!request) return;
  AddLeaderboardFields(request, board, filter, page);
  SendChannelRequest();
}

void SendSetScores(const char* scores, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestSetScores, kLeaderboardsPath, GetChannelAccount().Guid, callback);
  if (!request) return;
  request->AddProperty("op", "set");
  request->AddProperty("scores", scores ? scores : "");
  AddSignInToken(request);
  SendChannelRequest();
}

void SendSetScore(int32_t board, int32_t score, const ZelPtr<FrontEndCallback>& callback) {
  DDHTTPRequest* request = Begin(kRequestSetScores, kLeaderboardsPath, GetChannelAccount().Guid, callback);
  if (!request) return;
  request->AddProperty("op", "set");
  request->AddProperty("id", board);
  request->AddProperty("score", score);
  AddSignInToken(request);
  SendChannelRequest();
}

bool GetPlayerStatsReply(const PlayerStatsReply** out) {
  g_PlayerStats.statusWord = GetChannelStatusWords().playerStats;
  const bool ready = g_PlayerStats.statusWord == kChannelDone;
  if (out) *out = ready ? &g_PlayerStats : nullptr;
  return ready;
}

bool GetLeaderboardReply(const LeaderboardReply** out) {
  const bool ready = GetChannelState() != kChannelSent && GetLastRequestResult() == kChannelSucceeded;
  if (out) *out = ready ? &g_Leaderboard : nullptr;
  return ready;
}

// ---- Pooled requests -----------------------------------------------------------------------------

int32_t RequestPlayerScore(int32_t board, const char* guid, const ZelPtr<FrontEndCallback>& callback) {
  return StartOneShot(&BuildPlayerScore, &StatsReplies::PlayerScore, callback, static_cast<float>(board), guid);
}

int32_t RequestAllAchievements(const ZelPtr<FrontEndCallback>& callback) {
  const int32_t slot = StartOneShot(&BuildAllAchievements, &StatsReplies::Achievements, callback, 0.0f, nullptr);
  // A request that could not start leaves the last one's answer as it was.
  if (slot >= 0) {
    g_AllAchievementsSlot = slot;
    g_AchievementsRead = false;
  }
  return slot;
}

int32_t ReportAchievements(const char* ids, const ZelPtr<FrontEndCallback>& callback) {
  return StartOneShot(&BuildReportAchievements, &StatsReplies::AchievementReport, callback, 0.0f, ids);
}

bool GetAchievementFlags(const uint8_t** out) {
  const bool ready = g_AllAchievementsSlot >= 0 && g_AchievementsRead;
  if (out) *out = ready ? g_AchievementFlags : nullptr;
  return ready;
}

void ResetStatsRequests() {
  g_PlayerStats = PlayerStatsReply{};
  g_Leaderboard = LeaderboardReply{};
  std::memset(g_AchievementFlags, 0, sizeof g_AchievementFlags);
  g_AllAchievementsSlot = -1;
  g_AchievementsRead = false;
}

// ---- The reply parsers ---------------------------------------------------------------------------

namespace StatsReplies {

// "code^name" zero byte "c1^c2^c3^c4^c5". A negative code keeps the last player's name and
// counters; any other replaces all of them, a part the reply lacks reading as empty or 0.
void PlayerStats(const uint8_t* text, int32_t length) {
  PlayerStatsReply& stats = g_PlayerStats;
  if (!text || length < 1) {
    stats.resultCode = kNoAccountResult;
    return;
  }
  ReplyReader reader(text, length);
  bool separated = false;
  stats.resultCode = reader.Number(&separated);
  if (stats.resultCode < 0) return;
  std::memset(stats.name, 0, sizeof stats.name);
  std::memset(stats.counters, 0, sizeof stats.counters);
  if (!separated) return;
  reader.FreeText(stats.name, PlayerStatsReply::kMaxNameLength + 1);
  bool more = true;
  for (int32_t& counter : stats.counters) {
    if (!more || reader.AtEnd()) break;
    counter = reader.Number(&more);
  }
}

// "code|second|pos,name" zero byte "score|pos,name" zero byte "score^". Every entry is bounded
// by the reply and by the record: a 29th entry is dropped and marks the list incomplete, as does
// a list without entries or an entry cut off before its "," or its name's zero byte.
void Leaderboard(const uint8_t* text, int32_t length) {
  LeaderboardReply& board = g_Leaderboard;
  board = LeaderboardReply{};
  if (!text || length < 1) {
    // An empty reply says nothing of the board: the request fails.
    board.resultCode = kNoAccountResult;
    board.incomplete = 1;
    SetChannelResult(kChannelRefused);
    return;
  }
  const uint8_t* const end = text + length;
  auto find = [end](const uint8_t* from, uint8_t c) { return std::find(from, end, c); };
  // The end of a number: the next "|" or "^", or the end of the reply.
  auto numberEnd = [end](const uint8_t* from) {
    while (from != end && *from != '|' && *from != '^') ++from;
    return from;
  };
  auto number = [](const uint8_t* from, const uint8_t* to) {
    return ReplyReader(from, static_cast<int32_t>(to - from)).Number();
  };
  // The code, and the second number after the first "|".
  const uint8_t* bar = find(text, '|');
  board.resultCode = number(text, bar);
  const uint8_t* next = end;
  if (bar != end) {
    const uint8_t* second = bar + 1;
    next = numberEnd(second);
    board.secondNumber = number(second, next);
  }
  // Each "|" after a number starts an entry; a "^" or the end of the reply ends the list.
  while (next != end && *next == '|' && next + 1 != end && next[1] != '^') {
    if (board.entryCount == LeaderboardReply::kMaxEntries) {
      board.incomplete = 1;
      Log(kZelLogWarning, "the leaderboard reply holds more than 28 entries: the rest are dropped");
      return;
    }
    LeaderboardEntry& entry = board.entries[board.entryCount++];
    const uint8_t* position = next + 1;
    const uint8_t* comma = find(position, ',');
    if (comma == end) {
      board.incomplete = 1;
      return;
    }
    entry.position = number(position, comma);
    const uint8_t* name = comma + 1;
    const uint8_t* zero = find(name, 0);
    const size_t nameLength = std::min<size_t>(static_cast<size_t>(zero - name), LeaderboardEntry::kNameBytes - 1);
    std::memcpy(entry.name, name, nameLength);
    if (zero == end) {
      board.incomplete = 1;
      return;
    }
    next = numberEnd(zero + 1);
    entry.score = number(zero + 1, next);
  }
  if (board.entryCount == 0) board.incomplete = 1;
}

// "code^score": the slot's value is the score, 0 after a negative code or an empty reply.
bool PlayerScore(const uint8_t* text, int32_t length, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  pool.SetText(slot, nullptr, 0);
  // The value held the board until now; it is no score.
  pool.SetValue(slot, 0.0f);
  if (!text || length < 1) {
    pool.SetReplyCode(slot, kNoAccountResult);
    return true;
  }
  ReplyReader reader(text, length);
  bool separated = false;
  const int32_t code = reader.Number(&separated);
  pool.SetReplyCode(slot, code);
  if (code >= 0 && separated) pool.SetValue(slot, static_cast<float>(reader.Number()));
  return true;
}

// 23 numbers, each ended by "|"; a "^" or the end of the reply ends the list. Only a reply with
// all 23 succeeds; a longer one gives its first 23.
bool Achievements(const uint8_t* text, int32_t length, int32_t slot) {
  const bool remembered = slot == g_AllAchievementsSlot;
  uint8_t flags[kAchievementCount] = {};
  int32_t read = 0;
  const uint8_t* p = text;
  const uint8_t* const end = text ? text + std::max(length, 0) : nullptr;
  while (p && read < kAchievementCount && p != end && *p != '^') {
    const uint8_t* bar = p;
    while (bar != end && *bar != '|' && *bar != '^') ++bar;
    if (bar == end || *bar != '|') break;  // a number without its "|"
    flags[read++] = ReplyReader(p, static_cast<int32_t>(bar - p)).Number() != 0 ? 1 : 0;
    p = bar + 1;
  }
  // Only the remembered request's reply is the player's answer.
  if (remembered) {
    std::memcpy(g_AchievementFlags, flags, sizeof g_AchievementFlags);
    g_AchievementsRead = read == kAchievementCount;
  }
  return read == kAchievementCount;
}

// "0" when the achievements were kept; an empty reply or a negative code (a list the service
// refused) fails, so that the caller keeps them to report again.
bool AchievementReport(const uint8_t* text, int32_t length, int32_t slot) {
  OnlineRequestHandler& pool = Pool();
  pool.SetText(slot, nullptr, 0);
  if (!text || length < 1) {
    pool.SetReplyCode(slot, kNoAccountResult);
    return false;
  }
  const int32_t code = ReplyReader(text, length).Number();
  pool.SetReplyCode(slot, code);
  return code >= 0;
}

PlayerStatsReply& EditPlayerStats() { return g_PlayerStats; }
LeaderboardReply& EditLeaderboard() { return g_Leaderboard; }

}  // namespace StatsReplies
