// The storage over the file system: opens file streams and sub-storages below its folder (the
// base path; empty means the file system itself). Writes never leave that folder.
#pragma once
#include "XBase/IXStorage.h"
#include "XBase/XString.h"
#include "XBase/ZelObject.h"

class XIPhoneStorage : public ZelObject<IXStorage, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XIPhoneStorage)

 public:
  // A new storage with an empty base path and a count of 0.
  static XIPhoneStorage* CreateInstance();
  ~XIPhoneStorage() override;

  ZelResult CreateStream(const char* name, uint32_t mode, IXStream** out) override;
  ZelResult OpenStream(const char* name, uint32_t mode, IXStream** out) override;
  ZelResult CreateStorage(const char* name, uint32_t mode, IXStorage** out) override;
  ZelResult OpenStorage(const char* name, uint32_t mode, IXStorage** out) override;
  ZelResult EnumElements(IXStorageEnum** out) override;
  ZelResult Reserved() override { return ZEL_OK; }
  ZelResult EnableLafMode(bool) override { return ZEL_E_NOTIMPL; }
  ZelResult SetLafStream(const char*) override { return ZEL_E_NOTIMPL; }
  ZelResult InsertMappedPath(const char*, const char*, IXStorage*) override { return ZEL_E_NOTIMPL; }
  ZelResult RemoveMappedPath(const char*) override { return ZEL_E_NOTIMPL; }
  ZelResult MapPath(const char*, XString&, IXStorage**) override { return ZEL_E_NOTIMPL; }
  ZelResult SetObservers(XStorageObserverFn open, XStorageObserverFn close) override;

  // The root of the mount-style storages: "/" for the file system.
  virtual const char* GetBasePath() { return "/"; }
  virtual bool IsMappingEnabled() { return false; }

  // The folder this storage opens names in ("" for the file system itself, else ending in a
  // separator).
  const XString& GetFolder() const { return m_BasePath; }
  void SetFolder(const XString& path) { m_BasePath = path; }

  // The path a name opens with mode (write bit: the name may be absolute, but only inside the
  // folder). False when a write would land outside the folder.
  bool BuildPath(const char* name, uint32_t mode, XString& path) const;

 protected:
  XIPhoneStorage() = default;

 private:
  XString m_BasePath;
  XStorageObserverFn m_OnOpen = nullptr;
  XStorageObserverFn m_OnClose = nullptr;
};
