// Ending a local turn and sending it: the match object fills its local record from the match's
// managers, writes it into the turn blob and hands it with the match summary (and, at the end,
// the result) to the online service manager, whose requests are answered here by the scripted
// connector with the texts the web service sends. The send's result follows this turn's own
// request and stays what it ended with; the check values of the world travel with the turn.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedAsyncGames.h"
#include "Support/ScriptedOnline.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/ZelClass.h"

namespace {

using Helper = TurnBasedMatchHelper;
using Games = VunksTest::ScriptedAsyncGames;

// The match's turn logic with its turn counter and restart flag set by the case.
class SendLogic : public TurnLogic {
 public:
  void SetTurn(uint32_t turn) { m_TurnNumber = turn; }
  void SetRestarted(bool on) { m_TurnRestarted = on; }
};

// The usage events recorded while a case runs.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
void RecordEvent(const char* category, const char* action, const char* label, bool) {
  Events().push_back(std::string(category) + "/" + action + "/" + label);
}
// Four Vunks of a human team, one of each class.
uint32_t FourClasses(uint32_t* classes, uint32_t max) {
  for (uint32_t i = 0; i < 4 && i < max; ++i) classes[i] = i;
  return 4;
}

// The current-games list no longer (or not yet) holds a match; the start-game reply names id.
void StartedHereOnly(int32_t id) {
  VunksTest::ScriptCurrentGames({});
  VunksTest::ScriptStartGame(id);
  EditChannelStatusWords().startGame = kChannelDone;
}

// A match of two teams on this device with the managers the end of a turn reads, the user on
// team 0 of match 41 with the user to move, the web service scripted.
struct SendWorld {
  SendWorld() : running(OnlineFrontEnd::GetRunningQuery()) {
    SaveManager::SetSaveRoot(saves.Path().c_str());
    SaveDictionaryStore::DestroyInstance();
    // The manager's requests go out while the front end runs.
    OnlineFrontEnd::SetRunningQuery([] { return true; });
    ServerAccountRecord record{};
    std::snprintf(record.Guid, sizeof record.Guid, "%s", Games::kUserGuid);
    ScriptedOnline::SignIn(*ServerMan::GetInstance(), record);
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    common.CreateGameData();
    common.GetGameData()->SetRandomSeed(777);
    teams.SetNumTeams(2);
    logic = ZelPtr<SendLogic>(
        static_cast<SendLogic*>(static_cast<IXSerializable*>(ZelFactory<SendLogic>(TurnLogic::StaticClass()))));
    logic->SetTurn(5);
    AsyncTurnRecord& received = helper.GetReceivedRecord();
    std::snprintf(received.setup.teamBlocks[0].teamName, sizeof received.setup.teamBlocks[0].teamName, "%s", "Reds");
    std::snprintf(received.setup.teamBlocks[1].teamName, sizeof received.setup.teamBlocks[1].teamName, "%s", "Blues");
    std::snprintf(received.setup.themeName, sizeof received.setup.themeName, "%s", "Clashvale");
    std::snprintf(received.playerGuids[1], sizeof received.playerGuids[1], "%s", Games::kOpponentGuid);
    Events().clear();
    Analytics::SetObserver(&RecordEvent);
  }
  ~SendWorld() {
    Analytics::SetObserver(nullptr);
    CommonGameData::SetHumanVunkClassesHook(nullptr);
    OnlineFrontEnd::SetRunningQuery(running);
    // The settings written by the case go with its folder.
    SaveDictionaryStore::DestroyInstance();
    SaveManager::SetSaveRoot(nullptr);
  }
  SendWorld(const SendWorld&) = delete;
  SendWorld& operator=(const SendWorld&) = delete;

