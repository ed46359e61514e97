// The HTTPS request on the scripted connection and the test's online clock: how parameters travel
// (plain and enciphered), the verbs, header fields and bodies of the six methods, the reply
// checks and retries, field extraction, the shared send buffer and the online clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HTTPRequestFixture.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest_iPhone.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// A missing payload reads "<null>", so it cannot be confused with an empty one; the length is
// ignored then.
std::string Text(const uint8_t* data, int32_t length) {
  return data ? std::string(reinterpret_cast<const char*>(data), size_t(length)) : std::string("<null>");
}

// ---- Framing: what the connection is given.

TEST_F(HTTPRequestTest, EncipheredParametersTravelAsOneCheckedParameterBeforeTheClosingOne) {
  DDHTTPRequest request;
  Prepare(request, 0, true, {{"guid", "1"}, {"op", "x"}});
  ASSERT_TRUE(request.Send());
  const PreparedHTTPRequest sent = LastAttempt();
  EXPECT_EQ(sent.verb, "GET");
  EXPECT_EQ(sent.url.rfind(std::string("https://") + kTestURL + "?s=", 0), 0u) << sent.url;
  const auto query = SplitQuery(QueryOf(sent.url));
  // Exactly two parameters may be visible: guid and op are hidden inside "s", while the closing
  // one stays readable.
  ASSERT_EQ(query.size(), 2u);
  EXPECT_EQ(query[0].first, "s");
  EXPECT_EQ(query[1], (std::pair<std::string, std::string>("t", "FINAL")));
  const std::string text = DecipherParameter(query[0].second, m_Config);
  // The deciphered text is an eight-digit check field followed by the parameters: 8 + 11 = 19
  // characters. The ASSERT also guards the substr calls below.
  ASSERT_EQ(text.size(), 8 + std::strlen("guid=1&op=x"));
  EXPECT_EQ(text.substr(8), "guid=1&op=x");
  // Holds eight digits without a terminator, so the string made from it is given its length.
  char head[8];
  WriteCrc32Hex(reinterpret_cast<const uint8_t*>("guid=1&op=x"), 11, head);
  EXPECT_EQ(text.substr(0, 8), std::string(head, 8));
}

TEST_F(HTTPRequestTest, CheckFieldBelow0x10000000KeepsItsLeadingZeros) {
  // The first value whose parameter text has a CRC-32 below 0x10000000.
  std::string value;
  // The loop needs no upper bound: about one CRC-32 in sixteen has a zero top digit, so a match
  // comes after a few numbers.
  for (int i = 0;; ++i) {
    value = std::to_string(i);
    const std::string text = "n=" + value;
    if (Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()) < 0x10000000u) break;
  }
  DDHTTPRequest request;
  Prepare(request, 0, true, {{"n", value}});
  ASSERT_TRUE(request.Send());
  const std::string text = DecipherParameter(SplitQuery(QueryOf(LastAttempt().url))[0].second, m_Config);
  // A head shortened by its leading zero would shift the parameters by one character and fail
  // here.
  ASSERT_EQ(text.substr(8), "n=" + value);
  EXPECT_EQ(text[0], '0');
  uint32_t field = 0;
  ASSERT_TRUE(ReadHex32(text.c_str(), field));
  EXPECT_EQ(field, Crc32(reinterpret_cast<const uint8_t*>(text.data() + 8), text.size() - 8));
}

TEST_F(HTTPRequestTest, WithoutCrcAddingTheHeadIsTheChallenge) {
  DDHTTPRequest request;
  Prepare(request, 0, true, {{"guid", "1"}});
  // The first flag turns off the check field of the outgoing text. The eight-character head stays
  // in place, but a challenge fills it, so the parameters still begin at index 8.
  request.SetCRC(false, true);
  ASSERT_TRUE(request.Send());
  const std::string first = DecipherParameter(SplitQuery(QueryOf(LastAttempt().url))[0].second, m_Config);
  // The same request is sent again without a reset and keeps its parameters, so only the head may
  // differ between the two texts.
  ASSERT_TRUE(request.Send());
  const std::string second = DecipherParameter(SplitQuery(QueryOf(LastAttempt().url))[0].second, m_Config);
  EXPECT_EQ(first.substr(8), "guid=1");
  // A fresh challenge for every send; it is no check field of the text.
  EXPECT_NE(first.substr(0, 8), second.substr(0, 8));
  char head[8];
  WriteCrc32Hex(reinterpret_cast<const uint8_t*>("guid=1"), 6, head);
  EXPECT_NE(first.substr(0, 8), std::string(head, 8));
}

