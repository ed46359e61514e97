#include "XBase/XPrefixStream.h"

#include <cstring>

ZEL_BEGIN_INTERFACE_MAP(XPrefixStream)
ZEL_INTERFACE_ENTRY(IXSequentialStream)
ZEL_END_INTERFACE_MAP()

XPrefixStream::XPrefixStream(IXSequentialStream* target)
    : XTextStream(static_cast<IXSequentialStream*>(this)) {
  SetTarget(target);
}

XPrefixStream::~XPrefixStream() { SetTarget(nullptr); }

void XPrefixStream::SetTarget(IXSequentialStream* target) {
  if (target) target->AddRef();
  if (m_Target) m_Target->Release();
  m_Target = target;
}

ZelResult XPrefixStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = 0;
  if (!m_Target) return ZEL_E_FAIL;
  const char* p = static_cast<const char*>(buffer);
  uint32_t left = count;
  while (left > 0) {
    const void* lf = std::memchr(p, '\n', left);
    const uint32_t n = lf ? static_cast<uint32_t>(static_cast<const char*>(lf) - p) + 1 : left;
    if (m_AtLineStart) {
      if (!m_Prefix.IsEmpty()) {
        ZelResult r = m_Target->Write(m_Prefix.c_str(), m_Prefix.GetLength(), nullptr);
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

ZelResult XPrefixStream::Read(void* buffer, uint32_t count, uint32_t* done) {
  if (!m_Target) {
    if (done) *done = 0;
    return ZEL_E_FAIL;
  }
  return m_Target->Read(buffer, count, done);
}
