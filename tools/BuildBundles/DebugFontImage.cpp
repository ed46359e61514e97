/*
 * Opens a FreeType library and face, then loads each printable character in turn and copies its
 * bitmap into its own cell of one RGBA picture before the next load overwrites the face's single
 * glyph slot.
 */
#include "DebugFontImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace DebugFontImage {

bool Render(const std::string& fontFile, std::vector<uint8_t>* pixels, std::string* error) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType cannot start";
    return false;
  }
  FT_Face face = nullptr;
  // The test stops at the first failure: a face that never opened stays null, while one that
  // opened but refused the pixel size must still be released, before its library.
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, kPixelHeight) != 0) {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    *error = fontFile + ": not a font FreeType can read";
    return false;
  }
  pixels->assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  // The baseline a little above the cell's bottom, so descenders stay inside.
  const int32_t ascent = static_cast<int32_t>(face->size->metrics.ascender >> 6);
  // Clamped to rows 10 to 13 of the cell: an ascent of 8 gives 10, 11 stays 11 and 15 gives 13.
  const int32_t baseline = std::min<int32_t>(kCell - 3, std::max<int32_t>(ascent, 10));
  for (uint32_t code = 32; code < 256; ++code) {
    if (code >= 127 && code < 160) continue;  // control codes draw nothing
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& b = g->bitmap;
    const int32_t cellX = static_cast<int32_t>((code % kColumns) * kCell);
    const int32_t cellY = static_cast<int32_t>((code / kColumns) * kCell);
    const int32_t advance = static_cast<int32_t>(g->advance.x >> 6);
    // An advance of 7 leaves 9 spare pixels, so the pen starts at column 4; an advance wider than
    // the cell starts at 0.
    const int32_t left = std::max(0, (static_cast<int32_t>(kCell) - advance) / 2) + g->bitmap_left;
    const int32_t top = baseline - g->bitmap_top;
    for (uint32_t row = 0; row < b.rows; ++row) {
      for (uint32_t col = 0; col < b.width; ++col) {
        const int32_t x = left + static_cast<int32_t>(col), y = top + static_cast<int32_t>(row);
        // Overhang is cut here, since it would otherwise land in a neighbouring cell or outside
        // the picture.
        if (x < 0 || y < 0 || x >= static_cast<int32_t>(kCell) || y >= static_cast<int32_t>(kCell)) continue;
        const uint8_t coverage = b.buffer[static_cast<size_t>(row) * static_cast<size_t>(b.pitch) + col];
        uint8_t* p = &(*pixels)[(static_cast<size_t>(cellY + y) * kSize + static_cast<size_t>(cellX + x)) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage;
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

}  // namespace DebugFontImage
