// Storages open streams and sub-storages by name. Every file the engine and the game read or
// write goes through one; a multi-storage searches a list of them and resolves mounts
// ("name:/rest").
//
// Names are trusted as they are: a mapped or absolute name and ".." segments are honoured for
// reading. Any name built from outside data (a server reply, a peer, a save file) must be
// opened with ZelOpenConfinedStream (or XFile::OpenConfined), which refuses absolute names
// and names that climb out of their storage or mount.
#pragma once
#include <cstdint>

#include "XBase/IXStream.h"
#include "XBase/XBaseIds.h"
#include "XBase/ZelUnknown.h"

class XString;

// Mode bits of stream and storage opens.
inline constexpr uint32_t kXStorageRead = 1;
inline constexpr uint32_t kXStorageWrite = 2;
inline constexpr uint32_t kXStorageCreate = 4;
inline constexpr uint32_t kXStorageAppend = 8;

// Called with the path of every file stream opened and closed.
using XStorageObserverFn = void (*)(const char* path);

// Walks the elements of a storage (the zip archive lists its entries; the file and multi
// storages give no enumerator). A record gives an element's size, its name (kept by the
// storage) and the type 2.
class IXStorageEnum : public ZelIUnknown {
 public:
  // Fills up to n records from the cursor on; fetched (may be null) receives the number filled.
  virtual ZelResult Next(XStreamStats* records, uint32_t n, uint32_t* fetched) = 0;
  virtual ZelResult Skip(uint32_t n) = 0;
  // Back before the first element.
  virtual ZelResult Reset() = 0;
};

class IXStorage : public ZelIUnknown {
 public:
  virtual ZelResult CreateStream(const char* name, uint32_t mode, IXStream** out) = 0;
  // CreateStream without the create bit.
  virtual ZelResult OpenStream(const char* name, uint32_t mode, IXStream** out) = 0;
  virtual ZelResult CreateStorage(const char* name, uint32_t mode, IXStorage** out) = 0;
  virtual ZelResult OpenStorage(const char* name, uint32_t mode, IXStorage** out) = 0;
  virtual ZelResult EnumElements(IXStorageEnum** out) = 0;
  // Keeps the slot order of the interface; nothing calls it.
  virtual ZelResult Reserved() = 0;
  // Pre-recorded load file: true lowers the disable count, false raises it.
  virtual ZelResult EnableLafMode(bool enable) = 0;
  virtual ZelResult SetLafStream(const char* name) = 0;
  virtual ZelResult InsertMappedPath(const char* name, const char* path, IXStorage* storage) = 0;
  virtual ZelResult RemoveMappedPath(const char* name) = 0;
  // Resolves a mount. storage may be null when the caller does not want the mount's storage.
  virtual ZelResult MapPath(const char* name, XString& path, IXStorage** storage) = 0;
  virtual ZelResult SetObservers(XStorageObserverFn open, XStorageObserverFn close) = 0;
};

class IXMultiStorage : public IXStorage {
 public:
  virtual ZelResult AddStorage(IXStorage* storage) = 0;     // at the end of the search list
  virtual ZelResult InsertStorage(IXStorage* storage) = 0;  // at the front
  virtual ZelResult SetWriteStorage(IXStorage* storage) = 0;
  virtual uint32_t GetStorageCount() = 0;
  // No reference added.
  virtual IXStorage* GetStorage(uint32_t index) = 0;
  virtual ZelResult RemoveStorage(IXStorage* storage) = 0;
};

// The process-wide default storage (no reference added). Without one set it is the file
// storage, created on first use.
IXStorage* GetDefaultStorage();
// Replaces it (references counted); null clears it.
void SetDefaultStorage(IXStorage* storage);

// Makes a name from outside data safe to open inside its storage. An optional mount prefix
// ("save:" - a non-empty text without separators before the first ':') is kept; the rest has
// '\\' turned into '/', empty and "." segments dropped and ".." segments resolved. Refused with
// 0x80000008: a null or empty name, an absolute name (a leading separator without a mount
// prefix), a further ':' (drive letters, nested mounts), a ".." that climbs above the root,
// and a name that resolves to nothing. out receives "prefix:/a/b" or "a/b".
ZelResult ZelConfineStorageName(const char* name, XString& out);
// OpenStream of a confined name (above) on storage; *out is null on refusal.
ZelResult ZelOpenConfinedStream(IXStorage* storage, const char* name, uint32_t mode,
                                IXStream** out);
