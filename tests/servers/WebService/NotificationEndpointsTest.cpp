// Notifications and what the server holds for a player, in process: the badge count, messages
// written as type 3 entries byte for byte with their refusals, the delivered and acknowledged
// flag, the newest 32, deletion of one's own entries only, pending data with its limit, type
// and acknowledgement of one's own ids, push tokens kept as hashes, the 403 of every request
// without a live token, and what never reaches a log line.
#include <gtest/gtest.h>

#include "WebService/NotificationEndpoints.h"
#include "WorldTestKit.h"

namespace {

using namespace WebService;
using WebServiceTest::Params;
using WebServiceTest::World;

const std::string kZero(1, '\0');

const char kFixtures[] = R"({
  "accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}, {"guid": 3, "name": "Cy"}],
  "lists": [{"owner": 3, "kind": "blocked", "members": [2]}],
  "pending": [{"owner": 1, "type": 1, "text": "Daily bonus: 50 coins", "number": 50},
              {"owner": 1, "type": 2, "text": "Card pack", "number": 3},
              {"owner": 2, "type": 1, "text": "Daily bonus: 20 coins", "number": 20},
              {"owner": 1, "type": 1, "text": "Daily bonus: a card pack", "number": 1}]
})";

const int64_t kSeconds = WebServiceTest::kWorldStartMs / 1000;

std::string Message(World& world, int64_t from, int64_t to, const std::string& text, const std::string& type = "3") {
  return world.OwnCall("notifications.php", from,
                       {{"op", "set"}, {"LocArgs", World::Guid(to)}, {"message", text}, {"type", type}}, true);
}
std::string Fetch(World& world, int64_t account) {
  return world.OwnCall("notifications.php", account, {{"version", "20"}, {"op", "get3"}});
}
std::string Ack(World& world, int64_t account) {
  return world.OwnCall("notifications.php", account, {{"version", "20"}, {"op", "ack_get"}});
}
std::string Delete(World& world, int64_t account, const std::string& id) {
  return world.OwnCall("notifications.php", account, {{"op", "delete"}, {"id", id}}, true);
}
// One message entry of a get3 reply.
std::string MessageEntry(const std::string& text, int64_t sender, const std::string& name, int64_t seconds, int flag,
                         int64_t id) {
  return "3^" + text + "^" + World::Guid(sender) + name + kZero + std::to_string(seconds) + "^-1^" +
         std::to_string(flag) + "^" + std::to_string(id) + "^";
}

WEB_SERVICE_BACKEND_SUITE(NotificationEndpointsTest);

TEST_P(NotificationEndpointsTest, TheBadgeCountIsSetAndReadBackAndABadAmountChangesNothing) {
  World world(kFixtures);
  const auto badge = [&](const Params& params) { return world.OwnCall("push_notifications.php", 1, params); };
  EXPECT_EQ(badge({{"op", "GetBadgeCount"}}), "0^") << "0 until set";
  EXPECT_EQ(badge({{"op", "SetBadgeCount"}, {"Amount", "5"}}), "5^");
  EXPECT_EQ(badge({{"op", "GetBadgeCount"}}), "5^");
  for (const char* bad : {"10000", "-1", "x", "", "5 ", "0x5"})
    EXPECT_EQ(badge({{"op", "SetBadgeCount"}, {"Amount", bad}}), "-1^") << "\"" << bad << "\"";
  EXPECT_EQ(badge({{"op", "SetBadgeCount"}}), "-1^");
  EXPECT_EQ(badge({{"op", "GetBadgeCount"}}), "5^");
  EXPECT_EQ(badge({{"op", "SetBadgeCount"}, {"Amount", "9999"}}), "9999^");
  EXPECT_EQ(badge({{"op", "SetBadgeCount"}, {"Amount", "0"}}), "0^");
  EXPECT_EQ(world.OwnCall("push_notifications.php", 2, {{"op", "GetBadgeCount"}}), "0^") << "each account its own";
  EXPECT_EQ(badge({{"op", "Frob"}}), "-1^");
}

