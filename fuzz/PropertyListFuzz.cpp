// Feeds arbitrary bytes to the property-list reader as a settings or bindings file would reach
// it. The reader must refuse the bytes or give a value that the writer writes and the reader
// reads back to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VunksVUD/Data/PlistValue.h"
#include "VunksVUD/Data/PropertyListReader.h"
#include "VunksVUD/Data/PropertyListWriter.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlistValue value;
  if (ZelFailed(PropertyListReader::Parse(data, size, value, "fuzz input"))) {
    Check(value.IsDict() && value.GetCount() == 0);
    return 0;
  }
  // Everything the reader accepts is text XML can carry, so the writer never refuses it.
  std::string first;
  Check(PropertyListWriter::Write(value, first) == ZEL_OK);
  PlistValue again;
  Check(PropertyListReader::Parse(first.data(), first.size(), again, "fuzz output") == ZEL_OK);
  std::string second;
  Check(PropertyListWriter::Write(again, second) == ZEL_OK);
  Check(first == second);
  return 0;
}
