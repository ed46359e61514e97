// The notification requests over the scripted connection: what each request sends, how the
// notification list is read (kinds, texts made from keys and arguments as plain text, the
// message's sender, every field within its room) and acknowledged only after a read that found
// entries, the pending data and its acknowledgement, the message and the deletion, and the push
// token handed to the logic thread and registered once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RequestWorld.h"
#include "WorldRequestsKit.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"

namespace {

using namespace RequestTest;
using Names = std::vector<std::string>;
using Values = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kGuid = kWorldGuid;
constexpr const char* kToken = kWorldToken;
constexpr const char* kBobGuid = "fedcba98-7654-3210-fedc-ba9876543210";


// The notification texts as the game's text manager gives them.
std::string NoticeText(const char* key) {
  // The text between percent signs is the token that ReplaceToken fills in from the entry's
  // arguments, here "name". Any key not listed comes back as it is, which the case of the unknown
  // key relies on.
  if (std::strcmp(key, "Notify.NudgePlayer") == 0) return "%name% is waiting for you";
  if (std::strcmp(key, "Notify.NewTurn") == 0) return "Your turn against %name%";
  return key;
}
// Fits TextMan's function to the hook's signature. The result is copied into a std::string within
// the return statement, before TextMan's temporary string is destroyed.
std::string ReplaceToken(const std::string& text, const char* name, const char* value) {
  return TextMan::ReplaceToken(text.c_str(), name, value).c_str();
}

// The request world with the text hooks of the game and the notification records reset.
void WithNotifications(const std::function<void(World&)>& body) {
  // A failed ASSERT inside the body returns from the body only, so the reset and the clearing of
  // the hooks below still run and the next case starts clean of this one's entries.
  WithRequests([&](World& w) {
    // The hooks go in before the body because the texts are made while a reply is read, not when
    // the list is looked at.
    LocalNotifications::SetHooks({nullptr, &NoticeText, &ReplaceToken, nullptr});
    ResetNotificationRequests();
    body(w);
    ResetNotificationRequests();
    LocalNotifications::SetHooks({});
  });
}

// One entry of a notification reply as the service writes it.
std::string Entry(const std::string& type, const std::string& key, const std::string& arguments, int64_t numberB = 0,
                  int32_t numberA = -1, int32_t flag = 1, int32_t id = 1) {
  // The arguments end with a zero byte, not with a separator; it is added as a one-character
  // string because a "\0" literal would add nothing. The second number comes before the first:
  // numbers 5 and 6, flag 1 and id 9 are written as 5^6^1^9^ after the zero byte.
  return type + "^" + key + "^" + arguments + std::string(1, '\0') + std::to_string(numberB) + "^" +
         std::to_string(numberA) + "^" + std::to_string(flag) + "^" + std::to_string(id) + "^";
}

// Refers to the live list, not to a copy, so each call shows what the last reply or removal left.
const NotificationList& List() { return NotificationReplies::EditNotifications(); }

// ---- What the requests send --------------------------------------------------------------------

struct SendCase {
  const char* name;
  std::function<void()> start;
  std::string path;
  // The complete list of parameter names in the order sent; it is compared whole, so an extra
  // parameter fails the case too.
  Names names;
  // Only the values worth checking in this case; names left out here are still checked for their
  // place.
  Values values;
};

TEST(NotificationRequests, EveryRequestSendsItsParametersInOrderWithTheSignInTokenLast) {
  // A pending data type of -1 means every type and leaves the "type" parameter out altogether. A
  // message carries its receiver's GUID in "LocArgs" and goes out as type 3, the type under which
  // the list reads messages. Its text holds a percent sign, an ampersand and an equals sign, which
  // must not split or change the parameters.
  const std::vector<SendCase> cases = {
      {"the badge set", [] { SendSetBadgeCount(7, nullptr); }, "/duzuz3/push_notifications.php",
       {"guid", "op", "Amount", "token"}, {{"guid", kGuid}, {"op", "SetBadgeCount"}, {"Amount", "7"}, {"token", kToken}}},
      {"the badge read", [] { SendGetBadgeCount(nullptr); }, "/duzuz3/push_notifications.php", {"guid", "op", "token"},
       {{"op", "GetBadgeCount"}}},
      {"the notifications", [] { SendGetNotifications(nullptr); }, "/duzuz3/notifications.php",
       {"guid", "version", "op", "token"}, {{"version", "20"}, {"op", "get3"}, {"token", kToken}}},
      {"the pending data of one type", [] { SendGetPendingData(2, nullptr); }, "/duzuz3/getPendingData.php",
       {"guid", "limit", "type", "token"}, {{"limit", "32"}, {"type", "2"}}},
      {"the pending data of every type", [] { SendGetPendingData(-1, nullptr); }, "/duzuz3/getPendingData.php",
       {"guid", "limit", "token"}, {{"limit", "32"}}},
      {"a message, its text whole however it is written",
       [] { SendPlayerMessage(kBobGuid, "50% & more=fun?", nullptr); }, "/duzuz3/notifications.php",
       {"guid", "op", "LocArgs", "message", "type", "token"},
       {{"op", "set"}, {"LocArgs", kBobGuid}, {"message", "50% & more=fun?"}, {"type", "3"}, {"token", kToken}}},
      {"a deletion", [] { DeleteNotification(42, nullptr); }, "/duzuz3/notifications.php", {"guid", "op", "id", "token"},
       {{"op", "delete"}, {"id", "42"}}},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithNotifications([&](World& w) {
      SignedInWithToken();
      // With the reply held back nothing can follow from it, such as an acknowledgement, so the
      // one attempt seen is the request itself.
      w.connector.SetDefault(ScriptedReply::Withheld());
      // Starting only records the request; the connection attempt is looked for after an update.
      c.start();
      w.Update();
      // Last() below needs a request to exist, so the case stops here when none was sent.
      ASSERT_EQ(w.connector.AttemptCount(), 1u);
      const SentRequest sent = w.Last();
      // Each carries the sign-in token (and a message): none goes in a URL.
      EXPECT_EQ(sent.verb, "POST");
      EXPECT_FALSE(sent.queryInUrl);
      EXPECT_TRUE(sent.enciphered);
      EXPECT_EQ(sent.path, c.path);
      EXPECT_EQ(sent.Names(), c.names);
      for (const auto& [name, value] : c.values) EXPECT_EQ(sent.Value(name), value) << name;
    });
  }
}

TEST(NotificationRequests, WithoutAValidAccountTheNotificationsFailAtOnceAndNothingIsSent) {
  WithNotifications([](World& w) {
    Counter done;
    SendGetNotifications(done.Callback());
    // The failure is there as soon as the call returns, without an update in between.
    EXPECT_EQ(GetChannelStatusWords().notifications, kChannelFailed);
    // The callback is queued for the front end rather than run inside the call, so a caller is not
    // called back before SendGetNotifications has returned.
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "");
    EXPECT_EQ(FrontEnd::Queue()[0]->GetSenderId(), -1);
    FrontEnd::Run();
    EXPECT_EQ(done.runs, 1);
    // Further updates must neither send the request late nor run the callback a second time.
    w.Update(3);
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    EXPECT_EQ(done.runs, 1) << "the channel kept no reference to the callback";
    EXPECT_FALSE(GetNotificationsReply(nullptr));
  });
}

