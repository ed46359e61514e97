// The statistics, leaderboard, achievement, friends and version requests against the loopback
// web service (LoopbackClient.h): pages of a long board, the version query's answers, and one
// player's round of the rest, each request read back by the real parsers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LoopbackClient.h"
#include "RequestWorld.h"
#include "Support/MadeServerMan.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/StatsRequests.h"

namespace {

using namespace RequestTest;
using Pool = OnlineRequestHandler;

// The GUID the service gives fixture account n.
std::string FixtureGuid(int n) {
  // The number is written in hexadecimal: 1 ends in 000000000001 and 10 would end in 00000000000a.
  // The result has 36 characters, so it fits the 48 bytes with its terminator.
  char text[48];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", n);
  return text;
}

// Fills the channel's account record directly, without a sign-in request. The caller's text must
// hold at least kAccountGuidLength characters, because memcpy reads that many whatever the
// string's size.
void UseAccount(const std::string& guid) {
  ServerAccountRecord& account = GetChannelAccount();
  // Clearing comes first: memcpy brings no terminator, so the zeros end the GUID, and nothing of
  // an earlier account stays in the other fields.
  std::memset(&account, 0, sizeof account);
  account.Valid = 1;
  std::memcpy(account.Guid, guid.data(), kAccountGuidLength);
}

// 60 players p00 to p59 on board 0, p00 the best.
std::string SixtyRowFixtures() {
  std::string accounts, scores;
  for (int i = 0; i < 60; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "p%02d", i);
    // The comma operator keeps both additions under the one condition, so the two lists get their
    // separator before each row except the first.
    if (i) accounts += ", ", scores += ", ";
    accounts += "{\"guid\": " + std::to_string(i + 1) + ", \"name\": \"" + name + "\"}";
    // Scores fall by one per row: p00 has GUID 1 and 10000, p59 has GUID 60 and 9941. With no ties
    // the order on the board is fixed.
    scores += "{\"guid\": " + std::to_string(i + 1) + ", \"board\": 0, \"score\": " + std::to_string(10000 - i) + "}";
  }
  return "{\"accounts\": [" + accounts + "], \"scores\": [" + scores + "]}";
}

// Sets the two fields that the cases vary; the others keep the defaults of LeaderboardPage.
LeaderboardPage Page(int32_t start, int32_t count) {
  LeaderboardPage page;
  page.start = start;
  page.count = count;
  return page;
}

TEST(LoopbackStanding, ABoardOf60RowsAnswersAFirstPageWith0To27AndTheNextPagesFromTheirStart) {
  WithLoopback(LoopbackSetUp{SixtyRowFixtures(), ""}, [](LoopbackService&, const std::string&) {
    UseAccount(FixtureGuid(1));
    struct PageCase {
      const char* name;
      LeaderboardPage page;
      int32_t first, count;
      bool incomplete;
    };
    // Row 56 is followed by 57, 58 and 59, so a page of 28 from there gets 4. A start of 60 finds
    // no row: the count is 0, the reply is marked incomplete, and the case's first position is not
    // used.
    const std::vector<PageCase> cases = {
        {"the first page", LeaderboardPage{}, 0, 28, false},
        {"from 28, 28 rows", Page(28, 28), 28, 28, false},
        {"the last rows", Page(56, 28), 56, 4, false},
        {"past the end", Page(60, 28), 0, 0, true},
    };
    for (const PageCase& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_EQ(Channel([&](const ZelPtr<FrontEndCallback>& cb) {
                  SendGetLeaderboard(0, kLeaderboardAllTime | kLeaderboardTop, c.page, cb);
                }),
                kChannelSucceeded);
      const LeaderboardReply* board = nullptr;
      ASSERT_TRUE(GetLeaderboardReply(&board));
      EXPECT_EQ(board->resultCode, 0);
      // The size of the whole board, not of the page: it stays 60 even for the page past the end.
      EXPECT_EQ(board->secondNumber, 60);
      EXPECT_EQ(board->incomplete != 0, c.incomplete);
      // Must stop the case on a mismatch, because the loop below reads as many entries as the case
      // expects.
      ASSERT_EQ(board->entryCount, c.count);
      for (int32_t i = 0; i < c.count; ++i) {
        // Position, name and score all follow from the row's place on the board. In the page from
        // 56, i = 3 gives position 59, "p59" and 9941.
        const int32_t position = c.first + i;
        char name[8];
        std::snprintf(name, sizeof name, "p%02d", position);
        EXPECT_EQ(board->entries[i].position, position);
        EXPECT_STREQ(board->entries[i].name, name);
        EXPECT_EQ(board->entries[i].score, 10000 - position);
      }
    }
  });
}

