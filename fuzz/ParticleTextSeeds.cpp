// Writes the seed inputs of ParticleTextFuzz into the folder given on the command line: the
// effect list of the game's data followed by each of its effect files.
#include <filesystem>
#include <string>

#include "SeedTree.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const auto particles = std::filesystem::path(VUNKS_DATA_SOURCE) / "common" / "Particles";
  const std::string list = FuzzSeeds::ReadFile(particles / "ParticleList.txt");
  bool ok = !list.empty();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(particles, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt" || name == "ParticleList.txt") continue;
    ok = FuzzSeeds::Save(folder, ("data-" + name).c_str(), list + std::string(1, '\0') + FuzzSeeds::ReadFile(entry.path())) && ok;
  }
  return ok ? 0 : 1;
}
