/*
 * Walks a block of archive bytes with bounds checks, and reads exact ranges from a stream.
 * Sequential reads go through Take, which checks before the position moves, while U16At and U32At
 * check their own absolute offsets. A failed check sets m_Failed, and later reads then fail too,
 * so a caller can read several fields and test HasFailed once.
 */
#include "XZip/XZipReader.h"

#include <cstdint>

bool XZipReader::Take(uint32_t count) {
  if (m_Failed || !Fits(m_Position, count)) {
    m_Failed = true;
    return false;
  }
  return true;
}

bool XZipReader::SeekTo(uint32_t position) {
  // A position equal to the size is allowed: it is the end, where only reads of 0 bytes still
  // succeed.
  if (m_Failed || position > m_Size) {
    m_Failed = true;
    return false;
  }
  m_Position = position;
  return true;
}

bool XZipReader::Skip(uint32_t count) {
  if (!Take(count)) return false;
  m_Position += count;
  return true;
}

// Does no bounds check, so callers must have done one. It runs from the highest byte down: bytes
// 34 12 give 0x12, then 0x1234.
uint32_t XZipReader::LoadLE(uint32_t offset, uint32_t count) const {
  uint32_t v = 0;
  for (uint32_t i = count; i-- > 0;) v = (v << 8) | m_Data[offset + i];
  return v;
}

const uint8_t* XZipReader::ReadBytes(uint32_t count) {
  if (!Take(count)) return nullptr;
  const uint8_t* p = m_Data + m_Position;
  m_Position += count;
  return p;
}

XZipReader XZipReader::ReadRecord(uint32_t count) {
  const uint8_t* p = ReadBytes(count);
  XZipReader record(p, p ? count : 0);
  // Without this mark, a record that did not fit would look like a valid empty one until its first
  // field was read.
  record.m_Failed = p == nullptr;
  return record;
}

uint16_t XZipReader::U16At(uint32_t offset) {
  if (m_Failed || !Fits(offset, 2)) {
    m_Failed = true;
    return 0;
  }
  return static_cast<uint16_t>(LoadLE(offset, 2));
}

uint32_t XZipReader::U32At(uint32_t offset) {
  if (m_Failed || !Fits(offset, 4)) {
    m_Failed = true;
    return 0;
  }
  return LoadLE(offset, 4);
}
ZelResult XZipReadAt(IXStream* stream, uint32_t offset, void* buffer, uint32_t count) {
  // Seek takes a signed 32-bit offset, so a larger one would turn negative in the cast.
  if (!stream || offset > static_cast<uint32_t>(INT32_MAX)) return ZEL_E_FAIL;
  if (ZelFailed(stream->Seek(static_cast<int32_t>(offset), 0, nullptr))) return ZEL_E_FAIL;
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t got = 0;
  while (got < count) {
    uint32_t done = 0;
    const ZelResult r = stream->Read(out + got, count - got, &done);
    // A read that succeeds with 0 bytes would loop forever, and a count above what was asked would
    // make count - got wrap.
    if (ZelFailed(r) || done == 0 || done > count - got) return ZEL_E_FAIL;
    got += done;
  }
  return ZEL_OK;
}
