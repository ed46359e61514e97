/*
 * Keeps the player's scores in the settings store and sends those not yet taken to the web
 * service, and works out a new rating after an asynchronous game. SubmitScore writes a better
 * score to the store, LogicUpdate later sends what is stored as one text batch, and OnBatchDone
 * sets the accepted scores back to 0. A rating update is a chain of four requests, each started by
 * the reply to the one before: own statistics, opponent's statistics, own rating, opponent's
 * rating. The new rating then goes out through SubmitScore like other scores. A generation number
 * ties each reply to its chain, and a list of rated games in the store keeps a game from being
 * rated twice.
 */
#include "VunksVUD/Online/LeaderboardsMan.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(LeaderboardsMan, "LeaderboardsMan", CLSID_LeaderboardsMan, &g_VunksVUDUnit, 0);
XServiceClass LeaderboardsMan::s_Class(&s_LeaderboardsMan_Record, Service::StaticClass(), &ZelFactory<LeaderboardsMan>);

namespace {

constexpr uint32_t kUpdateMs = 20;

// The game-centre categories, by board.
constexpr const char* kCategories[LeaderboardsMan::kNumBoards] = {
    "beachbodycountOSX",  "FarmbodycountOSX",  "gardenbodycountOSX", "sewerbodycountOSX",
    "beachcampaignOSX",   "farmcampaignOSX",   "gardencampaignOSX",  "sewercampaignOSX",
    "rankyrankOSX",       "junkyardbodycountOSX", "junkyardcampaignOSX"};

// Rating: a player with one game is rated from this; games up to the limit are a newcomer's.
constexpr int32_t kFirstGameRating = 1000;
constexpr uint32_t kNewcomerGames = 10;
// A score request whose reply code has this bit set did not succeed.
constexpr int32_t kScoreCodeFailBit = 0x80;

// Board 8 with "leaderboard_%d_score" gives "leaderboard_8_score". The format must take exactly
// one int; a result longer than 47 characters would be cut.
std::string Key(const char* format, uint32_t board) {
  char key[48];
  std::snprintf(key, sizeof key, format, static_cast<int>(board));
  return key;
}

// The store has to exist before a score or a rated game is read or written through this reference.
SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }

// Reads a key, creating it with 0 first when absent.
uint32_t ReadCreating(const std::string& key) { return Store().GetUIntCreating(key.c_str()); }

// A GUID field of a reply record, cut at its terminator or at the field's end.
std::string FieldText(const char* field, size_t bytes) { return std::string(field, strnlen(field, bytes)); }

// A game id as the match helper keeps it (decimal text); 0 for anything else.
int32_t ParseGameId(const char* text) {
  // The whole text must be a positive number that fits 32 bits: "123" gives 123, while "12a", "-5"
  // and "" give 0, which Start treats as no game.
  if (!text || !*text) return 0;
  // strtol sets errno on overflow but does not clear it, so an old error would make a good id look
  // bad.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || !end || *end != '\0' || value <= 0 || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

using StepCallback = GenericCallback::OneParam<LeaderboardsMan, uint32_t>;

}  // namespace

// The static methods reach the object through this pointer and do without it when it is null.
LeaderboardsMan::LeaderboardsMan() { s_Instance = this; }

LeaderboardsMan::~LeaderboardsMan() {
  // Callbacks still queued hold this object's address, so they must be gone before it is.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // A newer instance may have taken the pointer over; it is then left alone.
  if (s_Instance == this) s_Instance = nullptr;
}

// At birth the base service goes first and OnStart runs only if it succeeded; at death OnStop runs
// before the base class handles the message.
int32_t LeaderboardsMan::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    OnStart();
    return 0;
  }
  if (msg && msg->type == kMsgTaskDeath) OnStop();
  return Service::HandleMessage(msg);
}

void LeaderboardsMan::OnStart() {
  // Just the marks are reset. The scores live in the store, and LogicUpdate marks their boards
  // again when it collects them.
  for (uint8_t& mark : m_Pending) mark = 0;
}

