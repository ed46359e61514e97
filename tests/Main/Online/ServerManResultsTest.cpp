// The result of a finished asynchronous game through operation 19 over the scripted connection:
// one table of meta replies (ranked won, drawn and lost, friendly, the user as either player, a
// negative code, no matching team, a result of other players), the team records with their
// limits, the rating report, and a game's result applied once however often it is delivered.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/ServerMan.h"

namespace {

using namespace RequestTest;

constexpr const char* kOther = "fedcba98-7654-3210-fedc-ba9876543210";
constexpr const char* kAppliedKey = "0123abcd-4567-89ef-0123-456789abcdef_AppliedGameResults";

template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// The saved teams: "Mine" with every record, "Bare" with none, and one without a name id.
struct Saves {
  CommonGameData common;
  ZelPtr<TeamData> mine, bare, unnamed;

  Saves() {
    common.ResetSaveData();
    SaveGameData* save = common.ReadSaveGameData();
    mine = Team("Mine", true);
    bare = Team("Bare", false);
    unnamed = Team("", true);
    for (TeamData* t : {mine.Get(), bare.Get(), unnamed.Get()})
      ZelAppendMFCtr(save, DataFieldOffset(save, &save->m_Team), t);
  }
  static ZelPtr<TeamData> Team(const char* id, bool records) {
    ZelPtr<TeamData> team = MakeData<TeamData>();
    team->SetTeamName(XString(id));
    team->SetTeamNameId(XString(id));
    if (records) {
      team->SetTotalMatchRank(MakeData<RankData>().Get());
      team->SetNetworkRank(MakeData<RankData>().Get());
      team->SetNetworkFriendlyRank(MakeData<RankData>().Get());
    }
    return team;
  }
};

struct Counts {
  uint32_t played = 0, won = 0, killed = 0, lost = 0;
  bool operator==(const Counts&) const = default;
};
Counts Of(const RankData* r) {
  return r ? Counts{r->GetGamesPlayed(), r->GetGamesWon(), r->GetVunksKilled(), r->GetVunksLost()} : Counts{};
}

// A summary half: the team's name id and the Vunks it killed and lost.
void WriteHalf(std::string& summary, int half, const std::string& nameId, uint32_t killed, uint32_t lost) {
  char* at = &summary[static_cast<size_t>(half) * 168];
  std::memcpy(at + 116, nameId.data(), std::min<size_t>(nameId.size(), 38));
  std::memcpy(at + 156, &killed, 4);
  std::memcpy(at + 160, &lost, 4);
}

// The meta reply as the service writes it.
std::string MetaReply(int code, int friendly, int winner, const std::string& guid1, const std::string& guid2,
                      const std::string& summary) {
  const std::string zero(1, '\0');
  return std::to_string(code) + "^" + std::to_string(friendly) + "^12^" + guid1 + "^alice" + zero +
         std::to_string(winner) + "^" + guid2 + "^bob" + zero + std::to_string(summary.size()) + "^" + summary;
}

std::string Summary(const std::string& team1, const std::string& team2) {
  std::string summary(336, '\0');
  WriteHalf(summary, 0, team1, 3, 1);
  WriteHalf(summary, 1, team2, 2, 4);
  return summary;
}

// The rating updates a result started: how many, and the last one's record.
struct Ratings {
  ZelPtr<LeaderboardsMan> man;
  uint32_t Count() const { return man->GetRatingStartCount(); }
  const LeaderboardsMan::RatingRecord& Last() const { return man->GetRatingRecord(); }
};

void WithServer(const std::function<void(World&, ServerMan&, Saves&, Ratings&)>& body) {
  WithRequests(
      [&](World& w) {
        SaveData::RegisterContainerClasses();
        SignedInWithToken();
        Saves saves;
        w.connector.SetDefault(ScriptedReply::Failure());
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        Ratings ratings{CreateService<LeaderboardsMan>(CLSID_LeaderboardsMan)};
        ASSERT_TRUE(ratings.man);
        ASSERT_EQ(SendBirth(ratings.man.Get()), 0);
        body(w, *server, saves, ratings);
        FrontEnd::Queue().clear();
        SendDeath(ratings.man.Get());
        SendDeath(server.Get());
      },
      {&RegisterOnlineClasses, &RegisterDataClasses});
}

// Operation 19 for the game with the reply, up to its callback's run.
void Deliver(World& w, ServerMan& server, int32_t game, const ScriptedReply& reply) {
  w.connector.Queue(reply);
  ASSERT_TRUE(server.RequestGameMeta(game));
  for (int i = 0; i < 10; ++i) {
    server.LogicUpdate(20);
    w.Update();
    FrontEnd::Run();
  }
  ASSERT_EQ(server.GetQueuedCount(), 0u);
}
void Deliver(World& w, ServerMan& server, int32_t game, const std::string& reply) {
  Deliver(w, server, game, ScriptedReply::Text(Enciphered(reply)));
}

TEST(ServerManResults, OneTableOfMetaReplies) {
  struct Case {
    const char* name;
    std::string reply;
    uint32_t coins;
    Counts ranked, friendly, total;  // "Mine"'s records afterwards
    std::vector<bool> rating;        // the rating updates' won flags
  };
  const std::string mineFirst = Summary("Mine", "Theirs"), mineSecond = Summary("Theirs", "Mine");
  const Counts first{1, 0, 3, 1}, firstWon{1, 1, 3, 1}, second{1, 0, 2, 4}, secondWon{1, 1, 2, 4}, none{};
  const std::vector<Case> cases = {
      {"ranked, won as player 1", MetaReply(0, 0, 1, kWorldGuid, kOther, mineFirst), 100, firstWon, none, firstWon,
       {true}},
      {"ranked, no winner", MetaReply(0, 0, 0, kWorldGuid, kOther, mineFirst), 50, first, none, first, {false}},
      {"ranked, lost as player 1", MetaReply(0, 0, 2, kWorldGuid, kOther, mineFirst), 30, first, none, first,
       {false}},
      // The local half follows the user's GUID: as player 2 the second half counts.
      {"ranked, won as player 2", MetaReply(0, 0, 2, kOther, kWorldGuid, mineSecond), 100, secondWon, none,
       secondWon, {true}},
      {"ranked, lost as player 2", MetaReply(0, 0, 1, kOther, kWorldGuid, mineSecond), 30, second, none, second,
       {false}},
      {"friendly, won", MetaReply(0, 1, 1, kWorldGuid, kOther, mineFirst), 0, none, firstWon, firstWon, {}},
      {"friendly, lost", MetaReply(0, 1, 2, kWorldGuid, kOther, mineFirst), 0, none, first, first, {}},
      // The user's half names another team: nothing matches, nothing changes.
      {"no matching team", MetaReply(0, 0, 1, kWorldGuid, kOther, mineSecond), 0, none, none, none, {}},
      // A name id is compared whole: "Min" is not "Mine".
      {"a shorter name id", MetaReply(0, 0, 1, kWorldGuid, kOther, Summary("Min", "Mine")), 0, none, none, none,
       {}},
      {"a half without a name id", MetaReply(0, 0, 1, kWorldGuid, kOther, Summary("", "Mine")), 0, none, none,
       none, {}},
      {"a negative code", "-1^", 0, none, none, none, {}},
      {"a negative code with fields", MetaReply(-2, 0, 1, kWorldGuid, kOther, mineFirst), 0, none, none, none, {}},
      // Neither player is the user: the other players' result is not the user's.
      {"other players", MetaReply(0, 0, 1, kOther, kOther, mineFirst), 0, none, none, none, {}},
      {"an empty reply", "", 0, none, none, none, {}},
      {"a reply cut short", "0^0^12^" + std::string(kWorldGuid), 0, none, none, none, {}},
      {"an unknown winner", MetaReply(0, 0, 3, kWorldGuid, kOther, mineFirst), 0, none, none, none, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithServer([&](World& w, ServerMan& server, Saves& saves, Ratings& ratings) {
      const uint32_t coins = saves.common.GetCoins();
      AutoSaveMan::ResetRequestCount();
      Deliver(w, server, 77, c.reply);
      EXPECT_EQ(saves.common.GetCoins() - coins, c.coins);
      EXPECT_EQ(Of(saves.mine->GetNetworkRank()), c.ranked);
      EXPECT_EQ(Of(saves.mine->GetNetworkFriendlyRank()), c.friendly);
      EXPECT_EQ(Of(saves.mine->GetTotalMatchRank()), c.total);
      EXPECT_EQ(Of(saves.unnamed->GetTotalMatchRank()), none);
      ASSERT_EQ(ratings.Count(), c.rating.size());
      if (!c.rating.empty()) {
        // The game's id and the two players, the user's own GUID told from the opponent's.
        EXPECT_EQ(ratings.Last().won, c.rating[0]);
        EXPECT_EQ(ratings.Last().gameId, 77);
        EXPECT_EQ(ratings.Last().ownGuid, kWorldGuid);
        EXPECT_EQ(ratings.Last().opponentGuid, kOther);
      }
      const bool applied = c.total.played == 1;
      EXPECT_EQ(server.GetAppliedResultCount(), applied ? 1u : 0u);
      EXPECT_EQ(server.IsGameResultApplied(77), applied);
      // An applied result is saved.
      EXPECT_EQ(AutoSaveMan::GetRequestCount(), applied ? 1u : 0u);
      if (applied) {
        EXPECT_EQ(server.GetLastAppliedResult().gameId, 77);
        EXPECT_EQ(server.GetLastAppliedResult().coins, c.coins);
      }
    });
  }
}

TEST(ServerManResults, ARatingUpdateTakesTheUserAsPlayerTwoAndTheGamesId) {
  WithServer([](World& w, ServerMan& server, Saves&, Ratings& ratings) {
    Deliver(w, server, 5, MetaReply(0, 0, 1, kOther, kWorldGuid, Summary("Theirs", "Mine")));
    ASSERT_EQ(ratings.Count(), 1u);
    EXPECT_FALSE(ratings.Last().won);
    EXPECT_EQ(ratings.Last().gameId, 5);
    EXPECT_EQ(ratings.Last().ownGuid, kWorldGuid);
    EXPECT_EQ(ratings.Last().opponentGuid, kOther);
  });
}

TEST(ServerManResults, RecordsHoldAtTheirLimitAndAMissingRecordIsSkipped) {
  WithServer([](World& w, ServerMan& server, Saves& saves, Ratings&) {
    RankData* ranked = saves.mine->GetNetworkRank();
    ranked->SetGamesPlayed(UINT32_MAX);
    ranked->SetGamesWon(UINT32_MAX - 1);
    ranked->SetVunksKilled(UINT32_MAX - 1);
    std::string summary = Summary("Mine", "Theirs");
    WriteHalf(summary, 0, "Mine", UINT32_MAX, 7);
    Deliver(w, server, 5, MetaReply(0, 0, 1, kWorldGuid, kOther, summary));
    EXPECT_EQ(Of(ranked), (Counts{UINT32_MAX, UINT32_MAX, UINT32_MAX, 7}));
    EXPECT_EQ(Of(saves.mine->GetTotalMatchRank()), (Counts{1, 1, UINT32_MAX, 7}));
    // A team without records still pays: the missing records are skipped.
    const uint32_t coins = saves.common.GetCoins();
    Deliver(w, server, 6, MetaReply(0, 0, 1, kWorldGuid, kOther, Summary("Bare", "Theirs")));
    EXPECT_EQ(saves.common.GetCoins() - coins, 100u);
    EXPECT_EQ(server.GetAppliedResultCount(), 2u);
  });
}

TEST(ServerManResults, AGamesResultIsAppliedOnceHoweverOftenItIsDelivered) {
  WithServer([](World& w, ServerMan& server, Saves& saves, Ratings& ratings) {
    const std::string won = MetaReply(0, 0, 1, kWorldGuid, kOther, Summary("Mine", "Theirs"));
    const uint32_t coins = saves.common.GetCoins();
    // A pending entry twice.
    Deliver(w, server, 40, won);
    Deliver(w, server, 40, won);
    EXPECT_EQ(saves.common.GetCoins() - coins, 100u);
    EXPECT_EQ(Of(saves.mine->GetTotalMatchRank()).played, 1u);
    EXPECT_EQ(ratings.Count(), 1u);
    // A retirement (whose meta request follows it), then a pending entry of the same game.
    const std::string lost = MetaReply(0, 0, 2, kWorldGuid, kOther, Summary("Mine", "Theirs"));
    w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    w.connector.Queue(ScriptedReply::Text(Enciphered(lost)));
    const size_t sent = w.All().size();
    ASSERT_TRUE(server.RetireFromGame(41));
    for (int i = 0; i < 12; ++i) {
      server.LogicUpdate(20);
      w.Update();
      FrontEnd::Run();
    }
    // The retirement, its meta request, then the rating update's first request.
    std::vector<std::string> types;
    for (size_t i = sent; i < w.All().size(); ++i) types.push_back(w.All()[i].Value("type"));
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[1], "get_meta");
    EXPECT_EQ(ratings.Count(), 2u);
    Deliver(w, server, 41, lost);
    EXPECT_EQ(saves.common.GetCoins() - coins, 130u);
    EXPECT_EQ(Of(saves.mine->GetTotalMatchRank()).played, 2u);
    EXPECT_EQ(server.GetAppliedResultCount(), 2u);
    // The ids are the user's, in the settings store.
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    EXPECT_STREQ(store->GetDataBuffer(SaveDictionaryStore::kSettingsDictionary, kAppliedKey).c_str(), "40,41");
    EXPECT_EQ(server.GetAppliedGameResults(), (std::vector<int32_t>{40, 41}));
  });
}

TEST(ServerManResults, TheStoreKeepsTheLastSixtyFourGames) {
  WithServer([](World& w, ServerMan& server, Saves& saves, Ratings&) {
    std::string ids;
    for (int id = 1; id <= 64; ++id) ids += (id > 1 ? "," : "") + std::to_string(id);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    store->SetString(SaveDictionaryStore::kSettingsDictionary, kAppliedKey, ids.c_str(), false);
    const std::string won = MetaReply(0, 0, 1, kWorldGuid, kOther, Summary("Mine", "Theirs"));
    const uint32_t coins = saves.common.GetCoins();
    Deliver(w, server, 64, won);
    EXPECT_EQ(saves.common.GetCoins(), coins);
    Deliver(w, server, 100, won);
    EXPECT_EQ(saves.common.GetCoins() - coins, 100u);
    const std::vector<int32_t> kept = server.GetAppliedGameResults();
    ASSERT_EQ(kept.size(), 64u);
    EXPECT_EQ(kept.front(), 2);
    EXPECT_EQ(kept.back(), 100);
    // The oldest has gone: its result would count again.
    EXPECT_FALSE(server.IsGameResultApplied(1));
  });
}

// A meta request that fails leaves the block of the game fetched before it: it must not be
// taken for the new game's result.
TEST(ServerManResults, AFailedRequestDoesNotApplyTheBlockOfAnEarlierGame) {
  WithServer([](World& w, ServerMan& server, Saves& saves, Ratings&) {
    Deliver(w, server, 40, MetaReply(0, 0, 1, kWorldGuid, kOther, Summary("Mine", "Theirs")));
    const uint32_t coins = saves.common.GetCoins();
    Deliver(w, server, 41, ScriptedReply::Failure());
    EXPECT_EQ(saves.common.GetCoins(), coins);
    EXPECT_EQ(Of(saves.mine->GetTotalMatchRank()).played, 1u);
    EXPECT_FALSE(server.IsGameResultApplied(41));
  });
}

}  // namespace
