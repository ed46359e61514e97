// The font manager: the tier rule, the page geometry and gradient, placing with replacement by
// age and pinning, the rasterised glyphs (gradient fill, outline, ink measure, kerning profiles),
// image glyphs and their registry, the font found through the alias file, the rebuild across
// tiers, and the engine interface's slots reaching it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FontManagerFixture.h"
#include "VunksVUD/Ui/Q7_GradeGridItem.h"
#include "XrmTemplates.h"
#include "Support/LogCapture.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/GlyphRasteriser.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XFontManager.h"

namespace FontTest {
namespace {

std::vector<uint16_t> Codes(const char16_t* text) {
  std::vector<uint16_t> codes;
  for (const char16_t* c = text; *c; ++c) codes.push_back(static_cast<uint16_t>(*c));
  codes.push_back(0);
  return codes;
}

template <typename Visit>
void ForEachPreload(Visit visit) {
  for (uint16_t code = 33; code <= 125; ++code) visit(code);
  for (uint16_t code = 161; code <= 254; ++code) visit(code);
}

// ---- Tiers and geometry -------------------------------------------------------------------------

TEST(FontTierTest, TheLargerDisplaySideChoosesTheCellAndPage) {
  const struct {
    float width, height;
    uint16_t cell, page;
  } cases[] = {
      {1920, 1080, 128, 2048}, {1024, 768, 64, 1024}, {480, 320, 32, 512}, {150, 100, 16, 256},
      {2560, 1440, 256, 4096}, {0, 0, 32, 512},  // no display size yet: 480 wide
      {1279, 1279, 64, 1024},  {320, 1280, 128, 2048},
  };
  for (const auto& c : cases) {
    const uint32_t tier = FontManager::TierFor(c.width, c.height);
    EXPECT_EQ(FontManager::TierCellSize(tier), c.cell) << c.width << " x " << c.height;
    EXPECT_EQ(FontManager::TierPageSize(tier), c.page) << c.width << " x " << c.height;
    EXPECT_EQ(FontManager::TierPageSize(tier) / FontManager::TierCellSize(tier), 16);
  }
}

TEST_F(FontManagerTest, TheHeadlessDisplayGetsSixtyFourPixelCellsOnAPageImageOf1024) {
  Start(1024, 768);
  EXPECT_EQ(fm->GetCellSize(), 64);
  EXPECT_EQ(fm->GetPageSize(), 1024);
  EXPECT_EQ(fm->GetGlyphCount(), 256);
  EXPECT_EQ(fm->GetPageImage()->GetWidth(), 1024);
  EXPECT_EQ(fm->GetPageImage()->GetHeight(), 1024);
  EXPECT_GE(fm->GetPageImage()->m_Data.GetCount(), 1024u * 1024u * 4u);
  EXPECT_EQ(page->m_CharCoords.GetCount(), 256u);
  EXPECT_EQ(page->m_CharSizes.GetCount(), 256u);
  EXPECT_EQ(page->m_CharKernLeft.GetCount(), 512u);
  EXPECT_EQ(page->m_CharKernRight.GetCount(), 512u);
}

TEST_F(FontManagerTest, GeometryFollowsTheCellAtEveryTier) {
  Start(480, 320);
  for (uint32_t r = 0; r < 16; ++r)
    for (uint32_t c = 0; c < 16; ++c) {
      const XCoord2f& at = page->m_CharCoords[r * 16 + c];
      EXPECT_FLOAT_EQ(at.x, c * 32.0f / 512.0f);
      EXPECT_FLOAT_EQ(at.y, r * 32.0f / 512.0f);
    }
  // The gradient of a 32-pixel cell.
  const struct {
    uint32_t row;
    uint8_t r, g, b;
  } stops[] = {{0, 255, 255, 255}, {8, 244, 244, 249}, {16, 234, 234, 244},
               {23, 180, 180, 201}, {30, 127, 127, 158}, {31, 127, 127, 158}};
  for (const auto& s : stops) {
    const uint8_t* e = fm->GetGradient(s.row);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e[0], s.r) << s.row;
    EXPECT_EQ(e[1], s.g) << s.row;
    EXPECT_EQ(e[2], s.b) << s.row;
  }
  for (uint32_t row = 0; row < 32; ++row) EXPECT_EQ(fm->GetGradient(row)[3], 255);
  EXPECT_EQ(fm->GetGradient(32), nullptr);
  // Pads and the kerning step at every tier.
  for (float side : {150.0f, 480.0f, 1024.0f, 1920.0f, 2560.0f}) {
    fm->Cleanup();
    SetDisplayWidth(side);
    fm->Initialise(font);
    const int32_t cell = fm->GetCellSize();
    EXPECT_EQ(fm->GetLeftPad(), std::max(1, static_cast<int32_t>(0.05f * cell))) << cell;
    EXPECT_EQ(fm->GetTopPad(), static_cast<int32_t>(-0.05f * cell)) << cell;
    EXPECT_FLOAT_EQ(fm->GetKerningStep(),
                    (static_cast<float>(static_cast<int32_t>(0.04f * cell)) + 0.5f) / fm->GetPageSize());
  }
}

// ---- The page layout ----------------------------------------------------------------------------

TEST_F(FontManagerTest, EachCellCoversItsRowsBottomFirstAndApostropheAndFullStopSitAsDisplayed) {
  Start(480, 320);
  uint32_t apostropheLowest = 0;
  fm->AddChar(u'\'', nullptr);
  fm->AddChar(u'.', nullptr);
  for (uint16_t code : {uint16_t(u'\''), uint16_t(u'.')}) {
    const GlyphRecord* g = Holding(code);
    ASSERT_NE(g, nullptr);
    const uint32_t row = CellRow(g->cell), column = CellColumn(g->cell);
    uint32_t lowest = 99, highest = 0;  // cell rows from the bottom as displayed
    for (uint32_t y = 0; y < 32; ++y)
      for (uint32_t x = 0; x < 32; ++x)
        if (Pixel(column + x, row + y)[3] != 0) lowest = std::min(lowest, y), highest = std::max(highest, y);
    ASSERT_LE(lowest, highest) << code;
    if (code == u'\'') {
      EXPECT_GE(lowest, 16u);  // the upper half only
      apostropheLowest = lowest;
    } else {
      // On the baseline: down into the lower third, wholly below the apostrophe.
      EXPECT_LT(lowest, 11u);
      EXPECT_LT(highest, apostropheLowest);
    }
  }
}

TEST_F(FontManagerTest, EveryPreloadGlyphDrawnAloneStaysInsideItsCellAtEveryTier) {
  Start(150, 100);
  for (float side : {150.0f, 480.0f, 1024.0f, 1920.0f, 2560.0f}) {
    fm->Cleanup();
    SetDisplayWidth(side);
    fm->Initialise(font);
    const size_t bytes = size_t{fm->GetPageSize()} * fm->GetPageSize() * 4;
    const std::vector<uint8_t> zero(bytes, 0);
    std::vector<uint8_t> copy;
    ForEachPreload([&](uint16_t code) {
      ClearPage();
      fm->AddChar(code, nullptr);
      const GlyphRecord* g = Holding(code);
      ASSERT_NE(g, nullptr);
      // Blank the cell: nothing else may be left.
      copy.assign(fm->GetPageImage()->GetLevel(0), fm->GetPageImage()->GetLevel(0) + bytes);
      const uint32_t row = CellRow(g->cell), column = CellColumn(g->cell), c = fm->GetCellSize();
      for (uint32_t y = row; y < row + c; ++y)
        std::memset(copy.data() + (size_t{y} * fm->GetPageSize() + column) * 4, 0, size_t{c} * 4);
      EXPECT_EQ(std::memcmp(copy.data(), zero.data(), bytes), 0) << "code " << code << " cell " << c;
    });
  }
}

// A new glyph has only its cell's rows sent to the texture, not the page: the rows it marks
// hold every byte that changed, so sending them leaves the texture as a whole upload would.
TEST_F(FontManagerTest, ANewGlyphMarksOnlyItsCellsRowsForUpload) {
  Start(480, 320);
  for (float side : {480.0f, 2560.0f}) {
    fm->Cleanup();
    SetDisplayWidth(side);
    fm->Initialise(font);
    XImage* image = fm->GetPageImage();
    uint32_t first = 0, count = 0;
    EXPECT_TRUE(image->IsChanged());
    EXPECT_FALSE(image->GetChangedRows(&first, &count)) << side << ": a new page is sent whole";
    const std::vector<uint16_t> text = Codes(u"Hi");
    fm->AddText(text.data());
    const size_t bytes = size_t{fm->GetPageSize()} * fm->GetPageSize() * 4;
    const uint32_t rowBytes = fm->GetPageSize() * 4;
    for (const std::u16string& added : {std::u16string(u"\u4E2D"), std::u16string(u"\u0101\u4E8C")}) {
      image->MarkSent();
      const std::vector<uint8_t> before(image->GetLevel(0), image->GetLevel(0) + bytes);
      const std::vector<uint16_t> codes = Codes(added.c_str());
      fm->AddText(codes.data());
      ASSERT_TRUE(image->GetChangedRows(&first, &count)) << side;
      // The rows marked run from the lowest to the highest cell drawn.
      uint32_t low = UINT32_MAX, high = 0;
      for (char16_t code : added) {
        const GlyphRecord* g = Holding(static_cast<uint16_t>(code));
        ASSERT_NE(g, nullptr);
        low = std::min(low, CellRow(g->cell));
        high = std::max(high, CellRow(g->cell) + fm->GetCellSize());
      }
      EXPECT_EQ(first, low) << side;
      EXPECT_EQ(count, high - low) << side;
      EXPECT_LT(size_t{count} * rowBytes, bytes / 4) << side << ": a small part of the page";
      const uint8_t* after = image->GetLevel(0);
      for (uint32_t y = 0; y < fm->GetPageSize(); ++y) {
        if (y >= first && y < first + count) continue;
        ASSERT_EQ(std::memcmp(before.data() + size_t{y} * rowBytes, after + size_t{y} * rowBytes, rowBytes), 0)
            << side << ": row " << y << " changed outside the rows marked";
      }
    }
  }
}

// ---- Placing ------------------------------------------------------------------------------------

TEST_F(FontManagerTest, TheFirstTextPlacesItsCodesAndThePreloadButNoControlCodesNorFFFF) {
  Start(480, 320);
  const std::vector<uint16_t> text = {u'\x1F', 0x4E2D, 0xFFFE, 0xFFFF, 0x0101, 0};
  fm->AddText(text.data());
  EXPECT_EQ(Holding(0x1F), nullptr);
  EXPECT_EQ(Holding(0xFFFF), nullptr);
  EXPECT_EQ(fm->GetCharacterMap()[0xFFFF], 0);
  for (uint16_t code : {uint16_t(0x4E2D), uint16_t(0xFFFE), uint16_t(0x0101)}) EXPECT_NE(Holding(code), nullptr) << code;
  uint32_t preload = 0;
  ForEachPreload([&](uint16_t code) { preload += Holding(code) != nullptr; });
  EXPECT_EQ(preload, 187u);
  // The map names the record holding each code.
  ForEachPreload([&](uint16_t code) { EXPECT_EQ(fm->GetGlyphForCharacter(code)->character, code); });
  // A present code is not drawn again and keeps its age; a second text preloads nothing more.
  fm->AgeChars();
  const uint64_t drawn = fm->GetGlyphsDrawn();
  const std::vector<uint16_t> again = Codes(u"AB");
  fm->AddText(again.data());
  EXPECT_EQ(fm->GetGlyphsDrawn(), drawn);
  EXPECT_EQ(Holding(u'A')->age, 1u);
}

// A page filled anew after a cleanup copies the glyphs drawn before at the same geometry: every
// glyph, in whatever cell it now lands, has the pixels, measures, kerning and page entries that
// drawing it gave.
TEST_F(FontManagerTest, APageFilledAgainAfterACleanupHoldsTheGlyphsAsDrawn) {
  struct Cell {
    std::vector<uint8_t> pixels;
    float width, height, u, v;
    XVector2f size;
    XCoord2f coord;
    uint8_t left[2], right[2];
  };
  const auto cells = [&] {
    std::map<uint16_t, Cell> out;
    const uint32_t n = fm->GetCellSize();
    for (uint32_t i = 0; i < fm->GetGlyphCount(); ++i) {
      const GlyphRecord* g = fm->GetGlyph(i);
      if (!g->character) continue;
      Cell c{{}, g->width, g->height, g->u, g->v, page->m_CharSizes[g->cell], page->m_CharCoords[g->cell], {}, {}};
      for (uint32_t y = 0; y < n; ++y)
        for (uint32_t x = 0; x < n; ++x) {
          const uint8_t* p = Pixel(CellColumn(g->cell) + x, CellRow(g->cell) + y);
          c.pixels.insert(c.pixels.end(), p, p + 4);
        }
      for (uint32_t b = 0; b < 2; ++b) {
        c.left[b] = page->m_CharKernLeft[g->cell * 2 + b];
        c.right[b] = page->m_CharKernRight[g->cell * 2 + b];
      }
      out[g->character] = c;
    }
    return out;
  };
  Start(480, 320);
  const std::vector<uint16_t> first = Codes(u"Vunks AV");
  fm->AddText(first.data());
  const std::map<uint16_t, Cell> drawn = cells();
  ASSERT_GE(drawn.size(), 187u);
  // Again in another order, so that the glyphs land in other cells.
  fm->Cleanup();
  fm->Initialise(font);
  ASSERT_TRUE(fm->IsInitialised());
  const std::vector<uint16_t> second = Codes(u"VA skun");
  fm->AddText(second.data());
  const std::map<uint16_t, Cell> copied = cells();
  ASSERT_EQ(copied.size(), drawn.size());
  uint32_t moved = 0;
  for (const auto& [code, was] : drawn) {
    const auto it = copied.find(code);
    ASSERT_NE(it, copied.end()) << code;
    const Cell& now = it->second;
    EXPECT_EQ(now.pixels, was.pixels) << code;
    EXPECT_EQ(now.width, was.width) << code;
    EXPECT_EQ(now.height, was.height) << code;
    EXPECT_EQ(now.size.x, was.size.x) << code;
    EXPECT_EQ(now.size.y, was.size.y) << code;
    // The page's texture place: the cell's origin plus the same ink offset.
    EXPECT_FLOAT_EQ(now.coord.x - now.u, was.coord.x - was.u) << code;
    EXPECT_FLOAT_EQ(now.coord.y - now.v, was.coord.y - was.v) << code;
    EXPECT_EQ(std::vector<uint8_t>(now.left, now.left + 2), std::vector<uint8_t>(was.left, was.left + 2)) << code;
    EXPECT_EQ(std::vector<uint8_t>(now.right, now.right + 2), std::vector<uint8_t>(was.right, was.right + 2)) << code;
    moved += now.u != was.u || now.v != was.v;
  }
  EXPECT_GT(moved, 0u);
}

TEST_F(FontManagerTest, AFullPageGivesUpItsFirstOldestUnpinnedRecord) {
  Start(480, 320);
  // Fill all 256 cells, then set the ages.
  for (uint16_t code = 0x4E00; code < 0x4E00 + 256; ++code) fm->AddChar(code, nullptr);
  ASSERT_EQ(Holding(0x4E00 + 255)->cell, 255);
  auto setAges = [&](std::vector<uint32_t> ages) {
    // Ages are reached through the interface: everything drawn (0), then aged.
    std::vector<uint16_t> all(256);
    for (uint16_t i = 0; i < 256; ++i) all[i] = i;
    fm->MarkCharsUsed(all.data(), 256);
    const uint32_t most = *std::max_element(ages.begin(), ages.end());
    for (uint32_t step = 0; step < most; ++step) {
      fm->AgeChars();
      std::vector<uint16_t> young;
      for (uint16_t i = 0; i < ages.size(); ++i)
        if (ages[i] + step + 1 <= most) young.push_back(i);
      fm->MarkCharsUsed(young.data(), static_cast<uint32_t>(young.size()));
    }
  };
  std::vector<uint32_t> ages(256, 0);
  ages[0] = 5, ages[1] = 9, ages[2] = 9, ages[3] = 2;
  setAges(ages);
  ASSERT_EQ(fm->GetGlyph(1)->age, 9u);
  ASSERT_EQ(fm->GetGlyph(0)->age, 5u);
  fm->AddChar(0x5000, nullptr);
  EXPECT_EQ(Holding(0x5000)->cell, 1);
  // Every record drawn since the last update: the last record goes.
  setAges(std::vector<uint32_t>(256, 0));
  fm->AddChar(0x5001, nullptr);
  EXPECT_EQ(Holding(0x5001)->cell, 255);
  // A pinned record is never taken; UnpinAll frees them.
  setAges(std::vector<uint32_t>(256, 0));
  fm->AgeChars();  // every record age 1: record 0 would go first
  fm->PinGlyph(0);
  fm->PinGlyph(1);
  fm->AddChar(0x5002, nullptr);
  EXPECT_EQ(Holding(0x5002)->cell, 2);
  fm->UnpinAll();
  fm->AddChar(0x5003, nullptr);
  EXPECT_EQ(Holding(0x5003)->cell, 0);
  // EnsureChar places again a code whose record was taken over, and leaves a present one alone.
  const uint16_t lost = 0x4E00 + 1;  // its record went to 0x5000
  EXPECT_EQ(Holding(lost), nullptr);
  const uint64_t drawn = fm->GetGlyphsDrawn();
  fm->EnsureChar(0x5000);
  EXPECT_EQ(fm->GetGlyphsDrawn(), drawn);
  fm->EnsureChar(lost);
  EXPECT_NE(Holding(lost), nullptr);
  EXPECT_EQ(fm->GetGlyphForCharacter(lost)->character, lost);
}

// Placements mixed with draws, ageing and pins, as a seeded sequence decides: each new code
// takes the first unpinned record of the highest age above 0 (the last record when there is
// none), read from the records just before it is placed; a code on the page stays where it is.
TEST_F(FontManagerTest, EveryPlacementTakesTheFirstOldestUnpinnedRecordWhateverCameBefore) {
  Start(480, 320);
  uint32_t state = 12345;
  auto next = [&](uint32_t below) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % below;
  };
  auto expected = [&]() {
    uint32_t chosen = fm->GetGlyphCount() - 1u, oldest = 0;
    for (uint32_t i = 0; i < fm->GetGlyphCount(); ++i) {
      const GlyphRecord* g = fm->GetGlyph(i);
      if (!g->pinned && g->age > oldest) oldest = g->age, chosen = i;
    }
    return chosen;
  };
  uint16_t fresh = 0x4E00;
  std::vector<uint16_t> placed;
  for (int step = 0; step < 3000; ++step) {
    const uint32_t what = next(100);
    if (what < 55) {  // a new code, several in a row as a text brings them
      for (uint32_t n = 1 + next(8); n > 0; --n) {
        const uint32_t at = expected();
        const uint16_t code = fresh++;
        fm->AddChar(code, nullptr);
        ASSERT_NE(Holding(code), nullptr) << step;
        ASSERT_EQ(Holding(code)->cell, at) << "step " << step << ", code " << code;
        placed.push_back(code);
      }
    } else if (what < 65 && !placed.empty()) {  // a code placed before, on the page or not
      const uint16_t code = placed[next(static_cast<uint32_t>(placed.size()))];
      const GlyphRecord* held = Holding(code);
      const uint32_t at = held ? held->cell : expected();
      fm->AddChar(code, nullptr);
      ASSERT_EQ(Holding(code)->cell, at) << "step " << step << ", code " << code;
    } else if (what < 78) {
      fm->AgeChars();
    } else if (what < 90) {  // some records drawn
      std::vector<uint16_t> glyphs(next(40));
      for (uint16_t& g : glyphs) g = static_cast<uint16_t>(next(256));
      fm->MarkCharsUsed(glyphs.data(), static_cast<uint32_t>(glyphs.size()));
    } else if (what < 97) {
      fm->PinGlyph(next(256));
    } else {
      fm->UnpinAll();
    }
  }
  // Every record still holds a code of its own.
  std::vector<bool> seen(65536, false);
  for (uint32_t i = 0; i < fm->GetGlyphCount(); ++i) {
    const uint16_t code = fm->GetGlyph(i)->character;
    if (code == 0) continue;
    EXPECT_FALSE(seen[code]) << code;
    seen[code] = true;
  }
}

