// The leaderboards: the keeping rule of each board, scores stored once, the batch upload over the
// scripted connection (a failure kept and rebuilt an interval later, a score stored meanwhile
// kept for the next batch), and the rating update against the loopback web service's statistics
// and scores, with its failures, its copied players and a game rated once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LinkWithQueue.h"
#include "LoopbackClient.h"
#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "WorldRequestsKit.h"
#include "Support/MadeServerMan.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/StatsRequests.h"

namespace {

using namespace RequestTest;

SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
std::string Key(const char* format, uint32_t board) {
  char key[48];
  std::snprintf(key, sizeof key, format, static_cast<int>(board));
  return key;
}
uint32_t Web(uint32_t board) { return Store().GetUInt(Key("leaderboard_%d_score", board).c_str()); }
uint32_t Bridge(uint32_t board) { return Store().GetUInt(Key("GCleaderboard_%d_score", board).c_str()); }
std::string SettingsFile() { return std::string(SaveManager::GetInstance()->GetSavePath()) + "/SaveData.xml"; }

ZelPtr<LeaderboardsMan> NewLeaderboards() {
  ZelIUnknown* made = ZelFactory<LeaderboardsMan>(LeaderboardsMan::StaticClass());
  ZelPtr<LeaderboardsMan> man(made ? static_cast<LeaderboardsMan*>(static_cast<IXSerializable*>(made)) : nullptr);
  if (man) man->OnStart();
  return man;
}

TEST(LeaderboardsMan, EachBoardKeepsItsBetterScoreAndAStoredZeroIsAlwaysReplaced) {
  struct Case {
    uint32_t board, stored, score;
    bool replaces;
  };
  const Case cases[] = {
      // Campaign times: the lower is better; a first time is kept whatever its value.
      {4, 0, 900000, true}, {4, 300, 301, false}, {4, 300, 299, true}, {10, 300, 200, true}, {7, 300, 300, false},
      // Bodycount scores: the higher; an equal one does not replace.
      {0, 500, 500, false}, {9, 500, 501, true}, {3, 500, 499, false}, {1, 0, 1, true},
      // The rating takes every value, a lower and an equal one too.
      {8, 1200, 900, true}, {8, 1200, 1200, true},
      // Unsigned: a score past the signed range is a high score.
      {2, 5, 0x80000000u, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.board) + ": " + std::to_string(c.stored) + " then " + std::to_string(c.score));
    EXPECT_EQ(LeaderboardsMan::Replaces(c.board, c.stored, c.score), c.replaces);
  }
}

TEST(LeaderboardsMan, SubmittedScoresGoToBothKeysAndTheSameScoreTwiceIsStoredOnce) {
  WithRequests([](World&) {
    Store().DeleteFiles();
    // A first campaign time, a slower one, a faster one.
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kCampaignSewer, 4000);
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kCampaignSewer, 4100);
    EXPECT_EQ(Web(7), 4000u);
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kCampaignSewer, 3900);
    EXPECT_EQ(Web(7), 3900u);
    EXPECT_EQ(Bridge(7), 3900u);
    // The same Bodycount score twice: the second saves nothing.
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kSurvivalFarm, 1520);
    std::filesystem::remove(SettingsFile());
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kSurvivalFarm, 1520);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_EQ(Web(1), 1520u);
    // Board 8 takes a lower value; a board outside 0-10 is ignored.
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kRatingBoard, 1100);
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kRatingBoard, 990);
    EXPECT_EQ(Web(8), 990u);
    LeaderboardsMan::SubmitScore(11, 5);
    uint32_t absent = 0;
    EXPECT_FALSE(Store().TryGetUInt(SaveDictionaryStore::kSettingsDictionary, "leaderboard_11_score", &absent));
    // Each side is cleared on its own: a bridge side already reported takes the next score.
    Store().SetUInt("GCleaderboard_1_score", 0, false);
    LeaderboardsMan::SubmitScore(LeaderboardsMan::kSurvivalFarm, 1400);
    EXPECT_EQ(Web(1), 1520u);
    EXPECT_EQ(Bridge(1), 1400u);
  });
}

// ---- The batch over the scripted connection -------------------------------------------------------

struct Upload {
  World& w;
  ServerMan& server;
  LeaderboardsMan& boards;
  std::vector<std::string> batches;  // one per batch sent, however often the request is tried

