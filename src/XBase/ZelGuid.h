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
// Byte-wise order of the 16 memory bytes (not the numeric order of Data1).
inline int ZelCompareGuid(const _ZELGUID& a, const _ZELGUID& b) {
  return std::memcmp(&a, &b, sizeof(_ZELGUID));
}
inline bool ZelGuidLess(const _ZELGUID& a, const _ZELGUID& b) { return ZelCompareGuid(a, b) < 0; }

// Writes the registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (39 bytes with the NUL).
void ZelGuidToText(const _ZELGUID& g, char out[39]);

#define ZEL_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  inline constexpr _ZELGUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}
