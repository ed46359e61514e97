/*
 * Turns names into paths under a base folder and opens file streams or sub-storages there.
 * CreateStream and OpenStream get their path from BuildPath, which may refuse it before a file is
 * opened; OpenStorage joins its own path and makes it the base of a new storage. A stream keeps a
 * reference to the storage that made it.
 */
#include "XBase/XIPhoneStorage.h"

#include <new>

#include "XBase/StoragePaths.h"
#include "XBase/XIPhoneStream.h"

ZEL_BEGIN_INTERFACE_MAP(XIPhoneStorage)
ZEL_INTERFACE_ENTRY(IXStorage)
ZEL_END_INTERFACE_MAP()

namespace {
// Empty text counts as ended: an empty base gets no "/" and a relative name stays relative. With
// colonToo, "app:" needs no slash either.
bool EndsInSeparator(const XString& s, bool colonToo) {
  if (s.IsEmpty()) return true;
  char last = s[s.GetLength() - 1];
  return last == '/' || last == '\\' || (colonToo && last == ':');
}
}  // namespace

XIPhoneStorage* XIPhoneStorage::CreateInstance() {
  return new (ZelAlloc(sizeof(XIPhoneStorage))) XIPhoneStorage();
}

XIPhoneStorage::~XIPhoneStorage() = default;

bool XIPhoneStorage::BuildPath(const char* name, uint32_t mode, XString& path) const {
  if (!name) name = "";
  // Base "/data" and name "a/b" give folder "/data/" and path "/data/a/b". Reading "/x" joins to
  // "/data//x"; writing "/x" keeps "/x", which the folder check then refuses.
  XString folder = m_BasePath;
  if (!EndsInSeparator(folder, true)) folder.Append("/");
  const bool writing = (mode & kXStorageWrite) != 0;
  const bool absolute = name[0] == '/' || name[0] == '\\';
  if (writing && absolute) {
    // An absolute name is used as it stands, but a write may only land inside the folder.
    path = name;
  } else {
    path = folder;
    path.Append(name);
  }
  ZelNormaliseBackslashes(path);
  if (writing && !m_BasePath.IsEmpty() && !ZelPathInsideFolder(path.c_str(), folder.c_str()))
    return false;
  return true;
}

ZelResult XIPhoneStorage::CreateStream(const char* name, uint32_t mode, IXStream** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  XString path;
  if (!BuildPath(name, mode, path)) return ZEL_E_STREAM_OPEN;
  XIPhoneStream* stream = XIPhoneStream::CreateInstance();
  if (!stream) return ZEL_E_FAIL;
  // The new stream has a count of 0. This reference becomes the caller's; after a failed open, the
  // Release below destroys the stream, which also lets go of this storage.
  stream->AddRef();
  stream->SetStorage(this);
  ZelResult r = stream->Open(path.c_str(), mode, m_OnOpen, m_OnClose);
  if (r < 0) {
    stream->Release();
    return r;
  }
  *out = stream;
  return ZEL_OK;
}

ZelResult XIPhoneStorage::OpenStream(const char* name, uint32_t mode, IXStream** out) {
  return CreateStream(name, mode & ~kXStorageCreate, out);
}

ZelResult XIPhoneStorage::CreateStorage(const char*, uint32_t, IXStorage** out) {
  if (out) *out = nullptr;
  return ZEL_OK;
}

ZelResult XIPhoneStorage::OpenStorage(const char* name, uint32_t mode, IXStorage** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (!name) name = "";
  XString path = m_BasePath;
  if (!EndsInSeparator(path, false)) path.Append("/");
  const XString folder = path;
  if (mode == kXStorageWrite && (name[0] == '/' || name[0] == '\\')) {
    path = name;
  } else {
    path.Append(name);
  }
  ZelNormaliseBackslashes(path);
  // A storage opened for writing stays inside this one's folder, as its streams do.
  if (mode == kXStorageWrite && !m_BasePath.IsEmpty() &&
      !ZelPathInsideFolder(path.c_str(), folder.c_str()))
    return ZEL_E_FAIL;
  XIPhoneStorage* sub = XIPhoneStorage::CreateInstance();
  // Keeps the rule that a non-empty base ends in a separator: "levels" opened on "/data/" gets the
  // base "/data/levels/".
  if (!EndsInSeparator(path, true)) path.Append("/");
  sub->m_BasePath = path;
  sub->AddRef();
  *out = sub;
  return ZEL_OK;
}

ZelResult XIPhoneStorage::EnumElements(IXStorageEnum** out) {
  if (out) *out = nullptr;
  return ZEL_OK;
}

ZelResult XIPhoneStorage::SetObservers(XStorageObserverFn open, XStorageObserverFn close) {
  // Streams are given these pointers when they open, so a change reaches only streams opened
  // later.
  m_OnOpen = open;
  m_OnClose = close;
  return ZEL_OK;
}
