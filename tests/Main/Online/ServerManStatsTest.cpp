// The online service manager's operations of the player's standing over the scripted
// connection: operations 12 to 16 wait in the ring while a pooled request runs and go when it
// has ended, the leaderboard's page travels through the ring whole, operation 18 needs only a
// free link, and the pooled requests go at once whatever the link.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LinkWithQueue.h"
#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VersionAnswers.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/StatsRequests.h"

namespace {

using namespace RequestTest;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// The manager made by class id and started as the task manager starts it, signed in.
void WithServer(const std::function<void(World&, ServerMan&)>& body) {
  WithRequests(
      [&](World& w) {
        LinkWithQueue link;
        SignedInWithToken();
        // Replies are withheld by default, so a request stays running until a test answers it;
        // this is what keeps the pool busy in the tests below.
        w.connector.SetDefault(ScriptedReply::Withheld());
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        body(w, *server);
        // An ASSERT that fails in body returns from body alone, so this clean-up still runs.
        // Callbacks posted but not yet run are dropped, not called: the counters they refer to
        // were locals of body and are gone by now.
        FrontEnd::Queue().clear();
        SendDeath(server.Get());
      },
      {&RegisterOnlineClasses});
}

// One round updates the manager first and the world second, so a request that leaves the ring is
// already there when the world ticks in the same round.
void Updates(World& w, ServerMan& server, int times) {
  for (int i = 0; i < times; ++i) {
    server.LogicUpdate(20);
    w.Tick();
  }
}

// One row of the waiting test. The call is made while the ring has to hold it, so its true means
// accepted, not sent; path and parameters are compared later, with the request that finally goes
// out.
struct WaitCase {
  const char* name;
  std::function<bool(ServerMan&)> call;
  std::string path;
  Parameters parameters;  // of the request once it went
};

LeaderboardPage Page(int32_t start, int32_t count) {
  LeaderboardPage page;
  page.start = start;
  page.count = count;
  return page;
}

TEST(ServerManStats, Operations12To16WaitWhileAPooledRequestRunsAndGoWithTheirArgumentsOnceItHasEnded) {
  const std::vector<WaitCase> cases = {
      {"12 the achievements reported", [](ServerMan& s) { return s.SubmitAchievements("0,3,17", nullptr); },
       "/duzuz3/achievements.php",
       {{"op", "set"}, {"guid", kWorldGuid}, {"id", "0,3,17"}, {"token", kWorldToken}}},
      {"13 the achievements asked", [](ServerMan& s) { return s.RequestAchievements(nullptr); },
       "/duzuz3/achievements.php", {{"op", "get_all"}, {"guid", kWorldGuid}}},
      {"14 one score", [](ServerMan& s) { return s.SubmitScore(4, 3200, nullptr); }, "/duzuz3/leaderboards.php",
       {{"guid", kWorldGuid}, {"op", "set"}, {"id", "4"}, {"score", "3200"}, {"token", kWorldToken}}},
      {"15 a batch of scores", [](ServerMan& s) { return s.SubmitScores("0,150,4,3200", nullptr); },
       "/duzuz3/leaderboards.php",
       {{"guid", kWorldGuid}, {"op", "set"}, {"scores", "0,150,4,3200"}, {"token", kWorldToken}}},
      {"16 a first page",
       [](ServerMan& s) { return s.RequestLeaderboard(10, kLeaderboardAllTime | kLeaderboardTop, nullptr); },
       "/duzuz3/leaderboards.php",
       {{"guid", kWorldGuid}, {"op", "get"}, {"id", "10"}, {"filter", "alltime"}, {"view", "top"}}},
      {"16 a later page",
       [](ServerMan& s) {
         // The page is passed by value and has to survive the wait in the ring: Page(28, 28) must
         // come out as start 28 and count 28. The first page above passes none, and its request
         // carries neither parameter.
         return s.RequestLeaderboard(2, kLeaderboardDaily | kLeaderboardFriends, nullptr, Page(28, 28));
       },
       "/duzuz3/leaderboards.php",
       {{"guid", kWorldGuid},
        {"op", "get"},
        {"id", "2"},
        {"filter", "daily"},
        {"friends", ""},
        {"start", "28"},
        {"count", "28"}}},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithServer([&](World& w, ServerMan& server) {
      // The nudge takes a pool slot, and slot 0 is a valid answer, hence the test against 0 and
      // not for true.
      ASSERT_GE(server.NudgePlayer(5, nullptr), 0);
      Updates(w, server, 2);
      ASSERT_EQ(w.connector.AttemptCount(), 1u);
      // The nudge runs in the pool and leaves the channel free, so it is the pool, not the link,
      // that makes the operation wait.
      ASSERT_TRUE(IsLinkFree());
      EXPECT_FALSE(server.CanSendNow(ServerMan::kOpRequestLeaderboard));
      ASSERT_TRUE(c.call(server));
      EXPECT_EQ(server.GetQueuedCount(), 1u);
      Updates(w, server, 3);
      EXPECT_EQ(w.connector.AttemptCount(), 1u) << "sent while the nudge runs";
      // This ends the nudge alone. The operation sent next falls back to the withheld default and
      // stays unanswered, so no further request follows it and Last() below is the operation's
      // own.
      ASSERT_TRUE(w.connector.AnswerOldest(ScriptedReply::Text(Enciphered("0^60"))));
      Updates(w, server, 6);
      EXPECT_EQ(server.GetQueuedCount(), 0u);
      ASSERT_EQ(w.connector.AttemptCount(), 2u);
      const SentRequest sent = w.Last();
      EXPECT_EQ(sent.path, c.path);
      // The lists are compared in order: the achievements requests send op before guid, the
      // leaderboard ones guid before op.
      EXPECT_EQ(sent.parameters, c.parameters);
    });
  }
}

TEST(ServerManStats, ThePlayerStatisticsNeedOnlyAFreeLinkAndThePooledRequestsGoWhateverTheLink) {
  WithServer([](World& w, ServerMan& server) {
    ASSERT_GE(server.NudgePlayer(5, nullptr), 0);
    Updates(w, server, 2);
    // 18 goes at once beside the running nudge.
    ASSERT_TRUE(server.RequestPlayerStats(kWorldGuid, nullptr));
    EXPECT_EQ(server.GetQueuedCount(), 0u);
    EXPECT_EQ(w.Last().path, "/duzuz3/getPlayerStats.php");
    // The channel is busy now: the pooled ones still go at once.
    ASSERT_FALSE(IsLinkFree());
    // Both calls return a pool slot, as the nudge does, so they bypass the ring and the busy
    // channel does not hold them.
    EXPECT_GE(server.RequestLeaderboardScore(8, kWorldGuid, nullptr), 0);
    EXPECT_GE(server.RequestLatestVersion(3, nullptr), 0);
    Updates(w, server, 1);
    std::vector<std::string> paths;
    for (const SentRequest& sent : w.All()) paths.push_back(sent.path);
    // The paths stand in the order the requests were sent, so the statistics request comes before
    // the two pooled ones that were asked for after it.
    EXPECT_EQ(paths, (std::vector<std::string>{"/duzuz3/nudge.php", "/duzuz3/getPlayerStats.php",
                                               "/duzuz3/leaderboards.php", "/duzuz3/version_osx"}));
    // Operation 16 uses the same path with op "get"; the op is what shows that this was the query
    // for a single score.
    EXPECT_EQ(w.All()[2].Value("op"), "get_score");
  });
}

TEST(ServerManStats, AnAchievementsOperationThatFindsThePoolFullFailsAtOnceAndTheGettersForwardTheRecords) {
  WithServer([](World& w, ServerMan& server) {
    std::vector<int32_t> slots;
    for (int32_t i = 0; i < OnlineRequestHandler::kSlotCount; ++i) {
      // Create without Start reserves a slot but runs nothing, so the pool is full and yet not
      // busy. One more Create, giving -1, proves that no slot is left.
      const int32_t slot = g_pOnlineRequestHandler->Create(0, nullptr, nullptr, true, nullptr, 0.0f, nullptr, 0);
      if (slot >= 0) slots.push_back(slot);
    }
    ASSERT_EQ(g_pOnlineRequestHandler->Create(0, nullptr, nullptr, true, nullptr, 0.0f, nullptr, 0), -1);
    Counter done;
    // The reserved slots do not run: the operation goes at once, and finds no slot.
    ASSERT_TRUE(server.RequestAchievements(done.Callback()));
    // The call above returned true although it could not be sent: the failure comes through the
    // callback, which is posted here and runs at FrontEnd::Run().
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "");
    FrontEnd::Run();
    EXPECT_EQ(done.runs, 1);
    // A pooled request reports the full pool directly, by returning -1 in place of a slot.
    EXPECT_EQ(server.NudgePlayer(1, nullptr), -1);
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    // Gives the reserved slots back, so that the leaderboard request below finds one.
    g_pOnlineRequestHandler->CancelAll();

    // The getters hand out the request records.
    const uint8_t* flags = nullptr;
    EXPECT_FALSE(server.GetAchievementsReply(&flags));
    // The zero byte is added as a string of length one, because inside the literal it would end
    // the text there and lose the rest of the entry.
    w.connector.Queue(ScriptedReply::Text(Enciphered("0|1|0,ann" + std::string(1, '\0') + "9^")));
    server.RequestLeaderboard(0, kLeaderboardTop, nullptr);
    Updates(w, server, 3);
    const ServerMan::LeaderboardReply* board = nullptr;
    ASSERT_TRUE(server.GetLeaderboardReply(&board));
    // The same address, not just equal contents: the getter hands out the shared record itself.
    EXPECT_EQ(board, &StatsReplies::EditLeaderboard());
    EXPECT_EQ(board->entryCount, 1);
    const ServerMan::PlayerStatsReply* stats = nullptr;
    EXPECT_FALSE(server.GetPlayerStatsReply(&stats));
  });
}