  void Pump() { ServerMan::GetInstance()->LogicUpdate(0); }
  // Answers the request in flight, then the manager's update.
  void Answer(const ScriptedReply& reply) {
    for (int i = 0; i < 3 && online.connector.Pending() == 0; ++i) Pump();
    ASSERT_GT(online.connector.Pending(), 0u);
    online.connector.AnswerOldest(reply);
    Pump();
  }
  static ScriptedReply Text(const char* text) { return ScriptedReply::Text(ScriptedOnline::Enciphered(text)); }
  // Every attempt of the request in flight fails.
  void FailEveryAttempt() {
    for (int i = 0; i < 20 && GetLastRequestResult() == kChannelRunning; ++i) {
      Pump();
      if (online.connector.Pending() > 0) online.connector.AnswerOldest(ScriptedReply::Failure());
      Pump();
    }
  }
  // The service keeps the turn: its answer, then the acknowledgement's.
  void KeepTurn() {
    Answer(Text("41^"));
    Answer(Text("0"));
  }
  // Whatever else waits (the summary, the end of the game) is answered as kept.
  void AnswerTheRest() {
    for (int i = 0; i < 10; ++i) {
      Pump();
      if (online.connector.Pending() == 0) continue;
      online.connector.AnswerOldest(Text("0"));
    }
  }
  std::vector<ScriptedOnline::Request> OfType(const char* type) const {
    std::vector<ScriptedOnline::Request> out;
    for (const ScriptedOnline::Request& r : online.Sent())
      if (r.Param("type") == type) out.push_back(r);
    return out;
  }
  std::vector<ScriptedOnline::Request> Turns() const { return OfType("send"); }
  std::vector<ScriptedOnline::Request> Ends() const {
    std::vector<ScriptedOnline::Request> out;
    for (const ScriptedOnline::Request& r : online.Sent())
      if (r.endpoint == "endGame.php") out.push_back(r);
    return out;
  }
  // The record a sent turn carries, as the other device reads it.
  static std::unique_ptr<AsyncTurnRecord> Read(const ScriptedOnline::Request& turn) {
    auto record = std::make_unique<AsyncTurnRecord>();
    TurnBlob blob;
    EXPECT_TRUE(blob.ReadReceived(reinterpret_cast<const uint8_t*>(turn.body.data()),
                                  static_cast<uint32_t>(turn.body.size()), *record));
    return record;
  }

  VunksTest::TempFolder saves{"vunks-turn-send"};
  OnlineFrontEnd::RunningQuery running;
  ScriptedOnline::World online;
  CommonGameData common;
  TeamLogic teams;
  PlayerMan players;
  VunkMan vunks;
  WeaponMan weapons;
  std::unique_ptr<CrateMan> crates = std::make_unique<CrateMan>();
  ZelPtr<SendLogic> logic;
  Helper helper;
  Games games{helper};
};

TEST(TurnSendTest, TheTurnTravelsAsTheFilledLocalRecordWithItsNumberAndSummary) {
  struct Case {
    const char* name;
    uint32_t turnsPlayed;
    bool secondTeamPlaced;
    const char* turnNumber;
  };
  const Case cases[] = {
      {"first placement", 0, false, "1"},
      {"second placement", 0, true, "2"},
      {"a later turn", 5, false, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendWorld w;
    w.logic->SetTurn(c.turnsPlayed);
    w.logic->SetRestarted(true);
    // The second team's placement as the end state holds it (the capture copies it from the
    // received start state in the placement turns).
    w.helper.GetReceivedRecord().startState.teams[1].placementDone = c.secondTeamPlaced ? 1 : 0;
    w.helper.GetLocalRecord().endState.teams[1].placementDone = c.secondTeamPlaced ? 1 : 0;
    w.helper.EndTurn(false);
    EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendPending);
    w.Answer(SendWorld::Text("41^"));
    // The service kept the turn; its acknowledgement is still out.
    EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendPending);
    w.Answer(SendWorld::Text("0"));
    w.AnswerTheRest();
    EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendDone);

    const std::vector<ScriptedOnline::Request> turns = w.Turns();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].Param("game"), "41");
    EXPECT_EQ(turns[0].Param("turnno"), c.turnNumber);
    const std::unique_ptr<AsyncTurnRecord> read = SendWorld::Read(turns[0]);
    EXPECT_STREQ(read->setup.teamBlocks[0].teamName, "Reds");
    EXPECT_STREQ(read->setup.teamBlocks[1].teamName, "Blues");
    EXPECT_STREQ(read->setup.themeName, "Clashvale");
    EXPECT_EQ(read->setup.seed, 777u);
    EXPECT_EQ(read->dataVersion, 20u);
    EXPECT_EQ(read->deviceType, 6u);
    EXPECT_EQ(read->udlc, 0u);
    EXPECT_EQ(read->turnsPlayed, c.turnsPlayed);
    EXPECT_EQ(read->turnRestarted, 1u);
    EXPECT_STREQ(read->playerGuids[0], Games::kUserGuid);
    EXPECT_STREQ(read->playerGuids[1], Games::kOpponentGuid);
    // No card manager: no hands and no card plays.
    EXPECT_EQ(read->hasHand[0], 0u);
    EXPECT_EQ(read->hands[0][0], -1);
    EXPECT_EQ(read->cardPlays[0].card, -1);
    // The summary follows the turn.
    const std::vector<ScriptedOnline::Request> summaries = w.OfType("send_meta");
    ASSERT_EQ(summaries.size(), 1u);
    ASSERT_EQ(summaries[0].body.size(), Helper::kSummaryBytes);
    EXPECT_EQ(std::memcmp(summaries[0].body.data(), w.helper.GetMatchSummary(), Helper::kSummaryBytes), 0);
    EXPECT_EQ(std::string(summaries[0].body.data()), "Reds");
  }
}

