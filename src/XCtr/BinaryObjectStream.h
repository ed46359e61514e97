// The "RURE" binary object archive: its constants and records, and the two byte-level
// helpers every archive reader and writer goes through: a bounded little-endian reader that
// knows how many bytes remain and fails cleanly, and a writer that keeps the first failure.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "XBase/IXStream.h"
#include "XBase/XIPhoneStream.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelResult.h"

namespace BinaryObjectStream {

// ---- The full form ------------------------------------------------------------------------
inline constexpr uint8_t kArchiveTag[4] = {'R', 'U', 'R', 'E'};
inline constexpr uint32_t kVersion = 0x02000000;           // the version this writer writes
inline constexpr uint32_t kFirstVersionWithGuids = 0x02000000;
inline constexpr uint32_t kHeaderSize = 64;
inline constexpr uint32_t kHeaderVersionOffset = 4;
inline constexpr uint32_t kHeaderTypeCountOffset = 24;
inline constexpr uint32_t kHeaderObjectCountOffset = 28;
inline constexpr uint32_t kHeaderRootIndexOffset = 32;

inline constexpr uint8_t kTypeTag[4] = {'T', 'Y', 'P', 'E'};
inline constexpr uint32_t kTypeRecordSize = 64;
inline constexpr uint32_t kTypeNameSize = 32;  // at most 31 bytes and a NUL

inline constexpr uint8_t kGuidTag[4] = {'G', 'U', 'I', 'D'};
inline constexpr uint32_t kGuidHeadSize = 16;
inline constexpr uint8_t kSchemaTag[4] = {'S', 'C', 'H', 'M'};
inline constexpr uint32_t kSchemaHeadSize = 16;
inline constexpr uint16_t kSchemaVersion = 1;
inline constexpr uint8_t kStringsTag[4] = {'S', 'T', 'R', 'S'};
inline constexpr uint32_t kStringsHeadSize = 12;

inline constexpr uint32_t kMaxVarintBytes = 5;  // a u32 in 7-bit groups
// What a reader takes from a stream that cannot tell its size: no count in the data can make
// it allocate more.
inline constexpr uint64_t kUnsizedStreamLimit = uint64_t{1} << 30;

// ---- The compact form ---------------------------------------------------------------------
inline constexpr uint16_t kCompactHeader = 0x00D1;
inline constexpr uint8_t kCompactHeaderByte = 0xD1;

// One TYPE record as it stands in the file.
struct TypeEntry {
  uint8_t tag[4];
  uint8_t version;
  uint32_t objectCount;  // objects of exactly this class
  _ZELGUID classId;
  char name[kTypeNameSize];  // NUL-terminated after reading
};

// Reads little-endian values from a stream, never past the bytes the stream holds from the
// position it started at (or past kUnsizedStreamLimit when the stream cannot tell its size). The first failure sticks:
// every later read fails with the same code and reads nothing.
class Reader {
 public:
  // Starts at the stream's current position; the stream is not counted (its owner outlives
  // the read).
  void Reset(IXStream* stream);
  // Bytes left (at most kUnsizedStreamLimit when the stream cannot tell its size).
  uint64_t Remaining() const { return m_Remaining; }
  bool HasFailed() const { return m_Failure < 0; }
  ZelResult GetFailure() const { return m_Failure; }
  // True when n more bytes can be there.
  bool Holds(uint64_t n) const { return n <= m_Remaining; }

