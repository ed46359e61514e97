// A read-ahead cache in front of another stream: many small reads become one source read per
// 64 KiB block, and the source is moved only when the block changes.
#pragma once
#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class ZelClass;

class XBufferedStream : public ZelObject<IXStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XBufferedStream)
  ZEL_DECLARE_CLASS(XBufferedStream, ZelClass)

 public:
  static constexpr uint32_t kBlockSize = 65536;  // a power of two
  // A bad seek origin answers this code, unlike the file and memory streams.
  static constexpr ZelResult kBadOrigin = static_cast<ZelResult>(0x80000003u);

  XBufferedStream() = default;
  ~XBufferedStream() override;

  void SetStream(IXStream* source);

  // Reads until count bytes or the end of the source (done < count); 0 in both cases.
  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;
  // Drops the cached block and writes at the source's own position.
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  // Moves only this stream's position; no range check.
  ZelResult Seek(int32_t offset, int32_t origin, uint32_t* previous) override;
  ZelResult SetSize(uint32_t size) override;
  ZelResult Stat(XStreamStats* out) override;
  ZelClass* GetClass() { return &s_Class; }

 private:
  ZelResult Fill(uint32_t blockStart);

  IXStream* m_Source = nullptr;  // counted
  uint32_t m_BlockSize = kBlockSize;
  uint8_t* m_Buffer = nullptr;   // owned, allocated on first use
  uint32_t m_BufferStart = 0;
  uint32_t m_Valid = 0;
  uint32_t m_Position = 0;
};
