// The interface of graph sets: an ordered list of graphs, each tagged with a 16-byte graph type
// and a name, written to and read from archives as one object.
#pragma once
#include <cstdint>

#include "XBase/IXObjectStream.h"
#include "XBase/XString.h"
#include "XS/XSIds.h"

class IXGraphSet : public IXSerializable {
 public:
  // Appends an item: holds a reference to the graph, copies type and name.
  virtual ZelResult AddGraph(const _ZELGUID& type, IXSerializable* graph, const XString& name) = 0;
  // Releases and removes item index; 0x80000008 (nothing changed) past the end.
  virtual ZelResult RemoveGraphAt(uint32_t index) = 0;
  // Removes the n-th item (from 0) of the type, releasing its graph; 0x80000008 when there are
  // fewer than n + 1 such items.
  virtual ZelResult RemoveGraph(const _ZELGUID& type, uint32_t n) = 0;
  virtual uint32_t GetCount() = 0;
  // Item index: its type, its graph with a reference added and, when name is not null, its
  // name (a null type or graph is skipped). Past the end: 0x80000008 with every output none
  // (a zero type, no graph, an empty name).
  virtual ZelResult GetGraph(uint32_t index, _ZELGUID* type, IXSerializable** graph, XString* name) = 0;
  virtual uint32_t CountGraphs(const _ZELGUID& type) = 0;
  // The n-th item (from 0) of the type: its graph with a reference added; else none and
  // 0x80000008.
  virtual ZelResult FindGraph(const _ZELGUID& type, uint32_t n, IXSerializable** graph) = 0;
  // The first item of the type whose name is exactly name: its graph with a reference added;
  // else none and 0x80000008.
  virtual ZelResult FindGraphByName(const _ZELGUID& type, const XString& name, IXSerializable** graph) = 0;
};
