// The sprite decorations of the legacy rows, read from the sprite set they write: the option
// arrows' press timers, breathing and nine-slice box, the icon row's layout, press and pulse,
// and the highlight frame's least width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LegacyMenuFixture.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

class Decorations : public LegacyTest::LegacyMenu {
 protected:
  static ZelPtr<XSpriteSetInstance> Sprites(const char* name) {
    IXResourceInstance* made = nullptr;
    EXPECT_GE(GrmCreateInstance(name, &made, 28, 0), 0);
    ZelPtr<XSpriteSetInstance> out(static_cast<XSpriteSetInstance*>(made));
    if (made) made->Release();
    return out;
  }
  int Highlights() const {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "Misc/fehighlight"));
  }
};

constexpr XColor4ub kWhite{255, 255, 255, 255};

TEST_F(Decorations, AReleasedArrowStaysPushedOutFor150MsThenReturnsAndBreathes) {
  ZelPtr<XSpriteSetInstance> sprites = Sprites("MenuOptionArrows");
  ASSERT_TRUE(sprites);
  OptionArrowStrip strip(sprites.Get(), {-50, 0, 0}, {50, 0, 0}, false, true);
  EXPECT_EQ(sprites->GetNumSprites(), 20u);
  ASSERT_EQ(sprites->GetNumFrames(), 20u);
  // Frame 0 is the arrow rectangle (1, 78, 25, 37) of the 128-texel texture; frame 11 the top
  // row upside down.
  EXPECT_FLOAT_EQ(sprites->GetFrameCoords()[0].x, 1 / 128.0f);
  EXPECT_FLOAT_EQ(sprites->GetFrameCoords()[0].y, (128 - 78 - 37) / 128.0f);
  EXPECT_FLOAT_EQ(sprites->GetFrameSizes()[11].y, -9 / 128.0f);

  const float h = 18;  // height 20 less 2
  const float pushed = -50 - 0.5f * OptionArrowStrip::kArrowAspect * h;
  strip.Update(1000, kWhite, true, 20);
  strip.SetPressed(true, false, false);
  strip.SetPressed(false, false, false);
  EXPECT_EQ(strip.GetLeftTimer(), 150u);
  struct Step {
    uint32_t time;
    float x;
    uint32_t timer;
  };
  for (const Step& step : {Step{1100, pushed, 50}, Step{1140, pushed, 10}, Step{1160, -50, 0}}) {
    SCOPED_TRACE(step.time);
    strip.Update(step.time, kWhite, true, 20);
    EXPECT_FLOAT_EQ(sprites->GetPositions()[0].x, step.x);
    EXPECT_EQ(strip.GetLeftTimer(), step.timer);
  }
  // Back at the anchor, both arrows breathe again.
  strip.Update(1180, kWhite, true, 20);
  const float breathing = h + std::cos(1180 / 150.0f);
  EXPECT_FLOAT_EQ(sprites->GetSizes()[0].y, breathing);
  EXPECT_FLOAT_EQ(sprites->GetSizes()[1].y, breathing);
  EXPECT_FLOAT_EQ(sprites->GetSizes()[0].x, -OptionArrowStrip::kArrowAspect * breathing);

  // The first update of a new strip counts no time: its timers do not run down on it.
  OptionArrowStrip fresh(sprites.Get(), {-50, 0, 0}, {50, 0, 0}, false, true);
  fresh.SetPressed(true, false, false);
  fresh.SetPressed(false, false, false);
  fresh.Update(90000, kWhite, true, 20);
  EXPECT_EQ(fresh.GetLeftTimer(), 150u);
}

TEST_F(Decorations, TheBoxIsDrawnAtFullTexelSizeFromHeight37AndADisabledStripIsDimAndStill) {
  ZelPtr<XSpriteSetInstance> sprites = Sprites("MenuOptionArrows");
  ASSERT_TRUE(sprites);
  struct Case {
    float height;  // the box is 1.8 x this high
    float cornerHalf;
  };
  for (const Case& c : {Case{25, 4.5f}, Case{37 / 1.8f, 4.5f}, Case{10, 4.5f * 18 / 37}}) {
    SCOPED_TRACE(c.height);
    OptionArrowStrip strip(sprites.Get(), {-60, 0, 0}, {60, 0, 0}, true, true);
    strip.Update(1000, kWhite, false, c.height);
    const XVector2f* sizes = sprites->GetSizes();
    EXPECT_NEAR(sizes[2].x, c.cornerHalf, 1e-4);  // the top left corner
    EXPECT_NEAR(sizes[2].y, c.cornerHalf, 1e-4);
    // The nine pieces meet without a gap: the corners' and the middle's widths make the box.
    const XCoord3f* p = sprites->GetPositions();
    EXPECT_NEAR(p[3].x - sizes[3].x, p[2].x + sizes[2].x, 1e-4);
    EXPECT_NEAR(p[4].x - sizes[4].x, p[3].x + sizes[3].x, 1e-4);
    EXPECT_NEAR(p[5].y + sizes[5].y, p[2].y - sizes[2].y, 1e-4);
    EXPECT_NEAR(p[8].y + sizes[8].y, p[5].y - sizes[5].y, 1e-4);
  }
  // Disabled: arrows and box at alpha 100, neither breathing.
  OptionArrowStrip strip(sprites.Get(), {-60, 0, 0}, {60, 0, 0}, true, true);
  strip.Update(1234, kWhite, false, 20);
  EXPECT_EQ(sprites->GetColors()[0].a, 100);
  EXPECT_EQ(sprites->GetColors()[1].a, 100);
  EXPECT_EQ(sprites->GetColors()[2].a, 100);
  EXPECT_FLOAT_EQ(sprites->GetSizes()[1].y, 18);
  const float boxHeight = 1.8f * 20;
  EXPECT_FLOAT_EQ(sprites->GetPositions()[2].y + sprites->GetSizes()[2].y, boxHeight / 2);
  // Only the normal look shows.
  const uint8_t* on = sprites->GetEnables();
  EXPECT_TRUE(on[0] && on[1] && on[2] && on[10]);
  EXPECT_FALSE(on[11] || on[19]);
}

