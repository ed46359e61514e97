// Writes the seed inputs of PlatformStringsFuzz into the folder given on the command line: the
// strings files of the game's data and the near misses of an entry.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(VUNKS_DATA_SOURCE) / "data" / "Language", error)) {
    if (entry.path().extension() != ".strings") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = FuzzSeeds::Save(folder, ("data-" + entry.path().filename().string()).c_str(), text) && ok;
  }
  ok = FuzzSeeds::Save(folder, "escapes", "\"a\\\"b\" = \"line\\none \\\\ two\";\n\"open\" = \"never closed\n") && ok;
  ok = FuzzSeeds::Save(folder, "near-misses", "// comment\n\"k\" \"v\";\n\"k\" = v;\n  \"k2\"\t=\t\"v2\" ; \r\n\"x\"=\"y\" z\n") && ok;
  return ok ? 0 : 1;
}
