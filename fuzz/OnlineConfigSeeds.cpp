// Writes the seed inputs of OnlineConfigFuzz into the folder given on the command line: the
// configuration texts of the reader's tests and the shipped configuration file.
#include <fstream>
#include <iterator>
#include <string>

#include "Main/Platform/OnlineConfigSamples.h"
#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  for (const auto& [name, text] : OnlineConfigSamples::Samples()) ok = FuzzSeeds::Save(folder, name.c_str(), text) && ok;
  std::ifstream in(VUNKS_DATA_SOURCE "/OnlineService.json", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FuzzSeeds::Save(folder, "shipped.json", shipped) && ok ? 0 : 1;
}
