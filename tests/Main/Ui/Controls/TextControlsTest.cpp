// The width-limited text, the ticker and the legacy static text over the test font, whose
// glyph widths are known: code c is 0.25 x (1 + c mod 4) wide at size 1 ("a" 0.5, "b" 0.75,
// "c" 1, "d" 0.25, " " 0.25), codes outside 32-255 have no glyph.
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

using ControlsTest::Controls;

// The font manager is handed a pointer to m_Font, a member of the fixture, so TearDown clears that
// pointer while the fixture still exists and before the base class takes the rest down. A test
// that adds its own SetUp must call this one first, or texts are measured without known widths.
class Texts : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    XFontManager::GetInstance()->SetImplementation(&m_Font);
  }
  void TearDown() override {
    XFontManager::GetInstance()->SetImplementation(nullptr);
    Controls::TearDown();
  }
  VunksTest::TestFontImp m_Font;
};

constexpr XColor4ub kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Runs both initialisation steps, so the text returned is already fitted and has its display. The
// caller ends it with CleanUp.
ZelPtr<LimitedSizeText> MakeText(const char* text, float limit, float scale, float minScale) {
  ZelPtr<LimitedSizeText> t = LimitedSizeText::Create(text, 30, {0, 0, 0}, kWhite, kBlack, limit, scale, minScale);
  EXPECT_TRUE(t);
  t->Initialize();
  t->PostInitialize();
  return t;
}

// ---- Width-limited text ------------------------------------------------------------------

TEST_F(Texts, TheWidthLimitedTextFitsItsScaleAndScrollsOnlyWhenWiderThanItsLimit) {
  struct Case {
    const char* text;
    float limit, scale, minScale;
    // The expected scale is (limit - 1) / width at size 1, held between minScale and scale. For
    // "cccc" with a limit of 9 that gives 8 / 4 = 2, which is raised to the minimum of 5.
    float fitted;
    // Scrolling is decided after the fit: the fitted scale times the width must exceed the limit
    // itself, not the limit less 1.
    bool scrolls;
  };
  // "cccc" is 4 wide, "aa" 1, "" 0.001.
  const Case cases[] = {
      {"cccc", 41, 20, 5, 10, false},     // (41 - 1) / 4
      {"cccc", 41, 8, 5, 8, false},       // the maximum is the requested scale
      {"cccc", 9, 20, 5, 5, true},        // the minimum, 20 wide > 9
      {"cccc", 20, 20, 5, 5, false},      // 4.75 raised to 5: exactly 20, not wider
      {"", 41, 12, 5, 12, false},         // an empty text takes the maximum
      {"aa", 1, 12, 3, 3, true},          // a limit of 1: the minimum, 3 wide > 1
      {"aa", 0.5f, 12, 0.25f, 0.25f, false},  // at the minimum it fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.limit));
    ZelPtr<LimitedSizeText> t = MakeText(c.text, c.limit, c.scale, c.minScale);
    EXPECT_FLOAT_EQ(t->GetScale(), c.fitted);
    EXPECT_EQ(t->IsScrolling(), c.scrolls);
    // The two displays exclude each other: a still text has a text instance and no ticker, a
    // scrolling one the reverse.
    EXPECT_EQ(t->GetTextInstance() != nullptr, !c.scrolls);
    EXPECT_EQ(t->GetScrollingText() != nullptr, c.scrolls);
    if (c.scrolls) {
      // A scrolling text reports the limit as its width, not the width of its characters, and a
      // height of 0.
      EXPECT_EQ(t->GetSize().x, c.limit);
      EXPECT_EQ(t->GetSize().y, 0);
    } else {
      EXPECT_FLOAT_EQ(t->GetTextInstance()->GetScale()->y, c.fitted);
    }
    t->CleanUp();
  }
  // An empty text measures slightly more than zero, so the division in the fit stays finite: 40 /
  // 0.001 is 40000, which the requested scale then caps at 12.
  EXPECT_FLOAT_EQ(LimitedSizeText::MeasureWidth(""), 0.001f);
}