TEST_F(HTTPRequestTest, RequestsWithoutParametersEndWithTheClosingParameter) {
  struct Case {
    bool crypt;
    const char* tail;
  };
  // Without parameters the enciphered form leaves out "s" altogether. The plain form still joins
  // its empty parameter text to the closing parameter, which is where the "?&" comes from.
  for (const Case c : {Case{true, "?t=FINAL"}, Case{false, "?&t=FINAL"}}) {
    DDHTTPRequest request;
    Prepare(request, 0, c.crypt, {});
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(LastAttempt().url, std::string("https://") + kTestURL + c.tail) << c.crypt;
  }
}

TEST_F(HTTPRequestTest, ValuesAreEscapedSoTheyAddNoParameters) {
  for (const bool crypt : {false, true}) {
    DDHTTPRequest request;
    Prepare(request, 0, crypt, {{"v", "a&b=c"}, {"guid", "1"}});
    ASSERT_TRUE(request.Send());
    std::string query = QueryOf(LastAttempt().url);
    // Skips the eight-character head, so both forms can be compared as plain parameter text.
    if (crypt) query = DecipherParameter(SplitQuery(query)[0].second, m_Config).substr(8);
    const auto params = SplitQuery(query);
    ASSERT_GE(params.size(), 2u) << query;
    std::string value;
    // The value is decoded after the split. Decoding first would turn the escaped "&" and "=" back
    // into separators and cut "a&b=c" apart.
    ASSERT_TRUE(PercentDecode(params[0].second, value));
    EXPECT_EQ(params[0].first, "v");
    EXPECT_EQ(value, "a&b=c");
    EXPECT_EQ(params[1], (std::pair<std::string, std::string>("guid", "1")));
    // The plain query includes t=FINAL as a third parameter; in the enciphered form it travels
    // outside the deciphered text.
    EXPECT_EQ(params.size(), crypt ? 2u : 3u);
  }
}

TEST_F(HTTPRequestTest, ValuesOfEveryFormTravelAsUtf8) {
  // 0xE9 becomes the two bytes C3 A9, and the surrogate pair D83D DE00 is one character, U+1F600,
  // with the four bytes F0 9F 98 80.
  const uint16_t unicode[] = {'n', 0xE9, 0xD83D, 0xDE00, 0};
  // Half a surrogate pair has no UTF-8 form. The whole value is then sent empty, without the 'a'
  // and 'b' around it, and its name is kept.
  const uint16_t loneSurrogate[] = {'a', 0xD800, 'b', 0};
  DDHTTPRequest request;
  request.SetURL(kTestURL, 0);
  request.AddProperty("i", -5);
  request.AddPropertyUnicode("u", unicode);
  request.AddPropertyUnicode("bad", loneSurrogate);
  // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte, so this value is sent empty
  // too.
  request.AddProperty("invalid", "\xC3\x28");
  // The cast selects the text overload; a null text is sent as an empty value.
  request.AddProperty("null", static_cast<const char*>(nullptr));
  ASSERT_TRUE(request.Send());
  EXPECT_EQ(QueryOf(LastAttempt().url), "i=-5&u=n%C3%A9%F0%9F%98%80&bad=&invalid=&null=&t=FINAL");
}

// ---- Methods: verbs, header fields and bodies, byte for byte.

