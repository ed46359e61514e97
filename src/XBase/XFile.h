// The file object most code uses, usually as a local: opens a name on the default storage and
// forwards the stream operations. Names built from outside data go through OpenConfined.
#pragma once
#include "XBase/IXStorage.h"
#include "XBase/ZelObject.h"

class XFile : public ZelObject<IXExtendedStream, ZEL::OnStack> {
  ZEL_DECLARE_OBJECT(XFile)

 public:
  XFile() = default;
  ~XFile() override;

  // Releases a stream still open, then opens name on the default storage.
  ZelResult Open(const char* name, uint32_t mode);
  // As Open, for a name that comes from outside data: refused when it is absolute or climbs
  // out of its storage or mount (ZelConfineStorageName).
  ZelResult OpenConfined(const char* name, uint32_t mode);
  // The same on storage (a folder's own storage, say); the default storage when it is null.
  ZelResult OpenConfined(IXStorage* storage, const char* name, uint32_t mode);
  // 0x80000008 when no stream is open.
  ZelResult Close();
  bool IsOpen() const { return m_Stream != nullptr; }
  IXStream* GetStream() const { return m_Stream; }

  // Without an open stream these fail with 0x80000008.
  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Seek(int32_t offset, int32_t origin, uint32_t* previous) override;
  ZelResult SetSize(uint32_t size) override;
  ZelResult Stat(XStreamStats* out) override;
  // Pushes buffered bytes to the file and reports the result; 0x80000001 when the stream has
  // nothing to flush.
  ZelResult Flush() override;

 private:
  IXStream* m_Stream = nullptr;  // counted
};
