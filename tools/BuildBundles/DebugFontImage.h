// The debug overlay's font picture: 256 cells of 16 x 16 pixels, 16 to a row from the top left,
// cell c holding the glyph of character code c in white over clear, rasterised from a font file
// with FreeType.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace DebugFontImage {

constexpr uint32_t kCell = 16;
constexpr uint32_t kColumns = 16;
constexpr uint32_t kSize = kCell * kColumns;  // 256 x 256
constexpr uint32_t kPixelHeight = 12;         // the overlay's line advance

// The picture's pixels (rows from the top, r g b a); false with *error when the font cannot be
// read.
bool Render(const std::string& fontFile, std::vector<uint8_t>* pixels, std::string* error);

}  // namespace DebugFontImage
