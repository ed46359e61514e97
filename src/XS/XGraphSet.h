// The root object of the engine's resource archives: an ordered list of graphs, each tagged with
// a 16-byte graph type and a name. A plain class that archives may create (its class object
// carries the archive mark); searches walk the list from the front.
#pragma once
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XS/IXGraphSet.h"

class XGraphSet : public ZelObject<IXGraphSet, ZEL::OnHeap>, public IXArchiveReferences {
  ZEL_DECLARE_OBJECT(XGraphSet)
  ZEL_DECLARE_CLASS(XGraphSet, ZelClass)

 public:
  XGraphSet() = default;
  // Releases the graphs in list order.
  ~XGraphSet() override;

  // The item count as a u32 under "Type", then per item "Type" (the id), "Graph" (an object
  // reference) and "Name". The first failing write is returned.
  ZelResult Write(IXObjectOutputStream* out) override;
  // Reads the count, then the items one by one: the first failing read returns its code and
  // the items read before it stay.
  ZelResult Read(IXObjectInputStream* in) override;

  ZelResult AddGraph(const _ZELGUID& type, IXSerializable* graph, const XString& name) override;
  ZelResult RemoveGraphAt(uint32_t index) override;
  ZelResult RemoveGraph(const _ZELGUID& type, uint32_t n) override;
  uint32_t GetCount() override { return static_cast<uint32_t>(m_Items.size()); }
  ZelResult GetGraph(uint32_t index, _ZELGUID* type, IXSerializable** graph, XString* name) override;
  uint32_t CountGraphs(const _ZELGUID& type) override;
  ZelResult FindGraph(const _ZELGUID& type, uint32_t n, IXSerializable** graph) override;
  ZelResult FindGraphByName(const _ZELGUID& type, const XString& name, IXSerializable** graph) override;

  // IXArchiveReferences: the graphs, for the archive readers.
  void ForEachReference(Visit visit, void* data) override;
  void ClearReferences() override;

 private:
  struct GraphSetItem {
    ZelPtr<IXSerializable> graph;
    _ZELGUID type;  // compared byte by byte
    XString name;   // compared exactly
  };
  // The position of the n-th item of the type, or the item count when there is none.
  size_t FindItem(const _ZELGUID& type, uint32_t n) const;
  void ReleaseItems();

  std::vector<GraphSetItem> m_Items;  // insertion (or archive) order
};
