/*
 * Forwards each create or open to other storages until one succeeds. OpenStream has two steps
 * ahead of that search: the next record of the load file, then the mount table through MapPath.
 * The list, the write storage, the load stream and the mounts each hold their own reference, which
 * the destructor gives back.
 */
#include "XBase/XMultiStorage.h"

#include <algorithm>
#include <cstring>

#include "XBase/StoragePaths.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLafStream.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"

ZEL_CLASS_RECORD(XMultiStorage, "XMultiStorage", CLSID_XMultiStorage, &g_XBaseUnit, 0);
ZelClass XMultiStorage::s_Class(&s_XMultiStorage_Record, nullptr, &ZelFactory<XMultiStorage>,
                                kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XMultiStorage)
ZEL_INTERFACE_ENTRY(IXMultiStorage)
ZEL_INTERFACE_ENTRY_IID(IID_IXStorage, IXMultiStorage)
ZEL_END_INTERFACE_MAP()

XMultiStorage::~XMultiStorage() {
  // The write storage is also in the list but is counted separately, so it is released once for
  // each role.
  for (IXStorage* s : m_Storages) s->Release();
  if (m_WriteStorage) m_WriteStorage->Release();
  if (m_Disc.lafStream) m_Disc.lafStream->Release();
  for (XDiscHelp::MappedPath& m : m_Disc.mapped)
    if (m.storage) m.storage->Release();
}

bool XMultiStorage::IsListed(IXStorage* storage) const {
  return std::find(m_Storages.begin(), m_Storages.end(), storage) != m_Storages.end();
}

template <class Fn>
ZelResult XMultiStorage::Search(uint32_t mode, Fn&& open) {
  // This code is the answer when no storage is listed; otherwise the caller gets the code of the
  // last storage tried.
  ZelResult r = ZEL_E_FAIL;
  // A write storage that fails here is tried again at its place in the list, since it has to be
  // listed.
  if (m_WriteStorage && (mode & (kXStorageWrite | kXStorageAppend))) {
    r = open(m_WriteStorage);
    if (r >= 0) return r;
  }
  // A copy: an open may call back into this storage.
  std::vector<IXStorage*> list = m_Storages;
  for (IXStorage* s : list) {
    r = open(s);
    if (r >= 0) return r;
  }
  return r;
}

ZelResult XMultiStorage::CreateStream(const char* name, uint32_t mode, IXStream** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  return Search(mode, [&](IXStorage* s) { return s->CreateStream(name, mode, out); });
}

ZelResult XMultiStorage::OpenStream(const char* name, uint32_t mode, IXStream** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  // Only a mode of exactly kXStorageRead takes a record. Records are handed out in sequence
  // without comparing the name, so the opens must come in the order the load file was recorded in.
  if (mode == kXStorageRead && IsLafModeOn()) {
    if (m_Disc.lafStream->NextRecord()) {
      m_Disc.lafStream->AddRef();
      *out = m_Disc.lafStream;
      return ZEL_OK;
    }
    // A load file that runs out or is damaged must not turn the remaining loads into empty
    // files: they come from the storages instead.
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Load file has no record for %s\n",
                name ? name : "(null)");
  }
  XString path;
  IXStorage* mounted = nullptr;
  // With a mount "data" of path "base" and a storage, "data:/x" is first opened as "data/x" in
  // that storage; if that fails, the second MapPath call gives "base/x" for the search through the
  // list.
  MapPath(name, path, &mounted);
  if (mounted) {
    ZelResult r = mounted->OpenStream(path.c_str(), mode, out);
    mounted->Release();
    if (r >= 0) return r;
    MapPath(name, path, nullptr);
  }
  return Search(mode, [&](IXStorage* s) { return s->OpenStream(path.c_str(), mode, out); });
}

ZelResult XMultiStorage::CreateStorage(const char* name, uint32_t mode, IXStorage** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  return Search(mode, [&](IXStorage* s) { return s->CreateStorage(name, mode, out); });
}

ZelResult XMultiStorage::OpenStorage(const char* name, uint32_t mode, IXStorage** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  return Search(mode, [&](IXStorage* s) { return s->OpenStorage(name, mode, out); });
}

ZelResult XMultiStorage::EnumElements(IXStorageEnum** out) {
  if (out) *out = nullptr;
  return ZEL_E_NOTIMPL;
}

ZelResult XMultiStorage::EnableLafMode(bool enable) {
  // A count, not a switch: it starts at 1, so one enable turns the mode on, and two disables then
  // need two enables. Calls must balance, as the mode is on at exactly 0.
  m_Disc.lafDisableCount += enable ? -1 : 1;
  return ZEL_OK;
}

