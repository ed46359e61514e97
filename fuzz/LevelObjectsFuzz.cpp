// Feeds arbitrary bytes as a level-object file, as the small-file reader hands it over (at
// most 4095 bytes, zero-terminated), into a record array of the size the input's first byte
// chooses. No record is written past the array, every record is of a known type, and a
// record's name is zero-terminated within it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VunksVUD/Data/LevelObjects.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  const uint32_t capacity = data[0] % (kMaxLevelObjects + 1);
  std::vector<char> text(data + 1, data + size);
  const uint32_t length = static_cast<uint32_t>(text.size());
  text.push_back('\0');
  std::vector<LevelObjectRecord> records(capacity);
  const uint32_t count = ParseLevelObjects(text.data(), length, records.data(), capacity);
  Check(count <= capacity);
  for (uint32_t i = 0; i < count; ++i) {
    const LevelObjectRecord& r = records[i];
    Check(r.type < kNumLevelObjectTypes);
    if (r.type != kLevelObjectFocus) Check(std::memchr(r.name, 0, sizeof r.name) != nullptr);
    (void)r.GetZoom();
  }
  return 0;
}
