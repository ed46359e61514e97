// Writes the seed inputs of ConfigFileFuzz into the folder given on the command line: the
// configuration files of the game's data and the forms the start-up and rewritten files take.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  for (const char* name : {"Project.cfg", "Links.cfg"}) {
    std::ifstream in(std::filesystem::path(VUNKS_DATA_SOURCE) / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = FuzzSeeds::Save(folder, (std::string("data-") + name).c_str(), text) && ok;
  }
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"start-up", "/W:800\r\n//H:600\r\n/H:480 /FS\r\n\"/CONFIG:My Data/Default.cfg\"\r\n"},
      {"comments", "/W:640 // the width\n\"/LOG:WARN // kept\" //\"quoted // comment\" /NOAUDIO\n"},
      {"rewritten", "/VSynchEnabled:1\r\n///REFRESH:60\r\n\"/Name:two words\"\r\n/Flag\r\n:value\r\n"},
  };
  for (const auto& seed : seeds) ok = FuzzSeeds::Save(folder, seed.name, seed.bytes) && ok;
  return ok ? 0 : 1;
}
