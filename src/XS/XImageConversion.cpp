#include "XS/XImageConversion.h"

#include <cstring>
#include <vector>

#include "XS/XSEnums.h"

namespace {

const uint8_t* Pixel(const XImageLevelView& v, uint32_t x, uint32_t y, uint32_t bytes) {
  return v.data + size_t{y} * v.stride + size_t{x} * bytes;
}
uint8_t* Pixel(const XImageLevelTarget& v, uint32_t x, uint32_t y, uint32_t bytes) {
  return v.data + size_t{y} * v.stride + size_t{x} * bytes;
}
uint16_t Word(const uint8_t* p) {
  uint16_t w;
  std::memcpy(&w, p, 2);
  return w;
}
void PutWord(uint8_t* p, uint16_t w) { std::memcpy(p, &w, 2); }
void PutBigWord(uint8_t* p, uint16_t w) {
  p[0] = static_cast<uint8_t>(w >> 8);
  p[1] = static_cast<uint8_t>(w);
}

// Every pixel of a linear level: f(source pixel, target pixel).
template <class F>
ZelResult ForEachPixel(const XImageLevelView& from, uint32_t fromBytes, const XImageLevelTarget& to,
                       uint32_t toBytes, F f) {
  for (uint32_t y = 0; y < from.height; ++y)
    for (uint32_t x = 0; x < from.width; ++x) f(Pixel(from, x, y, fromBytes), Pixel(to, x, y, toBytes));
  return ZEL_OK;
}

// Every covered texel of a tiled level: tiles of tw x th texels and tileBytes bytes, row of
// tiles after row of tiles, texels row by row within a tile; f(x, y, tile, texel index).
// The texels of edge tiles that lie outside the level are not visited.
template <class F>
ZelResult ForEachTiledTexel(const XImageLevelTarget& to, uint32_t tw, uint32_t th, uint32_t tileBytes, F f) {
  const uint32_t tilesX = (to.width + tw - 1) / tw;
  const uint32_t tilesY = (to.height + th - 1) / th;
  for (uint32_t ty = 0; ty < tilesY; ++ty) {
    for (uint32_t tx = 0; tx < tilesX; ++tx) {
      uint8_t* tile = to.data + (size_t{ty} * tilesX + tx) * tileBytes;
      for (uint32_t r = 0; r < th; ++r) {
        const uint32_t y = ty * th + r;
        if (y >= to.height) break;
        for (uint32_t c = 0; c < tw; ++c) {
          const uint32_t x = tx * tw + c;
          if (x >= to.width) break;
          f(x, y, tile, r * tw + c);
        }
      }
    }
  }
  return ZEL_OK;
}

uint16_t To1555(const uint8_t* p, bool alpha) {
  return static_cast<uint16_t>((p[0] >> 3) | ((p[1] >> 3) << 5) | ((p[2] >> 3) << 10) | (alpha ? 0x8000 : 0));
}
void From1555(uint16_t w, uint8_t* out) {
  out[0] = static_cast<uint8_t>(w << 3);
  out[1] = static_cast<uint8_t>((w >> 2) & 0xF8);
  out[2] = static_cast<uint8_t>((w >> 7) & 0xF8);
}
uint16_t ToNgc565(const uint8_t* p) {
  return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
}

// 0: drop byte 3.
ZelResult Argb8ToRgb8(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachPixel(from, 4, to, 3, [](const uint8_t* s, uint8_t* d) { std::memcpy(d, s, 3); });
}
// 1: append an opaque alpha.
ZelResult Rgb8ToArgb8(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachPixel(from, 3, to, 4, [](const uint8_t* s, uint8_t* d) {
    std::memcpy(d, s, 3);
    d[3] = 255;
  });
}
// 2: five bits a channel, bit 7 of the alpha at bit 15.
ZelResult Argb8To1555(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachPixel(from, 4, to, 2,
                      [](const uint8_t* s, uint8_t* d) { PutWord(d, To1555(s, s[3] & 0x80)); });
}
// 3.
ZelResult A1555ToArgb8(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachPixel(from, 2, to, 4, [](const uint8_t* s, uint8_t* d) {
    const uint16_t w = Word(s);
    From1555(w, d);
    d[3] = (w & 0x8000) ? 255 : 0;
  });
}
// 4: as 2, always opaque.
ZelResult Rgb8To1555(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachPixel(from, 3, to, 2, [](const uint8_t* s, uint8_t* d) { PutWord(d, To1555(s, true)); });
}
// 5: as 3 without the alpha.
ZelResult A1555ToRgb8(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachPixel(from, 2, to, 3, [](const uint8_t* s, uint8_t* d) { From1555(Word(s), d); });
}
// 6 and 7: 4x4 tiles of 64 bytes, 16 (alpha, red) pairs then 16 (green, blue) pairs.
ZelResult ToNgcRgba8(const XImageLevelView& from, const XImageLevelTarget& to, uint32_t bytes) {
  return ForEachTiledTexel(to, 4, 4, 64, [&](uint32_t x, uint32_t y, uint8_t* tile, uint32_t k) {
    const uint8_t* s = Pixel(from, x, y, bytes);
    tile[2 * k] = bytes == 4 ? s[3] : 255;
    tile[2 * k + 1] = s[0];
    tile[32 + 2 * k] = s[1];
    tile[32 + 2 * k + 1] = s[2];
  });
}
ZelResult Rgb8ToNgcRgba8(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ToNgcRgba8(from, to, 3);
}
ZelResult Argb8ToNgcRgba8(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ToNgcRgba8(from, to, 4);
}
// 8: 4x4 tiles of big-endian words, translucent texels 0-3-4-4-4, opaque ones 1-5-5-5.
ZelResult Argb8ToNgcRgb5a3(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachTiledTexel(to, 4, 4, 32, [&](uint32_t x, uint32_t y, uint8_t* tile, uint32_t k) {
    const uint8_t* s = Pixel(from, x, y, 4);
    uint16_t w;
    if (s[3] < 224) {
      w = static_cast<uint16_t>(((s[3] >> 5) << 12) | ((s[0] >> 4) << 8) | ((s[1] >> 4) << 4) | (s[2] >> 4));
    } else {
      w = static_cast<uint16_t>(0x8000 | ((s[0] >> 3) << 10) | ((s[1] >> 3) << 5) | (s[2] >> 3));
    }
    PutBigWord(tile + 2 * k, w);
  });
}
// 9: red moves to the high field; a clear alpha bit gives a transparent 0-3-4-4-4 texel.
ZelResult A1555ToNgcRgb5a3(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachTiledTexel(to, 4, 4, 32, [&](uint32_t x, uint32_t y, uint8_t* tile, uint32_t k) {
    const uint16_t s = Word(Pixel(from, x, y, 2));
    const uint32_t r = s & 0x1F, g = (s >> 5) & 0x1F, b = (s >> 10) & 0x1F;
    const uint16_t w = (s & 0x8000) ? static_cast<uint16_t>(0x8000 | (r << 10) | (g << 5) | b)
                                    : static_cast<uint16_t>(((r >> 1) << 8) | ((g >> 1) << 4) | (b >> 1));
    PutBigWord(tile + 2 * k, w);
  });
}
// 10: the two 5-bit fields exchanged, big-endian.
ZelResult Rgb565ToNgc565(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachTiledTexel(to, 4, 4, 32, [&](uint32_t x, uint32_t y, uint8_t* tile, uint32_t k) {
    const uint16_t s = Word(Pixel(from, x, y, 2));
    const uint32_t r = s & 0x1F, g = (s >> 5) & 0x3F, b = (s >> 11) & 0x1F;
    PutBigWord(tile + 2 * k, static_cast<uint16_t>((r << 11) | (g << 5) | b));
  });
}
// 11 and 12.
ZelResult ToNgc565Tiles(const XImageLevelView& from, const XImageLevelTarget& to, uint32_t bytes) {
  return ForEachTiledTexel(to, 4, 4, 32, [&](uint32_t x, uint32_t y, uint8_t* tile, uint32_t k) {
    PutBigWord(tile + 2 * k, ToNgc565(Pixel(from, x, y, bytes)));
  });
}
ZelResult Argb8ToNgc565(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ToNgc565Tiles(from, to, 4);
}
ZelResult Rgb8ToNgc565(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ToNgc565Tiles(from, to, 3);
}
// 15: 8x4 tiles of indices.
ZelResult P8ToNgcCi8(const XImageLevelView& from, const XImageLevelTarget& to) {
  return ForEachTiledTexel(to, 8, 4, 32, [&](uint32_t x, uint32_t y, uint8_t* tile, uint32_t k) {
    tile[k] = *Pixel(from, x, y, 1);
  });
}
// 16: per pixel the differences to its right and lower neighbours (wrapping at the edges),
// ((a - b) >> 2) + 128 in 8 bits, as 4x4 tiles of byte pairs.
ZelResult P8ToNgcIndirect(const XImageLevelView& from, const XImageLevelTarget& to) {
  const uint32_t w = from.width, h = from.height;
  auto p = [&](uint32_t x, uint32_t y) { return static_cast<int32_t>(*Pixel(from, x, y, 1)); };
  auto d = [](int32_t a, int32_t b) { return static_cast<uint8_t>(((a - b) >> 2) + 128); };
  std::vector<uint8_t> pairs(size_t{w} * h * 2);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      uint8_t* out = &pairs[(size_t{y} * w + x) * 2];
      const bool lastColumn = x == w - 1, lastRow = y == h - 1;
      if (!lastRow) {
        out[0] = d(p(x, y), p(lastColumn ? 0 : x + 1, y));
        out[1] = d(p(x, y), p(x, y + 1));
      } else if (!lastColumn) {
        out[0] = 127;
        out[1] = d(p(x, y), p(x, 0));
      } else {
        // The last pixel compares with the row above; a one-row level has none.
        out[0] = 128;
        out[1] = h > 1 ? d(p(x, y), p(x, y - 1)) : 128;
      }
    }
  }
  return ForEachTiledTexel(to, 4, 4, 32, [&](uint32_t x, uint32_t y, uint8_t* tile, uint32_t k) {
    const uint8_t* pair = &pairs[(size_t{y} * w + x) * 2];
    tile[2 * k] = pair[0];
    tile[2 * k + 1] = pair[1];
  });
}

}  // namespace

