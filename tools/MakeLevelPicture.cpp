// Draws the level picture "TwinHills" (2560 x 1280 RGBA PNG) that /MATCH:LEVEL, the match tests
// and the benchmarks play on: two broad hills whose flat tops give standing room for four teams
// of four, joined by a valley a Bazooka shot crosses, open sky above and, below the land, the
// rows where the water lies. Land is opaque (alpha 255, the game takes alpha 201 and above as
// land), air fully transparent. The picture is a pure function of this file, so every build
// makes the same bytes.
//
// Usage: MakeLevelPicture <output.png>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 2560;
constexpr int kHeight = 1280;
constexpr double kPi = 3.14159265358979323846;

// The land's left and right ends, its bottom row (the rows below stay open for the water), the
// hills' top row and the valley's deepest row.
constexpr int kLeftEnd = 120, kRightEnd = 2440;
constexpr int kBottom = 1080;
constexpr int kHillTop = 640;
constexpr int kValleyDepth = 300;
// The hills' flanks and the valley between them (columns).
constexpr int kLeftFlank = 260, kRightFlank = 2300;
constexpr int kValleyLeft = 1000, kValleyRight = 1560;

double SmoothStep(double t) { return t * t * (3.0 - 2.0 * t); }

// The first land row of column x, or kHeight where the column has no land.
int TopRow(int x) {
  if (x < kLeftEnd || x > kRightEnd) return kHeight;
  double top;
  if (x < kLeftFlank) {
    top = kBottom - (kBottom - kHillTop) * SmoothStep(double(x - kLeftEnd) / (kLeftFlank - kLeftEnd));
  } else if (x > kRightFlank) {
    top = kBottom - (kBottom - kHillTop) * SmoothStep(double(kRightEnd - x) / (kRightEnd - kRightFlank));
  } else if (x > kValleyLeft && x < kValleyRight) {
    const double s = std::sin(kPi * (x - kValleyLeft) / (kValleyRight - kValleyLeft));
    top = kHillTop + kValleyDepth * s * s;
  } else {
    // A gentle swell on the hilltops, a few pixels either way.
    top = kHillTop + 6.0 * std::sin(x / 90.0);
  }
  return static_cast<int>(std::lround(top));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeLevelPicture <output.png>\n");
    return 2;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  for (int x = 0; x < kWidth; ++x) {
    const int top = TopRow(x);
    for (int y = top; y < kBottom && y < kHeight; ++y) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      const int depth = y - top;
      if (depth < 14) {  // grass
        p[0] = 70, p[1] = 150, p[2] = 50;
      } else {  // earth, a little darker with depth and banded
        const int shade = std::max(0, 60 - depth / 8) + ((y / 24 + x / 40) % 2) * 6;
        p[0] = static_cast<uint8_t>(110 + shade), p[1] = static_cast<uint8_t>(75 + shade / 2),
        p[2] = static_cast<uint8_t>(40 + shade / 3);
      }
      p[3] = 255;
    }
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = kWidth;
  png.height = kHeight;
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, argv[1], 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "MakeLevelPicture: %s cannot be written: %s\n", argv[1], png.message);
    return 1;
  }
  return 0;
}
