// Writes the seed inputs of PushPayloadFuzz into the folder given on the command line: the
// payload shapes the reader's tests use.
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const bool ok =
      FuzzSeeds::Save(folder, "arguments.json", R"({"aps":{"alert":{"loc-key":"K","loc-args":["A","","B"]}},"type":3})") &&
      FuzzSeeds::Save(folder, "acme2.json", R"({"aps":{"alert":{"loc-key":"PLAIN"}},"acme2":["X","Y"]})") &&
      FuzzSeeds::Save(folder, "not-a-dictionary.json", R"({"aps":{"alert":"You have a new turn"}})") &&
      FuzzSeeds::Save(folder, "long.json", "{\"aps\":{\"alert\":{\"loc-key\":\"K\",\"loc-args\":[\"" +
                                               std::string(254, 'a') + "\xc3\xa9\"]}},\"type\":-2}") &&
      FuzzSeeds::Save(folder, "formats.json", R"({"aps":{"alert":{"loc-key":"%s%n%@","loc-args":["%@",42,null]}}})");
  return ok ? 0 : 1;
}