// ---- Scores ----------------------------------------------------------------------------------------

bool LeaderboardsMan::Replaces(uint32_t board, uint32_t stored, uint32_t score) {
  // A stored 0 means no score yet. The rating board takes each new value, because a rating can
  // also fall.
  if (stored == 0 || board == kRatingBoard) return true;
  // On the campaign boards the smaller score wins: 9 replaces 12 there, while on a body count
  // board 12 replaces 9.
  const bool lowerIsBetter = (board >= kCampaignBeach && board <= kCampaignSewer) || board == kCampaignJunkyard;
  return lowerIsBetter ? score < stored : score > stored;
}

const char* LeaderboardsMan::GetGameCenterCategory(uint32_t board) {
  return board < kNumBoards ? kCategories[board] : nullptr;
}

// Each board has two stored copies, judged separately. OnBatchDone resets the first to 0 after an
// upload but not the second, so with copies of 0 and 80 a new score of 50 is stored in the first
// alone. Works without an instance too: the score is then stored and no send time is set.
void LeaderboardsMan::SubmitScore(uint32_t board, uint32_t score) {
  if (board >= kNumBoards) return;
  SaveDictionaryStore& store = Store();
  LeaderboardsMan* self = GetInstance();
  bool written = false;
  const std::string web = Key("leaderboard_%d_score", board);
  if (Replaces(board, ReadCreating(web), score)) {
    store.SetUInt(web.c_str(), score, false);
    if (self) self->m_Pending[board] = 1;
    written = true;
  }
  const std::string bridge = Key("GCleaderboard_%d_score", board);
  if (Replaces(board, ReadCreating(bridge), score)) {
    store.SetUInt(bridge.c_str(), score, false);
    written = true;
  }
  // A score that beat neither copy causes no save and does not put off the next batch.
  if (!written) return;
  (void)store.Save();
  // A burst of scores goes out together, once it has settled.
  if (self) self->m_NextSubmitTime = self->m_Now + self->m_SubmitInterval;
}

// Lists board and score pairs as one comma-separated text: 120 on board 0 and 1015 on board 8 give
// "0,120,8,1015". Boards holding 0 are left out, and no scores at all give an empty text.
std::string LeaderboardsMan::BuildBatch() {
  std::string batch;
  for (uint32_t board = 0; board < kNumBoards; ++board) {
    const uint32_t score = ReadCreating(Key("leaderboard_%d_score", board));
    if (score == 0) continue;
    batch += std::to_string(board) + "," + std::to_string(score) + ",";
  }
  if (!batch.empty()) batch.pop_back();
  return batch;
}

uint32_t LeaderboardsMan::LogicUpdate(uint32_t timeMs) {
  Service::LogicUpdate(timeMs);
  // Kept for SubmitScore, which is given no time of its own and counts its delay from here.
  m_Now = timeMs;
  if (m_SubmitInFlight || timeMs < m_NextSubmitTime) return kUpdateMs;
  // Set before the checks below, so that being signed out or having nothing to send costs one look
  // per interval and not one per update.
  m_NextSubmitTime = timeMs + m_SubmitInterval;
  ServerMan* server = ServerMan::GetInstance();
  if (!server || !server->IsLoggedIn()) return kUpdateMs;
  // The scores of the batch are remembered, so that one stored meanwhile stays waiting.
  for (uint32_t board = 0; board < kNumBoards; ++board) {
    // Reading the store and not the marks also picks up scores left from an earlier run.
    m_Sent[board] = ReadCreating(Key("leaderboard_%d_score", board));
    if (m_Sent[board]) m_Pending[board] = 1;
  }
  const std::string batch = BuildBatch();
  if (batch.empty()) return kUpdateMs;
  // Must be set before the call: a dropped batch runs OnBatchDone at once, which clears the flag.
  // Set afterwards, it would stay 1 and hold back every later batch.
  m_SubmitInFlight = 1;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "\nSubmitting Scores To leaderBoards: %s", batch.c_str());
  if (!server->SubmitScores(batch.c_str(), GenericCallback::ZeroParam<LeaderboardsMan>::Make(&LeaderboardsMan::OnBatchDone, this))) {
    // Dropped: its callback comes at once and is taken as the failure it is.
    ZelLogText(kZelLogUnit, kZelLogWarning, "LeaderboardsMan: the batch could not be queued\n");
    for (uint32_t& sent : m_Sent) sent = 0;
  }
  return kUpdateMs;
}

