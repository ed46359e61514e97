// Shared pieces of the scene-graph classes' class-init callbacks: the field-record macros, the
// versioning attribute groups and the checked cast through which reference setters take what
// a copy or an archive puts into a field.
#pragma once
#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XS/XSEnums.h"

// Fields that archives hold from class version 2 (3, 4, 5) on; older data leaves them at
// their defaults.
extern const XBase::AttributeGroup g_XSSchemaFromVersion2[];
extern const XBase::AttributeGroup g_XSSchemaFromVersion3[];
extern const XBase::AttributeGroup g_XSSchemaFromVersion4[];
extern const XBase::AttributeGroup g_XSSchemaFromVersion5[];
// Fields that only data older than class version 2 holds: read and dropped, never written.
extern const XBase::AttributeGroup g_XSObsoleteFromVersion2[];
// Values of the field are at least 0.
extern const XBase::AttributeGroup g_XSDomainMinimum0[];

// The container as a T, or null when it is null or of another class.
template <class T>
T* XSCast(XContainer* c) {
  if (!c) return nullptr;
  ZelClass* cls = c->GetClass();
  return cls && cls->IsKindOf(T::StaticClass()) ? static_cast<T*>(c) : nullptr;
}

// The offset of an array field within its container, for the engine's array operations:
// ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), child).
inline uint32_t XSFieldOffset(const XContainer* owner, const void* field) {
  return static_cast<uint32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(owner));
}

// Field records for a class-init callback (a static member, so the records may name private
// members). Field Name lives in m_Name with the accessors GetName/SetName; V is the value as
// the descriptor passes it (see XSFFieldRecord).
#define XS_FIELD(Class, V, Name, number, type, subType, groups, flags, defaultBits)      \
  static const XSFFieldRecord<V> k_##Name = {                                            \
      {#Name, XCTR_FIELD_OFFSET(Class, m_##Name), number, flags, type, subType, groups}, \
      XCTR_GETTER(Class, Get##Name, V),                                                  \
      XCTR_SETTER(Class, Set##Name, V),                                                  \
      defaultBits}

// A compound value (bounds, matrix, vector, colour): the accessors pass its address.
#define XS_VALUE_FIELD(Class, Name, number, type, groups, flags) \
  XS_FIELD(Class, const void*, Name, number, type, nullptr, groups, flags, 0)

// A counted reference to a container of class Ref. The setter thunk checks the class, so a
// copy or an archive cannot store a container of another class.
#define XS_REF_FIELD(Class, Ref, Name, number, groups, flags)                                         \
  static const XSubTypeRecord k_##Name##_Ref = {#Ref, &kXSubTypeHoldsNamedClass, nullptr}; \
  static const XSFFieldRecord<XContainer*> k_##Name = {                                               \
      {#Name, XCTR_FIELD_OFFSET(Class, m_##Name), number, flags, XCtr::ContainerTypeInfo::Instance(), \
       &k_##Name##_Ref, groups},                                                                      \
      XCTR_GETTER(Class, Get##Name, XContainer*),                                                     \
      [](XContainer* c, XContainer* v) { static_cast<Class*>(c)->Set##Name(XSCast<Ref>(v)); },        \
      0}

// An array field Name in m_Name (an XMField) of element type type.
#define XS_ARRAY_FIELD(Class, Name, number, type, groups, flags) \
  static const XFieldRecord k_##Name = {                         \
      #Name, XCTR_FIELD_OFFSET(Class, m_##Name), number, flags | kXFieldArray, type, nullptr, groups}

// An array of references to containers of class Ref.
#define XS_REF_ARRAY_FIELD(Class, Ref, Name, number, groups, flags)          \
  static const XSubTypeRecord k_##Name##_Ref = {#Ref, &kXSubTypeHoldsNamedClass, nullptr}; \
  static const XFieldRecord k_##Name = {#Name,                               \
                                        XCTR_FIELD_OFFSET(Class, m_##Name),  \
                                        number,                              \
                                        flags | kXFieldArray,                \
                                        XCtr::ContainerTypeInfo::Instance(), \
                                        &k_##Name##_Ref,                     \
                                        groups}
