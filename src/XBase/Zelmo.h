// The object manager: registries of types, classes and services by id; creation of objects by
// class id; class lookup by name for the archive readers.
#pragma once
#include <map>

#include "XBase/XBaseIds.h"
#include "XBase/XString.h"
#include "XBase/ZelObject.h"

namespace XBase {
class TypeInfo;
}

// An ordered map from a GUID to an untyped pointer, ordered by the 16 bytes of the key. The key
// is held by pointer: callers pass the static id constants, which outlive the entries.
class GuidMapBase {
 public:
  void Insert(const _ZELGUID* key, void* value);  // inserts or replaces
  void* Find(const _ZELGUID& key) const;
  ZelResult Erase(const _ZELGUID& key);  // 0, or 0x80000008 when absent
  uint32_t Count() const { return static_cast<uint32_t>(m_Map.size()); }
  // Positional access in key order; null past the end.
  void* GetAt(uint32_t index) const;
  const _ZELGUID* GetKeyAt(uint32_t index) const;
  void Clear() { m_Map.clear(); }

 private:
  struct Less {
    bool operator()(const _ZELGUID* a, const _ZELGUID* b) const { return ZelGuidLess(*a, *b); }
  };
  std::map<const _ZELGUID*, void*, Less> m_Map;
};

class IXTypeResolver : public ZelIUnknown {
 public:
  virtual ZelClass* FindClassByName(const char* name) = 0;
  virtual ZelClass* FindClassByGuid(const _ZELGUID& id) = 0;
};

class IZelmo : public ZelIUnknown {
 public:
  virtual ZelResult RegisterType(XBase::TypeInfo* type) = 0;
  virtual ZelResult UnregisterType(XBase::TypeInfo* type) = 0;
  virtual XBase::TypeInfo* FindType(const _ZELGUID& id) = 0;
  virtual uint32_t GetTypeCount() = 0;
  virtual XBase::TypeInfo* GetTypeAt(uint32_t index) = 0;
  virtual ZelResult RegisterClass(ZelClass* cls) = 0;
  virtual ZelResult UnregisterClass(ZelClass* cls) = 0;
  virtual ZelClass* FindClass(const _ZELGUID& id) = 0;
  virtual uint32_t GetClassCount() = 0;
  virtual ZelClass* GetClassAt(uint32_t index) = 0;
  virtual ZelResult SetMachineName(const XString& name) = 0;
  virtual ZelResult GetMachineName(XString& name) = 0;
  virtual ZelResult SetSecondName(const XString& name) = 0;
  virtual ZelResult GetSecondName(XString& name) = 0;
  virtual ZelResult SetApplicationName(const XString& name) = 0;
  virtual ZelResult GetApplicationName(XString& name) = 0;
  virtual ZelIUnknown* CreateInstance(const _ZELGUID& clsid) = 0;
  virtual ZelResult CreateInstance(const _ZELGUID& clsid, const _ZELGUID& iid, void** out) = 0;
  virtual ZelIUnknown* GetService(const _ZELGUID& clsid) = 0;
  // The registered service or null; never creates one.
  virtual ZelIUnknown* FindService(const _ZELGUID& clsid) = 0;
  virtual ZelResult RegisterService(const _ZELGUID& clsid, ZelIUnknown* service) = 0;
  virtual ZelResult UnregisterService(const _ZELGUID& clsid, ZelIUnknown* service) = 0;
  virtual ZelResult ReleaseServiceIfUnused(const _ZELGUID& clsid) = 0;
  virtual ZelResult ReleaseUnusedServices() = 0;
  virtual ZelClass* FindClassByName(const char* name) = 0;
  virtual ZelClass* FindClassByGuid(const _ZELGUID& clsid) = 0;
};

class Zelmo : public ZelObject<IZelmo, ZEL::OnHeap>, public IXTypeResolver {
  ZEL_DECLARE_OBJECT(Zelmo)

 public:
  // The single instance, constructed on first use; adds no reference.
  static IZelmo* GetInstance();
  // The instance if one exists.
  static IZelmo* PeekInstance();

  Zelmo();
  ~Zelmo() override;

  ZelResult RegisterType(XBase::TypeInfo* type) override;
  ZelResult UnregisterType(XBase::TypeInfo* type) override;
  XBase::TypeInfo* FindType(const _ZELGUID& id) override;
  uint32_t GetTypeCount() override { return m_Types.Count(); }
  XBase::TypeInfo* GetTypeAt(uint32_t index) override;
  ZelResult RegisterClass(ZelClass* cls) override;
  ZelResult UnregisterClass(ZelClass* cls) override;
  ZelClass* FindClass(const _ZELGUID& id) override;
  uint32_t GetClassCount() override { return m_Classes.Count(); }
  ZelClass* GetClassAt(uint32_t index) override;
  ZelResult SetMachineName(const XString& name) override;
  ZelResult GetMachineName(XString& name) override;
  ZelResult SetSecondName(const XString& name) override;
  ZelResult GetSecondName(XString& name) override;
  ZelResult SetApplicationName(const XString& name) override;
  ZelResult GetApplicationName(XString& name) override;
  ZelIUnknown* CreateInstance(const _ZELGUID& clsid) override;
  ZelResult CreateInstance(const _ZELGUID& clsid, const _ZELGUID& iid, void** out) override;
  ZelIUnknown* GetService(const _ZELGUID& clsid) override;
  ZelIUnknown* FindService(const _ZELGUID& clsid) override;
  ZelResult RegisterService(const _ZELGUID& clsid, ZelIUnknown* service) override;
  ZelResult UnregisterService(const _ZELGUID& clsid, ZelIUnknown* service) override;
  ZelResult ReleaseServiceIfUnused(const _ZELGUID& clsid) override;
  ZelResult ReleaseUnusedServices() override;
  ZelClass* FindClassByName(const char* name) override;
  ZelClass* FindClassByGuid(const _ZELGUID& clsid) override;

 private:
  void ReleaseAllServices();

  XString m_MachineName;
  XString m_SecondName;
  XString m_ApplicationName;
  GuidMapBase m_Types;
  GuidMapBase m_Classes;
  GuidMapBase m_Services;  // one reference held per service
};

// Zelmo::GetInstance() followed by CreateInstance(clsid): a new object with count 0, or null.
ZelIUnknown* ZelCreateInstance(const _ZELGUID& clsid);
// Creates an object and asks it for iid (one reference added on success).
ZelResult ZelCreateInstance(const _ZELGUID& clsid, const _ZELGUID& iid, void** out);