TEST_P(NotificationEndpointsTest, AMessageIsATypeThreeEntryFlaggedNewUntilADeliveryOfItIsAcknowledged) {
  World world(kFixtures);
  EXPECT_EQ(Fetch(world, 1), "0^") << "nothing yet";
  EXPECT_EQ(Message(world, 2, 1, "Hello Ann, your move!"), "0");
  const std::string first = MessageEntry("Hello Ann, your move!", 2, "Bo", kSeconds, 1, 1);
  EXPECT_EQ(Fetch(world, 1), "0^" + first);
  EXPECT_EQ(Fetch(world, 1), "0^" + first) << "delivered but not acknowledged: still new";
  EXPECT_EQ(Ack(world, 1), "0^");
  EXPECT_EQ(Fetch(world, 1), "0^" + MessageEntry("Hello Ann, your move!", 2, "Bo", kSeconds, 0, 1));

  // A message that arrives between the delivery and its acknowledgement stays new.
  world.Advance(90 * 1000);
  EXPECT_EQ(Fetch(world, 1).substr(0, 4), "0^3^");
  EXPECT_EQ(Message(world, 3, 1, "caf\xc3\xa9?"), "0");
  EXPECT_EQ(Ack(world, 1), "0^");
  EXPECT_EQ(Fetch(world, 1), "0^" + MessageEntry("caf\xc3\xa9?", 3, "Cy", kSeconds + 90, 1, 2) +
                                 MessageEntry("Hello Ann, your move!", 2, "Bo", kSeconds, 0, 1))
      << "newest first";
  EXPECT_EQ(Fetch(world, 2), "0^") << "the sender's list holds nothing of it";

  // Entries from games carry their key, arguments and game id as they were stored.
  NotificationRow turn;
  turn.owner = 1;
  turn.type = 1;
  turn.key = "Notify.NewTurn";
  turn.args = "name,Bo";
  turn.gameId = 77;
  turn.seconds = kSeconds + 100;
  ASSERT_EQ(world.storage->AddNotification(turn), StoreStatus::kOk);
  const std::string game = "0^1^Notify.NewTurn^name,Bo" + kZero + std::to_string(kSeconds + 100) + "^77^1^3^";
  EXPECT_EQ(Fetch(world, 1).rfind(game, 0), 0u) << "the newest first";
}

TEST_P(NotificationEndpointsTest, AMessageThatCannotBeCarriedWholeOrToNoOneOrFromOneBlockedIsRefused) {
  World world(kFixtures);
  const std::string longest(kMaxMessageBytes, 'm');
  const struct {
    const char* label;
    int64_t from;
    std::string to;
    std::string text;
    std::string type;
    const char* reply;
  } cases[] = {
      {"159 bytes", 1, World::Guid(2), longest, "3", "0"},
      {"160 bytes", 1, World::Guid(2), longest + "m", "3", "-3"},
      {"empty", 1, World::Guid(2), "", "3", "-3"},
      {"a ^", 1, World::Guid(2), "a^b", "3", "-3"},
      {"a |", 1, World::Guid(2), "a|b", "3", "-3"},
      {"a tab", 1, World::Guid(2), "a\tb", "3", "-3"},
      {"a line feed", 1, World::Guid(2), "a\nb", "3", "-3"},
      {"a zero byte", 1, World::Guid(2), std::string("a\0b", 3), "3", "-3"},
      {"a delete character", 1, World::Guid(2), "a\x7f", "3", "-3"},
      {"another type", 1, World::Guid(2), "hi", "1", "-3"},
      {"an unknown recipient", 1, World::Guid(99), "hi", "3", "-1"},
      {"no recipient", 1, "", "hi", "3", "-1"},
      {"a recipient who blocked the sender", 2, World::Guid(3), "hi", "3", "-2"},
      {"the blocked one may still be written to", 3, World::Guid(2), "hi", "3", "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(world.OwnCall("notifications.php", c.from,
                            {{"op", "set"}, {"LocArgs", c.to}, {"message", c.text}, {"type", c.type}}, true),
              c.reply)
        << c.label;
  // Only the two taken, the longest whole.
  EXPECT_EQ(Fetch(world, 2), "0^" + MessageEntry("hi", 3, "Cy", kSeconds, 1, 2) +
                                 MessageEntry(longest, 1, "Ann", kSeconds, 1, 1));
  EXPECT_EQ(Fetch(world, 3), "0^");
}