TEST_F(HTTPRequestTest, MethodsHaveTheirVerbsHeadersAndBodies) {
  // The explicit length keeps the zero byte and what follows it: 3 + 1 + 4 + 2 = 10 bytes, the
  // Content-Length expected below.
  const std::string raw("raw\0body\r\n", 10);
  const char* date = "Thu, 31 Dec 2026 19:00:00 GMT";
  // Builds the expected Authorization value from verb, content type, date and the URL without its
  // scheme. A method that sends no Content-Type signs an empty one.
  auto signature = [&](const char* verb, const char* type) {
    char toSign[128];
    MakeS3TextToSign(verb, type, date, kTestURL, toSign);
    char out[64];
    MakeS3Signature(toSign, "secret", out);
    return std::string("AWS access:") + out;
  };
  const std::string plain = std::string("https://") + kTestURL;
  const std::string withQuery = plain + "?guid=1&op=x&t=FINAL";
  const std::string boundary = "---------------------------14737809831466499882746641449";
  // The body opens with a line break before its first delimiter. Delimiters are "--" plus the
  // boundary, and the last one has "--" after it as well. The Content-Length covers this whole
  // text, not just the ten raw bytes.
  const std::string multipart = "\r\n--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"log\"; filename=\"log\"\r\n"
                                "Content-Type: application/octet-stream\r\n\r\n" +
                                raw + "\r\n--" + boundary + "--\r\n";
  using Headers = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    int32_t method;
    const char* verb;
    std::string url;
    Headers headers;
    bool hasBody;
    std::string body;
  };
  // The parameters travel in the URL for methods 0 and 5 and in the body for method 1; methods 2,
  // 3 and 4 leave them out. Headers are compared as an ordered list, so their order counts too.
  const Case cases[] = {
      {0, "GET", withQuery, {}, false, ""},
      {1, "POST", plain, {{"Content-Type", "application/x-www-form-urlencoded"}}, true, "guid=1&op=x&t=FINAL"},
      {2, "POST", plain,
       {{"Content-Type", "multipart/form-data; boundary=" + boundary},
        {"Content-Length", std::to_string(multipart.size())}},
       true, multipart},
      {3, "GET", plain, {{"Date", date}, {"Authorization", signature("GET", "")}}, false, ""},
      {4, "PUT", plain,
       {{"Content-Type", "application/octet-stream"},
        {"Content-Length", "10"},
        {"Date", date},
        {"Authorization", signature("PUT", "application/octet-stream")}},
       true, raw},
      {5, "POST", withQuery,
       {{"Content-Type", "application/x-www-form-urlencoded"}, {"Content-Length", "10"}}, true, raw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    DDHTTPRequest request;
    // Each method gets the same parameters, send data and S3 values, so one that picks up
    // something it should not use shows a wrong URL, header or body.
    Prepare(request, c.method, false, {{"guid", "1"}, {"op", "x"}});
    request.SetSendData(raw.data(), int32_t(raw.size()));
    request.SetS3Access("access");
    request.SetS3Secret("secret");
    request.SetS3Date(date);
    ASSERT_TRUE(request.Send());
    const PreparedHTTPRequest sent = LastAttempt();
    EXPECT_EQ(sent.verb, c.verb);
    EXPECT_EQ(sent.url, c.url);
    EXPECT_EQ(sent.headers, c.headers);
    EXPECT_EQ(sent.hasBody, c.hasBody);
    EXPECT_EQ(sent.body, c.body);
    EXPECT_EQ(sent.timeoutMs, m_Config.attemptTimeoutMs);
    EXPECT_EQ(sent.caFile, m_Config.trustedAuthorities);
    char auth[64];
    request.Platform().makeS3Auth(auth);
    // Methods 3 and 4 are the signed ones, with Authorization as their last header. Asking the
    // platform part again after the send must give the same signature.
    if (c.method == 3 || c.method == 4) {
      EXPECT_EQ(std::string("AWS access:") + auth, c.headers.back().second);
    }
  }
}

// ---- Replies.

