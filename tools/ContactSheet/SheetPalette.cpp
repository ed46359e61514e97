#include "SheetPalette.h"

#include "ArtCanvas.h"

namespace ContactSheet {

std::vector<Rgb> DrawnColours(const ArtPalette& palettes, const std::vector<std::string>& names) {
  std::vector<Rgb> colours;
  for (const std::string& name : names) {
    const std::map<std::string, ArtColour>* block = palettes.Colours(name);
    if (!block) continue;
    for (const auto& [colourName, c] : *block) {
      if (c.a < Picture::kOpaqueAlpha) continue;
      for (const ArtColour& shade : {c, ArtShade(c, ArtCanvas::kLitAmount), ArtShade(c, ArtCanvas::kShadedAmount)})
        colours.push_back({shade.r, shade.g, shade.b});
    }
  }
  return colours;
}

}  // namespace ContactSheet
