// Writes the seed inputs of LevelObjectsFuzz into the folder given on the command line: the
// level-object files of the game's campaign, each behind a capacity byte that holds them all,
// and a file with more records than its capacity.
#include <filesystem>
#include <string>

#include "SeedTree.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  std::error_code error;
  const auto campaigns = std::filesystem::path(VUNKS_DATA_SOURCE) / "common" / "Scripts" / "Campaigns";
  for (const auto& entry : std::filesystem::directory_iterator(campaigns, error))
    if (entry.path().extension() == ".oss")
      ok = FuzzSeeds::Save(folder, ("data-" + entry.path().filename().string()).c_str(),
                           std::string(1, '\x1E') + FuzzSeeds::ReadFile(entry.path())) && ok;
  ok = FuzzSeeds::Save(folder, "one-slot",
                       "\x01:Vunk\nX = 10\nY = 20\n:Focus\nZoom = 3\n:Mine\nName = a-very-long-name-indeed\n") && ok;
  return ok ? 0 : 1;
}
