/*
 * Shows one record of a shared file at a time as if it were a stream of its own. NextRecord must
 * succeed before Read gives any data; it reads the header and leaves the file at the record's
 * first byte, and Read goes on from there. The offsets are absolute, so nothing else may move the
 * file between reads.
 */
#include "XBase/XLafStream.h"

#include <new>

ZEL_BEGIN_INTERFACE_MAP(XLafStream)
ZEL_INTERFACE_ENTRY(IXStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXStream)
ZEL_END_INTERFACE_MAP()

XLafStream::XLafStream(IXStream* file) : m_File(file) {
  if (m_File) m_File->AddRef();
}

XLafStream::~XLafStream() {
  if (m_File) m_File->Release();
}

XLafStream* XLafStream::CreateInstance(IXStream* file) {
  return new (ZelAlloc(sizeof(XLafStream))) XLafStream(file);
}

bool XLafStream::NextRecord() {
  if (!m_File) return false;
  // The next header lies at the end of the current record, however much of it was read.
  if (m_File->Seek(static_cast<int32_t>(m_End), 0, nullptr) < 0) return false;
  uint8_t bytes[4] = {0, 0, 0, 0};
  uint32_t got = 0;
  if (m_File->Read(bytes, 4, &got) < 0 || got != 4) return false;
  // Bytes 64 00 00 00 (hex) at offset 0 give end 100 and start 4: a record of 96 bytes, with the
  // next header at 100.
  const uint32_t end = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                       (static_cast<uint32_t>(bytes[3]) << 24);
  const uint32_t start = m_End + 4;
  XStreamStats stats;
  // An empty record (end equal to start) passes; one that runs past the file's size does not.
  if (end < start || m_File->Stat(&stats) < 0 || end > stats.size) return false;
  m_Start = m_Position = start;
  m_End = end;
  return true;
}

ZelResult XLafStream::Read(void* buffer, uint32_t count, uint32_t* done) {
  const uint32_t left = m_End > m_Position ? m_End - m_Position : 0;
  // Stops a long read from running into the next record's header.
  if (count > left) count = left;
  uint32_t got = 0;
  ZelResult r = m_File ? m_File->Read(buffer, count, &got) : ZEL_E_FAIL;
  m_Position += got;
  if (done) *done = got;
  return r;
}

ZelResult XLafStream::Write(const void*, uint32_t, uint32_t* done) {
  if (done) *done = 0;
  return ZEL_E_NOTIMPL;
}

ZelResult XLafStream::Seek(int32_t, int32_t, uint32_t* previous) {
  if (previous) *previous = m_Position - m_Start;
  return ZEL_OK;
}

ZelResult XLafStream::Stat(XStreamStats* out) {
  if (!out) return ZEL_E_POINTER;
  out->size = m_End - m_Start;
  out->name = nullptr;
  out->type = 2;
  return ZEL_OK;
}