TEST_F(FontManagerTest, BeforeInitialiseNothingHappensAndBadGlyphIndicesAreIgnored) {
  // Bound but not initialised.
  BindFontManager();
  const std::vector<uint16_t> text = Codes(u"Hi");
  const uint16_t glyphs[] = {0, 300, 0xFFFF};
  fm->AddText(text.data());
  fm->MarkCharsUsed(glyphs, 3);
  fm->EnsureChar(u'A');
  fm->AgeChars();
  fm->AddCustomGlyph(0xE001, nullptr);
  fm->DrawDebug();
  EXPECT_EQ(fm->GetCharacterMap(), nullptr);
  EXPECT_EQ(fm->GetGlyphCount(), 0);
  Start(480, 320);
  fm->MarkCharsUsed(glyphs, 3);  // 300 and 0xFFFF are past the records
  EXPECT_EQ(fm->GetGlyph(0)->age, 0u);
}

// ---- Rendering ----------------------------------------------------------------------------------

TEST_F(FontManagerTest, GlyphsAreOutlinedGradientFilledAndPremultiplied) {
  Start(1024, 768);
  const std::vector<uint16_t> text = Codes(u"O");
  fm->AddText(text.data());
  const uint32_t c = fm->GetCellSize();
  for (uint32_t i = 0; i < fm->GetGlyphCount(); ++i) {
    const GlyphRecord* g = fm->GetGlyph(i);
    if (g->character == 0) continue;
    const uint32_t row = CellRow(g->cell), column = CellColumn(g->cell);
    for (uint32_t y = 0; y < c; ++y)
      for (uint32_t x = 0; x < c; ++x) {
        const uint8_t* p = Pixel(column + x, row + y);
        ASSERT_LE(std::max({p[0], p[1], p[2]}), p[3]) << g->character;
        if (p[0] > 200) {
          ASSERT_EQ(std::memcmp(p, fm->GetGradient(c - 1 - y), 4), 0) << g->character;
        }
      }
  }
  // Along the middle row of "O": outside, outline, fill, and the same again on the way out.
  const GlyphRecord* o = Holding(u'O');
  const uint32_t row = CellRow(o->cell), column = CellColumn(o->cell);
  std::string seen;
  for (uint32_t x = 0; x < c; ++x) {
    const uint8_t* p = Pixel(column + x, row + c / 2 + 2);
    const char kind = p[3] == 0 ? '.' : (p[0] > 200 ? 'F' : 'o');
    if (seen.empty() || seen.back() != kind) seen += kind;
  }
  EXPECT_NE(seen.find(".oF"), std::string::npos) << seen;
  EXPECT_NE(seen.find("Fo."), std::string::npos) << seen;
}

