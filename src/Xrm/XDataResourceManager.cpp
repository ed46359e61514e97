#include "Xrm/XDataResourceManager.h"

#include <algorithm>
#include <cstring>

#include "XBase/XBaseIds.h"
#include "XBase/XFile.h"
#include "XBase/XLog.h"
#include "XBase/XStringHashTable.h"
#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrIds.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "Xrm/XDataBank.h"
#include "Xrm/XStringResourceDetails.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XDataResourceManager, "XDataResourceManager", CLSID_XDataResourceManager,
                 &g_XrmUnit, 0);
ZelSingletonClass XDataResourceManager::s_Class(&s_XDataResourceManager_Record, nullptr,
                                                &ZelFactory<XDataResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XDataResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {

constexpr uint32_t kLoadErrorTextLimit = 10239;
constexpr const char* kTruncatedMark = "\n\nTRUNCATED...\n";
constexpr const char* kErrorSeparator = "\n------------------------------------\n";

XStringResourceDetails* NewStringDetails() {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_XStringResourceDetails);
  return obj ? static_cast<XStringResourceDetails*>(static_cast<IXSerializable*>(obj)) : nullptr;
}

}  // namespace

XDataResourceManager::XDataResourceManager() {
  ZelGetSetting("DRM.MaxInstances", m_Capacity);
  ZelGetSetting("DRM.MaxHooks", m_MaxHooks);
  m_Slots.resize(m_Capacity);
  m_FreeCount = m_Capacity;
}

XDataResourceManager::~XDataResourceManager() = default;

ZelResult XDataResourceManager::Initialize() {
  ++m_Initializations;
  return ZEL_OK;
}

ZelResult XDataResourceManager::Shutdown() {
  for (Slot& s : m_Slots) s = Slot();
  m_FreeCount = m_Capacity;
  return ZEL_OK;
}

int32_t XDataResourceManager::FindSlot(const char* name, int32_t* insert) const {
  if (insert) *insert = -1;
  if (!name || m_Capacity == 0) return -1;
  const uint32_t start = XElfHash(name) % m_Capacity;
  for (uint32_t i = 0; i < m_Capacity; ++i) {
    const uint32_t slot = (start + i) % m_Capacity;
    const Slot& s = m_Slots[slot];
    if (!s.details) {
      if (insert) *insert = static_cast<int32_t>(slot);
      return -1;
    }
    if (s.details->GetName() == name) return static_cast<int32_t>(slot);
  }
  return -1;
}

ZelResult XDataResourceManager::AddResource(const char* name, const char* text, uint8_t section, uint32_t flags) {
  if (!name) return ZEL_E_POINTER;
  int32_t insert = -1;
  const int32_t found = FindSlot(name, &insert);
  if (found < 0) {
    if (insert < 0) return ZEL_E_FAIL;
    ZelPtr<XStringResourceDetails> details(NewStringDetails());
    if (!details) return ZEL_E_FAIL;
    details->SetName(XString(name));
    details->SetValue(XString(text));
    details->SetFlags(flags & ~(kFlagAllowChange | kFlagKeepSection | kFlagMoveSection));
    Slot& s = m_Slots[insert];
    s.details = details;
    s.section = section;
    --m_FreeCount;
    return ZEL_OK;
  }
  if (!(flags & kFlagAllowChange)) return ZEL_E_FAIL;
  Slot& s = m_Slots[found];
  if (flags & kFlagMoveSection) s.section = section;
  if (!(flags & (kFlagKeepSection | kFlagMoveSection)) && s.section != section) return ZEL_E_FAIL;
  if (s.details->GetValue() == text) return ZEL_S_FALSE;
  s.details->SetValue(XString(text));
  return ZEL_OK;
}

ZelResult XDataResourceManager::GetString(const char* name, const char** text) {
  const int32_t found = FindSlot(name, nullptr);
  if (found < 0) return ZEL_E_FAIL;
  if (text) *text = m_Slots[found].details->GetValue().c_str();
  return ZEL_OK;
}

