// The request handling in process: paths, replies and their framing, the version files, the
// faults, the masked request list, the clock, the outbox, the control listener's replies and
// the log lines.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "WebServiceTestKit.h"

namespace {

using namespace WebService;
using WebServiceTest::Deciphered;
using WebServiceTest::Enciphered;
using WebServiceTest::Service;

// Callers cut the closing line feed off first, since it is no hex digit. An empty text passes, so
// a caller that needs digits must check the length itself. The cast is needed because
// std::isxdigit is undefined for negative char values.
bool AllHex(std::string_view text) {
  for (const char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The fixture's SetUp stores the case's backend in CaseBackend, and Service reads it in its
// constructor through FreshStore. A Service must therefore be made inside a test body; one made
// earlier would get the SQLite default.
WEB_SERVICE_BACKEND_SUITE(WebServiceCoreTest);

// Two cores differ only in the testEndpoints flag, so the change from 200 to 404 for the same echo
// target can come from nothing else.
TEST_P(WebServiceCoreTest, OnlyKnownEndpointsUnderTheFolderAreServed) {
  Service with;
  Service without(false);
  // The targets miss the served path in one way each: unknown name, wrong folder, no name with and
  // without the slash, no folder, and an extra segment. The last one spells "e" as %65, so a path
  // must match as written and is not percent-decoded first.
  for (const char* target : {"/duzuz3/nothing.php?t=FINAL", "/other/echo.php?t=FINAL", "/duzuz3/?t=FINAL",
                             "/duzuz3?t=FINAL", "/echo.php?t=FINAL", "/duzuz3/echo.php/x?t=FINAL",
                             "/duzuz3/%65cho.php?t=FINAL"})
    EXPECT_EQ(with.Get(target).status, 404) << target;
  EXPECT_EQ(with.Get("/duzuz3/echo.php?t=FINAL").status, 200);
  EXPECT_EQ(without.Get("/duzuz3/echo.php?t=FINAL").status, 404) << "the echo is a test endpoint";
  EXPECT_EQ(without.Get("/duzuz3/version_osx?&t=FINAL").status, 200);
}

// The bodies are compared without Deciphered. A version text that gained the cipher frame or the
// closing line feed of other replies would fail here.
TEST_P(WebServiceCoreTest, TheVersionFilesHoldTheConfiguredTextsRaw) {
  Service service;
  const struct {
    const char* file;
    const char* text;
  } cases[] = {{"version_osx", "2.1"}, {"version_ios", "2.2"}, {"version_android", "2.3"}};
  for (const auto& c : cases) {
    const HttpReply reply = service.Get(std::string("/duzuz3/") + c.file + "?&t=FINAL");
    EXPECT_EQ(reply.status, 200) << c.file;
    EXPECT_EQ(reply.body, c.text) << c.file;
  }
}

// The requests run while the table is being filled, in the order of its rows and on one service.
// The loop below only inspects the finished replies.
TEST_P(WebServiceCoreTest, TheEchoAnswersItsDecodedParametersEncipheredWithOneLineFeed) {
  Service service;
  // The form POST has its parameters and t=FINAL in the body, while the data POST has them in the
  // query and its body "raw&bytes" adds no parameter. In the escaped row %26 and %3D decode to "&"
  // and "=", and the echo must escape them again, or one parameter would read as two.
  const struct {
    const char* label;
    HttpReply reply;
    std::string payload;
  } cases[] = {
      {"plain GET", service.Get("/duzuz3/echo.php?guid=1&op=x&t=FINAL"), "guid=1&op=x"},
      {"enciphered GET", service.Get("/duzuz3/echo.php?" + Enciphered("guid=1&op=x") + "&t=FINAL"), "guid=1&op=x"},
      {"form POST", service.Post("/duzuz3/echo.php", Enciphered("nonce=77") + "&t=FINAL"), "nonce=77"},
      {"data POST", service.Post("/duzuz3/echo.php?n=5&t=FINAL", "raw&bytes"), "n=5"},
      {"escaped value", service.Get("/duzuz3/echo.php?v=a%26b%3Dc&t=FINAL"), "v=a%26b%3Dc"},
      {"no parameters", service.Get("/duzuz3/echo.php?&t=FINAL"), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.reply.status, 200) << c.label;
    EXPECT_EQ(c.reply.action, ReplyAction::kSend) << c.label;
    // This has to stop the test, because size() - 1 below would wrap round on an empty body.
    ASSERT_FALSE(c.reply.body.empty()) << c.label;
    // find gives the first line feed, so finding it at the last index proves both that it closes
    // the body and that there is no other.
    EXPECT_EQ(c.reply.body.find('\n'), c.reply.body.size() - 1) << c.label << ": one line feed, at the end";
    EXPECT_TRUE(AllHex(std::string_view(c.reply.body).substr(0, c.reply.body.size() - 1))) << c.label;
    // For the row without parameters the expected text is empty, which still differs from a broken
    // frame: Deciphered gives "<bad>" for that.
    EXPECT_EQ(Deciphered(c.reply.body), c.payload) << c.label;
  }
}

TEST_P(WebServiceCoreTest, AMalformedRequestGets400ALogLineAndNothingStored) {
  Service service;
  // In order: no t=FINAL, an s= text of three digits that cannot be a frame, an escape that is not
  // hexadecimal, and a body one byte over kMaxBodyBytes. The last one has its own status, 413.
  const HttpReply replies[] = {
      service.Get("/duzuz3/echo.php?guid=1"),
      service.Get("/duzuz3/echo.php?s=ABC&t=FINAL"),
      service.Post("/duzuz3/echo.php", "a=%zz&t=FINAL"),
      service.Post("/duzuz3/echo.php?t=FINAL", std::string(kMaxBodyBytes + 1, 'x')),
  };
  EXPECT_EQ(replies[0].status, 400);
  EXPECT_EQ(replies[1].status, 400);
  EXPECT_EQ(replies[2].status, 400);
  EXPECT_EQ(replies[3].status, 413);
  EXPECT_TRUE(service.core->Requests().empty());
  const std::vector<std::string> log = service.Log();
  // The log must hold one line per request in the order sent, and the count is asserted first
  // because log[3] is read below.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_NE(log[0].find("status=400"), std::string::npos) << log[0];
  EXPECT_NE(log[3].find("status=413"), std::string::npos) << log[3];
}

TEST_P(WebServiceCoreTest, LogLinesNameEndpointOperationStatusAndSizesButNoValue) {
  Service service;
  // The second field lists the operation names the endpoint knows. The log shows op=login because
  // "login" is in it, while an op outside the list is logged as "-", so a client cannot write its
  // own text into the log through op.
  service.core->AddEndpoint({"ops.php", {"login", "x"}, [](const DecodedRequest&, EndpointContext&) {
                               return EndpointReply{"0", true};
                             }});
  // The same secret travels as a plain value, as an operation name inside the cipher, as a query
  // value with a raw body, in a malformed form and as an endpoint name. One search over the log
  // then covers these routes.
  const std::string secret = "Hunter2Secret";
  service.Get("/duzuz3/ops.php?op=login&password=" + secret + "&t=FINAL");
  service.Get("/duzuz3/ops.php?" + Enciphered("op=" + secret + "&pwd=" + secret) + "&t=FINAL");
  service.Post("/duzuz3/echo.php?token=" + secret + "&t=FINAL", secret);
  service.Post("/duzuz3/echo.php", "name=" + secret);  // 400
  service.Get("/duzuz3/" + secret + "?t=FINAL");       // 404: a name is logged only as the known ones look
  const std::vector<std::string> log = service.Log();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_NE(log[0].find("request ops.php op=login method=0 status=200"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("request ops.php op=- method=0 status=200"), std::string::npos) << log[1];
  EXPECT_NE(log[2].find("request echo.php op=- method=5 status=200 in="), std::string::npos) << log[2];
  EXPECT_NE(log[3].find("status=400"), std::string::npos) << log[3];
  EXPECT_NE(log[4].find("status=404"), std::string::npos) << log[4];
  // Only the start of the secret is searched for, so a shortened copy of it would be found too.
  for (const std::string& line : log) EXPECT_EQ(line.find("Hunter2"), std::string::npos) << line;
}

TEST_P(WebServiceCoreTest, TheRequestListKeepsTheOrderAndMasksPasswordsAndTokens) {
  Service service;
  // The names test the masking rule: "oldpwd" and "pushToken" hold the sensitive word inside a
  // longer name and "TOKEN" is in capitals, yet their values are hidden. "guid" and "name" must
  // stay readable.
  service.Get("/duzuz3/echo.php?guid=1&password=p1&pwd=p2&oldpwd=p3&pushToken=p4&TOKEN=p5&name=Ann&t=FINAL");
  service.Post("/duzuz3/echo.php", Enciphered("guid=2&password=" + PercentEncode("a&b")) + "&t=FINAL");
  // The length 9 is given because the blob holds a zero byte: 4 + 1 + 4 bytes. Built from the
  // literal alone, the string would end after "blob" and the size and checksum checks below would
  // fail.
  service.Post("/duzuz3/echo.php?guid=3&t=FINAL", std::string("blob\0data", 9));
  const std::vector<RecordedRequest> list = service.core->Requests();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].method, 0);
  EXPECT_FALSE(list[0].enciphered);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"guid", "1"}, {"password", "***"}, {"pwd", "***"}, {"oldpwd", "***"},
      {"pushToken", "***"}, {"TOKEN", "***"}, {"name", "Ann"}};
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(list[0].parameters.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list[0].parameters[i].name, expected[i].first);
    EXPECT_EQ(list[0].parameters[i].value, expected[i].second);
  }
  // The wire text is masked separately from the parsed parameters, so both must be checked; hiding
  // a password in one of them would still leave it in the other.
  EXPECT_EQ(list[0].wire, "guid=1&password=***&pwd=***&oldpwd=***&pushToken=***&TOKEN=***&name=Ann&t=FINAL");
  EXPECT_EQ(list[1].method, 1);
  EXPECT_TRUE(list[1].enciphered);
  EXPECT_EQ(list[1].parameters[1].value, "***");
  // A cipher text cannot be masked in part, so one sensitive parameter inside it hides the whole
  // s= value. The t=FINAL behind it is not enciphered and stays.
  EXPECT_EQ(list[1].wire, "s=***&t=FINAL") << "the cipher holds a password";
  EXPECT_EQ(list[2].method, 5);
  EXPECT_EQ(list[2].bodyBytes, 9u);
  EXPECT_EQ(list[2].bodyCrc32, Crc32(reinterpret_cast<const uint8_t*>("blob\0data"), 9));
  EXPECT_EQ(list[2].wire, "guid=3&t=FINAL");

  // The control listener reports the same list as JSON. It has to be read before the clear below
  // empties it.
  const HttpReply json = service.core->HandleControl({"GET", "/requests", ""});
  ASSERT_EQ(json.status, 200);
  const nlohmann::json parsed = nlohmann::json::parse(json.body);
  ASSERT_EQ(parsed["requests"].size(), 3u);
  EXPECT_EQ(parsed["requests"][0]["endpoint"], "echo.php");
  // Parameters are written as [name, value] pairs in an array, not as an object, which keeps their
  // order and would also keep a repeated name.
  EXPECT_EQ(parsed["requests"][0]["parameters"][1], nlohmann::json::array({"password", "***"}));
  EXPECT_EQ(parsed["requests"][2]["bodyBytes"], 9);
  EXPECT_EQ(json.body.find("p1"), std::string::npos);
  EXPECT_EQ(service.core->HandleControl({"POST", "/requests/clear", ""}).status, 200);
  EXPECT_TRUE(service.core->Requests().empty());
}

