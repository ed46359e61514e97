// Little-endian writing and reading of a task's snapshot block, field by field, so that no
// struct padding or host byte order reaches the bytes. The reader never passes the end of
// the block it was given.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

class SnapshotWriter {
 public:
  explicit SnapshotWriter(uint8_t* out) : m_Out(out) {}
  void U8(uint8_t v) { m_Out[m_Size++] = v; }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_Out[m_Size++] = static_cast<uint8_t>(v >> (8 * i));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void Bytes(const void* bytes, uint32_t n) {
    std::memcpy(m_Out + m_Size, bytes, n);
    m_Size += n;
  }
  void Zeros(uint32_t n) {
    std::memset(m_Out + m_Size, 0, n);
    m_Size += n;
  }
  uint8_t* Cursor() { return m_Out + m_Size; }
  uint32_t Size() const { return m_Size; }

 private:
  uint8_t* m_Out;
  uint32_t m_Size = 0;
};

class SnapshotReader {
 public:
  SnapshotReader(const uint8_t* in, uint32_t size) : m_In(in), m_End(size) {}
  // A read past the end gives 0 and marks the reader failed.
  uint8_t U8() {
    if (m_Pos + 1 > m_End) return Fail();
    return m_In[m_Pos++];
  }
  uint32_t U32() {
    if (m_Pos + 4 > m_End) return Fail();
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(m_In[m_Pos++]) << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
  // n bytes into out; zeros past the end.
  void Bytes(void* out, uint32_t n) {
    if (m_Pos + n > m_End) {
      std::memset(out, 0, n);
      Fail();
      return;
    }
    std::memcpy(out, m_In + m_Pos, n);
    m_Pos += n;
  }
  void Skip(uint32_t n) {
    if (m_Pos + n > m_End) {
      Fail();
      return;
    }
    m_Pos += n;
  }
  const uint8_t* Cursor() const { return m_In + m_Pos; }
  uint32_t Position() const { return m_Pos; }
  bool Ok() const { return m_Ok; }

 private:
  uint8_t Fail() {
    m_Ok = false;
    m_Pos = m_End;
    return 0;
  }
  const uint8_t* m_In;
  uint32_t m_End;
  uint32_t m_Pos = 0;
  bool m_Ok = true;
};
