/*
 * Tests the reference-counted string, the UTF-8 helpers and the fixed-size formatting buffer. An
 * XString points to an XStringRep holding the count and the capacity; copies share it, and an edit
 * must give the edited string its own block first. Many tests therefore compare GetRep() pointers,
 * refCount and capacity as well as text, because a wrong share or an extra allocation would not
 * show in the characters. Empty strings all point to one common rep, which EmptyRep fetches for
 * comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "XBase/XString.h"
#include "XBase/XTempString.h"
#include "XBase/ZelAlloc.h"

namespace {

// The pointer outlives the temporary it is read from because the common empty rep is not freed
// with it.
const XStringRep* EmptyRep() { return XString().GetRep(); }

// Copies the pieces into std::string so that whole lists can be compared in one expectation.
std::vector<std::string> Pieces(const char* text, char separator) {
  std::vector<XString> out;
  XString(text).Split(separator, out);
  std::vector<std::string> result;
  for (const XString& piece : out) result.emplace_back(piece.c_str());
  return result;
}

}  // namespace

TEST(XString, EmptyStringsShareOneTextThatNeverFrees) {
  const XString fromDefault;
  const XString fromNull(nullptr);
  const XString fromEmpty("");
  const XString fromZeroBytes("abc", 0u);
  for (const XString* s : {&fromDefault, &fromNull, &fromEmpty, &fromZeroBytes}) {
    EXPECT_EQ(EmptyRep(), s->GetRep());
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_STREQ("", s->c_str());
  }
  EXPECT_GT(EmptyRep()->refCount, 0);

  // More empty strings than a 16-bit count can hold: the shared text must survive them all.
  {
    // Creating and destroying 70000 empty strings goes past 65535 in both directions. The append
    // afterwards shows that empty strings can still be edited.
    std::vector<XString> many(70000);
  }
  XString s;
  s.Append("still fine");
  EXPECT_EQ(s, "still fine");
}

TEST(XString, AssigningEmptyTextReleasesPrivateText) {
  XString s("hello");
  ASSERT_NE(EmptyRep(), s.GetRep());
  // Empty text, null and Release() each have to drop the private block and return to the common
  // rep, not keep a block of length 0.
  s.AssignText("");
  EXPECT_EQ(EmptyRep(), s.GetRep());
  EXPECT_EQ(0u, s.GetLength());
  s = "again";
  s.AssignText(nullptr);
  EXPECT_EQ(EmptyRep(), s.GetRep());
  s = "again";
  s.Release();
  EXPECT_EQ(EmptyRep(), s.GetRep());
}

TEST(XString, ConstructionForms) {
  EXPECT_EQ(XString("hello", 3u), "hel");
  EXPECT_EQ(XString("hi", 10u), "hi");  // stops at the terminator
  EXPECT_EQ(XString(-42), "-42");
  EXPECT_EQ(XString(0), "0");
  const XString text("abc");
  // Capacity counts the terminator: three characters need 4.
  EXPECT_EQ(4, text.GetRep()->capacity);
  EXPECT_EQ(3u, text.GetLength());
}

TEST(XString, CapacityIsExactAndAppendWritesInPlaceWhenThereIsRoom) {
  XString s("abc");
  // "abc" has capacity 4 and the result needs 6, so this append moves to a new block.
  s.Append("de");
  EXPECT_EQ(s, "abcde");
  EXPECT_EQ(6, s.GetRep()->capacity);  // exactly new length + 1, no growth factor

  s.Truncate(2);
  const XStringRep* rep = s.GetRep();
  EXPECT_EQ(6, rep->capacity);  // truncating a private text keeps its block
  s.Append("xyz");
  EXPECT_EQ(rep, s.GetRep());  // 5 bytes fit in capacity 6: no allocation
  EXPECT_EQ(s, "abxyz");
  // Six characters and a terminator need 7 bytes, one more than the block holds.
  s.AppendChar('!');
  EXPECT_NE(rep, s.GetRep());
  EXPECT_EQ(7, s.GetRep()->capacity);
  EXPECT_EQ(s, "abxyz!");
}

TEST(XString, AppendAcceptsItsOwnText) {
  XString s("ab");
  // The source lies in the block being replaced: "ab" has capacity 3 and the result needs 5. The
  // old block has to be read before it is let go.
  s.Append(s.c_str());
  EXPECT_EQ(s, "abab");
  s.Truncate(1);
  // Here the first byte copied lands on the source's own terminator, so the length must be taken
  // before writing.
  s.Append(s.c_str());  // in place this time
  EXPECT_EQ(s, "aa");
  s.AppendN(s.c_str() + 1, 1);
  EXPECT_EQ(s, "aaa");
  s.AppendCodePoint(0xE9);
  EXPECT_EQ(s, "aaa\xC3\xA9");
  // A zero character adds nothing; the length stays at three letters plus the two bytes of U+00E9.
  s.AppendChar('\0');
  EXPECT_EQ(5u, s.GetLength());
}

TEST(XString, CopiesShareUntilOneOfThemChanges) {
  // Each entry has to change "Hello World" through a string that shares its block. An edit that
  // left the text as it is might keep sharing and fail the pointer check below.
  const std::vector<std::pair<const char*, std::function<void(XString&)>>> edits = {
      {"AssignText", [](XString& s) { s.AssignText("other"); }},
      {"AssignLeft", [](XString& s) { s.AssignLeft(s, 3); }},
      {"AssignRight", [](XString& s) { s.AssignRight(s, 3); }},
      {"AssignLeftChars", [](XString& s) { s.AssignLeftChars(s, 2); }},
      {"AssignRightChars", [](XString& s) { s.AssignRightChars(s, 2); }},
      {"Append", [](XString& s) { s.Append("!"); }},
      {"AppendN", [](XString& s) { s.AppendN("!?", 1); }},
      {"AppendChar", [](XString& s) { s.AppendChar('!'); }},
      {"AppendCodePoint", [](XString& s) { s.AppendCodePoint(0x20AC); }},
      {"SetAt", [](XString& s) { s.SetAt(0, 'J'); }},
      {"Truncate", [](XString& s) { s.Truncate(4); }},
      {"Truncate to nothing", [](XString& s) { s.Truncate(0); }},
      {"TruncateChars", [](XString& s) { s.TruncateChars(4); }},
      {"MakeLower", [](XString& s) { s.MakeLower(); }},
      {"Format", [](XString& s) { s.Format("%d", 7); }},
      {"ReplaceAll", [](XString& s) { s.ReplaceAll("o", "0"); }},
      {"Release", [](XString& s) { s.Release(); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    const XString original("Hello World");
    XString copy(original);
    ASSERT_EQ(original.GetRep(), copy.GetRep());
    ASSERT_EQ(2, original.GetRep()->refCount);
    edit(copy);
    EXPECT_EQ(original, "Hello World");
    EXPECT_NE(original.GetRep(), copy.GetRep());
    // Back from 2 to 1: the edited copy gave up its reference exactly once.
    EXPECT_EQ(1, original.GetRep()->refCount);
  }
}

TEST(XString, AssignmentSharesAndMoveEmptiesTheSource) {
  XString a("text");
  XString b;
  b = a;
  EXPECT_EQ(a.GetRep(), b.GetRep());
  b = b;  // self-assignment keeps the text alive
  EXPECT_EQ(b, "text");
  XString c(std::move(b));
  EXPECT_EQ(a.GetRep(), c.GetRep());
  EXPECT_TRUE(b.IsEmpty());  // NOLINT: a moved-from string is empty and usable
  b = std::move(c);
  EXPECT_EQ(b, "text");
  EXPECT_TRUE(c.IsEmpty());  // NOLINT
  // Moving hands the reference over without adding one, so only a and b are counted at the end.
  EXPECT_EQ(2, a.GetRep()->refCount);
}

TEST(XString, SetAtCopiesWithTheOldCapacity) {
  XString a("abc");
  a.Append("d");
  a.Truncate(2);  // private, capacity 5, length 2
  XString b(a);
  // The block is shared, so b gets its own first, with capacity 5 as before and not the 3 that
  // "ab" needs.
  b.SetAt(1, 'X');
  EXPECT_EQ(b, "aX");
  EXPECT_EQ(a, "ab");
  EXPECT_EQ(5, b.GetRep()->capacity);

  b.SetAt(9, 'Y');  // beyond the text: nothing
  EXPECT_EQ(b, "aX");
  b.SetAt(1, '\0');  // a terminator cuts the string, length and all
  EXPECT_EQ(1u, b.GetLength());
  EXPECT_EQ(b, "a");
}

TEST(XString, AssignLeftAndRightTakeTheStringItself) {
  XString s("abcdef");
  // Source and target are the same object, so the characters must be taken before the old text is
  // cut or released.
  s.AssignLeft(s, 4);
  EXPECT_EQ(s, "abcd");
  s.AssignRight(s, 2);
  EXPECT_EQ(s, "cd");
  s.AssignRight(s, 10);  // more than the length: all of it
  EXPECT_EQ(s, "cd");

  XString shared("uvwxyz");
  XString copy(shared);
  // Same self-assignment, but on a shared block: the other holder must keep its full text.
  copy.AssignRight(copy, 3);
  EXPECT_EQ(copy, "xyz");
  copy.AssignLeft(shared, 2);
  EXPECT_EQ(copy, "uv");
  EXPECT_EQ(shared, "uvwxyz");
}

TEST(XString, SplitDropsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ((V{"a", "b"}), Pieces("a,,b,", ','));
  EXPECT_EQ((V{"a"}), Pieces(",a", ','));
  EXPECT_EQ(V{}, Pieces("", ','));
  EXPECT_EQ(V{}, Pieces(",,,", ','));
  EXPECT_EQ((V{"one", "two", "three"}), Pieces("one two three", ' '));

  std::vector<XString> out(1, XString("kept"));
  // The two pieces go behind the entry already in the vector, which makes three.
  XString("x;y").Split(';', out);  // appends, never clears
  ASSERT_EQ(3u, out.size());
  EXPECT_EQ(out[0], "kept");
}

TEST(XString, ReplaceAll) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
    int32_t count;
  };
  // Matches are taken from left to right without overlap: in "aaa" the first "aa" becomes "b" and
  // the single "a" left over stays. An empty search text matches nothing, and a null replacement
  // deletes the match.
  const Case cases[] = {
      {"aaa", "aa", "b", "ba", 1},
      {"abcabc", "b", "XYZ", "aXYZcaXYZc", 2},
      {"abc", "x", "y", "abc", 0},
      {"a.b.c", ".", "", "abc", 2},
      {"a.b", ".", nullptr, "ab", 1},
      {"abc", "", "y", "abc", 0},
      {"aa", "a", "aa", "aaaa", 2},  // the replacement is never searched again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    XString s(c.text);
    EXPECT_EQ(c.count, s.ReplaceAll(c.find, c.replacement));
    EXPECT_EQ(s, c.expected);
  }
}

TEST(XString, Utf8CountsAndCharacterEdits) {
  // The literal is split because a hex escape takes in all hex digits that follow, and the letter
  // a is one.
  const XString s("\xC3\xA9" "a");  // U+00E9, then a
  EXPECT_EQ(2u, s.GetCharCount());
  EXPECT_EQ(3u, s.GetWidthCount());
  EXPECT_EQ(2u, s.GetByteOffsetOfChar(1));
  EXPECT_EQ(0u, s.GetByteOffsetOfChar(0));
  // An index past the last character gives the length in bytes.
  EXPECT_EQ(3u, s.GetByteOffsetOfChar(9));

  XString part;
  part.AssignLeftChars(s, 1);
  EXPECT_EQ(part, "\xC3\xA9");
  part.AssignRightChars(s, 1);
  EXPECT_EQ(part, "a");
  part.AssignRightChars(s, 5);
  EXPECT_EQ(part, s);

  XString euro("\xE2\x82\xAC" "1" "\xE2\x82\xAC");  // U+20AC 1 U+20AC
  EXPECT_EQ(3u, euro.GetCharCount());
  // Width counts 2 for a character outside ASCII and 1 for a digit: 2 + 1 + 2 = 5, while the text
  // has 3 characters and 7 bytes.
  EXPECT_EQ(5u, euro.GetWidthCount());
  euro.TruncateChars(2);
  EXPECT_EQ(euro, "\xE2\x82\xAC" "1");
}

TEST(XString, UrlEncodeKeepsOnlyLettersAndDigits) {
  // Escapes are made per byte with upper-case hex digits, so U+00E9 turns into two of them.
  EXPECT_EQ(XString::UrlEncode("a b\n\xC3\xA9Z9"), "a%20b%0A%C3%A9Z9");
  EXPECT_EQ(XString::UrlEncode("-._~"), "%2D%2E%5F%7E");
  EXPECT_TRUE(XString::UrlEncode(nullptr).IsEmpty());
}

TEST(XString, FindingCharactersAndCodePoints) {
  struct Case {
    const char* text;
    uint16_t codePoint;
    int32_t expected;
  };
  const Case cases[] = {
      {"axbxc", 'x', 3}, {"xab", 'x', 0}, {"abc", 'x', -1}, {"", 'x', -1},
      {"\xC3\xA9x\xC3\xA9", 0xE9, 2},  // character index, not byte offset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, XString(c.text).ReverseFindCodePoint(c.codePoint));
  }

  const XString s("ab\xC3\xA9" "cb");
  EXPECT_EQ(s.c_str() + 1, s.FindChar('b'));
  EXPECT_EQ(nullptr, s.FindChar('z'));
  // Unlike strchr, a search for the terminator finds nothing.
  EXPECT_EQ(nullptr, s.FindChar('\0'));
  // The result points at the first byte of the character, here the lead byte 0xC3.
  EXPECT_EQ(s.c_str() + 2, s.FindCodePoint(0xE9));
  EXPECT_EQ(nullptr, s.FindCodePoint(0x20AC));

  EXPECT_TRUE(s.StartsWith("ab"));
  EXPECT_TRUE(s.StartsWith(""));
  EXPECT_FALSE(s.StartsWith("abc"));
  EXPECT_FALSE(XString("a").StartsWith("ab"));
}

TEST(XString, MakeLowerAndComparison) {
  XString s("MiXeD 42 \xC3\x89");
  s.MakeLower();
  EXPECT_EQ(s, "mixed 42 \xC3\x89");  // bytes above 0x7F are left alone
  EXPECT_TRUE(XString("abc") == XString("abc"));
  EXPECT_TRUE(XString("abc") != XString("abd"));
  EXPECT_TRUE(XString("ab") != XString("abc"));
  EXPECT_TRUE("abc" == XString("abc"));
  // Null compares equal to an empty string.
  EXPECT_TRUE(XString() == nullptr);
  EXPECT_TRUE(XString("a") != "");
}

TEST(XString, FormatIsBoundedByItsBuffer) {
  XString s;
  s.Format("%d-%s", 12, "ab");
  EXPECT_EQ(s, "12-ab");
  const std::string big(5000, 'x');
  s.Format("%s", big.c_str());
  // The output is cut at 1023 characters, which with the terminator makes 1024 bytes.
  EXPECT_EQ(1023u, s.GetLength());
  EXPECT_EQ(std::string(1023, 'x'), s.c_str());

  s = "ab";
  // Both arguments point into the text being replaced, so formatting must finish before the old
  // block is released.
  s.Format("%s+%s", s.c_str(), s.c_str());  // arguments from its own text
  EXPECT_EQ(s, "ab+ab");
}

TEST(XString, TextsAreCutAtTheLongestLength) {
  const std::string huge(70000, 'q');
  XString s(huge.c_str());
  EXPECT_EQ(XString::kMaxLength, s.GetLength());
  // Capacity includes the terminator, so the longest text has 65534 bytes.
  EXPECT_EQ(65535, s.GetRep()->capacity);
  // On a full string the three appends change nothing and report no error.
  s.Append("more");
  s.AppendChar('!');
  s.AppendCodePoint(0xE9);
  EXPECT_EQ(XString::kMaxLength, s.GetLength());
  EXPECT_EQ('q', s.c_str()[XString::kMaxLength - 1]);
  EXPECT_EQ('\0', s.c_str()[XString::kMaxLength]);

  XString t("ab");
  t.AssignText(huge.c_str());
  EXPECT_EQ(XString::kMaxLength, t.GetLength());
  // The count covers every match, even though the doubled text of 131068 bytes is cut to the
  // limit.
  EXPECT_EQ(65534, t.ReplaceAll("q", "qq"));
  EXPECT_EQ(XString::kMaxLength, t.GetLength());

  const std::string spaces(30000, ' ');
  const XString encoded = XString::UrlEncode(spaces.c_str());
  // 30000 spaces would need 90000 bytes. 21844 escapes of 3 bytes make 65532, and the 2 bytes left
  // cannot hold another.
  EXPECT_EQ(65532u, encoded.GetLength());  // whole escapes only
  EXPECT_EQ(encoded.c_str() + 65529, std::string("%20"));
}

TEST(XString, ATextHeldByTheMostReferencesIsCopiedNotShared) {
  const XString a("shared");
  std::vector<XString> copies(65534, a);
  // The 65534 copies and the original bring the count to 65535, the most a 16-bit count can hold.
  // One more share would wrap it to 0, so the next copy gets a block of its own.
  ASSERT_EQ(65535, a.GetRep()->refCount);
  const XString extra(a);
  EXPECT_NE(a.GetRep(), extra.GetRep());
  EXPECT_EQ(extra, "shared");
  EXPECT_EQ(65535, a.GetRep()->refCount);
  copies.clear();
  EXPECT_EQ(1, a.GetRep()->refCount);
}

TEST(Utf8, EncodeAndDecode) {
  struct Case {
    uint16_t codePoint;
    const char* bytes;
  };
  // The values sit at the edges of each encoded length: 0x7F and 0x80, 0x7FF and 0x800, and the
  // largest 16-bit value. Three bytes are the most needed, so a 4-byte buffer also has room for
  // the terminator.
  const Case cases[] = {{0x41, "A"}, {0x7F, "\x7F"}, {0x80, "\xC2\x80"}, {0xE9, "\xC3\xA9"},
                        {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"}, {0x20AC, "\xE2\x82\xAC"},
                        {0xFFFF, "\xEF\xBF\xBF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePoint);
    char buffer[4];
    uint32_t length = 0;
    EXPECT_EQ(buffer, Utf8Encode(c.codePoint, &length, buffer));
    EXPECT_EQ(std::strlen(c.bytes), length);
    EXPECT_STREQ(c.bytes, buffer);
    // Length and buffer are both optional; without a buffer the text is returned in storage the
    // caller did not supply.
    EXPECT_STREQ(c.bytes, Utf8Encode(c.codePoint, nullptr, nullptr));
    uint32_t decodedLength = 0;
    EXPECT_EQ(c.codePoint, Utf8Decode(c.bytes, &decodedLength));
    EXPECT_EQ(length, decodedLength);
  }
}

TEST(Utf8, MalformedTextDecodesAsStarsWithoutPassingTheEnd) {
  struct Case {
    const char* bytes;
    uint32_t length;
  };
  // The length tells a caller how far to move on. It must stop at the terminator, or a loop
  // stepping by it would run off the end of the text.
  const Case cases[] = {
      {"\xFF" "abc", 4},  // unknown lead byte: four bytes
      {"\xF0\x9F", 2},    // ... but never past the terminator
      {"\xFF", 1},
      {"\xC3", 1},        // two-byte lead at the end
      {"\xE2\x82", 2},    // three-byte lead cut short
      {"\xE2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    uint32_t length = 0;
    EXPECT_EQ('*', Utf8Decode(c.bytes, &length));
    EXPECT_EQ(c.length, length);
  }
}

TEST(Utf8, ToWide) {
  uint16_t given[8];
  EXPECT_EQ(given, Utf8ToWide("a\xC3\xA9\xE2\x82\xAC", given));
  const uint16_t expected[] = {'a', 0xE9, 0x20AC, 0};
  // The size covers four units, so the closing 0 is compared too.
  EXPECT_EQ(0, std::memcmp(expected, given, sizeof(expected)));

  // Without a target the function allocates one, and the caller has to release it with ZelFree.
  // The broken character becomes a single star, not one for each byte.
  uint16_t* made = Utf8ToWide("x\xE2\x82", nullptr);  // cut short at the end
  EXPECT_EQ('x', made[0]);
  EXPECT_EQ('*', made[1]);
  EXPECT_EQ(0, made[2]);
  ZelFree(made);

  // Null text still yields an allocated result, holding just the closing 0.
  made = Utf8ToWide(nullptr, nullptr);
  EXPECT_EQ(0, made[0]);
  ZelFree(made);
}

TEST(XTempString, FormatsIntoItsArrayAndCutsLongOutput) {
  const XTempString<16> name("%s_%02d", "bin", 7);
  EXPECT_STREQ("bin_07", name.c_str());
  XTempString<8> small;
  EXPECT_STREQ("", small.c_str());
  // Eight bytes hold seven digits and the terminator, so the last two digits are dropped.
  EXPECT_STREQ("1234567", small.Set("%d", 123456789).c_str());  // N - 1 bytes kept
}
