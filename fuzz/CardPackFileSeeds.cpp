// Writes the seed inputs of CardPackFileFuzz into the folder given on the command line: the
// card-pack files of the data tests and the game's own CardPacks.txt.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {
bool Copy(const std::string& from, const std::string& folder, const char* name) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = Copy(VUNKS_DATA_SOURCE "/common/CardPacks.txt", folder, "game.txt");
  for (const char* name : {"Fixture.txt", "Deck.txt", "GraphicAfterID.txt", "GraphicBeforeID.txt"})
    ok = Copy(std::string(VUNKS_CARD_PACK_FIXTURES "/") + name, folder, name) && ok;
  return ok ? 0 : 1;
}
