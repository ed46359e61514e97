/*
 * Registers the one application object of the process and gives it a layered storage. Create puts
 * a search list in place of the default storage, mounts the base directory in it and then calls
 * Initialize; later mounts go in front. The destructor undoes the registration and puts the
 * earlier storage back.
 */
#include "ZelHelp/ZelAppBase.h"

#include <cctype>
#include <cstring>

#include "XBase/Zelmo.h"
#include "ZelHelp/ZelHelpIds.h"
#include "ZelHelp/ZelHelpUnit.h"
#include "ZelHelp/ZipMount.h"

namespace {
IXApplication* g_App = nullptr;
ZelHelp::ZelAppBase* g_PlatformApp = nullptr;

bool EndsInZip(const char* path) {
  const size_t n = std::strlen(path);
  // A shorter path would make the index n - 4 wrap around. Data.ZIP passes, since the tail is
  // lowered before the comparison.
  if (n < 4) return false;
  char tail[5];
  for (int i = 0; i < 4; ++i) tail[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[n - 4 + i])));
  tail[4] = 0;
  return std::strcmp(tail, ".zip") == 0;
}
}  // namespace

void ZelSetApp(IXApplication* app) { g_App = app; }
IXApplication* ZelGetApp() { return g_App; }

namespace ZelHelp {

ZEL_CLASS_RECORD(ZelAppBase, "ZelHelp::ZelAppBase", CLSID_ZelAppBase, &g_ZelHelpUnit, 0);
ZelClass ZelAppBase::s_Class(&s_ZelAppBase_Record, nullptr, nullptr, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(ZelAppBase)
ZEL_INTERFACE_ENTRY(IXApplication)
ZEL_INTERFACE_ENTRY_IID(IID_IXTypedObject, IXApplication)
ZEL_END_INTERFACE_MAP()

ZelAppBase* GetPlatformApplication() { return g_PlatformApp; }

ZelAppBase::ZelAppBase() {
  ZelSetApp(this);
  g_PlatformApp = this;
  ZelSetAppMessageTarget(this);
}

ZelAppBase::~ZelAppBase() {
  // Each pointer is cleared only if it still names this object, so an application made later keeps
  // its registration.
  if (ZelGetAppMessageTarget() == this) ZelSetAppMessageTarget(nullptr);
  if (g_PlatformApp == this) g_PlatformApp = nullptr;
  if (g_App == this) ZelSetApp(nullptr);
  // The search list stops being the default storage with the application that built it.
  if (m_SearchStorage && GetDefaultStorage() == m_SearchStorage.Get())
    SetDefaultStorage(m_BaseStorage.Get());
}

ZelResult ZelAppBase::Create(const char* name, uint32_t splitMode) {
  Zelmo::GetInstance()->SetApplicationName(XString(name));
  m_Name = name;
  IXMultiStorage* search = nullptr;
  ZelResult r = ZelCreateInstance(CLSID_XMultiStorage, IID_IXMultiStorage, reinterpret_cast<void**>(&search));
  if (r < 0 || !search) return r < 0 ? r : ZEL_E_FAIL;
  m_SearchStorage.Attach(search);
  // Must be read before the next line replaces the default; otherwise the base would be the search
  // list itself and Mount would open paths through it.
  m_BaseStorage = GetDefaultStorage();
  SetDefaultStorage(m_SearchStorage.Get());
  Mount("");
  if (m_SearchStorage->GetStorageCount() > 0)
    m_SearchStorage->SetWriteStorage(m_SearchStorage->GetStorage(0));
  return Initialize(splitMode);
}

int32_t ZelAppBase::Mount(const char* path) {
  if (!path) path = "";
  if (!m_SearchStorage || !m_BaseStorage) return ZEL_E_FAIL;
  IXStorage* storage = nullptr;
  ZelResult r;
  if (EndsInZip(path)) {
    // An archive that cannot be opened is reported, not silently skipped.
    r = OpenZipArchiveStorage(path, &storage);
  } else {
    r = m_BaseStorage->OpenStorage(path, kXStorageRead, &storage);
  }
  if (r < 0 || !storage) return r < 0 ? r : ZEL_E_FAIL;
  m_SearchStorage->InsertStorage(storage);
  // Drops the reference gained by opening; from here on the search list's own reference has to
  // keep the storage alive.
  storage->Release();
  return ZEL_OK;
}

ZelResult ZelAppBase::AddStorage(IXStorage* storage, bool append) {
  // Before Create, or for a null storage, this does nothing and reports success, whereas Mount
  // fails before Create.
  if (!m_SearchStorage || !storage) return ZEL_OK;
  if (append)
    m_SearchStorage->AddStorage(storage);
  else
    m_SearchStorage->InsertStorage(storage);
  return ZEL_OK;
}

int32_t ZelAppBase::HandleMessage(const Message*) { return 0; }

}  // namespace ZelHelp
