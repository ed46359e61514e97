// The graph-filter context: a table of named items, each a counted object and a 32-bit value,
// that the actions of a graph filter may share. Ordered by name.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XS/XSIds.h"

class IXGraphFilterContext : public ZelIUnknown {
 public:
  // Creates or replaces the item of name: the object (may be null) with a reference, the old
  // object released; 0.
  virtual ZelResult SetItem(const char* name, ZelIUnknown* object, uint32_t value) = 0;
  // The object of the item (no reference added); null when there is none.
  virtual ZelIUnknown* GetItem(const char* name) = 0;
  // Removes every item, releasing its object; 0.
  virtual ZelResult Clear() = 0;
  // 0x80000008 when there is no item of name.
  virtual ZelResult RemoveItem(const char* name) = 0;
  // The sum of the values, wrapping at 32 bits.
  virtual uint32_t GetTotal() = 0;
  virtual ZelClass* GetClass() = 0;
};

class XGraphFilterContext : public ZelObject<IXGraphFilterContext, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XGraphFilterContext)
  ZEL_DECLARE_CLASS(XGraphFilterContext, ZelClass)

 public:
  struct Item {
    ZelPtr<ZelIUnknown> object;
    uint32_t value = 0;
  };

  XGraphFilterContext() = default;
  ~XGraphFilterContext() override;

  ZelResult SetItem(const char* name, ZelIUnknown* object, uint32_t value) override;
  ZelIUnknown* GetItem(const char* name) override;
  ZelResult Clear() override;
  ZelResult RemoveItem(const char* name) override;
  uint32_t GetTotal() override;
  ZelClass* GetClass() override { return &s_Class; }
  uint32_t GetItemCount() const { return static_cast<uint32_t>(m_Items.size()); }

 private:
  struct ByText {
    bool operator()(const XString& a, const XString& b) const { return std::strcmp(a.c_str(), b.c_str()) < 0; }
  };
  std::map<XString, Item, ByText> m_Items;
};
