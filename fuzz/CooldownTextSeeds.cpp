// Writes the seed inputs of CooldownTextFuzz into the folder given on the command line: good
// answers at the edges of the week, and the near misses a server might send.
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {{"thirty", "30"},       {"week", "10080"},   {"over-week", "10081"}, {"zero", "0"},
               {"negative", "-5"},     {"trailing", "30abc"}, {"huge", "99999999"}, {"newline", "30\n"},
               {"leading-zeros", "00030"}};
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