TEST_P(WebServiceCoreTest, TheRequestListShowsTheParametersAsTheyTravelled) {
  Service service;
  const std::string s = Enciphered("guid=1&op=x");
  service.Get("/duzuz3/echo.php?" + s + "&t=FINAL");
  // This request and the next differ only in the "&" before t=FINAL. Both have no parameters, but
  // the recorded wire texts must keep the difference.
  service.Get("/duzuz3/echo.php?t=FINAL");
  service.Get("/duzuz3/echo.php?&t=FINAL");
  // Handle is called directly because Service::Post passes no content type, and the recorded one
  // is checked below.
  service.core->Handle({"POST", "/duzuz3/echo.php", "v=a%26b%3Dc&t=FINAL", "application/x-www-form-urlencoded"});
  const std::vector<RecordedRequest> list = service.core->Requests();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].wire, s + "&t=FINAL") << "an enciphered text with nothing to mask is shown";
  EXPECT_EQ(list[1].wire, "t=FINAL");
  EXPECT_EQ(list[2].wire, "&t=FINAL");
  EXPECT_EQ(list[3].wire, "v=a%26b%3Dc&t=FINAL");
  EXPECT_EQ(list[3].contentType, "application/x-www-form-urlencoded");
  ASSERT_EQ(list[3].parameters.size(), 1u);
  // The parameter is decoded while the wire text keeps its escapes: v=a%26b%3Dc in one, "a&b=c" in
  // the other.
  EXPECT_EQ(list[3].parameters[0].value, "a&b=c");
}