TEST_F(HTTPRequestTest, RepliesAreCheckedAsTheyArrive) {
  const std::string good = EncipheredReply("1^hello", m_Config);
  std::string badCrc = EncipheredReply("1^hello", m_Config);
  // Swaps one digit for a different valid one, so the reply keeps its length and still decodes;
  // the check field alone can reject it.
  badCrc[20] = badCrc[20] == '0' ? '1' : '0';
  struct Case {
    const char* name;
    bool crypt;
    ScriptedReply reply;
    int32_t status;
    std::string data;
  };
  // A refused reply gives status 1 with no data, whatever the reason. An empty payload is a
  // success although its data is null as well. Status 201 is accepted and 302 is not, and a body
  // of exactly kMaxReplyBytes passes where one byte more fails.
  const Case cases[] = {
      {"two bytes after decoding", true, ScriptedReply::Text("ABCD\n\n"), 1, "<null>"},
      {"empty payload", true, ScriptedReply::Text(EncipheredReply("", m_Config)), 2, "<null>"},
      {"payload", true, ScriptedReply::Text(good), 2, "1^hello"},
      {"without its line feed", true, ScriptedReply::Text(good.substr(0, good.size() - 1)), 2, "1^hello"},
      {"wrong check field", true, ScriptedReply::Text(badCrc), 1, "<null>"},
      {"status 500 with a good body", true, ScriptedReply::Text(good, 500), 1, "<null>"},
      {"plain error page", false, ScriptedReply::Text("<html>error</html>", 404), 1, "<null>"},
      {"redirect", false, ScriptedReply::Text("moved", 302), 1, "<null>"},
      {"reset connection", true, ScriptedReply::Failure(), 1, "<null>"},
      {"plain text", false, ScriptedReply::Text("a,b\n", 201), 2, "a,b\n"},
      {"largest body", false, ScriptedReply::Text(std::string(kMaxReplyBytes, 'x')), 2,
       std::string(kMaxReplyBytes, 'x')},
      {"body over 2 MiB", false, ScriptedReply::Text(std::string(kMaxReplyBytes + 1, 'x')), 1, "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Queued before Send, because this connector answers during the send; the status can be read
    // straight afterwards.
    m_Net.Queue(c.reply);
    DDHTTPRequest request;
    Prepare(request, 0, c.crypt, {{"guid", "1"}});
    ASSERT_TRUE(request.Send());
    // A failed attempt waits for its retry: still in progress.
    EXPECT_EQ(request.GetStatus(), c.status);
    EXPECT_EQ(Text(request.GetReceivedData(), request.GetReceivedDataLength()), c.data);
  }
  // The clock stands still in this test, so no failed case gets a retry and each one accounts for
  // a single attempt.
  EXPECT_EQ(m_Net.AttemptCount(), std::size(cases));
}

TEST_F(HTTPRequestTest, ReplyProcessingDropsLineFeedsOnlyAndAnOddLastCharacter) {
  const uint8_t* key = m_Config.requestKey.data();
  ReplyChecks checks;
  checks.decipher = true;
  checks.key = key;
  checks.keyLength = 32;
  struct Case {
    std::string reply;
    int32_t length;
  };
  const std::string frame = EncipherFrame("abc", key, 32);
  // Lengths count what follows the eight-byte head: two decoded bytes give 2 - 8 = -6 and an empty
  // reply 0 - 8 = -8. The spoiled text gives -9. A negative length means the reply is refused.
  const Case cases[] = {
      {"ABCD\n\n", -6},           // two bytes
      {frame + "\n\n\n", 3},      // every trailing line feed goes
      {frame + "F", 3},           // an odd last character is dropped
      {frame + "\r\r\n", -9},     // carriage returns stay and spoil the text
      {"", -8},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> copy(c.reply.begin(), c.reply.end());
    // One extra byte that is not zero follows the reply. The text is read below as a C string, so
    // the terminator has to come from ProcessReply, and the empty reply still has a buffer to
    // point to.
    copy.push_back(0xEE);
    size_t offset = 99;
    EXPECT_EQ(ProcessReply(copy.data(), c.reply.size(), checks, offset), c.length) << c.reply;
    if (c.length >= 0) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(copy.data()) + offset), "abc");
    }
  }
}