TEST_F(FontManagerTest, AdvancesHeightsAndInkOffsetsFollowTheMeasuredInk) {
  Start(480, 320);
  fm->AddChar(u' ', nullptr);
  fm->AddChar(u'M', nullptr);
  const float pageSize = fm->GetPageSize();
  const GlyphRasteriser* font = fm->GetRasteriser();
  ASSERT_NE(font, nullptr);
  const GlyphRecord* space = Holding(u' ');
  EXPECT_FLOAT_EQ(space->width, std::min(30.0f, static_cast<float>(font->GetAdvance(u' '))) / pageSize);
  for (uint8_t b : {space->leftProfile[0], space->leftProfile[1], space->rightProfile[0], space->rightProfile[1]})
    EXPECT_EQ(b, 255);
  const GlyphRecord* m = Holding(u'M');
  const uint32_t row = CellRow(m->cell), column = CellColumn(m->cell);
  int32_t left = -1, right = -1;
  for (uint32_t x = 0; x < 32; ++x)
    for (uint32_t y = 0; y < 32; ++y)
      if (Pixel(column + x, row + y)[3] != 0) {
        if (left < 0) left = static_cast<int32_t>(x);
        right = static_cast<int32_t>(x);
      }
  ASSERT_GE(left, 0);
  EXPECT_FLOAT_EQ(m->width, (right - left + 2) / pageSize);
  EXPECT_FLOAT_EQ(page->m_CharSizes[m->cell].x, m->width);
  EXPECT_FLOAT_EQ(page->m_CharSizes[m->cell].y, m->height - 1.0f / pageSize);
  EXPECT_FLOAT_EQ(page->m_CharCoords[m->cell].x, m->u + left / pageSize);
  EXPECT_FLOAT_EQ(page->m_CharCoords[m->cell].y, m->v);
  EXPECT_LE(m->height, 31.0f / pageSize);
}

