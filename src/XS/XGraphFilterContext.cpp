/*
 * Keeps a table of named items, each an object reference with a number, that filter actions can
 * share. SetItem adds or replaces by name, GetItem looks up the object, and GetTotal adds up the
 * numbers.
 */
#include "XS/XGraphFilterContext.h"

#include <utility>

#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XGraphFilterContext, "XGraphFilterContext", CLSID_XGraphFilterContext, &g_XSUnit, 0);
ZelClass XGraphFilterContext::s_Class(&s_XGraphFilterContext_Record, nullptr, &ZelFactory<XGraphFilterContext>,
                                      kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XGraphFilterContext)
ZEL_INTERFACE_ENTRY(IXGraphFilterContext)
ZEL_END_INTERFACE_MAP()

XGraphFilterContext::~XGraphFilterContext() { Clear(); }

ZelResult XGraphFilterContext::SetItem(const char* name, ZelIUnknown* object, uint32_t value) {
  // Creates the entry if the name is new. Setting a name to 3 and then to 5 leaves one item, and
  // the total counts 5, not 8.
  Item& item = m_Items[XString(name)];
  item.object = object;  // the new reference before the old one goes
  item.value = value;
  return ZEL_OK;
}

ZelIUnknown* XGraphFilterContext::GetItem(const char* name) {
  auto it = m_Items.find(XString(name));
  // Null means either that the name is absent or that its object is null.
  return it == m_Items.end() ? nullptr : it->second.object.Get();
}

ZelResult XGraphFilterContext::Clear() {
  // The table is empty before the objects go, for an object whose release reaches back here.
  std::map<XString, Item, ByText> items;
  items.swap(m_Items);
  return ZEL_OK;
}

ZelResult XGraphFilterContext::RemoveItem(const char* name) {
  auto it = m_Items.find(XString(name));
  if (it == m_Items.end()) return ZEL_E_FAIL;
  // Held until return, so the object is released only after its entry has left the table.
  Item removed = std::move(it->second);
  m_Items.erase(it);
  return ZEL_OK;
}

uint32_t XGraphFilterContext::GetTotal() {
  uint32_t total = 0;
  // The sum is unsigned 32-bit and wraps on overflow.
  for (const auto& [name, item] : m_Items) total += item.value;
  return total;
}