  void Run(uint32_t fromMs, uint32_t toMs) {
    for (uint32_t t = fromMs; t <= toMs; t += 20) {
      const bool before = boards.IsSubmitInFlight();
      boards.LogicUpdate(t);
      server.LogicUpdate(20);
      w.Tick();
      w.Update();
      if (!before && boards.IsSubmitInFlight()) batches.push_back(w.Last().Value("scores"));
      FrontEnd::Run();
    }
  }
};

void WithUpload(const std::function<void(Upload&)>& body) {
  WithRequests(
      [&](World& w) {
        LinkWithQueue link;
        SignedInWithToken();
        Store().DeleteFiles();
        w.connector.SetDefault(ScriptedReply::Failure());
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        server->SetLoginState(ServerMan::kLoginStateSignedIn);
        ZelPtr<LeaderboardsMan> boards = NewLeaderboards();
        ASSERT_TRUE(boards);
        Upload u{w, *server, *boards, {}};
        body(u);
        FrontEnd::Queue().clear();
        boards.Reset();
        SendDeath(server.Get());
      },
      {&RegisterOnlineClasses});
}

TEST(LeaderboardsManUpload, TheBatchOfTheWaitingScoresIsKeptOnFailureAndClearedOnSuccess) {
  WithUpload([](Upload& u) {
    u.Run(0, 200);
    EXPECT_TRUE(u.batches.empty()) << "no scores, nothing sent";
    LeaderboardsMan::SubmitScore(4, 312);
    LeaderboardsMan::SubmitScore(0, 1520);
    // The quiet time after a score, then the batch; its reply fails.
    u.Run(220, 8180);
    EXPECT_TRUE(u.batches.empty());
    u.Run(8200, 8600);
    EXPECT_EQ(u.batches, std::vector<std::string>{"0,1520,4,312"});
    EXPECT_FALSE(u.boards.IsSubmitInFlight());
    EXPECT_EQ(Web(0), 1520u);
    EXPECT_EQ(Web(4), 312u);
    // Rebuilt 8000 ms later; a faster time stored while it is in flight stays for the next.
    u.w.connector.SetDefault(ScriptedReply::Withheld());
    u.Run(8620, 16600);
    ASSERT_EQ(u.batches.size(), 2u);
    ASSERT_TRUE(u.boards.IsSubmitInFlight());
    LeaderboardsMan::SubmitScore(4, 300);
    ASSERT_TRUE(u.w.connector.AnswerOldest(ScriptedReply::Text(Enciphered("0"))));
    const uint32_t answered = 16620;
    u.Run(answered, answered + 200);
    EXPECT_FALSE(u.boards.IsSubmitInFlight());
    EXPECT_EQ(Web(0), 0u) << "uploaded";
    EXPECT_EQ(Web(4), 300u) << "stored meanwhile: not the score that was sent";
    EXPECT_EQ(Bridge(0), 1520u) << "the bridge's side is its own";
    u.w.connector.SetDefault(ScriptedReply::Text(Enciphered("0")));
    u.Run(answered + 220, answered + 16400);
    EXPECT_EQ(u.batches.back(), "4,300");
    EXPECT_EQ(Web(4), 0u);
  });
}

TEST(LeaderboardsManUpload, ARefusedBatchKeepsItsScores) {
  WithUpload([](Upload& u) {
    LeaderboardsMan::SubmitScore(2, 77);
    u.w.connector.SetDefault(ScriptedReply::Text(Enciphered("-1")));
    u.Run(0, 8400);
    ASSERT_EQ(u.batches, std::vector<std::string>{"2,77"});
    EXPECT_FALSE(u.boards.IsSubmitInFlight());
    EXPECT_EQ(Web(2), 77u) << "the web service refused it";
  });
}

// ---- The rating, by the scripted connection and against the loopback web service ------------------

