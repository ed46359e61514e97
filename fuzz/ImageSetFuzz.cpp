// Feeds arbitrary bytes to the image-set reader as a ".Rux" file reaches it. A refused set may
// keep the images before the failure, each with planes of its size; an accepted one is the
// exact prefix of the bytes that the writer gives back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "VunksVUD/Data/ImageSet.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(bytes.get(), data, size);
  ImageSet set;
  if (ReadImageSet(bytes.get(), size, set)) {
    Check(set.complete && set.images.size() == set.count);
    const std::vector<uint8_t> again = WriteImageSet(set);
    Check(again.size() <= size && std::memcmp(again.data(), data, again.size()) == 0);
    for (uint32_t i = 0; i < set.count; ++i) Check(set.GetImage(i) != nullptr);
  } else {
    Check(!set.complete);
    Check(set.GetImage(0) == nullptr);
  }
  set.Release();
  Check(set.IsEmpty());
  return 0;
}
