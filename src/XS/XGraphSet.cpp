#include "XS/XGraphSet.h"

#include <cstring>
#include <utility>

#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XGraphSet, "XGraphSet", CLSID_XGraphSet, &g_XSUnit, 0);
// Bundles and string tables are graph sets read from files: the mark lets the archive readers
// create this one plain class.
ZelClass XGraphSet::s_Class(&s_XGraphSet_Record, nullptr, &ZelFactory<XGraphSet>, kZelCategoryPlain, nullptr,
                            kZelClassMarkArchive);

ZEL_BEGIN_INTERFACE_MAP(XGraphSet)
ZEL_INTERFACE_ENTRY(IXGraphSet)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXArchiveReferences)
ZEL_END_INTERFACE_MAP()

namespace {
const char kTypeField[] = "Type";
const char kGraphField[] = "Graph";
const char kNameField[] = "Name";
}  // namespace

XGraphSet::~XGraphSet() { ReleaseItems(); }

void XGraphSet::ReleaseItems() {
  // The list is emptied before the graphs go, in list order, so that nothing their release
  // reaches sees items that are half gone.
  std::vector<GraphSetItem> items = std::move(m_Items);
  m_Items.clear();
  for (GraphSetItem& item : items) item.graph.Reset();
}

ZelResult XGraphSet::Write(IXObjectOutputStream* out) {
  ZelResult r = out->WriteUint32(static_cast<uint32_t>(m_Items.size()), kTypeField, false);
  for (size_t i = 0; r >= 0 && i < m_Items.size(); ++i) {
    const GraphSetItem& item = m_Items[i];
    r = out->WriteGuid(item.type, kTypeField, false);
    if (r >= 0) r = out->WriteObject(item.graph.Get(), kGraphField, false);
    if (r >= 0) r = out->WriteString(item.name, kNameField, false);
  }
  return r < 0 ? r : ZEL_OK;
}

ZelResult XGraphSet::Read(IXObjectInputStream* in) {
  uint32_t count = 0;
  ZelResult r = in->ReadUint32(&count, kTypeField);
  if (r < 0) return r;
  // No room is reserved from the count: a damaged count must not size anything. The list grows
  // as the items are read, and the reader's bounds end a count larger than the data.
  const bool text = in->IsTextFormat();
  for (uint32_t i = 0; i < count; ++i) {
    if (text) {
      // A document reader gives missing values as left alone: an item whose graph element is
      // not there ends the read instead of adding an empty item.
      uint32_t left = 0;
      if ((r = in->ReadCount(&left, kGraphField)) < 0) return r;
      if (left == 0) return ZEL_E_FAIL;
    }
    GraphSetItem item{};
    if ((r = in->ReadGuid(&item.type, kTypeField)) < 0) return r;
    IXSerializable* graph = nullptr;
    r = in->ReadObject(&graph, kGraphField);
    item.graph.Attach(graph);
    if (r < 0) return r;
    if ((r = in->ReadString(&item.name, kNameField)) < 0) return r;
    m_Items.push_back(std::move(item));
  }
  return ZEL_OK;
}

ZelResult XGraphSet::AddGraph(const _ZELGUID& type, IXSerializable* graph, const XString& name) {
  m_Items.push_back({ZelPtr<IXSerializable>(graph), type, name});
  return ZEL_OK;
}

ZelResult XGraphSet::RemoveGraphAt(uint32_t index) {
  if (index >= m_Items.size()) return ZEL_E_FAIL;
  // The item leaves the list before its graph is released, so that a graph whose destruction
  // reaches back into the set finds it consistent.
  ZelPtr<IXSerializable> graph = std::move(m_Items[index].graph);
  m_Items.erase(m_Items.begin() + index);
  return ZEL_OK;
}

size_t XGraphSet::FindItem(const _ZELGUID& type, uint32_t n) const {
  for (size_t i = 0; i < m_Items.size(); ++i)
    if (m_Items[i].type == type && n-- == 0) return i;
  return m_Items.size();
}

ZelResult XGraphSet::RemoveGraph(const _ZELGUID& type, uint32_t n) {
  const size_t at = FindItem(type, n);
  return at < m_Items.size() ? RemoveGraphAt(static_cast<uint32_t>(at)) : ZEL_E_FAIL;
}

ZelResult XGraphSet::GetGraph(uint32_t index, _ZELGUID* type, IXSerializable** graph, XString* name) {
  if (index >= m_Items.size()) {
    if (type) std::memset(type, 0, sizeof *type);
    if (graph) *graph = nullptr;
    if (name) *name = XString();
    return ZEL_E_FAIL;
  }
  const GraphSetItem& item = m_Items[index];
  if (type) *type = item.type;
  if (graph) {
    *graph = item.graph.Get();
    if (*graph) (*graph)->AddRef();
  }
  if (name) *name = item.name;
  return ZEL_OK;
}

uint32_t XGraphSet::CountGraphs(const _ZELGUID& type) {
  uint32_t count = 0;
  for (const GraphSetItem& item : m_Items)
    if (item.type == type) ++count;
  return count;
}

ZelResult XGraphSet::FindGraph(const _ZELGUID& type, uint32_t n, IXSerializable** graph) {
  if (!graph) return ZEL_E_POINTER;
  *graph = nullptr;
  const size_t at = FindItem(type, n);
  if (at == m_Items.size()) return ZEL_E_FAIL;
  *graph = m_Items[at].graph.Get();
  if (*graph) (*graph)->AddRef();
  return ZEL_OK;
}

ZelResult XGraphSet::FindGraphByName(const _ZELGUID& type, const XString& name, IXSerializable** graph) {
  if (!graph) return ZEL_E_POINTER;
  *graph = nullptr;
  for (const GraphSetItem& item : m_Items) {
    if (item.type != type || !(item.name == name)) continue;
    *graph = item.graph.Get();
    if (*graph) (*graph)->AddRef();
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

void XGraphSet::ForEachReference(Visit visit, void* data) {
  for (const GraphSetItem& item : m_Items) visit(item.graph.Get(), data);
}

void XGraphSet::ClearReferences() { ReleaseItems(); }