ZelResult XDataResourceManager::GetResourceType(const char* name, uint32_t* type) {
  const bool found = FindSlot(name, nullptr) >= 0;
  if (type) *type = found ? kTypeString : kTypeNone;
  return found ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XDataResourceManager::ClearSection(uint8_t section) {
  for (Slot& s : m_Slots)
    if (s.details && s.section == section) s.details->SetValue(XString());
  return ZEL_OK;
}

void XDataResourceManager::ReportLoadError(uint32_t level, const char* text) {
  m_LoadErrorLevel = std::max(m_LoadErrorLevel, level);
  if (m_LoadErrorText.GetLength() > kLoadErrorTextLimit) {
    const uint32_t n = static_cast<uint32_t>(std::strlen(kTruncatedMark));
    const uint32_t len = m_LoadErrorText.GetLength();
    if (len < n || std::strcmp(m_LoadErrorText.c_str() + len - n, kTruncatedMark) != 0)
      m_LoadErrorText.Append(kTruncatedMark);
    return;
  }
  if (!text || !*text) return;
  if (!m_LoadErrorText.IsEmpty()) m_LoadErrorText.Append(kErrorSeparator);
  m_LoadErrorText.Append(text);
}

ZelResult XDataResourceManager::AddBank(XDataBank* bank, uint8_t section, uint32_t flags) {
  // Only the text entries exist in this store; the other arrays of a bank are not read.
  for (uint32_t i = 0; i < bank->GetStringResourceCount(); ++i) {
    XStringResourceDetails* entry = bank->GetStringResource(i);
    if (!entry || entry->GetName().IsEmpty()) continue;
    AddResource(entry->GetName().c_str(), entry->GetValue().c_str(), section, flags | entry->GetFlags());
  }
  return ZEL_OK;
}

ZelResult XDataResourceManager::AddLoaded(ZelResult readResult, IXSerializable* root, uint8_t section,
                                          uint32_t flags) {
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  if (readResult < 0 || !root) {
    ReportLoadError(1, "");
    return readResult < 0 ? readResult : ZEL_E_FAIL;
  }
  ZelClass* cls = root->GetClass();
  if (!cls || !cls->IsKindOf(XDataBank::StaticClass())) {
    ReportLoadError(1, "");
    return ZEL_E_FAIL;
  }
  return AddBank(static_cast<XDataBank*>(static_cast<XContainer*>(root)), section, flags);
}

ZelResult XDataResourceManager::LoadBankFile(const char* fileName, uint8_t section, uint32_t flags) {
  m_LoadErrorLevel = 0;
  m_LoadErrorText.AssignText(nullptr);
  IXSerializable* root = nullptr;
  const ZelResult r = ZelLoadObjectFile(fileName, &root, XDataBank::StaticClass());
  return AddLoaded(r, root, section, flags);
}

ZelResult XDataResourceManager::LoadBankData(const void* bytes, uint32_t length, uint8_t section, uint32_t flags) {
  m_LoadErrorLevel = 0;
  m_LoadErrorText.AssignText(nullptr);
  IXSerializable* root = nullptr;
  const ZelResult r = ZelLoadObjectFromMemory(bytes, length, &root, XDataBank::StaticClass());
  return AddLoaded(r, root, section, flags);
}

ZelResult XDataResourceManager::SaveBankFile(const char* fileName, uint8_t section, uint32_t flags) {
  XFile file;
  ZelResult r = file.Open(fileName, kXStorageWrite | kXStorageCreate);
  if (r < 0) return r;
  if (!(flags & kFlagBinaryArchive)) {
    file.Close();
    return ZEL_E_FAIL;
  }
  IXObjectOutputStream* rawOut = nullptr;
  r = ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&rawOut));
  ZelPtr<IXObjectOutputStream> out;
  out.Attach(rawOut);
  ZelIUnknown* rawBank = ZelCreateInstance(CLSID_XDataBank);
  ZelPtr<XDataBank> bank(rawBank ? static_cast<XDataBank*>(static_cast<IXSerializable*>(rawBank)) : nullptr);
  if (r < 0 || !out || !bank) {
    file.Close();
    return r < 0 ? r : ZEL_E_FAIL;
  }
  bank->SetSection(section);
  std::vector<XStringResourceDetails*> entries;
  for (const Slot& s : m_Slots)
    if (s.details && s.section == section) entries.push_back(s.details.Get());
  std::sort(entries.begin(), entries.end(), [](XStringResourceDetails* a, XStringResourceDetails* b) {
    return std::strcmp(a->GetName().c_str(), b->GetName().c_str()) < 0;
  });
  for (XStringResourceDetails* e : entries) bank->AppendResource(e);
  out->SetStream(file.GetStream());
  r = out->WriteObject(bank.Get(), kBankRootName, false);
  const ZelResult closed = file.Close();
  if (r < 0) return r;
  return closed < 0 ? closed : ZEL_OK;
}

XDataResourceManager* GetDataResourceManager() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XDataResourceManager);
  return s ? static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
}
