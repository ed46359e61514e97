/*
 * A stream wrapper that puts the engine time in front of lines written through it and forwards
 * reads unchanged. It holds a counted reference to its target from construction to destruction,
 * and without a target both Write and Read fail.
 */
#include "XBase/XTimeStream.h"

#include <cstdio>

#include "XBase/LinePrefixWriter.h"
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
  // m_AtLineStart is a member because a line may be spread over several Write calls.
  ZelResult r = ZelWriteLinesWithPrefix(m_Target, buffer, count, m_AtLineStart, [&]() -> ZelResult {
    char stamp[128];
    const int length = std::snprintf(stamp, sizeof stamp, "%7d | ", static_cast<int>(ZelGetTimeMs()));
    if (length <= 0) return ZEL_OK;
    return m_Target->Write(stamp, static_cast<uint32_t>(length), nullptr);
  });
  if (r < 0) return r;
  // Counts the caller's bytes only; stamps are extra output and are not included.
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
