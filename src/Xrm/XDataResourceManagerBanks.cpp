// The data-resource store's banks: sections saved as XDataBank archives and banks loaded back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/XReplacingFile.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrIds.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XStringTable.h"
#include "Xrm/ErrorHookClassResolver.h"
#include "Xrm/ErrorHookFieldResolver.h"
#include "Xrm/XColorResourceDetails.h"
#include "Xrm/XContainerResourceDetails.h"
#include "Xrm/XDataBank.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFloatResourceDetails.h"
#include "Xrm/XIntResourceDetails.h"
#include "Xrm/XStringResourceDetails.h"
#include "Xrm/XUintResourceDetails.h"
#include "Xrm/XVectorResourceDetails.h"
#include "Xrm/XrmContainers.h"

namespace {

// The limit is compared with the length before an append, so the message that crosses it is kept
// whole: at 10,000 characters a 500-character text still goes in, and the next call finds more
// than 10,239 and adds the mark instead of its own text.
constexpr uint32_t kLoadErrorTextLimit = 10239;
constexpr const char* kTruncatedMark = "\n\nTRUNCATED...\n";
constexpr const char* kErrorSeparator = "\n------------------------------------\n";
constexpr uint32_t kReadFailedLevel = 1;
// LoadBankStream adds in section 0 and may change what is there (bits 0 and 2).
constexpr uint8_t kStreamSection = 0;
constexpr uint32_t kStreamFlags = 5;

ZelPtr<XDataBank> NewBank() { return XrmMake<XDataBank>(); }

// Calls add(entry) for every entry of the bank's array that is of class D.
template <class D, class Add>
void ForEach(XDataBank* bank, XDataBank::Array array, Add add) {
  for (uint32_t i = 0; i < bank->GetResourceCount(array); ++i)
    if (D* entry = XrmAs<D>(bank->GetResource(array, i))) add(entry);
}

}  // namespace

// Keeps the highest level seen since ClearLoadError: level 1 after level 3 leaves 3, which is also
// what comes back. Null or empty text raises the level and leaves the messages alone.
uint32_t XDataResourceManager::ReportLoadError(uint32_t level, const char* text) {
  m_LoadErrorLevel = std::max(m_LoadErrorLevel, level);
  const uint32_t length = m_LoadErrorText.GetLength();
  if (length > kLoadErrorTextLimit) {
    // The tail is compared with the mark so that it is appended once, however many more errors
    // arrive. The length test comes first because the comparison starts n characters before the
    // end.
    const uint32_t n = static_cast<uint32_t>(std::strlen(kTruncatedMark));
    if (length < n || std::strcmp(m_LoadErrorText.c_str() + length - n, kTruncatedMark) != 0)
      m_LoadErrorText.Append(kTruncatedMark);
    return m_LoadErrorLevel;
  }
  if (!text || !*text) return m_LoadErrorLevel;
  // The separator goes between messages, so the first one stands without it.
  if (!m_LoadErrorText.IsEmpty()) m_LoadErrorText.Append(kErrorSeparator);
  m_LoadErrorText.Append(text);
  return m_LoadErrorLevel;
}

void XDataResourceManager::ClearLoadError() {
  m_LoadErrorLevel = 0;
  m_LoadErrorText.AssignText(nullptr);
}

// ---- Saving -------------------------------------------------------------------------------

template <class Pick>
ZelResult XDataResourceManager::SaveMatching(IXObjectOutputStream* out, Pick pick) {
  if (!out) return ZEL_E_POINTER;
  // The details of the entries that pick accepts are gathered in table order into a temporary
  // bank; when nothing matches, an empty bank is still written.
  ZelPtr<XDataBank> bank = NewBank();
  if (!bank) return ZEL_E_FAIL;
  for (const ZelPtr<XDataResourceDescriptor>& r : m_Table)
    if (r && pick(r.Get())) bank->AppendResource(r->GetDetails());
  const ZelResult written = out->WriteObject(bank.Get(), nullptr, false);
  // Other non-negative results are folded into ZEL_OK, so callers see either that or the writer's
  // error.
  return written < 0 ? written : ZEL_OK;
}