TEST_P(NotificationEndpointsTest, OnlyTheNewest32AreListedAndOnlyTheOwnerDeletesAnEntry) {
  World world(kFixtures);
  for (int i = 1; i <= 35; ++i) ASSERT_EQ(Message(world, 2, 1, "m" + std::to_string(i)), "0");
  std::string expected = "0^";
  for (int i = 35; i >= 4; --i) expected += MessageEntry("m" + std::to_string(i), 2, "Bo", kSeconds, 1, i);
  EXPECT_EQ(Fetch(world, 1), expected);
  const struct {
    const char* label;
    int64_t account;
    std::string id;
    const char* reply;
  } deletes[] = {
      {"another's id", 2, "35", "-1"},
      {"an id of no one", 1, "36", "-1"},
      {"not a number", 1, "x", "-1"},
      {"no id", 1, "", "-1"},
      {"a negative id", 1, "-35", "-1"},
      {"the owner's", 1, "35", "0"},
      {"the owner's, again", 1, "35", "0"},
      {"the owner's oldest", 1, "1", "0"},
  };
  for (const auto& d : deletes) EXPECT_EQ(Delete(world, d.account, d.id), d.reply) << d.label;
  expected = "0^";
  for (int i = 34; i >= 3; --i) expected += MessageEntry("m" + std::to_string(i), 2, "Bo", kSeconds, 1, i);
  EXPECT_EQ(Fetch(world, 1), expected) << "a deleted entry leaves room for an older one";
}

TEST_P(NotificationEndpointsTest, PendingDataListsByLimitAndTypeAndTheAcknowledgementRemovesOnlyOwnIds) {
  World world(kFixtures);
  const auto list = [&](int64_t account, Params params) {
    return world.OwnCall("getPendingData.php", account, params);
  };
  const auto ack = [&](int64_t account, const std::string& ids) {
    return world.OwnCall("getPendingData.php", account, {{"ack", "send"}, {"data", ids}});
  };
  const std::string one = "1^1^Daily bonus: 50 coins^50^", two = "2^2^Card pack^3^",
                    four = "4^1^Daily bonus: a card pack^1^";
  const struct {
    const char* label;
    Params params;
    std::string reply;
  } lists[] = {
      {"all", {{"limit", "32"}}, "0^" + one + two + four},
      {"no limit", {}, "0^" + one + two + four},
      {"limit 2", {{"limit", "2"}}, "0^" + one + two},
      {"limit 0", {{"limit", "0"}}, "0^"},
      {"type 1", {{"limit", "32"}, {"type", "1"}}, "0^" + one + four},
      {"type 2, limit 1", {{"limit", "1"}, {"type", "2"}}, "0^" + two},
      {"a type of none", {{"limit", "32"}, {"type", "9"}}, "0^"},
      {"a bad limit", {{"limit", "x"}}, "-1^"},
      {"a negative limit", {{"limit", "-1"}}, "-1^"},
      {"a bad type", {{"limit", "32"}, {"type", "-1"}}, "-1^"},
  };
  for (const auto& l : lists) EXPECT_EQ(list(1, l.params), l.reply) << l.label;
  for (const char* bad : {"", "1,,4", "1,", "a", "1;4"}) EXPECT_EQ(ack(1, bad), "-1") << "\"" << bad << "\"";
  EXPECT_EQ(list(1, {{"limit", "32"}}), "0^" + one + two + four) << "a malformed acknowledgement removes nothing";
  EXPECT_EQ(ack(1, "1,3,4,99"), "0");
  EXPECT_EQ(list(1, {{"limit", "32"}}), "0^" + two);
  EXPECT_EQ(list(2, {{"limit", "32"}}), "0^3^1^Daily bonus: 20 coins^20^") << "another's id stays";

  // A list holds at most 32 entries, and an acknowledgement at most 32 ids.
  std::string ids;
  for (int i = 0; i < 40; ++i) {
    PendingDataRow row;
    row.type = 5;
    row.text = "coins";
    row.number = i;
    ASSERT_EQ(world.storage->AddPendingData(2, row), StoreStatus::kOk);
    if (i < 33) ids += std::string(ids.empty() ? "" : ",") + std::to_string(row.id);
  }
  std::string listed = list(2, {{"limit", "100"}});
  size_t entries = 0;
  for (size_t at = listed.find("^coins^"); at != std::string::npos; at = listed.find("^coins^", at + 1)) ++entries;
  EXPECT_EQ(entries, 31u) << "32 with the daily bonus";
  EXPECT_EQ(ack(2, ids), "-1");
  EXPECT_EQ(ack(2, ids.substr(0, ids.rfind(','))), "0");
  listed = list(2, {{"limit", "32"}});
  entries = 0;
  for (size_t at = listed.find("^coins^"); at != std::string::npos; at = listed.find("^coins^", at + 1)) ++entries;
  EXPECT_EQ(entries, 8u);
}

