// Writes the seed inputs of OutsideTextFuzz into the folder given on the command line: the
// outside names of the text and leaderboard tests (markup, picture characters, broken UTF-8, a
// bound inside a character), each after its two bytes of bound.
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const auto bounded = [](unsigned bound, const std::string& text) {
    return std::string(1, static_cast<char>(bound >> 8)) + std::string(1, static_cast<char>(bound & 0xFF)) + text;
  };
  const std::string seeds[] = {
      bounded(127, "50%"),
      bounded(127, "%COL(255,0,0)%red"),
      bounded(127, "ab\xEE\x80\x85" "cd"),
      bounded(127, "\xEE\x80\x80\xEF\xA3\xBF\xED\x9F\xBF\xEF\xA4\x80"),
      bounded(127, "a\xFF" "b\xC0\xAF\xED\xA0\x80\xF0\x9F\x98\x80"),
      bounded(4, "ab\xE2\x82\xAC"),
      bounded(3, "ab%"),
      bounded(127, std::string(127, 'x')),
      bounded(299, std::string(200, '%')),
  };
  bool ok = true;
  int n = 0;
  for (const std::string& seed : seeds) {
    const std::string name = "outside-" + std::to_string(n++);
    ok = FuzzSeeds::Save(folder, name.c_str(), seed) && ok;
  }
  return ok ? 0 : 1;
}
