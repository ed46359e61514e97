// The legacy text block and the boxed message over the test font, whose glyph widths are known:
// code c is 0.25 x (1 + c mod 4) wide at size 1 ("a" 0.5, "b" 0.75, "c" 1, "d" 0.25, " " 0.25,
// "," 0.25, "." 0.75), codes outside 32-255 have no glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "ControlsFixture.h"
#include "Support/LogCapture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/PopUp.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XS/XMultiPageSpriteSet.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"

namespace {

using ControlsTest::Controls;

constexpr XColor4ub kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
using Lines = std::vector<std::string>;
constexpr uint8_t kSection = 78;  // the test's own texts, emptied after each case

class TextBlocks : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    XFontManager::GetInstance()->SetImplementation(&m_Font);
    ZelPtr<XSpriteSetDescriptor> dots = XrmTest::MakeSpriteSet("feSlider", 8, 8);
    ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, {dots.Get()}), ZEL_OK);
  }
  void TearDown() override {
    if (XDataResourceManager* store = GetDataResourceManager()) store->ClearSection(kSection);
    m_Texts.Reset();
    GrmUnloadBundle(kBundle);
    XFontManager::GetInstance()->SetImplementation(nullptr);
    Controls::TearDown();
  }
  // A text manager with the texts given (key, text).
  void Texts(std::initializer_list<std::pair<const char*, const char*>> texts) {
    m_Texts = CreateByClassId<TextMan>(CLSID_TextMan);
    ASSERT_TRUE(m_Texts);
    for (const auto& [key, text] : texts)
      ASSERT_GE(GetDataResourceManager()->AddResource(key, text, kSection, XDataResourceManager::kFlagAllowChange),
                0);
  }
  static void Setup(TextBlock& block, float lineHeight, float height, bool centre = false,
                    BaseScreen* screen = nullptr) {
    block.Setup(0, 0, 40, true, true, kWhite, lineHeight, 0, height, kBlack, centre, 0, true);
    block.SetScroller(nullptr, screen);
  }
  static std::vector<std::string> Shown(const TextBlock& block) {
    std::vector<std::string> lines;
    for (uint32_t n = 0; n < block.GetTotalLines(); ++n) lines.push_back(block.GetLineText(n).c_str());
    return lines;
  }

  static constexpr const char* kBundle = "TextBlockTest";
  VunksTest::TestFontImp m_Font;
  ZelPtr<TextMan> m_Texts;
};

// ---- Wrapping ------------------------------------------------------------------------------

