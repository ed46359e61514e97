// Writes the seed inputs of SoundFileFuzz into the folder given on the command line: the
// kinds of files the decoder tests use (CAF at 44100 and 22050 Hz, stereo, a cut file).
#include <fstream>
#include <iterator>
#include <string>

#include "SeedFiles.h"
#include "Support/AudioTestFiles.h"

namespace {
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string scratch = folder + "/scratch.caf";
  bool ok = true;
  const struct {
    const char* name;
    std::vector<int16_t> samples;
    int channels, rate;
  } files[] = {{"mono44100.caf", VunksTest::Pattern(600), 1, 44100},
               {"mono22050.caf", VunksTest::Sine(441.0, 22050, 500), 1, 22050},
               {"stereo.caf", VunksTest::Pattern(2 * 300), 2, 44100}};
  for (const auto& f : files) {
    ok = VunksTest::WriteCaf(scratch, f.samples, f.channels, f.rate) && ok;
    const std::string bytes = Read(scratch);
    ok = FuzzSeeds::Save(folder, f.name, bytes) && ok;
    if (std::string(f.name) == "mono44100.caf") ok = FuzzSeeds::Save(folder, "cut.caf", bytes.substr(0, bytes.size() / 2)) && ok;
  }
  std::remove(scratch.c_str());
  return ok ? 0 : 1;
}
