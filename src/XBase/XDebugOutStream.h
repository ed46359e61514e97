// The console output of the log: prints what is written on standard output.
#pragma once
#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class XDebugOutStream : public ZelObject<IXStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XDebugOutStream)

 public:
  // A new console stream (count 0).
  static XDebugOutStream* CreateInstance();

  // A text ending in a NUL is printed as one C string; any other text in pieces of at most
  // 255 bytes. The text is always data, never a format.
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Read(void*, uint32_t, uint32_t* done) override;
  ZelResult Seek(int32_t, int32_t, uint32_t*) override { return ZEL_E_NOTIMPL; }
  ZelResult SetSize(uint32_t) override { return ZEL_E_NOTIMPL; }
  ZelResult Stat(XStreamStats*) override { return ZEL_E_NOTIMPL; }
};
