// Writes the seed inputs of TextEntryFuzz into the folder given on the command line: entries
// with each option and character list, typed the platform strings of the game's data piece by
// piece, handed whole and set from code, with multi-byte characters cut between pieces.
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SeedTree.h"

namespace {
// The entry's record: options, the allowed and disallowed lists, the limits and the first text.
std::string Record(uint8_t options, uint8_t allowed, uint8_t disallowed, uint8_t maxLength, const std::string& initial) {
  std::string out = {static_cast<char>(options), static_cast<char>(allowed), static_cast<char>(disallowed),
                     static_cast<char>(maxLength), 1, 0, 0, static_cast<char>(initial.size())};
  return out + initial;
}
// One step: how the bytes arrive (0 appended, 2 handed whole, 3 set from code) and the bytes.
std::string Step(uint8_t how, const std::string& bytes) {
  const std::string piece = bytes.substr(0, 31);
  return std::string(1, static_cast<char>(how << 6 | piece.size())) + piece;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  std::istringstream in(FuzzSeeds::ReadFile(std::filesystem::path(VUNKS_DATA_SOURCE) / "data" / "Language" /
                                            "EnglishStrings.strings"));
  std::vector<std::string> texts;
  for (std::string line; std::getline(in, line);) {
    const size_t open = line.find("= \"");
    if (line.empty() || line[0] == '/' || open == std::string::npos) continue;
    texts.push_back(line.substr(open + 3, line.rfind('"') - open - 3));
  }
  if (texts.empty()) return 1;
  bool ok = true;
  std::string typed = Record(0, 0, 0, 60, "Player");
  for (const std::string& t : texts)
    for (size_t i = 0; i < t.size(); i += 5) typed += Step(0, t.substr(i, 5));
  ok = FuzzSeeds::Save(folder, "data-typed", typed) && ok;
  std::string whole = Record(0x21, 3, 5, 10, "12");
  for (const std::string& t : texts) whole += Step(2, t) + Step(3, t);
  ok = FuzzSeeds::Save(folder, "data-whole", whole) && ok;
  ok = FuzzSeeds::Save(folder, "cut-characters",
                       Record(0x06, 4, 1, 30, "\xC3\xA9") + Step(0, "\xE2\x82") + Step(0, "\xAC\xC3") + Step(0, "\xA9 a") +
                           Step(1, "^|") + Step(2, "\xFF\x80 bad") + Step(3, "")) && ok;
  return ok ? 0 : 1;
}
