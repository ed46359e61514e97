#include <gtest/gtest.h>

#include <string>

#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "Xrm/XDataResourceManager.h"

namespace {

// A text manager over a small English table.
void WithTexts(const std::function<void(TextMan&)>& body) {
  WithGameServices([&] {
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    ASSERT_TRUE(texts);
    EXPECT_EQ(TextMan::GetInstance(), texts.Get());
    AddText("FEText.Hello", "Hello");
    AddText("Text.ButtonCircle", "(O)");
    AddText("Text.ButtonCross", "(X)");
    AddText("Text.Ltrigger", "[L]");
    AddText("Text.Rtrigger", "[R] and %Text.Ltrigger%");
    AddText("Text.Icon.Up", "%Text.Icon.Up%");  // names its own token
    AddText("FEText.Press", "Press %Text.START% or %Text.BACK%");
    AddText("FEText.Empty", "");
    body(*texts);
  });
}

TEST(TextManTest, LookUps) {
  WithTexts([](TextMan& t) {
    EXPECT_STREQ(t.GetText("FEText.Hello").c_str(), "Hello");
    EXPECT_STREQ(t.GetText("FEText.Nope").c_str(), "Error: <FEText.Nope> Missing");
    const std::string longKey(300, 'k');
    EXPECT_EQ(std::string(t.GetText(longKey.c_str()).c_str()), "Error: <" + longKey + "> Missing");
    EXPECT_STREQ(t.GetText("").c_str(), "");
    EXPECT_STREQ(t.GetText(nullptr).c_str(), "");
    EXPECT_STREQ(t.GetTextOrEmpty("FEText.Nope").c_str(), "");
    EXPECT_STREQ(t.GetTextOrEmpty("FEText.Hello").c_str(), "Hello");
    EXPECT_TRUE(t.HasText("FEText.Hello"));
    EXPECT_TRUE(t.HasText("FEText.Empty"));
    EXPECT_FALSE(t.HasText("FEText.Nope"));
    EXPECT_FALSE(t.HasText(""));
    // Look-ups replace the button tokens; START and BACK stand for circle and cross.
    EXPECT_STREQ(t.GetText("FEText.Press").c_str(), "Press (O) or (X)");
    // Button texts may hold tokens themselves; one that names itself stops.
    EXPECT_STREQ(t.GetText("Text.Rtrigger").c_str(), "[R] and [L]");
    EXPECT_EQ(std::string(t.GetText("Text.Icon.Up").c_str()).find("Text.Icon.Up"), std::string::npos);
  });
}

TEST(TextManTest, ButtonTokens) {
  WithTexts([](TextMan& t) {
    struct Case {
      const char* text;
      const char* expanded;
    };
    for (Case c : {Case{"%Text.START%", "(O)"}, Case{"a %Text.BACK% b", "a (X) b"},
                   Case{"%Text.Ltrigge%", "[L]"},              // the last letter is not compared
                   Case{"100%% sure", "100%% sure"},          // two "%" in a row stay
                   Case{"%unknown% word", "%unknown% word"},  // as does an unknown word
                   Case{"%Text.START%%Text.BACK%", "(O)(X)"}, // a token right behind another
                   Case{"x %Text.START", "x (O)"},            // no closing "%": stops at the end
                   Case{"%Text.Icon.Down%", "Error: <Text.Icon.Down> Missing"}, Case{"", ""}}) {
      EXPECT_STREQ(t.ExpandButtonTokens(c.text).c_str(), c.expanded) << c.text;
    }
    XString out;
    EXPECT_TRUE(t.GetButtonText("%Text.BACK%", out));
    EXPECT_STREQ(out.c_str(), "(X)");
    EXPECT_FALSE(t.GetButtonText("%Text.Nothing%", out));
    EXPECT_FALSE(t.GetButtonText("Text.BACK%", out));
  });
}

TEST(TextManTest, NamedTokensMatchTheWholeName) {
  struct Case {
    const char* text;
    const char* name;
    const char* replaced;
  };
  for (Case c : {Case{"Theme: %theme%", "theme", "Theme: Junkyard"},
                 Case{"%themeName% / %theme%", "theme", "%themeName% / Junkyard"},
                 Case{"%themeName%", "themeName", "Junkyard"}, Case{"%them%", "theme", "%them%"},
                 Case{"%theme%%theme%", "theme", "JunkyardJunkyard"}, Case{"50%% %theme%", "theme", "50%% Junkyard"},
                 Case{"%theme", "theme", "%theme"}, Case{"", "theme", ""}}) {
    EXPECT_STREQ(TextMan::ReplaceToken(c.text, c.name, "Junkyard").c_str(), c.replaced) << c.text;
  }
}

TEST(TextManTest, ColourMarkup) {
  constexpr uint32_t kWhite = 0xFFFFFFFF;
  TextColourRun runs[4];
  uint32_t index = 4;
  XString plain = TextMan::ParseColourMarkup("%COL(255,0,0)%ab%COL(DEF,DEF,DEF)%c", kWhite, runs, index, false);
  EXPECT_STREQ(plain.c_str(), "abc");
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(runs[0].red, 255);
  EXPECT_EQ(runs[0].green, 0);
  EXPECT_EQ(runs[0].blue, 0);
  EXPECT_EQ(runs[0].alpha, 255);
  EXPECT_EQ(runs[0].count, 2u);  // the change at the very start recoloured run 0
  EXPECT_EQ(runs[1].red, 255);
  EXPECT_EQ(runs[1].green, 255);
  EXPECT_EQ(runs[1].count, 1u);

  // Capacity 1: changes after the first counted character are ignored.
  index = 1;
  plain = TextMan::ParseColourMarkup("a%COL(1,2,3)%b", 0x00112233, runs, index, false);
  EXPECT_STREQ(plain.c_str(), "ab");
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(runs[0].red, 0x33);
  EXPECT_EQ(runs[0].green, 0x22);
  EXPECT_EQ(runs[0].blue, 0x11);
  EXPECT_EQ(runs[0].count, 2u);

  // "---" keeps the current component, digits are taken modulo 256; UTF-8 continuation bytes
  // and escaped line breaks are not counted; a plain "%" is.
  index = 4;
  plain = TextMan::ParseColourMarkup("x%COL(---,300,DEF)%\xC3\xA9\\n%\n", 0xFF0000FF, runs, index, false);
  EXPECT_STREQ(plain.c_str(), "x\xC3\xA9\\n%\n");
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(runs[1].red, 0xFF);
  EXPECT_EQ(runs[1].green, 44);
  EXPECT_EQ(runs[1].blue, 0);
  EXPECT_EQ(runs[1].count, 2u);  // the "e acute" and the "%"
  index = 4;
  TextMan::ParseColourMarkup("a\\n\n", kWhite, runs, index, true);
  EXPECT_EQ(runs[0].count, 4u);  // with line breaks counted

  // Malformed changes end the scan; missing input gives nothing.
  struct Case {
    const char* text;
    const char* plain;
  };
  for (Case c : {Case{"ab%COL(", "ab"}, Case{"ab%COL(1,2", "ab"}, Case{"ab%COL(1,2,3", "ab"},
                 Case{"ab%COL(1;2;3)%cd", "ab"}}) {
    index = 4;
    EXPECT_STREQ(TextMan::ParseColourMarkup(c.text, kWhite, runs, index, false).c_str(), c.plain) << c.text;
  }
  index = 4;
  EXPECT_STREQ(TextMan::ParseColourMarkup(nullptr, kWhite, runs, index, false).c_str(), "");
  EXPECT_EQ(index, 0u);
  index = 0;
  EXPECT_STREQ(TextMan::ParseColourMarkup("abc", kWhite, runs, index, false).c_str(), "");
  index = 4;
  EXPECT_STREQ(TextMan::ParseColourMarkup("abc", kWhite, nullptr, index, false).c_str(), "");
  EXPECT_EQ(index, 0u);
}

// "%%" is one literal "%" that starts no tag; an escaped text shows every character it holds,
// all in the default colour, also after a token replacement.
TEST(TextManTest, EscapedMarkupShowsAsItStands) {
  constexpr uint32_t kWhite = 0xFFFFFFFF;
  TextColourRun runs[4];
  uint32_t index = 4;
  const XString escaped = TextMan::EscapeMarkup("%COL(255,0,0)%Bob 50%");
  EXPECT_STREQ(escaped.c_str(), "%%COL(255,0,0)%%Bob 50%%");
  XString plain = TextMan::ParseColourMarkup(escaped.c_str(), kWhite, runs, index, true);
  EXPECT_STREQ(plain.c_str(), "%COL(255,0,0)%Bob 50%");
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(runs[0].red, 255);
  EXPECT_EQ(runs[0].green, 255);
  EXPECT_EQ(runs[0].count, 21u);
  const XString greeting = TextMan::ReplaceToken("Hi %name%!", "name", escaped.c_str());
  index = 4;
  EXPECT_STREQ(TextMan::ParseColourMarkup(greeting.c_str(), kWhite, runs, index, false).c_str(),
               "Hi %COL(255,0,0)%Bob 50%!");
  EXPECT_EQ(index, 0u);
  // "%%" before a real tag, and three percent signs: one shown, the third starts the tag.
  index = 4;
  plain = TextMan::ParseColourMarkup("a%%b%%%COL(1,2,3)%c", kWhite, runs, index, false);
  EXPECT_STREQ(plain.c_str(), "a%b%c");
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(runs[0].count, 4u);
  EXPECT_EQ(runs[1].red, 1);
  EXPECT_EQ(runs[1].count, 1u);
  EXPECT_STREQ(TextMan::EscapeMarkup(nullptr).c_str(), "");
  EXPECT_STREQ(TextMan::EscapeMarkup("no markup").c_str(), "no markup");
}

// Every byte that starts no valid sequence becomes U+FFFD; valid text stays byte for byte.
TEST(TextManTest, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* text;
    const char* repaired;
  };
  const char* const r = "\xEF\xBF\xBD";
  const std::string rr = std::string(r) + r, rrr = rr + r;
  for (Case c : {Case{"plain", "plain"}, Case{"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
                 Case{"a\xFF" "b", "a\xEF\xBF\xBD" "b"},            // a byte no sequence starts with
                 Case{"a\xC3", "a\xEF\xBF\xBD"},                  // cut short by the end
                 Case{"\xC3(", "\xEF\xBF\xBD("},                  // a lead byte without its continuation
                 Case{"\x80x", "\xEF\xBF\xBDx"},                  // a lone continuation byte
                 Case{"\xC0\xAF", rr.c_str()},                       // an overlong form: both bytes
                 Case{"\xED\xA0\x80", rrr.c_str()},           // a surrogate: each byte
                 Case{"\xF0\x9F\x98\x80!", "\xEF\xBF\xBD!"}}) {  // above U+FFFF: one character
    EXPECT_EQ(std::string(TextMan::ReplaceInvalidUtf8(c.text).c_str()), std::string(c.repaired)) << c.text;
  }
  EXPECT_STREQ(TextMan::ReplaceInvalidUtf8(nullptr).c_str(), "");
}

TEST(TextManTest, OutsideTextIsRepairedStrippedOfPicturesEscapedAndBounded) {
  struct Case {
    const char* text;
    size_t bound;
    const char* shown;
  };
  const Case cases[] = {
      {"50%", SIZE_MAX, "50%%"},
      {"%COL(1,2,3)%x", SIZE_MAX, "%%COL(1,2,3)%%x"},
      {"a\xEE\x80\x80" "b\xEE\x80\x85" "c\xEF\xA3\xBF" "d", SIZE_MAX, "abcd"},  // U+E000, U+E005, U+F8FF
      {"\xED\x9F\xBF\xEF\xA4\x80", SIZE_MAX, "\xED\x9F\xBF\xEF\xA4\x80"},       // U+D7FF and U+F900 stay
      {"a\xFF" "b", SIZE_MAX, "a\xEF\xBF\xBD" "b"},
      {"ab\xE2\x82\xAC", 4, "ab"},  // the bound falls inside the euro sign
      {"ab%", 3, "ab"},                // a pair is never cut in two
      {nullptr, 10, ""},
  };
  for (const Case& c : cases) {
    const XString shown = TextMan::EscapeOutsideText(c.text, c.bound);
    EXPECT_EQ(std::string(shown.c_str()), std::string(c.shown)) << (c.text ? c.text : "null");
  }
}

TEST(TextManTest, LanguagesAndTheirFiles) {
  struct Code {
    uint32_t code;
    uint32_t language;
  };
  for (Code c : {Code{1, 0}, Code{2, 1}, Code{3, 2}, Code{4, 3}, Code{5, 4}, Code{6, 5}, Code{7, 0}, Code{8, 7},
                 Code{9, 9}, Code{10, 10}, Code{11, 11}, Code{0, 0}, Code{12, 0}, Code{99, 0}})
    EXPECT_EQ(TextMan::LanguageIndexFromCode(c.code), c.language) << c.code;
  EXPECT_STREQ(TextMan::GetLanguageName(0), "English");
  EXPECT_STREQ(TextMan::GetLanguageName(11), "BrazilianPortuguese");
  EXPECT_EQ(TextMan::GetLanguageName(12), nullptr);
  struct File {
    uint32_t language;
    uint32_t part;
    const char* name;
  };
  for (File f : {File{0, 0, "data:/Language/English.zel"}, File{0, 1, "data:/Language/EnglishFE.zel"},
                 File{1, 2, "data:/Language/FrenchPlatform.zel"}, File{3, 3, "data:/Language/GermanTut.zel"},
                 File{9, 4, "data:/Language/RussianTutTouch.zel"}, File{2, 5, "data:/Language/SpanishTutCradle.zel"},
                 File{11, 6, "data:/Language/BrazilianPortugueseTutExtended.zel"},
                 File{6, 0, "data:/Language/English.zel"}, File{6, 5, "data:/Language/EnglishTutCradle.zel"},
                 File{4, 5, "data:/Language/ItalianCradle.zel"}, File{4, 4, "data:/Language/ItalianTutTouch.zel"},
                 File{8, 1, "data:/Language/AmericanFE.zel"}, File{12, 0, ""}, File{0, 7, ""}})
    EXPECT_STREQ(TextMan::GetLanguageFileName(f.language, f.part).c_str(), f.name) << f.language << "/" << f.part;
}

TEST(TextManTest, AddedToTheTaskManagerItTakesThePlatformLanguage) {
  WithGameServices([] {
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    PlatformLanguageCode = 6;
    EXPECT_EQ(SendBirth(texts.Get()), 0);
    EXPECT_EQ(texts->GetLanguage(), 5u);  // Korean
    PlatformLanguageCode = 42;
    SendBirth(texts.Get());
    EXPECT_EQ(texts->GetLanguage(), 0u);
    EXPECT_EQ(texts->LogicUpdate(0), kTaskStop);
    EXPECT_EQ(texts->GraphicUpdate(0), kTaskStop);
  });
}

}  // namespace
