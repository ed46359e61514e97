// The debug text overlay: its lines, its font cells, a missing font image, the print buffer's
// bound, and the frame emptying its text.
#include <gtest/gtest.h>

#include <string>

#include "XRender/XDebugOverlay.h"
#include "XRenderFixture.h"

namespace XRenderTest {
namespace {

TEST(XDebugOverlayTest, LinesGoDownTwelvePointsEachAndEmptyLinesOnlyMove) {
  XDebugOverlay overlay;
  overlay.Create("no-such-font.tga");
  *overlay.GetStream() << "A\n\nB";
  // The empty middle line makes no entry but still takes its 12 points, so B, the third line,
  // lands at 2 * 12 = 24.
  overlay.FillScreenText();
  XScreenText* text = overlay.GetScreenText();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->m_Text.GetCount(), 2u);
  EXPECT_STREQ(text->m_Text[0].GetText(), "A");
  EXPECT_STREQ(text->m_Text[1].GetText(), "B");
  EXPECT_EQ(text->m_Position[0].y, 0);
  EXPECT_EQ(text->m_Position[1].y, 24);
  EXPECT_EQ(text->m_Position[1].x, 0);
  EXPECT_EQ(text->m_FontSize[1], 12);
  EXPECT_EQ(text->m_Color[0].r, 1.0f);
  EXPECT_EQ(text->m_Color[0].b, 0.5f);
  EXPECT_EQ(text->m_Color[0].a, 0.5f);
  // A zero byte ends a line too.
  overlay.Clear();
  EXPECT_EQ(text->m_Text.GetCount(), 0u);
  const char bytes[] = {'x', '\0', 'y'};
  // Written to the inner stream with an explicit length, because a C string would end at the zero
  // byte.
  overlay.GetStream()->GetStream()->Write(bytes, 3, nullptr);
  overlay.FillScreenText();
  ASSERT_EQ(text->m_Text.GetCount(), 2u);
  EXPECT_EQ(text->m_Position[1].y, 12);
}

TEST(XDebugOverlayTest, AMissingFontImageGivesAWorkingStreamThatDrawsNothing) {
  XDebugOverlay overlay;
  overlay.Create("no-such-font.tga");
  ASSERT_NE(overlay.GetShape(), nullptr);
  EXPECT_EQ(overlay.GetShape()->GetGeometry(), nullptr);
  EXPECT_EQ(overlay.GetShape()->GetShader(), nullptr);
  EXPECT_STREQ(overlay.GetShape()->GetName().GetText(), "");
  *overlay.GetStream() << "text";
  EXPECT_EQ(overlay.GetTextSize(), 4u);
  // Even with no geometry or shader to draw, and no draw action given, Draw still has to empty the
  // text, or it would pile up from frame to frame.
  overlay.Draw(nullptr);
  EXPECT_EQ(overlay.GetTextSize(), 0u);
  EXPECT_EQ(overlay.GetScreenText()->m_Text.GetCount(), 0u);
}

TEST(XDebugOverlayTest, The256PixelFontImageHas256CellsFromTheTopLeft) {
  XDebugOverlay overlay;
  overlay.Create(nullptr);
  XTexFont* font = overlay.GetFont();
  ASSERT_NE(font, nullptr);
  // Cells are 16 pixels square, so 256 / 16 gives 16 rows of 16, each cell 1/16 = 0.0625 wide.
  // Texture y runs upwards: the top row starts at 1 - 0.0625 = 0.9375 and the last at 0.
  XDebugOverlay::LayOutCells(font, 256, 256);
  ASSERT_EQ(font->m_CharCoords.GetCount(), 256u);
  ASSERT_EQ(font->m_CharSizes.GetCount(), 256u);
  EXPECT_EQ(font->m_CharCoords[0].x, 0);
  EXPECT_EQ(font->m_CharCoords[0].y, 0.9375f);
  EXPECT_EQ(font->m_CharCoords[15].x, 0.9375f);
  EXPECT_EQ(font->m_CharCoords[16].y, 0.875f);
  EXPECT_EQ(font->m_CharCoords[255].y, 0);
  EXPECT_EQ(font->m_CharSizes[0].x, 0.0625f);
  EXPECT_EQ(font->m_CharSizes[0].y, 0.0625f);
  // A 40 x 20 image: two cells in one row.
  XDebugOverlay::LayOutCells(font, 40, 20);
  // Only whole cells count: 40 / 16 gives two across and 20 / 16 one down. The second cell starts
  // at 16 / 40 = 0.4, and its lower edge is at 1 - 16 / 20 = 0.2.
  ASSERT_EQ(font->m_CharCoords.GetCount(), 2u);
  EXPECT_FLOAT_EQ(font->m_CharCoords[1].x, 0.4f);
  EXPECT_FLOAT_EQ(font->m_CharCoords[1].y, 0.2f);
}

TEST(XDebugOverlayTest, APrintLongerThanThePrintBufferIsCutAtIt) {
  XDebugOverlay overlay;
  const std::string longText(3000, 'z');
  overlay.Print("%s", longText.c_str());
  // One byte of the buffer goes to the terminating zero.
  EXPECT_EQ(overlay.GetTextSize(), XDebugOverlay::kPrintBufferSize - 1);
  overlay.Print("cull: %5d draw: %5d wait: %5d  tri#: %5d\n", 0, 0, 0, 12);
  // The second print is appended whole: 28 characters of text and line end, plus four numbers
  // padded to five characters, make 48, and the fifth blank of the last label makes 49.
  EXPECT_EQ(overlay.GetTextSize(), XDebugOverlay::kPrintBufferSize - 1 + 49);
}

class XRenderOverlayFrame : public RenderTest {};

TEST_F(XRenderOverlayFrame, TheFrameEmptiesTheOverlayTextOnOrOff) {
  MakeManager();
  rm->SetSceneCount(91);
  XTextStream* stream = rm->CreateOverlayWithFont("no-such-font.tga");
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(rm->GetRenderFlags() & XOpenGLRenderManager::kFlagOverlay);
  // The overlay is switched off on the second turn, but the text must still go, so that writers
  // can keep printing while it is hidden.
  for (const bool on : {true, false}) {
    rm->SetOverlayEnable(on);
    *stream << "frame text";
    EXPECT_EQ(rm->GetOverlay()->GetTextSize(), 10u);
    rm->RenderFrame(20, true);
    EXPECT_EQ(rm->GetOverlay()->GetTextSize(), 0u);
  }
  // A new overlay replaces the old one and its stream.
  XTextStream* again = rm->CreateOverlayWithFont(nullptr);
  EXPECT_NE(again, nullptr);
}

}  // namespace
}  // namespace XRenderTest