TEST_F(HTTPRequestTest, ChallengeCheckWantsTheChallengeCombinedWithTheAnswerWord) {
  for (const bool answered : {true, false}) {
    DDHTTPRequest request;
    Prepare(request, 0, true, {{"guid", "1"}});
    // With both flags off the outgoing head is the challenge, and the reply's head is not taken as
    // a check field.
    request.SetCRC(false, false);
    request.EnableChallengeCheck(true);
    // The answer depends on the challenge, which is known only after sending, so this attempt is
    // left open while the reply is built.
    m_Net.SetDefault(ScriptedReply::Withheld());
    ASSERT_TRUE(request.Send());
    const std::string sent = DecipherParameter(SplitQuery(QueryOf(LastAttempt().url))[0].second, m_Config);
    uint32_t challenge = 0;
    ASSERT_TRUE(ReadHex32(sent.c_str(), challenge));
    // The reply's head answers the challenge.
    char head[9];
    // Eight digits with leading zeros keep the payload at index 8. The unanswered case uses 0 as
    // the word and so returns the challenge unchanged, which must be refused.
    std::snprintf(head, sizeof head, "%08x", challenge ^ (answered ? m_Config.challengeAnswer : 0u));
    std::string reply = std::string(head) + "ok";
    RC4(reinterpret_cast<uint8_t*>(reply.data()), reply.size(), m_Config.requestKey.data(), 32);
    // The ten enciphered bytes are placed at the front and widened in place to twenty digits, so
    // the string needs its full size beforehand; the spare byte is cut off afterwards.
    std::string hex(reply.size() * 2 + 1, '\0');
    std::memcpy(hex.data(), reply.data(), reply.size());
    HexEncodeInPlace(reinterpret_cast<uint8_t*>(hex.data()), reply.size());
    hex.resize(reply.size() * 2);
    // Answer the withheld attempt by retrying it at once with the reply queued.
    m_Net.SetDefault(ScriptedReply::Text(hex + "\n"));
    // The new attempt sends the request as it was prepared, with the same challenge; a fresh one
    // would not match the reply built above.
    ASSERT_TRUE(request.Platform().makeConnection());
    EXPECT_EQ(request.GetStatus(), answered ? 2 : 1) << answered;
    EXPECT_EQ(Text(request.GetReceivedData(), request.GetReceivedDataLength()), answered ? "ok" : "<null>");
  }
}

TEST_F(HTTPRequestTest, FailedAttemptsAreRetriedTenSecondsApartFourTimesInAll) {
  // Four digits decode to two bytes, too short for a head, so each attempt fails as soon as it is
  // answered.
  m_Net.SetDefault(ScriptedReply::Text("0000"));
  DDHTTPRequest request;
  Prepare(request, 0, true, {{"guid", "1"}});
  const uint32_t start = g_TestNow;
  ASSERT_TRUE(request.Send());
  for (uint32_t attempt = 1; attempt <= 4; ++attempt) {
    // Attempts begin at 0, 10001, 20002 and 30003 ms after the start, since a retry needs more
    // than 10,000 ms to have passed.
    const uint32_t began = start + (attempt - 1) * 10001;
    SCOPED_TRACE(attempt);
    ASSERT_EQ(m_Net.AttemptCount(), attempt);
    g_TestNow = began + 10000;
    EXPECT_EQ(request.GetStatus(), attempt < 4 ? 1 : 4);
    EXPECT_EQ(m_Net.AttemptCount(), attempt);  // not yet: 10,000 ms have not passed
    g_TestNow = began + 10001;
    // GetStatus itself starts the due retry, so the count checked at the top of the next round has
    // risen by one. After the fourth failure the status is 4 and no time brings a fifth attempt.
    EXPECT_EQ(request.GetStatus(), attempt < 4 ? 1 : 4);
  }
  g_TestNow += 100000;
  EXPECT_EQ(request.GetStatus(), 4);
  EXPECT_EQ(m_Net.AttemptCount(), 4u);
  // Every attempt is the same prepared request.
  const auto attempts = m_Net.Attempts();
  for (const auto& a : attempts) EXPECT_EQ(a.url, attempts[0].url);
}