// The scale is not raised again for a shorter text. "aa" alone could take the full 20, yet it
// stays at 5, where it is 5 wide and fits without a rebuild.
TEST_F(Texts, AReplacementKeepsTheShrunkScaleUntilItNoLongerFits) {
  ZelPtr<LimitedSizeText> t = MakeText("cccccccc", 41, 20, 2);  // 8 wide: 5
  ASSERT_FLOAT_EQ(t->GetScale(), 5);
  const uint32_t builds = t->GetBuildCount();
  t->SetText("aa");
  EXPECT_FLOAT_EQ(t->GetScale(), 5);
  EXPECT_EQ(t->GetBuildCount(), builds);
  EXPECT_EQ(t->GetText(), "aa");
  // 12 wide at 5 is 60 > 41: rebuilt, refitted at the minimum and scrolling.
  t->SetText("cccccccccccc");
  // The refit gives 40 / 12 = 3.33, above the minimum of 2. The text is then 40 wide within 41, so
  // it stays a still text.
  EXPECT_GT(t->GetBuildCount(), builds);
  EXPECT_FLOAT_EQ(t->GetScale(), 3.33333333f);
  EXPECT_FALSE(t->IsScrolling());
  t->CleanUp();
}

TEST_F(Texts, SetScaleComparesOnlyYAndWarnsOfAZeroZ) {
  ZelPtr<LimitedSizeText> t = MakeText("aa", 100, 10, 2);
  const uint32_t builds = t->GetBuildCount();
  // Y equals the present scale of 10, so the call ends without a rebuild, and the differing x of 3
  // never reaches the text instance.
  t->SetScale({3, 10, 7}, true);
  EXPECT_EQ(t->GetBuildCount(), builds);
  EXPECT_FLOAT_EQ(t->GetTextInstance()->GetScale()->x, 10);
  // The message goes to standard output, so the capture has to start before the call.
  testing::internal::CaptureStdout();
  t->SetScale({6, 6, 0}, false);
  EXPECT_NE(testing::internal::GetCapturedStdout().find(
                "ERROR: LimitedSizeText::SetScale - Z scale must NOT be zero"),
            std::string::npos);
  // A zero z brings the message but does not stop the change: y becomes the scale and also the new
  // maximum.
  EXPECT_FLOAT_EQ(t->GetScale(), 6);
  EXPECT_FLOAT_EQ(t->GetMaxScale(), 6);
  t->CleanUp();
}

TEST_F(Texts, RebuildsLeaveExactlyOneDisplayUnderTheOwnersNode) {
  ZelPtr<RootWindow> owner = CreateByClassId<RootWindow>(CLSID_RootWindow);
  owner->Initialize();
  ZelPtr<LimitedSizeText> t = MakeText("cccc", 41, 20, 5);
  t->AttachTo(owner->pResource());
  for (int i = 0; i < 100; ++i) {
    // Alternating between 30 and 31 makes neighbouring rounds differ. A display left behind by
    // such a change would show as a second child below.
    t->SetLayer(static_cast<uint8_t>(30 + i % 2));
    t->Rebuild();  // nothing changed: skipped
  }
  EXPECT_EQ(owner->pResource()->GetNumChildren(), 1u);
  // Through the ticker and back.
  t->SetText("cccccccccccccccccccccccccccccc");
  // At the minimum of 5, eight "c" are 40 wide and a ninth passes the limit of 41, so this longer
  // text must go to the ticker.
  ASSERT_TRUE(t->IsScrolling());
  // The ticker draws its left, middle and right parts with a node each, hence three children in
  // place of one.
  EXPECT_EQ(owner->pResource()->GetNumChildren(), 3u);
  // A lower minimum lets the long text shrink until it fits, so the ticker's three nodes must go
  // and a single still text come back.
  t->SetScaleRange(0.5f, 20);
  EXPECT_FALSE(t->IsScrolling());
  EXPECT_EQ(owner->pResource()->GetNumChildren(), 1u);
  t->CleanUp();
  EXPECT_EQ(owner->pResource()->GetNumChildren(), 0u);
  owner->CleanUp();
}