TEST(LoopbackStanding, TheVersionQueryIsUpToDateAgainstTheServicesOwnVersionAndNewerAgainstALaterOne) {
  struct VersionCase {
    const char* version;
    const char* answer;
  };
  // The program's own version is 1.0, so the same text is up to date and 1.10 is newer.
  for (const VersionCase& c : {VersionCase{"1.0", "up to date"}, VersionCase{"1.10", "newer"}}) {
    SCOPED_TRACE(c.version);
    // Only the osx text varies. The other two are 9.9, which is newer than 1.0, so an "up to date"
    // answer shows that the osx entry was the one compared.
    const std::string more = std::string(", \"versionTexts\": {\"osx\": \"") + c.version +
                             "\", \"ios\": \"9.9\", \"android\": \"9.9\"}";
    WithLoopback(LoopbackSetUp{"", more}, [&](LoopbackService&, const std::string&) {
      // The expected answers hold only against 1.0, so another bundle version ends the case here.
      ASSERT_STREQ(GetBundleVersion(), "1.0");
      ZelPtr<ServerMan> server(VunksTest::NewServerMan());
      ASSERT_TRUE(server);
      // Writes down which of the three callbacks ran and how often. The callbacks hold a pointer
      // to this object, so it is declared outside the block in which the query lives.
      struct Answers {
        std::vector<std::string> got;
        int runs = 0;
        void UpToDate() { got.push_back("up to date"), ++runs; }
        void Newer() { got.push_back("newer"), ++runs; }
        void Failed() { got.push_back("failed"), ++runs; }
      } answers;
      using Make = GenericCallback::ZeroParam<Answers>;
      {
        // The inner block ends the query before the recorded answers are compared and before the
        // objects its callbacks point to go out of scope.
        RequestAppVersionHelper query;
        query.Request(Make::Make(&Answers::UpToDate, &answers), Make::Make(&Answers::Newer, &answers),
                      Make::Make(&Answers::Failed, &answers));
        EXPECT_TRUE(query.IsPending());
        // The answer comes over a real connection, so the test waits for the run count to leave 0
        // instead of counting steps.
        EXPECT_TRUE(Await(answers.runs, 0)) << "no answer within the guard";
        EXPECT_FALSE(query.IsPending());
      }
      // Comparing the whole list catches a second callback as well as a wrong one.
      EXPECT_EQ(answers.got, std::vector<std::string>{c.answer});
    });
  }
}

// Two accounts that can sign in, bob with statistics of his own.
constexpr const char* kPlayers =
    R"({"accounts": [{"guid": 1, "name": "Ann", "email": "ann@example.org", "password": "ann-password"},
                     {"guid": 2, "name": "Bob", "email": "bob@example.org", "password": "bob-password"}],
        "stats": [{"guid": 2, "won": 3, "lost": 1, "drawn": 2, "friendly": 4, "turns": 40}]})";

