// Feeds arbitrary bytes as one level of a DXT texture decoded for a GL without S3TC: a format
// byte (DXT1, DXT3 or DXT5), the width and height (1 to 256 each) and the blocks. The decoder
// takes exactly the levels whose blocks are all there, reads no byte past them and writes
// every pixel of the level and nothing past it; DXT1's alpha is either clear or opaque.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "XS/XSEnums.h"
#include "XSOGL/XOglDrawTexture.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
constexpr uint32_t kFormats[] = {kImageFormat_DXT1, kImageFormat_DXT3, kImageFormat_DXT5};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint32_t format = kFormats[data[0] % 3];
  const uint32_t width = data[1] + 1u, height = data[2] + 1u;
  // The blocks in a buffer of their own, so that a read past them is caught.
  const std::vector<uint8_t> blocks(data + 3, data + size);
  const uint64_t needed = uint64_t{(width + 3) / 4} * ((height + 3) / 4) * (format == kImageFormat_DXT1 ? 8 : 16);
  // Every pixel starts as a value no decoded pixel has in all four bytes with DXT1's alpha.
  std::vector<uint8_t> rgba(size_t{width} * height * 4, 0x7F);
  const bool decoded = XOglDrawTexture::DecodeDxt(format, blocks.data(), blocks.size(), width, height, rgba.data());
  Check(decoded == (blocks.size() >= needed));
  if (decoded && format == kImageFormat_DXT1)
    for (size_t i = 3; i < rgba.size(); i += 4) Check(rgba[i] == 0 || rgba[i] == 255);
  return 0;
}
