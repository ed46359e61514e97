// Writes the seed inputs of CardPackFileFuzz into the folder given on the command line: the
// card-pack files of the data tests and the game's own CardPacks.txt.
#include <fstream>
#include <iterator>
#include <string>

#include "SeedFiles.h"

namespace {
// The file's bytes written as folder/name; false when it cannot be read or written.
bool Copy(const std::string& from, const std::string& folder, const char* name) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FuzzSeeds::Save(folder, name, bytes);
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = Copy(VUNKS_DATA_SOURCE "/common/CardPacks.txt", folder, "game.txt");
  for (const char* name : {"Fixture.txt", "Deck.txt", "GraphicAfterID.txt", "GraphicBeforeID.txt"})
    ok = Copy(std::string(VUNKS_CARD_PACK_FIXTURES "/") + name, folder, name) && ok;
  return ok ? 0 : 1;
}
