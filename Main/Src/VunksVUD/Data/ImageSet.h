// Image sets (".Rux"): raw images with an alpha plane, the building material of generated
// land and the girder and boomerang shapes drawn into the land. The files are read whole and
// never written by the game (the build writes them from PNG sources).
//
// File (u32/i32 little-endian, no header): image count, alpha-only flag (non-zero: no colour
// planes); then per image width, height, anchor x, anchor y, the colour plane (width x height
// x 3 bytes, red, green, blue, rows top first; only without the flag) and the alpha plane
// (width x height bytes, 0 transparent, 255 opaque). Nothing follows the last image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct ImageSetImage {
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t anchorX = 0;  // pixels from the left edge of the point placed on the target
  int32_t anchorY = 0;  // pixels from the top row
  std::unique_ptr<uint8_t[]> rgb;    // null in an alpha-only set (and for an image not read)
  std::unique_ptr<uint8_t[]> alpha;  // null for an image not read
};

struct ImageSet {
  static constexpr uint32_t kHeaderBytes = 8;
  static constexpr uint32_t kImageHeaderBytes = 16;

  uint32_t count = 0;
  uint32_t alphaOnly = 0;
  std::vector<ImageSetImage> images;
  // Every image was read; a set that failed part-way holds the images before the failure
  // (the others without planes) and must not be drawn from.
  bool complete = false;

  bool IsEmpty() const { return images.empty(); }
  // Frees every plane, then the array; the set is empty.
  void Release();
  // Image n of a complete set, null otherwise.
  const ImageSetImage* GetImage(uint32_t n) const;
};

// Reads a set from bytes: false when they end early or hold counts their size cannot (each is
// checked before anything is allocated for it); the images before the failure stay in out.
bool ReadImageSet(const uint8_t* bytes, size_t size, ImageSet& out);
// Reads the file whole through the default storage ("common:/LandscapeHD/Girder.Rux") and then
// as ReadImageSet; false (out empty) when it cannot be opened or read.
bool LoadImageSet(const char* path, ImageSet& out);
// The file form of a set (what the build's tool writes).
std::vector<uint8_t> WriteImageSet(const ImageSet& set);
