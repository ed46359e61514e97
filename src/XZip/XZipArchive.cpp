/*
 * Presents a zip file as a read-only storage. Open keeps the stream and loads the central
 * directory into an entry table, and later look-ups use that table alone. OpenStream finds an
 * entry by name, reads its local header to learn where the data begins, and hands the position to
 * a new stream object. Sizes and offsets from the file are checked against the archive's bounds
 * before they are used to place a read or size a buffer. Open must succeed before OpenStream can
 * find anything.
 */
#include "XZip/XZipArchive.h"

#include <cstring>

#include "XBase/Zelmo.h"
#include "XZip/XZipIds.h"
#include "XZip/XZipManager.h"
#include "XZip/XZipStorageEnum.h"
#include "XZip/XZipStream.h"
#include "XZip/XZipUnit.h"

using namespace XZipFormat;

ZEL_CLASS_RECORD(XZipArchive, "XZipArchive", CLSID_XZipArchive, &g_XZipUnit, 0);
ZelClass XZipArchive::s_Class(&s_XZipArchive_Record, nullptr, &ZelFactory<XZipArchive>,
                              kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XZipArchive)
ZEL_INTERFACE_ENTRY(IXStorage)
ZEL_END_INTERFACE_MAP()

namespace {
// Longest name a look-up compares.
constexpr uint32_t kMaxLookupName = 255;

// Only A to Z are folded, so the result does not depend on the locale and other bytes must match
// exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Normalised(char c) { return LowerAscii(c == '\\' ? '/' : c); }
}  // namespace

XZipArchive::XZipArchive() {
  ZelIUnknown* service = Zelmo::GetInstance()->GetService(CLSID_XZipManager);
  IXZipManager* manager = nullptr;
  // The reference gained by QueryInterface is kept for the archive's lifetime and dropped in the
  // destructor. Without a manager the archive is simply not listed.
  if (service && ZelSucceeded(service->QueryInterface(IID_IXZipManager, reinterpret_cast<void**>(&manager))) &&
      manager) {
    // The service of this class id is made by the manager's singleton class.
    m_Manager = static_cast<XZipManager*>(manager);
    m_Manager->AddArchive(this);
  }
}

XZipArchive::~XZipArchive() {
  if (m_Stream) m_Stream->Release();
  m_Stream = nullptr;
  if (m_Manager) {
    // The archive leaves the manager's list while its reference still holds the manager.
    m_Manager->RemoveArchive(this);
    m_Manager->Release();
    m_Manager = nullptr;
  }
}

ZelResult XZipArchive::Open(IXStream* stream) {
  if (!stream) return ZEL_E_POINTER;
  if (m_Opened) {
    // The entry table belongs to the first stream: another one would be read through it.
    if (!IsOpen()) return ZEL_E_FAIL;
    // Opening again on the same stream succeeds without rereading the directory.
    if (stream != m_Stream) {
      XZipLogPrint(kZelLogError, "Zip archive is already open on another stream\n");
      return ZEL_E_FAIL;
    }
    return ZEL_OK;
  }
  stream->AddRef();
  m_Stream = stream;
  // This is set before the directory is read and stays set on failure, so an archive whose first
  // Open failed refuses later ones; a retry needs a new object.
  m_Opened = 1;
  const ZelResult r = ReadDirectory();
  if (ZelFailed(r)) {
    // Entries read before the failure are dropped, so no partial table remains.
    m_Entries.clear();
    m_Stream->Release();
    m_Stream = nullptr;
    return r;
  }
  return ZEL_OK;
}