// ---- The notification list ---------------------------------------------------------------------

struct EntryCase {
  const char* name;
  std::string entry;
  std::string text;
  int32_t kind;
  int32_t nudgeWord;
  // 1 only for an entry of type 1 whose key is one of the two known ones; messages have 0 although
  // their kind is known.
  int32_t recognised;
  std::string guid;
  // What follows the GUID in a message's arguments, which is the sender's name; empty for the
  // other kinds.
  std::string rest;
};

TEST(NotificationRequests, EachEntryGetsItsKindAndItsTextAndAMessageItsSender) {
  const std::string bobName = "Bob";
  // Longer than the 126 bytes that the rest can hold, in characters of one byte, so the cut falls
  // exactly at 126.
  const std::string longName(200, 'b');
  // 125 bytes, then a character of two bytes that no longer fits the 126 of the rest.
  const std::string cutName = std::string(125, 'c') + "\xC3\xA9";
  const std::string longMessage(300, 'm');
  // The arguments come from other players, so the cases try text that a formatter or a second pass
  // over tokens would act on: the name %name% must come out once and not be replaced again. In the
  // case with <> the GUID has the right 36 characters but two wrong ones; it is dropped, and the
  // name is still read from behind it.
  const std::vector<EntryCase> cases = {
      {"a nudge: the text manager's text with its token replaced",
       Entry("1", "Notify.NudgePlayer", "name,Ann"), "Ann is waiting for you", kNotifyNudge, kNudgeWord, 1, "", ""},
      {"a new turn", Entry("1", "Notify.NewTurn", "name,Ann"), "Your turn against Ann", kNotifyNewTurn, 0, 1, "", ""},
      {"arguments are put in as plain text, never read as a format",
       Entry("1", "Notify.NudgePlayer", "name,%s%n%d%@"), "%s%n%d%@ is waiting for you", kNotifyNudge, kNudgeWord, 1,
       "", ""},
      {"a name that is itself a token stays as it came", Entry("1", "Notify.NudgePlayer", "name,%name%"),
       "%name% is waiting for you", kNotifyNudge, kNudgeWord, 1, "", ""},
      {"a type 2 entry is never recognised, whatever its key", Entry("2", "Notify.NudgePlayer", "name,Ann"),
       "Notify.NudgePlayer", kNotifyOther, 0, 0, "", ""},
      {"an unknown key shows itself", Entry("1", "Notify.Other", ""), "Notify.Other", kNotifyOther, 0, 0, "", ""},
      {"a message: its sender's GUID and name", Entry("3", "Hello there", std::string(kBobGuid) + bobName),
       "Hello there", kNotifyMessage, 0, 0, kBobGuid, bobName},
      {"a message whose GUID is no GUID keeps none",
       Entry("3", "Hi", std::string("fedcba98-7654-3210-fedc-ba98765432<>") + bobName), "Hi", kNotifyMessage, 0, 0, "",
       bobName},
      {"a message with arguments too short for a GUID", Entry("3", "Hi", "fedcba98"), "Hi", kNotifyMessage, 0, 0, "",
       ""},
      {"a long sender name is cut to the rest's room", Entry("3", "Hi", std::string(kBobGuid) + longName), "Hi",
       kNotifyMessage, 0, 0, kBobGuid, longName.substr(0, 126)},
      {"the rest is cut on a whole character", Entry("3", "Hi", std::string(kBobGuid) + cutName), "Hi", kNotifyMessage,
       0, 0, kBobGuid, cutName.substr(0, 125)},
      {"a long message is cut to the text's room", Entry("3", longMessage, kBobGuid), longMessage.substr(0, 159),
       kNotifyMessage, 0, 0, kBobGuid, ""},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithNotifications([&](World&) {
      // A reply opens with the service's code and a separator; 0 stands for success, and the
      // entries follow directly.
      const std::string reply = "0^" + c.entry;
      // The size is passed along because the reply has a zero byte inside each entry; measuring it
      // as a C string would stop after the first arguments.
      ASSERT_TRUE(NotificationReplies::Notifications(reinterpret_cast<const uint8_t*>(reply.data()),
                                                     static_cast<int32_t>(reply.size())));
      // The entry is examined only if the reply gave exactly one.
      ASSERT_EQ(List().count, 1);
      const NotificationEntry& e = List().entries[0];
      EXPECT_EQ(std::string(e.text), c.text);
      EXPECT_EQ(e.kind, c.kind);
      EXPECT_EQ(e.nudgeWord, c.nudgeWord);
      EXPECT_EQ(e.recognised, c.recognised);
      EXPECT_EQ(std::string(e.playerGuid), c.guid);
      EXPECT_EQ(std::string(e.rest), c.rest);
      // The last byte of both arrays stays zero even when the text was cut, so they can be read as
      // C strings.
      EXPECT_EQ(e.text[sizeof e.text - 1], '\0');
      EXPECT_EQ(e.rest[sizeof e.rest - 1], '\0');
    });
  }
}

