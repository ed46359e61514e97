// A client of the player's world load test: the game's own requests over the real libcurl
// connection for a run of the service's fixture accounts, switching between their sign-ins.
// Each account signs in once with its password; then, for each round, each account in turn
// submits scores to boards 0 and 4, sends a message to a randomly chosen other account, fetches
// its notifications (which acknowledges them), deletes every message it found, and adds or
// removes a friend. With --drain it only fetches and deletes until no message is left, and with
// --boards it also reads boards 0 and 4 whole, a page of 28 rows at a time.
//
// Prints "sent <recipient GUID> <hash>" for each message sent, "got <GUID> <hash> <flag>" for
// each message an account found (a message's text only as its FNV-1a hash), "kept <name> <best
// of board 0> <best of board 4>" for each account after its rounds, "row <board> <position>
// <name> <score>" for the boards, what went wrong, and a last line "done: N of M accounts"; the
// exit code is 0 when every account came through every request.
//
//   WorldLoadClient --config FILE [--config2 FILE] --first N --accounts N --total N --rounds N --tag NAME
//                   [--drain] [--boards]
#include <sched.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"

namespace {

// The two services' configurations when the requests alternate between them.
std::vector<OnlineServiceConfig> g_Services;
size_t g_NextService = 0;

// The logic thread's loop: the channel and the pool pumped until done() holds; the replies come
// in on the network thread.
template <class Done>
void PumpUntil(Done done) {
  // The request started since the last call is sent from within the pump: with a second
  // service (--config2, the same database), to the other one than the last.
  if (!g_Services.empty()) SetOnlineServiceConfig(g_Services[g_NextService++ % g_Services.size()]);
  while (!done()) {
    UpdateServerRequests();
    sched_yield();
  }
}

// The GUID the service gives fixture account n.
std::string FixtureGuid(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", static_cast<unsigned>(n));
  return text;
}
std::string FixtureName(int n) { return "w" + std::to_string(n); }

std::string Hash(const std::string& text) {
  uint32_t h = 2166136261u;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[12];
  std::snprintf(hex, sizeof hex, "%08" PRIx32, h);
  return hex;
}

// The channel's request to its end; true when it succeeded.
bool ChannelSucceeded() {
  PumpUntil([] { return GetChannelState() == kChannelDone || GetChannelState() == kChannelFailed; });
  return GetChannelState() == kChannelDone && GetLastRequestResult() == kChannelSucceeded;
}

// A pooled request to its end (read before the pool frees the slot); true when it succeeded
// with a code of 0 or more.
bool SlotSucceeded(int32_t slot) {
  if (slot < 0) return false;
  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  PumpUntil([&] { return pool.GetState(slot) == OnlineRequestHandler::kStateFinished; });
  return pool.GetResult(slot) == OnlineRequestHandler::kResultSucceeded && pool.GetReplyCode(slot) >= 0;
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
  if (g_pOnlineRequestHandler->GetResult(slot) != OnlineRequestHandler::kResultSucceeded || !GetChannelAccount().Valid ||
      GetChannelAccount().ResultCode != 0 || FixtureGuid(n) != GetChannelAccount().Guid)
    return false;
  out = GetChannelAccount();
  return true;
}

// Fetches the signed-in account's notifications and deletes every message of them, printing
// each; false when a request failed. found: how many messages there were.
bool TakeMessages(const std::string& guid, int& found) {
  found = 0;
  SendGetNotifications(ZelPtr<FrontEndCallback>());
  PumpUntil([] {
    const int32_t word = GetChannelStatusWords().notifications;
    return GetChannelState() != kChannelSent && (word == kChannelDone || word == kChannelFailed);
  });
  const NotificationList* list = nullptr;
  if (!GetNotificationsReply(&list) || !list) return false;
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < std::min(list->count, NotificationList::kMaxEntries); ++i) {
    const NotificationEntry& e = list->entries[i];
    if (e.kind != kNotifyMessage) continue;
    std::printf("got %s %s %d\n", guid.c_str(), Hash(e.text).c_str(), e.flag);
    ids.push_back(e.id);
  }
  for (const int32_t id : ids)
    if (!SlotSucceeded(DeleteNotification(id, ZelPtr<FrontEndCallback>()))) return false;
  found = static_cast<int>(ids.size());
  return true;
}