TEST_P(NotificationEndpointsTest, APushTokenIsKeptAsAHashAndTheReplyIsRaw) {
  World world(kFixtures);
  // The push token first, then "gid", "guid", "platform" and the sign-in token last.
  const auto registerToken = [&](const std::string& pushToken, const std::string& signIn) {
    return world.Send("receivetokens.php",
                      {{"token", pushToken}, {"gid", "qbl"}, {"guid", World::Guid(1)}, {"platform", "3"},
                       {"token", signIn}},
                      false);
  };
  HttpReply reply = registerToken("0AFF", World::TokenOf(1));
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "0") << "raw";
  EXPECT_EQ(world.storage->CountPushTokens(1), 1);
  EXPECT_EQ(registerToken("0aff", World::TokenOf(1)).body, "0");
  EXPECT_EQ(world.storage->CountPushTokens(1), 1) << "the same token again";
  EXPECT_EQ(registerToken("0AFE", World::TokenOf(1)).body, "0");
  EXPECT_EQ(world.storage->CountPushTokens(1), 2);
  for (const std::string& bad : {std::string(), std::string("0AFG"), std::string("0A FF"), std::string(513, 'A')})
    EXPECT_EQ(registerToken(bad, World::TokenOf(1)).body, "-1") << "\"" << bad.substr(0, 8) << "\"";
  EXPECT_EQ(registerToken(std::string(512, 'A'), World::TokenOf(1)).body, "0");
  EXPECT_EQ(world.storage->CountPushTokens(1), 3);
  const struct {
    const char* label;
    Params params;
  } refused[] = {
      {"a wrong sign-in token", {{"token", "0AFF"}, {"guid", World::Guid(1)}, {"token", World::TokenOf(2)}}},
      {"only the sign-in token", {{"gid", "qbl"}, {"guid", World::Guid(1)}, {"token", World::TokenOf(1)}}},
      {"no sign-in token", {{"token", "0AFF"}, {"guid", World::Guid(1)}, {"platform", "3"}}},
      {"an unknown guid", {{"token", "0AFF"}, {"guid", World::Guid(9)}, {"token", World::TokenOf(1)}}},
  };
  for (const auto& r : refused) {
    reply = world.Send("receivetokens.php", r.params, false);
    EXPECT_EQ(reply.status, 403) << r.label;
    EXPECT_EQ(reply.body, "") << r.label;
  }
  EXPECT_EQ(world.storage->CountPushTokens(1), 3);
}