// The rating chain from a start until it ends (bounded).
bool RunChain(ServerMan& server, const LeaderboardsMan& boards) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackGuardMs);
  while (boards.GetRatingRecord().state != LeaderboardsMan::kRatingFailed &&
         boards.GetRatingRecord().state != LeaderboardsMan::kRatingDone) {
    server.LogicUpdate(20);
    UpdateServerRequests();
    FrontEnd::Run();
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(LeaderboardsManRating, AFailedStatisticsRequestEndsTheChainAndIsNotTakenForTheLastRecord) {
  WithRequests(
      [](World& w) {
        LinkWithQueue link;
        SignedInWithToken();
        Store().DeleteFiles();
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        ZelPtr<LeaderboardsMan> boards = NewLeaderboards();
        ASSERT_TRUE(boards);
        // Another player's statistics came earlier and are still in the record.
        w.connector.Queue(ScriptedReply::Text(Enciphered(std::string("0^Zed") + '\0' + "20^5^0^0^0")));
        Counter counter;
        ASSERT_TRUE(server->RequestPlayerStats("fedcba98-7654-3210-fedc-ba9876543210", counter.Callback()));
        for (int i = 0; i < 20 && counter.runs == 0; ++i) {
          server->LogicUpdate(20);
          w.Tick();
          w.Update();
          FrontEnd::Run();
        }
        ASSERT_EQ(counter.runs, 1);
        // Now the player's own request fails.
        w.connector.SetDefault(ScriptedReply::Failure());
        LeaderboardsMan::StartRatingUpdateForPlayers(true, 31, kWorldGuid, "fedcba98-7654-3210-fedc-ba9876543210");
        for (int i = 0; i < 40 && boards->GetRatingRecord().state == LeaderboardsMan::kRatingStarted; ++i) {
          server->LogicUpdate(20);
          w.Tick();
          w.Update();
          FrontEnd::Run();
        }
        EXPECT_EQ(boards->GetRatingRecord().state, LeaderboardsMan::kRatingFailed);
        EXPECT_FALSE(LeaderboardsMan::HasRatingResult());
        EXPECT_EQ(Web(8), 0u) << "nothing submitted";
        EXPECT_FALSE(boards->IsGameRated(31));
        FrontEnd::Queue().clear();
        boards.Reset();
        SendDeath(server.Get());
      },
      {&RegisterOnlineClasses});
}

// The chain over the scripted connection, with the four replies in the order it asks for them:
// the player's statistics, the opponent's, the player's rating, the opponent's.
struct ChainCase {
  const char* name;
  bool won;
  std::vector<std::string> replies;
  int32_t state;
  float change;     // when done
  uint32_t board8;  // the rating stored for upload afterwards
};

std::string Stats(const std::string& counters) { return std::string("0^p") + '\0' + counters; }

TEST(LeaderboardsManRating, WhatTheWebServiceSaysIsBoundedBeforeARatingIsComputed) {
  const std::string ten = Stats("5^3^2^0^0");
  const std::vector<ChainCase> cases = {
      {"equal ratings, a win", true, {ten, ten, "0^1500", "0^1500"}, LeaderboardsMan::kRatingDone, 16.0f, 1516},
      {"games past a million", true, {Stats("999999^999999^2^0^0"), ten}, LeaderboardsMan::kRatingFailed, 0, 0},
      {"a negative games counter", true, {ten, Stats("-4^1^0^0^0")}, LeaderboardsMan::kRatingFailed, 0, 0},
      {"a refused statistics reply", true, {"-1^"}, LeaderboardsMan::kRatingFailed, 0, 0},
      {"a rating past 100000", true, {ten, ten, "0^1500", "0^250000"}, LeaderboardsMan::kRatingFailed, 0, 0},
      {"a negative rating", true, {ten, ten, "0^-5", "0^1500"}, LeaderboardsMan::kRatingFailed, 0, 0},
      {"a score reply whose code has bit 7", true, {ten, ten, "128^1500"}, LeaderboardsMan::kRatingFailed, 0, 0},
      // The powers of ratings far apart overflow single precision: still a number.
      {"the lowest against the highest", true, {ten, ten, "0^0", "0^100000"}, LeaderboardsMan::kRatingDone, 32.0f,
       32},
      // The new rating is kept within 0 to 100000 (a stored 0 is nothing to upload).
      {"a loss at the bottom", false, {ten, ten, "0^10", "0^10"}, LeaderboardsMan::kRatingDone, -10.0f, 0},
      {"a win at the top", true, {ten, ten, "0^100000", "0^100000"}, LeaderboardsMan::kRatingDone, 0.0f, 100000},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests(
        [&](World& w) {
          LinkWithQueue link;
          SignedInWithToken();
          Store().DeleteFiles();
          w.connector.SetDefault(ScriptedReply::Failure());
          for (const std::string& reply : c.replies) w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
          ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
          ASSERT_TRUE(server);
          ASSERT_EQ(SendBirth(server.Get()), 0);
          ZelPtr<LeaderboardsMan> boards = NewLeaderboards();
          ASSERT_TRUE(boards);
          LeaderboardsMan::StartRatingUpdateForPlayers(c.won, 50, kWorldGuid, "fedcba98-7654-3210-fedc-ba9876543210");
          for (int i = 0; i < 80; ++i) {
            const int32_t state = boards->GetRatingRecord().state;
            if (state == LeaderboardsMan::kRatingDone || state == LeaderboardsMan::kRatingFailed) break;
            server->LogicUpdate(20);
            w.Tick();
            w.Update();
            FrontEnd::Run();
          }
          EXPECT_EQ(boards->GetRatingRecord().state, c.state);
          EXPECT_EQ(LeaderboardsMan::HasRatingResult(), c.state == LeaderboardsMan::kRatingDone);
          if (c.state == LeaderboardsMan::kRatingDone) {
            EXPECT_EQ(LeaderboardsMan::GetRatingChange(), c.change);
          }
          EXPECT_EQ(Web(8), c.board8);
          FrontEnd::Queue().clear();
          boards.Reset();
          SendDeath(server.Get());
        },
        {&RegisterOnlineClasses});
  }
}

std::string FixtureGuid(int n) {
  char text[48];
  std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012x", n);
  return text;
}

// Ann and Bob with 10 games each, Cat with 40, Dan with one game, Eve with 5; their ratings on
// board 8; games 11 (Ann and Bob), 12 (Cat and Eve) and 13 (Dan and Bob).
constexpr const char* kRated = R"({
  "accounts": [
    {"guid": 1, "name": "Ann", "email": "ann@example.org", "password": "ann-password"},
    {"guid": 2, "name": "Bob", "email": "bob@example.org", "password": "bob-password"},
    {"guid": 3, "name": "Cat", "email": "cat@example.org", "password": "cat-password"},
    {"guid": 4, "name": "Dan", "email": "dan@example.org", "password": "dan-password"},
    {"guid": 5, "name": "Eve", "email": "eve@example.org", "password": "eve-password"}],
  "stats": [{"guid": 1, "won": 5, "lost": 3, "drawn": 2, "friendly": 7, "turns": 90},
            {"guid": 2, "won": 4, "lost": 4, "drawn": 2, "friendly": 0, "turns": 80},
            {"guid": 3, "won": 30, "lost": 10, "drawn": 0, "friendly": 0, "turns": 400},
            {"guid": 4, "won": 1, "lost": 0, "drawn": 0, "friendly": 3, "turns": 9},
            {"guid": 5, "won": 2, "lost": 2, "drawn": 1, "friendly": 0, "turns": 50}],
  "scores": [{"guid": 1, "board": 8, "score": 1000}, {"guid": 2, "board": 8, "score": 1000},
             {"guid": 3, "board": 8, "score": 1300}, {"guid": 4, "board": 8, "score": 1400},
             {"guid": 5, "board": 8, "score": 900}],
  "games": [{"id": 11, "players": [1, 2]}, {"id": 12, "players": [3, 5]}, {"id": 13, "players": [4, 2]}]})";

