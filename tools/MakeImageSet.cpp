// Builds an image set (".Rux") from PNG sources or art sources:
//   MakeImageSet <list> <out.Rux> [<art folder>]
// The list names one image a line, "<file.png> <anchor x> <anchor y>", files relative to the
// list's folder, or "<name>.art <anchor x> <anchor y>", a picture of the art folder drawn in the
// game's style (tools/ArtStyle) in the palette of the last "palette <name>" line (else its own);
// a line "alpha-only" makes a set of alpha planes only; lines starting with '#' are comments.
// The colour plane takes each pixel's red, green and blue, the alpha plane its alpha.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "ArtPalette.h"
#include "ArtSource.h"
#include "VunksVUD/Data/ImageSet.h"

namespace {

// The art source <folder>/<file> drawn at its base size in the palette (its own when empty).
bool DrawArt(const std::string& folder, const std::string& file, const std::string& palette, ImageSetImage& image,
             std::string& error) {
  ArtPalette palettes;
  ArtSource art;
  if (!palettes.Load(folder + "/Palettes.txt", &error) || !art.Load(folder + "/" + file, &error)) return false;
  if (!palette.empty()) {
    if (!palettes.HasPalette(palette)) {
      error = "no palette " + palette;
      return false;
    }
    art.palette = palette;
  }
  ArtCanvas canvas(art.StripWidth(), art.StripHeight(), 1);
  if (!art.DrawStrip(palettes, canvas, &error)) return false;
  const std::vector<uint8_t> rgba = canvas.Pixels();
  image.width = canvas.Width();
  image.height = canvas.Height();
  const size_t pixels = size_t{image.width} * image.height;
  image.rgb.reset(new uint8_t[pixels * 3 + 1]);
  image.alpha.reset(new uint8_t[pixels + 1]);
  for (size_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < 3; ++c) image.rgb[i * 3 + c] = rgba[i * 4 + c];
    image.alpha[i] = rgba[i * 4 + 3];
  }
  return true;
}

bool ReadPng(const std::string& path, ImageSetImage& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  image.width = png.width;
  image.height = png.height;
  const size_t pixels = size_t{png.width} * png.height;
  image.rgb.reset(new uint8_t[pixels * 3 + 1]);
  image.alpha.reset(new uint8_t[pixels + 1]);
  for (size_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < 3; ++c) image.rgb[i * 3 + c] = rgba[i * 4 + c];
    image.alpha[i] = rgba[i * 4 + 3];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: MakeImageSet <list> <out.Rux> [<art folder>]\n");
    return 2;
  }
  const std::string list = argv[1];
  const size_t slash = list.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : list.substr(0, slash);
  std::ifstream in(list);
  if (!in) {
    std::fprintf(stderr, "MakeImageSet: cannot open %s\n", list.c_str());
    return 1;
  }
  const std::string artFolder = argc == 4 ? argv[3] : "";
  std::string palette;
  ImageSet set;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    if (line == "alpha-only") {
      set.alphaOnly = 1;
      continue;
    }
    std::istringstream fields(line);
    if (line.rfind("palette ", 0) == 0) {
      fields >> palette >> palette;
      continue;
    }
    std::string file;
    ImageSetImage image;
    if (!(fields >> file >> image.anchorX >> image.anchorY)) {
      std::fprintf(stderr, "MakeImageSet: %s:%d: expected \"<file.png> <anchor x> <anchor y>\"\n", list.c_str(), number);
      return 1;
    }
    std::string error;
    const bool art = file.size() > 4 && file.compare(file.size() - 4, 4, ".art") == 0;
    if (art && artFolder.empty()) {
      std::fprintf(stderr, "MakeImageSet: %s:%d: %s needs the art folder\n", list.c_str(), number, file.c_str());
      return 1;
    }
    if (art ? !DrawArt(artFolder, file, palette, image, error) : !ReadPng(folder + "/" + file, image, error)) {
      std::fprintf(stderr, "MakeImageSet: %s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
    set.images.push_back(std::move(image));
  }
  set.count = static_cast<uint32_t>(set.images.size());
  const std::vector<uint8_t> bytes = WriteImageSet(set);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "MakeImageSet: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
