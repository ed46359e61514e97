// A string-table resource of the data-resource store (type 6): its own copy of a table of
// 16-bit strings. A table that differs from the stored one only in identity is recognised as
// unchanged by a compare-graphs action the class keeps while any such resource lives.
#pragma once
#include <cstdint>

#include "XS/XStringTable.h"
#include "Xrm/XContainerResourceDetails.h"
#include "Xrm/XDataResourceDescriptor.h"

class XCompareGraphsAction;

class XStringTableResource : public XDataResourceDescriptor {
 public:
  static constexpr uint32_t kType = kStringTable;

  // A new resource with its details (count 0), or null when they cannot be made.
  static XStringTableResource* Create();

  uint32_t GetResourceType() const override { return kType; }
  // No reference added; null when no table is stored.
  XStringTable* GetValue() const;
  // The same table, or one with equal contents: 1. Otherwise the stored value becomes a copy of
  // the table (none for null) and the hooks run: their result.
  ZelResult SetValue(XStringTable* table);
  // String index of the table: its first 16-bit unit and its length, and 0. 0x80000008 when
  // no table is stored or index is not below its string count (or its entry lies outside the
  // table's text).
  ZelResult GetTableString(uint32_t index, const uint16_t** text, uint32_t* length) const;

 private:
  explicit XStringTableResource(XContainerResourceDetails* details);
  ~XStringTableResource() override;
  XContainerResourceDetails* Typed() const { return static_cast<XContainerResourceDetails*>(m_Details.Get()); }
  // True when the compare action finds no difference between the two tables.
  static bool SameContents(XStringTable* stored, XStringTable* given);

  static uint32_t s_Live;
  static XCompareGraphsAction* s_Compare;  // one reference, while s_Live > 0
};
