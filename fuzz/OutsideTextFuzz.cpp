// Feeds arbitrary bytes, with a bound taken from the first two, to TextMan::EscapeOutsideText,
// the escape of every text the web service or another player hands the screens. The result must
// be valid UTF-8 of characters up to U+FFFF within the bound, hold no private-use character
// (U+E000 to U+F8FF, which draw pictures) and no "%" that is not one of a pair.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VunksVUD/Framework/TextMan.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t bound = (static_cast<size_t>(data[0]) << 8 | data[1]) % 300;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);  // ends at a zero byte
  const XString shown = TextMan::EscapeOutsideText(text.c_str(), bound);
  const std::string out = shown.c_str();
  Check(out.size() <= bound);
  for (size_t i = 0; i < out.size();) {
    const auto b = static_cast<uint8_t>(out[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (b < 0x80) {
      length = 1;
      code = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      code = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      code = b & 0x0Fu;
    }
    Check(length > 0 && i + length <= out.size());
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<uint8_t>(out[i + k]);
      Check((c & 0xC0) == 0x80);
      code = code << 6 | (c & 0x3Fu);
    }
    Check(length != 2 || code >= 0x80);
    Check(length != 3 || (code >= 0x800 && (code < 0xD800 || code > 0xDFFF)));
    Check(code < 0xE000 || code > 0xF8FF);
    if (code == '%') {
      // Every "%" stands in a pair.
      Check(i + 1 < out.size() && out[i + 1] == '%');
      i += 2;
      continue;
    }
    i += length;
  }
  return 0;
}
