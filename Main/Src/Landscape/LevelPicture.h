// Level pictures: PNG files decoded to 8-bit RGBA, four bytes per pixel, top row first. The
// size is checked against what the land can hold before any pixel memory is taken.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "XBase/XString.h"

class LevelPicture {
 public:
  // Files larger than this are refused unread.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // The land is cut into tiles of this many pixels a side; a picture must be a whole number
  // of them, and at most maxTiles of them.
  static constexpr uint32_t kTileSize = 128;

  // Decodes a PNG held in memory. False with a reason in error when the bytes are not a PNG,
  // are damaged, or the size does not fit.
  bool Decode(const uint8_t* data, size_t size, uint32_t maxTiles, XString& error);
  // Reads and decodes a file.
  bool Load(const char* path, uint32_t maxTiles, XString& error);

  uint32_t GetWidth() const { return m_Width; }
  uint32_t GetHeight() const { return m_Height; }
  // R, G, B, A bytes of each pixel, rows of width * 4 bytes, top row first.
  const std::vector<uint8_t>& GetPixels() const { return m_Pixels; }
  void Free();

 private:
  uint32_t m_Width = 0;
  uint32_t m_Height = 0;
  std::vector<uint8_t> m_Pixels;
};