TEST_F(FontManagerTest, KerningProfilesLetAVCloserAndLeaveHHApart) {
  Start(480, 320);
  for (float side : {480.0f, 1024.0f, 1920.0f}) {
    held.clear();
    fm->Cleanup();
    SetDisplayWidth(side);
    fm->Initialise(font);
    const std::vector<uint16_t> text = Codes(u"AVH");
    fm->AddText(text.data());
    const GlyphRecord* a = Holding(u'A');
    const GlyphRecord* v = Holding(u'V');
    const GlyphRecord* h = Holding(u'H');
    EXPECT_EQ(a->rightProfile[0] & v->leftProfile[0], 0) << side;
    // The stems of "H": the same bands on both sides (the outermost right column, alone in its
    // slab, is the outline's faint edge, so its byte may hold fewer).
    EXPECT_EQ(h->leftProfile[0], h->rightProfile[0]) << side;
    EXPECT_NE(h->leftProfile[0], 0) << side;
    EXPECT_NE(h->rightProfile[1] & h->leftProfile[0], 0) << side;
    // The engine's layout: "AV" one or two kerning steps tighter than the advances, "HH" not.
    XTextInstance* av = Shown("AV");
    XTextInstance* hh = Shown("HH");
    const float lineHeight = page->m_CharSizes[0].y;  // glyph 0's height is the line height
    ASSERT_GT(lineHeight, 0.0f);
    auto advances = [&](char16_t x, char16_t y) {
      return (page->m_CharSizes[fm->GetCharacterMap()[x]].x + page->m_CharSizes[fm->GetCharacterMap()[y]].x) /
             lineHeight;
    };
    const float step = fm->GetKerningStep() / lineHeight;
    const float avTighter = advances(u'A', u'V') - av->GetTextWidth();
    const float hhTighter = advances(u'H', u'H') - hh->GetTextWidth();
    EXPECT_TRUE(std::fabs(avTighter - step) < 1e-4f || std::fabs(avTighter - 2 * step) < 1e-4f)
        << side << ": " << avTighter << " vs step " << step;
    EXPECT_NEAR(hhTighter, 0.0f, 1e-4f) << side;
  }
}