TEST(NotificationRequests, AnEntrysNumbersAreReadInTheirOrderAndTheListKeepsThirtyTwo) {
  WithNotifications([](World&) {
    // Two turn entries with different numbers come first, so that a swapped pair of fields would
    // show: 1700000000 is numberB, 42 is numberA.
    std::string reply = "0^" + Entry("1", "Notify.NewTurn", "name,Ann", 1700000000, 42, 1, 7) +
                        Entry("1", "Notify.NewTurn", "name,Cy", -5, -1, 0, 8);
    // These 31 make 33 entries in all. Message i lands at index i + 2, so index 31, the last one
    // kept, holds m29 with id 129, and m30 is dropped.
    for (int i = 0; i < 31; ++i) reply += Entry("3", "m" + std::to_string(i), kBobGuid, 0, -1, 1, 100 + i);
    ASSERT_TRUE(NotificationReplies::Notifications(reinterpret_cast<const uint8_t*>(reply.data()),
                                                   static_cast<int32_t>(reply.size())));
    EXPECT_EQ(List().count, 32);
    const NotificationEntry& first = List().entries[0];
    EXPECT_EQ(first.numberB, 1700000000);
    EXPECT_EQ(first.numberA, 42);
    EXPECT_EQ(first.flag, 1);
    EXPECT_EQ(first.id, 7);
    const NotificationEntry& second = List().entries[1];
    EXPECT_EQ(second.numberB, -5) << "sign-extended";
    EXPECT_EQ(second.flag, 0);
    EXPECT_EQ(List().entries[31].id, 129);
    EXPECT_EQ(std::string(List().entries[31].text), "m29");
    // A reply cut inside an entry keeps what came of it; one cut before its key keeps nothing of it.
    const std::string cut = "0^" + Entry("1", "Notify.NewTurn", "name,Ann", 5, 6, 1, 9) + "1^Notify.NewTurn^name,Z";
    ASSERT_TRUE(NotificationReplies::Notifications(reinterpret_cast<const uint8_t*>(cut.data()),
                                                   static_cast<int32_t>(cut.size())));
    EXPECT_EQ(List().count, 2);
    EXPECT_EQ(std::string(List().entries[1].text), "Your turn against Z");
    EXPECT_EQ(List().entries[1].id, 0);
    // Here the key has no separator behind it, so it may be only part of a key; the entry is
    // dropped and the complete one before it stays.
    const std::string noKey = "0^" + Entry("1", "Notify.NewTurn", "name,Ann") + "1^Notify.New";
    ASSERT_TRUE(NotificationReplies::Notifications(reinterpret_cast<const uint8_t*>(noKey.data()),
                                                   static_cast<int32_t>(noKey.size())));
    EXPECT_EQ(List().count, 1);
  });
}

