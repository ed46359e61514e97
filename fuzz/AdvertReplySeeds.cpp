// Writes the seed inputs of AdvertReplyFuzz into the folder given on the command line: the
// state byte followed by the replies the advert server sends (an advert, no advert, client
// version too old) and a short datagram.
#include <cstring>
#include <string>

#include "SeedFiles.h"
#include "VunksVUD/Online/JovAdServerClient.h"

namespace {

std::string Header(char state, uint32_t type) {
  JovAdRecord record;
  std::string bytes(1, state);
  bytes.append(reinterpret_cast<const char*>(record.Bytes()), 16);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(type >> (8 * i)));
  return bytes;
}

std::string Advert(char state) {
  JovAdRecord record;
  record.SetLocation(3);
  record.SetShowIntervalHours(1);
  if (!record.SetTexts("Spring sale on now", "Go", "Later", "https://ads.example.org/spring", "",
                       "https://ads.example.org/sale.png", "SpringSale"))
    return {};
  return std::string(1, state) + std::string(reinterpret_cast<const char*>(record.Bytes()), JovAdRecord::kSize);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const bool ok = FuzzSeeds::Save(folder, "advert-requesting.bin", Advert(3)) &&
                  FuzzSeeds::Save(folder, "advert-idle.bin", Advert(0)) &&
                  FuzzSeeds::Save(folder, "no-advert.bin", Header(3, 4)) &&
                  FuzzSeeds::Save(folder, "version-old.bin", Header(3, 1)) &&
                  FuzzSeeds::Save(folder, "short.bin", std::string("\3JOVADSE ", 9));
  return ok ? 0 : 1;
}