// Signed in as the player, the current games fetched, the services made.
void WithRated(const char* email, const char* password,
               const std::function<void(ServerMan&, LeaderboardsMan&)>& body) {
  WithLoopback(LoopbackSetUp{kRated, ""}, [&](LoopbackService&, const std::string&) {
    Store().DeleteFiles();
    ASSERT_EQ(SignIn(false, Record(email, "", password)).Valid, 1);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    ASSERT_TRUE(server);
    server->SetLoginState(ServerMan::kLoginStateSignedIn);
    ZelPtr<LeaderboardsMan> boards = NewLeaderboards();
    ASSERT_TRUE(boards);
    Counter fetched;
    ASSERT_TRUE(server->RequestCurrentGames(fetched.Callback()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackGuardMs);
    while (fetched.runs == 0 && std::chrono::steady_clock::now() < deadline) {
      server->LogicUpdate(20);
      UpdateServerRequests();
      FrontEnd::Run();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const CurrentGamesList* games = nullptr;
    ASSERT_TRUE(server->GetCurrentGames(&games));
    body(*server, *boards);
    FrontEnd::Queue().clear();
    boards.Reset();
  });
}

TEST(LeaderboardsManRating, AWinAgainstAnEqualRatingWithTenGamesGivesSixteenAndTheGameIsRatedOnce) {
  WithRated("ann@example.org", "ann-password", [](ServerMan& server, LeaderboardsMan& boards) {
    LeaderboardsMan::StartRatingUpdate(true, "11");
    LeaderboardsMan::ClearRatingResult();
    // A refreshed list overwrites the reply the players were found in: the chain has copies.
    GamesReplies::EditCurrentGames() = CurrentGamesList{};
    ASSERT_TRUE(RunChain(server, boards));
    const LeaderboardsMan::RatingRecord& r = boards.GetRatingRecord();
    ASSERT_EQ(r.state, LeaderboardsMan::kRatingDone);
    EXPECT_EQ(r.opponentGuid, FixtureGuid(2));
    EXPECT_EQ(r.ownGames, 10u);
    EXPECT_EQ(r.opponentGames, 10u);
    EXPECT_TRUE(LeaderboardsMan::HasRatingResult());
    EXPECT_EQ(LeaderboardsMan::GetRatingChange(), 16.0f);
    EXPECT_EQ(LeaderboardsMan::GetNewRating(), 1016.0f);
    EXPECT_EQ(Web(8), 1016u);
    EXPECT_EQ(Bridge(8), 1016u);
    // The web service's result of the same game, arriving afterwards, rates nothing again.
    LeaderboardsMan::StartRatingUpdateForPlayers(true, 11, FixtureGuid(1).c_str(), FixtureGuid(2).c_str());
    LeaderboardsMan::StartRatingUpdate(true, "11");
    EXPECT_EQ(boards.GetRatingStartCount(), 1u);
    EXPECT_EQ(boards.GetRatingRecord().state, LeaderboardsMan::kRatingDone);
    EXPECT_EQ(Web(8), 1016u);
  });
}

TEST(LeaderboardsManRating, APlayerWithOneGameIsRatedFromAThousand) {
  WithRated("dan@example.org", "dan-password", [](ServerMan& server, LeaderboardsMan& boards) {
    // Dan's board holds 1400, but one game counts as 1000: a loss against Bob's 1000 is -16.
    LeaderboardsMan::StartRatingUpdate(false, "13");
    ASSERT_TRUE(RunChain(server, boards));
    ASSERT_EQ(boards.GetRatingRecord().state, LeaderboardsMan::kRatingDone);
    EXPECT_EQ(boards.GetRatingRecord().ownGames, 1u);
    EXPECT_EQ(LeaderboardsMan::GetRatingChange(), -16.0f);
    EXPECT_EQ(Web(8), 984u);
  });
}

TEST(LeaderboardsManRating, ASeasonedPlayerIsNotRatedAgainstANewcomerAndAnUnlistedGameEndsTheChain) {
  WithRated("cat@example.org", "cat-password", [](ServerMan& server, LeaderboardsMan& boards) {
    LeaderboardsMan::StartRatingUpdate(true, "12");
    ASSERT_TRUE(RunChain(server, boards));
    EXPECT_EQ(boards.GetRatingRecord().ownGames, 40u);
    EXPECT_EQ(boards.GetRatingRecord().opponentGames, 5u);
    EXPECT_EQ(boards.GetRatingRecord().state, LeaderboardsMan::kRatingDone);
    EXPECT_FALSE(LeaderboardsMan::HasRatingResult()) << "no change";
    EXPECT_EQ(Web(8), 0u);
    // A game the list does not hold, and an id that is no number, end at once.
    for (const char* id : {"99", "match-7", ""}) {
      SCOPED_TRACE(id);
      LeaderboardsMan::StartRatingUpdate(true, id);
      EXPECT_EQ(boards.GetRatingRecord().state, LeaderboardsMan::kRatingFailed);
    }
    // A game of two other players is not the user's to rate.
    LeaderboardsMan::StartRatingUpdateForPlayers(true, 14, FixtureGuid(1).c_str(), FixtureGuid(2).c_str());
    EXPECT_EQ(boards.GetRatingRecord().state, LeaderboardsMan::kRatingFailed);
  });
}

}  // namespace
