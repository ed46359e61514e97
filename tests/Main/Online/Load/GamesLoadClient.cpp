// A client of the asynchronous games' load test: the game's own games and turn requests, sent as
// ServerMan's operations over the real libcurl connection, for a run of the service's fixture
// accounts, switching between their sign-ins. Fixture accounts 1 to total/2 each start a
// friendly game against account total/2 + 1 + (n + 3) % (total/2), which confirms it once the
// game shows in its list with player 1's first turn in (the service confirms nothing before);
// then the two take turns until the game's tenth turn, player 1 moving first. An account on its turn fetches the opponent's turn, then sends its own (a turn
// blob of 2,000 to 60,000 bytes), the game's summary and a fresh list in one go, as the match
// does after a turn; after the tenth turn player 1 ends the game (its winner follows player
// 1's account number: itself, player 2, or none) and completes it at once. An account whose
// game has left its list of current games is through; then each reads its previous games and
// its statistics.
//
// Prints "game <id> <player 1> <player 2>" for each game started, "confirmed <id> <GUID> <flag>",
// "seen <GUID> <game> <type> <turns> <player to move> <player 1> <player 2>" for each entry of
// each list an account got, "sent <GUID> <game> <turn> <size> <hash>" and "got <GUID> <game>
// <turn> <size> <hash>" for each turn (bytes as their FNV-1a hash), "ended <game> <winner>",
// "previous <GUID> <game> <type> <turns> <winner> <opponent>", "stats <GUID> <won> <lost>
// <drawn> <friendly> <turns>", "-" for an empty GUID, what went wrong, "ring <dropped>
// <most queued>" and a last line "done: N of M accounts"; the exit code is 0 when every account
// came through.
//
//   GamesLoadClient --config FILE [--config2 FILE] --first N --accounts N --total N --tag NAME
//
// With --config2 (a second web service on the same database) the account's requests alternate
// between the two services: each batch of operations goes to the other one than the last.
#include <sched.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "VunksVUD/Online/TurnRequests.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "XBase/ZelClass.h"