TEST_F(HTTPRequestTest, ARetrySucceedsAndAConnectionThatCannotBeMadeWaitsForItsRetry) {
  // The first connection cannot be made, the second fails and the third succeeds. The refused one
  // is not recorded as an attempt, hence the count of 2 at the end.
  m_Net.RefuseNext(1);
  m_Net.Queue(ScriptedReply::Failure());
  m_Net.Queue(ScriptedReply::Text(EncipheredReply("done", m_Config)));
  DDHTTPRequest request;
  Prepare(request, 1, true, {{"guid", "1"}});
  // Send reports the refused connection, yet the request stays in progress and waits for its
  // retry.
  EXPECT_FALSE(request.Send());
  EXPECT_EQ(request.GetStatus(), 1);
  g_TestNow += 10001;
  EXPECT_EQ(request.GetStatus(), 1);  // the second attempt fails at once
  g_TestNow += 10001;
  // This call starts the successful retry but still returns 1; the reply shows from the next call
  // on.
  EXPECT_EQ(request.GetStatus(), 1);
  EXPECT_EQ(request.GetStatus(), 2);
  EXPECT_EQ(Text(request.GetReceivedData(), request.GetReceivedDataLength()), "done");
  EXPECT_EQ(m_Net.AttemptCount(), 2u);
}

TEST_F(HTTPRequestTest, StatusIsZeroBetweenAResetAndTheNextSend) {
  // A withheld reply keeps the attempt running, so Reset has something to cancel.
  m_Net.SetDefault(ScriptedReply::Withheld());
  DDHTTPRequest request;
  EXPECT_EQ(request.GetStatus(), 0);
  Prepare(request, 0, false, {});
  EXPECT_EQ(request.GetStatus(), 0);
  ASSERT_TRUE(request.Send());
  EXPECT_EQ(request.GetStatus(), 1);
  EXPECT_EQ(m_Net.Pending(), 1u);
  request.Reset();
  EXPECT_EQ(request.GetStatus(), 0);
  EXPECT_EQ(m_Net.Pending(), 0u);  // the running attempt was cancelled
}

TEST_F(HTTPRequestTest, EventsDeliveredLaterReachTheRequestOnlyWhileItsAttemptRuns) {
  // The request goes to this connector, not to m_Net; with false it holds its events until
  // Deliver, which returns how many it handed over.
  ScriptedHTTPConnector later(false);
  later.SetDefault(ScriptedReply::Text("late"));
  DDHTTPRequest request;
  Prepare(request, 0, false, {});
  ASSERT_TRUE(request.Send());
  EXPECT_EQ(request.GetStatus(), 1);
  EXPECT_EQ(later.Deliver(), 1u);
  EXPECT_EQ(request.GetStatus(), 2);
  // A cancelled attempt is never answered.
  ASSERT_TRUE(request.Send());
  // Reset comes before the delivery, so the late reply finds no running attempt and the status
  // stays 0.
  request.Reset();
  EXPECT_EQ(later.Deliver(), 0u);
  EXPECT_EQ(request.GetStatus(), 0);
}

// ---- Fields.

