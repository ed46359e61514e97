// One record of the pre-recorded load file at a time: the file holds the contents of every
// file read during a fixed loading sequence, each as a u32 little-endian absolute offset of the
// record's end followed by the data.
#pragma once
#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class XLafStream : public ZelObject<IXStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XLafStream)

 public:
  // A new stream over the load file with a count of 0.
  static XLafStream* CreateInstance(IXStream* file);
  ~XLafStream() override;

  // Moves to the next record. False (nothing changed) when the file has no complete record
  // there.
  bool NextRecord();

  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Write(const void*, uint32_t, uint32_t* done) override;
  // Never moves; previous receives the position inside the current record.
  ZelResult Seek(int32_t offset, int32_t origin, uint32_t* previous) override;
  ZelResult SetSize(uint32_t) override { return ZEL_E_NOTIMPL; }
  ZelResult Stat(XStreamStats* out) override;

 private:
  explicit XLafStream(IXStream* file);

  IXStream* m_File;         // counted
  uint32_t m_End = 0;       // absolute offsets in the load file
  uint32_t m_Start = 0;
  uint32_t m_Position = 0;
};
