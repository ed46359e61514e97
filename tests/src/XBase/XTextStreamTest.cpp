/*
 * Checks XTextStream against a MemorySink that keeps both the joined text and the size of each
 * write, so a test can see what was written and how it was split. Width, precision and escaping
 * stay set on the stream until changed, and each test starts from a new stream and sink. Steps
 * within one test share them, which is why the sink is cleared in between.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/IXStream.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"
#include "Support/MemorySink.h"

namespace {

using VunksTest::MemorySink;

class XTextStreamTest : public ::testing::Test {
 protected:
  MemorySink sink;
  XTextStream out{&sink};
};

}  // namespace

TEST_F(XTextStreamTest, DefaultsAndFields) {
  EXPECT_EQ(0, out.GetWidth());
  EXPECT_EQ(6, out.GetPrecision());
  EXPECT_FALSE(out.GetEscape());
  out.SetWidth(200);
  out.SetPrecision(3);
  out.SetEscape(true);
  EXPECT_EQ(200, out.GetWidth());
  EXPECT_EQ(3, out.GetPrecision());
  EXPECT_TRUE(out.GetEscape());
  // 40 is 101000 in binary, and its low five bits, 01000, give 8.
  out.SetPrecision(40);  // five bits only; the escape flag is untouched
  EXPECT_EQ(8, out.GetPrecision());
  EXPECT_TRUE(out.GetEscape());
  out.SetEscape(false);
  EXPECT_EQ(8, out.GetPrecision());
}

TEST_F(XTextStreamTest, IntegersPadToTheWidth) {
  out.SetWidth(5);
  out << int32_t{42} << "|" << int32_t{-7} << "|" << uint32_t{4000000000u} << "|"
      << int32_t{123456};
  // The width is a minimum: 42 gains three spaces to reach five characters, while longer numbers
  // are written whole.
  EXPECT_EQ("   42|   -7|4000000000|123456", sink.text);

  sink.text.clear();
  out << int64_t{-9000000000} << "|" << UINT64_MAX;  // 64-bit values are never padded
  EXPECT_EQ("-9000000000|18446744073709551615", sink.text);
}

TEST_F(XTextStreamTest, BooleansFloatsAndPointers) {
  out << true << " " << false << " " << 1.0 << " " << 0.5f;
  EXPECT_EQ("true false 1.000000 0.500000", sink.text);

  sink.text.clear();
  out.SetWidth(8);
  out.SetPrecision(2);
  out << 3.14159;
  EXPECT_EQ("    3.14", sink.text);

  sink.text.clear();
  out << reinterpret_cast<const void*>(uintptr_t{0xABCD12345678}) << " "
      << static_cast<const void*>(nullptr);
  EXPECT_EQ("0x12345678 0x00000000", sink.text);  // the low 32 bits
}

TEST_F(XTextStreamTest, MarkupEscapingReplacesEachSpecialByteOnce) {
  const char* text = "a<b>&\"c'";
  out << text;
  EXPECT_EQ(text, sink.text);  // off by default

  sink.text.clear();
  out.SetEscape(true);
  out << XString(text) << "|" << text << "|" << "&lt;";
  // An ampersand is escaped even when it already starts an entity, so "&lt;" becomes "&amp;lt;".
  EXPECT_EQ("a&lt;b&gt;&amp;&quot;c&apos;|a&lt;b&gt;&amp;&quot;c&apos;|&amp;lt;", sink.text);

  sink.text.clear();
  out.Printf("<%d>", 1);  // formatted output is not text to escape
  EXPECT_EQ("<1>", sink.text);
}

TEST_F(XTextStreamTest, PrintfIsBoundedAndFillWritesInPieces) {
  const std::string big(10000, 'z');
  out.Printf("%s", big.c_str());
  EXPECT_EQ(std::string(8191, 'z'), sink.text);

  sink.text.clear();
  sink.writes.clear();
  out.Fill(130, '-');
  EXPECT_EQ(std::string(130, '-'), sink.text);
  EXPECT_EQ((std::vector<uint32_t>{64, 64, 2}), sink.writes);

  sink.writes.clear();
  // Empty text must not reach the sink even as a write of zero bytes.
  out.Fill(0, '-') << "" << XString();
  EXPECT_TRUE(sink.writes.empty());
}

TEST(XTextStream, WithoutATargetOutputIsDropped) {
  XTextStream out;
  out << "text" << int32_t{1} << 2.0;
  out.Printf("%s", "x").Fill(100, ' ');
  EXPECT_EQ(nullptr, out.GetStream());
}