ZelResult XDataResourceManager::SaveSection(IXObjectOutputStream* out, uint8_t section) {
  return SaveMatching(out, [section](XDataResourceDescriptor* r) { return r->GetSection() == section; });
}

ZelResult XDataResourceManager::SaveFlagged(IXObjectOutputStream* out, uint32_t mask) {
  // One shared bit is enough: mask 6 takes an entry whose flags are 2 and passes over one whose
  // flags are 1.
  return SaveMatching(out, [mask](XDataResourceDescriptor* r) { return (r->GetFlags() & mask) != 0; });
}

ZelResult XDataResourceManager::SaveBankFile(const char* fileName, uint8_t section, uint32_t flags) {
  // Refused before the file is touched: an existing bank stays as it was.
  if (!(flags & kFlagBinaryArchive)) return ZEL_E_FAIL;
  IXObjectOutputStream* rawOut = nullptr;
  ZelResult r = ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&rawOut));
  ZelPtr<IXObjectOutputStream> out;
  out.Attach(rawOut);
  ZelPtr<XDataBank> bank = NewBank();
  // A creation error is passed on as it is; a missing object without an error code becomes
  // ZEL_E_FAIL.
  if (r < 0 || !out || !bank) return r < 0 ? r : ZEL_E_FAIL;
  bank->SetSection(section);
  std::vector<XDataResourceDescriptor*> entries;
  for (const ZelPtr<XDataResourceDescriptor>& res : m_Table)
    if (res && res->GetSection() == section) entries.push_back(res.Get());
  // Sorting makes the saved order independent of the order of m_Table. strcmp compares bytes,
  // which puts "Zoo" before "apple"; entries of equal name may come out in either order.
  std::sort(entries.begin(), entries.end(), [](XDataResourceDescriptor* a, XDataResourceDescriptor* b) {
    return std::strcmp(a->GetName(), b->GetName()) < 0;
  });
  for (XDataResourceDescriptor* e : entries) bank->AppendResource(e->GetDetails());

  XReplacingFile file;
  // Opened once the bank is filled, so that a failure in the steps above never involves the file.
  if ((r = file.Open(fileName)) < 0) return r;
  out->SetStream(file.GetStream());
  r = out->WriteObject(bank.Get(), kBankRootName, false);
  // The writer must let go of the stream on success and failure alike: file is declared after out
  // and so is destroyed first, which would leave out with the stream of a file that is gone.
  out->SetStream(nullptr);
  if (r < 0) return r;  // the temporary file goes with file
  return file.Commit();
}

// ---- Loading ------------------------------------------------------------------------------

ZelResult XDataResourceManager::AddBank(XDataBank* bank, uint8_t section, uint32_t flags) {
  // The arrays in this order; results of single entries are not collected.
  ForEach<XContainerResourceDetails>(bank, XDataBank::kContainerResources, [&](XContainerResourceDetails* e) {
    // Flags are joined by OR, so an entry can add bits to the caller's but not clear them: 5 with
    // an entry's 2 gives 7. kFlagTakeContainer is added for this array alone.
    AddResource(e->GetName().c_str(), e->GetValue(), section, flags | e->GetFlags() | kFlagTakeContainer);
  });
  ForEach<XFloatResourceDetails>(bank, XDataBank::kFloatResources, [&](XFloatResourceDetails* e) {
    AddResource(e->GetName().c_str(), e->GetValue(), section, flags | e->GetFlags());
  });
  ForEach<XIntResourceDetails>(bank, XDataBank::kIntResources, [&](XIntResourceDetails* e) {
    AddResource(e->GetName().c_str(), e->GetValue(), section, flags | e->GetFlags());
  });
  ForEach<XStringResourceDetails>(bank, XDataBank::kStringResources, [&](XStringResourceDetails* e) {
    AddResource(e->GetName().c_str(), e->GetValue().c_str(), section, flags | e->GetFlags());
  });
  // String tables come back as string tables; an entry holding another container is kept as
  // a container.
  ForEach<XContainerResourceDetails>(bank, XDataBank::kStringTableResources, [&](XContainerResourceDetails* e) {
    if (XStringTable* table = XrmAs<XStringTable>(e->GetValue()))
      AddResource(e->GetName().c_str(), table, section, flags | e->GetFlags());
    else
      AddResource(e->GetName().c_str(), e->GetValue(), section, flags | e->GetFlags());
  });
  ForEach<XUintResourceDetails>(bank, XDataBank::kUintResources, [&](XUintResourceDetails* e) {
    AddResource(e->GetName().c_str(), e->GetValue(), section, flags | e->GetFlags());
  });
  ForEach<XVectorResourceDetails>(bank, XDataBank::kVectorResources, [&](XVectorResourceDetails* e) {
    AddResource(e->GetName().c_str(), e->GetValue(), section, flags | e->GetFlags());
  });
  ForEach<XColorResourceDetails>(bank, XDataBank::kColorResources, [&](XColorResourceDetails* e) {
    AddResource(e->GetName().c_str(), e->GetValue(), section, flags | e->GetFlags());
  });
  // ZEL_OK means that the arrays were walked, not that each entry was accepted.
  return ZEL_OK;
}