struct FetchCase {
  const char* name;
  std::string reply;
  std::string ackReply;  // "" for none expected
  int32_t count;
  bool acknowledged;
  // The result of the whole fetch: that of the acknowledgement where one is sent, otherwise that
  // of the read.
  int32_t result;
};

// The acknowledgement tells the service that the entries were read: it is sent only when a
// read found entries, and a read that failed ends as a failure, not as the acknowledgement's
// success.
TEST(NotificationRequests, OnlyAReadThatFoundEntriesIsAcknowledgedAndAFailedReadFails) {
  const std::string two = "0^" + Entry("1", "Notify.NewTurn", "name,Ann", 1, 2, 1, 3) +
                          Entry("3", "Hi", std::string(kBobGuid) + "Bob", 1, -1, 1, 4);
  // A negative code outweighs what comes after it: "-3^" followed by a complete entry still gives
  // an empty list and no acknowledgement. An empty reply is refused, while "0^" is a success
  // without entries.
  const std::vector<FetchCase> cases = {
      {"two entries, acknowledged", two, "0", 2, true, kChannelSucceeded},
      {"two entries whose acknowledgement the service refused", two, "-1", 2, true, kChannelRefused},
      {"no entries: nothing to acknowledge", "0^", "", 0, false, kChannelSucceeded},
      {"a negative code", "-1^", "", 0, false, kChannelRefused},
      {"a negative code with entries after it", "-3^" + Entry("1", "Notify.NewTurn", "name,Ann"), "", 0, false,
       kChannelRefused},
      {"an empty reply", "", "", 0, false, kChannelRefused},
  };
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithNotifications([&](World& w) {
      SignedInWithToken();
      // A list from before, which the new reply replaces.
      NotificationReplies::EditNotifications().count = 5;
      // Replies are used up in this order, the read's first. Where no acknowledgement is expected
      // the second one stays unused, and the count of sent requests shows that.
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.ackReply)));
      Counter done;
      SendGetNotifications(done.Callback());
      // While the request runs the old list is no answer, although its count still says 5.
      EXPECT_FALSE(GetNotificationsReply(nullptr));
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      EXPECT_EQ(GetLastRequestResult(), c.result);
      const std::vector<SentRequest> sent = w.All();
      ASSERT_EQ(sent.size(), c.acknowledged ? 2u : 1u);
      if (c.acknowledged) {
        EXPECT_EQ(sent[1].path, "/duzuz3/notifications.php");
        // The acknowledgement has the same parameters as the read; only the value of "op" differs.
        EXPECT_EQ(sent[1].Names(), (Names{"guid", "version", "op", "token"}));
        EXPECT_EQ(sent[1].Value("op"), "ack_get");
        EXPECT_EQ(sent[1].Value("token"), kToken);
      }
      const NotificationList* list = nullptr;
      // The list is an answer in all these cases, even when the read or the acknowledgement was
      // refused; count says whether there is anything in it. The pending data below follows a
      // stricter rule.
      ASSERT_TRUE(GetNotificationsReply(&list));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->count, c.count);
    });
  }
}

TEST(NotificationRequests, RemovingAnEntryClosesTheGapAndTheLastOnlyLowersTheCount) {
  WithNotifications([](World&) {
    const std::string reply = "0^" + Entry("3", "a", kBobGuid, 0, -1, 1, 10) + Entry("3", "b", kBobGuid, 0, -1, 1, 11) +
                              Entry("3", "c", kBobGuid, 0, -1, 1, 12);
    ASSERT_TRUE(NotificationReplies::Notifications(reinterpret_cast<const uint8_t*>(reply.data()),
                                                   static_cast<int32_t>(reply.size())));
    // An unknown id returns false and leaves the list as it was.
    EXPECT_FALSE(RemoveNotification(99));
    EXPECT_EQ(List().count, 3);
    // Id 12 is the last entry, so there is nothing behind it to move.
    EXPECT_TRUE(RemoveNotification(12));
    EXPECT_EQ(List().count, 2);
    EXPECT_STREQ(List().entries[0].text, "a");
    EXPECT_STREQ(List().entries[1].text, "b");
    // Id 10 is the first entry: the one behind it must move down with its id as well as its text,
    // or a later removal by id would hit the wrong entry.
    EXPECT_TRUE(RemoveNotification(10));
    EXPECT_EQ(List().count, 1);
    EXPECT_STREQ(List().entries[0].text, "b");
    EXPECT_EQ(List().entries[0].id, 11);
    // Clearing empties the entries too, not just the count.
    ClearNotifications();
    EXPECT_EQ(List().count, 0);
    EXPECT_STREQ(List().entries[0].text, "");
  });
}

// ---- The pending data --------------------------------------------------------------------------

struct PendingCase {
  const char* name;
  std::string reply;
  int32_t count;
  std::string ack;  // the acknowledgement's "data", "" for none
};

