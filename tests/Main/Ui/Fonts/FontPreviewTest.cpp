// The "Font Page" preview on llvmpipe through SDL's off-screen driver (EGL): switched on, the
// next frame uploads the page once and again after each new glyph, and draws it as a quad of
// page × min(1, display height / page) in the top-left corner showing the page's texels;
// switched off, nothing is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "FontManagerFixture.h"
#include "Support/OffscreenGl.h"
#include "XSOGL/Xgl.h"

namespace FontTest {
namespace {

constexpr int kWidth = 480, kHeight = 320;

// The window's pixels after a cleared frame with the preview drawn (rows bottom first, RGBA).
std::vector<uint8_t> PreviewFrame(FontManager* fm) {
  const XglTable& gl = Xgl();
  gl.Viewport(0, 0, kWidth, kHeight);
  gl.ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  XglDisable(kXglBlend);
  fm->DrawDebug();
  gl.Finish();
  std::vector<uint8_t> pixels(size_t{kWidth} * kHeight * 4);
  gl.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

TEST_F(FontManagerTest, ThePagePreviewUploadsOnlyWhatChangedAndShowsThePageInTheCorner) {
  static VunksTest::OffscreenGl gl;
  ASSERT_TRUE(gl.Open(kWidth, kHeight)) << gl.Error();
  Start(kWidth, kHeight);  // 32-pixel cells on a 512 page: the quad is 320 × 320
  fm->AddChar(u'M', nullptr);
  // Off: nothing drawn, nothing uploaded.
  const uint64_t uploads = fm->GetPreviewUploads();
  std::vector<uint8_t> frame = PreviewFrame(fm);
  EXPECT_EQ(fm->GetPreviewUploads(), uploads);
  for (size_t i = 0; i < frame.size(); i += 4) ASSERT_EQ(frame[i + 2], 255) << "drawn with the preview off";
  // On: one upload, then none until a new glyph.
  fm->TogglePagePreview();
  frame = PreviewFrame(fm);
  EXPECT_EQ(fm->GetPreviewUploads(), uploads + 1);
  PreviewFrame(fm);
  EXPECT_EQ(fm->GetPreviewUploads(), uploads + 1);
  fm->AddChar(u'W', nullptr);
  PreviewFrame(fm);
  EXPECT_EQ(fm->GetPreviewUploads(), uploads + 2);
  fm->AddChar(u'M', nullptr);  // present: nothing new
  frame = PreviewFrame(fm);
  EXPECT_EQ(fm->GetPreviewUploads(), uploads + 2);
  // The quad: 320 × 320 from the top-left corner, the page's texels at the scale (the frame's
  // rows bottom first, the page's too).
  const float f = 320.0f / 512.0f;
  auto at = [&](int x, int y) { return &frame[(size_t(y) * kWidth + size_t(x)) * 4]; };
  EXPECT_EQ(at(330, 100)[2], 255);  // right of the quad: the clear colour
  EXPECT_EQ(at(100, 300)[2], 0);    // inside it over an empty cell: the page's clear texels
  const GlyphRecord* m = Holding(u'M');
  ASSERT_NE(m, nullptr);
  int matched = 0, inked = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint32_t px = static_cast<uint32_t>((x + 0.5f) / f), py = static_cast<uint32_t>((y + 0.5f) / f);
      if (px < CellColumn(m->cell) || px >= CellColumn(m->cell) + 32) continue;
      const uint32_t row = py;  // page row, bottom first, of frame row y (the quad's top is the frame's)
      if (row < CellRow(m->cell) || row >= CellRow(m->cell) + 32) continue;
      const uint8_t* texel = Pixel(px, row);
      if (texel[0] < 200) continue;
      ++inked;
      const uint8_t* seen = at(x, y);
      if (seen[0] > 120 && seen[1] > 120) ++matched;
    }
  ASSERT_GT(inked, 20);
  EXPECT_GT(matched, inked * 3 / 4);
  // Off again: nothing drawn.
  fm->TogglePagePreview();
  frame = PreviewFrame(fm);
  for (size_t i = 0; i < frame.size(); i += 4) ASSERT_EQ(frame[i + 2], 255) << "drawn with the preview off";
}

}  // namespace
}  // namespace FontTest
