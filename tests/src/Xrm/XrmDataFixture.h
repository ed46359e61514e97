// Test support for the data-resource store: a store of its own for each test (not the
// service), sized by the two settings, and change hooks that count their calls.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "Xrm/XDataResourceManager.h"

namespace XrmTest {

// A new store with "DRM.MaxInstances" and "DRM.MaxHooks" as given (null: the defaults).
inline ZelPtr<XDataResourceManager> NewStore(const char* maxInstances = nullptr, const char* maxHooks = nullptr) {
  const ZelSettingPair table[] = {{"DRM.MaxInstances", maxInstances ? maxInstances : "3000"},
                                  {"DRM.MaxHooks", maxHooks ? maxHooks : "256"},
                                  {nullptr, nullptr}};
  const ZelSettingPair* saved = ZelGetSettingsTable();
  ZelSetSettingsTable(table);
  ZelPtr<XDataResourceManager> store(
      static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(ZelFactory<XDataResourceManager>(
          XDataResourceManager::StaticClass()))));
  ZelSetSettingsTable(saved);
  return store;
}

// A change hook's call count: the user data of CountCall.
struct CallCount {
  int calls = 0;
};
inline ZelResult CountCall(XDataResourceDescriptor*, void* userData) {
  ++static_cast<CallCount*>(userData)->calls;
  return ZEL_OK;
}

// The named text, or "<none>".
inline std::string TextOf(XDataResourceManager* store, const char* name) {
  const char* text = nullptr;
  return store->GetString(name, &text) == ZEL_OK ? std::string(text) : std::string("<none>");
}

}  // namespace XrmTest
