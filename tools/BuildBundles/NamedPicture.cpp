/*
 * Draws one art source through an ArtCanvas, pads the result to power-of-two sides where needed
 * and hands it to ResourceMaker::MakeImage, which flips the rows and builds the mip levels.
 */
#include "NamedPicture.h"

#include <cstring>

#include "ArtCanvas.h"
#include "ArtSource.h"
#include "BundleRules.h"
#include "ResourceMaker.h"
#include "XS/XImage.h"

namespace NamedPicture {

ZelPtr<XImage> Draw(const ArtSource& art, const ArtPalette& palettes, const std::string& name, std::string* error,
                    uint32_t scale) {
  if (scale < 1) scale = 1;
  const uint32_t w = art.StripWidth() * scale, h = art.StripHeight() * scale;
  const uint32_t tw = BundleRules::PowerOfTwo(w), th = BundleRules::PowerOfTwo(h);
  // Checked on the padded size and before the canvas is made, so an oversized picture is refused
  // without drawing it.
  if (std::string why = BundleRules::CheckTextureSize(name, tw, th, false); !why.empty()) {
    *error = why;
    return {};
  }
  ArtCanvas canvas(art.StripWidth(), art.StripHeight(), scale);
  if (!art.DrawStrip(palettes, canvas, error)) return {};
  if (tw == w && th == h) return ResourceMaker::MakeImage(name, canvas.Pixels(), w, h);
  // A drawing of another size sits at the top left of the power-of-two image, the rest clear.
  const std::vector<uint8_t> drawn = canvas.Pixels();
  std::vector<uint8_t> pixels(size_t{tw} * th * 4, 0);
  // Copied row by row because the strides differ: a 48-wide drawing in a 64-wide image steps 192
  // bytes in the source and 256 in the target.
  for (uint32_t y = 0; y < h; ++y) std::memcpy(&pixels[size_t{y} * tw * 4], &drawn[size_t{y} * w * 4], size_t{w} * 4);
  return ResourceMaker::MakeImage(name, pixels, tw, th);
}

}  // namespace NamedPicture