// Boards 0 and 4 whole, a page of 28 rows at a time.
bool PrintBoards(int total) {
  for (const int32_t board : {0, 4}) {
    for (int32_t start = 0; start < total; start += LeaderboardReply::kMaxEntries) {
      LeaderboardPage page;
      if (start > 0) {
        page.start = start;
        page.count = LeaderboardReply::kMaxEntries;
      }
      SendGetLeaderboard(board, kLeaderboardAllTime | kLeaderboardTop, page, ZelPtr<FrontEndCallback>());
      const LeaderboardReply* reply = nullptr;
      if (!ChannelSucceeded() || !GetLeaderboardReply(&reply) || !reply || reply->resultCode != 0) return false;
      for (int32_t i = 0; i < std::clamp(reply->entryCount, 0, LeaderboardReply::kMaxEntries); ++i)
        std::printf("row %d %d %s %d\n", board, reply->entries[i].position, reply->entries[i].name,
                    reply->entries[i].score);
    }
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: WorldLoadClient --config FILE [--config2 FILE] --first N --accounts N --total N --rounds N --tag NAME "
               "[--drain] [--boards]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config, config2, tag;
  int first = 0, accounts = 0, total = 0, rounds = 0;
  bool drain = false, boards = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--drain") {
      drain = true;
      continue;
    }
    if (option == "--boards") {
      boards = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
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
    else if (option == "--rounds")
      rounds = std::atoi(value);
    else
      return Usage();
  }
  if (config.empty() || tag.empty() || first < 1 || accounts < 1 || total < first + accounts - 1 || total < 2 ||
      rounds < 0)
    return Usage();
  SetOnlineServiceConfigPath(config);
  if (!GetOnlineServiceConfig().valid) {
    std::fprintf(stderr, "WorldLoadClient: no usable configuration in %s\n", config.c_str());
    return 1;
  }
  if (!config2.empty()) {
    g_Services.push_back(GetOnlineServiceConfig());
    SetOnlineServiceConfigPath(config2);
    if (!GetOnlineServiceConfig().valid) {
      std::fprintf(stderr, "WorldLoadClient: no usable configuration in %s\n", config2.c_str());
      return 1;
    }
    g_Services.push_back(GetOnlineServiceConfig());
  }
  SaveManager::SetGameDataHooks(nullptr, nullptr);
  if (SaveManager::GetInstance()->Load() < 0) return 1;
  InitAccountRequests();
  StartReachabilityMonitor();

  std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(tag)));
  std::vector<ServerAccountRecord> records(static_cast<size_t>(accounts));
  std::vector<bool> good(static_cast<size_t>(accounts), true);
  std::vector<int64_t> best0(static_cast<size_t>(accounts), INT64_MIN), best4(static_cast<size_t>(accounts), INT64_MAX);
  std::vector<int> friendOf(static_cast<size_t>(accounts), 0);  // the friend added last round, or 0
  auto fail = [&](int a, const char* what) {
    if (good[static_cast<size_t>(a)]) std::printf("account %d: the %s failed\n", first + a, what);
    good[static_cast<size_t>(a)] = false;
  };
  for (int a = 0; a < accounts; ++a)
    if (!SignIn(first + a, records[static_cast<size_t>(a)])) fail(a, "sign-in");

  for (int round = 0; round < (drain ? 0 : rounds); ++round) {
    for (int a = 0; a < accounts; ++a) {
      if (!good[static_cast<size_t>(a)]) continue;
      const int n = first + a;
      GetChannelAccount() = records[static_cast<size_t>(a)];
      const std::string guid = FixtureGuid(n);
      // Scores to a board kept high and one kept low.
      const int32_t high = static_cast<int32_t>(random() % 100000), low = static_cast<int32_t>(random() % 100000);
      SendSetScores(("0," + std::to_string(high) + ",4," + std::to_string(low)).c_str(), ZelPtr<FrontEndCallback>());
      if (!ChannelSucceeded()) fail(a, "scores");
      best0[static_cast<size_t>(a)] = std::max<int64_t>(best0[static_cast<size_t>(a)], high);
      best4[static_cast<size_t>(a)] = std::min<int64_t>(best4[static_cast<size_t>(a)], low);
      // A message to someone else.
      int to = 1 + static_cast<int>(random() % static_cast<uint32_t>(total - 1));
      if (to >= n) ++to;
      const std::string text = "m-" + tag + "-" + std::to_string(n) + "-" + std::to_string(round);
      if (SlotSucceeded(SendPlayerMessage(FixtureGuid(to).c_str(), text.c_str(), ZelPtr<FrontEndCallback>())))
        std::printf("sent %s %s\n", FixtureGuid(to).c_str(), Hash(text).c_str());
      else
        fail(a, "message");
      // The notifications, acknowledged by the fetch, and the messages among them deleted.
      int found = 0;
      if (!TakeMessages(guid, found)) fail(a, "notifications");
      // A friends change: the friend of the last round removed, else another added.
      int& buddy = friendOf[static_cast<size_t>(a)];
      int32_t slot;
      if (buddy) {
        slot = RemoveFriend(FixtureGuid(buddy).c_str(), ZelPtr<FrontEndCallback>());
        buddy = 0;
      } else {
        buddy = 1 + static_cast<int>(random() % static_cast<uint32_t>(total - 1));
        if (buddy >= n) ++buddy;
        slot = AddFriend(FixtureGuid(buddy).c_str(), ZelPtr<FrontEndCallback>());
      }
      if (!SlotSucceeded(slot)) fail(a, "friends change");
      std::fflush(stdout);
    }
  }
  if (drain) {
    for (int a = 0; a < accounts; ++a) {
      if (!good[static_cast<size_t>(a)]) continue;
      GetChannelAccount() = records[static_cast<size_t>(a)];
      for (int found = 1, passes = 0; found > 0 && passes < 64; ++passes)
        if (!TakeMessages(FixtureGuid(first + a), found)) {
          fail(a, "notifications");
          break;
        }
    }
    if (boards && !PrintBoards(total)) fail(0, "boards");
  } else {
    for (int a = 0; a < accounts; ++a)
      if (good[static_cast<size_t>(a)] && rounds > 0)
        std::printf("kept %s %" PRId64 " %" PRId64 "\n", FixtureName(first + a).c_str(), best0[static_cast<size_t>(a)],
                    best4[static_cast<size_t>(a)]);
  }
  for (ServerAccountRecord& r : records) {
    ServerMan::Wipe(&r, sizeof r);
  }
  const int through = static_cast<int>(std::count(good.begin(), good.end(), true));
  std::printf("done: %d of %d accounts\n", through, accounts);
  std::fflush(stdout);
  CancelAllRequests();
  StopReachabilityMonitor();
  StopNetworkThread();
  return through == accounts ? 0 : 1;
}
