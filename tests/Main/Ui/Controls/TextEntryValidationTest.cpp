// The text entry's rules: what typed text it keeps and what it refuses (the old text back in the
// keyboard's buffer and the reject sound), the invalid look of a text too short, the masked
// display, the password-strength score and its colours, and silent refusals from code.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TextEntryFixture.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"

namespace {

using TextEntryTest::Screen;

// Packs a colour into one number so that a single comparison covers all four channels, with red in
// the lowest byte: 255, 105, 0, 255 gives 0xFF0069FF. Each channel is widened before its shift,
// since an alpha of 128 or more shifted by 24 would not fit a signed int.
uint32_t Word(const XColor4ub& c) {
  return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
         static_cast<uint32_t>(c.a) << 24;
}

// One row of the rules table: options changes the record before the entry is made from it, and
// kept says whether the typed text should stand or the earlier text come back.
struct TypedCase {
  const char* what;
  std::function<void(ScreenControlStruct_TextEntry&)> options;
  std::string typed;
  bool kept;
};

// The count is of pieces, not bytes: a two-byte piece repeated 16 times is 32 bytes long.
std::string Repeat(const char* piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

class TextEntryValidation : public Screen {
 protected:
  // An entry holding "ab" (when its options let it) with the options, being edited, then text typed into the buffer.
  void Type(const TypedCase& c) {
    SCOPED_TRACE(c.what);
    ScreenControlStruct_TextEntry record = Record("Entry");
    record.initialText = "ab";
    c.options(record);
    ZelPtr<Q7_TextEntry> entry = Add(record);
    ASSERT_TRUE(entry);
    BeginAndSettle(*entry);
    // Counted after editing has begun, so that only the typed text can account for a further
    // sound.
    const int sounds = RejectSounds();
    // Read from the entry instead of assumed to be "ab", because some options refuse that too:
    // with digits only, or with "a^" as the allowed list, the entry starts out empty.
    const std::string before = entry->GetText().c_str();
    // Replaces the whole buffer, so the typed text is judged alone and not as an addition to "ab".
    // The entry takes it up in the next frame.
    OSXKeyboard::GetInstance()->SetText(c.typed.c_str(), false);
    Frame();
    const std::string expected = c.kept ? c.typed : before;
    EXPECT_EQ(entry->GetText().c_str(), expected);
    EXPECT_EQ(OSXKeyboard::GetInstance()->GetText(), expected) << "the field shows the kept text";
    EXPECT_EQ(RejectSounds(), sounds + (c.kept ? 0 : 1));
    // The 15 frames are 300 ms, longer than the screen's 250 ms move, so the screen is at rest
    // again before the entry is removed. The next row then adds its own entry with the same name
    // at the same place.
    entry->EndEditing();
    Frames(15);
    m_Screen->GetRootWindow()->RemoveChild(entry.Get());
  }
};

// Each row changes as little of the record as its rule needs. Options of 4 or 0 replace the
// default 32, so bit 5 is off in those rows. Counted wide, "ab" and an e-acute make 1 + 1 + 2 = 4,
// over the maximum of 3, while "a" and an e-acute make exactly 3. In a field of 32 bytes, 15
// e-acutes and an x are 31 bytes and fit, but 16 e-acutes are 32 and do not. The last two rows are
// broken UTF-8: 0xFF cannot occur in it, and 0xC3 needs a second byte.
TEST_F(TextEntryValidation, TypedTextIsKeptOrRefusedByTheRules) {
  const auto none = [](ScreenControlStruct_TextEntry&) {};
  const TypedCase cases[] = {
      {"longer than the maximum", [](auto& r) { r.maxLength = 5; }, "abcdef", false},
      {"as long as the maximum", [](auto& r) { r.maxLength = 5; }, "abcde", true},
      {"a maximum outside 1-512 is 512", [](auto& r) { r.maxLength = 9000; }, std::string(511, 'x'), true},
      {"a leading space", none, " ab", false},
      {"a caret by default", none, "a^b", false},
      {"a bar by default", none, "a|b", false},
      {"an allowed list: only its characters", [](auto& r) { r.allowed = "abc"; }, "cab", true},
      {"an allowed list: another character", [](auto& r) { r.allowed = "abc"; }, "abd", false},
      {"an allowed list overrides the disallowed", [](auto& r) { r.allowed = "a^"; }, "a^", true},
      {"digits only: digits", [](auto& r) { r.options = 4; }, "0123", true},
      {"digits only: a letter", [](auto& r) { r.options = 4; }, "12a", false},
      {"bit 5 refuses a percent sign", none, "50%", false},
      {"bit 5 refuses a backslash", none, "a\\b", false},
      {"without bit 5 a percent sign passes", [](auto& r) { r.options = 0; }, "50%", true},
      {"count wide: e-acute counts 2", [](auto& r) { r.maxLength = 3, r.countWide = 1; }, "ab\xC3\xA9", false},
      {"count wide: within the maximum", [](auto& r) { r.maxLength = 3, r.countWide = 1; }, "a\xC3\xA9", true},
      {"not counted wide: e-acute counts 1", [](auto& r) { r.maxLength = 3; }, "ab\xC3\xA9", true},
      {"a field of 32 bytes holds 31", [](auto& r) { r.fieldBytes = 32; }, std::string(31, 'x'), true},
      {"a field of 32 bytes: the 32nd refused", [](auto& r) { r.fieldBytes = 32; }, std::string(32, 'x'), false},
      {"a field counts bytes: 15 e-acute and one", [](auto& r) { r.fieldBytes = 32; }, Repeat("\xC3\xA9", 15) + "x", true},
      {"a field counts bytes: 16 e-acute", [](auto& r) { r.fieldBytes = 32; }, Repeat("\xC3\xA9", 16), false},
      {"not UTF-8", none, "a\xFF", false},
      {"a cut-off character", none, "a\xC3", false},
  };
  // The rows share one screen. A failed ASSERT inside Type ends that row only, and the trace names
  // the row it came from.
  for (const TypedCase& c : cases) Type(c);
}

// Calls Validate directly, without editing, so each result is the verdict on the given text and
// not on what the entry holds.
TEST_F(TextEntryValidation, ValidateReportsEachProblem) {
  ScreenControlStruct_TextEntry record = Record("Entry");
  record.minLength = 2;
  ZelPtr<Q7_TextEntry> entry = Add(record);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Validate(XString("ab")), 0u);
  EXPECT_EQ(entry->Validate(XString("a")), Q7_TextEntry::kTooShort);
  // 512 characters when unset; the buffer's 511 bytes whatever the characters.
  EXPECT_EQ(entry->Validate(XString(std::string(512, 'a').c_str())), Q7_TextEntry::kTooLong);
  // 256 characters are well under 512, but at two bytes each they take 512 bytes, one more than
  // the buffer holds. The 255 of the next line take 510 and pass.
  EXPECT_EQ(entry->Validate(XString(Repeat("\xC3\xA9", 256).c_str())), Q7_TextEntry::kTooLong);
  EXPECT_EQ(entry->Validate(XString(Repeat("\xC3\xA9", 255).c_str())), 0u);
  // Two characters long, so the minimum of 2 is met and the leading space is the only problem
  // reported.
  EXPECT_EQ(entry->Validate(XString(" a")), Q7_TextEntry::kBadCharacter);
  // The three bytes after the "a" encode U+D800, which has the form of a UTF-8 sequence but is not
  // a character UTF-8 may hold.
  EXPECT_EQ(entry->Validate(XString("a\xED\xA0\x80")), Q7_TextEntry::kBadCharacter) << "a surrogate";
  ScreenControlStruct_TextEntry listed = Record("Listed", 0, 100);
  listed.allowed = "abc";
  ZelPtr<Q7_TextEntry> only = Add(listed);
  ASSERT_TRUE(only);
  EXPECT_EQ(only->Validate(XString("")), 0u) << "an empty text passes an allowed list";
}

// Text set from code meets the same rules as typed text, but a refusal makes no sound and leaves
// the old text in place.
TEST_F(TextEntryValidation, CodeRefusesSilentlyAndALongTextCannotBeSet) {
  ScreenControlStruct_TextEntry record = Record("Entry");
  record.initialText = "ok";
  ZelPtr<Q7_TextEntry> entry = Add(record);
  ASSERT_TRUE(entry);
  Frame();
  const int sounds = RejectSounds();
  // The bar is in the default disallowed list. The next text has only allowed characters and fewer
  // than 512 of them, so its length in bytes is what rules it out.
  entry->SetText("a|b");
  entry->SetText(Repeat("\xC3\xA9", 300).c_str());  // 300 characters in 600 bytes
  Frames(2);
  EXPECT_STREQ(entry->GetText().c_str(), "ok");
  EXPECT_EQ(RejectSounds(), sounds);
  // An acceptable text still goes in afterwards, so the refusals came from the texts and not from
  // an entry that takes nothing.
  entry->SetText("fine");
  Frame();
  EXPECT_STREQ(entry->GetText().c_str(), "fine");
  // A refused initial text leaves the entry empty, and no sound either.
  ScreenControlStruct_TextEntry bad = Record("Bad", 0, 100);
  bad.initialText = " leading";
  ZelPtr<Q7_TextEntry> second = Add(bad);
  ASSERT_TRUE(second);
  Frames(2);
  EXPECT_TRUE(second->GetText().IsEmpty());
  EXPECT_EQ(RejectSounds(), sounds);
}

TEST_F(TextEntryValidation, ATextTooShortShowsTheInvalidColoursUntilLongEnough) {
  ScreenControlStruct_TextEntry record = Record("Entry");
  record.minLength = 6;
  ZelPtr<Q7_TextEntry> entry = Add(record);
  ASSERT_TRUE(entry);
  BeginAndSettle(*entry);
  // 14 is the record's default invalidColourSet. The colours are copied out of the returned
  // pointers so that they can be compared after later frames.
  const XColor4ub invalid0 = *GetColourSetColour(14, 0, true, false, true);
  const XColor4ub invalid1 = *GetColourSetColour(14, 1, true, false, true);
  // Five characters is the longest text still below the minimum of 6. Unlike a refused text, a
  // short one stays in the entry and only changes its look.
  for (const char* typed : {"abc", "abcde"}) {
    OSXKeyboard::GetInstance()->SetText(typed, false);
    Frame();
    EXPECT_STREQ(entry->GetText().c_str(), typed) << "a text too short is kept";
    EXPECT_TRUE(entry->HasInvalidLook());
    EXPECT_EQ(Word(entry->GetTextColour()), Word(invalid0));
    EXPECT_EQ(Word(entry->GetSecondColour()), Word(invalid1));
  }
  // Exactly the minimum, which counts as long enough.
  OSXKeyboard::GetInstance()->SetText("abcdef", false);
  Frame();
  EXPECT_FALSE(entry->HasInvalidLook());
  EXPECT_NE(Word(entry->GetTextColour()), Word(invalid0));
  // A screen's own verdict brings it back.
  entry->SetValid(false);
  // The text is still "abcdef" and long enough, so the invalid look can only come from SetValid.
  // Each verdict is given a frame before it is checked.
  Frame();
  EXPECT_TRUE(entry->HasInvalidLook());
  entry->SetValid(true);
  Frame();
  EXPECT_FALSE(entry->HasInvalidLook());
}

TEST_F(TextEntryValidation, AMaskedEntryShowsStarsAndItsWidthLimitMeasuresTheRealText) {
  // "d" is a quarter glyph wide in the test font and "*" three quarters: four d's are as wide as
  // the limit, four stars three times wider.
  ZelPtr<IXResourceInstance> font = GrmMakeInstance("Font", 30);
  ASSERT_TRUE(font);
  auto* measure = static_cast<XTextInstance*>(font.Get());
  measure->SetText("dddd");
  // Measured instead of written as a number, so the limit follows the test font.
  const float limit = measure->GetTextSize();
  ASSERT_GT(limit, 0);
  ScreenControlStruct_TextEntry record = Record("Entry");
  // Bit 0 turns on the masking; 32 is the record's default, kept alongside it.
  record.options = 1 | 32;
  record.maxWidth = limit;
  ZelPtr<Q7_TextEntry> entry = Add(record);
  ASSERT_TRUE(entry);
  BeginAndSettle(*entry);
  OSXKeyboard::GetInstance()->SetText("dddd", false);
  Frame();
  EXPECT_STREQ(entry->GetText().c_str(), "dddd");
  // Four stars would be three times the limit, so the text was kept because the d's behind them
  // were measured.
  EXPECT_STREQ(entry->GetDisplayText().c_str(), "****");
  EXPECT_STREQ(entry->GetStaticText()->GetText().c_str(), "****");
  OSXKeyboard::GetInstance()->SetText("ddddd", false);
  Frame();
  // Five d's are 1.25 glyphs wide against a limit of 1, so the four from before come back.
  EXPECT_STREQ(entry->GetText().c_str(), "dddd") << "too wide";
  EXPECT_EQ(entry->Validate(XString("ddddd")), Q7_TextEntry::kTooWide);
  // "é" is one character: one star.
  OSXKeyboard::GetInstance()->SetText("d\xC3\xA9", false);
  Frame();
  EXPECT_STREQ(entry->GetDisplayText().c_str(), "**");
}

// Bit 1 in the options adds the strength mode to the masking. The colour runs from red towards
// green with the score: red stays at 255 while green goes 0, 105, 205 for scores 0, 2 and 4, and
// at score 7 green is full and red has dropped to 155.
TEST_F(TextEntryValidation, PasswordStrengthScoresAndColours) {
  ScreenControlStruct_TextEntry record = Record("Entry");
  record.options = 1 | 2 | 32;
  ZelPtr<Q7_TextEntry> entry = Add(record);
  ASSERT_TRUE(entry);
  BeginAndSettle(*entry);
  const struct {
    const char* text;
    int32_t score;
    uint8_t red, green;
  } cases[] = {{"abc", 0, 255, 0}, {"abcdef", 2, 255, 105}, {"Abcdef12", 7, 155, 255}, {"1234", 4, 255, 205}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Scores the text it is handed, so the score can be checked before the text is in the entry;
    // the colour needs the typed text and a frame.
    EXPECT_EQ(entry->GetPasswordStrength(XString(c.text)), c.score);
    OSXKeyboard::GetInstance()->SetText(c.text, false);
    Frame();
    const XColor4ub colour = entry->GetTextColour();
    EXPECT_EQ(colour.r, c.red);
    EXPECT_EQ(colour.g, c.green);
    EXPECT_EQ(colour.b, 0);
    EXPECT_EQ(colour.a, 255);
  }
  // Outside the strength mode the score is 10.
  ScreenControlStruct_TextEntry plain = Record("Plain", 0, 100);
  plain.options = 1;
  ZelPtr<Q7_TextEntry> masked = Add(plain);
  ASSERT_TRUE(masked);
  // The same "abc" scores 0 in the strength mode.
  EXPECT_EQ(masked->GetPasswordStrength(XString("abc")), 10);
}

TEST_F(TextEntryValidation, TheRecordsDefaults) {
  // Constructed directly, because Record overwrites some of the defaults checked here,
  // textSizeEdge among them.
  ScreenControlStruct_TextEntry record;
  EXPECT_EQ(record.typeCode, static_cast<uint32_t>(kControl_TextEntry));
  EXPECT_TRUE(record.IsOfType(kControl_TextEntry));
  EXPECT_TRUE(record.IsOfType(0));
  EXPECT_EQ(record.options, 32u);
  EXPECT_STREQ(record.disallowed, "^|");
  EXPECT_EQ(record.allowed, nullptr);
  EXPECT_EQ(record.placeholderIsKey, 1);
  EXPECT_EQ(record.placeholderColourSet, 15);
  EXPECT_EQ(record.invalidColourSet, 14);
  EXPECT_EQ(record.boxStyle, 5);
  EXPECT_EQ(record.shown, 1);
  EXPECT_EQ(record.colourSet, 13u);
  EXPECT_EQ(record.sceneBin, 27);
  EXPECT_STREQ(record.textSizeEdge, "XMinuteFont");
  EXPECT_EQ(record.maxLength, 0);
  EXPECT_EQ(record.minLength, 0);
  EXPECT_EQ(record.fieldBytes, 0u);
  // Made through the screen's factory, with its values.
  ScreenControlStruct_TextEntry made = Record("Entry");
  made.maxLength = 40;
  ZelPtr<Q7_TextEntry> entry = Add(made);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetMaximumLength(), 40);
  EXPECT_EQ(entry->GetBoxStyle(), 5);
  EXPECT_EQ(entry->GetOptions(), 32u);
  ScreenControlStruct_TextEntry unset = Record("Unset", 0, 100);
  // The record's 0 means unset, and the entry turns it into 512.
  EXPECT_EQ(Add(unset)->GetMaximumLength(), 512);
}

}  // namespace