ZelResult XDataResourceManager::AddLoaded(ZelResult readResult, IXSerializable* root, uint8_t section,
                                          uint32_t flags) {
  // Takes root over before any test, so that each return lets go of it. The bank pointer below
  // refers to the same object and stays valid through AddBank because held lives until the end of
  // the method.
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  if (readResult < 0 || !root) {
    // The empty text raises the level without adding a message, so whatever was reported during
    // the read stays as it is.
    ReportLoadError(kReadFailedLevel, "");
    // A read that succeeds but yields no object also counts as a failure.
    return readResult < 0 ? readResult : ZEL_E_FAIL;
  }
  XDataBank* bank = XrmAs<XDataBank>(root);
  if (!bank) {
    ReportLoadError(kReadFailedLevel, "");
    return ZEL_E_FAIL;
  }
  return AddBank(bank, section, flags);
}

template <class Read>
ZelResult XDataResourceManager::LoadWith(Read read, uint8_t section, uint32_t flags) {
  // Cleared before the read, since levels are kept as a maximum and texts are joined; the errors
  // of an earlier load would otherwise show up in this one.
  ClearLoadError();
  XArchiveReadOptions options;
  // The reader is told which root class to expect. AddLoaded still checks the class itself,
  // because LoadBankStream reaches it without these options.
  options.expectedRoot = XDataBank::StaticClass();
  options.resolver = m_ClassResolver.Get();
  options.hook = m_FieldResolver.get();
  IXSerializable* root = nullptr;
  const ZelResult r = read(&root, options);
  return AddLoaded(r, root, section, flags);
}

ZelResult XDataResourceManager::LoadBankFile(const char* fileName, uint8_t section, uint32_t flags) {
  return LoadWith([fileName](IXSerializable** root, const XArchiveReadOptions& options) {
    return ZelLoadObjectFile(fileName, root, options);
  }, section, flags);
}

ZelResult XDataResourceManager::LoadBankData(const void* bytes, uint32_t length, uint8_t section, uint32_t flags) {
  return LoadWith([bytes, length](IXSerializable** root, const XArchiveReadOptions& options) {
    return ZelLoadObjectFromMemory(bytes, length, root, options);
  }, section, flags);
}

// Works on a reader the caller already has, so the resolver and hook are set on it directly
// instead of through XArchiveReadOptions; the result then takes the same way through AddLoaded.
ZelResult XDataResourceManager::LoadBankStream(IXObjectInputStream* in) {
  ClearLoadError();
  if (!in) {
    ReportLoadError(kReadFailedLevel, "");
    return ZEL_E_POINTER;
  }
  // The reader reports through the store's hooks for this read only.
  in->SetTypeResolver(m_ClassResolver.Get());
  in->SetInputHook(m_FieldResolver.get());
  IXSerializable* root = nullptr;
  const ZelResult r = in->ReadObject(&root, nullptr);
  // Both are taken off whatever the result, because the reader is the caller's and could be used
  // again after this store's resolvers are gone.
  in->SetInputHook(nullptr);
  in->SetTypeResolver(nullptr);
  return AddLoaded(r, root, kStreamSection, kStreamFlags);
}