// The turn's pad input and the local team's statistics go with it.
TEST(TurnSendTest, ThePadsAndTheLocalTeamsStatisticsAreRecorded) {
  SendWorld w;
  static uint32_t counters[2][TurnLogic::kNumRoundCounters] = {{1, 2, 3, 260, 5}, {6, 7, 8, 9, 10}};
  TurnLogic::SetRoundRecordHook([](uint32_t team) { return team < 2 ? counters[team] : nullptr; });
  testing::internal::CaptureStdout();
  w.helper.EndTurn(false);
  const std::string printed = testing::internal::GetCapturedStdout();
  TurnLogic::SetRoundRecordHook(nullptr);
  EXPECT_NE(printed.find("Input Buffer count = 0\n"), std::string::npos) << printed;
  w.KeepTurn();
  const std::vector<ScriptedOnline::Request> turns = w.Turns();
  ASSERT_EQ(turns.size(), 1u);
  const std::unique_ptr<AsyncTurnRecord> read = SendWorld::Read(turns[0]);
  const AsyncTeamBlock& local = read->setup.teamBlocks[0];
  EXPECT_EQ(local.roundsPlayed, 1);
  EXPECT_EQ(local.roundsWon, 2);
  EXPECT_EQ(local.roundsDrawn, 3);
  EXPECT_EQ(local.vunksKilled, 4);  // the low byte of 260
  EXPECT_EQ(local.vunksLost, 5);
  // The opponent's block is the received one.
  EXPECT_EQ(read->setup.teamBlocks[1].roundsPlayed, 0);
  // The summary keeps the full counts of both teams.
  const uint8_t* summary = w.helper.GetMatchSummary();
  uint32_t killed = 0, lost = 0;
  std::memcpy(&killed, summary + 156, 4);
  std::memcpy(&lost, summary + Helper::kSummaryTeamBytes + 160, 4);
  EXPECT_EQ(killed, 260u);
  EXPECT_EQ(lost, 10u);
}

TEST(TurnSendTest, TheResultFollowsThisTurnsRequestAndStaysWhatItEndedWith) {
  struct Case {
    const char* name;
    const char* reply;  // null: no answer at all
    uint32_t result;
  };
  const Case cases[] = {
      {"kept", "41^", Helper::kSendDone},
      {"refused", "0^", Helper::kSendFailed},
      {"no answer", nullptr, Helper::kSendNotDelivered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendWorld w;
    w.helper.EndTurn(false);
    if (c.reply) {
      w.Answer(SendWorld::Text(c.reply));
      if (c.result == Helper::kSendDone) w.Answer(SendWorld::Text("0"));
    } else {
      w.FailEveryAttempt();
    }
    w.AnswerTheRest();
    EXPECT_EQ(w.helper.GetSendResult(), c.result);
    // A later request of the channel that reports into the same words does not change it.
    ASSERT_TRUE(ServerMan::GetInstance()->RequestTurnData(41, {}));
    w.FailEveryAttempt();
    EXPECT_NE(GetChannelStatusWords().turnDataResult, kChannelSucceeded);
    EXPECT_EQ(w.helper.GetSendResult(), c.result);
  }
}

// The summary reports into the turn's words; a summary the service does not keep leaves the
// turn itself sent, so that a retry does not send a turn the service already holds.
TEST(TurnSendTest, ASummaryTheServiceRefusesLeavesTheTurnSent) {
  for (bool askedMeanwhile : {true, false}) {
    SCOPED_TRACE(askedMeanwhile ? "asked while the summary is out" : "first asked after it");
    SendWorld w;
    w.helper.EndTurn(false);
    w.KeepTurn();
    w.Pump();
    ASSERT_EQ(w.OfType("send_meta").size(), 1u);
    if (askedMeanwhile) {
      EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendDone);
    }
    w.Answer(SendWorld::Text("-1"));
    EXPECT_NE(GetChannelStatusWords().turnDataResult, kChannelSucceeded);
    EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendDone);
  }
}

