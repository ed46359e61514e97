// Writes the seed inputs of PadScriptFuzz into the folder given on the command line: the pad
// scripts of the match runner's tests and the near misses of a line.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  std::ifstream in(std::filesystem::path(VUNKS_TESTS_SOURCE) / "Main" / "App" / "Match" / "BazookaPads.txt",
                   std::ios::binary);
  const std::string bazooka((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"bazooka", bazooka},
      {"pointer", "# a click\n10 0x1 320 240\r\n12 0\n"},
      {"falling", "10 1\n10 2\n"},
      {"wide", "1 1FFFFFFFF\n4294967296 0\n"},
      {"beyond", "1 0 999999999 1\n2 0 1 2 3\n"},
  };
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