TEST(NotificationRequests, ThePendingEntriesReadAreAcknowledgedByTheirIdsInListOrder) {
  // Nine characters more than the 31 that an entry's text keeps.
  const std::string longText(40, 't');
  std::string many = "0^";
  // One entry more than the list holds. An entry is id, type, text and number, each with a
  // separator after it: the third is 3^1^coins^30^.
  for (int i = 1; i <= 33; ++i) many += std::to_string(i) + "^1^coins^" + std::to_string(10 * i) + "^";
  std::string manyIds;
  // Id 33 is missing on purpose: it was not kept, so acknowledging it would tell the service that
  // an entry was received which the game never got.
  for (int i = 1; i <= 32; ++i) manyIds += (i > 1 ? "," : "") + std::to_string(i);
  // A cut entry is treated more strictly than in the notification list. In "9^2^Card pack^1" the
  // final 1 may be the start of a longer number, so the entry is neither kept nor acknowledged,
  // and only id 5 goes back.
  const std::vector<PendingCase> cases = {
      {"three entries", "0^5^1^Daily bonus^100^9^2^Card pack^1^12^3^" + longText + "^7^", 3, "5,9,12"},
      {"an entry cut before its last separator ends the list", "0^5^1^Daily bonus^100^9^2^Card pack^1", 1, "5"},
      {"thirty-three entries keep thirty-two", many, 32, manyIds},
      {"no entries", "0^", 0, ""},
      {"a first field without a separator", "0", 0, ""},
      {"an empty reply", "", 0, ""},
  };
  for (const PendingCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithNotifications([&](World& w) {
      SignedInWithToken();
      w.connector.Queue(ScriptedReply::Text(Enciphered(c.reply)));
      // Answers the acknowledgement; it stays unused in the cases that have nothing to
      // acknowledge.
      w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
      Counter done;
      SendGetPendingData(-1, done.Callback());
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      // Holds for the empty reply as well, which is a success with no entries here, while the
      // notification read refuses it.
      EXPECT_EQ(GetLastRequestResult(), kChannelSucceeded);
      const std::vector<SentRequest> sent = w.All();
      // An empty list sends no acknowledgement at all, rather than one with an empty "data".
      ASSERT_EQ(sent.size(), c.ack.empty() ? 1u : 2u);
      if (!c.ack.empty()) {
        EXPECT_EQ(sent[1].path, "/duzuz3/getPendingData.php");
        EXPECT_EQ(sent[1].Names(), (Names{"guid", "ack", "data", "token"}));
        EXPECT_EQ(sent[1].Value("ack"), "send");
        EXPECT_EQ(sent[1].Value("data"), c.ack);
      }
      const PendingDataList* list = nullptr;
      ASSERT_TRUE(GetPendingDataReply(&list));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->count, c.count);
      // Only the first case has three entries, and only there are the fields looked at.
      if (c.count == 3) {
        EXPECT_EQ(list->entries[0].id, 5);
        EXPECT_EQ(list->entries[0].itemType, 1);
        EXPECT_STREQ(list->entries[0].text, "Daily bonus");
        EXPECT_EQ(list->entries[0].number, 100);
        EXPECT_EQ(std::string(list->entries[2].text), longText.substr(0, 31));
        EXPECT_EQ(list->entries[2].number, 7);
      }
    });
  }
}

// A list that was not acknowledged, or one left from an earlier fetch, is no answer: the service
// hands its entries out again, and a caller that took them now would take them twice.
TEST(NotificationRequests, ThePendingDataIsNoAnswerWhenItsAcknowledgementOrItsFetchFailed) {
  WithNotifications([](World& w) {
    SignedInWithToken();
    w.connector.Queue(ScriptedReply::Text(Enciphered("0^5^1^Daily bonus^100^")));
    w.connector.Queue(ScriptedReply::Text(Enciphered("-1")));
    SendGetPendingData(1, nullptr);
    // There is no callback to wait for, so a fixed number of updates carries the fetch and its
    // acknowledgement through.
    w.Update(4);
    EXPECT_EQ(w.connector.AttemptCount(), 2u);
    // The fetch itself went well; the result is the refusal of the acknowledgement, and so the
    // list is withheld.
    EXPECT_EQ(GetLastRequestResult(), kChannelRefused);
    EXPECT_FALSE(GetPendingDataReply(nullptr));
    // A good fetch, then one that fails on the way.
    w.connector.Queue(ScriptedReply::Text(Enciphered("0^5^1^Daily bonus^100^")));
    w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    SendGetPendingData(1, nullptr);
    w.Update(4);
    // There has to be a valid answer first, or the last check could not show that the failed fetch
    // took it away.
    ASSERT_TRUE(GetPendingDataReply(nullptr));
    // The queue is used up by now, so the default reply serves the third fetch.
    w.connector.SetDefault(ScriptedReply::Failure());
    SendGetPendingData(1, nullptr);
    w.Update(8);
    EXPECT_EQ(GetLastRequestResult(), kChannelHttpFailed);
    EXPECT_FALSE(GetPendingDataReply(nullptr));
  });
}

