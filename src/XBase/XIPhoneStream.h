// A stream over a C library buffered file, opened by the file storage. Writes that fall short
// (disk full) fail, and Flush pushes the C library's buffer to the file. A stream opened for
// reading only reads through a buffer of its own at its own position instead (see Read), so
// that the many small reads and the skips of an archive cost no system call each.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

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

  // Reading only: the bytes the read buffer already holds from the position on (a Read of at
  // most that many copies them from there), with *data set to the first; 0 when it holds none.
  // A reader that takes bytes in place calls SkipBufferedAhead for those it took.
  uint32_t GetBufferedAhead(const uint8_t** data) const {
    const uint32_t at = m_Position - m_BufferStart;
    if (m_Position < m_BufferStart || at >= m_BufferBytes) return 0;
    *data = m_Buffer.get() + at;
    return m_BufferBytes - at;
  }
  // Moves the position over n of the bytes GetBufferedAhead gave, as a Read of them would.
  void SkipBufferedAhead(uint32_t n) { m_Position += n; }

 private:
  enum class LastOp : uint8_t { None, Read, Write };

  void CloseFile();
  // A C file must be repositioned between a read and a write.
  bool ChangeDirection(LastOp next);
  // False (logged) when the size is 4 GiB or more.
  bool CurrentSize(uint32_t& size);
  // The reading-only stream's read and seek.
  ZelResult ReadBuffered(void* buffer, uint32_t count, uint32_t* done);
  ZelResult SeekReading(int32_t offset, int32_t origin);
  void DropReadBuffer();

  XString m_Path;
  XStorageObserverFn m_OnOpen = nullptr;
  XStorageObserverFn m_OnClose = nullptr;
  IXStorage* m_Storage = nullptr;  // counted
  FILE* m_File = nullptr;
  uint32_t m_Position = 0;
  LastOp m_Last = LastOp::None;
  // Reading only: the bytes of the file from m_BufferStart on, m_BufferBytes of them; a fill
  // that follows the one before doubles, from kMinFill to kMaxFill, and a seek away from
  // them starts again from kMinFill, so that skipping over large blocks reads little of them.
  static constexpr uint32_t kMinFill = 4096;
  static constexpr uint32_t kMaxFill = 64 * 1024;
  bool m_ReadOnly = false;
  std::unique_ptr<uint8_t[]> m_Buffer;  // kMaxFill bytes, made by the first fill
  uint32_t m_BufferStart = 0;
  uint32_t m_BufferBytes = 0;
  uint32_t m_NextFill = kMinFill;
  // A size the file was seen to have: seeks up to it need not look at the file again (as
  // before, a file cut shorter meanwhile shows as a short read).
  uint32_t m_KnownSize = 0;
};
