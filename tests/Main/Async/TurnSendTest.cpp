// Sending a finished turn: the match object writes its local record into the turn blob and hands
// it to the online service manager, whose requests are answered here by the scripted connector
// with the texts the web service sends; the send's status follows the turn request and the
// acknowledgement after it, and stays what that request ended with.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Support/ScriptedAsyncGames.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Async/TurnBlob.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"

namespace {

using Helper = TurnBasedMatchHelper;

struct SendWorld {
  SendWorld() : running(OnlineFrontEnd::GetRunningQuery()) {
    // The manager's requests go out while the front end runs.
    OnlineFrontEnd::SetRunningQuery([] { return true; });
    ServerAccountRecord record{};
    std::snprintf(record.Guid, sizeof record.Guid, "%s", VunksTest::ScriptedAsyncGames::kUserGuid);
    ScriptedOnline::SignIn(*ServerMan::GetInstance(), record);
    std::snprintf(helper.GetLocalRecord().setup.teamBlocks[0].teamName,
                  sizeof helper.GetLocalRecord().setup.teamBlocks[0].teamName, "%s", "Reds");
  }
  ~SendWorld() { OnlineFrontEnd::SetRunningQuery(running); }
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
  std::vector<ScriptedOnline::Request> Turns() const {
    std::vector<ScriptedOnline::Request> turns;
    for (const ScriptedOnline::Request& r : online.Sent())
      if (r.Param("type") == "send") turns.push_back(r);
    return turns;
  }

  OnlineFrontEnd::RunningQuery running;
  ScriptedOnline::World online;
  Helper helper;
  VunksTest::ScriptedAsyncGames games{helper};
};

TEST(TurnSendTest, TheTurnTravelsAsTheLocalRecordsBlobWithItsNumberAndWaitsForTheAcknowledgement) {
  struct Case {
    const char* name;
    uint32_t turnsPlayed;
    bool secondTeamPlaced;
    bool matchOver;
    const char* turnNumber;
    const char* winning;  // the local team while the match goes on, none at its end
  };
  const Case cases[] = {
      {"first placement", 0, false, false, "1", "0"},
      {"second placement", 0, true, false, "2", "0"},
      {"a later turn", 5, false, false, "7", "0"},
      {"the last turn", 5, false, true, "7", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendWorld w;
    w.helper.GetLocalRecord().turnsPlayed = c.turnsPlayed;
    w.helper.GetLocalRecord().endState.teams[1].placementDone = c.secondTeamPlaced ? 1 : 0;
    w.helper.SendTurn(c.matchOver);
    EXPECT_EQ(w.helper.GetSendStatus(), Helper::kSendPending);
    w.Answer(SendWorld::Text("41^"));
    // The service kept the turn; its acknowledgement is still out.
    EXPECT_EQ(w.helper.GetSendStatus(), Helper::kSendPending);
    w.Answer(SendWorld::Text("0"));
    EXPECT_EQ(w.helper.GetSendStatus(), Helper::kSendDone);

    const std::vector<ScriptedOnline::Request> turns = w.Turns();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].Param("game"), "41");
    EXPECT_EQ(turns[0].Param("turnno"), c.turnNumber);
    EXPECT_EQ(turns[0].Param("winning"), c.winning);
    // What the other player's device reads back is the record sent.
    AsyncTurnRecord* read = new AsyncTurnRecord();
    TurnBlob blob;
    EXPECT_TRUE(blob.ReadReceived(reinterpret_cast<const uint8_t*>(turns[0].body.data()),
                                  static_cast<uint32_t>(turns[0].body.size()), *read));
    EXPECT_STREQ(read->setup.teamBlocks[0].teamName, "Reds");
    EXPECT_EQ(read->turnsPlayed, c.turnsPlayed);
    delete read;
  }
}

TEST(TurnSendTest, TheStatusIsSentRefusedOrFailedByTheServicesAnswerAndStaysSo) {
  struct Case {
    const char* name;
    const char* reply;  // null: no answer at all
    uint32_t status;
  };
  const Case cases[] = {
      {"kept", "41^", Helper::kSendDone},
      {"refused", "0^", Helper::kSendOther},
      {"no answer", nullptr, Helper::kSendFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendWorld w;
    w.helper.SendTurn(false);
    if (c.reply) {
      w.Answer(SendWorld::Text(c.reply));
      if (c.status == Helper::kSendDone) w.Answer(SendWorld::Text("0"));
    } else {
      w.FailEveryAttempt();
    }
    EXPECT_EQ(w.helper.GetSendStatus(), c.status);
    // A later request of the channel that reports into the same words does not change it.
    ASSERT_TRUE(ServerMan::GetInstance()->RequestTurnData(41, {}));
    w.FailEveryAttempt();
    EXPECT_NE(GetChannelStatusWords().turnDataResult, kChannelSucceeded);
    EXPECT_EQ(w.helper.GetSendStatus(), c.status);
  }
}

// A turn that never goes out has failed: it does not take the answer an earlier send left.
TEST(TurnSendTest, ATurnThatIsNotSentFailsAtOnceWhateverTheLastSendLeft) {
  SendWorld w;
  w.helper.SendTurn(false);
  w.Answer(SendWorld::Text("41^"));
  w.Answer(SendWorld::Text("0"));
  ASSERT_EQ(w.helper.GetSendStatus(), Helper::kSendDone);
  // No tree to write the turn into: the match has been cleaned up.
  w.helper.CleanUp();
  w.helper.SendTurn(false);
  EXPECT_EQ(w.helper.GetSendStatus(), Helper::kSendFailed);
  EXPECT_EQ(w.Turns().size(), 1u);
}

}  // namespace