// ---- Image glyphs -------------------------------------------------------------------------------

TEST_F(FontManagerTest, TheFiveImagesBecomeGlyphsAtTheirCodePoints) {
  Start(480, 320);
  const struct {
    uint16_t code;
    const char* image;
    uint8_t red;
  } glyphs[] = {{0xE001, "StarOn_BMP", 250}, {0xE002, "StarOff_BMP", 60}, {0xE003, "CoinCrateOn_BMP", 200},
                {0xE004, "CoinCrateOff_BMP", 90}, {0xE005, "CoinIcon_BMP", 170}};
  for (const auto& g : glyphs) AddBitmap(g.image, 4, 4, kImageFormat_A8R8G8B8, {g.red, 0, 0, 255});
  Q7_GradeGridItem::RegisterGlyphs();
  for (const auto& g : glyphs) {
    const GlyphRecord* record = Holding(g.code);
    ASSERT_NE(record, nullptr) << g.image;
    ASSERT_TRUE(record->image) << g.image;
    EXPECT_EQ(record->image->name, g.image);
    EXPECT_EQ(Pixel(CellColumn(record->cell) + 5, CellRow(record->cell) + 5)[0], g.red) << g.image;
  }
}

TEST_F(FontManagerTest, ImageGlyphsCopyTheirPixelsNearestNeighbourIntoTheirCellOnly) {
  Start(480, 320);
  AddBitmap("Red4", 4, 4, kImageFormat_A8R8G8B8, {200, 0, 0, 255});
  AddBitmap("Rgb3", 4, 4, kImageFormat_R8G8B8, {10, 20, 30});
  AddBitmap("Grey", 2, 2, kImageFormat_A8, {77});
  AddBitmap("Packed", 4, 4, kImageFormat_A1R5G5B5, {0xFF});
  AddBitmap("Paletted", 4, 4, kImageFormat_R5G6B5, {0xFF});
  const struct {
    const char* name;
    uint8_t r, g, b, a;
    bool drawn;
  } cases[] = {{"Red4", 200, 0, 0, 255, true},
               {"Rgb3", 10, 20, 30, 0, true},  // three bytes: alpha left as cleared
               {"Grey", 77, 77, 77, 255, true},
               {"Packed", 0, 0, 0, 0, true},  // nothing copied
               {"Paletted", 0, 0, 0, 0, false},
               {"NoSuchBitmap", 0, 0, 0, 0, false}};
  uint16_t code = 0xE010;
  for (const auto& c : cases) {
    ClearPage();
    CustomGlyphImage image{c.name, 0.0f, 0.0f, 1.0f, 1.0f};
    fm->AddCustomGlyph(code, &image);
    const GlyphRecord* g = Holding(code);
    if (!c.drawn) {
      EXPECT_EQ(g, nullptr) << c.name;
      EXPECT_EQ(fm->GetCharacterMap()[code], 0) << c.name;
      ++code;
      continue;
    }
    ASSERT_NE(g, nullptr) << c.name;
    EXPECT_EQ(fm->GetCharacterMap()[code], g->cell);
    const uint8_t* p = Pixel(CellColumn(g->cell) + 5, CellRow(g->cell) + 5);
    EXPECT_EQ(p[0], c.r) << c.name;
    EXPECT_EQ(p[1], c.g) << c.name;
    EXPECT_EQ(p[2], c.b) << c.name;
    EXPECT_EQ(p[3], c.a) << c.name;
    EXPECT_FALSE(InkOutsideCell(g->cell)) << c.name;
    EXPECT_FLOAT_EQ(g->width, 32.0f / 512.0f);
    EXPECT_EQ(g->leftProfile[0] & g->leftProfile[1] & g->rightProfile[0] & g->rightProfile[1], 255);
    ++code;
  }
  // Offsets and scales that reach outside the cell are clipped to it.
  for (CustomGlyphImage wide : {CustomGlyphImage{"Red4", 0.5f, 0.0f, 1.0f, 1.0f},
                                CustomGlyphImage{"Red4", -3.0f, 2.5f, 4.0f, 4.0f},
                                CustomGlyphImage{"Red4", 100.0f, -100.0f, 1.0f, 1.0f}}) {
    ClearPage();
    fm->AddCustomGlyph(code, &wide);
    const GlyphRecord* g = Holding(code);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(InkOutsideCell(g->cell)) << wide.xOffset;
    EXPECT_FLOAT_EQ(g->width, 32.0f * (wide.xScale + wide.xOffset) / 512.0f);
    ++code;
  }
  // Outside the private-use range the image is ignored and the code placed as a character.
  CustomGlyphImage red{"Red4", 0.0f, 0.0f, 1.0f, 1.0f};
  fm->AddCustomGlyph(u'A', &red);
  ASSERT_NE(Holding(u'A'), nullptr);
  EXPECT_EQ(Holding(u'A')->image, nullptr);
}

