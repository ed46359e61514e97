#include "XBase/XBufferedStream.h"

#include <cstring>

#include "XBase/XBaseUnit.h"
#include "XBase/ZelClass.h"

ZEL_CLASS_RECORD(XBufferedStream, "XBufferedStream", CLSID_XBufferedStream, &g_XBaseUnit, 0);
ZelClass XBufferedStream::s_Class(&s_XBufferedStream_Record, nullptr,
                                  &ZelFactory<XBufferedStream>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XBufferedStream)
ZEL_INTERFACE_ENTRY(IXStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXStream)
ZEL_END_INTERFACE_MAP()

XBufferedStream::~XBufferedStream() {
  if (m_Source) m_Source->Release();
  ZelFree(m_Buffer);
}

void XBufferedStream::SetStream(IXStream* source) {
  if (source) source->AddRef();
  if (m_Source) m_Source->Release();
  m_Source = source;
  m_Valid = 0;
}

ZelResult XBufferedStream::Fill(uint32_t blockStart) {
  if (!m_Source) return ZEL_E_FAIL;
  if (!m_Buffer) {
    m_Buffer = static_cast<uint8_t*>(ZelAllocBuffer(static_cast<int32_t>(m_BlockSize)));
    m_Valid = 0;
  }
  if (blockStart == m_BufferStart && m_Valid != 0) return ZEL_OK;
  uint32_t at = 0;
  ZelResult r = m_Source->Seek(0, 1, &at);
  if (r < 0) return r;
  if (at != blockStart) {
    r = m_Source->Seek(static_cast<int32_t>(blockStart), 0, nullptr);
    if (r < 0) return r;
  }
  uint32_t got = 0;
  r = m_Source->Read(m_Buffer, m_BlockSize, &got);
  m_Valid = got <= m_BlockSize ? got : 0;
  m_BufferStart = blockStart;
  return r;
}

ZelResult XBufferedStream::Read(void* buffer, uint32_t count, uint32_t* done) {
  uint32_t total = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    ZelResult r = Fill(m_Position & ~(m_BlockSize - 1));
    if (r < 0 && r != ZEL_E_STREAM_NODATA) {
      if (done) *done = total;
      return r;
    }
    const uint64_t end = static_cast<uint64_t>(m_BufferStart) + m_Valid;
    const uint32_t available = m_Position < end ? static_cast<uint32_t>(end - m_Position) : 0;
    const uint32_t n = count < available ? count : available;
    if (n == 0) break;
    std::memcpy(out + total, m_Buffer + (m_Position - m_BufferStart), n);
    m_Position += n;
    total += n;
    count -= n;
  }
  if (done) *done = total;
  return ZEL_OK;
}

ZelResult XBufferedStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  m_Valid = 0;
  if (!m_Source) {
    if (done) *done = 0;
    return ZEL_E_FAIL;
  }
  return m_Source->Write(buffer, count, done);
}

ZelResult XBufferedStream::Seek(int32_t offset, int32_t origin, uint32_t* previous) {
  if (previous) *previous = m_Position;
  switch (origin) {
    case 0: m_Position = static_cast<uint32_t>(offset); return ZEL_OK;
    case 1: m_Position += static_cast<uint32_t>(offset); return ZEL_OK;
    case 2: {
      if (!m_Source) return ZEL_E_FAIL;
      XStreamStats stats;
      ZelResult r = m_Source->Stat(&stats);
      if (r < 0) return r;
      m_Position = stats.size + static_cast<uint32_t>(offset);
      return ZEL_OK;
    }
    default: return kBadOrigin;
  }
}

ZelResult XBufferedStream::SetSize(uint32_t size) {
  return m_Source ? m_Source->SetSize(size) : ZEL_E_FAIL;
}

ZelResult XBufferedStream::Stat(XStreamStats* out) {
  return m_Source ? m_Source->Stat(out) : ZEL_E_FAIL;
}
