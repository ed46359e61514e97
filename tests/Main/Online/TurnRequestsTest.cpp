// The turn requests over the scripted connection: a sent turn with its statistics in order and
// its chained acknowledgement, a fetched turn kept whole or failed (never cut), the meta data
// read within its block, and the turn words each request leaves for the next.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RequestWorld.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Online/TurnRequests.h"

namespace {

using namespace RequestTest;

// The second player's GUID in the meta replies, 36 characters long, which is the most a GUID in
// such a reply may have.
constexpr const char* kOtherGuid = "ffffffff-4567-89ef-0123-456789abcdef";
// A one-byte string, since adding the literal "\0" to a string would add nothing.
const std::string kZero(1, '\0');

// The size asked for is the size returned as long as it is at least 4, because four characters
// replace four. A smaller request would come back as 4 bytes.
std::string Blob(size_t bytes) {
  std::string blob(bytes, 'b');
  blob.replace(0, 4, "ALL ");
  return blob;
}

// One call leads to two requests. The first update handles the reply "77^" and sends the
// acknowledgement, and the next two complete it. The turn's result stays at running through both,
// so a caller polling it does not see success before the acknowledgement is answered.
TEST(TurnRequests, ASentTurnCarriesItsStatisticsInOrderAndIsAcknowledgedWhileTheChannelStaysBusy) {
  WithRequests([&](World& w) {
    ResetTurnRequests();
    SignedInWithToken();
    w.connector.Queue(ScriptedReply::Text(Enciphered("77^")));
    w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    const std::string blob = Blob(40000);
    TurnStatistics statistics = DefaultTurnStatistics();
    statistics.values[2] = -1;   // "exph", an 8-bit one: sent as an unsigned byte
    statistics.values[0] = -5;   // "unat", 32-bit: as it is
    // The turn travels as raw bytes with an explicit length and is compared with the raw body
    // below, apart from the named parameters.
    SendTurnData(77, statistics, reinterpret_cast<const uint8_t*>(blob.data()), static_cast<int32_t>(blob.size()),
                 20, 1, 3);
    EXPECT_EQ(GetTurnRequestResult(), kChannelRunning);
    w.Update();
    // The acknowledgement is in flight: still running.
    EXPECT_EQ(GetChannelRequestType(), kRequestAckSentTurn);
    EXPECT_EQ(GetTurnRequestResult(), kChannelRunning);
    w.Update(2);
    EXPECT_EQ(GetTurnRequestResult(), kChannelSucceeded);
    const std::vector<SentRequest> all = w.All();
    ASSERT_EQ(all.size(), 2u);
    const SentRequest& sent = all[0];
    EXPECT_EQ(sent.path, "/duzuz3/turnData.php");
    EXPECT_EQ(sent.rawBody, blob);
    // Expected names are built from TurnStatisticKey, so the statistics must go out in index order
    // between the three leading names and the four closing ones.
    std::vector<std::string> expected = {"game", "type", "guid"};
    for (int32_t i = 0; i < kTurnStatisticCount; ++i) expected.push_back(TurnStatisticKey(i));
    for (const char* name : {"version", "winning", "turnno", "token"}) expected.push_back(name);
    EXPECT_EQ(sent.Names(), expected);
    // Three defaults of the same pattern, each one less than the number in its key: w1id is 0,
    // w5id is 4 and w8id is 7.
    EXPECT_EQ(sent.Value("w1id"), "0");
    EXPECT_EQ(sent.Value("w5id"), "4");
    EXPECT_EQ(sent.Value("w8id"), "7");
    EXPECT_EQ(sent.Value("w5dm"), "0");
    // The value -1 set above, taken as an unsigned byte, is 255. Sending it as -1 would break the
    // rule for the 8-bit statistics, while "unat" keeps its sign.
    EXPECT_EQ(sent.Value("exph"), "255");
    EXPECT_EQ(sent.Value("unat"), "-5");
    EXPECT_EQ(sent.Value("version"), "20");
    EXPECT_EQ(sent.Value("winning"), "1");
    EXPECT_EQ(sent.Value("turnno"), "3");
    // The acknowledgement repeats the game and version of the turn just sent and has its own token
    // at the end.
    EXPECT_EQ(all[1].parameters, (std::vector<std::pair<std::string, std::string>>{
                                     {"game", "77"}, {"ack", "send"}, {"guid", kWorldGuid}, {"version", "20"},
                                     {"token", kWorldToken}}));
  });
}

// A sent turn is accepted by a positive number such as "77^", so here "0^" is a refusal, although
// a plain "0" means success for the acknowledgement and the summary.
TEST(TurnRequests, ARefusedOrEmptyTurnReplySendsNoAcknowledgementAndStopsTheMetaData) {
  for (const std::string& reply : {std::string("0^"), std::string("-3^"), std::string()}) {
    SCOPED_TRACE("reply \"" + reply + "\"");
    WithRequests([&](World& w) {
      ResetTurnRequests();
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
      const std::string blob = Blob(100);
      SendTurnData(5, DefaultTurnStatistics(), reinterpret_cast<const uint8_t*>(blob.data()), 100, 20, -1, 1);
      w.Update(3);
      EXPECT_EQ(GetTurnRequestResult(), kChannelRefused);
      // Done together with refused is the state that makes SendTurnMeta hold back the summary; the
      // request count at the end proves that it sent nothing.
      EXPECT_EQ(GetChannelStatusWords().turnDataState, kChannelDone);
      // The summary of a turn the service refused is not sent.
      const uint8_t summary[336] = {};
      SendTurnMeta(5, summary, 336);
      w.Update(3);
      EXPECT_EQ(w.All().size(), 1u);
    });
  }
}

// One byte over the limit is enough. The turn is refused before any connection is used, and the
// caller learns of it through the same result word as for a refusal by the service.
TEST(TurnRequests, ATurnAboveTheLargestIsNotSent) {
  WithRequests([&](World& w) {
    SignedInWithToken();
    const std::string blob = Blob(kMaxTurnBytes + 1);
    SendTurnData(5, DefaultTurnStatistics(), reinterpret_cast<const uint8_t*>(blob.data()),
                 static_cast<int32_t>(blob.size()), 20, 0, 1);
    w.Update(2);
    EXPECT_TRUE(w.All().empty());
    EXPECT_EQ(GetTurnRequestResult(), kChannelRefused);
  });
}

struct FetchCase {
  const char* name;
  std::string reply;
  bool kept;
  // The turn's own bytes, without the "12^" in front or the line feed behind; 0 where no turn may
  // be left.
  int32_t length;
};

// The limit is exact: kMaxTurnBytes bytes pass, and one more "x" makes the fetch fail instead of
// being cut off. Each case first fetches game 11 with 500 bytes, so a failed fetch of game 12 has
// something old to clear.
TEST(TurnRequests, AFetchedTurnIsKeptWholeOrFailsWithNoTurnInTheRecord) {
  const std::string big = Blob(kMaxTurnBytes);
  const std::string older = Blob(65536);
  const std::vector<FetchCase> cases = {
      {"a turn of n bytes with its line feed", "12^" + Blob(40000) + "\n", true, 40000},
      {"the largest turn", "12^" + big + "\n", true, kMaxTurnBytes},
      {"a turn of the older limit", "12^" + older + "\n", true, 65536},
      {"a turn above the largest", "12^" + big + "x\n", false, 0},
      {"an empty reply", "", false, 0},
      {"no turn to fetch", "-1^\n", false, 0},
      {"no turn after the separator", "12^\n", false, 0},
      {"no separator", "12", false, 0},
  };
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      ResetTurnRequests();
      SignedInWithToken();
      // A turn fetched before: a failed fetch must not leave it to be taken for the new one.
      w.connector.Queue(ScriptedReply::Text("11^" + Blob(500) + "\n"));
      w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
      // Turn replies are given as plain text, while the requests and the acknowledgement replies
      // are enciphered.
      w.connector.Queue(ScriptedReply::Text(c.reply));
      w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
      Counter done;
      SendGetTurnData(11, done.Callback());
      w.UntilCallback();
      ASSERT_EQ(TurnReplies::EditTurnData().length, 500);
      SendGetTurnData(12, done.Callback());
      w.UntilCallback();
      // Two callbacks for two fetches: the acknowledgement that follows a kept turn does not run
      // the callback again.
      EXPECT_EQ(done.runs, 2);
      const TurnDataRecord* record = nullptr;
      EXPECT_EQ(GetTurnDataReply(&record), c.kept);
      // Looks into the record directly, because GetTurnDataReply returns false after a failure and
      // could not show whether the 500 old bytes were dropped.
      EXPECT_EQ(TurnReplies::EditTurnData().length, c.length);
      EXPECT_EQ(GetTurnRequestResult(), c.kept ? kChannelSucceeded : kChannelRefused);
      const std::vector<SentRequest> all = w.All();
      // A kept turn is acknowledged, giving two requests per fetch. A failed one is not, so its
      // last queued reply goes unused and the count stops at three.
      ASSERT_EQ(all.size(), c.kept ? 4u : 3u);
      EXPECT_TRUE(all[2].enciphered);
      EXPECT_EQ(all[2].parameters, (std::vector<std::pair<std::string, std::string>>{
                                       {"guid", kWorldGuid}, {"game", "12"}, {"type", "get"}, {"token", kWorldToken}}));
      if (c.kept) {
        EXPECT_EQ(record->gameNumber, 12);
        // Skips the three characters "12^" in front of the turn.
        EXPECT_EQ(std::memcmp(record->buffer, c.reply.data() + 3, static_cast<size_t>(c.length)), 0);
        EXPECT_EQ(all[3].Value("ack"), "get");
        EXPECT_EQ(all[3].Value("game"), "12");
      }
    });
  }
}