TEST_P(WebServiceCoreTest, AFaultChangesTheNextNRepliesOfItsEndpointOnly) {
  Service service;
  const std::string target = "/duzuz3/echo.php?guid=1&t=FINAL";
  // This untouched reply is the yardstick for the damaged ones. Comparing sizes and bytes with it
  // works because the echo gives the same bytes for the same request.
  const std::string good = service.Get(target).body;
  ASSERT_EQ(Deciphered(good), "guid=1");
  const struct {
    const char* kind;
    std::function<void(const HttpReply&)> check;
  } cases[] = {
      {"crc",
       [&](const HttpReply& r) {
         // The damage must be visible to the frame check alone: status, length and hex digits are
         // as in the good reply, yet deciphering fails.
         EXPECT_EQ(r.status, 200);
         EXPECT_EQ(r.body.size(), good.size());
         EXPECT_TRUE(AllHex(std::string_view(r.body).substr(0, r.body.size() - 1)));
         EXPECT_EQ(Deciphered(r.body), "<bad>");
       }},
      {"oddhex",
       [&](const HttpReply& r) {
         // One digit is missing and the line feed is still in place, so without it the count of
         // digits is odd and cannot form whole bytes.
         EXPECT_EQ(r.body.size(), good.size() - 1);
         EXPECT_EQ(r.body.back(), '\n');
         EXPECT_EQ((r.body.size() - 1) % 2, 1u);
       }},
      {"nonhex",
       [&](const HttpReply& r) {
         EXPECT_EQ(r.body.size(), good.size());
         EXPECT_FALSE(AllHex(std::string_view(r.body).substr(0, r.body.size() - 1)));
       }},
      {"short", [&](const HttpReply& r) { EXPECT_LT((r.body.size() - 1) / 2, 8u) << r.body; }},
      {"status500",
       [&](const HttpReply& r) {
         EXPECT_EQ(r.status, 500);
         EXPECT_EQ(Deciphered(r.body), "guid=1") << "a well-formed body";
       }},
      {"reset", [&](const HttpReply& r) { EXPECT_EQ(r.action, ReplyAction::kReset); }},
      {"withhold", [&](const HttpReply& r) { EXPECT_EQ(r.action, ReplyAction::kWithhold); }},
  };
  for (const auto& c : cases) {
    // The fault is queued with count 2, which the two damaged replies below use up. A request to
    // the version file comes between, and would consume one of them if faults were not kept per
    // endpoint.
    const HttpReply queued =
        service.core->HandleControl({"POST", std::string("/fault?endpoint=echo.php&kind=") + c.kind + "&count=2", ""});
    EXPECT_EQ(queued.status, 200) << c.kind;
    // Another endpoint is not touched.
    EXPECT_EQ(service.Get("/duzuz3/version_ios?&t=FINAL").body, "2.2") << c.kind;
    for (int i = 0; i < 2; ++i) {
      // The check functions do not know which kind they run for, so the trace adds it to their
      // failure messages.
      SCOPED_TRACE(c.kind);
      c.check(service.Get(target));
    }
    const HttpReply after = service.Get(target);
    EXPECT_EQ(after.status, 200) << c.kind;
    EXPECT_EQ(after.action, ReplyAction::kSend) << c.kind;
    EXPECT_EQ(after.body, good) << c.kind << ": the third reply is whole again";
  }
  // Faults queue in the order given.
  service.core->AddFault("echo.php", FaultKind::kStatus500, 1);
  // Two different kinds with count 1 show the order: status 500 first, then the reset, then the
  // whole reply.
  service.core->AddFault("echo.php", FaultKind::kReset, 1);
  EXPECT_EQ(service.Get(target).status, 500);
  EXPECT_EQ(service.Get(target).action, ReplyAction::kReset);
  EXPECT_EQ(service.Get(target).body, good);
}

