// Writes the seed inputs of FontManagerFuzz into the folder given on the command line: the
// texts of the game's data (its platform strings and tutorial lines, as UTF-16 codes) added to
// the page, with image registrations, ensures, ageing, pins and resizes among them.
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SeedTree.h"

namespace {
// The operations of the target's input, one call each.
struct Ops {
  std::string bytes;
  void Byte(uint8_t b) { bytes.push_back(static_cast<char>(b)); }
  void Word(uint16_t w) {
    Byte(static_cast<uint8_t>(w & 0xFF));
    Byte(static_cast<uint8_t>(w >> 8));
  }
  void Text(const std::vector<uint16_t>& codes) {
    Byte(0);
    Byte(static_cast<uint8_t>(codes.size()));
    for (uint16_t c : codes) Word(c);
  }
  void Image(uint16_t code, uint8_t which, int16_t x, int16_t y, int16_t w, int16_t h) {
    Byte(1);
    Word(code);
    Byte(which);
    for (int16_t f : {x, y, w, h}) Word(static_cast<uint16_t>(f));
  }
};

// The UTF-16 codes of a UTF-8 line, at most 23 of them (a malformed byte stands for itself).
std::vector<uint16_t> Codes(const std::string& line) {
  std::vector<uint16_t> out;
  for (size_t i = 0; i < line.size() && out.size() < 23;) {
    const auto c = static_cast<unsigned char>(line[i]);
    uint32_t code = c;
    size_t n = 1;
    if ((c & 0xE0) == 0xC0 && i + 1 < line.size()) {
      code = (c & 0x1Fu) << 6 | (line[i + 1] & 0x3F);
      n = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < line.size()) {
      code = (c & 0x0Fu) << 12 | (line[i + 1] & 0x3Fu) << 6 | (line[i + 2] & 0x3F);
      n = 3;
    }
    out.push_back(static_cast<uint16_t>(code));
    i += n;
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const auto data = std::filesystem::path(VUNKS_DATA_SOURCE);
  std::vector<std::string> lines;
  for (const auto& file : {data / "data" / "Language" / "EnglishStrings.strings", data / "common" / "Tutorials.txt"}) {
    std::istringstream in(FuzzSeeds::ReadFile(file));
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '/') lines.push_back(line);
  }
  if (lines.empty()) return 1;
  bool ok = true;
  Ops texts;
  for (size_t i = 0; i < lines.size() && i < 60; ++i) texts.Text(Codes(lines[i]));
  ok = FuzzSeeds::Save(folder, "data-texts", texts.bytes) && ok;

  Ops mixed;
  mixed.Text(Codes(lines[0]));
  mixed.Image(0xE000, 0, 0, 0, 32, 32);      // a glyph of the first bitmap
  mixed.Image(0xE001, 6, -32, 16, 64, -8);   // the name with no resource
  mixed.Image(0xE002, 0x83, 0, 0, 0, 0);     // a registration taken back
  mixed.Text({0xE000, 0xE001, 'A', 0x00E9, 0x20AC});
  mixed.Byte(3), mixed.Word(0x4E2D);         // an ensure
  mixed.Byte(2), mixed.Byte(3), mixed.Word(1), mixed.Word(2), mixed.Word(500);
  mixed.Byte(4);                             // ageing
  mixed.Byte(5), mixed.Word('Z'), mixed.Byte(1);
  mixed.Byte(6), mixed.Byte(1), mixed.Byte(2);  // a pin
  mixed.Byte(7), mixed.Byte(2);              // a resize across tiers
  mixed.Text(Codes(lines.back()));
  mixed.Byte(6), mixed.Byte(0);              // unpin all
  mixed.Byte(8);
  ok = FuzzSeeds::Save(folder, "mixed", mixed.bytes) && ok;
  return ok ? 0 : 1;
}