TEST(LoopbackStanding, APlayersFriendsAchievementsScoresAndAnothersStatisticsGoThereAndBackWhole) {
  WithLoopback(LoopbackSetUp{kPlayers, ""}, [](LoopbackService&, const std::string&) {
    // A real sign-in, unlike UseAccount: the requests below act for Ann with the account record
    // that the service's reply filled.
    ASSERT_EQ(SignIn(false, Record("ann@example.org", "", "ann-password")).Valid, 1);
    const std::string bob = FixtureGuid(2);
    // The friends and blocked lists outlive a single request, so entries from an earlier test
    // would upset the counts below.
    ResetFriendsRequests();

    // Friends: bob added, listed, then blocked: never in both lists.
    PooledAnswer answer = Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return AddFriend(bob.c_str(), cb); });
    EXPECT_EQ(answer.result, Pool::kResultSucceeded);
    EXPECT_EQ(answer.code, 0);
    // The reply to the addition alone puts Bob in the local list; no list request has been made
    // yet.
    ASSERT_EQ(GetFriendsList().GetCount(), 1u);
    EXPECT_STREQ(GetFriend(0)->guid, bob.c_str());
    EXPECT_STREQ(GetFriend(0)->name, "Bob");
    answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestFriendList(cb); });
    EXPECT_EQ(answer.code, 0);
    // Reading the list replaces what the addition left there; appending would make the count 2.
    ASSERT_EQ(GetFriendsList().GetCount(), 1u);
    answer = Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return BlockUser(bob.c_str(), cb); });
    EXPECT_EQ(answer.code, 0);
    // The block changes both local lists at once, before the blocked list is asked for.
    EXPECT_EQ(GetFriendsList().GetCount(), 0u);
    ASSERT_EQ(GetBlockedList().GetCount(), 1u);
    answer = Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestBlockedList(cb); });
    ASSERT_EQ(GetBlockedList().GetCount(), 1u);
    EXPECT_STREQ(GetBlockedUser(0)->guid, bob.c_str());
    // No account has this GUID. The service answers -1 and the blocked list keeps its one entry.
    answer = Pooled(
        [](const ZelPtr<FrontEndCallback>& cb) { return AddFriend("ffffffff-0000-0000-0000-000000000000", cb); });
    EXPECT_EQ(answer.code, -1);
    EXPECT_EQ(GetBlockedList().GetCount(), 1u);

    // Achievements reported and read back exactly.
    EXPECT_EQ(Pooled([](const ZelPtr<FrontEndCallback>& cb) { return ReportAchievements("0,3,17", cb); }).result,
              Pool::kResultSucceeded);
    // The empty item between the commas fails the whole report, and the flags read back below are
    // still those of the first one.
    EXPECT_EQ(Pooled([](const ZelPtr<FrontEndCallback>& cb) { return ReportAchievements("0,,99", cb); }).result,
              Pool::kResultFailed);
    EXPECT_EQ(Pooled([](const ZelPtr<FrontEndCallback>& cb) { return RequestAllAchievements(cb); }).result,
              Pool::kResultSucceeded);
    const uint8_t* flags = nullptr;
    ASSERT_TRUE(GetAchievementFlags(&flags));
    std::vector<int> earned;
    // The flags are indexed by achievement number, and any nonzero byte counts as earned.
    for (int i = 0; i < kAchievementCount; ++i)
      if (flags[i]) earned.push_back(i);
    EXPECT_EQ(earned, (std::vector<int>{0, 3, 17}));

    // Scores: board 4 keeps the lower; a malformed batch fails whole.
    EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { SendSetScore(4, 900, cb); }), kChannelSucceeded);
    // A batch is pairs of board and score: 700 for board 4 and 55 for board 0. Board 4 goes from
    // 900 to 700, and the 800 sent next does not replace it.
    EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { SendSetScores("4,700,0,55", cb); }), kChannelSucceeded);
    EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { SendSetScore(4, 800, cb); }), kChannelSucceeded);
    // Three numbers leave a board without a score. Had the first pair been taken, the lower score
    // 1 would have replaced 700 in the check below.
    EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) { SendSetScores("4,1,0", cb); }), kChannelRefused);
    const std::string ann = GetChannelAccount().Guid;
    answer = Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return RequestPlayerScore(4, ann.c_str(), cb); });
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.value, 700.0f);
    // This test sends no score for board 8, and the answer for it is 1000.
    answer = Pooled([&](const ZelPtr<FrontEndCallback>& cb) { return RequestPlayerScore(8, ann.c_str(), cb); });
    EXPECT_EQ(answer.value, 1000.0f);

    // Another player's statistics.
    EXPECT_EQ(Channel([&](const ZelPtr<FrontEndCallback>& cb) { SendGetPlayerStats(bob.c_str(), cb); }),
              kChannelSucceeded);
    const PlayerStatsReply* stats = nullptr;
    ASSERT_TRUE(GetPlayerStatsReply(&stats));
    EXPECT_EQ(stats->resultCode, 0);
    EXPECT_STREQ(stats->name, "Bob");
    // The counters come in the order won, lost, drawn, friendly, turns, as in Bob's fixture.
    EXPECT_EQ(std::vector<int32_t>(stats->counters, stats->counters + 5), (std::vector<int32_t>{3, 1, 2, 4, 40}));
    EXPECT_EQ(Channel([](const ZelPtr<FrontEndCallback>& cb) {
                SendGetPlayerStats("ffffffff-0000-0000-0000-000000000000", cb);
              }),
              kChannelSucceeded);
    // An unknown player still counts as a successful channel request; only resultCode tells that
    // there is no such player. The name stays that of the reply before, so resultCode has to be
    // looked at before the other fields.
    ASSERT_TRUE(GetPlayerStatsReply(&stats));
    EXPECT_EQ(stats->resultCode, -1);
    EXPECT_STREQ(stats->name, "Bob");
  });
}

}  // namespace
