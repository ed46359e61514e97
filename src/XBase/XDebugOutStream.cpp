#include "XBase/XDebugOutStream.h"

#include <cstdio>
#include <cstring>
#include <new>

ZEL_BEGIN_INTERFACE_MAP(XDebugOutStream)
ZEL_INTERFACE_ENTRY(IXStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXStream)
ZEL_END_INTERFACE_MAP()

XDebugOutStream* XDebugOutStream::CreateInstance() {
  return new (ZelAlloc(sizeof(XDebugOutStream))) XDebugOutStream();
}

ZelResult XDebugOutStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = count;
  const char* text = static_cast<const char*>(buffer);
  if (!text || count == 0) return ZEL_OK;
  if (text[count - 1] == 0) {
    std::printf("%s", text);
    return ZEL_OK;
  }
  char piece[256];
  while (count > 0) {
    const uint32_t n = count < 255 ? count : 255;
    std::memcpy(piece, text, n);
    piece[n] = 0;
    std::printf("%s", piece);
    text += n;
    count -= n;
  }
  return ZEL_OK;
}

ZelResult XDebugOutStream::Read(void*, uint32_t, uint32_t* done) {
  if (done) *done = 0;
  return ZEL_E_NOTIMPL;
}