ZelResult XMultiStorage::SetLafStream(const char* name) {
  if (!name) {
    if (m_Disc.lafStream) m_Disc.lafStream->Release();
    m_Disc.lafStream = nullptr;
    return ZEL_OK;
  }
  IXStream* file = nullptr;
  // A load file that does not open is only logged: the call still returns ZEL_OK and the previous
  // load stream stays in use.
  if (OpenStream(name, kXStorageRead, &file) < 0 || !file) {
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Load file %s could not be opened\n", name);
    return ZEL_OK;
  }
  XLafStream* laf = XLafStream::CreateInstance(file);
  file->Release();
  laf->AddRef();
  if (m_Disc.lafStream) m_Disc.lafStream->Release();
  m_Disc.lafStream = laf;
  return ZEL_OK;
}

ZelResult XMultiStorage::InsertMappedPath(const char* name, const char* path, IXStorage* storage) {
  if (!name) return ZEL_E_POINTER;
  XDiscHelp::MappedPath* entry = nullptr;
  for (int32_t i = m_Disc.mappedCount - 1; i >= 0; --i) {
    if (m_Disc.mapped[i].name == name) {
      entry = &m_Disc.mapped[i];
      break;
    }
  }
  if (!entry) {
    // Entries are never taken out, as RemoveMappedPath does nothing, so the table fills for good
    // after 16 different names. Replacing an existing name still works then.
    if (m_Disc.mappedCount >= XDiscHelp::kMaxMappedPaths) {
      ZelLogPrint(kZelLogEngine, kZelLogError, "Mount table full: %s not mapped\n", name);
      return ZEL_E_FAIL;
    }
    entry = &m_Disc.mapped[m_Disc.mappedCount++];
    entry->name = name;
  }
  entry->path = path;
  // Referenced before the old one is released: when both are the same storage, its count must not
  // reach 0 in between.
  if (storage) storage->AddRef();
  if (entry->storage) entry->storage->Release();
  entry->storage = storage;
  return ZEL_OK;
}

ZelResult XMultiStorage::MapPath(const char* name, XString& path, IXStorage** storage) {
  if (storage) *storage = nullptr;
  if (!name) name = "";
  path = name;
  if (const char* colon = std::strchr(name, ':')) {
    const size_t length = static_cast<size_t>(colon - name);
    for (int32_t i = m_Disc.mappedCount - 1; i >= 0; --i) {
      const XDiscHelp::MappedPath& m = m_Disc.mapped[i];
      // Comparing lengths first makes the whole name before the first colon match, so "da:/x" does
      // not find the mount "data". A name without a matching mount keeps its colon and is only
      // normalised.
      if (m.name.GetLength() != length || std::memcmp(m.name.c_str(), name, length) != 0)
        continue;
      // The mount's storage is used only if the caller can receive it, and the caller must then
      // release it; otherwise the mount's path replaces the name.
      if (m.storage && storage) {
        path = m.name;
        m.storage->AddRef();
        *storage = m.storage;
      } else {
        path = m.path;
      }
      path.Append(colon + 1);
      break;
    }
  }
  ZelNormaliseSeparators(path);
  return ZEL_OK;
}

ZelResult XMultiStorage::SetObservers(XStorageObserverFn open, XStorageObserverFn close) {
  // Kept as well as passed on, so that AddStorage can give them to storages added later.
  m_OnOpen = open;
  m_OnClose = close;
  for (IXStorage* s : m_Storages) s->SetObservers(open, close);
  return ZEL_OK;
}

ZelResult XMultiStorage::AddStorage(IXStorage* storage) {
  if (!storage || IsListed(storage)) return ZEL_E_FAIL;
  storage->AddRef();
  m_Storages.push_back(storage);
  storage->SetObservers(m_OnOpen, m_OnClose);
  return ZEL_OK;
}

ZelResult XMultiStorage::InsertStorage(IXStorage* storage) {
  if (!storage || IsListed(storage)) return ZEL_E_FAIL;
  storage->AddRef();
  // Placed at the front, so it is searched before those already listed.
  m_Storages.insert(m_Storages.begin(), storage);
  return ZEL_OK;
}

ZelResult XMultiStorage::SetWriteStorage(IXStorage* storage) {
  // Only a listed storage is accepted; null clears the role, and writing modes then go straight to
  // the list.
  if (storage && !IsListed(storage)) return ZEL_E_FAIL;
  if (storage) storage->AddRef();
  if (m_WriteStorage) m_WriteStorage->Release();
  m_WriteStorage = storage;
  return ZEL_OK;
}

IXStorage* XMultiStorage::GetStorage(uint32_t index) {
  // No reference is added: the pointer is sure to hold only while the storage stays listed.
  return index < m_Storages.size() ? m_Storages[index] : nullptr;
}

ZelResult XMultiStorage::RemoveStorage(IXStorage* storage) {
  auto it = std::find(m_Storages.begin(), m_Storages.end(), storage);
  if (!storage || it == m_Storages.end()) return ZEL_E_FAIL;
  m_Storages.erase(it);
  // A removed storage must not stay the write storage. That role's reference goes first and the
  // list's last, so the pointer is still valid for the second release.
  if (m_WriteStorage == storage) {
    m_WriteStorage = nullptr;
    storage->Release();
  }
  storage->Release();
  return ZEL_OK;
}
