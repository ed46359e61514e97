#include "XSTgaFiles.h"

namespace XSTest {

std::vector<uint8_t> TgaFile(const TgaFields& fields) {
  // Sized once and filled by position: GCC 12 at -O3 misjudges the bounds of growing inserts.
  std::vector<uint8_t> f(18 + fields.id.size() + fields.data.size() + 26, 0);
  f[0] = static_cast<uint8_t>(fields.id.size());
  f[1] = fields.colorMapType;
  f[2] = fields.imageType;
  f[12] = static_cast<uint8_t>(fields.width);
  f[13] = static_cast<uint8_t>(fields.width >> 8);
  f[14] = static_cast<uint8_t>(fields.height);
  f[15] = static_cast<uint8_t>(fields.height >> 8);
  f[16] = fields.bits;
  f[17] = fields.descriptor;
  size_t at = 18;
  for (char c : fields.id) f[at++] = static_cast<uint8_t>(c);
  for (uint8_t b : fields.data) f[at++] = b;
  if (fields.newFooter) {
    static const char kSignature[] = "TRUEVISION-XFILE";
    for (size_t i = 0; i < 16; ++i) f[at + 8 + i] = static_cast<uint8_t>(kSignature[i]);
    f[at + 24] = '.';
  }
  return f;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> SampleTgaFiles() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
  out.emplace_back("bgr.tga", TgaFile({2, 24, 2, 1, 0, 0, "", {1, 2, 3, 4, 5, 6}}));
  out.emplace_back("bgra.tga", TgaFile({2, 32, 2, 1, 0x28, 0, "id", {1, 2, 3, 0, 4, 5, 6, 255}}));
  out.emplace_back("grey.tga", TgaFile({3, 8, 3, 2, 0x10, 0, "", {1, 2, 3, 4, 5, 6}, false}));
  // A repeated packet of three pixels over a row end, then a raw packet of one.
  out.emplace_back("rle.tga", TgaFile({10, 24, 2, 2, 0, 0, "", {0x82, 9, 8, 7, 0x00, 1, 2, 3}}));
  out.emplace_back("rlegrey.tga", TgaFile({11, 8, 4, 4, 0x20, 0, "", {0x87, 200, 0x07, 1, 2, 3, 4, 5, 6, 7, 8}}));
  out.emplace_back("sixteen.tga", TgaFile({2, 16, 1, 1, 0, 0, "", {0, 0}}));
  out.emplace_back("mapped.tga", TgaFile({1, 8, 1, 1, 0, 1, "", {0}}));
  return out;
}

}  // namespace XSTest
