// A stream that copies every write to an ordered list of streams (the log channels).
#pragma once
#include <vector>

#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class ZelClass;

class XMultiStream : public ZelObject<IXStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XMultiStream)
  ZEL_DECLARE_CLASS(XMultiStream, ZelClass)

 public:
  XMultiStream() = default;
  ~XMultiStream() override;
  // A new multi-stream without a class registry (count 0): the log needs its channels before
  // the classes are registered.
  static XMultiStream* CreateInstance();

  // 0x80000008 for null or this stream; the same stream may be listed twice.
  ZelResult AddStream(IXSequentialStream* stream);
  // Removes the first occurrence; 0x80000008 for null, this stream or one not listed.
  ZelResult RemoveStream(IXSequentialStream* stream);
  ZelResult RemoveAllStreams();
  uint32_t GetStreamCount() const { return static_cast<uint32_t>(m_Streams.size()); }

  // Writes to each listed stream in order; the first failure ends the write with its code.
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Read(void*, uint32_t, uint32_t* done) override;
  ZelResult Seek(int32_t, int32_t, uint32_t*) override { return ZEL_E_NOTIMPL; }
  ZelResult SetSize(uint32_t) override { return ZEL_E_NOTIMPL; }
  ZelResult Stat(XStreamStats*) override { return ZEL_E_NOTIMPL; }
  ZelClass* GetClass() { return &s_Class; }

 private:
  std::vector<IXSequentialStream*> m_Streams;  // counted
};