  ZelResult Bytes(void* out, uint32_t n) {
    const uint8_t* ahead = nullptr;
    if (n != 0 && m_File && m_Failure >= 0 && n <= m_Remaining && n <= m_File->GetBufferedAhead(&ahead)) {
      std::memcpy(out, ahead, n);
      m_File->SkipBufferedAhead(n);
      m_Remaining -= n;
      return ZEL_OK;
    }
    return ReadBytes(out, n);
  }
  ZelResult Skip(uint64_t n);
  ZelResult U8(uint8_t* v) { return Bytes(v, 1); }
  ZelResult U16(uint16_t* v);
  ZelResult U32(uint32_t* v);
  ZelResult U64(uint64_t* v);
  ZelResult Guid(_ZELGUID* v);
  // Little-endian elements of size bytes each, converted in place on big-endian hosts. Inline:
  // every value an archive holds is read through it.
  ZelResult Elements(void* out, uint32_t count, uint32_t size) {
    const uint64_t total = uint64_t{count} * size;
    if (!out) return Skip(total);
    if (total > m_Remaining || total > UINT32_MAX) return Refuse(ZEL_E_FAIL);
    const ZelResult r = Bytes(out, static_cast<uint32_t>(total));
    if (r >= 0 && std::endian::native != std::endian::little && size > 1) SwapElements(out, count, size);
    return r;
  }
  // Unsigned base-128, at most 5 bytes, no bits beyond 32; 0 on failure.
  ZelResult Varint(uint32_t* v) {
    const uint8_t* ahead = nullptr;
    uint64_t have = m_File && m_Failure >= 0 ? m_File->GetBufferedAhead(&ahead) : 0;
    if (have > m_Remaining) have = m_Remaining;
    if (have > kMaxVarintBytes) have = kMaxVarintBytes;
    uint32_t value = 0;
    for (uint32_t i = 0; i < have; ++i) {
      const uint8_t b = ahead[i];
      if (i == kMaxVarintBytes - 1 && (b & 0xF0) != 0) break;  // refused by the read below
      value |= uint32_t{b & 0x7Fu} << (7 * i);
      if ((b & 0x80) == 0) {
        m_File->SkipBufferedAhead(i + 1);
        m_Remaining -= i + 1;
        *v = value;
        return ZEL_OK;
      }
    }
    return ReadVarint(v);
  }
  // Marks the data as refused by the caller (the first failure wins) and returns the failure.
  ZelResult Refuse(ZelResult code);

 private:
  // The same reads through the stream's Read, one byte at a time for a number.
  ZelResult ReadBytes(void* out, uint32_t n);
  ZelResult ReadVarint(uint32_t* v);
  // Reverses the bytes of each of count elements of size bytes.
  static void SwapElements(void* data, uint32_t count, uint32_t size);

  IXStream* m_Stream = nullptr;
  // The stream when it is a file's: bytes its read buffer holds are taken in place, without a
  // call through the stream for each value.
  XIPhoneStream* m_File = nullptr;
  uint64_t m_Remaining = 0;
  ZelResult m_Failure = 0;
};

// Writes little-endian values through a small staging buffer. The first failure of the stream
// (an error or a short write) sticks and is what Finish returns.
class Writer {
 public:
  Writer() = default;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Reset(IXStream* stream);
  ZelResult Bytes(const void* data, uint32_t n);
  ZelResult Zeros(uint32_t n);
  ZelResult U8(uint8_t v) { return Bytes(&v, 1); }
  ZelResult U16(uint16_t v);
  ZelResult U32(uint32_t v);
  ZelResult U64(uint64_t v);
  ZelResult Guid(const _ZELGUID& v);
  ZelResult Elements(const void* data, uint32_t count, uint32_t size);
  ZelResult Varint(uint32_t v);
  // Hands the staged bytes to the stream; the first failure met, or 0.
  ZelResult Finish();
  ZelResult GetFailure() const { return m_Failure; }
  // Records a failure found by the caller (the first one wins).
  void Fail(ZelResult code) {
    if (m_Failure >= 0) m_Failure = code;
  }

 private:
  ZelResult Flush();

  static constexpr uint32_t kStageSize = 4096;
  IXStream* m_Stream = nullptr;
  uint32_t m_Staged = 0;
  ZelResult m_Failure = 0;
  uint8_t m_Stage[kStageSize];
};

// Little-endian helpers for fixed records held in memory.
inline uint32_t LoadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void StoreU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline void StoreU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void StoreGuid(uint8_t* p, const _ZELGUID& g);
_ZELGUID LoadGuid(const uint8_t* p);

}  // namespace BinaryObjectStream
