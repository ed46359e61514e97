// The type resolver the data-resource store hands the archive reader of its banks: it finds
// classes as the object manager does, and reports a class the archive names but nobody knows
// to the store as a load error of level 3.
#pragma once
#include <cstdint>

#include "XBase/Zelmo.h"

class XDataResourceManager;

class ErrorHookClassResolver : public IXTypeResolver {
 public:
  explicit ErrorHookClassResolver(XDataResourceManager* owner) : m_Owner(owner) {}
  ErrorHookClassResolver(const ErrorHookClassResolver&) = delete;
  ErrorHookClassResolver& operator=(const ErrorHookClassResolver&) = delete;

  // 0x80000001: the resolver answers no interface.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  uint32_t AddRef() override { return m_Count++; }
  // Deleted at 0.
  uint32_t Release() override;

  // The class, or null after reporting level 3.
  ZelClass* ResolveType(const char* name);
  ZelClass* ResolveType(const _ZELGUID& id);
  ZelClass* FindClassByName(const char* name) override { return ResolveType(name); }
  ZelClass* FindClassByGuid(const _ZELGUID& id) override { return ResolveType(id); }

 private:
  XDataResourceManager* m_Owner;  // outlives the resolver's use in a load
  uint32_t m_Count = 0;
};
