// The advert server's answers in process: every kind of request and its answer, the record's
// layout as the client reads it, the rate limit per source, and the adverts file's errors.
#include "Adverts/AdServerCore.h"

#include <gtest/gtest.h>

#include "AdServerTestKit.h"

namespace {

using namespace AdServerTest;
using Adverts::Advert;
using Adverts::AdServerCore;

// The second button gets a label but no url2, so the record test can check that an unset text
// still reads back as the empty text.
Advert MainMenuAdvert() {
  Advert a;
  a.location = 3;
  a.id = "spring";
  a.body = "New levels are out";
  a.label1 = "Show me";
  a.url1 = "https://example.org/levels";
  a.label2 = "Later";
  a.frequencyHours = 24;
  a.expiry = 7;
  a.image = {1, 2, 3};
  a.imageName = "advert3.png";
  return a;
}

// The log callback captures this, so a Core has to stay where it was built. log is declared ahead
// of core and is therefore constructed before it and destroyed after it, which keeps the
// callback's target alive for as long as core can write a line.
struct Core {
  explicit Core(uint32_t minimumVersion = 0) : core(Settings(minimumVersion), {MainMenuAdvert()}, [this](const std::string& l) { log.push_back(l); }) {}
  static Adverts::AdSettings Settings(uint32_t minimumVersion) {
    Adverts::AdSettings s;
    s.checkConstant = kConstant;
    s.minimumVersion = minimumVersion;
    s.imageBase = "https://127.0.0.1:4443";
    return s;
  }
  std::vector<uint8_t> Send(const std::vector<uint8_t>& bytes, uint16_t port = 5000, int64_t now = 0) {
    return core.Handle(bytes.data(), bytes.size(), 0x7f000001, port, now);
  }
  std::vector<std::string> log;
  AdServerCore core;
};

TEST(AdServerCoreTest, AnAdvertIsTheFullRecordOfItsLocationReadableAsTheClientReadsIt) {
  Core c;
  const auto reply = c.Send(Request(3));
  ASSERT_EQ(reply.size(), Adverts::kRecordSize);
  EXPECT_EQ(std::string(reply.begin(), reply.begin() + 8), "JOVADSE ");
  EXPECT_EQ(Get32(reply, 8), Adverts::kVersion);
  EXPECT_EQ(Get32(reply, 12), Adverts::kMarker);
  // The type at offset 16 and the location at offset 20 are separate fields that both happen to
  // hold 3 here.
  EXPECT_EQ(TypeOf(reply), 3);
  EXPECT_EQ(Get32(reply, 20), 3u);
  EXPECT_EQ(Get16(reply, 24), 7);
  EXPECT_EQ(Get16(reply, 26), 24);
  // Offsets 28 to 40 hold 16-bit positions counted from kStringArea, not the texts themselves.
  // TextOf follows them and returns "<outside>" or "<unterminated>" for a broken one, which fails
  // the comparison instead of reading past the record.
  EXPECT_EQ(TextOf(reply, 28), "New levels are out");
  EXPECT_EQ(TextOf(reply, 30), "Show me");
  EXPECT_EQ(TextOf(reply, 32), "Later");
  EXPECT_EQ(TextOf(reply, 34), "https://example.org/levels");
  EXPECT_EQ(TextOf(reply, 36), "");
  // The address is imageBase plus "/images/" and the location; the advert's imageName does not
  // appear in it.
  EXPECT_EQ(TextOf(reply, 38), "https://127.0.0.1:4443/images/3");
  // The six letters and their zero byte take 7 bytes, so the used length at 42 must be this text's
  // position plus 7.
  EXPECT_EQ(TextOf(reply, 40), "spring");
  // The used length ends after the last text.
  EXPECT_EQ(Get16(reply, 42), Get16(reply, 40) + std::string("spring").size() + 1);
  EXPECT_EQ(c.core.Counters().adverts, 1u);
}

TEST(AdServerCoreTest, EachRequestGetsItsAnswerOrNothingAndEveryKindIsCounted) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t type;  // -1: no answer
  };
  // Changes one byte of a valid request and leaves its length alone. The check word is built from
  // the first four bytes, so changing byte 7 breaks the tag while the check word still matches.
  auto changed = [](size_t at, uint8_t value) {
    auto b = Request(3);
    b[at] = value;
    return b;
  };
  auto longer = Request(3);
  longer.push_back(0);
  auto shorter = Request(3);
  shorter.pop_back();
  // One byte short of the header, whose last field, the type, ends at offset 20.
  auto header19 = Request(3);
  header19.resize(19);
  const std::vector<Case> cases = {
      {"a location without an advert", Request(4), 4},
      {"location -1", Request(-1), 4},
      {"19 bytes", header19, -1},
      {"empty", {}, -1},
      {"a wrong tag", changed(7, 'X'), -1},
      {"a wrong marker", changed(12, 0), -1},
      {"a wrong type", changed(16, 3), -1},
      {"177 bytes", longer, -1},
      {"175 bytes", shorter, -1},
      {"a wrong check word", Request(3, Adverts::kVersion, kConstant ^ 1), -1},
      {"the right request", Request(3), 3},
  };
  Core c;
  // A new port for every case makes each a source of its own, so the rate limit cannot decide an
  // answer.
  uint16_t port = 6000;
  for (const Case& k : cases) {
    const auto reply = c.Send(k.bytes, port++);
    EXPECT_EQ(reply.empty() ? -1 : TypeOf(reply), k.type) << k.what;
    // An answer without an advert is the bare header, not an empty record.
    if (k.type == 4) {
      EXPECT_EQ(reply.size(), Adverts::kHeaderSize) << k.what;
    }
  }
  const auto& n = c.core.Counters();
  // The outcomes must add up to the total: 7 malformed, 1 bad check word, 2 without an advert and
  // 1 advert make the 11 cases.
  EXPECT_EQ(n.datagrams, cases.size());
  EXPECT_EQ(n.malformed, 7u);
  EXPECT_EQ(n.badCheckWord, 1u);
  EXPECT_EQ(n.noAdvert, 2u);
  EXPECT_EQ(n.adverts, 1u);
  // One line per request, none holding the request's texts.
  EXPECT_EQ(c.log.size(), cases.size());
  // "Vunks" is the text that Request writes at offset 62, so a line echoing the request would
  // contain it.
  for (const std::string& line : c.log) EXPECT_EQ(line.find("Vunks"), std::string::npos) << line;
}

