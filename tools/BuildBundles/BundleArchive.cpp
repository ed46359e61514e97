/*
 * Packs resource descriptors or string lists into a graph set, serialises the set into memory and
 * puts the bytes on disk. WriteBundle and WriteStringTables build the set, and both end in Write,
 * which runs the engine's object writer over a memory stream. An empty vector is the failure
 * signal along the whole path: Write returns it, the callers pass it on, and SaveFile refuses it
 * with a message.
 */
#include "BundleArchive.h"

#include <cstdio>
#include <filesystem>

#include "XBase/XMemoryStream.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XS/XGraphSet.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XrmIds.h"

namespace BundleArchive {
namespace {
ZelPtr<XGraphSet> NewSet() {
  ZelIUnknown* made = XGraphSet::StaticClass()->CreateInstance();
  return ZelPtr<XGraphSet>(made ? static_cast<XGraphSet*>(static_cast<IXGraphSet*>(made)) : nullptr);
}

void Fill(XMField<XString>& field, const std::vector<std::string>& values) {
  XString* out = field.Edit(static_cast<uint32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) out[i] = values[i].c_str();
}
}  // namespace

std::vector<uint8_t> Write(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
      static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
  // A negative result from SetStream counts as failure, while WriteObject further down must give
  // exactly ZEL_OK.
  if (!memory || !out || out->SetStream(memory) < 0) return {};
  const ZelResult r = out->WriteObject(root, nullptr, false);
  // The stream is detached before the result is looked at, so this happens after a failed write as
  // well.
  out->SetStream(nullptr);
  if (r != ZEL_OK) return {};
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

std::vector<uint8_t> WriteBundle(const std::vector<ZelPtr<XBaseResourceDescriptor>>& descriptors) {
  ZelPtr<XGraphSet> set = NewSet();
  // Each pointer is dereferenced, so the list must hold no null descriptors. The resource id
  // becomes the graph's name in the set.
  for (const ZelPtr<XBaseResourceDescriptor>& d : descriptors)
    set->AddGraph(GUID_ResourceDescriptorGraph, static_cast<IXBaseResourceDescriptor*>(d.Get()), d->GetResourceId());
  return Write(static_cast<IXGraphSet*>(set.Get()));
}

std::vector<uint8_t> WriteStringTables(const std::vector<std::string>& bundles, const std::vector<std::string>& scenes,
                                       const std::vector<std::string>& callbacks,
                                       const std::vector<std::string>& custom) {
  ZelIUnknown* made = XBundleStringTables::StaticClass()->CreateInstance();
  ZelPtr<XBundleStringTables> t(made ? static_cast<XBundleStringTables*>(static_cast<IXSerializable*>(made)) : nullptr);
  if (!t) return {};
  Fill(t->m_BundleNames, bundles);
  Fill(t->m_SceneNames, scenes);
  Fill(t->m_CallbackFunctions, callbacks);
  Fill(t->m_CustomData, custom);
  ZelPtr<XGraphSet> set = NewSet();
  set->AddGraph(GUID_BundleStringTables, static_cast<IXSerializable*>(t.Get()), XString("BundleStrings"));
  return Write(static_cast<IXGraphSet*>(set.Get()));
}

bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.empty()) {
    *error = path + ": the archive writer gave nothing";
    return false;
  }
  std::error_code ec;
  const std::filesystem::path target(path);
  // The result of making the folders is not looked at here: if they are absent, the fopen below
  // fails and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first in the condition so that the file is closed even after a short write.
  // Its own result counts because buffered bytes may reach the disk only now.
  if (f) ok = std::fclose(f) == 0 && ok;
  if (ok) {
    // The rename replaces an existing target, and only after the whole file was written and
    // closed, so a failure up to here leaves the earlier file as it was.
    std::filesystem::rename(temporary, target, ec);
    ok = !ec;
  }
  if (!ok) {
    std::remove(temporary.c_str());
    *error = path + ": cannot be written";
  }
  return ok;
}

}  // namespace BundleArchive
