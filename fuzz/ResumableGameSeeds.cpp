// Writes the seed inputs of ResumableGameFuzz into the folder given on the command line: the
// files of the resumable-game tests (a seed, a turn number, a card file with a hand of ten of
// which three were played, and a land file kept raw behind its marker).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "SeedFiles.h"

namespace {
std::string Words(std::initializer_list<uint32_t> values) {
  std::string out;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  constexpr uint32_t kMagic = 0x01234007;
  std::string cards = Words({kMagic});
  const int32_t hand[10] = {3, 7, 11, 12, 20, 21, 30, 40, 45, 46};
  for (int32_t card : hand) cards += Words({static_cast<uint32_t>(card), card == 7 || card == 21 || card == 46 ? 1u : 0u});
  for (int r = 10; r < 40; ++r) cards += Words({0xFFFFFFFFu, 0});
  bool ok = FuzzSeeds::Save(folder, "seed", Words({kMagic, 4242}));
  ok = FuzzSeeds::Save(folder, "cards", cards) && ok;
  ok = FuzzSeeds::Save(folder, "raw-land", Words({kMagic, 0xFFFFFFFFu, 0x55AA55AAu, 0xFFFFFFFFu})) && ok;
  ok = FuzzSeeds::Save(folder, "another-magic", Words({0x1234008, 1})) && ok;
  return ok ? 0 : 1;
}