// ---- The badge -----------------------------------------------------------------------------------

struct BadgeCase {
  const char* name;
  // Chooses the request: true sends a badge count of 3, false asks for the current one.
  bool set;
  ScriptedReply reply;
  int32_t badge;
};

TEST(NotificationRequests, TheBadgeNumberIsTheRepliesCountAndMinusOneAfterAFailure) {
  // The replies carry numbers other than the 3 that is sent, so 7 can only have come from the
  // service. A count needs its separator: "12" alone may be cut short and gives -1.
  const std::vector<BadgeCase> cases = {
      {"set", true, ScriptedReply::Text(Enciphered("7^")), 7},
      {"read", false, ScriptedReply::Text(Enciphered("12^")), 12},
      {"a count without its separator", false, ScriptedReply::Text(Enciphered("12")), -1},
      {"an empty reply", true, ScriptedReply::Text(Enciphered("")), -1},
      {"a set that failed on the way", true, ScriptedReply::Failure(), -1},
      {"a read that failed on the way", false, ScriptedReply::Failure(), -1},
  };
  for (const BadgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithNotifications([&](World& w) {
      SignedInWithToken();
      w.connector.SetDefault(c.reply);
      if (c.set)
        SendSetBadgeCount(3, nullptr);
      else
        SendGetBadgeCount(nullptr);
      // A set shows the number asked for at once, before the service has answered; a read has
      // nothing to show yet.
      EXPECT_EQ(GetBadgeNumber(), c.set ? 3 : -1) << "while the request runs";
      w.Update(8);
      EXPECT_EQ(GetChannelState(), kChannelDone);
      // The reply's number takes the place of the 3 shown so far, and a failure puts -1 there
      // instead of leaving it.
      EXPECT_EQ(GetBadgeNumber(), c.badge);
    });
  }
}

// ---- Messages and deletions ----------------------------------------------------------------------

struct PushCase {
  const char* name;
  ScriptedReply reply;
  int32_t result;
  // Entries left of the two that the list starts with.
  int32_t countAfter;
};

TEST(NotificationRequests, ADeletionTheServiceTookRemovesTheEntryAndAFailedOneKeepsIt) {
  const std::vector<PushCase> cases = {
      {"deleted", ScriptedReply::Text(Enciphered("0")), OnlineRequestHandler::kResultSucceeded, 1},
      {"refused", ScriptedReply::Text(Enciphered("-1")), OnlineRequestHandler::kResultFailed, 2},
      {"an empty reply", ScriptedReply::Text(Enciphered("")), OnlineRequestHandler::kResultFailed, 2},
      {"failed on the way", ScriptedReply::Failure(), OnlineRequestHandler::kResultFailed, 2},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithNotifications([&](World& w) {
      SignedInWithToken();
      // Both entries are in the local list before the deletion, which is sent for id 10, the first
      // of them.
      const std::string reply = "0^" + Entry("3", "a", kBobGuid, 0, -1, 1, 10) + Entry("3", "b", kBobGuid, 0, -1, 1, 11);
      ASSERT_TRUE(NotificationReplies::Notifications(reinterpret_cast<const uint8_t*>(reply.data()),
                                                     static_cast<int32_t>(reply.size())));
      w.connector.Queue(c.reply);
      Counter done;
      const int32_t slot = DeleteNotification(10, done.Callback());
      // The result is looked up by this slot further down, so the test stops if none was given.
      ASSERT_GE(slot, 0);
      w.UntilCallback();
      EXPECT_EQ(done.runs, 1);
      // Deletions and messages run in the pool of requests, so their result belongs to a slot and
      // not to the channel.
      EXPECT_EQ(g_pOnlineRequestHandler->GetResult(slot), c.result);
      EXPECT_EQ(List().count, c.countAfter);
      // The id at the front tells which entry went: 11 after a removal, 10 when the list was left
      // alone.
      EXPECT_EQ(List().entries[0].id, c.countAfter == 1 ? 11 : 10);
    });
  }
}

TEST(NotificationRequests, AMessageSucceedsOnANonNegativeCodeAndIsCutToItsRecord) {
  WithNotifications([](World& w) {
    SignedInWithToken();
    // The result only says that the message failed; the service's own code, -2, can still be read
    // from the slot.
    w.connector.Queue(ScriptedReply::Text(Enciphered("-2")));
    const int32_t refused = SendPlayerMessage(kBobGuid, "Hi", nullptr);
    w.Update(3);
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(refused), OnlineRequestHandler::kResultFailed);
    EXPECT_EQ(g_pOnlineRequestHandler->GetReplyCode(refused), -2);
    // The record's rooms: a GUID of 36 characters, a message of 254 (cut on a whole character).
    const std::string message = std::string(253, 'm') + "\xC3\xA9";
    w.connector.Queue(ScriptedReply::Text(Enciphered("0")));
    // The four characters after the GUID are dropped, and "LocArgs" carries the 36 alone.
    const int32_t sent = SendPlayerMessage((std::string(kBobGuid) + "tail").c_str(), message.c_str(), nullptr);
    w.Update(3);
    EXPECT_EQ(g_pOnlineRequestHandler->GetResult(sent), OnlineRequestHandler::kResultSucceeded);
    EXPECT_EQ(w.Last().Value("LocArgs"), kBobGuid);
    EXPECT_EQ(w.Last().Value("message"), std::string(253, 'm'));
  });
}

