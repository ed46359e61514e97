// The request decoding: the query and the form body, the closing "t=FINAL", percent escapes,
// the enciphered "s", the raw body of method 5, and the bounds.
#include <gtest/gtest.h>

#include "WebServiceTestKit.h"
#include "WebService/WebRequestDecode.h"

namespace {

using namespace WebService;
using WebServiceTest::Enciphered;
using WebServiceTest::TestConfig;

// One request and what must come out of it. For a refused request the method, parameters and
// enciphered fields are placeholders, as the loops check the status and do not compare them.
struct Case {
  const char* label;
  std::string verb;
  std::string query;
  // Tells whether the request has a query at all, which decides how a POST is read: without one
  // the body is a form and the method is 1, with one the body is raw data and the method is 5.
  bool hasQuery;
  std::string body;
  DecodeStatus status;
  int method;
  std::vector<std::pair<std::string, std::string>> parameters;
  bool enciphered;
};

// Runs one case with the test key and also checks, for every case of this suite, that a request
// which is not accepted comes with an error text.
DecodeStatus Decode(const Case& c, DecodedRequest& out) {
  // The key is passed as a pointer and a length into this object, so it has to live until
  // DecodeRequest returns.
  const OnlineServiceConfig config = TestConfig();
  std::string error;
  const DecodeStatus status = DecodeRequest({c.verb, c.query, c.hasQuery, c.body}, config.requestKey.data(),
                                            config.requestKey.size(), out, error);
  if (status != DecodeStatus::kOk) {
    EXPECT_FALSE(error.empty()) << c.label;
  }
  return status;
}

TEST(WebRequestDecodeTest, ParametersComeFromTheQueryOrTheFormBodyAndEndWithFinal) {
  const DecodeStatus ok = DecodeStatus::kOk, bad = DecodeStatus::kBadRequest;
  // One name at the limit of 64 bytes and one just over it, for the accepted and the refused case.
  const std::string name64(64, 'n'), name65(65, 'n');
  std::string many;
  // Every pair ends with "&", so "t=FINAL" can follow directly. With it the 256 pairs make the 257
  // of the refused case.
  for (int i = 0; i < 256; ++i) many += "p" + std::to_string(i) + "=1&";
  // The closing "t=FINAL" is required but not among the expected parameters. Splitting comes
  // before unescaping: "a%3D%26b=c%26d%3De" is cut at its one plain "=", and then gives the name
  // "a=&b" and the value "c&d=e". A second plain "=" is refused.
  const std::vector<Case> cases = {
      {"GET", "GET", "guid=1&op=x&t=FINAL", true, "", ok, 0, {{"guid", "1"}, {"op", "x"}}, false},
      {"plain, no parameters", "GET", "&t=FINAL", true, "", ok, 0, {}, false},
      {"enciphered, no parameters", "GET", "t=FINAL", true, "", ok, 0, {}, false},
      {"a GET's body is not read", "GET", "t=FINAL", true, "a=1&t=FINAL", ok, 0, {}, false},
      {"form POST", "POST", "", false, "guid=2&op=y&t=FINAL", ok, 1, {{"guid", "2"}, {"op", "y"}}, false},
      {"escapes", "GET", "a%3D%26b=c%26d%3De&sp=x+y%20z&t=FINAL", true, "", ok, 0,
       {{"a=&b", "c&d=e"}, {"sp", "x y z"}}, false},
      {"UTF-8", "GET", "n=%C3%A9&t=FINAL", true, "", ok, 0, {{"n", "\xC3\xA9"}}, false},
      // An address holding what a form gives a meaning to, encoded as the game sends it.
      {"an encoded address", "POST", "", false, "op=ConfCode&email=a%2Bb%26op%3Dx%40c.test&guid=&t=FINAL", ok, 1,
       {{"op", "ConfCode"}, {"email", "a+b&op=x@c.test"}, {"guid", ""}}, false},
      {"empty value", "GET", "a=&t=FINAL", true, "", ok, 0, {{"a", ""}}, false},
      {"longest name", "GET", name64 + "=1&t=FINAL", true, "", ok, 0, {{name64, "1"}}, false},
      {"no FINAL", "GET", "a=1", true, "", bad, 0, {}, false},
      {"FINAL not last", "GET", "t=FINAL&a=1", true, "", bad, 0, {}, false},
      {"FINAL in another case", "GET", "a=1&t=final", true, "", bad, 0, {}, false},
      {"nothing at all", "GET", "", false, "", bad, 0, {}, false},
      {"an empty form body", "POST", "", false, "", bad, 0, {}, false},
      {"a piece without '='", "GET", "a&t=FINAL", true, "", bad, 0, {}, false},
      {"a second '='", "GET", "a=b=c&t=FINAL", true, "", bad, 0, {}, false},
      {"an empty name", "GET", "=v&t=FINAL", true, "", bad, 0, {}, false},
      {"a name over 64 bytes", "GET", name65 + "=1&t=FINAL", true, "", bad, 0, {}, false},
      {"a bad escape", "GET", "a=%zz&t=FINAL", true, "", bad, 0, {}, false},
      {"a cut escape", "GET", "a=%4&t=FINAL", true, "", bad, 0, {}, false},
      {"257 parameters", "GET", many + "t=FINAL", true, "", bad, 0, {}, false},
      {"another verb", "PUT", "t=FINAL", true, "", bad, 0, {}, false},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that an empty parameter list after a refusal is not confused
    // with one left by an earlier case.
    DecodedRequest out;
    EXPECT_EQ(Decode(c, out), c.status) << c.label;
    if (c.status != DecodeStatus::kOk) {
      // Pieces read before the fault must not remain: "a=1" is a good pair, but without the
      // closing "t=FINAL" nothing of it may be handed on.
      EXPECT_TRUE(out.parameters.empty()) << c.label;
      continue;
    }
    EXPECT_EQ(out.method, c.method) << c.label;
    EXPECT_EQ(out.enciphered, c.enciphered) << c.label;
    // ASSERT and not EXPECT, because the loop below indexes both lists by the same number. The
    // comparison is by position, so the order of the parameters is checked too.
    ASSERT_EQ(out.parameters.size(), c.parameters.size()) << c.label;
    for (size_t i = 0; i < c.parameters.size(); ++i) {
      EXPECT_EQ(out.parameters[i].name, c.parameters[i].first) << c.label;
      EXPECT_EQ(out.parameters[i].value, c.parameters[i].second) << c.label;
    }
  }
}

TEST(WebRequestDecodeTest, TheEncipheredParameterIsDecipheredStrictlyThenSplitAndUnescaped) {
  const DecodeStatus ok = DecodeStatus::kOk, bad = DecodeStatus::kBadRequest;
  // Enciphered returns the whole "s=..." parameter. Cutting its first two characters leaves the
  // hex digits, which the cases below alter and put behind "s=" again.
  const std::string frame = Enciphered("guid=1&op=x").substr(2);
  std::string lower = frame;
  // The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
  // values other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string wrongCrc = frame;
  // The digit is swapped for another hex digit, so the text still decodes as hex and the check
  // field alone is wrong.
  wrongCrc[0] = wrongCrc[0] == '0' ? '1' : '0';
  std::string nonHex = frame;
  // G is the first letter past the hex digits, and replacing a character keeps the length even, so
  // this does not fail as the odd-length case does.
  nonHex[4] = 'G';
  // Eight hex digits are four bytes, which is below the least length of 8. The value with "&" and
  // "=" is percent-encoded before it is enciphered, and it survives only if the text is
  // deciphered, then split, then unescaped.
  const std::vector<Case> cases = {
      {"GET", "GET", "s=" + frame + "&t=FINAL", true, "", ok, 0, {{"guid", "1"}, {"op", "x"}}, true},
      {"lower-case hex", "GET", "s=" + lower + "&t=FINAL", true, "", ok, 0, {{"guid", "1"}, {"op", "x"}}, true},
      {"form POST", "POST", "", false, Enciphered("a=1") + "&t=FINAL", ok, 1, {{"a", "1"}}, true},
      {"a value holding & and =", "GET", Enciphered("v=" + PercentEncode("a&b=c") + "&guid=1") + "&t=FINAL", true,
       "", ok, 0, {{"v", "a&b=c"}, {"guid", "1"}}, true},
      {"odd length", "GET", "s=" + frame.substr(1) + "&t=FINAL", true, "", bad, 0, {}, false},
      {"not hex", "GET", "s=" + nonHex + "&t=FINAL", true, "", bad, 0, {}, false},
      {"a wrong check field", "GET", "s=" + wrongCrc + "&t=FINAL", true, "", bad, 0, {}, false},
      {"under 8 bytes", "GET", "s=" + frame.substr(0, 8) + "&t=FINAL", true, "", bad, 0, {}, false},
      {"a bad escape inside", "GET", Enciphered("a=%g1") + "&t=FINAL", true, "", bad, 0, {}, false},
      {"no FINAL after s", "GET", "s=" + frame, true, "", bad, 0, {}, false},
  };
  for (const Case& c : cases) {
    DecodedRequest out;
    EXPECT_EQ(Decode(c, out), c.status) << c.label;
    if (c.status != DecodeStatus::kOk) continue;
    EXPECT_EQ(out.method, c.method) << c.label;
    EXPECT_TRUE(out.enciphered) << c.label;
    ASSERT_EQ(out.parameters.size(), c.parameters.size()) << c.label;
    for (size_t i = 0; i < c.parameters.size(); ++i) {
      EXPECT_EQ(out.parameters[i].name, c.parameters[i].first) << c.label;
      EXPECT_EQ(out.parameters[i].value, c.parameters[i].second) << c.label;
    }
  }
}

TEST(WebRequestDecodeTest, TheRawBodyOfADataPostIsKeptByteForByteAndNeverFormDecoded) {
  // The body starts like a complete form and then holds a broken escape, so reading it as a form
  // would either add a parameter or refuse the request.
  std::string blob = "a=1&t=FINAL&%zz";
  // The length is given because the literal starts with a zero byte, at which the string would
  // otherwise end.
  blob += std::string("\0\xff\r\n", 4);
  DecodedRequest out;
  const Case c{"data", "POST", "guid=1&t=FINAL", true, blob, DecodeStatus::kOk, 5, {}, false};
  ASSERT_EQ(Decode(c, out), DecodeStatus::kOk);
  EXPECT_EQ(out.method, kMethodData);
  EXPECT_EQ(out.rawBody, blob);
  // The one parameter is the guid from the query; the "a=1" in the body must not appear beside it.
  ASSERT_EQ(out.parameters.size(), 1u);
  EXPECT_EQ(out.parameters[0].name, "guid");
}

TEST(WebRequestDecodeTest, ABodyOverOneMebibyteIsTooLarge) {
  DecodedRequest out;
  // Not const, because the same case is used again with one byte added to its body.
  Case c{"1 MiB", "POST", "t=FINAL", true, std::string(kMaxBodyBytes, 'x'), DecodeStatus::kOk, 5, {}, false};
  EXPECT_EQ(Decode(c, out), DecodeStatus::kOk);
  EXPECT_EQ(out.rawBody.size(), kMaxBodyBytes);
  c.body.push_back('x');
  // The object still holds the mebibyte of the accepted call, so the check for an empty raw body
  // shows that a refused decode clears what was there before.
  EXPECT_EQ(Decode(c, out), DecodeStatus::kTooLarge);
  EXPECT_TRUE(out.rawBody.empty());
}

}  // namespace
