/*
 * Keeps the bytes in one heap block described by a capacity, a size and a position. Write and
 * SetData both go through SetSize to get room and copy their bytes only once it has succeeded.
 * Read and Seek move the position and leave the block alone.
 */
#include "XBase/XMemoryStream.h"

#include <cstring>
#include <new>

ZEL_BEGIN_INTERFACE_MAP(XMemoryStream)
ZEL_INTERFACE_ENTRY(IXMemoryMappedStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXStream, IXMemoryMappedStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXMemoryMappedStream)
ZEL_END_INTERFACE_MAP()

namespace {
constexpr uint32_t kGrowStep = 0x4000;
// The allocator takes signed 32-bit sizes.
constexpr uint32_t kMaxCapacity = 0x7FFFC000u;
}  // namespace

XMemoryStream* XMemoryStream::CreateInstance(bool freshBuffer) {
  return new (ZelAlloc(sizeof(XMemoryStream))) XMemoryStream(freshBuffer);
}

XMemoryStream* ZelCreateMemoryStream(bool freshBuffer) {
  return XMemoryStream::CreateInstance(freshBuffer);
}

XMemoryStream* ZelCreateMemoryStreamFromData(const void* data, uint32_t length) {
  XMemoryStream* s = XMemoryStream::CreateInstance(false);
  s->SetData(data, length);
  return s;
}

XMemoryStream::~XMemoryStream() { ZelFree(m_Buffer); }

// The old buffer is freed before the copy, so data must not point into this stream's own buffer.
// Non-null data of length 0 also leaves no buffer, as SetSize(0) then allocates nothing.
ZelResult XMemoryStream::SetData(const void* data, uint32_t length) {
  ZelFree(m_Buffer);
  m_Buffer = nullptr;
  m_Capacity = m_Size = m_Position = 0;
  if (!data) return ZEL_OK;
  ZelResult r = SetSize(length);
  if (r < 0) return r;
  if (length) std::memcpy(m_Buffer, data, length);
  return ZEL_OK;
}

ZelResult XMemoryStream::Read(void* buffer, uint32_t count, uint32_t* done) {
  // A shrink can leave the position past the size; the test keeps the subtraction from wrapping,
  // and such a read gives 0 bytes with success.
  const uint32_t left = m_Position < m_Size ? m_Size - m_Position : 0;
  const uint32_t n = count < left ? count : left;
  if (n) std::memcpy(buffer, m_Buffer + m_Position, n);
  m_Position += n;
  if (done) *done = n;
  return ZEL_OK;
}

ZelResult XMemoryStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = 0;
  // Summed in 64 bits: in 32 bits a large count could wrap and pass the limit test.
  const uint64_t end = static_cast<uint64_t>(m_Position) + count;
  if (end > kMaxCapacity) return ZEL_E_FAIL;
  if (end > m_Size) {
    ZelResult r = SetSize(static_cast<uint32_t>(end));
    if (r < 0) return r;
  }
  if (count) std::memcpy(m_Buffer + m_Position, buffer, count);
  m_Position += count;
  if (done) *done = count;
  return ZEL_OK;
}

ZelResult XMemoryStream::Seek(int32_t offset, int32_t origin, uint32_t* previous) {
  if (previous) *previous = m_Position;
  int64_t target;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = static_cast<int64_t>(m_Position) + offset; break;
    case 2: target = static_cast<int64_t>(m_Size) + offset; break;
    default: return ZEL_E_STREAM_SEEKORIGIN;
  }
  // The end itself is a valid position: with size 10 and origin 2, offset -3 gives 7, while offset
  // 1 gives 11 and fails, leaving the position as it was.
  if (target < 0 || target > static_cast<int64_t>(m_Size)) return ZEL_E_STREAM_SEEKRANGE;
  m_Position = static_cast<uint32_t>(target);
  return ZEL_OK;
}

ZelResult XMemoryStream::SetSize(uint32_t size) {
  if (size > m_Capacity) {
    if (size > kMaxCapacity - kGrowStep) return ZEL_E_FAIL;
    // Rounds to the next step strictly above size: 1 gives 0x4000, 0x4000 gives 0x8000. The test
    // before it keeps the result within kMaxCapacity.
    const uint32_t capacity = (size + kGrowStep) & ~(kGrowStep - 1);
    if (m_FreshBuffer) {
      // Such callers size the stream once and fill it themselves: nothing to carry over.
      ZelFree(m_Buffer);
      m_Buffer = static_cast<uint8_t*>(ZelAllocBuffer(static_cast<int32_t>(capacity)));
    } else {
      m_Buffer = static_cast<uint8_t*>(ZelRealloc(m_Buffer, static_cast<int32_t>(capacity)));
    }
    m_Capacity = capacity;
  }
  m_Size = size;
  return ZEL_OK;
}

ZelResult XMemoryStream::Stat(XStreamStats* out) {
  if (!out) return ZEL_E_POINTER;
  out->size = m_Size;
  out->name = nullptr;
  out->type = 2;
  return ZEL_OK;
}

ZelResult XMemoryStream::GetBuffer(XMemoryBuffer* out) {
  if (!out) return ZEL_E_POINTER;
  // The pointer is lent: growing the stream, SetData or the stream's end makes it stale. It is
  // null while nothing has been allocated.
  out->buffer = m_Buffer;
  out->capacity = m_Capacity;
  return ZEL_OK;
}