// ---- The push token ------------------------------------------------------------------------------

int g_Registered = 0;
void CountRegistration() { ++g_Registered; }

TEST(NotificationRequests, APushTokenIsSentAsUpperCaseHexOnceAUserExistsAndOnlyOnce) {
  WithNotifications([](World& w) {
    g_Registered = 0;
    SetPushTokenRegisteredHook(&CountRegistration);
    // This reply is plain text, unlike those of the other notification requests, which are
    // enciphered.
    w.connector.SetDefault(ScriptedReply::Text("0"));
    // The bytes show both rules of the hex text: 0x0A keeps its leading zero and the letters are
    // capitals, giving "0AFF".
    const uint8_t token[] = {0x0A, 0xFF};
    SetPushToken(token, sizeof token, "qbl");
    // The token is kept while nobody is signed in: the state stays 0 and nothing goes out, however
    // many updates pass.
    w.Update(5);
    EXPECT_EQ(w.connector.AttemptCount(), 0u) << "no user yet";
    EXPECT_EQ(GetPushTokenState(), 0);
    SignedInWithToken();
    // The token given earlier goes out by itself now; the caller does not have to give it again.
    w.Update();
    ASSERT_EQ(w.connector.AttemptCount(), 1u);
    const SentRequest sent = w.Last();
    EXPECT_EQ(sent.verb, "POST");
    EXPECT_FALSE(sent.queryInUrl);
    EXPECT_TRUE(sent.enciphered);
    EXPECT_EQ(sent.path, "/duzuz3/receivetokens.php");
    // The push token under the registration's own name, the sign-in token last.
    EXPECT_EQ(sent.Names(), (Names{"token", "gid", "guid", "platform", "token"}));
    // Two parameters are called "token", so both are looked up by their place: the push token at 0
    // and the sign-in token at 4.
    EXPECT_EQ(sent.parameters[0].second, "0AFF");
    EXPECT_EQ(sent.Value("gid"), "qbl");
    EXPECT_EQ(sent.Value("guid"), kGuid);
    EXPECT_EQ(sent.Value("platform"), "3");
    EXPECT_EQ(sent.parameters[4].second, kToken);
    w.Update(5);
    // State 4 is the end of a registration. Further updates do nothing until another token is
    // given.
    EXPECT_EQ(GetPushTokenState(), 4);
    EXPECT_EQ(g_Registered, 1);
    EXPECT_EQ(w.connector.AttemptCount(), 1u) << "sent once";
    // A new token once the channel is done starts again.
    const uint8_t next[] = {0x01};
    SetPushToken(next, sizeof next, "qbl");
    w.Update();
    ASSERT_EQ(w.connector.AttemptCount(), 2u);
    EXPECT_EQ(w.Last().parameters[0].second, "01");
    // The hook is removed at the end so that later tests do not count into g_Registered.
    SetPushTokenRegisteredHook(nullptr);
  });
}

struct TokenCase {
  const char* name;
  ScriptedReply reply;
  // Whether the hook is expected to run, which takes a reply with a code that is not negative.
  bool registered;
};

TEST(NotificationRequests, OnlyARegistrationTheServiceTookAsksForMore) {
  const std::vector<TokenCase> cases = {
      {"taken", ScriptedReply::Text("0"), true},
      {"refused", ScriptedReply::Text("-1"), false},
      {"an empty reply", ScriptedReply::Text(""), false},
      {"failed on the way", ScriptedReply::Failure(), false},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithNotifications([&](World& w) {
      g_Registered = 0;
      SetPushTokenRegisteredHook(&CountRegistration);
      SignedInWithToken();
      w.connector.SetDefault(c.reply);
      const uint8_t token[] = {1, 2, 3};
      SetPushToken(token, sizeof token, "qbl");
      w.Update(8);
      // The state ends at 4 whether the service took the token or not; only the hook tells the two
      // apart.
      EXPECT_EQ(GetPushTokenState(), 4);
      EXPECT_EQ(g_Registered, c.registered ? 1 : 0);
      // The number of attempts is taken as it stands, so the check holds however many a failed
      // registration needed; what matters is that it no longer grows.
      const size_t attempts = w.connector.AttemptCount();
      w.Update(5);
      EXPECT_EQ(w.connector.AttemptCount(), attempts) << "never registered again";
      SetPushTokenRegisteredHook(nullptr);
    });
  }
}

