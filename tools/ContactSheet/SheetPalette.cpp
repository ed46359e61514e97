#include "SheetPalette.h"

#include "ArtCanvas.h"

namespace ContactSheet {

namespace {

// Steps along a blend between two colours: close enough that a blended pixel is near one.
constexpr uint32_t kBlendSteps = 16;

void AddBlend(std::vector<Rgb>& colours, const ArtColour& a, const ArtColour& b) {
  for (uint32_t i = 0; i <= kBlendSteps; ++i) {
    const float t = static_cast<float>(i) / kBlendSteps;
    const auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    colours.push_back({mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
  }
}

}  // namespace

std::vector<Rgb> DrawnColours(const ArtPalette& palettes, const std::vector<std::string>& names) {
  std::vector<Rgb> colours;
  for (const std::string& name : names) {
    const std::map<std::string, ArtColour>* block = palettes.Colours(name);
    if (!block) continue;
    const ArtColour outline = palettes.Outline(name);
    for (const auto& [colourName, c] : *block) {
      if (c.a < Picture::kOpaqueAlpha) continue;
      const ArtColour lit = ArtShade(c, ArtCanvas::kLitAmount), shaded = ArtShade(c, ArtCanvas::kShadedAmount);
      // The shape's smoothed edges: its fill into its bands, and fill and bands into the outline.
      AddBlend(colours, c, lit);
      AddBlend(colours, c, shaded);
      for (const ArtColour& inner : {c, lit, shaded}) AddBlend(colours, inner, outline);
    }
  }
  return colours;
}

}  // namespace ContactSheet
