/*
 * Measures RGBA pictures pixel by pixel and turns the results into fault texts. Nothing is kept
 * between calls, so the functions can be called in any order. Colours are compared in two ways:
 * Key sorts them into fixed buckets for counting, while SameColour allows a tolerance between two
 * pixels. CheckPicture combines coverage, colour count and palette distance for one picture; the
 * two-picture measures and the clip name test are left to callers, who apply their own thresholds.
 */
#include "PictureChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace ContactSheet {

namespace {

// Keeps the top four bits of each channel: (255, 128, 15) gives 0xF80. Channel values 15 and 16
// land in different buckets although SameColour matches them.
uint32_t Key(const uint8_t* c) { return (uint32_t{c[0]} >> 4) << 8 | (uint32_t{c[1]} >> 4) << 4 | (uint32_t{c[2]} >> 4); }

bool SameColour(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) <= 16 && std::abs(a[1] - b[1]) <= 16 && std::abs(a[2] - b[2]) <= 16;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// An empty picture returns 0 before the division.
float Coverage(const Picture& p) {
  if (p.width == 0 || p.height == 0) return 0.0f;
  size_t opaque = 0;
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x) opaque += p.Opaque(x, y) ? 1 : 0;
  return static_cast<float>(opaque) / static_cast<float>(size_t{p.width} * p.height);
}

// The colours of the opaque pixels that cover at least 1% of them, with their counts; with
// inside, the pixels of the drawing's outer rows and columns are left out.
static std::map<uint32_t, size_t> CountedColours(const Picture& p, bool inside = false) {
  std::map<uint32_t, size_t> colours;
  size_t opaque = 0;
  for (uint32_t y = 0; y < p.height; ++y) {
    for (uint32_t x = 0; x < p.width; ++x) {
      if (!p.Opaque(x, y)) continue;
      if (inside && (x == 0 || y == 0 || x + 1 == p.width || y + 1 == p.height)) continue;
      // Counted after the skips, so with inside the 1% is taken of the inner opaque pixels alone.
      ++opaque;
      ++colours[Key(p.At(x, y))];
    }
  }
  // Whole-number form of the 1% limit: of 250 opaque pixels a colour with 2 is dropped (200 <
  // 250), one with 3 stays.
  std::erase_if(colours, [opaque](const auto& c) { return c.second * 100 < opaque; });
  return colours;
}

uint32_t CountColours(const Picture& p) { return static_cast<uint32_t>(CountedColours(p).size()); }

// A mask that fills its whole box meets the ground in the drawing's outer rows and columns,
// whose pixels blend with it: they are not a colour of its own.
bool IsTintMask(const Picture& p) {
  const std::map<uint32_t, size_t> colours = CountedColours(p, true);
  const uint8_t white[3] = {255, 255, 255};
  // The size test comes first because a picture with no opaque inner pixel leaves the map empty,
  // and begin() must not be read then.
  return colours.size() == 1 && colours.begin()->first == Key(white);
}

float DifferingShare(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return 1.0f;
  if (a.width == 0 || a.height == 0) return 0.0f;
  size_t differ = 0;
  for (uint32_t y = 0; y < a.height; ++y) {
    for (uint32_t x = 0; x < a.width; ++x) {
      const bool oa = a.Opaque(x, y), ob = b.Opaque(x, y);
      // Two transparent pixels match whatever colour they hold.
      if (oa != ob || (oa && !SameColour(a.At(x, y), b.At(x, y)))) ++differ;
    }
  }
  return static_cast<float>(differ) / static_cast<float>(size_t{a.width} * a.height);
}

float SilhouetteDifference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return 1.0f;
  size_t either = 0, one = 0;
  for (uint32_t y = 0; y < a.height; ++y) {
    for (uint32_t x = 0; x < a.width; ++x) {
      const bool oa = a.Opaque(x, y), ob = b.Opaque(x, y);
      either += oa || ob ? 1 : 0;
      one += oa != ob ? 1 : 0;
    }
  }
  // With 100 pixels covered by both and 10 by one alone this is 10 / 110, about 0.09; two empty
  // pictures give 0.
  return either ? static_cast<float>(one) / static_cast<float>(either) : 0.0f;
}

// Case matters, and the names compared with == must match whole: "WalkLeft" moves, "JumpHigh" does
// not.
bool IsMotionClip(const std::string& clip) {
  return StartsWith(clip, "Walk") || StartsWith(clip, "Fall") || StartsWith(clip, "Swing") ||
         StartsWith(clip, "Fire") || StartsWith(clip, "NewWin") || clip == "Jump" || clip == "Run" || clip == "Fly" ||
         clip == "Cheer";
}

float PaletteDistance(const Picture& p, const std::vector<Rgb>& palette) {
  if (palette.empty()) return 0.0f;
  float worst = 0.0f;
  std::map<uint32_t, float> measured;
  // Starting at 1 and testing y + 1 keeps all eight neighbours inside the picture, and a height of
  // 0 does not wrap.
  for (uint32_t y = 1; y + 1 < p.height; ++y) {
    for (uint32_t x = 1; x + 1 < p.width; ++x) {
      if (!p.Opaque(x, y)) continue;
      const uint8_t* c = p.At(x, y);
      bool flat = true;
      for (int dy = -1; dy <= 1 && flat; ++dy)
        for (int dx = -1; dx <= 1 && flat; ++dx) {
          // An offset of -1 wraps as unsigned and the sum wraps back to x - 1.
          const uint32_t nx = x + static_cast<uint32_t>(dx), ny = y + static_cast<uint32_t>(dy);
          flat = p.Opaque(nx, ny) && SameColour(c, p.At(nx, ny));
        }
      if (!flat) continue;
      // A picture has few colours: each is measured once.
      const uint32_t key = uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
      // The key holds the full 8 bits a channel, since colours sharing a Key bucket can lie at
      // different distances.
      auto [at, fresh] = measured.emplace(key, 1e9f);
      if (fresh)
        for (const Rgb& q : palette) {
          const float dr = float(c[0]) - float(q.r), dg = float(c[1]) - float(q.g), db = float(c[2]) - float(q.b);
          at->second = std::min(at->second, std::sqrt(dr * dr + dg * dg + db * db));
        }
      // The nearest palette colour counts for each pixel, the farthest pixel for the picture:
      // (100, 100, 100) against only (100, 130, 140) gives 50.
      worst = std::max(worst, at->second);
    }
  }
  return worst;
}

// A fully transparent picture gets two faults, coverage and colours, but no palette fault, as it
// has no flat pixel to measure.
std::vector<std::string> CheckPicture(const Picture& p, const std::vector<Rgb>& palette) {
  std::vector<std::string> faults;
  char line[128];
  if (const float c = Coverage(p); c < kMinCoverage) {
    std::snprintf(line, sizeof line, "covers %.1f%% of its box (at least %.0f%%)", c * 100.0f, kMinCoverage * 100.0f);
    faults.emplace_back(line);
  }
  // A white mask (the fade behind panels, an indicator's dot) takes the colours the game tints
  // it with: one colour is all it has.
  if (const uint32_t n = CountColours(p); n < kMinColours && !IsTintMask(p)) {
    std::snprintf(line, sizeof line, "has %u colours (at least %u)", n, kMinColours);
    faults.emplace_back(line);
  }
  if (const float d = PaletteDistance(p, palette); d > kMaxPaletteDistance) {
    std::snprintf(line, sizeof line, "has a colour %.0f away from its palette (at most %.0f)", d, kMaxPaletteDistance);
    faults.emplace_back(line);
  }
  return faults;
}

}  // namespace ContactSheet
