/*
 * Forwards writes to a counted target, letting ZelWriteLinesWithPrefix break the bytes into lines
 * and call back for the prefix; reads pass through unchanged. The process-wide log write lock is
 * also created here.
 */
#include "XBase/XPrefixStream.h"

#include "XBase/LinePrefixWriter.h"

ZEL_BEGIN_INTERFACE_MAP(XPrefixStream)
ZEL_INTERFACE_ENTRY(IXSequentialStream)
ZEL_END_INTERFACE_MAP()

XPrefixStream::XPrefixStream(IXSequentialStream* target)
    : XTextStream(static_cast<IXSequentialStream*>(this)) {
  SetTarget(target);
}

XPrefixStream::~XPrefixStream() { SetTarget(nullptr); }

void XPrefixStream::SetTarget(IXSequentialStream* target) {
  // AddRef comes first: setting the same target again could otherwise drop its last reference
  // before a new one is taken.
  if (target) target->AddRef();
  if (m_Target) m_Target->Release();
  m_Target = target;
}

std::recursive_mutex& ZelLogWriteLock() {
  // Left alive at exit, so that a late writer never meets a destroyed lock.
  static std::recursive_mutex* const s_Lock = new std::recursive_mutex();
  return *s_Lock;
}

ZelResult XPrefixStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = 0;
  if (!m_Target) return ZEL_E_FAIL;
  // With prefix "> ", writing "a\nb" and then "c\n" yields "> a\n> bc\n".
  ZelResult r = ZelWriteLinesWithPrefix(m_Target, buffer, count, m_AtLineStart, [&]() -> ZelResult {
    if (m_Prefix.IsEmpty()) return ZEL_OK;
    return m_Target->Write(m_Prefix.c_str(), m_Prefix.GetLength(), nullptr);
  });
  if (r < 0) return r;
  // Counts the caller's bytes only, without the prefixes added.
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
