// Test support: resource bundles and bundle string tables made in memory. A bundle of
// descriptors with an archive form is written through the binary archive writer and loaded
// with GrmLoadBundleFromMemory, as a file would be; descriptors without one are filed by the
// manager's own load steps, so that UnloadBundle removes them alike.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "Xrm/XBaseResourceDescriptor.h"

class XGraphicalResourceManager;

namespace XrmTest {

// A new descriptor of class T named name, in section 0, with the archived scene index.
template <class T>
ZelPtr<T> MakeDescriptor(const char* name, uint8_t sceneIndex = 0) {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  ZelPtr<T> d(made ? static_cast<T*>(static_cast<IXBaseResourceDescriptor*>(made)) : nullptr);
  if (d) {
    d->SetResourceId(name);
    d->SetSceneIndex(sceneIndex);
  }
  return d;
}

// The bytes of a binary object archive of the graph under root.
std::vector<uint8_t> WriteArchive(IXSerializable* root);
// The bytes of an object archive whose root is an XGraphSet holding the descriptors in order.
std::vector<uint8_t> WriteBundle(const std::vector<XBaseResourceDescriptor*>& descriptors);
// Writes the descriptors as a bundle and loads it under name.
ZelResult LoadBundle(const char* name, const std::vector<XBaseResourceDescriptor*>& descriptors);
// Files descriptors given in memory as the bundle name (the load steps after the read).
ZelResult LoadDescriptors(const char* name, const std::vector<XBaseResourceDescriptor*>& descriptors);

// The four string arrays of the bundle string tables.
struct StringTables {
  std::vector<std::string> bundles;
  std::vector<std::string> scenes;
  std::vector<std::string> callbacks;
  std::vector<std::string> custom;
};
// The bytes of an object archive whose root is an XGraphSet holding the tables under their
// graph type.
std::vector<uint8_t> WriteStringTables(const StringTables& tables);
// Writes the tables and loads them.
ZelResult LoadStringTables(const StringTables& tables);

// The live manager (created on first request).
XGraphicalResourceManager* Grm();
// Sizes the manager's pools from the pool settings of table (the game's, as the program
// installs them) while it is not initialised.
void SizePools(const ZelSettingPair* table);

}  // namespace XrmTest
