// Writes the seed inputs of CloudFileReplyFuzz into the folder given on the command line: the
// web service's cloud-file replies (a stored save, a save with its data into a large, an exact
// and a small buffer, a named file, a version, no save, cloud saving disabled, a data length
// beyond the reply), each behind its bytes of request type and capacity.
#include <string>

#include "SeedFiles.h"

namespace {

enum Type : char { kStore, kGetSave, kVersion, kGetFile };
std::string Seed(Type type, int capacity, const std::string& reply) {
  return std::string{char(type), char(capacity & 0xFF), char((capacity >> 8) & 0xFF)} + reply;
}

std::string Fields(const std::string& name, int number, int version, const std::string& device, size_t length) {
  return "0^" + name + "^" + std::to_string(number) + "^" + std::to_string(version) + "^" + device + "^" +
         std::to_string(length) + "^";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const std::string data = "save-bytes\x01\x02\x03\x00\xff";
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"stored", Seed(kStore, 0, Fields("savegame", 1, 4, "host", 0))},
      {"get", Seed(kGetSave, 4096, Fields("savegame", 1, 4, "host", data.size()) + data)},
      {"get-exact", Seed(kGetSave, int(data.size()), Fields("savegame", 1, 4, "host", data.size()) + data)},
      {"get-small", Seed(kGetSave, 4, Fields("savegame", 1, 4, "host", data.size()) + data)},
      {"get-short-data", Seed(kGetSave, 4096, Fields("savegame", 1, 4, "host", 100000) + data)},
      {"get-file", Seed(kGetFile, 64, Fields("settings", 2, 9, "other-host", 3) + "abc")},
      {"version", Seed(kVersion, 0, Fields("savegame", 1, 12, "host", 0))},
      {"no-save", Seed(kGetSave, 4096, "-1^")},
      {"disabled", Seed(kVersion, 0, "-999^")},
      {"long-fields", Seed(kGetFile, 16, "0^" + std::string(80, 'n') + "^1^2^" + std::string(300, 't') + "^2^xy")},
  };
  for (const auto& s : seeds)
    if (!FuzzSeeds::Save(folder, s.name, s.bytes)) return 1;
  return 0;
}