TEST_F(FontManagerTest, ARegisteredImageComesBackAfterAgeingAndReplacesAGlyphAlreadyThere) {
  Start(480, 320);
  AddBitmap("Star", 4, 4, kImageFormat_A8R8G8B8, {250, 200, 0, 255});
  AddBitmap("Coin", 4, 4, kImageFormat_A8R8G8B8, {0, 0, 250, 255});
  // The code is on the page as a (missing) font glyph first; the image replaces it there.
  fm->AddChar(0xE001, nullptr);
  const GlyphRecord* before = Holding(0xE001);
  ASSERT_NE(before, nullptr);
  const uint16_t cell = before->cell;
  CustomGlyphImage star{"Star", 0.0f, 0.0f, 1.0f, 1.0f};
  fm->AddCustomGlyph(0xE001, &star);
  ASSERT_NE(Holding(0xE001)->image, nullptr);
  EXPECT_EQ(Holding(0xE001)->cell, cell);
  EXPECT_EQ(Pixel(CellColumn(cell) + 3, CellRow(cell) + 3)[0], 250);
  // The same image again draws nothing.
  const uint64_t drawn = fm->GetGlyphsDrawn();
  fm->AddCustomGlyph(0xE001, &star);
  EXPECT_EQ(fm->GetGlyphsDrawn(), drawn);
  // Another image for it draws it again in its cell.
  CustomGlyphImage coin{"Coin", 0.0f, 0.0f, 1.0f, 1.0f};
  fm->AddCustomGlyph(0xE001, &coin);
  EXPECT_EQ(Pixel(CellColumn(cell) + 3, CellRow(cell) + 3)[2], 250);
  // Aged out and taken over by 256 other codes, it comes back with its image.
  fm->AgeChars();
  for (uint16_t code = 0x4E00; code < 0x4E00 + 256; ++code) {
    fm->AddChar(code, nullptr);
    fm->AgeChars();
  }
  ASSERT_EQ(Holding(0xE001), nullptr);
  fm->EnsureChar(0xE001);
  const GlyphRecord* back = Holding(0xE001);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->image, nullptr);
  EXPECT_EQ(back->image->name, "Coin");
  EXPECT_EQ(Pixel(CellColumn(back->cell) + 3, CellRow(back->cell) + 3)[2], 250);
}

