// Fields of the network layer's packets: little-endian, unaligned, read and written byte by
// byte. The reader never reads past the bytes it was given: a read beyond them gives zeros and
// marks the reader failed.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

template <class T>
T NetGet(const uint8_t* at) {
  static_assert(std::is_unsigned_v<T>);
  T value = 0;
  for (uint32_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | static_cast<T>(at[i]) << (8 * i));
  return value;
}

template <class T>
void NetSet(uint8_t* at, T value) {
  static_assert(std::is_unsigned_v<T>);
  for (uint32_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void NetCpy(uint8_t* to, const uint8_t* from, uint32_t count) {
  if (count > 0) std::memmove(to, from, count);
}

class tNetFieldReader {
 public:
  tNetFieldReader(const uint8_t* bytes, uint32_t size) : m_Bytes(bytes), m_Size(bytes ? size : 0) {}
  template <class T>
  T Get(uint32_t at) {
    if (!Fits(at, sizeof(T))) return 0;
    return NetGet<T>(m_Bytes + at);
  }
  // count bytes at the offset into out; zeros when they are not all there.
  void Cpy(uint32_t at, void* out, uint32_t count) {
    if (!Fits(at, count)) {
      std::memset(out, 0, count);
      return;
    }
    NetCpy(static_cast<uint8_t*>(out), m_Bytes + at, count);
  }
  const uint8_t* At(uint32_t at, uint32_t count) { return Fits(at, count) ? m_Bytes + at : nullptr; }
  bool Ok() const { return m_Ok; }
  uint32_t Size() const { return m_Size; }

 private:
  bool Fits(uint32_t at, uint32_t count) {
    if (at <= m_Size && count <= m_Size - at) return true;
    m_Ok = false;
    return false;
  }
  const uint8_t* m_Bytes;
  uint32_t m_Size;
  bool m_Ok = true;
};
