/*
 * Answers questions about a field from its static record, and guards reference fields that may
 * hold only one named class. HeldClass decides whether a field is restricted in this way.
 * CheckHeldClass relies on it before a write and fails on a wrong object, while
 * KeepOnlyTheFieldsClass relies on it after a read and empties the wrong slots. Both accept null
 * elements.
 */
#include "XCtr/XFieldDescriptor.h"

#include <cstring>

#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XContainer.h"

uint32_t XFieldDescriptor::GetAttributeGroupCount() const {
  uint32_t n = 0;
  // An entry with a null name ends the list; a null list counts as 0.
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

const ZelClass* XFieldDescriptor::HeldClass() const {
  // The marker is recognised by its address, not its value: reserved must point at
  // kXSubTypeHoldsNamedClass itself.
  if (GetType() != XCtr::ContainerTypeInfo::Instance() || !m_Record->subType ||
      m_Record->subType->reserved != &kXSubTypeHoldsNamedClass || !m_Record->subType->name)
    return nullptr;
  // If the lookup finds no class, the result is null and both checks let every element pass.
  return ZelFindClassByName(m_Record->subType->name, false);
}

void XFieldDescriptor::KeepOnlyTheFieldsClass(void* elements, uint32_t count) const {
  if (!elements) return;
  const ZelClass* cls = HeldClass();
  if (!cls) return;
  auto* slots = static_cast<XContainer**>(elements);
  for (uint32_t i = 0; i < count; ++i) {
    XContainer* held = slots[i];
    if (!held || (held->GetClass() && held->GetClass()->IsKindOf(cls))) continue;
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Archive: field %s held a %s, not a %s: emptied\n", GetName(),
                held->GetClass() ? held->GetClass()->GetName() : "?", m_Record->subType->name);
    // The slot is cleared before the release, so it never points at an object that the release may
    // have destroyed.
    slots[i] = nullptr;
    held->Release();
  }
}

ZelResult XFieldDescriptor::CheckHeldClass(IXObjectOutputStream* out, const void* elements, uint32_t count) const {
  if (!elements) return ZEL_OK;
  // A binary stream set to write objects of other classes skips the check; for other stream types
  // the cast gives null and the check goes on.
  if (auto* binary = dynamic_cast<XBinaryObjectOut*>(out); binary && binary->WritesObjectsOfOtherClasses())
    return ZEL_OK;
  const ZelClass* cls = HeldClass();
  if (!cls) return ZEL_OK;
  auto* slots = static_cast<XContainer* const*>(elements);
  for (uint32_t i = 0; i < count; ++i) {
    XContainer* held = slots[i];
    if (!held || (held->GetClass() && held->GetClass()->IsKindOf(cls))) continue;
    ZelLogPrint(kZelLogEngine, kZelLogError, "Archive: field %s holds a %s, not a %s: not written\n", GetName(),
                held->GetClass() ? held->GetClass()->GetName() : "?", m_Record->subType->name);
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}