TEST_F(TextBlocks, TheBlockWrapsTheTextItIsGivenAtWordsBreakMarksAndWhereAWordStopsFitting) {
  struct Case {
    const char* text;
    float wrap;
    Lines lines;
  };
  const Case cases[] = {
      {"Hello, world.", 200, {"Hello, world."}},
      {"ab\\ncd", 200, {"ab", "cd"}},         // backslash and "n" end a line
      {"ab\ncd", 200, {"ab\ncd"}},            // a real newline does not
      {"aa bb cc", 40, {"aa bb ", "cc"}},     // "aa bb " is 35 at size 10, "aa bb cc" 55
      {"cccccccc", 35, {"ccc", "ccc", "cc"}}, // one word wider than a line is cut
      {"abc", 1, {"a", "b", "c"}},            // narrower than one character: one at a time
      {"a\\n\\nb", 200, {"a", "", "b"}},      // nothing between two marks is an empty line
      {"", 200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextBlock block;
    Setup(block, 10, 1000);
    block.SetText(c.text, 1000, true, c.wrap);
    EXPECT_EQ(Shown(block), c.lines);
    EXPECT_EQ(block.GetShownLines(), c.lines.size());
  }
}

TEST_F(TextBlocks, AKeyIsLookedUpAndNoLineShowsAMarker) {
  Texts({{"Test.Block", "Looked up"}});
  TextBlock block;
  Setup(block, 10, 100);
  block.SetText("Test.Block", 1000, true, 400);
  EXPECT_EQ(Shown(block), Lines{"Looked up"});
  block.SetText("Not.A.Key here", 1000, true, 400);
  EXPECT_EQ(Shown(block), Lines{"Not.A.Key here"});
}

// Arbitrary texts of words, separators, break marks and a two-byte character: the block always
// comes to an end within its 200 slots; a text that fits shows every character in order, and
// with a wrap width of at least the widest character no line is wider than it.
TEST_F(TextBlocks, ArbitraryTextsStopAtTheSlotsAndWrappingAlwaysMovesOn) {
  const char* pieces[] = {"a", "b", "c", "d", " ", ",", ".", "\\n", "\xC3\xA9", "cccccccccccc"};
  const float wraps[] = {0.5f, 3, 10, 40, 200};
  std::mt19937 random(78);
  TextBlock block;
  for (int round = 0; round < 150; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 900);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    const float wrap = wraps[random() % std::size(wraps)];
    const float height = static_cast<float>(10 * (1 + random() % 300));
    SCOPED_TRACE("round " + std::to_string(round) + " wrap " + std::to_string(wrap));
    Setup(block, 10, height);
    block.SetText(text.c_str(), 1000, true, wrap);
    ASSERT_LE(block.GetTotalLines(), TextBlock::kMaxLines);
    EXPECT_LE(block.GetShownLines(), block.GetCapacity());
    if (block.GetTotalLines() <= block.GetCapacity() && block.GetTotalLines() < TextBlock::kMaxLines) {
      std::string joined, expected;
      for (uint32_t n = 0; n < block.GetTotalLines(); ++n) joined += block.GetLineText(n).c_str();
      for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 2, "\\n") == 0) {
          at += 2;
          continue;
        }
        expected += text[at++];
      }
      EXPECT_EQ(joined, expected);
    }
    if (wrap >= 10) {
      for (uint32_t n = 0; n < block.GetTotalLines(); ++n) {
        EXPECT_LE(block.GetLineNode(n)->GetTextSize(), wrap + 1e-3f) << n;
      }
    }
  }
}

