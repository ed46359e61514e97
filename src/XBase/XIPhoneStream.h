// A stream over a C library buffered file, opened by the file storage. Writes that fall short
// (disk full) fail, and Flush pushes the C library's buffer to the file.
#pragma once
#include <cstdio>

#include "XBase/IXStorage.h"
#include "XBase/XString.h"
#include "XBase/ZelObject.h"

class XIPhoneStream : public ZelObject<IXExtendedStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XIPhoneStream)

 public:
  // A new stream with no file and a count of 0.
  static XIPhoneStream* CreateInstance();
  ~XIPhoneStream() override;

  // Closes any open file, then opens path: mode bit 1 read, 2 write, 8 append. The open
  // observer is called with the path on success; 0x90000004 when the file can't be opened.
  ZelResult Open(const char* path, uint32_t mode, XStorageObserverFn open,
                 XStorageObserverFn close);
  // The storage that opened the stream; it lives as long as the stream.
  void SetStorage(IXStorage* storage);
  const XString& GetPath() const { return m_Path; }
  // The open file's descriptor, or -1.
  int GetDescriptor() const { return m_File ? fileno(m_File) : -1; }

  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Seek(int32_t offset, int32_t origin, uint32_t* previous) override;
  ZelResult SetSize(uint32_t size) override;
  // A file of 4 GiB or more has no 32-bit size: Stat fails (0x80000008, size 0) and so does
  // every seek that needs the size, with a log line naming the file.
  ZelResult Stat(XStreamStats* out) override;
  ZelResult Flush() override;

 private:
  enum class LastOp : uint8_t { None, Read, Write };

  void CloseFile();
  // A C file must be repositioned between a read and a write.
  bool ChangeDirection(LastOp next);
  // False (logged) when the size is 4 GiB or more.
  bool CurrentSize(uint32_t& size);

  XString m_Path;
  XStorageObserverFn m_OnOpen = nullptr;
  XStorageObserverFn m_OnClose = nullptr;
  IXStorage* m_Storage = nullptr;  // counted
  FILE* m_File = nullptr;
  uint32_t m_Position = 0;
  LastOp m_Last = LastOp::None;
};
