// The graphical resource manager's bundle string tables: loading them, binding scene numbers
// and callbacks to their names, and the look-ups by index that descriptors resolve with.
#include <cctype>
#include <climits>

#include "XS/IXGraphSet.h"
#include "XS/XSFieldRecords.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {
// The decimal value at the start of the text: white space skipped, an optional sign, the
// digits up to the first other character; 0 without digits. Held within 32 bits.
int64_t LeadingNumber(const char* text) {
  // Read as unsigned, because std::isspace is undefined for negative values and a plain char may
  // be negative.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && std::isspace(*p)) ++p;
  bool negative = false;
  // Either sign is stepped over, but just the minus is remembered: "+7" gives 7 and "-7" gives -7.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Holding the value at 2147483648 keeps a long run of digits from overflowing. It is one above
    // INT32_MAX so that "-2147483648" comes out exactly; without the minus it is cut to 2147483647
    // below.
    if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  value = negative ? -value : value;
  return value > INT32_MAX ? INT32_MAX : value;
}
}  // namespace

ZelResult XGraphicalResourceManager::LoadBundleStringTables(const char* name) {
  return LoadBundleStringTables(name, nullptr, 0);
}

// The current tables are replaced only after every check has passed, so a failed load leaves them
// and their bindings alone. A successful load rebuilds them unbound, so callbacks and scene
// numbers have to be set after it.
ZelResult XGraphicalResourceManager::LoadBundleStringTables(const char* name, const void* data, uint32_t length) {
  ZelResult r = CheckFileName(name, "string table");
  if (r < 0) return r;
  ZelPtr<IXGraphSet> set;
  if ((r = ReadGraphSet(name, data, length, set)) < 0) return r;
  IXSerializable* graph = nullptr;
  if ((r = set->FindGraph(GUID_BundleStringTables, 0, &graph)) < 0) return r;
  ZelPtr<IXSerializable> held;
  // Takes over the reference FindGraph handed out, so that the returns below release it.
  held.Attach(graph);
  ZelClass* cls = graph ? graph->GetClass() : nullptr;
  if (!cls || !cls->IsKindOf(XBundleStringTables::StaticClass())) return ZEL_E_FAIL;
  m_Tables = static_cast<XBundleStringTables*>(static_cast<XContainer*>(graph));

  const XBundleStringTables& t = *m_Tables;
  m_CallbackTable.clear();
  for (uint32_t i = 0; i < t.m_CallbackFunctions.GetCount(); ++i) {
    const XString& s = t.m_CallbackFunctions[i];
    m_CallbackTable.push_back({s, NameHash(s.c_str()), nullptr});
  }
  // Entries may point into the strings of the tables object, so this table has to be rebuilt
  // whenever m_Tables changes.
  m_CustomTable.clear();
  for (uint32_t i = 0; i < t.m_CustomData.GetCount(); ++i) {
    const XString& s = t.m_CustomData[i];
    // "12 apples" gives 12 and "-5" gives -5 widened to pointer size, while "red" and "0" both
    // give the address of their text.
    const int64_t number = LeadingNumber(s.c_str());
    // 0 gives the text itself, which the tables object keeps while it is held.
    const uintptr_t value = number != 0 ? static_cast<uintptr_t>(static_cast<intptr_t>(number))
                                        : reinterpret_cast<uintptr_t>(s.c_str());
    m_CustomTable.push_back({s, value});
  }
  m_SceneTable.clear();
  for (uint32_t i = 0; i < t.m_SceneNames.GetCount(); ++i) {
    const XString& s = t.m_SceneNames[i];
    // -1 marks a name whose scene is not set yet; GetSceneNumber answers 0 for it.
    m_SceneTable.push_back({s, NameHash(s.c_str()), -1});
  }
  return ZEL_OK;
}

// A name can be bound once per load: a second binding fails and the first function stays.
ZelResult XGraphicalResourceManager::BindCallback(const char* name, XCallbackFunction function) {
  if (!name || !function) return ZEL_E_POINTER;
  const uint32_t h = NameHash(name);
  // The hash finds candidates; the name decides, so two names of one hash are two entries.
  for (CallbackEntry& e : m_CallbackTable) {
    if (e.hash != h || !(e.name == name)) continue;
    if (e.function) return ZEL_E_FAIL;
    e.function = function;
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

// The overloads store their functions under one common pointer type, so whoever fetches one has to
// cast it back to its real type before calling it.
ZelResult XGraphicalResourceManager::SetCallbackFunction(const char* name, XResourceCallback function) {
  return BindCallback(name, reinterpret_cast<XCallbackFunction>(function));
}

ZelResult XGraphicalResourceManager::SetCallbackFunction(const char* name, XDescriptorCallback function) {
  return BindCallback(name, reinterpret_cast<XCallbackFunction>(function));
}

ZelResult XGraphicalResourceManager::SetCallbackFunction(const char* name, XInstanceCallback function) {
  return BindCallback(name, reinterpret_cast<XCallbackFunction>(function));
}

// Unlike a callback, a scene number may be set again and the last one counts. It is stored without
// a range check.
ZelResult XGraphicalResourceManager::SetSceneNumber(const char* name, uint8_t scene) {
  if (!name) return ZEL_E_POINTER;
  const uint32_t h = NameHash(name);
  for (SceneEntry& e : m_SceneTable) {
    if (e.hash != h || !(e.name == name)) continue;
    e.scene = scene;
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

// The index is the position in the loaded table. An entry not bound yet gives ZEL_OK with a null
// function, so callers have to test the pointer as well.
ZelResult XGraphicalResourceManager::GetCallbackFunction(uint32_t index, XCallbackFunction* out) {
  if (!out) return ZEL_E_POINTER;
  if (index >= m_CallbackTable.size()) return ZEL_E_FAIL;
  *out = m_CallbackTable[index].function;
  return ZEL_OK;
}

// The value is a number or the address of a text, and nothing in it tells which; the caller has to
// know.
ZelResult XGraphicalResourceManager::GetCustomData(uint32_t index, uintptr_t* out) {
  if (!out) return ZEL_E_POINTER;
  if (index >= m_CustomTable.size()) return ZEL_E_FAIL;
  *out = m_CustomTable[index].value;
  return ZEL_OK;
}

// 0 stands for an unknown index and an unset name as well as for the real scene 0.
uint8_t XGraphicalResourceManager::GetSceneNumber(uint32_t index) {
  if (index >= m_SceneTable.size() || m_SceneTable[index].scene < 0) return 0;
  return static_cast<uint8_t>(m_SceneTable[index].scene);
}