TEST_P(NotificationEndpointsTest, EveryRequestWithoutALiveTokenOfItsAccountGets403AndChangesNothing) {
  World world(kFixtures);
  ASSERT_EQ(Message(world, 2, 1, "first"), "0");
  const struct {
    const char* label;
    const char* endpoint;
    Params params;
    bool get;
  } requests[] = {
      {"set badge", "push_notifications.php", {{"op", "SetBadgeCount"}, {"Amount", "7"}}, false},
      {"get badge", "push_notifications.php", {{"op", "GetBadgeCount"}}, false},
      {"get3", "notifications.php", {{"version", "20"}, {"op", "get3"}}, false},
      {"ack_get", "notifications.php", {{"version", "20"}, {"op", "ack_get"}}, false},
      {"set", "notifications.php", {{"op", "set"}, {"LocArgs", World::Guid(2)}, {"message", "x"}, {"type", "3"}}, true},
      {"delete", "notifications.php", {{"op", "delete"}, {"id", "1"}}, true},
      {"an unknown op", "notifications.php", {{"op", "frob"}}, true},
      {"pending data", "getPendingData.php", {{"limit", "32"}}, false},
      {"pending ack", "getPendingData.php", {{"ack", "send"}, {"data", "1"}}, false},
  };
  for (const auto& r : requests)
    for (const auto& refusal : WebServiceTest::Refusals(1, 2)) {
      const HttpReply reply = WebServiceTest::SendRefused(world, r.endpoint, refusal, r.params, r.get);
      EXPECT_EQ(reply.status, 403) << r.label << ", " << refusal.label;
      EXPECT_EQ(reply.body, "") << r.label << ", " << refusal.label;
    }
  EXPECT_EQ(Fetch(world, 1), "0^" + MessageEntry("first", 2, "Bo", kSeconds, 1, 1)) << "nothing delivered or deleted";
  EXPECT_EQ(Fetch(world, 2), "0^");
  EXPECT_EQ(world.OwnCall("push_notifications.php", 1, {{"op", "GetBadgeCount"}}), "0^");
  EXPECT_EQ(world.OwnCall("getPendingData.php", 1, {{"limit", "1"}}), "0^1^1^Daily bonus: 50 coins^50^");
}

TEST_P(NotificationEndpointsTest, NoLogLineHoldsAMessageATokenOrAPushToken) {
  World world(kFixtures);
  ASSERT_EQ(Message(world, 2, 1, "SecretWordsOfBo"), "0");
  ASSERT_EQ(Fetch(world, 1).find("SecretWordsOfBo") != std::string::npos, true);
  ASSERT_EQ(world.Send("receivetokens.php",
                       {{"token", "ABCDEF0123"}, {"gid", "qbl"}, {"guid", World::Guid(1)}, {"platform", "3"},
                        {"token", World::TokenOf(1)}},
                       false)
                .body,
            "0");
  const std::vector<std::string> log = world.Log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_NE(log[0].find("request notifications.php op=set method=0 status=200"), std::string::npos) << log[0];
  for (const std::string& line : log)
    for (const std::string& secret : {std::string("SecretWordsOfBo"), std::string("ABCDEF0123"), World::TokenOf(1),
                                     World::TokenOf(2), World::Guid(1), World::Guid(2)})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace

namespace {

// A sender whose name, and messages whose texts, would change a statement spliced from them.
const char kHostileFixtures[] = R"({
  "accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "O'Brien\"; DROP TABLE notifications; --"}],
  "pending": [{"owner": 1, "type": 1, "text": "x'); DELETE FROM pending_data; --", "number": 5}]
})";

}  // namespace

TEST_P(NotificationEndpointsTest, MessagesAndPendingTextsHoldingQuotesSemicolonsAndSqlWordsComeBackAsText) {
  World world(kHostileFixtures);
  const std::string sender = "O'Brien\"; DROP TABLE notifications; --";
  const char* const texts[] = {"'; DELETE FROM notifications; --", "1' OR '1'='1", "\"); UPDATE badges SET amount=9;"};
  for (const char* text : texts) EXPECT_EQ(Message(world, 2, 1, text), "0") << text;
  EXPECT_EQ(Fetch(world, 1), "0^" + MessageEntry(texts[2], 2, sender, kSeconds, 1, 3) +
                                 MessageEntry(texts[1], 2, sender, kSeconds, 1, 2) +
                                 MessageEntry(texts[0], 2, sender, kSeconds, 1, 1));
  std::vector<PendingDataRow> pending;
  ASSERT_EQ(world.storage->ReadPendingData(1, 32, std::nullopt, pending), StoreStatus::kOk);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].text, "x'); DELETE FROM pending_data; --");
  EXPECT_EQ(world.storage->Counts().accounts, 2);
}
