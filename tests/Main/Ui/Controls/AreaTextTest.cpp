// The area-fitted text over a font whose every glyph is half a font height wide: the size it
// chooses, how it breaks words and lines, what it does with spaces, how it colours glyphs from
// tags, where it places its lines and that an unchanged value changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaTextFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "Xrm/XTextInstance.h"

namespace {

using ControlsTest::ColourText;
using ControlsTest::HalfWidthFont;
using ControlsTest::kTextColour;
using LineList = std::vector<std::string>;

class AreaText : public HalfWidthFont {};

constexpr XColor4ub kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(AreaText, ChoosesTheLargestSizeAtWhichEveryWordFits) {
  struct Case {
    const char* text;
    float width, height, smallest, largest;
    int32_t lineLimit;
    LineList lines;
    float size;
  };
  const Case cases[] = {
      // 7 font heights wide: one line once 100 / s > 7, eight steps of 0.75 down from 20.
      {"abcd efgh ijkl", 100, 20, 5, 20, -1, {"abcd efgh ijkl"}, 14},
      // Room for two lines at the largest size.
      {"abcd efgh ijkl", 100, 100, 5, 20, -1, {"abcd efgh", "ijkl"}, 20},
      // Limited to one line it shrinks until the line holds everything.
      {"abcd efgh ijkl", 100, 100, 5, 20, 1, {"abcd efgh ijkl"}, 14},
      // A word wider than the area at the smallest size is hyphenated.
      {"abcdefgh", 20, 40, 10, 20, -1, {"ab-", "cd-", "ef-", "gh"}, 10},
      // Too little room even so: what fits at the smallest size, the rest dropped.
      {"abcdefgh", 20, 20, 10, 20, -1, {"ab-", "cd-"}, 10},
      {"abcdefghijkl", 20, 100, 10, 20, 1, {"ab-"}, 10},
      // A word that would fit on a line of its own moves there rather than being broken.
      {"ab cdef", 25, 40, 10, 10, -1, {"ab", "cdef"}, 10},
      // The largest size below the smallest: nothing is shown.
      {"abc", 100, 100, 10, 5, -1, {}, 10},
      // A smallest size of 0: shrunk as far as it must, yet never laid out at size 0.
      {"abcdefgh", 1, 1, 0, 20, -1, {"abcdefgh"}, 0.2375f},
      {"a\nb", 100, 100, 0, 20, 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                 " limit " + std::to_string(c.lineLimit));
    ZelPtr<Q7_LimitedAreaText> t = Make(c.text, c.width, c.height, c.smallest, c.largest, 0, c.lineLimit);
    EXPECT_EQ(Lines(*t), c.lines);
    if (!c.lines.empty()) {
      EXPECT_NEAR(t->GetChosenSize(), c.size, 1e-4f);
      EXPECT_NEAR(t->GetLine(0)->GetScale()->y, c.size, 1e-4f);
      EXPECT_EQ(t->GetLine(0)->GetSceneIndex(), 31);  // layer + 1
      EXPECT_EQ(t->GetLine(0)->GetParent(), m_Node.Get());
    }
    t->CleanUp();
  }
  // Centred, the single line stands on the area's centre.
  ZelPtr<Q7_LimitedAreaText> t = Make("abcd efgh ijkl", 100, 20, 5, 20);
  EXPECT_FLOAT_EQ(t->GetLine(0)->GetPosition()->y, 0);
  EXPECT_FLOAT_EQ(t->GetLine(0)->GetPosition()->x, 0);
  t->CleanUp();
}

TEST_F(AreaText, LineBreaksAndSpaces) {
  struct Case {
    const char* text;
    bool dropTrailingSpaces;
    float width;
    LineList lines;
  };
  const Case cases[] = {
      {"ab\ncd", true, 200, {"ab", "cd"}},
      {"ab\\ncd", true, 200, {"ab", "cd"}},  // the two-character escape
      {"ab\n", true, 200, {"ab"}},           // a break at the end adds no line
      {"ab\n\ncd", true, 200, {"ab", "", "cd"}},
      {"ab\r\ncd\\x", true, 200, {"ab", "cdx"}},  // carriage returns and lone backslashes are left out
      {"  \n \n", true, 200, {}},
      {"", true, 200, {}},
      // A space run at the end is dropped; kept, it is cut to the spaces that fit.
      {"ab   ", true, 20, {"ab"}},
      {"ab   ", false, 20, {"ab  "}},
      {"ab ", false, 200, {"ab "}},
      // A space run that does not fit at a line's end starts the next line and is not shown.
      {"abc   def", true, 20, {"abc", "def"}},
      {"ab c", true, 20, {"ab", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ZelPtr<Q7_LimitedAreaText> t = Make("", c.width, 40, 10, 10);
    t->SetDropTrailingSpaces(c.dropTrailingSpaces);
    t->SetText(c.text);
    Frame(*t);
    EXPECT_EQ(Lines(*t), c.lines);
    t->CleanUp();
  }
  // A text of nothing but spaces and breaks removes the lines there were.
  ZelPtr<Q7_LimitedAreaText> t = Make("ab cd", 200, 40, 10, 10);
  ASSERT_EQ(t->GetLineCount(), 1u);
  const uint32_t children = m_Node->GetNumChildren();
  t->SetText(" \n ");
  Frame(*t);
  EXPECT_EQ(t->GetLineCount(), 0u);
  EXPECT_EQ(m_Node->GetNumChildren(), children - 1);
  t->CleanUp();
}

TEST_F(AreaText, TagsColourTheirGlyphs) {
  const auto expectColours = [](XTextInstance* line, const std::vector<XColor4ub>& expected) {
    ASSERT_NE(line, nullptr);
    const std::vector<XColor4ub> got = GlyphColours(line);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(ColourText(got[i]), ColourText(expected[i])) << "glyph " << i;
  };
  ZelPtr<Q7_LimitedAreaText> t = Make("%COL(255,0,0)%abc%COL(DEF,DEF,DEF)% def", 400, 40, 10, 10);
  EXPECT_EQ(Lines(*t), LineList{"abc def"});
  expectColours(t->GetLine(0), {kRed, kRed, kRed, kTextColour, kTextColour, kTextColour, kTextColour});
  t->CleanUp();

  // A hyphen the wrap puts in takes the colour of the character before it.
  t = Make("%COL(255,0,0)%abcd%COL(0,0,255)%efgh", 20, 40, 10, 20);
  ASSERT_EQ(Lines(*t), (LineList{"ab-", "cd-", "ef-", "gh"}));
  expectColours(t->GetLine(0), {kRed, kRed, kRed});
  expectColours(t->GetLine(1), {kRed, kRed, kRed});
  expectColours(t->GetLine(2), {kBlue, kBlue, kBlue});
  expectColours(t->GetLine(3), {kBlue, kBlue});
  t->CleanUp();

  // Colours across lines, and more tags than the colour pass has runs: the last run's colour
  // holds from there on.
  std::string many;
  std::vector<XColor4ub> expected;
  for (int i = 1; i <= 35; ++i) {
    many += "%COL(" + std::to_string(i) + ",0,0)%a";
    expected.push_back({static_cast<uint8_t>(i < 29 ? i : 29), 0, 0, 255});
  }
  t = Make(many.c_str(), 400, 40, 10, 10);
  ASSERT_EQ(t->GetLineCount(), 1u);
  expectColours(t->GetLine(0), expected);
  t->CleanUp();

  // One colour only: the whole line takes it, and a new text colour reaches it.
  t = Make("%COL(0,0,255)%ab", 400, 40, 10, 10);
  EXPECT_EQ(ColourText(t->GetLine(0)->GetTextColour()), ColourText(kBlue));
  t->CleanUp();
  t = Make("ab", 400, 40, 10, 10);
  t->SetColour(kRed);
  EXPECT_TRUE(t->GetFlags() & Q7_LimitedAreaText::kColoursChanged);
  Frame(*t);
  EXPECT_EQ(ColourText(t->GetLine(0)->GetTextColour()), ColourText(kRed));
  t->CleanUp();
}

TEST_F(AreaText, EscapedPercentSignsAndInvalidBytesShowAsCharacters) {
  m_Font.map[0xFFFD] = '?';  // the replacement character has a glyph
  ZelPtr<Q7_LimitedAreaText> t = Make("50%% off, %%COL(255,0,0)%%x", 400, 40, 10, 10);
  EXPECT_EQ(Lines(*t), LineList{"50% off, %COL(255,0,0)%x"});
  for (const XColor4ub& c : GlyphColours(t->GetLine(0))) EXPECT_EQ(ColourText(c), ColourText(kTextColour));
  // Each byte that is no UTF-8 becomes U+FFFD: the line is neither empty nor cut short.
  t->SetText("ab\xFF" "cd\xC3");
  Frame(*t);
  EXPECT_EQ(Lines(*t), LineList{"ab\xEF\xBF\xBD" "cd\xEF\xBF\xBD"});
  EXPECT_STREQ(t->GetText().c_str(), "ab\xEF\xBF\xBD" "cd\xEF\xBF\xBD");
  t->CleanUp();
}

struct Counter {
  int calls = 0;
  void Run() { ++calls; }
};

TEST_F(AreaText, LinesStandByTheJustificationAndReportTheirEnds) {
  // Three centred lines at size 10 stand at 10, 0 and -10 whatever the area's height.
  for (float height : {40.0f, 60.0f, 100.0f}) {
    ZelPtr<Q7_LimitedAreaText> t = Make("ab\ncd\nef", 100, height, 10, 10);
    ASSERT_EQ(t->GetLineCount(), 3u);
    EXPECT_FLOAT_EQ(t->GetLine(0)->GetPosition()->y, 10);
    EXPECT_FLOAT_EQ(t->GetLine(1)->GetPosition()->y, 0);
    EXPECT_FLOAT_EQ(t->GetLine(2)->GetPosition()->y, -10);
    // Top: the first line half a line below the top; bottom: the last half a line above it.
    t->SetJustification(Q7_LimitedAreaText::kJustifyTop);
    Frame(*t);
    EXPECT_FLOAT_EQ(t->GetLine(0)->GetPosition()->y, height / 2 - 5);
    t->SetJustification(Q7_LimitedAreaText::kJustifyBottom);
    Frame(*t);
    EXPECT_FLOAT_EQ(t->GetLine(2)->GetPosition()->y, -height / 2 + 5);
    t->CleanUp();
  }
  // The records: centred, the first line's left end and the last line's right end ("ef" is 10
  // wide at size 10); left, the area's left edge and that plus the width; right, the edge.
  struct Case {
    uint32_t justification;
    float firstX, lastEndX;
    uint32_t lineJustification;
  };
  for (const Case& c : {Case{0, -5, 5, 0}, Case{4, -50, -40, 4}, Case{8, 50, 50, 8}, Case{4 | 1, -50, -40, 4}}) {
    SCOPED_TRACE(c.justification);
    ZelPtr<Q7_LimitedAreaText> t = Make("ab\ncd\nef", 100, 60, 10, 10, c.justification);
    EXPECT_FLOAT_EQ(t->GetFirstLinePosition().x, c.firstX);
    EXPECT_FLOAT_EQ(t->GetLastLineEnd().x, c.lastEndX);
    EXPECT_FLOAT_EQ(t->GetLastLineEnd().y, t->GetLine(2)->GetPosition()->y);
    EXPECT_FLOAT_EQ(t->GetFirstLineScale().y, 10);
    EXPECT_FLOAT_EQ(t->GetLastLineScale().x, 10);
    // The lines take the horizontal flag only: they are centred on their own y.
    EXPECT_EQ(t->GetLine(0)->GetJustification(), c.lineJustification);
    t->CleanUp();
  }

  // The layout callback runs when the last line's scale or end moved, not otherwise.
  Counter counter;
  ZelPtr<Q7_LimitedAreaText> t = Make("ab\ncd\nef", 100, 60, 10, 10);
  t->SetLayoutCallback(GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, &counter).Get());
  t->SetText("abc\ncd\nef");  // the last line stays where it was
  Frame(*t);
  EXPECT_EQ(counter.calls, 0);
  t->SetText("abc\ncd\nefg");
  Frame(*t);
  EXPECT_EQ(counter.calls, 1);
  t->SetJustification(Q7_LimitedAreaText::kJustifyLeft);
  Frame(*t);
  EXPECT_EQ(counter.calls, 2);
  t->SetMinTextSize(5);  // laid out again at the same size: nothing moved
  Frame(*t);
  EXPECT_EQ(counter.calls, 2);
  t->SetArea(100, 20);  // two lines of three do not fit at 10
  Frame(*t);
  EXPECT_EQ(counter.calls, 3);
  t->CleanUp();
}

TEST_F(AreaText, AnUnchangedValueSetsNoFlagAndBuildsNoLine) {
  ZelPtr<Q7_LimitedAreaText> t = Make("abc def", 100, 40, 5, 20, 4);
  ASSERT_EQ(t->GetFlags() & 0xFF, 0u);
  const uint32_t layouts = t->GetLayoutCount();
  const uint32_t live = XTextInstance::GetLiveCount();
  t->SetText("abc def");
  t->SetArea(100, 40);
  t->SetMinTextSize(5);
  t->SetMaxTextSize(20);
  t->SetMaxLines(-1);
  t->SetJustification(4);
  t->SetColour(kTextColour);
  t->SetShadowColour(ControlsTest::kShadowColour);
  t->SetLayer(30);
  t->SetVisible(true);
  t->SetDropTrailingSpaces(true);
  EXPECT_EQ(t->GetFlags() & 0xFF, 0u);
  Frame(*t);
  EXPECT_EQ(t->GetLayoutCount(), layouts);
  EXPECT_EQ(XTextInstance::GetLiveCount(), live);

  // Changes reach the lines in place: hidden, moved to another layer, with no new layout.
  t->SetVisible(false);
  t->SetLayer(40);
  Frame(*t);
  EXPECT_EQ(t->GetLayoutCount(), layouts);
  EXPECT_FALSE(t->GetLine(0)->IsVisible());
  EXPECT_EQ(t->GetLine(0)->GetSceneIndex(), 41);
  // A different text is laid out anew.
  t->SetText("abc");
  Frame(*t);
  EXPECT_EQ(t->GetLayoutCount(), layouts + 1);
  EXPECT_FALSE(t->GetLine(0)->IsVisible());
  t->CleanUp();
  EXPECT_EQ(t->GetLineCount(), 0u);
}

}  // namespace