TEST(NotificationRequests, ATokenGivenWhileOneIsBeingRegisteredIsDroppedAndTheLastPostedWins) {
  WithNotifications([](World& w) {
    SignedInWithToken();
    // Without a reply the first registration stays on its way, which keeps the state at 1 while
    // the second token is given.
    w.connector.SetDefault(ScriptedReply::Withheld());
    const uint8_t first[] = {0x11}, second[] = {0x22}, third[] = {0x33}, fourth[] = {0x44};
    SetPushToken(first, 1, "qbl");
    w.Update();
    EXPECT_EQ(GetPushTokenState(), 1);
    SetPushToken(second, 1, "qbl");
    w.Update(3);
    // Only now does the first registration end. The updates after it would send the second token
    // if it had been kept.
    ASSERT_TRUE(w.connector.AnswerOldest(ScriptedReply::Text("0")));
    w.Update(3);
    EXPECT_EQ(GetPushTokenState(), 4);
    EXPECT_EQ(w.connector.AttemptCount(), 1u) << "the token given while the first was on its way is dropped";
    // Two given before the logic thread's next step: the later one is registered.
    SetPushToken(third, 1, "qbl");
    // Giving a token only leaves it for the logic thread. No update lies between these two calls,
    // so the fourth replaces the third and "44" is what goes out.
    SetPushToken(fourth, 1, "qbl");
    w.Update();
    ASSERT_EQ(w.connector.AttemptCount(), 2u);
    EXPECT_EQ(w.Last().parameters[0].second, "44");
    // Empty and oversize tokens are refused where they are given.
    SetPushToken(nullptr, 4, "qbl");
    SetPushToken(first, 0, "qbl");
    // A token of 257 bytes is too long and is refused, not cut: a shortened token would name no
    // device.
    const std::vector<uint8_t> huge(257, 0x55);
    SetPushToken(huge.data(), huge.size(), "qbl");
    ASSERT_TRUE(w.connector.AnswerOldest(ScriptedReply::Text("0")));
    w.Update(5);
    EXPECT_EQ(w.connector.AttemptCount(), 2u);
  });
}

// The platform gives the token on its own thread while the logic thread pumps: every token
// registered is one that was given, whole.
TEST(NotificationRequests, ATokenGivenFromAnotherThreadIsHandedOverWhole) {
  WithNotifications([](World& w) {
    SignedInWithToken();
    w.connector.SetDefault(ScriptedReply::Text("0"));
    // Tells the pumping loop when the other thread has given its last token. The loop keeps
    // updating in the meantime, so tokens are given and taken at the same time.
    std::atomic<bool> finished{false};
    std::thread platform([&finished] {
      for (int i = 0; i < 3000; ++i) {
        // Token i: (i % 40) + 1 bytes, each of them i % 256.
        const std::vector<uint8_t> token(static_cast<size_t>(i % 40) + 1, static_cast<uint8_t>(i));
        SetPushToken(token.data(), token.size(), i % 2 ? "qbl" : "other");
      }
      finished.store(true, std::memory_order_release);
    });
    while (!finished.load(std::memory_order_acquire)) w.Update();
    // The thread uses the flag above by reference, so it has to end before this body does. The
    // updates after it register a token that was still waiting.
    platform.join();
    w.Update(5);
    const std::vector<SentRequest> sent = w.All();
    // How many tokens are sent depends on the timing, because those given during a registration
    // are dropped; the test asks for at least one.
    ASSERT_GE(sent.size(), 1u);
    static const char kHex[] = "0123456789ABCDEF";
    for (const SentRequest& r : sent) {
      ASSERT_EQ(r.parameters.size(), 5u);
      const std::string hex = r.parameters[0].second;
      ASSERT_FALSE(hex.empty());
      ASSERT_EQ(hex.size() % 2, 0u) << hex;
      const size_t bytes = hex.size() / 2;
      // Which token it was: its bytes' value and its length must belong to one i.
      const std::string pair = hex.substr(0, 2);
      // All bytes of one token are equal, so a differing pair would mean that bytes of two tokens
      // were mixed.
      for (size_t b = 0; b < bytes; ++b) ASSERT_EQ(hex.substr(2 * b, 2), pair) << hex;
      // A digit's place in kHex is its value: "29" gives 2 * 16 + 9 = 41.
      const int value = static_cast<int>(std::strchr(kHex, pair[0]) - kHex) * 16 +
                        static_cast<int>(std::strchr(kHex, pair[1]) - kHex);
      bool given = false;
      // The value repeats every 256 tokens, so 41 may be token 41, 297, 553 and so on, with
      // lengths 2, 18 and 34. The length has to fit one of them; otherwise the token was cut or
      // run together with another.
      for (int i = value; i < 3000 && !given; i += 256) given = static_cast<size_t>(i % 40) + 1 == bytes;
      EXPECT_TRUE(given) << hex;
      // Its "gid" came with it: the odd tokens were given with "qbl".
      EXPECT_EQ(r.Value("gid"), value % 2 ? "qbl" : "other") << hex;
    }
  });
}

}  // namespace