// ---- The font -----------------------------------------------------------------------------------

TEST_F(FontManagerTest, ThePlatformNameIsDejaVuSansBoldSizedToKeepEveryPreloadGlyphInItsCell) {
  VunksTest::LogCapture log;
  Start(150, 100);
  ASSERT_NE(fm->GetRasteriser(), nullptr);
  EXPECT_EQ(fm->GetRasteriser()->GetFamily(), "DejaVu Sans");
  EXPECT_NE(fm->GetRasteriser()->GetFile().find("DejaVuSans-Bold"), std::string::npos);
  EXPECT_EQ(log.Count("Font: "), 0u) << log.Text();
  for (float side : {150.0f, 480.0f, 1024.0f, 1920.0f, 2560.0f}) {
    fm->Cleanup();
    SetDisplayWidth(side);
    fm->Initialise(font);
    const GlyphRasteriser* r = fm->GetRasteriser();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetPixelSize(), fm->GetFontSize());
    const float limit = fm->GetCellSize() * 0.83f;
    ForEachPreload([&](uint16_t code) { EXPECT_LE(r->GetAdvance(code), limit) << code << " at " << side; });
    // The largest size that does so.
    EXPECT_LT(fm->GetFontSize(), fm->GetCellSize());
  }
}

// Points the bundle path (and fontconfig's own file, when given) somewhere else for a while.
class FontSource {
 public:
  FontSource(const std::string& bundle, const char* fontconfigFile) : m_Bundle(AppBundlePath()) {
    SetAppBundlePath(bundle.c_str());
    const char* old = std::getenv("FONTCONFIG_FILE");
    m_HadFile = old != nullptr;
    if (old) m_File = old;
    if (fontconfigFile) setenv("FONTCONFIG_FILE", fontconfigFile, 1);
  }
  ~FontSource() {
    SetAppBundlePath(m_Bundle.c_str());
    if (m_HadFile)
      setenv("FONTCONFIG_FILE", m_File.c_str(), 1);
    else
      unsetenv("FONTCONFIG_FILE");
  }

 private:
  std::string m_Bundle, m_File;
  bool m_HadFile = false;
};

TEST_F(FontManagerTest, WithoutTheAliasFileTheMatchedFamilyIsUsedAndNamedOnce) {
  const std::string scratch = ::testing::TempDir() + "/FontNoAlias";
  std::filesystem::create_directories(scratch);
  FontSource source(scratch, nullptr);
  VunksTest::LogCapture log;
  Start(480, 320);
  ASSERT_NE(fm->GetRasteriser(), nullptr);
  EXPECT_EQ(log.Count("Font: no font named \"DidizBunchVunks01\"; using " + fm->GetRasteriser()->GetFamily()), 1u)
      << log.Text();
  fm->AddChar(u'A', nullptr);
  EXPECT_NE(Holding(u'A'), nullptr);
  std::filesystem::remove_all(scratch);
}

TEST_F(FontManagerTest, WithNoFontAtAllNoGlyphIsMadeAndTextsStayEmpty) {
  const std::string scratch = ::testing::TempDir() + "/FontNone";
  std::filesystem::create_directories(scratch + "/cache");
  const std::string config = scratch + "/fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << scratch
                        << "/cache</cachedir></fontconfig>\n";
  FontSource source(scratch, config.c_str());
  VunksTest::LogCapture log;
  Start(480, 320);
  EXPECT_EQ(fm->GetRasteriser(), nullptr);
  EXPECT_EQ(log.Count("Font: no font can be opened"), 1u) << log.Text();
  XTextInstance* t = Shown("Vunks");
  EXPECT_EQ(Holding(u'V'), nullptr);
  EXPECT_EQ(t->GetTextWidth(), 0.0f);
  std::filesystem::remove_all(scratch);
}

