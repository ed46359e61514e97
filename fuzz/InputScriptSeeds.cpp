// Writes the seed inputs of InputScriptFuzz into the folder given on the command line: a script
// of every kind of line, with comments and blank lines, and the near misses of each line.
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"every-line",
       "# the front end, then a click\n\n1 key down Escape\n1 key up Escape\n2 text h\xC3\xA9llo\n"
       "3 move 100 200\n3 moveby -5 7\n4 button down left\n4 button up left\n5 wheel -3\n"
       "6 wait advert\n7 key down Left Shift   # a comment\n8 button down x2\r\n"},
      {"backwards", "5 key down A\n4 key up A\n"},
      {"long-text", "1 text 0123456789012345678901234567890123\n"},
      {"bad-utf8", "1 text \xC0\xAF\n"},
      {"big-move", "1 moveby 100001 0\n1 move -2147483648 2147483647\n"},
      {"wheel-zero", "1 wheel 0\n"},
      {"unknown", "1 jump\n0 key down A\n1 key sideways A\n1 button down thumb\n"},
  };
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