TEST(AdServerCoreTest, AClientBelowTheMinimumVersionIsToldToStop) {
  Core c(0x110015);
  const auto old = c.Send(Request(3, 0x110014));
  ASSERT_EQ(old.size(), Adverts::kHeaderSize);
  EXPECT_EQ(TypeOf(old), 1);
  // A version equal to the minimum is served; the refusal starts one below it.
  EXPECT_EQ(TypeOf(c.Send(Request(3, 0x110015))), 3);
  EXPECT_EQ(c.core.Counters().versionOld, 1u);
}

TEST(AdServerCoreTest, OneSourceIsAnsweredAHundredTimesASecondAndOthersAreNotHeldBack) {
  Core c;
  int answered = 0;
  // The clock alternates between 500 and 501, so it also steps back by 1 ms, and all 150 requests
  // must still count in one window.
  for (int i = 0; i < 150; ++i) answered += !c.Send(Request(3), 7000, 500 + i % 2).empty();
  EXPECT_EQ(answered, 100);
  EXPECT_EQ(c.core.Counters().overRate, 50u);
  EXPECT_FALSE(c.Send(Request(3), 7001, 600).empty()) << "another source";
  // The window runs from its first request at 500, so 1499 is its last millisecond and 1500 opens
  // the next one.
  EXPECT_TRUE(c.Send(Request(3), 7000, 1499).empty()) << "the same second";
  EXPECT_FALSE(c.Send(Request(3), 7000, 1500).empty()) << "the next second";
  // The drops of one window are logged once.
  size_t overRateLines = 0;
  // By now 51 requests were dropped, 50 in the loop and one at 1499, and they share a single line.
  for (const std::string& line : c.log) overRateLines += line.find("rate limit") != std::string::npos;
  EXPECT_EQ(overRateLines, 1u);
}

TEST(AdServerCoreTest, TheAdvertsFileIsReadWithItsButtonsAndRefusedWhenMalformed) {
  std::vector<Advert> adverts;
  std::string error;
  ASSERT_TRUE(Adverts::ParseAdverts(
      R"({"adverts": [{"location": 3, "id": "a", "body": "b", "frequencyHours": 2, "expiry": 5,
                       "buttons": [{"label": "One", "url": "https://x.org/1"}, {"label": "Two", "url": "https://x.org/2"}]},
                      {"location": 1}]})",
      "", adverts, error))
      << error;
  ASSERT_EQ(adverts.size(), 2u);
  EXPECT_EQ(adverts[0].label2, "Two");
  EXPECT_EQ(adverts[0].url2, "https://x.org/2");
  EXPECT_EQ(adverts[0].frequencyHours, 2);
  EXPECT_EQ(adverts[1].location, 1);
  EXPECT_TRUE(adverts[1].image.empty());

  // Each text breaks one rule. For example, 70000 does not fit the record's 16-bit frequency, a
  // third button has no place beside label1 and label2, and missing.png has an accepted ending but
  // no file behind it.
  const char* bad[] = {
      "not json",
      R"({"adverts": {}})",
      R"({"adverts": [{"id": "no location"}]})",
      R"({"adverts": [{"location": 3}, {"location": 3}]})",
      R"({"adverts": [{"location": 3, "frequencyHours": 70000}]})",
      R"({"adverts": [{"location": 3, "image": "advert.gif"}]})",
      R"({"adverts": [{"location": 3, "image": "missing.png"}]})",
      R"({"adverts": [{"location": 3, "buttons": [{}, {}, {}]}]})",
      R"({"adverts": [{"location": 3, "body": 5}]})",
  };
  for (const char* text : bad) EXPECT_FALSE(Adverts::ParseAdverts(text, "/nonexistent", adverts, error)) << text;
  const std::string tooLong = R"({"adverts": [{"location": 3, "body": ")" + std::string(500, 'x') + R"("}]})";
  // The error must name 512, so a refusal for some other reason does not pass.
  EXPECT_FALSE(Adverts::ParseAdverts(tooLong, "", adverts, error));
  EXPECT_NE(error.find("512"), std::string::npos) << error;
}

}  // namespace
