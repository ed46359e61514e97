// Writes the seed inputs of LevelPictureFuzz into the folder given on the command line: small
// level pictures of the shapes the level tests use, one of them a size the land refuses.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
bool Save(const std::string& folder, const char* name, uint32_t w, uint32_t h, uint32_t format) {
  const uint32_t channels = PNG_IMAGE_SAMPLE_CHANNELS(format);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * channels);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = format;
  const std::string path = folder + "/" + name;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = Save(folder, "rgba.png", 256, 128, PNG_FORMAT_RGBA);
  ok = Save(folder, "rgb.png", 128, 128, PNG_FORMAT_RGB) && ok;
  ok = Save(folder, "gray.png", 128, 256, PNG_FORMAT_GRAY) && ok;
  ok = Save(folder, "odd.png", 200, 128, PNG_FORMAT_RGBA) && ok;
  return ok ? 0 : 1;
}