ZelResult XZipArchive::ReadDirectory() {
  uint32_t size = 0;
  // The first seek goes to the end, and the second, moving by 0, reports that position as the
  // size.
  if (ZelFailed(m_Stream->Seek(0, 2, nullptr)) || ZelFailed(m_Stream->Seek(0, 1, &size))) {
    XZipLogPrint(kZelLogError, "Zip archive: the size of the stream cannot be found\n");
    return ZEL_E_FAIL;
  }
  // Offsets inside the archive are reached with signed 32-bit seeks.
  if (size > static_cast<uint32_t>(INT32_MAX)) {
    XZipLogPrint(kZelLogError, "Zip archive: %u bytes is too large\n", size);
    return ZEL_E_FAIL;
  }
  if (size < kEndRecordSize) {
    XZipLogPrint(kZelLogError, "Zip archive: %u bytes is too short for an end record\n", size);
    return ZEL_E_FAIL;
  }

  // The end record is the last thing in the file but for its comment: search the tail for
  // its signature from the back, starting where a record without a comment begins.
  const uint32_t tailSize = size < kMaxEndSearch ? size : kMaxEndSearch;
  // A file shorter than the search window is read whole, with the tail starting at 0.
  const uint32_t tailStart = size - tailSize;
  std::vector<uint8_t> tail(tailSize);
  if (ZelFailed(XZipReadAt(m_Stream, tailStart, tail.data(), tailSize))) {
    XZipLogPrint(kZelLogError, "Zip archive: the end of the archive cannot be read\n");
    return ZEL_E_FAIL;
  }
  XZipReader tailReader(tail.data(), tailSize);
  // The size check above keeps this subtraction from wrapping, and since the position only falls
  // from here, a full record fits at every place tried.
  uint32_t endAt = tailSize - kEndRecordSize;
  bool found = false;
  for (;;) {
    if (tailReader.U32At(endAt) == kEndSignature) {
      found = true;
      break;
    }
    // The position is unsigned, so zero must end the search before the decrement.
    if (endAt == 0) break;
    --endAt;
  }
  if (!found) {
    XZipLogPrint(kZelLogError, "Zip archive: no end-of-directory record\n");
    return ZEL_E_FAIL;
  }
  tailReader.SeekTo(endAt);
  XZipReader end = tailReader.ReadRecord(kEndRecordSize);
  const uint32_t count = end.U16At(kEndEntryCount);
  const uint32_t directorySize = end.U32At(kEndDirectorySize);
  const uint32_t directoryOffset = end.U32At(kEndDirectoryOffset);
  if (end.HasFailed()) return ZEL_E_FAIL;  // cannot happen: the record lies inside the tail

  const uint32_t endOffset = tailStart + endAt;
  // Subtracting after the first test avoids a 32-bit sum that could wrap. With the end record at
  // 150 and a directory at 100, a size of 60 is refused because only 50 bytes lie between.
  if (directoryOffset > endOffset || directorySize > endOffset - directoryOffset) {
    XZipLogPrint(kZelLogError,
                 "Zip archive: the central directory (%u bytes at %u) lies outside the archive\n",
                 directorySize, directoryOffset);
    return ZEL_E_FAIL;
  }
  // The count is checked against the directory's size before the entry table is allocated from it.
  if (uint64_t{count} * kCentralHeaderSize > directorySize) {
    XZipLogPrint(kZelLogError, "Zip archive: a central directory of %u bytes cannot hold %u entries\n",
                 directorySize, count);
    return ZEL_E_FAIL;
  }
  // This must be set before ReadEntries, which uses it as the upper limit for entry data.
  m_DirectoryOffset = directoryOffset;

  std::vector<uint8_t> directory(directorySize);
  if (ZelFailed(XZipReadAt(m_Stream, directoryOffset, directory.data(), directorySize))) {
    XZipLogPrint(kZelLogError, "Zip archive: the central directory cannot be read\n");
    return ZEL_E_FAIL;
  }
  XZipReader reader(directory.data(), directorySize);
  return ReadEntries(reader, count);
}

