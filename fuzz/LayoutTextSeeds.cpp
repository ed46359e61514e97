// Writes the seed inputs of LayoutTextFuzz into the folder given on the command line: the
// layout texts of the game's data and the small texts of the reader's tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Main/Ui/LayoutTextSamples.h"
#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  for (const LayoutTextSamples::Sample& s : LayoutTextSamples::All())
    ok = FuzzSeeds::Save(folder, (std::string(s.name) + ".txt").c_str(), s.text) && ok;
  const std::filesystem::path data = std::filesystem::path(VUNKS_DATA_SOURCE) / "common" / "FrontEnd";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = FuzzSeeds::Save(folder, ("data-" + entry.path().filename().string()).c_str(), text) && ok;
  }
  return ok ? 0 : 1;
}
