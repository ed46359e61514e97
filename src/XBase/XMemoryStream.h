// A stream over a growable buffer in memory. The buffer grows in 16 KiB steps.
#pragma once
#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class XMemoryStream : public ZelObject<IXMemoryMappedStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XMemoryStream)

 public:
  // A new empty stream with a count of 0. With freshBuffer, growing gives a new buffer whose
  // contents are not carried over (for callers that size the stream once and fill it through
  // GetBuffer).
  static XMemoryStream* CreateInstance(bool freshBuffer = false);
  ~XMemoryStream() override;

  // Replaces the contents with a copy of data (null: empty, no buffer); position 0.
  ZelResult SetData(const void* data, uint32_t length);

  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Seek(int32_t offset, int32_t origin, uint32_t* previous) override;
  ZelResult SetSize(uint32_t size) override;
  ZelResult Stat(XStreamStats* out) override;
  ZelResult GetBuffer(XMemoryBuffer* out) override;

  uint32_t GetSize() const { return m_Size; }
  uint32_t GetCapacity() const { return m_Capacity; }
  uint32_t GetPosition() const { return m_Position; }
  const uint8_t* GetData() const { return m_Buffer; }

 private:
  explicit XMemoryStream(bool freshBuffer) : m_FreshBuffer(freshBuffer) {}

  uint8_t* m_Buffer = nullptr;  // owned
  uint32_t m_Capacity = 0;
  uint32_t m_Position = 0;
  uint32_t m_Size = 0;
  uint8_t m_FreshBuffer;
};

// A new empty memory stream (count 0).
XMemoryStream* ZelCreateMemoryStream(bool freshBuffer);
// A new memory stream holding a copy of data, at position 0 (count 0).
XMemoryStream* ZelCreateMemoryStreamFromData(const void* data, uint32_t length);
