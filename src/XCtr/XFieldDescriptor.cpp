#include "XCtr/XFieldDescriptor.h"

#include <cstring>

uint32_t XFieldDescriptor::GetAttributeGroupCount() const {
  uint32_t n = 0;
  for (const XBase::AttributeGroup* g = m_Record->attributeGroups; g && g->name; ++g) ++n;
  return n;
}

const XBase::AttributeGroup* XFieldDescriptor::FindAttributeGroup(const char* name) const {
  for (const XBase::AttributeGroup* g = m_Record->attributeGroups; g && g->name; ++g)
    if (std::strcmp(g->name, name) == 0) return g;
  return nullptr;
}

uint32_t XFieldDescriptor::GetComponentCount() const {
  auto* type = const_cast<XBase::TypeInfo*>(m_Record->type);
  if (type && XBase::IsValueType(type)) return type->GetFieldCount();
  return 1;
}
