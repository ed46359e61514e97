#include "NamedPicture.h"

#include "ArtCanvas.h"
#include "ArtSource.h"
#include "BundleRules.h"
#include "ResourceMaker.h"
#include "XS/XImage.h"

namespace NamedPicture {

ZelPtr<XImage> Draw(const ArtSource& art, const ArtPalette& palettes, const std::string& name, std::string* error) {
  const uint32_t w = art.StripWidth(), h = art.StripHeight();
  if (BundleRules::PowerOfTwo(w) != w || BundleRules::PowerOfTwo(h) != h) {
    *error = name + ": a picture opened by name is " + std::to_string(w) + " x " + std::to_string(h) +
             ", not a power of two on each side";
    return {};
  }
  if (std::string why = BundleRules::CheckTextureSize(name, w, h, false); !why.empty()) {
    *error = why;
    return {};
  }
  ArtCanvas canvas(w, h, 1);
  if (!art.DrawStrip(palettes, canvas, error)) return {};
  return ResourceMaker::MakeImage(name, canvas.Pixels(), w, h);
}

}  // namespace NamedPicture
