// Writes the seed inputs of ThemeTextFuzz into the folder given on the command line: the theme
// definitions of the game's data.
#include <filesystem>
#include <string>

#include "SeedTree.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  return FuzzSeeds::SaveDataFiles(folder, std::filesystem::path(VUNKS_DATA_SOURCE) / "common" / "Scripts" / "Themes",
                                  {".tdef"})
             ? 0
             : 1;
}