ZelResult XZipArchive::ReadEntries(XZipReader& directory, uint32_t count) {
  m_Entries.assign(count, XZipEntry{});
  for (uint32_t i = 0; i < count; ++i) {
    // The reader moves through the directory as it goes: fixed header, name, then extra field and
    // comment. Each part has to be consumed, even when unused, for the next header to be found.
    XZipReader header = directory.ReadRecord(kCentralHeaderSize);
    const uint32_t signature = header.U32At(0);
    const uint16_t method = header.U16At(kCentralMethod);
    const uint32_t crc = header.U32At(kCentralCrc32);
    const uint32_t compressedSize = header.U32At(kCentralCompressedSize);
    const uint32_t uncompressedSize = header.U32At(kCentralUncompressedSize);
    const uint16_t nameLength = header.U16At(kCentralNameLength);
    const uint16_t extraLength = header.U16At(kCentralExtraLength);
    const uint16_t commentLength = header.U16At(kCentralCommentLength);
    const uint32_t localOffset = header.U32At(kCentralLocalHeaderOffset);
    // One test covers all the field reads above, so none of the values is used before it.
    if (header.HasFailed()) {
      XZipLogPrint(kZelLogError, "Zip archive: entry %u runs past the central directory\n", i);
      return ZEL_E_FAIL;
    }
    if (signature != kCentralSignature) {
      XZipLogPrint(kZelLogError, "Zip archive: entry %u has no directory header signature\n", i);
      return ZEL_E_FAIL;
    }
    const uint8_t* name = directory.ReadBytes(nameLength);
    if (!name || !directory.Skip(uint32_t{extraLength} + commentLength)) {
      XZipLogPrint(kZelLogError, "Zip archive: entry %u runs past the central directory\n", i);
      return ZEL_E_FAIL;
    }
    XZipEntry& e = m_Entries[i];
    // A name must leave room for its terminator; one that is too long fails the whole archive
    // instead of being cut short.
    if (nameLength >= kEntryNameSize) {
      XZipLogPrint(kZelLogError, "Zip archive: the name of entry %u is %u bytes, longer than %u\n", i,
                   nameLength, kEntryNameSize - 1);
      return ZEL_E_FAIL;
    }
    std::memcpy(e.name, name, nameLength);
    e.name[nameLength] = '\0';
    // Separators are unified here once, so FindEntry has to convert only the name it is asked for.
    for (char& c : e.name)
      if (c == '\\') c = '/';
    // The local header and the data follow one another before the central directory.
    if (uint64_t{localOffset} + kLocalHeaderSize + compressedSize > m_DirectoryOffset) {
      XZipLogPrint(kZelLogError, "Zip archive: the data of %s lies outside the archive\n", e.name);
      return ZEL_E_FAIL;
    }
    e.localHeaderOffset = localOffset;
    e.compressedSize = compressedSize;
    e.uncompressedSize = uncompressedSize;
    e.crc32 = crc;
    e.method = method;
  }
  return ZEL_OK;
}

const XZipEntry* XZipArchive::FindEntry(const char* name) const {
  if (!name) return nullptr;
  const size_t length = strnlen(name, kMaxLookupName);
  for (uint32_t i = 0; i < m_Entries.size(); ++i) {
    const char* stored = m_Entries[i].name;
    size_t k = 0;
    while (k < length && stored[k] != '\0' && Normalised(name[k]) == LowerAscii(stored[k])) ++k;
    // Both names must end together: "Data\A.TXT" finds "data/a.txt", but "data" does not. When two
    // entries have equal names, the first in the directory is returned.
    if (k == length && stored[k] == '\0') return &m_Entries[i];
  }
  return nullptr;
}