TEST_F(Texts, WithoutAFontThereIsNoDisplayAndTheSettersDoNothing) {
  // The font is taken away before the text is made, so no display exists at any point and each
  // setter below meets a text without one.
  ControlsTest::LoadResources({}, false);
  // Both streams are captured to keep the run quiet. Their contents are dropped, and the test
  // judges by the state alone.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  ZelPtr<LimitedSizeText> t = MakeText("aa", 100, 10, 2);
  t->SetText("cccccccccccccccccccccccccccccccccccccccccccccccc");
  t->SetColour(kBlack);
  t->SetPosition({1, 2, 3});
  t->SetVisible(false);
  t->SetScaleRange(1, 2);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(t->GetTextInstance(), nullptr);
  EXPECT_EQ(t->GetScrollingText(), nullptr);
  EXPECT_EQ(t->GetSize().x, 0);
  t->CleanUp();
}

// ---- Ticker ------------------------------------------------------------------------------

ZelPtr<ScrollingText> MakeTicker(const char* text, float width = 20, float size = 10, float speed = 15) {
  ZelPtr<ScrollingText> t = ScrollingText::Create(text, {0, 0, 0}, kWhite, kBlack, 30, width, size, speed);
  EXPECT_TRUE(t);
  t->Initialize();
  t->PostInitialize();
  return t;
}

// The drawn widths of the three parts at the current step.
float FilledWidth(ScrollingText& t) {
  // The end parts have an x scale of their own, so a character can enter or leave by being
  // squeezed, while the middle part keeps the full text scale. Each scale times the part's width
  // at size 1 is its drawn width, and the three together should equal the slot's width.
  const float left = t.GetLeftNode()->GetScale()->x * t.UnitWidth(t.GetLeftPart());
  const float middle = t.GetTextScaleY() * t.UnitWidth(t.GetMiddlePart());
  const float right = t.GetRightNode()->GetScale()->x * t.UnitWidth(t.GetRightPart());
  return left + middle + right;
}

TEST_F(Texts, TheTickerLoopsThroughItsTextAndFillsItsSlotAtEveryStep) {
  ZelPtr<ScrollingText> t = MakeTicker("abcdab");
  // The loop text holds the text twice with three spaces between, so the same characters come
  // round again every 6 + 3 = 9 positions.
  EXPECT_EQ(t->GetLoopText(), " abcdab   abcdab  ");
  const XString first = t->GetMiddlePart();
  const XString firstLeft = t->GetLeftPart();
  t->GraphicUpdate(1000);
  EXPECT_EQ(t->GetNextUpdate(), 3000u);  // the first pause after Initialize
  uint32_t now = 3000;
  // The loop stops at the first wrap. Its bound of 4000 steps makes a ticker that never wraps fail
  // the count after the loop instead of hanging the run.
  uint32_t wraps = 0, lastPosition = 0;
  // A step is due once its 10 ms have passed: frames 11 ms apart step every time.
  for (int step = 0; step < 4000 && wraps == 0; ++step) {
    now += 11;
    t->GraphicUpdate(now);
    // The next step is counted from the frame that made this one, not from the time it was due, so
    // late frames delay the ticker and are not caught up.
    EXPECT_EQ(t->GetNextUpdate(), now + 10);
    if (t->GetScrollPosition() < lastPosition) ++wraps;
    else
      EXPECT_LE(t->GetScrollPosition(), 8u);
    lastPosition = t->GetScrollPosition();
    if (t->GetScrollPosition() != 0) {
      EXPECT_NEAR(FilledWidth(*t), 20.0f, 0.01f) << step;
    }
  }
  EXPECT_EQ(wraps, 1u);  // 6 characters + 3: positions 0 to 8
  EXPECT_EQ(t->GetScrollPosition(), 0u);
  // The parts after the wrap equal those at the start, so the return to position 0 shows no jump.
  EXPECT_EQ(t->GetLeftPart(), firstLeft);
  EXPECT_EQ(t->GetMiddlePart(), first);
}

