// Writes the seed inputs of MaskDecoderFuzz into the folder given on the command line: coded
// masks of the shapes the coder tests use.
#include <cstdio>
#include <string>
#include <vector>

#include "Landscape/compression.h"
#include "XBase/XRandom.h"

namespace {
bool Save(const std::string& folder, const char* name, const std::vector<uint8_t>& source) {
  std::vector<uint8_t> stream(source.size() + compression::kEncodeSlack);
  stream.resize(compression::Encode(source.data(), static_cast<uint32_t>(source.size()),
                                    stream.data(), static_cast<uint32_t>(stream.size())));
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(stream.data(), 1, stream.size(), f) == stream.size();
  return std::fclose(f) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = Save(folder, "example1.bin", {0x00, 0x01, 0x01});
  ok = Save(folder, "example2.bin",
            {0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x08, 0x08, 0x08, 0x00}) && ok;
  ok = Save(folder, "empty.bin", {}) && ok;
  ok = Save(folder, "air.bin", std::vector<uint8_t>(409600, 0x00)) && ok;
  // Runs of land and air with ragged edge bytes, as a played land has.
  XRandom random(3);
  std::vector<uint8_t> land;
  while (land.size() < 409600) {
    const uint32_t kind = random.RandRange(3);
    const uint32_t len = 1 + random.RandRange(kind == 2 ? 3 : 700);
    for (uint32_t i = 0; i < len && land.size() < 409600; ++i) {
      land.push_back(kind == 0 ? 0x00 : kind == 1 ? 0xFF : static_cast<uint8_t>(random.Rand()));
    }
  }
  ok = Save(folder, "land.bin", land) && ok;
  return ok ? 0 : 1;
}