TEST_P(WebServiceCoreTest, AWithheldReplyWaitsForTheReleaseOrTheShutdown) {
  Service service;
  std::atomic<bool> released{false};
  std::thread waiter([&] {
    service.core->WaitWithheld();
    released = true;
  });
  // The waiter is counted once it waits; the release then ends it.
  for (;;) {
    // The release answers with the number of waiters it let go. A release sent before the thread
    // waits does not count it, so the loop asks again until the answer is 1.
    const nlohmann::json r = nlohmann::json::parse(service.core->HandleControl({"POST", "/release", ""}).body);
    if (r["released"] == 1) break;
    std::this_thread::yield();
  }
  // The thread sets the flag only after WaitWithheld returns, so the join has to come before the
  // check. A waiter that was counted but not woken would hang here.
  waiter.join();
  EXPECT_TRUE(released);
  service.core->Shutdown();
  service.core->WaitWithheld();  // returns at once after the shutdown
}

TEST_P(WebServiceCoreTest, TheControlListenerMovesTheClockReadsTheOutboxAndRefusesBadRequests) {
  Service service;
  int64_t now = 1000000;
  // The source reads a local variable by reference, so the test moves time by changing it and no
  // real clock affects the numbers.
  service.core->SetClockSource([&now] { return now; });
  EXPECT_EQ(nlohmann::json::parse(service.core->HandleControl({"GET", "/clock", ""}).body)["nowMs"], 1000000);
  EXPECT_EQ(nlohmann::json::parse(service.core->HandleControl({"POST", "/clock?advanceMs=3600000", ""}).body)["nowMs"],
            4600000);
  // The advance is an offset on top of the source, not a fixed time: 1000000 + 3600000 = 4600000,
  // and five more milliseconds at the source give 4600005.
  now += 5;
  EXPECT_EQ(service.core->NowMs(), 4600005);

  EXPECT_EQ(nlohmann::json::parse(service.core->HandleControl({"GET", "/outbox", ""}).body)["mail"].size(), 0u);
  service.core->GetOutbox().Send({"ann@example.com", "Hello", "Come and play"});
  const nlohmann::json outbox = nlohmann::json::parse(service.core->HandleControl({"GET", "/outbox", ""}).body);
  ASSERT_EQ(outbox["mail"].size(), 1u);
  EXPECT_EQ(outbox["mail"][0]["to"], "ann@example.com");

  // A known path with an unusable value gets 400: an unknown kind, a missing endpoint, a count of
  // zero, a count that is no number, a broken escape, or a negative or missing advance. An unknown
  // path gets 404, and so does /fault asked with GET, since the verb is part of the match.
  const struct {
    const char* verb;
    const char* target;
    int status;
  } cases[] = {
      {"POST", "/fault?endpoint=echo.php&kind=melt&count=1", 400},
      {"POST", "/fault?kind=crc&count=1", 400},
      {"POST", "/fault?endpoint=echo.php&kind=crc&count=0", 400},
      {"POST", "/fault?endpoint=echo.php&kind=crc&count=x", 400},
      {"POST", "/fault?endpoint=echo.php&kind=crc&count=%zz", 400},
      {"POST", "/clock?advanceMs=-5", 400},
      {"POST", "/clock", 400},
      {"GET", "/nothing", 404},
      {"GET", "/fault?endpoint=echo.php&kind=crc", 404},
      {"GET", "/stats", 200},
  };
  for (const auto& c : cases)
    EXPECT_EQ(service.core->HandleControl({c.verb, c.target, ""}).status, c.status) << c.verb << " " << c.target;
  EXPECT_EQ(service.Get("/duzuz3/echo.php?t=FINAL").status, 200) << "no fault was queued by the bad requests";
}

}  // namespace