void LeaderboardsMan::OnBatchDone() {
  ServerMan* server = ServerMan::GetInstance();
  // Only a batch the web service took is cleared: a refused, failed or abandoned one keeps its
  // scores for the next.
  if (server && server->GetLastRequestResult() == static_cast<uint32_t>(kChannelSucceeded)) {
    for (uint32_t board = 0; board < kNumBoards; ++board) {
      if (!m_Sent[board]) continue;
      const std::string key = Key("leaderboard_%d_score", board);
      // A score that changed while the batch was under way is kept: if 100 was sent and 130 is
      // stored now, 130 goes out with the next batch.
      if (ReadCreating(key) != m_Sent[board]) continue;
      Store().SetUInt(key.c_str(), 0, false);
      (void)Store().Save();
      m_Pending[board] = 0;
    }
  }
  // Runs after success and failure alike, so that LogicUpdate can send again at its next due time.
  for (uint32_t& sent : m_Sent) sent = 0;
  m_SubmitInFlight = 0;
}

bool LeaderboardsMan::RequestLeaderboard(int32_t board, uint32_t filter, const ZelPtr<FrontEndCallback>& callback,
                                         int32_t start, int32_t count) {
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return false;
  LeaderboardPage page;
  page.start = start;
  page.count = count;
  return server->RequestLeaderboard(board, filter, callback, page);
}

// ---- The rating ------------------------------------------------------------------------------------

void LeaderboardsMan::StartRatingUpdate(bool won, const char* gameId) {
  // Looks up the two players of the game in the fetched list of current games. When the id is bad
  // or the game is not listed, both GUIDs stay empty and Start ends the update as failed.
  LeaderboardsMan* self = GetInstance();
  if (!self) return;
  const int32_t id = ParseGameId(gameId);
  std::string guid1, guid2;
  const ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* games = nullptr;
  if (id != 0 && server && server->GetCurrentGames(&games) && games) {
    // The count is held to 0 to kMaxListedGames, so the loop stays inside the array whatever the
    // record says.
    const int32_t count = std::min<int32_t>(std::max<int32_t>(games->count, 0), kMaxListedGames);
    for (int32_t i = 0; i < count; ++i) {
      const CurrentGameEntry& entry = games->entries[i];
      if (entry.gameId != id) continue;
      // Copied: a refreshed list may overwrite the reply while the chain runs.
      guid1 = FieldText(entry.player1Guid, sizeof entry.player1Guid);
      guid2 = FieldText(entry.player2Guid, sizeof entry.player2Guid);
      break;
    }
  }
  self->Start(won, id, guid1, guid2);
}

void LeaderboardsMan::StartRatingUpdateForPlayers(bool won, int32_t gameId, const char* guid1, const char* guid2) {
  if (LeaderboardsMan* self = GetInstance()) self->Start(won, gameId, guid1 ? guid1 : "", guid2 ? guid2 : "");
}

