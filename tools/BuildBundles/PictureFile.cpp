#include "PictureFile.h"

#include <cstring>

#include "ArtCanvas.h"
#include "ArtPalette.h"
#include "ArtSource.h"
#include "BundleRules.h"

namespace PictureFile {

std::vector<uint8_t> EncodeTga(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height) {
  // The 18-byte header: no id, no colour map, type 2 (true colour), the size, 32 bits a pixel,
  // 8 of them alpha, rows from the top (descriptor bit 5).
  std::vector<uint8_t> out(18, 0);
  out[2] = 2;
  out[12] = static_cast<uint8_t>(width & 0xFF);
  out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = static_cast<uint8_t>(height & 0xFF);
  out[15] = static_cast<uint8_t>(height >> 8);
  out[16] = 32;
  out[17] = 0x28;
  out.reserve(out.size() + size_t{width} * height * 4);
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    out.push_back(pixels[i + 2]);  // b g r a
    out.push_back(pixels[i + 1]);
    out.push_back(pixels[i]);
    out.push_back(pixels[i + 3]);
  }
  return out;
}

bool Draw(const ArtPalette& palettes, const std::string& artFolder, const std::string& name, std::vector<uint8_t>* tga,
          std::vector<std::string>* sources, std::string* error) {
  ArtSource art;
  const std::string path = artFolder + "/" + name + ".art";
  sources->push_back(path);
  const bool loaded = art.Load(path, error);
  sources->insert(sources->end(), art.includes.begin(), art.includes.end());
  if (!loaded) return false;
  ArtCanvas canvas(art.StripWidth(), art.StripHeight(), 1);
  if (!art.DrawStrip(palettes, canvas, error)) return false;
  const uint32_t w = canvas.Width(), h = canvas.Height();
  const uint32_t tw = BundleRules::PowerOfTwo(w), th = BundleRules::PowerOfTwo(h);
  if (std::string why = BundleRules::CheckTextureSize(name, tw, th, false); !why.empty()) {
    *error = why;
    return false;
  }
  // The drawing at the image's top left, the rest clear.
  const std::vector<uint8_t> drawn = canvas.Pixels();
  std::vector<uint8_t> pixels(size_t{tw} * th * 4, 0);
  for (uint32_t y = 0; y < h; ++y) std::memcpy(&pixels[size_t{y} * tw * 4], &drawn[size_t{y} * w * 4], size_t{w} * 4);
  *tga = EncodeTga(pixels, tw, th);
  return true;
}

}  // namespace PictureFile
