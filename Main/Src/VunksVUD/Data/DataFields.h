// Shared pieces of the game data container classes: the field-record macros their class-init
// callbacks use, the version-2 schema attribute, and the checked cast through which
// reference getters hand out what an archive put into a field.
#pragma once
#include "XBase/PrimitiveTypes.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"

// Attribute groups of a field that archives hold from class version 2 on: data written by an
// older class version does not have it, so reading such data leaves the field at its default.
extern const XBase::AttributeGroup g_DataSchemaFromVersion2[];

// The class version of every game data container.
inline constexpr uint8_t kDataClassVersion = 2;

// The container as a T, or null when it is null or of another class. Archive readers accept
// any container in a reference field; a reference getter must not hand a StringName out as a
// RankData.
template <class T>
T* DataCast(XContainer* c) {
  if (!c) return nullptr;
  ZelClass* cls = c->GetClass();
  return cls && cls->IsKindOf(T::StaticClass()) ? static_cast<T*>(c) : nullptr;
}

// Element i of an array of container references as a T; null when i is out of range or the
// element is of another class.
template <class T>
T* DataElement(const XMField<XContainer*>& array, uint32_t i) {
  return i < array.GetCount() ? DataCast<T>(array[i]) : nullptr;
}

// The offset of an array field within its container, for the engine's array operations:
// ZelAppendMFCtr(save, DataFieldOffset(save, &save->m_Team), team).
inline uint32_t DataFieldOffset(const XContainer* owner, const void* field) {
  return static_cast<uint32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(owner));
}

// Field records for a class-init callback (a static member, so the records may name private
// members). A single-value field Name lives in m_Name and has the accessors GetName/SetName;
// V is the value as the descriptor passes it (see XSFFieldRecord).
#define DATA_FIELD(Class, V, Name, number, type, subType, groups, defaultBits)                     \
  static const XSFFieldRecord<V> k_##Name = {                                                      \
      {#Name, XCTR_FIELD_OFFSET(Class, m_##Name), number, kXFieldStandard, type, subType, groups}, \
      XCTR_GETTER(Class, Get##Name, V),                                                            \
      XCTR_SETTER(Class, Set##Name, V),                                                            \
      defaultBits}

// A reference to a container of class Ref. The setter thunk checks the class, so a copy or
// an edit through the descriptor cannot store a container of another class.
#define DATA_REF_FIELD(Class, Ref, Name, number)                                                 \
  static const XSubTypeRecord k_##Name##_Ref = {#Ref, &kXSubTypeHoldsNamedClass, nullptr}; \
  static const XSFFieldRecord<XContainer*> k_##Name = {                                          \
      {#Name, XCTR_FIELD_OFFSET(Class, m_##Name), number, kXFieldStandard,                       \
       XCtr::ContainerTypeInfo::Instance(), &k_##Name##_Ref, nullptr},                           \
      XCTR_GETTER(Class, Get##Name, XContainer*),                                                \
      [](XContainer* c, XContainer* v) { static_cast<Class*>(c)->Set##Name(DataCast<Ref>(v)); }, \
      0}

// An array field Name in m_Name (an XMField) of element type type.
#define DATA_ARRAY_FIELD(Class, Name, number, type, groups)                                             \
  static const XFieldRecord k_##Name = {                                                                \
      #Name, XCTR_FIELD_OFFSET(Class, m_##Name), number, kXFieldStandard | kXFieldArray, type, nullptr, \
      groups}

// An array of references to containers of class Ref.
#define DATA_REF_ARRAY_FIELD(Class, Ref, Name, number)                       \
  static const XSubTypeRecord k_##Name##_Ref = {#Ref, &kXSubTypeHoldsNamedClass, nullptr}; \
  static const XFieldRecord k_##Name = {#Name,                               \
                                        XCTR_FIELD_OFFSET(Class, m_##Name),  \
                                        number,                              \
                                        kXFieldStandard | kXFieldArray,      \
                                        XCtr::ContainerTypeInfo::Instance(), \
                                        &k_##Name##_Ref,                     \
                                        nullptr}

// A new game data container of class T, held (null when the class is not registered).
template <class T>
ZelPtr<T> NewData() {
  return ZelPtr<T>(static_cast<T*>(ZelCreateInstance(*T::StaticClass()->GetClassId())));
}