TEST_F(HTTPRequestTest, GetFieldAndHasFieldReadLinesAndCommas) {
  const std::string longField(2000, 'q');
  struct Case {
    std::string reply;
    int32_t line;
    int32_t field;
    const char* text;  // null: none
    bool has;
  };
  // Lines and fields count from 0. GetField and HasField can disagree: "a,,b" has an empty field 1
  // that GetField gives as null while HasField says yes, and "a, b" is the reverse.
  const Case cases[] = {
      {"a,b\nc,d,e", 1, 2, "e", true},
      {"a,b\nc,d,e", 0, 1, "b", true},
      {"a,b\nc,d,e", 0, 0, "a", true},
      {"a,,b", 0, 1, nullptr, true},        // HasField sees the comma: only a line feed or a blank says no
      {"a, b", 0, 1, " b", false},          // a blank follows: no field, though the text has one
      {"a,b\nc,d", 0, 2, nullptr, false},   // line 0 has no third field; line 1 is not read
      {"a,b", 3, 0, nullptr, false},        // no such line
      {"a,b\r\nc", 0, 1, "b", true},        // a control character ends the field
      {"x," + longField, 0, 1, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.substr(0, 20));
    m_Net.Queue(ScriptedReply::Text(c.reply));
    DDHTTPRequest request;
    Prepare(request, 0, false, {});
    ASSERT_TRUE(request.Send());
    ASSERT_EQ(request.GetStatus(), 2);
    const char* field = request.GetField(c.line, c.field);
    // A field longer than 1023 characters is cut there, not refused; its null text in the table
    // does not mean "none".
    if (c.reply == "x," + longField) {
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(std::string(field), longField.substr(0, 1023));
    } else if (c.text) {
      ASSERT_NE(field, nullptr);
      EXPECT_STREQ(field, c.text);
    } else {
      EXPECT_EQ(field, nullptr);
    }
    EXPECT_EQ(request.HasField(c.line, c.field), c.has);
  }
}

TEST_F(HTTPRequestTest, AnEmptyOrFailedReplyHasNoFields) {
  m_Net.Queue(ScriptedReply::Text(""));
  DDHTTPRequest request;
  Prepare(request, 0, false, {});
  ASSERT_TRUE(request.Send());
  ASSERT_EQ(request.GetStatus(), 2);
  // An empty reply is a success with no data block, so the field calls must cope with null.
  EXPECT_EQ(request.GetReceivedData(), nullptr);
  EXPECT_EQ(request.GetField(0, 0), nullptr);
  EXPECT_FALSE(request.HasField(0, 0));
}

// ---- The send buffer.

TEST_F(HTTPRequestTest, SendBufferGrowsInKibiByteStepsAndNeverShrinks) {
  // Parameter texts of n bytes in all: the 8-digit head, "v=" and the value.
  auto sendText = [&](size_t n) {
    DDHTTPRequest request;
    // The head and "v=" take ten characters. A size below 10 would wrap the unsigned subtraction.
    Prepare(request, 0, true, {{"v", std::string(n - 10, 'a')}});
    ASSERT_TRUE(request.Send());
    EXPECT_EQ(DecipherParameter(SplitQuery(QueryOf(LastAttempt().url))[0].second, m_Config).size(), n);
  };
  // Each text needs 2n + 2 bytes, rounded up to whole KiB: 300 needs 602 and gets 1024, 600 needs
  // 1202 and gets 2048, 1024 needs 2050 and gets 3072. The buffer outlives the separate requests,
  // so the order of these calls matters.
  EXPECT_EQ(GetSendBufferCapacity(), 0u);
  sendText(300);
  EXPECT_EQ(GetSendBufferCapacity(), 1024u);
  sendText(600);
  EXPECT_EQ(GetSendBufferCapacity(), 2048u);
  sendText(100);
  EXPECT_EQ(GetSendBufferCapacity(), 2048u);
  sendText(1023);  // 2 x 1023 + 2 = 2048 still fits
  EXPECT_EQ(GetSendBufferCapacity(), 2048u);
  sendText(1024);
  EXPECT_EQ(GetSendBufferCapacity(), 3072u);
}

// ---- The online clock.

TEST_F(HTTPRequestTest, OnlineClockStartsAtZeroAndFollowsItsSource) {
  g_TestNow = 123456;
  // Installing the source again after moving the time makes 123456 the new zero; later readings
  // are differences from it.
  SetOnlineClockSource(&TestNow);
  EXPECT_EQ(GetOnlineTimeMs(), 0);
  g_TestNow += 250;
  EXPECT_EQ(GetOnlineTimeMs(), 250);
  g_TestNow += 10000;
  EXPECT_EQ(GetOnlineTimeMs(), 10250);
  // A new source starts the clock again.
  SetOnlineClockSource(&TestNow);
  EXPECT_EQ(GetOnlineTimeMs(), 0);
}

}  // namespace
