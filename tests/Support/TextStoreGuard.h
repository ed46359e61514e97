// The engine's data-resource store (the texts and values the services read) as a case found it:
// every resource added while the guard lives is removed when it goes, so that the next case of
// the program does not see the texts of this one.
#pragma once
#include <set>
#include <string>

#include "Xrm/XDataResourceDescriptor.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XrmIds.h"
#include "XBase/Zelmo.h"

namespace VunksTest {

class TextStoreGuard {
 public:
  TextStoreGuard() : m_Before(Names()) {}
  ~TextStoreGuard() {
    XDataResourceManager* store = Store();
    if (!store) return;
    for (const std::string& name : Names())
      if (!m_Before.count(name)) (void)store->RemoveResource(name.c_str());
  }
  TextStoreGuard(const TextStoreGuard&) = delete;
  TextStoreGuard& operator=(const TextStoreGuard&) = delete;

 private:
  static XDataResourceManager* Store() {
    IZelmo* engine = Zelmo::GetInstance();
    ZelIUnknown* s = engine ? engine->GetService(CLSID_XDataResourceManager) : nullptr;
    return s ? static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
  }
  static std::set<std::string> Names() {
    std::set<std::string> names;
    XDataResourceManager* store = Store();
    if (!store) return names;
    uint32_t cursor = 0;
    XDataResourceDescriptor* d = nullptr;
    while (store->GetNextResource(&cursor, &d))
      if (d && d->GetName()) names.insert(d->GetName());
    if (d) d->Release();
    return names;
  }

  std::set<std::string> m_Before;
};

}  // namespace VunksTest
