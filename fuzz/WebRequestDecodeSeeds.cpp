// Writes the seed inputs of WebRequestDecodeFuzz into the folder given on the command line: the
// requests of the web service's tests (a flags byte: 1 POST, 2 a query; the query; a zero
// byte; the body).
#include <string>

#include "SeedFiles.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

const uint8_t kKey[32] = {0x8a, 0x2f, 0x43, 0x05, 0xa2, 0x23, 0xfc, 0xba, 0x96, 0xa0, 0xa2,
                          0xd1, 0x46, 0xe7, 0x14, 0x24, 0xe1, 0x27, 0x4f, 0x65, 0x85, 0x3d,
                          0x5d, 0xa6, 0xb1, 0xdb, 0x11, 0xeb, 0x2f, 0x06, 0x8b, 0x0e};

std::string Seed(char flags, const std::string& query, const std::string& body) {
  return std::string(1, flags) + query + std::string(1, '\0') + body;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string s = "s=" + EncipherFrame("guid=1&op=x&v=" + PercentEncode("a&b=c"), kKey, sizeof kKey);
  const bool ok = FuzzSeeds::Save(folder, "get.bin", Seed(2, "guid=1&op=x&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "empty.bin", Seed(2, "&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "escapes.bin", Seed(2, "a%3D%26b=c%26d&sp=x+y%20z&n=%C3%A9&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "enciphered.bin", Seed(2, s + "&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "form.bin", Seed(1, "", "guid=2&pwd=p&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "form-enciphered.bin", Seed(1, "", s + "&t=FINAL")) &&
                  FuzzSeeds::Save(folder, "data.bin", Seed(3, "guid=3&t=FINAL", std::string("blob\0a=1&t=FINAL", 16))) &&
                  FuzzSeeds::Save(folder, "bad-escape.bin", Seed(2, "a=%zz&t=FINAL", "")) &&
                  FuzzSeeds::Save(folder, "odd-frame.bin", Seed(2, s.substr(0, s.size() - 1) + "&t=FINAL", ""));
  return ok ? 0 : 1;
}
