// The smallest land that shows the landscape's behaviour: 256 x 128 pixels (2 x 1 tiles,
// 8 x 8 chunks) at the match scale, with helpers that place world points on pixel centres.
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Landscape/iPhoneLandscape.h"
#include "XBase/XRandom.h"

namespace LandscapeTest {

constexpr uint32_t kLand = 0xFF406080u;  // opaque earth
constexpr int32_t kWidth = 256;
constexpr int32_t kHeight = 128;

// A level picture file: RGBA rows, top first.
inline bool WritePng(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

class SmallLand : public ::testing::Test {
 protected:
  void SetUp() override {
    land.SetScale(BaseLandscape::kMatchScale);
    ASSERT_TRUE(land.Create(kWidth, kHeight, true));
    land.ClearImage();
    land.RebuildMask(false);
  }

  // World coordinates of a pixel's centre.
  float X(int32_t px) const { return (static_cast<float>(px) + 0.5f) * land.GetWorldPerPixelX(); }
  float Y(int32_t py) const {
    return (static_cast<float>(land.GetHeightInPixels() - 1 - py) + 0.5f) *
           land.GetWorldPerPixelY();
  }

  // Land from row `top` to the bottom over the whole width, states settled.
  void Floor(int32_t top) {
    land.FillRect(0, top, kWidth, kHeight - top, kLand);
    land.RebuildMask(false);
  }
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h) {
    land.FillRect(x, y, w, h, kLand);
    land.RebuildMask(false);
  }

  // Every chunk settled (0, 1 or 2) and matching its bits.
  void ExpectStatesSettled() {
    const uint32_t* mask = land.GetMask();
    for (uint32_t c = 0; c < land.GetChunkCount(); ++c) {
      uint32_t bits = 0;
      for (int w = 0; w < 16; ++w) bits += static_cast<uint32_t>(__builtin_popcount(mask[c * 16 + w]));
      const int32_t expected = bits == 0 ? 0 : (bits == 512 ? 1 : 2);
      ASSERT_EQ(land.GetChunkState(c), expected) << "chunk " << c;
    }
  }

  iPhoneLandscape land;
};

// A mask of blobs cut by explosions: realistic runs with ragged edges.
inline void CarveRandomLand(BaseLandscape& land, uint32_t seed, int explosions) {
  XRandom random(seed);
  const int32_t w = land.GetWidthInPixels(), h = land.GetHeightInPixels();
  land.FillRect(0, h / 3, w, h - h / 3, kLand);
  land.RebuildMask(false);
  for (int i = 0; i < explosions; ++i) {
    const float x = random.RandFloat() * land.GetWorldWidth();
    const float y = random.RandFloat() * land.GetWorldHeight();
    const float r = 1.0f + random.RandFloat() * 12.0f;
    land.Explode(x, y, r, false);
  }
  land.RebuildMask(false);
}

inline std::vector<uint8_t> MaskBytes(const BaseLandscape& land) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(land.GetMask());
  return std::vector<uint8_t>(p, p + land.GetMaskSize());
}

}  // namespace LandscapeTest
