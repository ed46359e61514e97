// The account screens' shared entry rule: entries made from it refuse the web service's
// separators, "%", "\" and a leading blank, and any change whose bytes and terminator would
// not fit the record's field; and the bounded copy into a field cuts only between characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

namespace OnlineScreensTest {
namespace {

using AccountEntries::Field;

// Repeats whole pieces, so the byte count is n times the length of the piece: 31 of the two-byte
// e-acute make 62 bytes but only 31 characters.
std::string Repeat(const char* piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

// The UTF-8 form of e-acute, two bytes. It is a std::string so that a literal such as "ab" can be
// joined to it with +.
const std::string kEAcute = "\xC3\xA9";

// Each case makes a fresh entry from a record that went through ApplyRule, then asks Validate
// about the whole text at once. No typing is simulated, so a failure points to the rule or to
// Validate.
TEST(AccountEntries, EachFieldsEntryRefusesWhatItsFieldCannotHold) {
  struct Case {
    const char* what;
    Field field;
    std::string text;
    bool kept;
  };
  // The byte limits count the terminator. For the 32-byte password, 15 e-acute and one "p" are 31
  // bytes and fit, while 16 e-acute are 32 bytes and need 33. For the 256-byte e-mail, 127 e-acute
  // and one "e" are 255 bytes and fit, while 128 need 257.
  const Case cases[] = {
      {"a caret", Field::kUserName, "a^b", false},
      {"a bar", Field::kEmail, "a|b@c", false},
      {"a percent sign", Field::kPassword, "50%off", false},
      {"a backslash", Field::kConfirmation, "a\\b", false},
      {"a leading blank", Field::kEmail, " a@b", false},
      {"an inner blank", Field::kUserName, "a b", true},
      {"31 user-name characters", Field::kUserName, std::string(31, 'u'), true},
      {"the 32nd user-name character", Field::kUserName, std::string(32, 'u'), false},
      {"31 multi-byte user-name characters fit 125 bytes", Field::kUserName, Repeat("\xC3\xA9", 31), true},
      {"255 e-mail bytes", Field::kEmail, std::string(255, 'e'), true},
      {"the 256th e-mail character", Field::kEmail, std::string(256, 'e'), false},
      {"an e-mail of 127 e-acute and one", Field::kEmail, Repeat("\xC3\xA9", 127) + "e", true},
      {"an e-mail of 128 e-acute", Field::kEmail, Repeat("\xC3\xA9", 128), false},
      {"31 password bytes", Field::kPassword, std::string(31, 'p'), true},
      {"the 32nd password character", Field::kPassword, std::string(32, 'p'), false},
      {"a password of 16 e-acute", Field::kPassword, Repeat("\xC3\xA9", 16), false},
      {"a password of 15 e-acute and one", Field::kPassword, Repeat("\xC3\xA9", 15) + "p", true},
      {"the confirmation as the password", Field::kConfirmation, std::string(32, 'p'), false},
      {"a confirmation that fits", Field::kConfirmation, std::string(31, 'p'), true},
  };
  WithOnlineScreens([&](OnlineScreens& o) {
    BaseScreen* screen = o.Current();
    ASSERT_NE(screen, nullptr);
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ScreenControlStruct_TextEntry record;
      // The record takes a bare pointer to this string, so the string has to stay alive until the
      // entry has been created.
      const std::string name = "Entry " + std::to_string(n++);
      record.name = name.c_str();
      record.parent = screen->GetRootWindow();
      record.options = 0x61;  // masked, with the keyboard hints: the rule keeps them
      // Nothing is disallowed beforehand, so a refused character must come from ApplyRule.
      record.disallowed = nullptr;
      AccountEntries::ApplyRule(record, c.field);
      EXPECT_EQ(record.options, 0x61u);
      ZelPtr<Q7_TextEntry> entry = Q7_TextEntry::Create(record);
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->GetFieldBytes(), AccountEntries::FieldBytes(c.field));
      const uint32_t problems = entry->Validate(XString(c.text.c_str()));
      // Only the two problems that the rule is about count here; other bits that Validate may set
      // are masked out.
      EXPECT_EQ((problems & (Q7_TextEntry::kTooLong | Q7_TextEntry::kBadCharacter)) == 0, c.kept);
      // The entry leaves the root window before the next case adds its own, so the cases don't
      // pile up on one screen.
      screen->GetRootWindow()->RemoveChild(entry.Get());
    }
  });
}

TEST(AccountEntries, TheFieldSizesAreTheRecordsAndTheConfirmationIsThePasswords) {
  EXPECT_EQ(AccountEntries::FieldBytes(Field::kEmail), 256u);
  EXPECT_EQ(AccountEntries::FieldBytes(Field::kUserName), 125u);
  EXPECT_EQ(AccountEntries::FieldBytes(Field::kPassword), 32u);
  EXPECT_EQ(AccountEntries::FieldBytes(Field::kConfirmation), 32u);
  // 125 bytes hold 31 characters of up to four bytes: 31 * 4 = 124, and one for the terminator.
  EXPECT_EQ(AccountEntries::MaxLength(Field::kUserName), 31);
}

TEST(AccountEntries, TheCopyIntoAFieldCutsOnlyBetweenCharacters) {
  struct Case {
    const char* what;
    std::string text;
    size_t size;
    std::string stored;
    bool whole;
  };
  // A size of 4 leaves 3 bytes for text. "ab" and an e-acute are 4 bytes, and a plain cut after 3
  // would keep half of the e-acute, so only "ab" is stored and the copy reports false.
  const Case cases[] = {
      {"fits", "abc", 4, "abc", true},
      {"one byte too long", "abcd", 4, "abc", false},
      {"an e-acute split by the cut", "ab" + kEAcute, 4, "ab", false},
      {"an e-acute that fits", "a" + kEAcute, 4, "a" + kEAcute, true},
      {"a four-byte character split", "a\xF0\x9F\x98\x80", 4, "a", false},
      {"empty", "", 4, "", true},
      {"a field of one byte", "abc", 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char field[8];
    // The buffer is larger than the biggest size in the table, and the fill makes both sides
    // visible: zeros up to the size must have been written by the copy, and the byte just after it
    // must still be 'Z'.
    std::memset(field, 'Z', sizeof(field));
    EXPECT_EQ(AccountEntries::CopyToField(field, c.size, c.text.c_str()), c.whole);
    EXPECT_EQ(std::string(field), c.stored);
    for (size_t i = c.stored.size(); i < c.size; ++i) EXPECT_EQ(field[i], 0) << "byte " << i;
    EXPECT_EQ(field[c.size], 'Z') << "nothing written past the field";
  }
  // A null field or a size of zero is refused without a write, while a null text counts as an
  // empty one and is reported as whole.
  EXPECT_FALSE(AccountEntries::CopyToField(nullptr, 4, "a"));
  char one[1] = {'Z'};
  EXPECT_FALSE(AccountEntries::CopyToField(one, 0, "a"));
  EXPECT_EQ(one[0], 'Z');
  char null[4] = {'Z', 'Z', 'Z', 'Z'};
  EXPECT_TRUE(AccountEntries::CopyToField(null, 4, nullptr));
  EXPECT_EQ(null[0], 0);
}

}  // namespace
}  // namespace OnlineScreensTest