TEST_F(Texts, ANewTextOrAMoveRestartsThePause) {
  ZelPtr<ScrollingText> t = MakeTicker("abcdabcd");
  t->GraphicUpdate(100);
  // The first pause lasts 2000 ms, while those after a change last 1000 ms, as 3000 to 4000 shows
  // below.
  EXPECT_EQ(t->GetNextUpdate(), 2100u);
  t->SetText("dcba");
  // Zero means that the pause has not begun. It is timed from the next frame, because the setter
  // itself knows no time.
  EXPECT_EQ(t->GetNextUpdate(), 0u);
  t->GraphicUpdate(3000);
  EXPECT_EQ(t->GetNextUpdate(), 4000u);
  t->SetPosition(0, 0, 0);  // no move
  EXPECT_EQ(t->GetNextUpdate(), 4000u);
  t->SetPosition(5, 0, 0);
  EXPECT_EQ(t->GetNextUpdate(), 0u);
  t->GraphicUpdate(5000);
  EXPECT_EQ(t->GetNextUpdate(), 6000u);
}

TEST_F(Texts, ACharacterWithoutAGlyphKeepsEveryScaleFinite) {
  // The two-byte characters have code 256, just outside the font, so a part can be made of
  // characters without width, and a scale divided by that width would be infinite. The literal is
  // split because "b", "c" and "d" would otherwise be read as further digits of the hex escape.
  ZelPtr<ScrollingText> t = MakeTicker("a\xc4\x80\xc4\x80" "bcd\xc4\x80", 3, 1, 0.4f);
  // Starts past the pause that begins at time 0, so the steps run from the first round.
  uint32_t now = 3000;
  t->GraphicUpdate(0);
  for (int step = 0; step < 200; ++step) {
    now += 10;
    t->GraphicUpdate(now);
    for (XTextInstance* node : {t->GetLeftNode(), t->GetMiddleNode(), t->GetRightNode()})
      EXPECT_TRUE(std::isfinite(node->GetScale()->x)) << step;
  }
}

// ---- Static text -------------------------------------------------------------------------

class StaticTexts : public Texts {
 protected:
  void SetUp() override {
    Texts::SetUp();
    m_Root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    m_Root->Initialize();
  }
  void TearDown() override {
    // The texts made under m_Root go first, then the root they are attached to, and the font last.
    ControlsTest::Tasks()->KillChildren(m_Root.Get());
    m_Root->CleanUp();
    m_Root.Reset();
    Texts::TearDown();
  }
  ZelPtr<StaticText> Make(const char* text, float size, float maxWidth) {
    return StaticText::Create("Label", text, {0, 0, 0}, false, 0, size, 0, maxWidth, m_Root.Get(), 40, false);
  }
  ZelPtr<RootWindow> m_Root;
};