const XImageConversionRow ImageConversionTable[21] = {
    {kImageFormat_A8R8G8B8, kImageFormat_R8G8B8, &Argb8ToRgb8},
    {kImageFormat_R8G8B8, kImageFormat_A8R8G8B8, &Rgb8ToArgb8},
    {kImageFormat_A8R8G8B8, kImageFormat_A1R5G5B5, &Argb8To1555},
    {kImageFormat_A1R5G5B5, kImageFormat_A8R8G8B8, &A1555ToArgb8},
    {kImageFormat_R8G8B8, kImageFormat_A1R5G5B5, &Rgb8To1555},
    {kImageFormat_A1R5G5B5, kImageFormat_R8G8B8, &A1555ToRgb8},
    {kImageFormat_R8G8B8, kImageFormat_NgcRGBA8, &Rgb8ToNgcRgba8},
    {kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8, &Argb8ToNgcRgba8},
    {kImageFormat_A8R8G8B8, kImageFormat_NgcRGB5A3, &Argb8ToNgcRgb5a3},
    {kImageFormat_A1R5G5B5, kImageFormat_NgcRGB5A3, &A1555ToNgcRgb5a3},
    {kImageFormat_R5G6B5, kImageFormat_NgcR5G6B5, &Rgb565ToNgc565},
    {kImageFormat_A8R8G8B8, kImageFormat_NgcR5G6B5, &Argb8ToNgc565},
    {kImageFormat_R8G8B8, kImageFormat_NgcR5G6B5, &Rgb8ToNgc565},
    // Compressed, 12-bit and 4-bit GameCube targets and the PS2 swizzle: nothing here reads
    // those formats, and no routine makes their layouts.
    {kImageFormat_DXT1, kImageFormat_NgcCMPR, nullptr},
    {kImageFormat_P8, kImageFormat_NgcCI12A4, nullptr},
    {kImageFormat_P8, kImageFormat_NgcCI8, &P8ToNgcCi8},
    {kImageFormat_P8, kImageFormat_NgcIndirect, &P8ToNgcIndirect},
    {kImageFormat_P4, kImageFormat_NgcCI12A4, nullptr},
    {kImageFormat_P4, kImageFormat_NgcCI8, nullptr},
    {kImageFormat_P4, kImageFormat_NgcCI4, nullptr},
    {kImageFormat_P8, kImageFormat_P2P8, nullptr},
};

const XImageConversionRow* FindImageConversion(uint32_t from, uint32_t to) {
  for (const XImageConversionRow& row : ImageConversionTable)
    if (row.from == from && row.to == to) return &row;
  return nullptr;
}
