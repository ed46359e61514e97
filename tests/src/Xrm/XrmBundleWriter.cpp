/*
 * Turns objects made by a test into archive bytes in memory and hands them to the resource
 * manager. WriteBundle and WriteStringTables wrap their input in a new graph set and pass it to
 * WriteArchive; the matching load functions give the bytes to the loader. LoadDescriptors takes
 * the shorter way and files the descriptors without an archive.
 */
#include "XrmBundleWriter.h"

#include <gtest/gtest.h>

#include "XBase/XMemoryStream.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XS/XGraphSet.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmIds.h"

namespace XrmTest {

std::vector<uint8_t> WriteArchive(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
      static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
  EXPECT_GE(out->SetStream(memory), 0);
  EXPECT_EQ(out->WriteObject(root, nullptr, false), ZEL_OK);
  // The writer lets go of the stream before the bytes are read, so nothing more can reach it while
  // they are copied.
  out->SetStream(nullptr);
  // The result is a copy, since the memory stream is released with its ZelPtr on return.
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

namespace {

ZelPtr<XGraphSet> NewSet() {
  ZelIUnknown* made = XGraphSet::StaticClass()->CreateInstance();
  return ZelPtr<XGraphSet>(made ? static_cast<XGraphSet*>(static_cast<IXGraphSet*>(made)) : nullptr);
}

// The position of a value becomes its index in the archived array, and descriptors name their
// strings by that index: callbacks BuildTemplate and FinishInstance, in that order, are entries 0
// and 1.
void Fill(XMField<XString>& field, const std::vector<std::string>& values) {
  XString* out = field.Edit(static_cast<uint32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) out[i] = values[i].c_str();
}

}  // namespace

XGraphicalResourceManager* Grm() { return GetGraphicalResourceManager(); }

void SizePools(const ZelSettingPair* table) {
  const ZelSettingPair* saved = ZelGetSettingsTable();
  // The given table is in force just for ApplyPoolSettings; the saved one goes back at once, so
  // later readers of the settings see no change.
  ZelSetSettingsTable(table);
  Grm()->ApplyPoolSettings();
  ZelSetSettingsTable(saved);
}

std::vector<uint8_t> WriteBundle(const std::vector<XBaseResourceDescriptor*>& descriptors) {
  ZelPtr<XGraphSet> set = NewSet();
  for (XBaseResourceDescriptor* d : descriptors)
    set->AddGraph(GUID_ResourceDescriptorGraph, static_cast<IXBaseResourceDescriptor*>(d), d->GetResourceId());
  return WriteArchive(static_cast<IXGraphSet*>(set.Get()));
}

ZelResult LoadBundle(const char* name, const std::vector<XBaseResourceDescriptor*>& descriptors) {
  const std::vector<uint8_t> bytes = WriteBundle(descriptors);
  return GrmLoadBundleFromMemory(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

ZelResult LoadDescriptors(const char* name, const std::vector<XBaseResourceDescriptor*>& descriptors) {
  return Grm()->LoadBundleDescriptors(name, descriptors.data(), static_cast<uint32_t>(descriptors.size()));
}

std::vector<uint8_t> WriteStringTables(const StringTables& tables) {
  ZelIUnknown* made = XBundleStringTables::StaticClass()->CreateInstance();
  ZelPtr<XBundleStringTables> t(made ? static_cast<XBundleStringTables*>(static_cast<IXSerializable*>(made)) : nullptr);
  Fill(t->m_BundleNames, tables.bundles);
  Fill(t->m_SceneNames, tables.scenes);
  Fill(t->m_CallbackFunctions, tables.callbacks);
  Fill(t->m_CustomData, tables.custom);
  ZelPtr<XGraphSet> set = NewSet();
  set->AddGraph(GUID_BundleStringTables, static_cast<IXSerializable*>(t.Get()), XString("BundleStrings"));
  return WriteArchive(static_cast<IXGraphSet*>(set.Get()));
}

ZelResult LoadStringTables(const StringTables& tables) {
  const std::vector<uint8_t> bytes = WriteStringTables(tables);
  return GrmLoadBundleStringTablesFromMemory("BundleStrings", bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace XrmTest
