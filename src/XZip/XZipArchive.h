// A zip file as a read-only storage: reads the archive's central directory once, then opens
// entries by name (ASCII case ignored, '\\' read as '/') as streams that copy stored entries
// and inflate deflated ones as they are read.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/IXStorage.h"
#include "XBase/ZelClass.h"
#include "XZip/XZipReader.h"

class XZipManager;

// One entry of the central directory.
struct XZipEntry {
  char name[XZipFormat::kEntryNameSize];  // zero-terminated, '\\' turned into '/'
  uint32_t localHeaderOffset;
  uint32_t compressedSize;
  uint32_t uncompressedSize;
  uint32_t crc32;   // CRC-32 of the uncompressed bytes, as the directory gives it
  uint16_t method;  // XZipFormat::kMethodStored or kMethodDeflated
};

class XZipArchive : public ZelObject<IXStorage, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XZipArchive)
  ZEL_DECLARE_CLASS(XZipArchive, ZelClass)

 public:
  // Files itself with the zip manager (created as a service when there is none yet).
  XZipArchive();
  ~XZipArchive() override;

  // Reads the directory from stream, which the archive keeps while it lives. A damaged
  // archive is refused with 0x80000008 and a log line, and the stream is let go. An archive
  // opens once: later calls answer the first result, and refuse any other stream.
  ZelResult Open(IXStream* stream);

  // Only read access (mode 1); 0x80000001 otherwise, 0x80000008 for an unknown name or an
  // entry that cannot be read.
  ZelResult OpenStream(const char* name, uint32_t mode, IXStream** out) override;
  ZelResult EnumElements(IXStorageEnum** out) override;
  ZelResult CreateStream(const char*, uint32_t, IXStream** out) override;
  ZelResult CreateStorage(const char*, uint32_t, IXStorage** out) override;
  ZelResult OpenStorage(const char*, uint32_t, IXStorage** out) override;
  ZelResult Reserved() override { return ZEL_OK; }
  ZelResult EnableLafMode(bool) override { return ZEL_E_NOTIMPL; }
  ZelResult SetLafStream(const char*) override { return ZEL_E_NOTIMPL; }
  ZelResult InsertMappedPath(const char*, const char*, IXStorage*) override { return ZEL_E_NOTIMPL; }
  ZelResult RemoveMappedPath(const char*) override { return ZEL_E_NOTIMPL; }
  ZelResult MapPath(const char*, XString&, IXStorage**) override { return ZEL_E_NOTIMPL; }
  ZelResult SetObservers(XStorageObserverFn, XStorageObserverFn) override { return ZEL_E_NOTIMPL; }

  // A zip archive has no folder of its own and maps nothing.
  virtual const char* GetBasePath() { return nullptr; }
  virtual bool IsMappingEnabled() { return false; }

  // Opened and the entry table read (a failed open keeps no stream).
  bool IsOpen() const { return m_Stream != nullptr; }
  uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_Entries.size()); }
  const XZipEntry* GetEntry(uint32_t index) const {
    return index < m_Entries.size() ? &m_Entries[index] : nullptr;
  }
  // The first entry whose name equals name ignoring ASCII case, with '\\' read as '/' and
  // name cut to 255 characters; null when none does.
  const XZipEntry* FindEntry(const char* name) const;
  // The archive's bytes, shared by every stream of its entries (no reference added).
  IXStream* GetByteStream() const { return m_Stream; }
  // Where an entry's data starts, from its own local header; checks that the data lies
  // inside the archive and that the entry's method can be read.
  ZelResult LocateData(const XZipEntry& entry, uint32_t* dataOffset);

 private:
  ZelResult ReadDirectory();
  ZelResult ReadEntries(XZipReader& directory, uint32_t count);

  XZipManager* m_Manager = nullptr;  // counted
  IXStream* m_Stream = nullptr;      // counted
  uint8_t m_Opened = 0;
  // Entry data lies before the central directory, which starts here.
  uint32_t m_DirectoryOffset = 0;
  std::vector<XZipEntry> m_Entries;
};