namespace {

constexpr int32_t kTurns = 10;
constexpr int32_t kTheme = 3;
constexpr int32_t kSmallestTurn = 2000, kLargestTurn = 60000;
// An account that has polled its list this often in a row without the game moving on fails, so
// that a lost turn ends the run instead of leaving both players waiting.
constexpr int kMaxIdlePolls = 5000;

ServerMan* g_Server = nullptr;
uint32_t g_MostQueued = 0;
// The two services' configurations when the requests alternate between them.
std::vector<OnlineServiceConfig> g_Services;
size_t g_NextService = 0;

// The logic thread's loop: ServerMan's update (the channel, the pool, one queued operation)
// until done() holds; the replies come in on the network thread.
template <class Done>
void PumpUntil(Done done) {
  while (!done()) {
    g_Server->LogicUpdate(20);
    g_MostQueued = std::max(g_MostQueued, g_Server->GetQueuedCount());
    sched_yield();
  }
}

// Until every operation sent or queued has ended; the operations queued since the last call go
// to the next of the alternating services (they are sent from within the pump).
void PumpUntilIdle() {
  if (!g_Services.empty()) SetOnlineServiceConfig(g_Services[g_NextService++ % g_Services.size()]);
  PumpUntil([] { return !g_Server->IsBusy(); });
}

// The GUID the service gives fixture account n.
std::string FixtureGuid(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", static_cast<unsigned>(n));
  return text;
}
std::string FixtureName(int n) { return "g" + std::to_string(n); }
std::string OrDash(const char* text) { return text && text[0] ? text : "-"; }

std::string Hash(const uint8_t* bytes, size_t size) {
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
  return hex;
}

// A turn blob of 2,000 to 60,000 bytes: "ALL ", its total size at offset 12, the rest any bytes
// (separators and zeros among them).
std::vector<uint8_t> MakeTurn(std::mt19937& random) {
  const uint32_t size = kSmallestTurn + static_cast<uint32_t>(random() % (kLargestTurn - kSmallestTurn + 1));
  std::vector<uint8_t> blob(size);
  for (uint8_t& b : blob) b = static_cast<uint8_t>(random());
  std::memcpy(blob.data(), "ALL ", 4);
  std::memcpy(blob.data() + 12, &size, sizeof size);
  return blob;
}

// Signs in with the fixture account's password; its record (with the token) in out.
bool SignIn(int n, ServerAccountRecord& out) {
  ServerAccountRecord record;
  std::memset(&record, 0, sizeof record);
  std::snprintf(record.Email, sizeof record.Email, "%s@example.invalid", FixtureName(n).c_str());
  std::snprintf(record.Password, sizeof record.Password, "pw-%s-load", FixtureName(n).c_str());
  if (!StartLogIn(record, ZelPtr<FrontEndCallback>())) return false;
  const int32_t slot = GetSignInSlot();
  PumpUntil([slot] { return g_pOnlineRequestHandler->GetState(slot) == OnlineRequestHandler::kStateIdle; });
  if (g_pOnlineRequestHandler->GetResult(slot) != OnlineRequestHandler::kResultSucceeded ||
      !GetChannelAccount().Valid || GetChannelAccount().ResultCode != 0 || FixtureGuid(n) != GetChannelAccount().Guid)
    return false;
  out = GetChannelAccount();
  return true;
}

struct Account {
  int n = 0;
  std::string guid;
  ServerAccountRecord record{};
  bool first = false;  // player 1: starts the game and ends it
  std::string opponent;
  int32_t game = 0;
  int32_t known = 0;  // the turns this account has sent or fetched
  enum Phase { kStarting, kPlaying, kThrough, kFailed } phase = kStarting;
  int idle = 0;
  std::vector<uint8_t> turn, summary;  // alive until their operations have gone
};

void Fail(Account& a, const char* what) {
  if (a.phase != Account::kFailed) std::printf("account %d: %s\n", a.n, what);
  a.phase = Account::kFailed;
}

// The list of current games: each entry printed; the entry of the account's game (or, while it
// waits for its game, of a game player 1 of which is its opponent) or null.
const CurrentGameEntry* ReadList(Account& a) {
  const CurrentGamesList* list = nullptr;
  if (!g_Server->GetCurrentGames(&list) || !list || GetLastRequestResult() != kChannelSucceeded) {
    Fail(a, "the current-games list failed");
    return nullptr;
  }
  const CurrentGameEntry* mine = nullptr;
  for (int32_t i = 0; i < std::clamp(list->count, 0, kMaxListedGames); ++i) {
    const CurrentGameEntry& e = list->entries[i];
    std::printf("seen %s %d %d %d %s %s %s\n", a.guid.c_str(), e.gameId, e.numberA, e.numberD,
                OrDash(e.turnGuid).c_str(), OrDash(e.player1Guid).c_str(), OrDash(e.player2Guid).c_str());
    if (a.game ? e.gameId == a.game : a.opponent == e.player1Guid) mine = &e;
  }
  return mine;
}

// Player 1's game: started against the opponent by GUID.
void Start(Account& a) {
  g_Server->StartFriendlyGame(kTheme, a.opponent.c_str(), ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  const StartGameRecord* start = nullptr;
  if (GetLastRequestResult() != kChannelSucceeded || !g_Server->GetStartedGame(&start) || !start ||
      start->gameId <= 0 || start->flag != 0)
    return Fail(a, "the start failed");
  a.game = start->gameId;
  a.phase = Account::kPlaying;
  std::printf("game %d %s %s\n", a.game, a.guid.c_str(), a.opponent.c_str());
}

// Player 2 confirms the game it found in its list.
void Confirm(Account& a, int32_t game) {
  g_Server->ConfirmGame(game, ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  const StartGameRecord* start = nullptr;
  if (GetLastRequestResult() != kChannelSucceeded || !g_Server->GetStartedGame(&start) || !start)
    return Fail(a, "the confirmation failed");
  std::printf("confirmed %d %s %d\n", start->gameId, a.guid.c_str(), start->flag);
  if (start->gameId != game || start->flag != 1) return Fail(a, "the confirmation was refused");
  a.game = game;
  a.phase = Account::kPlaying;
}

// The opponent's turn of the given number.
bool Fetch(Account& a, int32_t number) {
  g_Server->RequestTurnData(a.game, ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  const TurnDataRecord* record = nullptr;
  if (g_Server->GetTurnDataResult() != kChannelSucceeded || !g_Server->GetTurnData(&record) || !record ||
      record->gameNumber != a.game) {
    Fail(a, "a turn fetch failed");
    return false;
  }
  const int32_t length = std::clamp(record->length, 0, kMaxTurnBytes);
  std::printf("got %s %d %d %d %s\n", a.guid.c_str(), a.game, number, length,
              Hash(record->buffer, static_cast<size_t>(length)).c_str());
  a.known = number;
  return true;
}

// The account's next turn, the summary after it and a fresh list, queued at once; the list read.
void SendTurn(Account& a, std::mt19937& random) {
  const int32_t number = a.known + 1;
  a.turn = MakeTurn(random);
  a.summary.assign(kMetaSummaryBytes, 0);
  for (uint8_t& b : a.summary) b = static_cast<uint8_t>(random());
  const int32_t winning = static_cast<int32_t>(random() % 3) - 1;
  std::printf("sent %s %d %d %zu %s\n", a.guid.c_str(), a.game, number, a.turn.size(),
              Hash(a.turn.data(), a.turn.size()).c_str());
  const bool queued = g_Server->SendTurnData(a.game, a.turn.data(), winning, number) &&
                      g_Server->SendTurnMeta(a.game, a.summary.data(), kMetaSummaryBytes) &&
                      g_Server->RequestCurrentGames(ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  if (!queued) return Fail(a, "a turn's operations were dropped");
  a.known = number;
  ReadList(a);
}

// Player 1 after the last turn: the result (by its account number) and the completion at once.
void End(Account& a) {
  const std::string winner = a.n % 3 == 0 ? a.guid : a.n % 3 == 1 ? a.opponent : std::string();
  const bool queued = g_Server->EndGame(a.game, winner.c_str()) && g_Server->CompleteGame(a.game);
  PumpUntilIdle();
  if (!queued || GetLastRequestResult() != kChannelSucceeded) return Fail(a, "the end of the game failed");
  std::printf("ended %d %s\n", a.game, OrDash(winner.c_str()).c_str());
  // A completion the service did not take would leave the game listed.
  g_Server->RequestCurrentGames(ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  if (ReadList(a)) return Fail(a, "the completed game is still listed");
  if (a.phase != Account::kFailed) a.phase = Account::kThrough;
}

// One step of an account: its list, and what its turn asks for.
void Step(Account& a, std::mt19937& random) {
  GetChannelAccount() = a.record;
  if (a.first && a.phase == Account::kStarting) return Start(a);
  g_Server->RequestCurrentGames(ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  const CurrentGameEntry* entry = ReadList(a);
  if (a.phase == Account::kFailed) return;
  if (!entry) {
    // Player 2 waits for its game to show; once it has had its last turn, the game leaving the
    // list ends it.
    if (a.phase == Account::kPlaying && (a.first || a.known == kTurns)) {
      if (a.first) return Fail(a, "the game left the list before its end");
      a.phase = Account::kThrough;
    } else if (++a.idle > kMaxIdlePolls) {
      Fail(a, "the game never showed");
    }
    return;
  }
  if (a.phase == Account::kStarting) {
    // Player 2 takes the game up once player 1's first turn is in.
    if (entry->numberD >= 1) return Confirm(a, entry->gameId);
    if (++a.idle > kMaxIdlePolls) Fail(a, "the first turn never came");
    return;
  }
  const int32_t turns = entry->numberD;
  if (!IsUserGuid(entry->turnGuid)) {
    if (++a.idle > kMaxIdlePolls) Fail(a, "the opponent never moved");
    return;
  }
  a.idle = 0;
  if (turns < a.known) return Fail(a, "a turn sent was not kept");
  if (turns > a.known && !Fetch(a, turns)) return;
  if (turns < kTurns) return SendTurn(a, random);
  if (a.first) End(a);
}

// The previous games and the statistics of an account that came through.
void Report(Account& a) {
  GetChannelAccount() = a.record;
  g_Server->RequestPreviousGames(ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  const PreviousGamesList* previous = nullptr;
  if (GetLastRequestResult() != kChannelSucceeded || !g_Server->GetPreviousGames(&previous) || !previous)
    return Fail(a, "the previous-games list failed");
  for (int32_t i = 0; i < std::clamp(previous->count, 0, kMaxListedGames); ++i) {
    const PreviousGameEntry& e = previous->entries[i];
    std::printf("previous %s %d %d %d %s %s\n", a.guid.c_str(), e.gameId, e.numberA, e.turns,
                OrDash(e.player1Guid).c_str(), OrDash(e.player2Guid).c_str());
  }
  const bool asked = g_Server->RequestPlayerStats(a.guid.c_str(), ZelPtr<FrontEndCallback>());
  PumpUntilIdle();
  const PlayerStatsReply* stats = nullptr;
  if (!asked || !GetPlayerStatsReply(&stats) || !stats || stats->resultCode != 0)
    return Fail(a, "the statistics failed");
  std::printf("stats %s %d %d %d %d %d\n", a.guid.c_str(), stats->counters[0], stats->counters[1], stats->counters[2],
              stats->counters[3], stats->counters[4]);
}

int Usage() {
  std::fprintf(stderr, "usage: GamesLoadClient --config FILE [--config2 FILE] --first N --accounts N --total N --tag NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config, config2, tag;
  int first = 0, accounts = 0, total = 0;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    const std::string_view option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--config")
      config = value;
    else if (option == "--config2")
      config2 = value;
    else if (option == "--tag")
      tag = value;
    else if (option == "--first")
      first = std::atoi(value);
    else if (option == "--accounts")
      accounts = std::atoi(value);
    else if (option == "--total")
      total = std::atoi(value);
    else
      return Usage();
  }
  if (config.empty() || tag.empty() || first < 1 || accounts < 1 || total < first + accounts - 1 ||
      total < 2 || total % 2 != 0)
    return Usage();
  SetOnlineServiceConfigPath(config);
  if (!GetOnlineServiceConfig().valid) {
    std::fprintf(stderr, "GamesLoadClient: no usable configuration in %s\n", config.c_str());
    return 1;
  }
  if (!config2.empty()) {
    g_Services.push_back(GetOnlineServiceConfig());
    SetOnlineServiceConfigPath(config2);
    if (!GetOnlineServiceConfig().valid) {
      std::fprintf(stderr, "GamesLoadClient: no usable configuration in %s\n", config2.c_str());
      return 1;
    }
    g_Services.push_back(GetOnlineServiceConfig());
  }
  SaveManager::SetGameDataHooks(nullptr, nullptr);
  if (SaveManager::GetInstance()->Load() < 0) return 1;
  InitAccountRequests();
  StartReachabilityMonitor();
  // No screens here: the operations' callbacks are empty and the front end counts as running,
  // so that ServerMan sends what waits in its ring.
  OnlineFrontEnd::SetRunningQuery([] { return true; });
  ZelIUnknown* made = ZelFactory<ServerMan>(ServerMan::StaticClass());
  ZelPtr<ServerMan> server(made ? static_cast<ServerMan*>(static_cast<IXSerializable*>(made)) : nullptr);
  if (!server) return 1;
  g_Server = server.Get();

  std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(tag)));
  const int half = total / 2;
  std::vector<Account> all(static_cast<size_t>(accounts));
  for (int i = 0; i < accounts; ++i) {
    Account& a = all[static_cast<size_t>(i)];
    a.n = first + i;
    a.guid = FixtureGuid(a.n);
    a.first = a.n <= half;
    for (int p = 1; p <= half; ++p) {
      const int second = half + 1 + (p + 3) % half;  // player 2 of player p's game
      if (a.first && p == a.n) a.opponent = FixtureGuid(second);
      if (!a.first && second == a.n) a.opponent = FixtureGuid(p);
    }
    if (!SignIn(a.n, a.record)) Fail(a, "the sign-in failed");
  }

  auto playing = [&all] {
    return std::any_of(all.begin(), all.end(), [](const Account& a) {
      return a.phase == Account::kStarting || a.phase == Account::kPlaying;
    });
  };
  while (playing()) {
    for (Account& a : all)
      if (a.phase == Account::kStarting || a.phase == Account::kPlaying) Step(a, random);
    std::fflush(stdout);
  }
  for (Account& a : all)
    if (a.phase == Account::kThrough) Report(a);

  for (Account& a : all) ServerMan::Wipe(&a.record, sizeof a.record);
  const int through = static_cast<int>(
      std::count_if(all.begin(), all.end(), [](const Account& a) { return a.phase == Account::kThrough; }));
  std::printf("ring %u %u\n", g_Server->GetRefusedOperationCount(), g_MostQueued);
  std::printf("done: %d of %d accounts\n", through, accounts);
  std::fflush(stdout);
  CancelAllRequests();
  g_Server = nullptr;
  server = ZelPtr<ServerMan>();
  StopReachabilityMonitor();
  StopNetworkThread();
  return through == accounts ? 0 : 1;
}
