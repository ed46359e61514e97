// TGA files built byte by byte for the image-loading tests, and the sample set the TGA fuzz
// target is seeded with.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace XSTest {

struct TgaFields {
  uint8_t imageType = 2;  // 2 true colour, 3 grey, 10 and 11 run-length
  uint8_t bits = 24;
  uint16_t width = 1;
  uint16_t height = 1;
  uint8_t descriptor = 0;  // bit 4 right to left, bit 5 top to bottom
  uint8_t colorMapType = 0;
  std::string id;             // the ID field
  std::vector<uint8_t> data;  // pixel bytes or packets, as stored
  bool newFooter = true;      // the "TRUEVISION-XFILE" footer, else 26 zero bytes
};

// Header, ID field, data and the 26-byte footer.
std::vector<uint8_t> TgaFile(const TgaFields& fields);

// Named sample files of every kind the reader takes and some it refuses.
std::vector<std::pair<std::string, std::vector<uint8_t>>> SampleTgaFiles();

}  // namespace XSTest
