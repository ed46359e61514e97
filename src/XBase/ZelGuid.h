// 16-byte identifiers of classes, interfaces, units and value types. Equality and ordering
// compare the 16 memory bytes; the multi-byte parts are little-endian in memory and in files.
#pragma once
#include <cstdint>
#include <cstring>

struct _ZELGUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(_ZELGUID) == 16, "GUIDs are 16 bytes");

inline bool operator==(const _ZELGUID& a, const _ZELGUID& b) {
  return std::memcmp(&a, &b, sizeof(_ZELGUID)) == 0;
}
inline bool operator!=(const _ZELGUID& a, const _ZELGUID& b) { return !(a == b); }
// Byte-wise order of the 16 memory bytes (not the numeric order of Data1): -1, 0 or 1. The
// bytes are read as two 8-byte words whose first memory byte is the most significant, so that
// the service and class look-ups of every frame compare two words instead of calling memcmp.
inline int ZelCompareGuid(const _ZELGUID& a, const _ZELGUID& b) {
  const auto word = [](const _ZELGUID& g, std::size_t at) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&g) + at, sizeof w);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
  };
  const uint64_t a0 = word(a, 0), b0 = word(b, 0);
  if (a0 != b0) return a0 < b0 ? -1 : 1;
  const uint64_t a1 = word(a, 8), b1 = word(b, 8);
  return a1 == b1 ? 0 : a1 < b1 ? -1 : 1;
}
inline bool ZelGuidLess(const _ZELGUID& a, const _ZELGUID& b) { return ZelCompareGuid(a, b) < 0; }

// Writes the registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (39 bytes with the NUL).
void ZelGuidToText(const _ZELGUID& g, char out[39]);

#define ZEL_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  inline constexpr _ZELGUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}