TEST_F(Decorations, AnIconRowLaysOutItsKindsPressesOnceAndPulsesOnlyWhenOpaque) {
  ZelPtr<XSpriteSetInstance> sprites = Sprites("MenuIcons");
  ASSERT_TRUE(sprites);
  struct Case {
    uint32_t kind;
    float x[3];
  };
  for (const Case& c : {Case{0, {110, 100, 90}}, Case{6, {90, 103, 116}}}) {
    SCOPED_TRACE(c.kind);
    MenuIconRow row(sprites.Get(), {100, 5, 0}, 20, c.kind, false, 3, 3);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(sprites->GetPositions()[i].x, c.x[i]);
    EXPECT_FLOAT_EQ(sprites->GetPositions()[2].y, 5);
    EXPECT_FLOAT_EQ(sprites->GetSizes()[0].y, 17);
  }
  // One icon sits on the position; kind 0 is the bin's rectangle.
  MenuIconRow one(sprites.Get(), {40, 0, 0}, 20, 0, true, 1, 1);
  EXPECT_FLOAT_EQ(sprites->GetPositions()[0].x, 40);
  EXPECT_FLOAT_EQ(sprites->GetFrameCoords()[0].x, 44 / 128.0f);
  EXPECT_FLOAT_EQ(sprites->GetFrameSizes()[0].x, 35 / 128.0f);

  // Pressed twice within two updates: one sound, the shrink restarted.
  one.Press();
  one.Press();
  EXPECT_EQ(Highlights(), 1);
  EXPECT_FLOAT_EQ(one.Update(1000, kWhite, 20), 16);
  EXPECT_FLOAT_EQ(one.Update(1020, kWhite, 20), 16);
  EXPECT_FLOAT_EQ(one.Update(1040, kWhite, 20), 20 + 0.6f * std::cos(1040 / 150.0f));
  one.Press();
  EXPECT_EQ(Highlights(), 2);
  // A colour not opaque neither pulses nor counts the press down.
  const XColor4ub dim{255, 255, 255, 100};
  EXPECT_FLOAT_EQ(one.Update(1060, dim, 20), 20);
  EXPECT_EQ(one.GetPressCountdown(), 2);
  EXPECT_EQ(sprites->GetColors()[0].a, 100);
}

TEST_F(Decorations, AHighlightFrameIsNeverNarrowerThan31) {
  ZelPtr<XSpriteSetInstance> sprites = Sprites("MenuIcons");
  ASSERT_TRUE(sprites);
  for (const float w : {10.0f, 31.0f, 80.0f}) {
    SCOPED_TRACE(w);
    MenuHighlightFrame frame(sprites.Get(), {0, 0, 0}, {w, 31}, true, false, false);
    const XCoord3f* p = sprites->GetPositions();
    const XVector2f* s = sprites->GetSizes();
    const float drawn = std::max(w, 31.0f);
    EXPECT_FLOAT_EQ(p[0].x - s[0].x, -drawn / 2);
    EXPECT_FLOAT_EQ(p[2].x + s[2].x, drawn / 2);
    EXPECT_FLOAT_EQ(p[0].y + s[0].y, 15.5f);
    EXPECT_FLOAT_EQ(p[6].y - s[6].y, -15.5f);
  }
  // Pressed, the pressed layer shows for three layouts.
  MenuHighlightFrame frame(sprites.Get(), {0, 0, 0}, {50, 31}, true, true, false);
  EXPECT_EQ(sprites->GetNumSprites(), 27u);
  frame.Press();
  for (int i = 0; i < 3; ++i) {
    frame.Layout({0, 0, 0}, {50, 31}, true, false);
    EXPECT_TRUE(sprites->GetEnables()[9]);
    EXPECT_FALSE(sprites->GetEnables()[0]);
  }
  frame.Layout({0, 0, 0}, {50, 31}, true, false);
  EXPECT_FALSE(sprites->GetEnables()[9]);
  EXPECT_TRUE(sprites->GetEnables()[0] && sprites->GetEnables()[18]);
}

}  // namespace