void LeaderboardsMan::Start(bool won, int32_t gameId, const std::string& guid1, const std::string& guid2) {
  // One game is rated once: by its last turn played here or by its result from the web service,
  // whichever comes first.
  if (gameId != 0 && (IsGameRated(gameId) || (m_Rating.gameId == gameId && (m_Rating.state == kRatingStarted ||
                                                                             m_Rating.state == kRatingWaiting)))) {
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "LeaderboardsMan: game %d is rated already\n", static_cast<int>(gameId));
    return;
  }
  // Replies to an earlier chain carry the old number and are ignored from here on.
  ++m_Generation;
  ++m_RatingStarts;
  const bool resultAvailable = m_Rating.resultAvailable;
  m_Rating = RatingRecord();
  m_Rating.resultAvailable = resultAvailable;
  m_Rating.won = won;
  m_Rating.gameId = gameId;
  m_Rating.state = kRatingStarted;
  const ServerMan* server = ServerMan::GetInstance();
  const std::string user = server ? server->GetUserGuid() : "";
  // If the first GUID is not the user's, the second is taken as the user's for now; the comparison
  // further down rejects the game when that is wrong too.
  const bool firstIsOwn = guid1 == user;
  m_Rating.ownGuid = firstIsOwn ? guid1 : guid2;
  m_Rating.opponentGuid = firstIsOwn ? guid2 : guid1;
  if (gameId == 0 || m_Rating.ownGuid.empty() || m_Rating.opponentGuid.empty()) {
    Fail("the game is not in the list of current games");
    return;
  }
  // A game of two other players would rate them on the user's board.
  if (user.empty() || m_Rating.ownGuid != user) {
    Fail("the user plays no part in the game");
    return;
  }
  if (!RequestStats(m_Rating.ownGuid, &LeaderboardsMan::OnOwnStats)) Fail("the statistics could not be asked for");
}

// Ends the chain without marking the game as rated, so a later start for the same game is let
// through.
void LeaderboardsMan::Fail(const char* why) {
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "LeaderboardsMan: no rating update: %s\n", why);
  // A reply still on its way belongs to an ended chain.
  ++m_Generation;
  m_Rating.state = kRatingFailed;
  m_Rating.resultAvailable = false;
}

bool LeaderboardsMan::RequestStats(const std::string& guid, void (LeaderboardsMan::*step)(uint32_t)) {
  ServerMan* server = ServerMan::GetInstance();
  // The current generation travels with the callback, and the step compares it when the reply
  // comes.
  return server && server->RequestPlayerStats(guid.c_str(), StepCallback::Make(step, this, m_Generation));
}

// The slot names this request among the pooled ones; the step needs it to read the result, so it
// is kept in the rating record. A negative slot means the request was not made.
bool LeaderboardsMan::RequestScore(const std::string& guid, int32_t& slot, void (LeaderboardsMan::*step)(uint32_t)) {
  ServerMan* server = ServerMan::GetInstance();
  slot = server ? server->RequestLeaderboardScore(static_cast<int32_t>(kRatingBoard), guid.c_str(),
                                                  StepCallback::Make(step, this, m_Generation))
                : -1;
  return slot >= 0;
}

// The number of games is the sum of the three counters, so counters of 4, 3 and 1 give 8. A
// negative counter or a sum above kMaxGames rejects the whole reply, and games is then left
// unchanged.
bool LeaderboardsMan::ReadGames(uint32_t& games) {
  ServerMan* server = ServerMan::GetInstance();
  const PlayerStatsReply* stats = nullptr;
  // A failed request leaves the record of an earlier one: it is never taken for this player's.
  if (!server || server->GetLastRequestResult() != static_cast<uint32_t>(kChannelSucceeded)) return false;
  if (!server->GetPlayerStatsReply(&stats) || !stats || stats->resultCode < 0) return false;
  int64_t sum = 0;
  for (int i = 0; i < 3; ++i) {
    if (stats->counters[i] < 0) return false;
    sum += stats->counters[i];
  }
  if (sum > kMaxGames) return false;
  games = static_cast<uint32_t>(sum);
  return true;
}

