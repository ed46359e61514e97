// A client of the leaderboards' load test: the game's leaderboard request, sent from slots of the
// game's pool over the real libcurl connection, a number of them in flight at once, each reply
// read by the game's own leaderboard parser and checked against the seeded world
// (LeaderboardLoadWorld.h). Request r cycles the eleven boards, the four time filters, the top
// and relative views, the friends board and pages (a first page, a page from a position within
// the board, the last rows, a page past the end), each for one of the client's sixteen askers.
//
// A reply must hold the board's whole count, at most 28 rows in position order, each the row the
// world ranks at its position (so a friends board holds only the asker and its friends); a first
// page of the top view starts at 0, a page at its position with its count, and the relative view
// holds the asker. A time filter other than all time may find its period over (the day, week or
// month changed since the seeding) and the board empty. Prints what went wrong, and a last line
// "done: N of M replies"; the exit code is 0 when every reply was right.
//
//   LeaderboardLoadClient --config FILE --client N --requests N --inflight N --tag NAME
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LeaderboardLoadWorld.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"

namespace {

using namespace LeaderboardLoad;

constexpr int kAskersPerClient = 16;
constexpr uint32_t kFilters[4] = {kLeaderboardDaily, kLeaderboardWeekly, kLeaderboardMonthly, kLeaderboardAllTime};

struct Request {
  int number = 0;
  int asker = 0;
  int board = 0;
  uint32_t flags = 0;
  LeaderboardPage page;
};

// What each slot carries: its request, and the reply as the parser read it.
Request g_Requests[OnlineRequestHandler::kSlotCount];
LeaderboardReply g_Replies[OnlineRequestHandler::kSlotCount];

// The expected boards, whole and for each of the client's askers' friends.
std::vector<Row> g_Whole[kBoards];

const std::vector<Row>& Expected(const Request& request) {
  static std::vector<Row> friends[kAskers + 1][kBoards];
  if (!(request.flags & kLeaderboardFriends)) return g_Whole[request.board];
  std::vector<Row>& rows = friends[request.asker][request.board];
  if (rows.empty()) rows = Board(request.board, request.asker);
  return rows;
}

Request MakeRequest(int client, int r) {
  Request q;
  q.number = r;
  q.asker = client * kAskersPerClient + r % kAskersPerClient + 1;
  q.board = r % kBoards;
  q.flags = kFilters[r % 4] | (r % 3 == 1 ? kLeaderboardRelative : kLeaderboardTop);
  if (r % 5 >= 3) q.flags |= kLeaderboardFriends;
  const int total = static_cast<int>(Expected(q).size());
  switch (r % 7) {
    case 4:  // a page from somewhere within the board, of 0 to 28 rows
      q.page.start = (r * 131) % std::max(total, 1);
      q.page.count = r % 29;
      break;
    case 5:  // the last rows
      q.page.start = std::max(total - 5, 0);
      q.page.count = LeaderboardReply::kMaxEntries;
      break;
    case 6:  // past the end
      q.page.start = total + r % 50;
      q.page.count = LeaderboardReply::kMaxEntries;
      break;
    default:  // a first page
      break;
  }
  return q;
}

bool BuildBoardRequest(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  const Request& q = g_Requests[slot];
  const std::string url = GetOnlineServiceConfig().BaseURL("/duzuz3/leaderboards.php");
  request->SetURL(url.c_str(), kMethodPostForm);
  request->SetCrypt(true, true);
  request->AddProperty("guid", Guid(q.asker).c_str());
  AddLeaderboardFields(request, q.board, q.flags, q.page);
  return OnlineRequestHandler::SendRequest(request, handle, slot);
}

// The game's parser reads the reply into its record, which the slot keeps a copy of.
bool ParseBoardReply(const uint8_t* bytes, int32_t length, int32_t slot) {
  StatsReplies::Leaderboard(bytes, length);
  g_Replies[slot] = StatsReplies::EditLeaderboard();
  return g_Replies[slot].resultCode == 0;
}

// Why the reply to q is wrong, or "" when it is right.
std::string Check(const Request& q, const LeaderboardReply& reply) {
  const std::vector<Row>& rows = Expected(q);
  const int total = static_cast<int>(rows.size());
  const int count = reply.entryCount;
  if (reply.resultCode != 0) return "code " + std::to_string(reply.resultCode);
  if (count < 0 || count > LeaderboardReply::kMaxEntries) return "entries " + std::to_string(count);
  if ((count == 0) != (reply.incomplete != 0)) return "incomplete " + std::to_string(reply.incomplete);
  if (q.flags & kLeaderboardFriends) {
    std::set<std::string> allowed{Name(q.asker)};
    for (const int n : Friends(q.asker)) allowed.insert(Name(n));
    for (int i = 0; i < count; ++i)
      if (!allowed.count(reply.entries[i].name))
        return "row " + std::to_string(i) + " (" + reply.entries[i].name + ") is no friend of " + Name(q.asker);
  }
  // A period that has ended since the seeding holds no score yet.
  if (!(q.flags & kLeaderboardAllTime) && reply.secondNumber == 0 && count == 0) return "";
  if (reply.secondNumber != total)
    return "count " + std::to_string(reply.secondNumber) + " for " + std::to_string(total);
  // Which positions the reply must start at and hold.
  int start = 0, wanted = std::min(total, LeaderboardReply::kMaxEntries);
  if (q.page.start >= 0) {
    start = q.page.start;
    wanted = std::clamp(total - start, 0, std::min(q.page.count, LeaderboardReply::kMaxEntries));
  } else if (q.flags & kLeaderboardRelative) {
    start = count > 0 ? reply.entries[0].position : 0;
  }
  if (count != wanted) return "rows " + std::to_string(count) + " for " + std::to_string(wanted);
  bool holdsAsker = false;
  for (int i = 0; i < count; ++i) {
    const LeaderboardEntry& e = reply.entries[i];
    const std::string at = "row " + std::to_string(i) + " (" + std::to_string(e.position) + "," + e.name + "," +
                           std::to_string(e.score) + ")";
    if (e.position != start + i) return at + " out of position order from " + std::to_string(start);
    if (e.position < 0 || e.position >= total) return at + " past the board";
    const Row& row = rows[static_cast<size_t>(e.position)];
    if (Name(row.player) != e.name || row.score != e.score)
      return at + " where " + Name(row.player) + " " + std::to_string(row.score) + " ranks";
    holdsAsker = holdsAsker || row.player == q.asker;
  }
  if (q.page.start < 0 && (q.flags & kLeaderboardRelative) && !holdsAsker) return "the relative view lacks the asker";
  return "";
}

int Usage() {
  std::fprintf(stderr, "usage: LeaderboardLoadClient --config FILE --client N --requests N --inflight N --tag NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config, tag;
  int client = -1, requests = 0, inflight = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--config")
      config = argv[i + 1];
    else if (option == "--client")
      client = std::atoi(argv[i + 1]);
    else if (option == "--requests")
      requests = std::atoi(argv[i + 1]);
    else if (option == "--inflight")
      inflight = std::atoi(argv[i + 1]);
    else if (option == "--tag")
      tag = argv[i + 1];
    else
      return Usage();
  }
  if (config.empty() || tag.empty() || argc % 2 == 0 || client < 0 || (client + 1) * kAskersPerClient > kAskers ||
      requests < 1 || inflight < 1 || inflight > OnlineRequestHandler::kSlotCount)
    return Usage();
  SetOnlineServiceConfigPath(config);
  if (!GetOnlineServiceConfig().valid) {
    std::fprintf(stderr, "LeaderboardLoadClient: no usable configuration in %s\n", config.c_str());
    return 1;
  }
  for (int board = 0; board < kBoards; ++board) g_Whole[board] = Board(board, 0);

  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  std::vector<int32_t> slots;
  for (int i = 0; i < inflight; ++i) {
    // Persistent slots without callbacks: the client reads each result itself.
    const int32_t slot = pool.Create(0, &BuildBoardRequest, &ParseBoardReply, false, nullptr, 0.0f, nullptr, 0);
    if (slot < 0) return 1;
    slots.push_back(slot);
  }
  StartReachabilityMonitor();

  int next = 0, answered = 0, right = 0, most = 0;
  std::vector<bool> busy(OnlineRequestHandler::kSlotCount, false);
  auto start = [&](int32_t slot) {
    g_Requests[slot] = MakeRequest(client, next++);
    g_Replies[slot] = LeaderboardReply{};
    busy[static_cast<size_t>(slot)] = pool.Start(slot);
    if (!busy[static_cast<size_t>(slot)]) std::printf("request %d: the slot did not start\n", g_Requests[slot].number);
  };
  for (const int32_t slot : slots)
    if (next < requests) start(slot);
  // The logic thread's loop: the pool updated until every request has its reply; a finished
  // slot is checked and sent again at once, so that all of them stay in flight.
  while (true) {
    pool.Update();
    int inFlight = 0;
    for (const int32_t slot : slots) {
      if (!busy[static_cast<size_t>(slot)]) continue;
      if (pool.GetState(slot) != OnlineRequestHandler::kStateIdle) {
        ++inFlight;
        continue;
      }
      busy[static_cast<size_t>(slot)] = false;
      ++answered;
      const Request& q = g_Requests[slot];
      const std::string why = pool.GetResult(slot) == OnlineRequestHandler::kResultSucceeded ||
                                      g_Replies[slot].resultCode != 0
                                  ? Check(q, g_Replies[slot])
                                  : "result " + std::to_string(pool.GetResult(slot));
      if (why.empty())
        ++right;
      else
        std::printf("request %d (asker %d, board %d, flags %u, start %d, count %d): %s\n", q.number, q.asker, q.board,
                    q.flags, q.page.start, q.page.count, why.c_str());
      if (next < requests) {
        start(slot);
        ++inFlight;
      }
    }
    most = std::max(most, inFlight);
    if (inFlight == 0) break;
    sched_yield();
  }
  std::printf("most in flight: %d\n", most);
  std::printf("done: %d of %d replies\n", right, requests);
  std::fflush(stdout);
  pool.CancelAll();
  StopReachabilityMonitor();
  StopNetworkThread();
  return right == requests && answered == requests ? 0 : 1;
}
