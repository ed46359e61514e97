// Cut a source picture into the platform forms of a bitmap landscape node. The game does not
// call them; they exist for the tools that prepare landscape data.
#pragma once
#include <cstdint>

class XBitmapLandscape;
class XPCBitmapLandscape;
class XPSPBitmapLandscape;
class XZirovBitmapLandscape;

// What a conversion found out about the source.
struct LandscapeConverterRecord {
  uint32_t tilesPerRow = 0;
  uint32_t tileRows = 0;
  uint32_t tileCount = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

// A source picture: 32-bit pixels (R, G, B, A bytes), rows stored bottom-up.
struct LandscapeSourceImage {
  const uint32_t* pixels = nullptr;
  uint16_t width = 0;
  uint16_t height = 0;
};

class LandscapeConverter {
 public:
  static constexpr uint32_t kTileSize = 128;

  // The record and the node's Width and Height from the source; nothing appended.
  static bool ConvertSize(LandscapeConverterRecord& record, const LandscapeSourceImage& source,
                          XBitmapLandscape* target);
  // As ConvertSize, then one shader per tile appended to ImageChunks, row-major from the
  // top-left tile: an XSimpleShader whose texture map holds a new 128 x 128 32-bit image of
  // the tile's pixels (row 0 the tile's top row), and whose attributes are one alpha-blend
  // state and one depth-write-off state shared by every tile of the conversion.
  static bool ConvertPC(LandscapeConverterRecord& record, const LandscapeSourceImage& source,
                        XPCBitmapLandscape* target);
  // The same for the second desktop form.
  static bool ConvertDared(LandscapeConverterRecord& record, const LandscapeSourceImage& source,
                           XZirovBitmapLandscape* target);
  // As ConvertSize, then one tile image per tile appended to ImageChunks, row-major from the
  // top-left tile, in the handheld pixel format.
  static bool ConvertVUD(LandscapeConverterRecord& record, const LandscapeSourceImage& source,
                         XPSPBitmapLandscape* target);

  // One pixel in the handheld format: red, green, blue >> 3 in bits 0-4, 5-9, 10-14, and
  // bit 15 when alpha is above 200.
  static uint16_t ToVUDPixel(uint32_t colour);
  // Where pixel (column, row) of a tile is stored: 8 x 8 blocks, row-major.
  static uint32_t SwizzleIndex(uint32_t column, uint32_t row) {
    return (row / 8) * 512 + (column / 8) * 64 + (row % 8) * 8 + (column % 8);
  }
};