bool LeaderboardsMan::ReadRating(int32_t slot, int32_t& rating) {
  ServerMan* server = ServerMan::GetInstance();
  if (!server || server->GetRequestResult(slot) != ServerMan::kPooledSucceeded) return false;
  // The transfer can succeed while the reply itself reports a failure, so both are checked.
  if (server->GetRequestReplyCode(slot) & kScoreCodeFailBit) return false;
  const float value = server->GetRequestFloat(slot);
  // The range is checked before the cast, because converting a float that does not fit an int32_t
  // is undefined. The cast drops the fraction: 1015.7 becomes 1015.
  if (!std::isfinite(value) || value < 0.0f || value > static_cast<float>(kMaxRating)) return false;
  rating = static_cast<int32_t>(value);
  return true;
}

void LeaderboardsMan::OnOwnStats(uint32_t generation) {
  // A reply for a chain that has ended or been replaced must not write into the present record.
  if (generation != m_Generation) return;
  if (!ReadGames(m_Rating.ownGames)) return Fail("the player's statistics did not come");
  m_Rating.state = kRatingWaiting;
  if (!RequestStats(m_Rating.opponentGuid, &LeaderboardsMan::OnOpponentStats))
    Fail("the opponent's statistics could not be asked for");
}

void LeaderboardsMan::OnOpponentStats(uint32_t generation) {
  if (generation != m_Generation) return;
  if (!ReadGames(m_Rating.opponentGames)) return Fail("the opponent's statistics did not come");
  m_Rating.state = kRatingWaiting;
  // A seasoned player is not rated against a newcomer.
  if (m_Rating.opponentGames <= kNewcomerGames && m_Rating.ownGames > kNewcomerGames) {
    ZelLogText(kZelLogUnit, kZelLogInfo, "LeaderboardsMan: no rating change against a newcomer\n");
    ++m_Generation;
    m_Rating.state = kRatingDone;
    // The game counts as dealt with although no rating changed, so a second report of it does not
    // start the chain again.
    MarkGameRated(m_Rating.gameId);
    return;
  }
  if (!RequestScore(m_Rating.ownGuid, m_Rating.ownScoreSlot, &LeaderboardsMan::OnOwnScore))
    Fail("the player's rating could not be asked for");
}

void LeaderboardsMan::OnOwnScore(uint32_t generation) {
  if (generation != m_Generation) return;
  if (!ReadRating(m_Rating.ownScoreSlot, m_Rating.ownRating)) return Fail("the player's rating did not come");
  m_Rating.state = kRatingWaiting;
  if (!RequestScore(m_Rating.opponentGuid, m_Rating.opponentScoreSlot, &LeaderboardsMan::OnOpponentScore))
    Fail("the opponent's rating could not be asked for");
}

// Last step, an Elo calculation. Two players at 1000 each have an expectation of 0.5, so with a
// factor of 32 a win gives 1016 and a loss 984. At 1200 against 1000 the expectation is about
// 0.76, so with a factor of 16 a win adds about 3.8 and a loss takes about 12.2.
void LeaderboardsMan::OnOpponentScore(uint32_t generation) {
  if (generation != m_Generation) return;
  if (!ReadRating(m_Rating.opponentScoreSlot, m_Rating.opponentRating)) return Fail("the opponent's rating did not come");
  // The chain is complete; a repeated reply would no longer match.
  ++m_Generation;
  // After a first game the rating read from the board is replaced by the starting value, for
  // either player.
  if (m_Rating.ownGames == 1) m_Rating.ownRating = kFirstGameRating;
  if (m_Rating.opponentGames == 1) m_Rating.opponentRating = kFirstGameRating;
  const float own = static_cast<float>(m_Rating.ownRating);
  const float opponent = static_cast<float>(m_Rating.opponentRating);
  const float qa = std::pow(10.0f, own / 400.0f);
  const float qb = std::pow(10.0f, opponent / 400.0f);
  float expected = qa / (qa + qb);
  // Far apart ratings overflow the powers: the same expectation in a form that cannot.
  if (!std::isfinite(expected)) expected = 1.0f / (1.0f + std::pow(10.0f, (opponent - own) / 400.0f));
  // The factor shrinks with experience: up to 15 games 32, from 16 to 30 games 24, from 31 games
  // 16.
  const float k = m_Rating.ownGames < 16 ? 32.0f : m_Rating.ownGames < 31 ? 24.0f : 16.0f;
  float rating = own + k * ((m_Rating.won ? 1.0f : 0.0f) - expected);
  // Keeps the value in range for the unsigned cast below; a negative rating could not be
  // converted.
  rating = std::min(std::max(rating, 0.0f), static_cast<float>(kMaxRating));
  m_Rating.newRating = rating;
  // Taken after the limits, so it is the change that really happened: a player at 5 who would lose
  // 16 ends at 0 with a change of -5.
  m_Rating.ratingChange = rating - own;
  // The board gets the whole number while the record keeps the fraction.
  SubmitScore(kRatingBoard, static_cast<uint32_t>(rating));
  m_Rating.state = kRatingDone;
  m_Rating.resultAvailable = true;
  MarkGameRated(m_Rating.gameId);
}

