/*
 * Supplies the numbering and default behaviour of type information, plus the accessors that decode
 * a MemberRecord. The conversion methods here just report ZEL_E_NOTIMPL, so a kind supports an
 * operation only by overriding it. The accessors go through the virtual GetMemberRecord and need a
 * non-null member, while attribute lists may be null and are walked to their end entry.
 */
#include "XBase/TypeInfo.h"

#include <cstring>

namespace XBase {

namespace {
// Every type information, class objects included, takes the next number at construction.
uint16_t g_TypeCounter = 0;
}  // namespace

// The counter is constant-initialised, so it is ready before any static type object is
// constructed. The first object gets 1. Numbers depend on construction order and must not be
// stored.
TypeInfo::TypeInfo() : m_TypeNumber(++g_TypeCounter) {}

ZelResult TypeInfo::Write(IXObjectOutputStream*, const void*, const char*, uint32_t,
                          const void*) const {
  return ZEL_E_NOTIMPL;
}
ZelResult TypeInfo::Read(IXObjectInputStream*, void*, const char*, uint32_t, const void*) const {
  return ZEL_E_NOTIMPL;
}
ZelResult TypeInfo::ToString(XString&, const void*, const StringConvertParams*,
                             const void*) const {
  return ZEL_E_NOTIMPL;
}
ZelResult TypeInfo::Parse(void*, const char*, const void*) const { return ZEL_E_NOTIMPL; }

ZelResult PrimitiveTypeInfo::WriteText(XTextStream&, const void*, const void*) const {
  return ZEL_E_NOTIMPL;
}

// ---- Record accessors ---------------------------------------------------------------------

const char* GetMemberName(const MemberInfo* m) { return m->GetMemberRecord()->name; }
const _ZELGUID* GetMemberGuid(const MemberInfo* m) {
  return static_cast<const _ZELGUID*>(m->GetMemberRecord()->id);
}
const XUnit* GetMemberUnit(const MemberInfo* m) { return m->GetMemberRecord()->unit; }
// MakeKind(3, 11) is 58075; shifted right by 6 it is 907, whose low five bits give back 11.
uint16_t GetMemberKindBits(const MemberInfo* m) { return (m->GetMemberRecord()->kind >> 6) & 0x1F; }
bool IsPrimitiveType(const MemberInfo* m) {
  return ((m->GetMemberRecord()->kind >> 3) & 7) == kCategoryPrimitive;
}
bool IsValueType(const MemberInfo* m) {
  return ((m->GetMemberRecord()->kind >> 3) & 7) == kCategoryValue;
}
uint16_t GetTypeSize(const MemberInfo* m) { return m->GetMemberRecord()->size; }
uint8_t GetTypeAlignment(const MemberInfo* m) { return m->GetMemberRecord()->alignment; }
uint8_t GetMemberVersion(const MemberInfo* m) { return m->GetMemberRecord()->version; }
const AttributeGroup* GetAttributeGroups(const MemberInfo* m) {
  return m->GetMemberRecord()->attributeGroups;
}
uint32_t GetAttributeGroupCount(const MemberInfo* m) {
  uint32_t n = 0;
  for (const AttributeGroup* g = GetAttributeGroups(m); g && g->name; ++g) ++n;
  return n;
}
const AttributeGroup* FindAttributeGroup(const MemberInfo* m, const char* name) {
  for (const AttributeGroup* g = GetAttributeGroups(m); g && g->name; ++g)
    if (std::strcmp(g->name, name) == 0) return g;
  return nullptr;
}
// Field records keep their offset in size, so this is meaningful for compound fields only; for a
// type it would return the value size.
uint16_t GetFieldOffset(const MemberInfo* field) { return field->GetMemberRecord()->size; }
const TypeInfo* GetFieldType(const MemberInfo* field) {
  return static_cast<const TypeInfo*>(field->GetMemberRecord()->id);
}
const Attribute* FindAttribute(const AttributeGroup* group, const char* key) {
  if (!group) return nullptr;
  // A null value ends the list, not a null key. Entries without a key are skipped here but still
  // counted by GetAttributeCount.
  for (const Attribute* a = group->attributes; a && a->value; ++a)
    if (a->key && std::strcmp(a->key, key) == 0) return a;
  return nullptr;
}
uint32_t GetAttributeCount(const AttributeGroup* group) {
  uint32_t n = 0;
  if (!group) return 0;
  for (const Attribute* a = group->attributes; a && a->value; ++a) ++n;
  return n;
}

}  // namespace XBase