TEST_F(TextBlocks, AnOverflowingTextGetsItsClosingLinesAndIsNeverCentred) {
  struct Case {
    bool withTextMan, endText, showEnd;
    Lines closing;
  };
  const Case cases[] = {
      {false, false, true, {" ", "", " "}},  // without a text manager the end line is empty
      {true, false, true, {" ", "FEText.TextEnd", " "}},
      {true, true, true, {" ", "\xE2\x80\x94 The End \xE2\x80\x94", " "}},
      {true, true, false, {" ", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closing.size());
    if (c.withTextMan) Texts({});
    if (c.endText) Texts({{"FEText.TextEnd", "\xE2\x80\x94 The End \xE2\x80\x94"}});
    TextBlock block;
    Setup(block, 10, 20, true);
    block.SetText("a\\nb\\nc\\nd", 1000, c.showEnd, 200);
    Lines expected{"a", "b", "c", "d"};
    expected.insert(expected.end(), c.closing.begin(), c.closing.end());
    EXPECT_EQ(Shown(block), expected);
    EXPECT_EQ(block.GetShownLines(), 2u);
    EXPECT_FALSE(block.IsCentredVertically());
    EXPECT_FALSE(block.GetLineNode(2)->GetVisibility());  // past the shown ones
    if (XDataResourceManager* store = GetDataResourceManager()) store->ClearSection(kSection);
    m_Texts.Reset();
  }

  // A text that fills every slot keeps the last three for its closing lines.
  TextBlock full;
  Setup(full, 10, 20);
  std::string many;
  for (int i = 0; i < 300; ++i) many += "a\\n";
  full.SetText(many.c_str(), 1000, true, 200);
  EXPECT_EQ(full.GetTotalLines(), TextBlock::kMaxLines);
  EXPECT_EQ(full.GetLineText(TextBlock::kMaxLines - 1), " ");
  EXPECT_EQ(full.GetLineText(TextBlock::kMaxLines - 4), "a");
}

TEST_F(TextBlocks, ABlockSetUpAgainReusesItsLinesAndWithoutAFontItShowsNothing) {
  TextBlock block;
  Setup(block, 10, 100);
  block.SetText("a\\nb", 1000, true, 200);
  XTextInstance* first = block.GetLineNode(0);
  Setup(block, 10, 100);
  block.SetText("c\\nd\\ne\\nf", 1000, true, 200);
  EXPECT_EQ(Shown(block), (Lines{"c", "d", "e", "f"}));
  EXPECT_EQ(block.GetLineNode(0), first);

  ControlsTest::LoadResources({}, false);  // no "Font"
  VunksTest::LogCapture log;
  TextBlock bare;
  Setup(bare, 10, 100);
  bare.SetText("a\\nb", 1000, true, 200);
  bare.SetText("a\\nb", 1000, true, 200);
  EXPECT_EQ(bare.GetTotalLines(), 0u);
  EXPECT_EQ(log.Count("no \"Font\" text instance"), 1u);
  bare.Update(2000, true);
}

// ---- Scrolling -----------------------------------------------------------------------------

TEST_F(TextBlocks, ATextThatFitsNeverScrollsWhateverAutoScrollSays) {
  TextBlock block;
  Setup(block, 10, 100, true);
  block.SetText("a\\nb", 1000, true, 200);
  const XVector3 before = block.GetLineInstancePosition(1);
  for (uint32_t t = 1020; t < 20000; t += 20) block.Update(t, false);
  EXPECT_EQ(block.GetScrollOffset(), 0);
  EXPECT_EQ(block.GetLineInstancePosition(1).y, before.y);
  // Centred on the band: two lines of 10 about the origin, the first hanging from 10 - 50.
  EXPECT_FLOAT_EQ(block.GetLinePosition(0).y, -50 + 10);
}

TEST_F(TextBlocks, AnOverflowingTextRestsBeforeEachLoopAndLinesLeavingAtTheTopFadeAndAreCut) {
  TextBlock block;
  Setup(block, 10, 20);
  block.SetText("a\\nb\\nc\\nd", 1000, true, 200);  // 7 lines of 10: a loop of 70 units at 10 a second
  uint32_t firstMove = 0, rest = 0, moveAfterRest = 0;
  float previous = 0;
  for (uint32_t t = 1020; t <= 20000; t += 20) {
    block.Update(t, false);
    const float o = block.GetScrollOffset();
    if (!firstMove && o != 0) firstMove = t;
    if (firstMove && !rest && previous > 0 && o == 0) rest = t;
    if (rest && !moveAfterRest && o != 0) moveAfterRest = t;
    previous = o;
  }
  EXPECT_EQ(firstMove, 5020u);  // 4000 ms of rest after the text was set
  EXPECT_NEAR(static_cast<float>(rest), 12000, 40);
  // The rest counts from the update before the one that ended the loop.
  EXPECT_EQ(moveAfterRest, rest + 4000);

  // 250 ms into the scroll the first line has left a quarter of its height at the top.
  block.SetText("a\\nb\\nc\\nd", 1000, true, 200);
  block.Update(5000, false);
  block.Update(5250, false);
  XTextInstance* first = block.GetLineNode(0);
  EXPECT_FLOAT_EQ(block.GetScrollOffset(), -2.5f);
  EXPECT_FLOAT_EQ(first->GetPosition()->y, 2.5f);
  EXPECT_FLOAT_EQ(first->GetSpriteSet()->GetHeightCutOff(), 0.25f);
  EXPECT_EQ(first->GetTextColour().a, 191);  // (1 - 0.25) x 255
  EXPECT_EQ(block.GetLineNode(1)->GetTextColour().a, 255);
}

bool Locked(BaseScreen& screen) {
  const bool was = screen.SetPageDragLocked(false);
  screen.SetPageDragLocked(was);
  return was;
}

TEST_F(TextBlocks, ADragStartsBeyondThirtyUnitsInsideAnOverflowingBlockAndLocksThePageDrag) {
  ZelPtr<BaseScreen> screen(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
  ASSERT_TRUE(screen);
  TextBlock block;
  Setup(block, 10, 20, false, screen.Get());
  block.SetText("a\\nb\\nc\\nd", 1000, true, 100);  // the rectangle: x -50 .. 50, y -15 .. 5
  block.Update(1000, false);

  block.HandleTouch(true, 0, 0);
  EXPECT_TRUE(block.IsTouched());
  block.HandleTouch(true, 0, 30);
  EXPECT_FALSE(block.IsDragging());  // 30 is not beyond 30
  block.HandleTouch(true, 0, 31);
  EXPECT_TRUE(block.IsDragging());
  EXPECT_TRUE(Locked(*screen));
  EXPECT_FLOAT_EQ(block.GetDragOffset(), -31);
  // Dragged up beyond 30: forward at 100 units a second, through the rest.
  block.Update(1100, false);
  EXPECT_FLOAT_EQ(block.GetScrollOffset(), -10);
  EXPECT_EQ(block.GetLineNode(0)->GetTextColour().r, 215);  // held: 40 darker
  block.HandleTouch(true, 0, -40);
  block.Update(1200, false);
  EXPECT_FLOAT_EQ(block.GetScrollOffset(), 0);  // dragged down: back at 100 a second
  block.HandleTouch(false, 0, -40);
  EXPECT_FALSE(block.IsDragging());
  EXPECT_FALSE(block.IsTouched());
  EXPECT_FALSE(Locked(*screen));
  EXPECT_EQ(block.GetPause(), 1000);

  // Outside the rectangle no drag starts; a held touch that slides inside is taken there.
  block.HandleTouch(true, 60, 0);
  block.HandleTouch(true, 60, 50);
  EXPECT_FALSE(block.IsTouched());
  EXPECT_FALSE(block.IsDragging());
  block.HandleTouch(true, 40, 0);
  EXPECT_TRUE(block.IsTouched());
  block.HandleTouch(false, 40, 0);

  // A text that fits is never dragged.
  block.SetText("a", 2000, true, 100);
  block.HandleTouch(true, 0, 0);
  block.HandleTouch(true, 0, 50);
  EXPECT_FALSE(block.IsTouched());
  EXPECT_FALSE(block.IsDragging());
  EXPECT_FALSE(Locked(*screen));
}

TEST_F(TextBlocks, AHiddenBlockThatFitsShowsItsLinesAgainAtTheNextUpdate) {
  TextBlock block;
  Setup(block, 10, 100);
  block.SetText("a\\nb", 1000, true, 200);
  EXPECT_TRUE(block.GetLineNode(0)->GetVisibility());
  block.SetVisible(false);
  EXPECT_FALSE(block.GetLineNode(0)->GetVisibility());
  block.SetVisible(true);
  block.Update(1020, false);
  EXPECT_TRUE(block.GetLineNode(0)->GetVisibility());
  EXPECT_TRUE(block.GetLineNode(1)->GetVisibility());
}

// ---- The boxed message ---------------------------------------------------------------------

ZelPtr<PopUp> Message(const char* text, bool dots = false, float topReserve = 0) {
  ZelPtr<PopUp> p = PopUp::Create({0, 0, 0}, text, nullptr, 0, dots, 20, 0, topReserve, 220);
  EXPECT_TRUE(p);
  return p;
}

TEST_F(TextBlocks, AShortMessageTakesTheMinimumWidthAndASettersChangeWaitsForTheNextFrame) {
  ZelPtr<PopUp> p = Message("aa");
  EXPECT_FLOAT_EQ(p->GetBoxWidth(), 6 + 340 + 20);
  EXPECT_FLOAT_EQ(p->GetBox()->GetSize().x, 6 + 340 + 20);
  p->SetTextSize(30);
  p->SetMinWidth(100);
  EXPECT_FLOAT_EQ(p->GetBoxWidth(), 6 + 340 + 20);
  EXPECT_TRUE(p->IsLayoutChanged());
  p->GraphicUpdate(20);
  EXPECT_FLOAT_EQ(p->GetBoxWidth(), 6 + 100 + 30);
  EXPECT_FALSE(p->IsLayoutChanged());
  p->SetTextSize(30);  // the same value changes nothing
  EXPECT_FALSE(p->IsLayoutChanged());
}

TEST_F(TextBlocks, LiveMessagesTakeLayerPairsLowestFirstAndASeventeenthSharesTheTopPair) {
  ZelPtr<PopUp> first = Message("a"), second = Message("b");
  EXPECT_EQ(first->GetBox()->GetLayer(), 58);
  EXPECT_EQ(second->GetBox()->GetLayer(), 60);
  first->CleanUp();
  first.Reset();
  ZelPtr<PopUp> third = Message("c");
  EXPECT_EQ(third->GetLayer(), 0);  // 58/59 again, while 60/61 stays taken
  EXPECT_EQ(second->GetLayer(), 2);

  std::vector<ZelPtr<PopUp>> more;
  for (int i = 0; i < 14; ++i) more.push_back(Message("x"));
  EXPECT_EQ(more.back()->GetBox()->GetLayer(), 88);
  VunksTest::LogCapture log;
  ZelPtr<PopUp> seventeenth = Message("y");
  EXPECT_EQ(seventeenth->GetBox()->GetLayer(), 88);
  EXPECT_EQ(PopUp::GetLayerPairUsers(PopUp::kLayerPairs - 1), 2u);
  EXPECT_EQ(log.Count("shares layers 88/89"), 1u);
  seventeenth.Reset();
  more.clear();
  second.Reset();
  third.Reset();
  for (uint32_t k = 0; k < PopUp::kLayerPairs; ++k) EXPECT_EQ(PopUp::GetLayerPairUsers(k), 0u) << k;
}

TEST_F(TextBlocks, ATopReserveLowersTheTextTenMoreThanTheReserve) {
  ZelPtr<PopUp> plain = Message("aa"), titled = Message("aa", false, 30);
  const float plainDrop = plain->GetBoxHeight() / 2 - plain->GetTextBlock().GetOriginY();
  const float titledDrop = titled->GetBoxHeight() / 2 - titled->GetTextBlock().GetOriginY();
  EXPECT_FLOAT_EQ(titledDrop - plainDrop, 30 + 10);
}

TEST_F(TextBlocks, BusyDotsMakeTheBoxTallerAndACrestRunsAlongThem) {
  ZelPtr<PopUp> plain = Message("a\\nb"), busy = Message("a\\nb", true);
  EXPECT_FLOAT_EQ(busy->GetBoxHeight() - plain->GetBoxHeight(), 24);
  XSpriteSetInstance* dots = busy->GetDots();
  ASSERT_NE(dots, nullptr);
  ASSERT_EQ(dots->GetNumSprites(), 8u);
  EXPECT_EQ(dots->GetParent(), busy->GetBoxNode());
  for (uint32_t k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(dots->GetPositions()[k].x, -98 + 28.0f * static_cast<float>(k));
  const TextBlock& text = busy->GetTextBlock();
  const float lastLine = text.GetLinePosition(text.GetShownLines() - 1).y;
  EXPECT_FLOAT_EQ(dots->GetPosition()->y, lastLine - text.GetPitch() - 8);
  EXPECT_FLOAT_EQ(dots->GetPosition()->x, 0);

  busy->SetVisible(true);
  const auto alphas = [&](uint32_t t) {
    busy->GraphicUpdate(t);
    std::vector<int> a;
    for (uint32_t k = 0; k < 8; ++k) a.push_back(dots->GetColors()[k].a);
    return a;
  };
  int lowest = 255;
  for (uint32_t t = 0; t < 2048; t += 16) {
    const std::vector<int> now = alphas(t), later = alphas(t + 1024), next = alphas(t + 64);
    EXPECT_EQ(now, later) << t;
    for (uint32_t k = 0; k + 1 < 8; ++k) EXPECT_EQ(next[k + 1], now[k]) << t;
    lowest = std::min(lowest, *std::min_element(now.begin(), now.end()));
  }
  EXPECT_EQ(lowest, 32);
  EXPECT_TRUE(dots->GetVisibility());
  busy->SetVisible(false);
  busy->GraphicUpdate(5000);
  EXPECT_FALSE(dots->GetVisibility());
  EXPECT_FALSE(busy->GetBox()->IsVisible());
}

}  // namespace