// Carets part the fields, but a player name ends at its zero byte. The second name, "b^ob",
// contains a caret on purpose: stopping there would misread the length and the summary that
// follow. blockLength is free text, so a case can claim more bytes than it supplies.
std::string Meta(const std::string& code, const std::string& guid1, const std::string& blockLength,
                 const std::string& summary) {
  return code + "^0^14^" + guid1 + "^alice" + kZero + "1^" + kOtherGuid + "^b^ob" + kZero + blockLength + "^" +
         summary;
}

struct MetaCase {
  const char* name;
  std::string reply;
  // False means that the block must come out blank, even where the reply held usable fields after
  // a negative code.
  bool read;
  std::string summary;  // the kept summary's bytes up to its first zero
};

// The summary is bounded twice: a stated length of 400 is limited to 336, and a length of 90 with
// just "AB" behind it yields those two bytes. A GUID of 37 characters fails the reply as a whole
// instead of being cut.
TEST(TurnRequests, TheMetaReplyFillsTheBlockWithinItAndLeavesTheTurnWordsAsTheyWere) {
  const std::vector<MetaCase> cases = {
      {"a whole reply", Meta("0", kWorldGuid, "3", "SUM"), true, "SUM"},
      {"a summary above 336 keeps 336", Meta("0", kWorldGuid, "400", std::string(400, 's')), true,
       std::string(336, 's')},
      {"a length beyond the text", Meta("0", kWorldGuid, "90", "AB"), true, "AB"},
      {"a negative code", Meta("-1", kWorldGuid, "3", "SUM"), false, ""},
      {"a GUID over 36 characters", Meta("0", std::string(kWorldGuid) + "0", "3", "SUM"), false, ""},
      {"cut short", "0^0^14^", false, ""},
      {"an empty reply", "", false, ""},
  };
  for (const MetaCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithRequests([&](World& w) {
      ResetTurnRequests();
      SignedInWithToken();
      // A refused turn before: its words stay for SendTurnMeta to see.
      EditChannelStatusWords().turnDataState = kChannelDone;
      EditChannelStatusWords().turnDataResult = kChannelRefused;
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      Counter done;
      SendGetTurnMeta(9, done.Callback());
      // Checked straight after sending: fetching meta data does not set the turn result to
      // running, as SendTurnData does.
      EXPECT_EQ(GetTurnRequestResult(), kChannelRefused);
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(GetChannelStatusWords().turnDataState, kChannelDone);
      EXPECT_EQ(GetTurnRequestResult(), kChannelRefused);
      // The outcome of the fetch itself is found here, since the turn result still speaks of the
      // earlier turn.
      EXPECT_EQ(GetLastRequestResult(), c.read ? kChannelSucceeded : kChannelRefused);
      const uint8_t* block = nullptr;
      // A block is available after a failed reply too, but its checked fields are blank, so
      // success has to be judged by the request's result.
      ASSERT_TRUE(GetTurnMetaReply(&block));
      // The bound matters for a full summary, which fills all 336 bytes and need not be followed
      // by a zero.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), strnlen(reinterpret_cast<const char*>(block), 336)),
                c.summary);
      int32_t code = 0, turns = 0, winner = 0;
      // Numbers are copied out by byte offset, which avoids any alignment demand on the block.
      std::memcpy(&code, block + kMetaCodeOffset, 4);
      std::memcpy(&turns, block + kMetaTurnsOffset, 4);
      std::memcpy(&winner, block + kMetaWinnerOffset, 4);
      EXPECT_EQ(turns, c.read ? 14 : 0);
      EXPECT_EQ(winner, c.read ? 1 : 0);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + kMetaPlayer1GuidOffset)), c.read ? kWorldGuid : "");
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + kMetaPlayer2GuidOffset)), c.read ? kOtherGuid : "");
      // Everything behind the second GUID's 36 characters must stay zero up to the block's end, so
      // no field has run past its place.
      for (int32_t i = kMetaPlayer2GuidOffset + 36; i < kMetaBlockBytes; ++i) ASSERT_EQ(block[i], 0) << i;
      EXPECT_EQ(w.Last().parameters, (std::vector<std::pair<std::string, std::string>>{
                                         {"game", "9"}, {"type", "get_meta"}, {"guid", kWorldGuid},
                                         {"token", kWorldToken}}));
    });
  }
}

// Unlike fetching the meta data, sending a summary does report through the turn result, with "0"
// as success and "-1" as refusal.
TEST(TurnRequests, TheSummaryGoesAsTheRawBodyAndARefusedOneFails) {
  for (const char* reply : {"0", "-1"}) {
    SCOPED_TRACE(reply);
    WithRequests([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(reply)));
      const std::string summary(336, 'm');
      SendTurnMeta(4, reinterpret_cast<const uint8_t*>(summary.data()), 336);
      w.Update(3);
      EXPECT_EQ(GetTurnRequestResult(), reply[0] == '0' ? kChannelSucceeded : kChannelRefused);
      EXPECT_EQ(w.Last().rawBody, summary);
      // The summary is not among the named parameters, and the token again comes last.
      EXPECT_EQ(w.Last().Names(), (std::vector<std::string>{"game", "type", "guid", "token"}));
      EXPECT_EQ(w.Last().Value("type"), "send_meta");
    });
  }
}

}  // namespace
