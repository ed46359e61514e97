/*
 * Moves archive values between memory and an IXStream as little-endian bytes, whatever the byte
 * order of the host. On the reading side, Reset measures what the stream still holds, and the
 * inline readers of the header fall back to ReadBytes and ReadVarint here when the file's buffer
 * cannot serve them. On the writing side, values collect in a staging buffer, so the last of them
 * reach the stream only with Finish. Both sides need a Reset before use and keep their first
 * failure, so a caller can make a series of calls and check once at the end.
 */
#include "XCtr/BinaryObjectStream.h"

#include <bit>
#include <cstring>
#include <limits>

namespace BinaryObjectStream {

namespace {
constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;
}  // namespace

// Swaps from both ends inward, so an odd size leaves its middle byte in place. The size must be at
// least 1, or size - 1 wraps; Elements calls this only for sizes above 1.
void Reader::SwapElements(void* data, uint32_t count, uint32_t size) {
  auto* p = static_cast<uint8_t*>(data);
  for (uint32_t i = 0; i < count; ++i, p += size)
    for (uint32_t a = 0, b = size - 1; a < b; ++a, --b) std::swap(p[a], p[b]);
}

// The three numeric fields are stored little-endian, while the last eight bytes are copied in the
// order they stand.
void StoreGuid(uint8_t* p, const _ZELGUID& g) {
  StoreU32(p, g.Data1);
  StoreU16(p + 4, g.Data2);
  StoreU16(p + 6, g.Data3);
  std::memcpy(p + 8, g.Data4, 8);
}

_ZELGUID LoadGuid(const uint8_t* p) {
  _ZELGUID g;
  g.Data1 = LoadU32(p);
  g.Data2 = LoadU16(p + 4);
  g.Data3 = LoadU16(p + 6);
  std::memcpy(g.Data4, p + 8, 8);
  return g;
}

// ---- Reader -------------------------------------------------------------------------------

void Reader::Reset(IXStream* stream) {
  m_Stream = stream;
  // Null for any other kind of stream, which sends every read through ReadBytes.
  m_File = dynamic_cast<XIPhoneStream*>(stream);
  m_Failure = stream ? ZEL_OK : ZEL_E_FAIL;
  m_Remaining = kUnsizedStreamLimit;
  if (!stream) {
    m_Remaining = 0;
    return;
  }
  uint32_t position = 0;
  XStreamStats stats;
  // A relative seek by 0 only reports the position: a 100-byte stream standing at 36 leaves 64. If
  // either call fails, or the position lies past the end, the limit set above stays in force.
  if (stream->Seek(0, 1, &position) >= 0 && stream->Stat(&stats) >= 0 && stats.size >= position)
    m_Remaining = stats.size - position;
}

ZelResult Reader::Refuse(ZelResult code) {
  if (m_Failure >= 0) m_Failure = code;
  return m_Failure;
}

ZelResult Reader::ReadBytes(void* out, uint32_t n) {
  if (m_Failure < 0) return m_Failure;
  if (n == 0) return ZEL_OK;
  // Tested before the stream is touched, so an oversized count from the data consumes nothing.
  if (n > m_Remaining) return Refuse(ZEL_E_FAIL);
  uint32_t done = 0;
  ZelResult r = m_Stream->Read(out, n, &done);
  if (r < 0) return Refuse(r);
  if (done != n) return Refuse(ZEL_E_FAIL);  // the data ends early
  m_Remaining -= n;
  return ZEL_OK;
}

ZelResult Reader::Skip(uint64_t n) {
  if (m_Failure < 0) return m_Failure;
  if (n == 0) return ZEL_OK;
  // Seek takes a signed 32-bit offset, so a longer skip is refused even when that many bytes
  // remain.
  if (n > m_Remaining || n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return Refuse(ZEL_E_FAIL);
  ZelResult r = m_Stream->Seek(static_cast<int32_t>(n), 1, nullptr);
  if (r < 0) return Refuse(r);
  m_Remaining -= n;
  return ZEL_OK;
}

// Stores 0 on failure, as U32 and U64 do, so a caller that checks late never works with half a
// value. The bytes 34 12 give 0x1234.
ZelResult Reader::U16(uint16_t* v) {
  uint8_t b[2] = {0, 0};
  ZelResult r = Bytes(b, 2);
  *v = r < 0 ? 0 : LoadU16(b);
  return r;
}

ZelResult Reader::U32(uint32_t* v) {
  uint8_t b[4] = {0, 0, 0, 0};
  ZelResult r = Bytes(b, 4);
  *v = r < 0 ? 0 : LoadU32(b);
  return r;
}

ZelResult Reader::U64(uint64_t* v) {
  uint8_t b[8] = {};
  ZelResult r = Bytes(b, 8);
  *v = r < 0 ? 0 : uint64_t{LoadU32(b)} | uint64_t{LoadU32(b + 4)} << 32;
  return r;
}

ZelResult Reader::Guid(_ZELGUID* v) {
  uint8_t b[16] = {};
  ZelResult r = Bytes(b, 16);
  *v = LoadGuid(b);
  return r;
}

// Reads byte by byte because only a clear top bit tells where the number ends. AC 02 gives 0x2C |
// 2 << 7 = 300.
ZelResult Reader::ReadVarint(uint32_t* v) {
  *v = 0;
  uint32_t value = 0;
  for (uint32_t i = 0; i < kMaxVarintBytes; ++i) {
    uint8_t b = 0;
    ZelResult r = Bytes(&b, 1);
    if (r < 0) return r;
    // The fifth byte holds the top 4 bits and ends the number.
    if (i == kMaxVarintBytes - 1 && (b & 0xF0) != 0) return Refuse(ZEL_E_FAIL);
    value |= uint32_t{b & 0x7Fu} << (7 * i);
    if ((b & 0x80) == 0) {
      *v = value;
      return ZEL_OK;
    }
  }
  return Refuse(ZEL_E_FAIL);
}

// ---- Writer -------------------------------------------------------------------------------

void Writer::Reset(IXStream* stream) {
  m_Stream = stream;
  m_Staged = 0;
  m_Failure = stream ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult Writer::Flush() {
  if (m_Staged == 0 || m_Failure < 0) {
    // After a failure the staged bytes are dropped, so nothing is written behind the gap.
    m_Staged = 0;
    return m_Failure;
  }
  uint32_t done = 0;
  ZelResult r = m_Stream->Write(m_Stage, m_Staged, &done);
  if (r < 0)
    Fail(r);
  else if (done != m_Staged)
    Fail(ZEL_E_FAIL);  // a full disk writes less than asked
  m_Staged = 0;
  return m_Failure;
}

ZelResult Writer::Bytes(const void* data, uint32_t n) {
  if (m_Failure < 0 || n == 0) return m_Failure;
  // m_Staged never exceeds kStageSize, so the subtraction cannot wrap. With 4090 bytes staged, 6
  // more still fit and 7 force a flush.
  if (n <= kStageSize - m_Staged) {
    std::memcpy(m_Stage + m_Staged, data, n);
    m_Staged += n;
    return ZEL_OK;
  }
  // Earlier bytes must go out first to keep the stream in call order.
  if (Flush() < 0) return m_Failure;
  if (n <= kStageSize) {
    std::memcpy(m_Stage, data, n);
    m_Staged = n;
    return ZEL_OK;
  }
  // A block larger than the whole stage skips the copy; the stage is empty at this point.
  uint32_t done = 0;
  ZelResult r = m_Stream->Write(data, n, &done);
  if (r < 0)
    Fail(r);
  else if (done != n)
    Fail(ZEL_E_FAIL);
  return m_Failure;
}

ZelResult Writer::Zeros(uint32_t n) {
  static constexpr uint8_t kZeros[64] = {};
  while (n > 0 && m_Failure >= 0) {
    // 150 zeros go out as 64, 64 and 22.
    const uint32_t part = n < sizeof(kZeros) ? n : static_cast<uint32_t>(sizeof(kZeros));
    Bytes(kZeros, part);
    n -= part;
  }
  return m_Failure;
}

ZelResult Writer::U16(uint16_t v) {
  uint8_t b[2];
  StoreU16(b, v);
  return Bytes(b, 2);
}

ZelResult Writer::U32(uint32_t v) {
  uint8_t b[4];
  StoreU32(b, v);
  return Bytes(b, 4);
}

ZelResult Writer::U64(uint64_t v) {
  uint8_t b[8];
  StoreU32(b, static_cast<uint32_t>(v));
  StoreU32(b + 4, static_cast<uint32_t>(v >> 32));
  return Bytes(b, 8);
}

ZelResult Writer::Guid(const _ZELGUID& v) {
  uint8_t b[16];
  StoreGuid(b, v);
  return Bytes(b, 16);
}

ZelResult Writer::Elements(const void* data, uint32_t count, uint32_t size) {
  // Multiplied in 64 bits so that a large count cannot wrap into a small, plausible length.
  const uint64_t total = uint64_t{count} * size;
  if (total > std::numeric_limits<uint32_t>::max()) {
    Fail(ZEL_E_FAIL);
    return m_Failure;
  }
  if (kLittleEndianHost || size == 1) return Bytes(data, static_cast<uint32_t>(total));
  const auto* p = static_cast<const uint8_t*>(data);
  for (uint32_t i = 0; i < count && m_Failure >= 0; ++i, p += size) {
    uint8_t b[16];
    for (uint32_t k = 0; k < size && k < sizeof(b); ++k) b[k] = p[size - 1 - k];
    Bytes(b, size);
  }
  return m_Failure;
}

ZelResult Writer::Varint(uint32_t v) {
  uint8_t b[kMaxVarintBytes];
  uint32_t n = 0;
  // The loop runs at least once, so 0 still takes one byte; 300 becomes AC 02.
  do {
    uint8_t byte = v & 0x7F;
    v >>= 7;
    if (v) byte |= 0x80;
    b[n++] = byte;
  } while (v);
  return Bytes(b, n);
}

ZelResult Writer::Finish() { return Flush(); }

}  // namespace BinaryObjectStream