// ---- Rebuild and cleanup ------------------------------------------------------------------------

TEST_F(FontManagerTest, RebuildDrawsEveryHeldGlyphAgainOnlyAcrossATier) {
  Start(480, 320);
  AddBitmap("Star", 4, 4, kImageFormat_A8R8G8B8, {250, 200, 0, 255});
  const std::vector<uint16_t> text = Codes(u"Vunks");
  fm->AddText(text.data());
  CustomGlyphImage star{"Star", 0.0f, 0.0f, 1.0f, 1.0f};
  fm->AddCustomGlyph(0xE001, &star);
  fm->AgeChars();
  fm->AgeChars();
  const uint16_t v[] = {fm->GetCharacterMap()[u'V']};
  fm->MarkCharsUsed(v, 1);
  std::vector<std::pair<uint16_t, uint32_t>> before;
  for (uint32_t i = 0; i < fm->GetGlyphCount(); ++i)
    if (fm->GetGlyph(i)->character) before.emplace_back(fm->GetGlyph(i)->character, fm->GetGlyph(i)->age);
  // Within the tier: nothing drawn.
  const uint64_t drawn = fm->GetGlyphsDrawn();
  SetDisplayWidth(600);
  fm->Rebuild();
  EXPECT_EQ(fm->GetGlyphsDrawn(), drawn);
  EXPECT_EQ(fm->GetCellSize(), 32);
  // Across: the page grows and every glyph comes back with its age and image.
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  fm->Rebuild();
  EXPECT_EQ(fm->GetCellSize(), 64);
  EXPECT_EQ(fm->GetPageImage()->GetWidth(), 1024);
  EXPECT_EQ(fm->GetGlyphsDrawn(), drawn + before.size());
  for (const auto& [code, age] : before) {
    const GlyphRecord* g = Holding(code);
    ASSERT_NE(g, nullptr) << code;
    EXPECT_EQ(g->age, age) << code;
    EXPECT_EQ(fm->GetGlyphForCharacter(code), g);
  }
  ASSERT_NE(Holding(0xE001)->image, nullptr);
  const GlyphRecord* s = Holding(0xE001);
  EXPECT_EQ(Pixel(CellColumn(s->cell) + 10, CellRow(s->cell) + 10)[0], 250);
  // Cleanup logs and lets everything go.
  VunksTest::LogCapture log;
  XFontManager::GetInstance()->Shutdown();
  EXPECT_EQ(log.Count("FontManager cleanup"), 1u);
  EXPECT_FALSE(fm->IsInitialised());
  EXPECT_EQ(fm->GetGlyphCount(), 0);
  EXPECT_EQ(fm->GetCharacterMap(), nullptr);
}

// ---- The engine interface -----------------------------------------------------------------------

TEST_F(FontManagerTest, EverySlotOfTheEngineInterfaceReachesItsOperation) {
  BindFontManager();
  XFontManager* fonts = XFontManager::GetInstance();
  EXPECT_EQ(fonts->GetImplementation(), fm);
  EXPECT_EQ(fonts->GetCharacterMap(), nullptr);
  Start(480, 320);  // Initialise, through the text descriptor's load
  // Only the first Initialise counts: another font changes nothing.
  ZelPtr<XMultiTexFont> other = XrmTest::MakeTextFont(1);
  fonts->Initialise(other.Get());
  EXPECT_EQ(fm->GetPage(), page);
  const std::vector<uint16_t> text = Codes(u"Ab");
  fonts->AddText(text.data());
  EXPECT_NE(Holding(u'b'), nullptr);
  // AddChar: with a target page only private-use codes.
  fonts->AddChar(0x4E2D, page);
  EXPECT_EQ(Holding(0x4E2D), nullptr);
  fonts->AddChar(0xE123, page);
  EXPECT_NE(Holding(0xE123), nullptr);
  fonts->AddChar(0x4E2E, nullptr);
  EXPECT_NE(Holding(0x4E2E), nullptr);
  fonts->AgeChars();
  EXPECT_EQ(Holding(u'b')->age, 1u);
  const uint16_t glyph[] = {Holding(u'b')->cell};
  fonts->MarkCharsUsed(glyph, 1);
  EXPECT_EQ(Holding(u'b')->age, 0u);
  fonts->EnsureChar(0x4E2F);
  EXPECT_NE(Holding(0x4E2F), nullptr);
  EXPECT_EQ(fonts->GetCharacterMap(), fm->GetCharacterMap());
  EXPECT_FLOAT_EQ(fonts->GetKerningStep(), 1.5f / 512.0f);
  EXPECT_EQ(fonts->GetKernColumnCount(), 2);
  EXPECT_EQ(fonts->GetKernColumnCountAlt(), 2);
  EXPECT_EQ(fonts->GetKernBandCount(), 8);
  EXPECT_EQ(fm->ResetPages(), 1);
  // The preview is off: nothing is uploaded (the count lives with the process's font manager).
  const uint64_t uploads = fm->GetPreviewUploads();
  fonts->DrawDebug();
  EXPECT_EQ(fm->GetPreviewUploads(), uploads);
  fonts->Shutdown();
  EXPECT_FALSE(fm->IsInitialised());
}

}  // namespace
}  // namespace FontTest
