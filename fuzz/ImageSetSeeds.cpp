// Writes the seed inputs of ImageSetFuzz into the folder given on the command line: the sets of
// the image-set tests (colour and alpha-only, empty images, no images).
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "VunksVUD/Data/ImageSet.h"

namespace {
std::string Set(uint32_t alphaOnly, std::initializer_list<std::pair<uint32_t, uint32_t>> sizes) {
  ImageSet set;
  set.alphaOnly = alphaOnly;
  uint8_t next = 1;
  for (auto [w, h] : sizes) {
    ImageSetImage image;
    image.width = w;
    image.height = h;
    image.anchorX = static_cast<int32_t>(w / 2);
    image.anchorY = -1;
    image.rgb.reset(new uint8_t[w * h * 3 + 1]);
    image.alpha.reset(new uint8_t[w * h + 1]);
    for (uint32_t i = 0; i < w * h * 3; ++i) image.rgb[i] = next++;
    for (uint32_t i = 0; i < w * h; ++i) image.alpha[i] = next++;
    set.images.push_back(std::move(image));
  }
  set.count = static_cast<uint32_t>(set.images.size());
  const std::vector<uint8_t> bytes = WriteImageSet(set);
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = FuzzSeeds::Save(folder, "colour", Set(0, {{2, 3}, {1, 1}}));
  ok = FuzzSeeds::Save(folder, "alpha-only", Set(1, {{3, 2}, {2, 2}})) && ok;
  ok = FuzzSeeds::Save(folder, "empty-images", Set(0, {{0, 5}, {4, 0}, {1, 1}})) && ok;
  ok = FuzzSeeds::Save(folder, "none", Set(0, {})) && ok;
  return ok ? 0 : 1;
}
