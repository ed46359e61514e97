// Writes the seed inputs of AccountFileFuzz into the folder given on the command line: a saved
// account enciphered as "guid2" is, a legacy plain "guid", both, a "guid2" a byte short and a
// byte long, and an empty one, each behind its bytes of which files exist and where they split.
#include <cstring>
#include <string>

#include "OnlineFuzzSetup.h"
#include "SeedFiles.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace {

// Bit 0: "guid2" exists; bit 1: "guid" exists; then the split, little-endian.
std::string Seed(char files, size_t split, const std::string& bytes) {
  return std::string{files, char(split & 0xFF), char((split >> 8) & 0xFF)} + bytes;
}

std::string Plain() {
  ServerAccountRecord r;
  std::memset(&r, 0, sizeof r);
  r.Valid = 1;
  std::strcpy(r.Guid, "5e0f2a9c-13b4-4d6e-8f70-a1b2c3d4e5f6");
  std::strcpy(r.Email, "alice@example.invalid");
  std::strcpy(r.UserName, "alice");
  std::strcpy(r.Phone, "5550100");
  std::strcpy(r.Password, "0123456789abcdef0123456789abcd");
  std::strcpy(r.ExternalId, "1234567");
  r.ResultCode = 0;
  r.Avatar[0] = 4;
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

std::string Enciphered(std::string bytes) {
  const auto key = OnlineFuzz::Key();
  RC4(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), key.data(), key.size());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string plain = Plain(), current = Enciphered(plain);
  const size_t n = plain.size();
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"current", Seed(1, n, current)},
      {"legacy", Seed(2, 0, plain)},
      {"both", Seed(3, n, current + plain)},
      {"current-short", Seed(1, n - 1, current.substr(0, n - 1))},
      {"current-long", Seed(1, n + 1, current + "x")},
      {"legacy-short", Seed(2, 0, plain.substr(0, n - 1))},
      {"empty", Seed(1, 0, "")},
  };
  for (const auto& s : seeds)
    if (!FuzzSeeds::Save(folder, s.name, s.bytes)) return 1;
  return 0;
}