ZelResult XZipArchive::LocateData(const XZipEntry& entry, uint32_t* dataOffset) {
  // Unsupported methods are refused here, when an entry is opened, so they do not stop the rest of
  // the archive from being used.
  if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
    XZipLogPrint(kZelLogError, "Zip archive: %s uses compression method %u, which cannot be read\n",
                 entry.name, entry.method);
    return ZEL_E_FAIL;
  }
  // Stored data is not compressed, so both sizes must be the same number.
  if (entry.method == kMethodStored && entry.compressedSize != entry.uncompressedSize) {
    XZipLogPrint(kZelLogError, "Zip archive: %s is stored with two different sizes\n", entry.name);
    return ZEL_E_FAIL;
  }
  uint8_t bytes[kLocalHeaderSize];
  if (ZelFailed(XZipReadAt(m_Stream, entry.localHeaderOffset, bytes, kLocalHeaderSize))) {
    XZipLogPrint(kZelLogError, "Zip archive: the local header of %s cannot be read\n", entry.name);
    return ZEL_E_FAIL;
  }
  XZipReader header(bytes, kLocalHeaderSize);
  const uint32_t signature = header.U32At(0);
  const uint32_t nameLength = header.U16At(kLocalNameLength);
  const uint32_t extraLength = header.U16At(kLocalExtraLength);
  if (signature != kLocalSignature) {
    XZipLogPrint(kZelLogError, "Zip archive: %s has no local header signature\n", entry.name);
    return ZEL_E_FAIL;
  }
  // The lengths come from the local header, since its extra field may differ in size from the
  // directory's. An entry at 100 with an 8-byte name and 4 extra bytes starts at 112 plus the
  // header size.
  const uint64_t start = uint64_t{entry.localHeaderOffset} + kLocalHeaderSize + nameLength + extraLength;
  // Passing this test also shows that the start fits in 32 bits, which the narrowing below relies
  // on.
  if (start + entry.compressedSize > m_DirectoryOffset) {
    XZipLogPrint(kZelLogError, "Zip archive: the data of %s runs into the central directory\n",
                 entry.name);
    return ZEL_E_FAIL;
  }
  *dataOffset = static_cast<uint32_t>(start);
  return ZEL_OK;
}

ZelResult XZipArchive::OpenStream(const char* name, uint32_t mode, IXStream** out) {
  if (out) *out = nullptr;
  if (!out) return ZEL_E_POINTER;
  if (mode != kXStorageRead) return ZEL_E_NOTIMPL;
  // A closed archive and an unknown name give the same error, and neither is logged.
  const XZipEntry* entry = IsOpen() ? FindEntry(name) : nullptr;
  if (!entry) return ZEL_E_FAIL;
  uint32_t dataOffset = 0;
  if (ZelFailed(LocateData(*entry, &dataOffset))) return ZEL_E_FAIL;
  XZipStream* stream = XZipStream::CreateInstance();
  // This reference becomes the caller's on success; if Start fails it is released and the caller's
  // pointer stays null.
  stream->AddRef();
  if (ZelFailed(stream->Start(this, *entry, dataOffset))) {
    stream->Release();
    return ZEL_E_FAIL;
  }
  *out = stream;
  return ZEL_OK;
}

ZelResult XZipArchive::EnumElements(IXStorageEnum** out) {
  if (!out) return ZEL_E_POINTER;
  XZipStorageEnum* e = XZipStorageEnum::CreateInstance(this);
  // The reference taken here passes to the caller, who must release it.
  e->AddRef();
  *out = e;
  return ZEL_OK;
}

ZelResult XZipArchive::CreateStream(const char*, uint32_t, IXStream** out) {
  // The output is cleared even though nothing can be created, so a caller that ignores the result
  // holds null.
  if (out) *out = nullptr;
  return ZEL_E_NOTIMPL;
}

ZelResult XZipArchive::CreateStorage(const char*, uint32_t, IXStorage** out) {
  if (out) *out = nullptr;
  return ZEL_E_NOTIMPL;
}

ZelResult XZipArchive::OpenStorage(const char*, uint32_t, IXStorage** out) {
  // Folders cannot be opened as storages of their own; an entry inside one is reached by giving
  // OpenStream its full path.
  if (out) *out = nullptr;
  return ZEL_E_NOTIMPL;
}
