#include "XBase/XTimeStream.h"

#include <cstdio>
#include <cstring>

#include "XBase/ZelTime.h"

ZEL_BEGIN_INTERFACE_MAP(XTimeStream)
ZEL_INTERFACE_ENTRY(IXSequentialStream)
ZEL_END_INTERFACE_MAP()

XTimeStream::XTimeStream(IXSequentialStream* target) : m_Target(target) {
  if (m_Target) m_Target->AddRef();
}

XTimeStream::~XTimeStream() {
  if (m_Target) m_Target->Release();
}

ZelResult XTimeStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = 0;
  if (!m_Target) return ZEL_E_FAIL;
  const char* p = static_cast<const char*>(buffer);
  uint32_t left = count;
  while (left > 0) {
    const void* lf = std::memchr(p, '\n', left);
    const uint32_t n = lf ? static_cast<uint32_t>(static_cast<const char*>(lf) - p) + 1 : left;
    if (m_AtLineStart) {
      char stamp[128];
      const int length =
          std::snprintf(stamp, sizeof stamp, "%7d | ", static_cast<int>(ZelGetTimeMs()));
      if (length > 0) {
        ZelResult r = m_Target->Write(stamp, static_cast<uint32_t>(length), nullptr);
        if (r < 0) return r;
      }
      m_AtLineStart = false;
    }
    ZelResult r = m_Target->Write(p, n, nullptr);
    if (r < 0) return r;
    if (lf) m_AtLineStart = true;
    p += n;
    left -= n;
  }
  if (done) *done = count;
  return ZEL_OK;
}

ZelResult XTimeStream::Read(void* buffer, uint32_t count, uint32_t* done) {
  if (!m_Target) {
    if (done) *done = 0;
    return ZEL_E_FAIL;
  }
  return m_Target->Read(buffer, count, done);
}