// The next turn's result is its own: pending until its request ends, never what the last left.
TEST(TurnSendTest, ANewTurnIsPendingUntilItsOwnRequestHasEnded) {
  SendWorld w;
  w.helper.EndTurn(false);
  w.KeepTurn();
  w.AnswerTheRest();
  ASSERT_EQ(w.helper.GetSendResult(), Helper::kSendDone);
  w.logic->SetTurn(6);
  w.helper.EndTurn(false);
  EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendPending);
  w.Pump();
  EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendPending);
  w.Answer(SendWorld::Text("0^"));
  EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendFailed);
  EXPECT_EQ(w.Turns().size(), 2u);
}

// A turn that could not be built or queued has failed at once, whatever the last turn left.
TEST(TurnSendTest, ATurnThatCannotBeBuiltOrQueuedFailsAtOnce) {
  struct Case {
    const char* name;
    void (*spoil)(SendWorld& w);
  };
  const Case cases[] = {
      {"the match is not found", [](SendWorld& w) { w.helper.SetMatchId(99); }},
      {"no crate manager", [](SendWorld& w) { w.crates.reset(); }},
      {"the match was cleaned up", [](SendWorld& w) { w.helper.CleanUp(); }},
      {"the queue is full",
       [](SendWorld&) {
         // One request in flight and eight waiting behind it.
         for (int i = 0; i < 9; ++i) ASSERT_TRUE(ServerMan::GetInstance()->RequestTurnData(41, {}));
         ASSERT_EQ(ServerMan::GetInstance()->GetQueuedCount(), 8u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendWorld w;
    w.helper.EndTurn(false);
    w.KeepTurn();
    w.AnswerTheRest();
    ASSERT_EQ(w.helper.GetSendResult(), Helper::kSendDone);
    const size_t sent = w.Turns().size();
    c.spoil(w);
    w.helper.EndTurn(false);
    EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendFailed);
    w.Pump();
    EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendFailed);
    EXPECT_EQ(w.Turns().size(), sent);
  }
}

TEST(TurnSendTest, TheLeaderOrTheWinnerGoesWithTheTurn) {
  struct Case {
    const char* name;
    bool matchOver;
    uint32_t health0, health1;
    uint32_t livingGroups;
    int32_t winningTeam;
    bool listed;        // the match's entry is in the current-games list
    const char* winning;
    const char* winner;  // null: no end-of-game request; "(none)": one without a winner
  };
  const Case cases[] = {
      {"the local team leads", false, 300, 200, 2, -1, true, "0", nullptr},
      {"a tie", false, 200, 200, 2, -1, true, "0", nullptr},
      {"the opponent leads", false, 100, 200, 2, -1, true, "1", nullptr},
      {"won by the opponent", true, 0, 200, 1, 1, true, "1", Games::kOpponentGuid},
      {"won by the user", true, 200, 0, 1, 0, true, "0", Games::kUserGuid},
      {"a draw", true, 0, 0, 0, -1, true, "-1", "(none)"},
      {"won by the opponent, no longer listed", true, 0, 200, 1, 1, false, "1", Games::kOpponentGuid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendWorld w;
    w.teams.EditTeam(0).health = c.health0;
    w.teams.EditTeam(1).health = c.health1;
    w.teams.SetLivingGroups(c.livingGroups);
    w.teams.SetWinningTeam(c.winningTeam);
    if (!c.listed) {
      // The list no longer holds the match; the start-game reply names it, so the user is
      // still team 0.
      StartedHereOnly(41);
    }
    w.helper.EndTurn(c.matchOver);
    w.KeepTurn();
    w.AnswerTheRest();
    ASSERT_EQ(w.Turns().size(), 1u);
    EXPECT_EQ(w.Turns()[0].Param("winning"), c.winning);
    EXPECT_EQ(w.OfType("send_meta").size(), 1u);
    const std::vector<ScriptedOnline::Request> ends = w.Ends();
    if (!c.winner) {
      EXPECT_TRUE(ends.empty());
    } else {
      ASSERT_EQ(ends.size(), 1u);
      EXPECT_EQ(ends[0].Param("winner"), c.winner);
    }
  }
}

// A won match whose winner is known neither from the list nor from the record is not reported
// as a draw: the last turn is not sent.
TEST(TurnSendTest, AWinnerOfNoKnownPlayerFailsTheSend) {
  SendWorld w;
  std::memset(w.helper.GetReceivedRecord().playerGuids[1], 0, sizeof w.helper.GetReceivedRecord().playerGuids[1]);
  StartedHereOnly(41);
  w.teams.SetLivingGroups(1);
  w.teams.SetWinningTeam(1);
  w.helper.EndTurn(true);
  EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendFailed);
  w.AnswerTheRest();
  EXPECT_TRUE(w.Turns().empty());
  EXPECT_TRUE(w.Ends().empty());
}

TEST(TurnSendTest, ARetryWithTheWorldUnchangedBuildsTheSameBlob) {
  SendWorld w;
  w.helper.EndTurn(false);
  w.Answer(SendWorld::Text("0^"));
  w.AnswerTheRest();
  ASSERT_EQ(w.helper.GetSendResult(), Helper::kSendFailed);
  w.helper.EndTurn(false);
  w.KeepTurn();
  w.AnswerTheRest();
  ASSERT_EQ(w.helper.GetSendResult(), Helper::kSendDone);
  const std::vector<ScriptedOnline::Request> turns = w.Turns();
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_FALSE(turns[0].body.empty());
  EXPECT_EQ(turns[0].body, turns[1].body);
}

TEST(TurnSendTest, TheTurnStateIsSavedAsSendingBeforeTheTurnIsBuilt) {
  SendWorld w;
  SaveDictionaryStore::GetInstance()->SetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncTurnState", 2, false);
  w.helper.EndTurn(false);
  SaveDictionaryStore onDisk;
  ASSERT_EQ(onDisk.Load(), ZEL_OK);
  EXPECT_EQ(onDisk.GetUInt(SaveDictionaryStore::kSettingsDictionary, "AsyncTurnState"), 4u);
}

// The summary's layout, byte for byte, against a file written by hand from the layout.
TEST(TurnSendTest, TheMatchSummaryIsLaidOutAsTheGoldenFile) {
  auto record = std::make_unique<AsyncTurnRecord>();
  auto text = [](char* field, size_t size, const char* value) { std::snprintf(field, size, "%s", value); };
  AsyncTeamBlock& a = record->setup.teamBlocks[0];
  text(a.teamName, sizeof a.teamName, "Reds");
  text(a.hat, sizeof a.hat, "HatA");
  text(a.glasses, sizeof a.glasses, "GlassB");
  text(a.moustache, sizeof a.moustache, "MoC");
  text(a.graveStone, sizeof a.graveStone, "G3");
  text(a.skinColour, sizeof a.skinColour, "Pink");
  text(a.teamNameId, sizeof a.teamNameId, "TEAM-ID-0");
  text(a.speechBank, sizeof a.speechBank, "NotInTheSummary");
  const int8_t classesA[4] = {0, 1, 2, 3};
  std::memcpy(a.vunkClasses, classesA, 4);
  AsyncTeamBlock& b = record->setup.teamBlocks[1];
  // A name that fills its field to the last byte.
  text(b.teamName, sizeof b.teamName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
  text(b.hat, sizeof b.hat, "Crown");
  text(b.teamNameId, sizeof b.teamNameId, "TEAM-ID-1");
  const int8_t classesB[4] = {3, 3, 1, 0};
  std::memcpy(b.vunkClasses, classesB, 4);
  const uint32_t killed[2] = {3, 70000}, lost[2] = {258, 0};
  uint8_t summary[Helper::kSummaryBytes];
  std::memset(summary, 0xAA, sizeof summary);
  Helper::BuildMatchSummary(*record, killed, lost, summary);

  const std::string golden = std::string(VUNKS_ASYNC_TEST_FOLDER) + "/MatchSummary.golden";
  std::ifstream file(golden, std::ios::binary);
  ASSERT_TRUE(file) << golden;
  const std::vector<char> expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(expected.size(), Helper::kSummaryBytes);
  for (uint32_t i = 0; i < Helper::kSummaryBytes; ++i)
    EXPECT_EQ(summary[i], static_cast<uint8_t>(expected[i])) << "byte " << i;
}

TEST(TurnSendTest, TheVunkClassesAreRecordedOnceOnTheFirstTurn) {
  for (uint32_t turn : {0u, 1u, 2u}) {
    SCOPED_TRACE(turn);
    SendWorld w;
    CommonGameData::SetHumanVunkClassesHook(&FourClasses);
    w.logic->SetTurn(turn);
    w.helper.EndTurn(false);
    size_t classes = 0;
    for (const std::string& e : Events()) classes += e.rfind("Vunk Classes/Async/", 0) == 0;
    EXPECT_EQ(classes, turn == 1 ? 4u : 0u);
    if (turn == 1) {
      EXPECT_EQ(Events()[0], "Vunk Classes/Async/Soldier");
      EXPECT_EQ(Events()[3], "Vunk Classes/Async/Heavy");
    }
  }
}

// A land with more changes than a level state holds would be rebuilt otherwise on the other
// device: that turn is not sent, and the player is told.
TEST(TurnSendTest, ALandWithMoreChangesThanATurnHoldsIsNotSent) {
  SendWorld w;
  LandscapeMan lands;
  BaseLandscape& land = *lands.GetLandscape();
  land.SetupDimensions(256, 128);
  land.AllocateMask();
  for (uint32_t i = 0; i < AsyncLevelState::kMaxLandChanges; ++i) land.AddLandscapeChange(0, 10.0f, 10.0f, 3.0f);
  const uint32_t refused = Helper::GetUncarriedTurnCount();
  // As many as it holds still go.
  w.helper.EndTurn(false);
  w.KeepTurn();
  w.AnswerTheRest();
  ASSERT_EQ(w.helper.GetSendResult(), Helper::kSendDone);
  EXPECT_EQ(Helper::GetUncarriedTurnCount(), refused);
  land.AddLandscapeChange(0, 10.0f, 10.0f, 3.0f);
  w.helper.EndTurn(false);
  EXPECT_EQ(w.helper.GetSendResult(), Helper::kSendFailed);
  EXPECT_EQ(Helper::GetUncarriedTurnCount(), refused + 1);
  EXPECT_EQ(w.Turns().size(), 1u);
}

// ---- The end of the match ----------------------------------------------------------------------

TEST(TurnSendTest, TheFinishedMatchIsReportedAndCompletedOnTheService) {
  struct Case {
    const char* name;
    bool friendly;
    bool listed;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"ranked", false, true, {"Async/Ranked Games/Finished", "Async/Ranked Turns/3"}},
      {"friendly", true, true, {"Async/Friendly Games/Finished", "Async/Friendly Turns/3"}},
      {"not listed", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendWorld w;
    w.games.SetFriendlyMatch(c.friendly);
    if (!c.listed) VunksTest::ScriptCurrentGames({});
    w.helper.FinishMatch();
    EXPECT_EQ(Events(), c.events);
    w.AnswerTheRest();
    const std::vector<ScriptedOnline::Request> ends = w.Ends();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Param("game"), "41");
    EXPECT_EQ(ends[0].Param("complete"), "1");
  }
}

TEST(TurnSendTest, ThePlayersGuidComesFromTheListOrTheNewMatch) {
  SendWorld w;
  char guid[Helper::kGuidBytes] = "unchanged";
  w.helper.GetPlayerGuid(41, 1, guid);
  EXPECT_STREQ(guid, Games::kOpponentGuid);
  w.helper.GetPlayerGuid(41, 0, guid);
  EXPECT_STREQ(guid, Games::kUserGuid);
  std::snprintf(guid, sizeof guid, "%s", "unchanged");
  w.helper.GetPlayerGuid(42, 0, guid);
  EXPECT_STREQ(guid, "unchanged");
  // Just created here: not listed, named by the start-game reply.
  StartedHereOnly(43);
  w.helper.GetPlayerGuid(43, 0, guid);
  EXPECT_STREQ(guid, Games::kUserGuid);
  std::snprintf(guid, sizeof guid, "%s", "unchanged");
  w.helper.GetPlayerGuid(43, 1, guid);
  EXPECT_STREQ(guid, "unchanged");
}

// ---- The check that both devices play the same game -----------------------------------------------

TEST(TurnSendTest, TheCheckValuesTravelWithTheTurnAndOlderRecordsHaveNone) {
  auto record = std::make_unique<AsyncTurnRecord>();
  record->stateCheck = {0x89ABCDEFu, 0x01234567u, 1};
  DataStructTree tree;
  WriteStateTree(*record, Games::kUserGuid, tree);
  std::string text;
  ASSERT_EQ(tree.WriteText(&text), 0);
  auto read = std::make_unique<AsyncTurnRecord>();
  ReadStateTree(text.c_str(), *read);
  EXPECT_EQ(read->stateCheck.present, 1u);
  EXPECT_EQ(read->stateCheck.state, 0x89ABCDEFu);
  EXPECT_EQ(read->stateCheck.land, 0x01234567u);

  record->stateCheck = {};
  DataStructTree older;
  WriteStateTree(*record, Games::kUserGuid, older);
  text.clear();
  ASSERT_EQ(older.WriteText(&text), 0);
  EXPECT_EQ(text.find("\"EC\""), std::string::npos);
  ReadStateTree(text.c_str(), *read);
  EXPECT_EQ(read->stateCheck.present, 0u);
}

TEST(TurnSendTest, TheSenderKeepsItsCheckForTheTurnAndTheReceiverComparesOnce) {
  SendWorld w;
  LandscapeMan lands;
  BaseLandscape& land = *lands.GetLandscape();
  land.SetupDimensions(256, 128);
  land.AllocateMask();
  // The placement turns and a rebuilding entry take nothing.
  w.helper.CheckTurnState(0, true, false);
  EXPECT_EQ(w.helper.GetKeptStateCheck().present, 0u);
  w.helper.CheckTurnState(3, true, true);
  EXPECT_EQ(w.helper.GetKeptStateCheck().present, 0u);
  // The sender's values go with its turn.
  w.helper.CheckTurnState(3, true, false);
  const AsyncStateCheck sent = w.helper.GetKeptStateCheck();
  ASSERT_EQ(sent.present, 1u);
  w.logic->SetTurn(3);
  w.helper.EndTurn(false);
  w.KeepTurn();
  ASSERT_EQ(w.Turns().size(), 1u);
  const std::unique_ptr<AsyncTurnRecord> read = SendWorld::Read(w.Turns()[0]);
  EXPECT_EQ(read->stateCheck.present, 1u);
  EXPECT_EQ(read->stateCheck.state, sent.state);
  EXPECT_EQ(read->stateCheck.land, sent.land);

  struct Case {
    const char* name;
    uint32_t turnsPlayed;  // the received record's
    bool changeLand;       // the land here differs from the sender's
    bool present;
    uint32_t desyncs;
  };
  const Case cases[] = {
      {"the same world", 3, false, true, 0},
      {"another land", 3, true, true, 1},
      {"a placement turn", 0, true, true, 0},
      {"an older record", 3, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsyncTurnRecord& received = w.helper.GetReceivedRecord();
    received.turnsPlayed = c.turnsPlayed;
    received.stateCheck = sent;
    received.stateCheck.present = c.present ? 1 : 0;
    w.helper.BeginReceivedTurn();
    if (c.changeLand) land.EditMask()[7] ^= 0x10u;
    const uint32_t before = w.helper.GetDesyncCount();
    VunksTest::LogCapture log;
    w.helper.CheckTurnState(3, false, false);
    // Once per received turn.
    w.helper.CheckTurnState(3, false, false);
    EXPECT_EQ(w.helper.GetDesyncCount() - before, c.desyncs);
    EXPECT_EQ(log.Count("Async desync after turn 3: state"), c.desyncs) << log.Text();
    EXPECT_EQ(log.Count("Async desync after turn 3: land"), c.desyncs) << log.Text();
    if (c.desyncs) {
      char line[96];
      std::snprintf(line, sizeof line, "state %08X here, %08X sent", sent.state, sent.state);
      EXPECT_EQ(log.Count(line), 1u) << log.Text();
    }
    // The land back as the sender had it, for the next case.
    if (c.changeLand) land.EditMask()[7] ^= 0x10u;
  }
}

}  // namespace
