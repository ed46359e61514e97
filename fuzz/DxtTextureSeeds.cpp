// Writes the seed inputs of DxtTextureFuzz into the folder given on the command line: a level
// of each format whose blocks use both colour orders and every alpha form, one a block short,
// and sizes that are no multiple of the block.
#include <cstdint>
#include <string>

#include "SeedFiles.h"

namespace {
// A level of w x h pixels in the format, its blocks cycling through patterns that use both
// colour orders (four colours, and three and clear for DXT1) and both DXT5 alpha ramps.
std::string Level(uint8_t format, uint8_t w, uint8_t h, int missing = 0) {
  std::string out = {static_cast<char>(format), static_cast<char>(w - 1), static_cast<char>(h - 1)};
  const int blocks = ((w + 3) / 4) * ((h + 3) / 4) - missing;
  for (int b = 0; b < blocks; ++b) {
    if (format != 0) {  // the alpha half
      const bool ramp7 = b % 2 == 0;
      out += static_cast<char>(ramp7 ? 0xF0 : 0x10);
      out += static_cast<char>(ramp7 ? 0x10 : 0xF0);
      for (int i = 0; i < 6; ++i) out += static_cast<char>(0x5A + 17 * b + i);
    }
    const bool fourColours = b % 3 != 1;
    const uint16_t c0 = fourColours ? 0xF81F : 0x07E0, c1 = fourColours ? 0x07E0 : 0xF81F;
    out += static_cast<char>(c0 & 0xFF);
    out += static_cast<char>(c0 >> 8);
    out += static_cast<char>(c1 & 0xFF);
    out += static_cast<char>(c1 >> 8);
    for (int i = 0; i < 4; ++i) out += static_cast<char>(0x1B * (b + i + 1));
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = FuzzSeeds::Save(folder, "dxt1-8x8", Level(0, 8, 8));
  ok = FuzzSeeds::Save(folder, "dxt3-8x4", Level(1, 8, 4)) && ok;
  ok = FuzzSeeds::Save(folder, "dxt5-12x8", Level(2, 12, 8)) && ok;
  ok = FuzzSeeds::Save(folder, "dxt5-short", Level(2, 8, 8, 1)) && ok;
  ok = FuzzSeeds::Save(folder, "dxt1-5x3", Level(0, 5, 3)) && ok;
  ok = FuzzSeeds::Save(folder, "dxt3-1x1", Level(1, 1, 1)) && ok;
  return ok ? 0 : 1;
}
