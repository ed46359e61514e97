// Writes the seed inputs of LinkFileFuzz into the folder given on the command line: the link
// file of the game's data with addresses and mails after it, and addresses that try to leave
// the configured hosts.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  std::ifstream in(std::filesystem::path(VUNKS_DATA_SOURCE) / "Links.cfg", std::ios::binary);
  const std::string links((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string z(1, '\0');
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"store", links + z + "https://vunks.example.org/games?x=1" + z + "friend@example.org" + z + "A game" + z +
                    "Come & play?"},
      {"elsewhere", links + z + "https://vunks.example.org@evil.example/" + z + "a@b.c&cc=d@e.f" + z + "x" + z + "y"},
      {"http", "/GiftPageURL:http://gift.example:8080/\n/LinkHosts: a.example , b.example:443\n" + z +
                   "HTTP://GIFT.EXAMPLE:8080/page" + z + "" + z + "\r\nBcc: x" + z + "%41"},
      {"javascript", links + z + "javascript://vunks.example.org/%0aalert(1)" + z + "?" + z + "&" + z + "="},
  };
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
