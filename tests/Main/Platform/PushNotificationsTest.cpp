// The push payload reader over parsed payloads, with a table of localised texts.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Support/LogCapture.h"
#include "VunksiPhoneZIZ/Classes/PushNotifications.h"

namespace {

std::string Localize(const std::string& key) {
  static const std::map<std::string, std::string> texts = {
      {"TURN", "%@ played a turn against %@"},
      {"THREE", "%@ and %@ invite %@"},
      {"PLAIN", "Your daily bonus is ready"},
      {"NUDGE", "%@ nudged you"},
  };
  const auto it = texts.find(key);
  // An unknown key comes back as its own text, which is what the NO.SUCH.KEY case expects as its
  // message.
  return it == texts.end() ? key : it->second;
}

// The one-argument parse throws on malformed JSON, so the literals here must be well formed; an
// empty result then speaks of the payload's shape and not of its syntax.
std::optional<PushNotification> Read(const char* json) {
  return ReadPushPayload(nlohmann::json::parse(json), &Localize);
}

struct PayloadCase {
  const char* what;
  const char* json;
  int32_t type;
  const char* message;
  const char* argument;
};

TEST(PushNotificationsTest, ThePayloadsTextsArgumentsAndType) {
  // The message and the joined argument treat empty entries differently. With "A", "", "B" the
  // second place takes the empty text, so B does not move up into the message, yet the join drops
  // the empty entry and gives "A,B". In the case with "%@" as an argument, filling places by
  // searching again from the start would give "B played a turn against %@"; the expected text
  // needs the search to go on behind what was put in.
  const PayloadCase cases[] = {
      {"arguments joined, empty later ones left out",
       R"({"aps":{"alert":{"loc-key":"TURN","loc-args":["A","","B"]}},"type":3})", 3, "A played a turn against ",
       "A,B"},
      {"no arguments: the last of acme2",
       R"({"aps":{"alert":{"loc-key":"PLAIN"}},"acme2":["X","Y"],"type":7})", 7, "Your daily bonus is ready", "Y"},
      {"arguments win over acme2", R"({"aps":{"alert":{"loc-key":"NUDGE","loc-args":["Kim"]}},"acme2":["X"]})", 0,
       "Kim nudged you", "Kim"},
      {"an empty first argument is kept", R"({"aps":{"alert":{"loc-key":"TURN","loc-args":["","B"]}}})", 0,
       " played a turn against B", ",B"},
      {"three places and two arguments keep the third",
       R"({"aps":{"alert":{"loc-key":"THREE","loc-args":["Ann","Bo"]}}})", 0, "Ann and Bo invite %@", "Ann,Bo"},
      {"a text without places is passed unchanged",
       R"({"aps":{"alert":{"loc-key":"PLAIN","loc-args":["Z"]}}})", 0, "Your daily bonus is ready", "Z"},
      {"a missing key stands for itself", R"({"aps":{"alert":{"loc-key":"NO.SUCH.KEY"}}})", 0, "NO.SUCH.KEY", ""},
      {"no type, a type that is no integer or out of range gives 0",
       R"({"aps":{"alert":{"loc-key":"PLAIN"}},"type":"5"})", 0, "Your daily bonus is ready", ""},
      {"type out of range", R"({"aps":{"alert":{"loc-key":"PLAIN"}},"type":4294967296})", 0,
       "Your daily bonus is ready", ""},
      {"a negative type", R"({"aps":{"alert":{"loc-key":"PLAIN"}},"type":-2})", -2, "Your daily bonus is ready", ""},
      {"an argument holding %@ is not filled in again",
       R"({"aps":{"alert":{"loc-key":"TURN","loc-args":["%@","B"]}}})", 0, "%@ played a turn against B", "%@,B"},
      {"numbers as arguments", R"({"aps":{"alert":{"loc-key":"NUDGE","loc-args":[42]}}})", 0, "42 nudged you", "42"},
  };
  for (const PayloadCase& c : cases) {
    const std::optional<PushNotification> note = Read(c.json);
    // This has to be an ASSERT, as the lines below dereference the optional. A row that fails here
    // ends the test, and the rows after it do not run.
    ASSERT_TRUE(note.has_value()) << c.what;
    EXPECT_EQ(note->type, c.type) << c.what;
    EXPECT_EQ(note->message, c.message) << c.what;
    EXPECT_EQ(note->argument, c.argument) << c.what;
  }
}

TEST(PushNotificationsTest, AnAlertThatIsNoDictionaryIsLoggedAndDropped) {
  // The five shapes are an alert that is a string, an aps without alert, a payload without aps, an
  // alert that is an array, and a payload that is itself an array.
  for (const char* json : {R"({"aps":{"alert":"You have a new turn"}})", R"({"aps":{}})", R"({"type":1})",
                           R"({"aps":{"alert":["TURN"]}})", R"([1,2])"}) {
    // A new capture for each payload lets the count below be exactly 1 per payload instead of a
    // growing sum.
    VunksTest::LogCapture log;
    EXPECT_FALSE(Read(json).has_value()) << json;
    EXPECT_EQ(log.Count("Value of alert key isn't a dictionary containing loc-key and loc-args. No processing required."),
              1u)
        << json;
  }
}

TEST(PushNotificationsTest, TextsLongerThan255BytesAreCutOnACharacterBoundary) {
  // 254 letters and a two-byte letter: the letter does not fit whole and is left out.
  const std::string name = std::string(254, 'a') + "\xc3\xa9" + "z";
  // In nlohmann's brace syntax a list made up of pairs that start with a string becomes an object,
  // while {name} becomes an array of one element.
  nlohmann::json payload = {{"aps", {{"alert", {{"loc-key", "NUDGE"}, {"loc-args", {name}}}}}}};
  const std::optional<PushNotification> note = ReadPushPayload(payload, &Localize);
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(note->argument, std::string(254, 'a'));
  // Filled in whole, the message would be 257 + 11 = 268 bytes. Byte 255 is the first half of the
  // two-byte letter, so the cut falls back to 254 and nothing of " nudged you" remains.
  EXPECT_EQ(note->message, std::string(254, 'a'));
  // Exactly 255 bytes are kept whole.
  payload["aps"]["alert"]["loc-args"] = {std::string(253, 'b') + "\xc3\xa9"};
  EXPECT_EQ(ReadPushPayload(payload, &Localize)->argument, std::string(253, 'b') + "\xc3\xa9");
}

TEST(PushNotificationsTest, ArgumentsReachTheLogAsTheirOwnCharacters) {
  VunksTest::LogCapture log;
  const std::optional<PushNotification> note = Read(R"({"aps":{"alert":{"loc-key":"NUDGE","loc-args":["%s%n"]}}})");
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(note->message, "%s%n nudged you");
  // The text must reach the log as data. Used as a printf format, %s would read and %n would write
  // through arguments that were not passed.
  EXPECT_EQ(log.Count("New Localized String : %s%n nudged you\n"), 1u);
}

}  // namespace
