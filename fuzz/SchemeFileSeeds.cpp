// Writes the seed inputs of SchemeFileFuzz into the folder given on the command line: the
// schemes of the game's data (its own and the campaign's).
#include <filesystem>
#include <string>

#include "SeedTree.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const auto scripts = std::filesystem::path(VUNKS_DATA_SOURCE) / "common" / "Scripts";
  bool ok = FuzzSeeds::SaveDataFiles(folder, scripts / "Schemes", {".sch"});
  ok = FuzzSeeds::SaveDataFiles(folder, scripts / "Campaigns", {".sch"}) && ok;
  ok = FuzzSeeds::Save(folder, "triples", "Bazooka = [255, 0, 1]\nGrenade = [3.9, 1.7, 0.5]\nClusterBomb = [2]\n"
                                          "Dynamite = [-1e40, nan, inf]\nBazooka = [1, 1, 1]\n") && ok;
  return ok ? 0 : 1;
}
