// What a drawn resource must show to pass review on a contact sheet: enough of its box covered,
// more than two colours (unless it is a white mask the game tints), a look of its own, motion where its clip's name says so, and colours of
// its palette. Pictures are 8-bit RGBA, top row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ContactSheet {

struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  Picture() = default;
  Picture(uint32_t w, uint32_t h) : width(w), height(h), rgba(size_t{w} * h * 4, 0) {}
  uint8_t* At(uint32_t x, uint32_t y) { return &rgba[(size_t{y} * width + x) * 4]; }
  const uint8_t* At(uint32_t x, uint32_t y) const { return &rgba[(size_t{y} * width + x) * 4]; }
  bool Opaque(uint32_t x, uint32_t y) const { return At(x, y)[3] >= kOpaqueAlpha; }

  static constexpr uint8_t kOpaqueAlpha = 128;
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// The thresholds of the review.
inline constexpr float kMinCoverage = 0.15f;        // of the box, opaque
inline constexpr uint32_t kMinColours = 3;
inline constexpr float kAlikeBelow = 0.05f;         // of the pixels differing: two pictures alike
inline constexpr float kMinSilhouetteDiff = 0.10f;  // of the silhouettes' union
inline constexpr float kMinMotion = 0.005f;         // of the pixels differing between start and middle
inline constexpr float kMaxPaletteDistance = 40.0f; // RGB distance of a flat pixel to its palette

// The share of the picture's pixels that are opaque.
float Coverage(const Picture& p);
// The colours of the opaque pixels (each channel in steps of 16), counting only those that
// cover at least 1% of the opaque pixels, so that the outline's blending does not count.
uint32_t CountColours(const Picture& p);
// The share of pixels that differ (opacity, or a channel by more than 16); 1 for pictures of
// different sizes.
float DifferingShare(const Picture& a, const Picture& b);
// The share of the union of both silhouettes (opaque pixels) that only one of them covers.
float SilhouetteDifference(const Picture& a, const Picture& b);
// True for a clip whose name says it moves: "Walk…", "Fall…", "Swing…", "Fire…", "Jump", "Run",
// "Fly", and the celebrations "Cheer" and "NewWin…".
bool IsMotionClip(const std::string& clip);
// Whether white (each channel in the top step of 16) is the one colour CountColours counts,
// the drawing's outer rows and columns left out (where a mask filling its box blends with the
// ground): a mask the game tints, which needs no colours of its own.
bool IsTintMask(const Picture& p);
// The largest distance from the nearest palette colour of an opaque pixel away from an edge
// (its eight neighbours opaque and of its colour); 0 for a picture without one, or an empty
// palette.
float PaletteDistance(const Picture& p, const std::vector<Rgb>& palette);

// One picture reviewed: its label and its faults; CheckPicture gives the single-picture ones.
std::vector<std::string> CheckPicture(const Picture& p, const std::vector<Rgb>& palette);

}  // namespace ContactSheet