TEST(ServerManStats, TheVersionQueryPostsNothingWhenThePoolIsFullOrItsHelperHasGone) {
  WithServer([](World& w, ServerMan& server) {
    VersionAnswers answers;
    // The helper goes before the reply: nothing is posted.
    w.connector.Queue(ScriptedReply::Text("1.10"));
    {
      // The inner block destroys the helper before the first update, while its request is still
      // pending. The request is sent all the same, as the attempt count of 1 shows, but its answer
      // finds nobody to post to.
      RequestAppVersionHelper query;
      query.Request(answers.Make(&VersionAnswers::UpToDate), answers.Make(&VersionAnswers::Newer),
                    answers.Make(&VersionAnswers::Failed));
      EXPECT_TRUE(query.IsPending());
    }
    Updates(w, server, 6);
    FrontEnd::Run();
    EXPECT_TRUE(answers.got.empty());
    EXPECT_EQ(w.connector.AttemptCount(), 1u);
    // No slot free: no query starts and no callback runs; the helper can be asked again.
    while (g_pOnlineRequestHandler->Create(0, nullptr, nullptr, true, nullptr, 0.0f, nullptr, 0) >= 0) {
    }
    RequestAppVersionHelper query;
    query.Request(answers.Make(&VersionAnswers::UpToDate), answers.Make(&VersionAnswers::Newer),
                  answers.Make(&VersionAnswers::Failed));
    // Not pending is how a caller can tell that nothing was started, since the failed callback is
    // not posted either. The attempt count stays at the 1 of the first half.
    EXPECT_FALSE(query.IsPending());
    FrontEnd::Run();
    EXPECT_TRUE(answers.got.empty());
    EXPECT_EQ(w.connector.AttemptCount(), 1u);
    g_pOnlineRequestHandler->CancelAll();
  });
}

}  // namespace
