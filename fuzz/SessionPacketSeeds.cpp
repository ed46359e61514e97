// Writes the seed inputs of SessionPacketFuzz into the folder given on the command line: a
// probe, adverts with and without data, a withdrawal and listed games, as records of the
// target's input.
#include <cstdint>
#include <string>

#include "SeedFiles.h"

namespace {
std::string Record(uint8_t kind, const std::string& bytes) {
  return std::string(1, static_cast<char>(kind)) + static_cast<char>(bytes.size() & 0xFF) +
         static_cast<char>(bytes.size() >> 8) + bytes;
}
std::string U32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  return out;
}
std::string Advert(uint32_t gameId, const std::string& name, const std::string& data) {
  std::string field = name;
  field.resize(128, '\0');
  return std::string("\x01\x02", 2) + U32(0) + U32(gameId) + std::string("\x07\x04\x02\x03", 4) + field +
         U32(99000) + U32(static_cast<uint32_t>(data.size())) + data;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string probe = std::string("\x01\x01", 2) + std::string(12, '\0');
  const std::string withdrawal = std::string("\x01\x03", 2) + U32(0);
  bool ok = FuzzSeeds::Save(folder, "probe", Record(0, probe));
  ok = FuzzSeeds::Save(folder, "adverts", Record(2, Advert(5, "Friday", "")) + Record(2, Advert(6, "Data", "abc")) +
                                              Record(2, Advert(5, "Renamed", "xy"))) && ok;
  ok = FuzzSeeds::Save(folder, "advert-withdrawn", Record(2, Advert(9, "Gone", "")) + Record(2, withdrawal)) && ok;
  ok = FuzzSeeds::Save(folder, "listed-games", Record(0x43, "17Seventeen") + Record(0x23, "4000000000Big")) && ok;
  return ok ? 0 : 1;
}
