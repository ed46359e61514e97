/*
 * Opens zip archives for callers and keeps a list of the live ones. Opening by name goes through
 * XFile and then takes the same path as opening on a given stream: an XZipArchive is made through
 * its class, told to read its directory, and handed out only if that succeeds. The list and
 * g_Manager hold plain pointers, so entries must be taken out before their objects go.
 */
#include "XZip/XZipManager.h"

#include <algorithm>

#include "XBase/XFile.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipUnit.h"

namespace {
XZipManager* g_Manager = nullptr;
}  // namespace

ZEL_CLASS_RECORD(XZipManager, "XZipManager", CLSID_XZipManager, &g_XZipUnit, 0);
ZelSingletonClass XZipManager::s_Class(&s_XZipManager_Record, nullptr, &ZelFactory<XZipManager>);

ZEL_BEGIN_INTERFACE_MAP(XZipManager)
ZEL_INTERFACE_ENTRY(IXZipManager)
ZEL_END_INTERFACE_MAP()

XZipManager::XZipManager() { g_Manager = this; }

XZipManager::~XZipManager() {
  // Clears the pointer only if it is still this object's: had a second manager been made since,
  // g_Manager would name that one and must stay.
  if (g_Manager == this) g_Manager = nullptr;
}

XZipManager* XZipManager::GetSingleton() { return g_Manager; }

ZelResult XZipManager::OpenArchive(const char* name, IXStorage** out) {
  if (out) *out = nullptr;
  if (!out) return ZEL_E_POINTER;
  XFile file;
  const ZelResult r = file.Open(name, kXStorageRead);
  if (ZelFailed(r)) {
    XZipLogPrint(kZelLogError, "Zip archive %s could not be opened\n", name ? name : "(null)");
    return r;
  }
  // The archive counts its own reference to the stream, so it does not depend on the local file
  // object after this call.
  return OpenArchiveStream(file.GetStream(), out);
}

ZelResult XZipManager::OpenArchiveStream(IXStream* stream, IXStorage** out) {
  if (out) *out = nullptr;
  if (!out || !stream) return ZEL_E_POINTER;
  ZelIUnknown* made = XZipArchive::StaticClass()->CreateInstance();
  if (!made) return ZEL_E_FAIL;
  // The class's factory makes XZipArchive objects, whose primary interface is IXStorage.
  auto* archive = static_cast<XZipArchive*>(static_cast<IXStorage*>(made));
  // This reference passes to the caller with *out; on a failed Open it is released below instead,
  // and *out stays null.
  archive->AddRef();
  const ZelResult r = archive->Open(stream);
  if (ZelFailed(r)) {
    archive->Release();
    return r;
  }
  *out = archive;
  return ZEL_OK;
}

void XZipManager::AddArchive(XZipArchive* archive) {
  if (archive && std::find(m_Archives.begin(), m_Archives.end(), archive) == m_Archives.end())
    m_Archives.push_back(archive);
}

// Compares addresses without touching the archive, so it can be called from the archive's
// destructor; an archive that is not listed is ignored.
void XZipManager::RemoveArchive(XZipArchive* archive) {
  auto it = std::find(m_Archives.begin(), m_Archives.end(), archive);
  if (it != m_Archives.end()) m_Archives.erase(it);
}
