/*
 * Checks the property list reader and writer against each other and against fixed XML text, with
 * PlistValue trees as the common form. Trees are written, read back and compared, and hand-written
 * documents cover foreign spellings, malformed input and size limits. Most documents are built by
 * wrapping a body in the standard header and passing it to the reader through a small helper. The
 * tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "Support/PlistTestDocuments.h"
#include "VunksVUD/Data/PlistValue.h"
#include "VunksVUD/Data/PropertyListReader.h"
#include "VunksVUD/Data/PropertyListWriter.h"

namespace {

// The length is passed separately, so the text may be empty or contain null bytes and still
// reaches the reader unshortened.
ZelResult ParseText(const std::string& text, PlistValue& out) {
  return PropertyListReader::Parse(text.data(), text.size(), out, "test");
}

// The body follows the opening plist tag directly, without a line break. Expected writer output
// therefore starts its body with "\n".
std::string Doc(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">" +
         body + "</plist>\n";
}

// Builds one tree holding each kind of value together with the extremes of its range, so that a
// single round trip exercises them all.
PlistValue EveryKind() {
  PlistValue inner = PlistValue::Array();
  inner.Append(PlistValue::Signed(-5));
  // XML parsers turn a literal "\r\n" into "\n", so the carriage return survives only if the
  // writer escapes it. The last two bytes are one UTF-8 character.
  inner.Append(PlistValue::String("a & b < c > d\r\n\ttab \xC3\xA9"));
  inner.Append(PlistValue::Dict());
  inner.Append(PlistValue::Array());
  PlistValue root;
  root.Set("text", PlistValue::String("hello"));
  root.Set("empty", PlistValue::String(""));
  // The widest integers on both sides. They need separate signed and unsigned handling, because no
  // single 64-bit type holds both.
  root.Set("max", PlistValue::Unsigned(UINT64_MAX));
  root.Set("min", PlistValue::Signed(INT64_MIN));
  root.Set("zero", PlistValue::Unsigned(0));
  root.Set("pi", PlistValue::Real(3.141592653589793));
  // The smallest positive double; printing with too few digits or flushing tiny numbers to zero
  // would lose it.
  root.Set("tiny", PlistValue::Real(5e-324));
  // Negative zero equals zero under ==, and NaN below does not even equal itself. The comparison
  // of whole trees can therefore not rest on plain floating-point equality.
  root.Set("negzero", PlistValue::Real(-0.0));
  root.Set("inf", PlistValue::Real(-INFINITY));
  root.Set("nan", PlistValue::Real(NAN));
  root.Set("yes", PlistValue::Boolean(true));
  root.Set("no", PlistValue::Boolean(false));
  // Lengths 1, 2 and 3 produce two, one and no base64 padding signs, and 0 gives an empty element.
  // 51 bytes fill 68 characters exactly, while 52 need another padded group of four.
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 51u, 52u, 2048u}) {
    std::string bytes;
    // 37 is odd, so the pattern runs through all 256 byte values before repeating; the 2048-byte
    // block contains each of them eight times.
    for (size_t i = 0; i < n; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    root.Set("data" + std::to_string(n), PlistValue::Data(bytes.data(), bytes.size()));
  }
  root.Set("when", PlistValue::Date("2024-01-02T03:04:05Z"));
  root.Set("list", inner);
  // Keys need the same escaping as string values.
  root.Set("key with <markup> & \"quotes\"", PlistValue::Boolean(true));
  return root;
}

TEST(PropertyListTest, EveryKindRoundTripsBitForBit) {
  const PlistValue root = EveryKind();
  std::string text;
  ASSERT_EQ(PropertyListWriter::Write(root, text), ZEL_OK);
  PlistValue back;
  ASSERT_EQ(ParseText(text, back), ZEL_OK);
  EXPECT_TRUE(back == root);
  // Writing what was read gives the same bytes: the output order is stable.
  std::string again;
  ASSERT_EQ(PropertyListWriter::Write(back, again), ZEL_OK);
  EXPECT_EQ(again, text);
}

TEST(PropertyListTest, WritesTheStandardXmlForm) {
  PlistValue root;
  // "b" is set before "a", yet the expected text lists "a" first: the output follows key order,
  // not the order of insertion.
  root.Set("b", PlistValue::Unsigned(7));
  root.Set("a", PlistValue::Data("\x01\x02\x03", 3));
  std::string text;
  ASSERT_EQ(PropertyListWriter::Write(root, text), ZEL_OK);
  EXPECT_EQ(text, Doc("\n<dict>\n\t<key>a</key>\n\t<data>\n\tAQID\n\t</data>\n"
                      "\t<key>b</key>\n\t<integer>7</integer>\n</dict>\n"));
  // The same string is used again, so the writer has to replace its earlier content rather than
  // append to it.
  ASSERT_EQ(PropertyListWriter::Write(PlistValue::Dict(), text), ZEL_OK);
  EXPECT_EQ(text, Doc("\n<dict/>\n"));
}

TEST(PropertyListTest, ReadsWhatOtherToolsWrite) {
  // Spacing, comments, a leading sign, base64 split over lines, <true/> written in full.
  const std::string text = Doc(
      "\n  <!-- written elsewhere -->\n  <dict>\n    <key>n</key> <integer> +42 </integer>\n"
      "    <key>r</key><real>-1.5e3</real>\n    <key>t</key><true></true>\n"
      "    <key>d</key><data>\n   SGVs\n   bG8=\n   </data>\n"
      "    <key>s</key><string>&lt;x&gt; &#65;</string>\n    <key>n</key><integer>43</integer>\n"
      "  </dict>\n");
  PlistValue v;
  ASSERT_EQ(ParseText(text, v), ZEL_OK);
  ASSERT_TRUE(v.IsDict());
  // The document has six keys, but "n" occurs twice and counts once.
  EXPECT_EQ(v.GetCount(), 5u);
  EXPECT_EQ(v.Find("n")->GetIntegerBits(), 43u);  // a repeated key: the last value wins
  EXPECT_EQ(v.Find("r")->GetReal(), -1500.0);
  EXPECT_TRUE(v.Find("t")->GetBoolean());
  EXPECT_EQ(std::string(v.Find("d")->GetData().begin(), v.Find("d")->GetData().end()), "Hello");
  EXPECT_EQ(v.Find("s")->GetText(), "<x> A");
}

TEST(PropertyListTest, RefusesMalformedInputWithALogLine) {
  // 40 levels have to exceed kMaxDepth for the "too deep" case; raising the limit to 40 or more
  // would make it fail. The tags are balanced, so depth is the only thing wrong.
  std::string nested;
  for (int i = 0; i < 40; ++i) nested += "<array>";
  for (int i = 0; i < 40; ++i) nested += "</array>";
  // The header lines take 142 characters, so the cut at 150 falls inside the opening plist tag.
  // The overflow cases lie exactly one beyond UINT64_MAX and INT64_MIN. Five base64 digits leave
  // one over, whose 6 bits cannot form a byte.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty input", ""},
      {"not XML", "hello"},
      {"truncated", Doc("<dict><key>a</key><string>x</string>").substr(0, 150)},
      {"wrong root", "<?xml version=\"1.0\"?><dict/>"},
      {"empty plist", Doc("")},
      {"two root values", Doc("<dict/><dict/>")},
      {"key without value", Doc("<dict><key>a</key></dict>")},
      {"value without key", Doc("<dict><string>x</string></dict>")},
      {"two keys", Doc("<dict><key>a</key><key>b</key><true/></dict>")},
      {"key in array", Doc("<array><key>a</key></array>")},
      {"element in text", Doc("<string><true/></string>")},
      {"text between elements", Doc("<dict>stray</dict>")},
      {"unknown element", Doc("<dict><key>a</key><float>1</float></dict>")},
      {"bad integer", Doc("<integer>12a</integer>")},
      {"integer overflow", Doc("<integer>18446744073709551616</integer>")},
      {"negative overflow", Doc("<integer>-9223372036854775809</integer>")},
      {"bare sign", Doc("<integer>-</integer>")},
      {"bad real", Doc("<real>1.5x</real>")},
      {"empty real", Doc("<real></real>")},
      {"bad base64", Doc("<data>AQ*D</data>")},
      {"digit after padding", Doc("<data>AQ==AQ==</data>")},
      {"lone base64 digit", Doc("<data>AQIDB</data>")},
      {"text in true", Doc("<true>yes</true>")},
      {"too deep", Doc(nested)},
      {"internal subset", "<?xml version=\"1.0\"?><!DOCTYPE plist [ <!ELEMENT plist ANY> ]>"
                          "<plist><dict/></plist>"},
      {"entity declaration",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">]>"
       "<plist><string>&a;</string></plist>"},
      {"undefined entity", Doc("<string>&nope;</string>")},
      {"content after plist", Doc("<dict/>") + "<plist><dict/></plist>"},
  };
  for (const auto& c : cases) {
    // Created anew for each case, so a message from an earlier case cannot satisfy the log check.
    DataTest::LogCapture log;
    // Starts with a value in it, so the check below proves that a failed parse resets the output
    // to an empty dictionary instead of leaving old content.
    PlistValue v = PlistValue::String("left over");
    EXPECT_EQ(ParseText(c.text, v), ZEL_E_FAIL) << c.name;
    EXPECT_TRUE(v.IsDict() && v.GetCount() == 0) << c.name;
    EXPECT_NE(log.Text().find("not a valid property list"), std::string::npos) << c.name;
  }
}

TEST(PropertyListTest, NestingUpToTheLimitIsRead) {
  std::string nested;
  // Exactly kMaxDepth arrays are accepted, so the surrounding plist element does not count as a
  // level. One more array is refused.
  for (uint32_t i = 0; i < PropertyListReader::kMaxDepth; ++i) nested += "<array>";
  for (uint32_t i = 0; i < PropertyListReader::kMaxDepth; ++i) nested += "</array>";
  PlistValue v;
  EXPECT_EQ(ParseText(Doc(nested), v), ZEL_OK);
  EXPECT_EQ(ParseText(Doc("<array>" + nested + "</array>"), v), ZEL_E_FAIL);
}

// Entries are taken in any order, and ordered once when the dictionary closes: a large
// dictionary whose keys come in descending order reads whole (and fast), and of equal keys the
// last one wins, as it would by setting them one after the other.
TEST(PropertyListTest, DictionariesReadInAnyKeyOrder) {
  constexpr uint32_t kKeys = 100000;
  for (const bool descending : {true, false}) {
    SCOPED_TRACE(descending);
    const std::string doc = VunksTest::ManyKeyDictionary(kKeys, descending);
    PlistValue v;
    ASSERT_EQ(PropertyListReader::Parse(doc.data(), doc.size(), v), ZEL_OK);
    ASSERT_EQ(v.GetCount(), kKeys);
    // Each key was given its own number as value, so the first, last and two inner entries reveal
    // any mix-up of keys and values during ordering.
    for (uint32_t i : {0u, 1u, 4711u, kKeys - 1}) {
      const PlistValue* value = v.Find(VunksTest::ManyKeyName(i));
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(value->GetIntegerBits(), i);
    }
    EXPECT_TRUE(std::is_sorted(v.GetKeys().begin(), v.GetKeys().end()));
  }
  PlistValue v;
  // The repeated "b" has another key between its two entries, so equal keys are not adjacent as
  // read. The nested dictionary repeats "y" in the same way and has to follow the same rule by
  // itself.
  ASSERT_EQ(ParseText(Doc("<dict><key>b</key><integer>1</integer><key>a</key><integer>2</integer>"
                          "<key>b</key><integer>3</integer><key>c</key><dict><key>y</key><true/>"
                          "<key>x</key><false/><key>y</key><false/></dict></dict>"),
                      v),
            ZEL_OK);
  EXPECT_EQ(v.GetKeys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(v.Find("b")->GetIntegerBits(), 3u);
  EXPECT_EQ(v.Find("c")->GetKeys(), (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(v.Find("c")->Find("y")->GetBoolean());
}

TEST(PropertyListTest, RefusesOversizedInputAndNullBytes) {
  // One byte over the limit.
  std::string big(PropertyListReader::kMaxInputBytes + 1, ' ');
  PlistValue v;
  EXPECT_EQ(ParseText(big, v), ZEL_E_FAIL);
  // A null pointer with a nonzero length gets its own result code, distinct from that of malformed
  // text.
  EXPECT_EQ(PropertyListReader::Parse(nullptr, 5, v), ZEL_E_POINTER);
}

TEST(PropertyListTest, WriterRefusesTextXmlCannotCarry) {
  // A control character, a null byte, a cut-off UTF-8 sequence, an encoded surrogate, the
  // noncharacter U+FFFF and an overlong encoding. XML 1.0 or UTF-8 rules out each of them.
  const char* bad[] = {"bell\x07", "nul in the middle", "\xC3", "\xED\xA0\x80", "\xEF\xBF\xBF",
                       "\xC0\xAF"};
  for (size_t i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    std::string textValue = bad[i];
    // Constructing a string from a C string stops at the first null byte, so it is put in
    // afterwards, over the space following "nul".
    if (i == 1) textValue[3] = '\0';
    PlistValue asValue;
    asValue.Set("k", PlistValue::String(textValue));
    PlistValue asKey;
    asKey.Set(textValue, PlistValue::Boolean(true));
    // Preset so that the emptiness check shows a refused write clearing the output, leaving no old
    // or partial document behind.
    std::string out = "previous";
    EXPECT_EQ(PropertyListWriter::Write(asValue, out), ZEL_E_FAIL) << i;
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(PropertyListWriter::Write(asKey, out), ZEL_E_FAIL) << i;
  }
}

}  // namespace