bool Same(const XColor4ub& a, const XColor4ub& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(StaticTexts, AKeyWithoutATextShowsTheKeyInTheFixedColour) {
  ZelPtr<StaticText> t = Make("Prompt.Nothing", 10, 1000);
  ASSERT_NE(t->GetTextNode(), nullptr);
  EXPECT_EQ(t->GetText(), "Prompt.Nothing");
  EXPECT_EQ(t->GetTextNode()->GetText(), "Prompt.Nothing");
  EXPECT_EQ(t->GetTextNode()->GetParent(), m_Root->pResource());
  t->GraphicUpdate(0);
  EXPECT_TRUE(Same(t->GetTextNode()->GetTextColour(), StaticText::kTextColour));
  EXPECT_TRUE(Same(t->GetTextNode()->GetShadowColour(), XColor4ub{0, 0, 0, 255}));
  // Disabling leaves the text colour alone and gives the shadow that same colour. It is checked
  // after another GraphicUpdate.
  t->SetFlag(BaseWindow::kFlagDisabled, true);
  t->GraphicUpdate(20);
  EXPECT_TRUE(Same(t->GetTextNode()->GetShadowColour(), StaticText::kTextColour));
  EXPECT_TRUE(Same(t->GetTextNode()->GetTextColour(), StaticText::kTextColour));
}

TEST_F(StaticTexts, AKeyWithATextShowsTheTextWithNoMarker) {
  constexpr uint8_t kSection = 77;  // the test's own, its texts emptied after it
  // Held to the end of the test, so that both Make and the later SetText look their keys up while
  // a text manager exists.
  ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
  ASSERT_TRUE(texts);
  XDataResourceManager* store = GetDataResourceManager();
  ASSERT_NE(store, nullptr);
  ASSERT_GE(store->AddResource("Prompt.Yes", "Yes", kSection, XDataResourceManager::kFlagAllowChange), 0);
  ZelPtr<StaticText> t = Make("Prompt.Yes", 10, 1000);
  EXPECT_EQ(t->GetText(), "Yes");
  EXPECT_EQ(t->GetTextNode()->GetText(), "Yes");
  t->SetText("Prompt.Nothing");
  EXPECT_EQ(t->GetText(), "Prompt.Nothing");
  store->ClearSection(kSection);
}

TEST_F(StaticTexts, ATooWideTextShrinksToItsLimitButNotBelowSizeTen) {
  // "cccc" is 4 wide: 80 at size 20.
  ZelPtr<StaticText> t = Make("cccc", 20, 60);
  // 20 x 60 / 80 = 15.
  EXPECT_FLOAT_EQ(t->GetTextNode()->GetScale()->y, 15);
  ZelPtr<StaticText> floor = Make("cccc", 20, 4);  // the limit is raised to 10, the size kept at 10
  EXPECT_FLOAT_EQ(floor->GetTextNode()->GetScale()->y, 10);
  // Without the lower bound on the size, the raised limit alone decides: 10 / 4 = 2.5. Refresh is
  // called to fit the text again.
  floor->SetKeepMinimumSize(false);
  floor->Refresh();
  EXPECT_FLOAT_EQ(floor->GetTextNode()->GetScale()->y, 2.5f);
}

TEST_F(StaticTexts, ACallbackMakesAButtonOnABoxAndRemovingItReleasesTheBox) {
  ZelPtr<StaticText> t = Make("aa", 10, 1000);
  t->GraphicUpdate(0);
  EXPECT_EQ(t->GetBox(), nullptr);
  EXPECT_FALSE(t->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  EXPECT_FALSE(t->IsButton());

  // Gives the callback something to point at. Nothing in this test fires it, so the count is not
  // checked.
  struct Receiver {
    int calls = 0;
    void Run() { ++calls; }
  } receiver;
  ZelPtr<FrontEndCallback> callback = GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &receiver);
  t->SetCallback(callback);
  EXPECT_TRUE(t->IsButton());
  // The callback makes the text a button at once, but the box is looked for after the next
  // GraphicUpdate. Removing the callback further down follows the same order.
  t->GraphicUpdate(20);
  ASSERT_NE(t->GetBox(), nullptr);
  EXPECT_TRUE(t->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  // No window size: the box takes the measured width and the text size.
  EXPECT_FLOAT_EQ(t->GetBox()->GetSize().x, std::max(5.0f, t->GetMeasuredWidth()));
  EXPECT_FLOAT_EQ(t->GetBox()->GetSize().y, 10);
  EXPECT_EQ(t->GetBox()->GetStyle(), 6);

  // A sized button fits its text to its height.
  t->SetSize(200, 36);
  t->GraphicUpdate(40);
  EXPECT_FLOAT_EQ(t->GetTextNode()->GetScale()->y, 20);
  EXPECT_FLOAT_EQ(t->GetBox()->GetSize().x, 200);

  t->SetCallback(ZelPtr<FrontEndCallback>());
  t->GraphicUpdate(60);
  EXPECT_EQ(t->GetBox(), nullptr);
}

}  // namespace