// Withdraws the result by its flag alone; the change and the new rating can still be read.
void LeaderboardsMan::ClearRatingResult() {
  if (LeaderboardsMan* self = GetInstance()) self->m_Rating.resultAvailable = false;
}
bool LeaderboardsMan::HasRatingResult() {
  const LeaderboardsMan* self = GetInstance();
  return self && self->m_Rating.resultAvailable;
}
float LeaderboardsMan::GetRatingChange() {
  const LeaderboardsMan* self = GetInstance();
  return self ? self->m_Rating.ratingChange : 0.0f;
}
float LeaderboardsMan::GetNewRating() {
  const LeaderboardsMan* self = GetInstance();
  return self ? self->m_Rating.newRating : 0.0f;
}

void LeaderboardsMan::SetRatingResultForTest(bool available, float change, float newRating) {
  m_Rating.resultAvailable = available;
  m_Rating.ratingChange = change;
  m_Rating.newRating = newRating;
}

// ---- The games rated -------------------------------------------------------------------------------

std::string LeaderboardsMan::RatedGamesKey() const {
  // The user's GUID is part of the key, so each user on a device has a separate list.
  const ServerMan* server = ServerMan::GetInstance();
  return std::string(server ? server->GetUserGuid() : "") + "_RatedGames";
}

// Reads the ids back from comma-separated text, oldest first. Numbers outside 1 to INT32_MAX are
// skipped, and reading stops where no number can be found: "7,0,12,x" gives 7 and 12.
std::vector<int32_t> LeaderboardsMan::RatedGames() const {
  std::vector<int32_t> ids;
  const XString text = Store().GetDataBuffer(RatedGamesKey().c_str());
  const char* p = text.c_str();
  while (p && *p) {
    char* end = nullptr;
    const long id = std::strtol(p, &end, 10);
    // Without this stop the loop would stay at the same character for ever.
    if (end == p) break;
    if (id > 0 && id <= INT32_MAX) ids.push_back(static_cast<int32_t>(id));
    p = *end == ',' ? end + 1 : end;
    // Drops the oldest id as soon as there is one too many, so a long stored text cannot make the
    // list grow.
    if (ids.size() > kRatedGamesKept) ids.erase(ids.begin());
  }
  return ids;
}

bool LeaderboardsMan::IsGameRated(int32_t gameId) const {
  for (const int32_t id : RatedGames())
    if (id == gameId) return true;
  return false;
}

void LeaderboardsMan::MarkGameRated(int32_t gameId) {
  if (gameId == 0) return;
  std::vector<int32_t> ids = RatedGames();
  ids.push_back(gameId);
  // The newest ids are kept: with one more than kRatedGamesKept, writing starts at index 1 and the
  // oldest id falls out.
  const size_t first = ids.size() > kRatedGamesKept ? ids.size() - kRatedGamesKept : 0;
  std::string text;
  for (size_t i = first; i < ids.size(); ++i) {
    if (!text.empty()) text += ',';
    text += std::to_string(ids[i]);
  }
  Store().SetString(RatedGamesKey().c_str(), text.c_str(), false);
  (void)Store().Save();
}
