// Field descriptors: everything the engine needs to handle one field of a container class
// without code written for that class. This file holds the static field record that every
// field publishes and the common base of the single-value and array descriptors.
#pragma once
#include <bit>
#include <cstdint>
#include <type_traits>

#include "XBase/TypeInfo.h"
#include "XBase/ZelResult.h"

class XContainer;
class XContainerClass;
class XTextStream;
class IXObjectOutputStream;
class IXObjectInputStream;

// Field flags.
inline constexpr uint8_t kXFieldArray = 0x01;        // storage is a reference to an array object
inline constexpr uint8_t kXFieldNotStreamed = 0x04;  // neither written nor read; still copied
inline constexpr uint8_t kXFieldStandard = 0x08;     // set in every record
inline constexpr uint8_t kXFieldObsolete = 0x20;     // only older data holds it: read and dropped
inline constexpr uint8_t kXFieldBulk = 0x40;         // bulk vertex and index arrays

// The sub-type of a field: for an enumeration its value names in value order (null-
// terminated); for a container reference the name of the referenced class (no names).
struct XSubTypeRecord {
  const char* name;
  const void* reserved;
  const char* const* valueNames;
};
// The reserved word of the sub-type record of a reference field that holds containers of the
// class its name names, and nothing else (the scene graph's and the game data's references).
inline constexpr char kXSubTypeHoldsNamedClass = 0;

// The common head of every field record; array records end here.
struct XFieldRecord {
  const char* name;  // unique within the class
  uint16_t offset;   // of the field's storage in the container object
  uint8_t number;    // position among the fields declared by its own class, from 0
  uint8_t flags;
  const XBase::TypeInfo* type;
  const XSubTypeRecord* subType;                   // may be null
  const XBase::AttributeGroup* attributeGroups;    // null-terminated, may be null
};

// A single-value record: the head, the class's accessors and the default. V is the value as
// the accessors pass it: the scalar itself, const XString& for strings, XContainer* /
// ZelIUnknown* / void* for references and pointers, const void* (the value's address) for
// compound values. Null accessors read and write the field's storage directly.
template <class V>
struct XSFFieldRecord : XFieldRecord {
  V (*getter)(const XContainer*);
  void (*setter)(XContainer*, V);
  uint64_t defaultBits;  // scalar kinds only: the value in the low bytes
};

// The default of a scalar record, in the low bytes of the 8-byte field.
template <class T>
constexpr uint64_t XFieldDefault(T v) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(v);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<uint64_t>(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? 1u : 0u;
  } else {
    using U = std::make_unsigned_t<T>;
    return static_cast<uint64_t>(static_cast<U>(v));
  }
}

// Field records name offsets inside classes with virtual functions, which offsetof supports
// here although the language leaves it conditional; wrap a class's records in these.
#define XCTR_BEGIN_FIELD_RECORDS \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define XCTR_END_FIELD_RECORDS _Pragma("GCC diagnostic pop")
#define XCTR_FIELD_OFFSET(Class, member) static_cast<uint16_t>(offsetof(Class, member))

// Calls a setter whose argument is any form the value converts to (an enum, a derived
// container class, a typed pointer to a compound value).
template <class C, class B, class A, class V>
void XCtrCallSetter(C* object, void (B::*method)(A), V value) {
  (object->*method)(static_cast<A>(value));
}
// Accessor thunks for a field record, from member functions of Class.
#define XCTR_GETTER(Class, Method, V) \
  [](const XContainer* c) -> V { return static_cast<V>(static_cast<const Class*>(c)->Method()); }
#define XCTR_SETTER(Class, Method, V) \
  [](XContainer* c, V v) { XCtrCallSetter(static_cast<Class*>(c), &Class::Method, v); }

class XFieldDescriptor {
 public:
  explicit XFieldDescriptor(const XFieldRecord* record) : m_Record(record) {}
  XFieldDescriptor(const XFieldDescriptor&) = delete;
  XFieldDescriptor& operator=(const XFieldDescriptor&) = delete;
  virtual ~XFieldDescriptor() = default;

  // Copies the value that source holds in its field (described by sourceDescriptor).
  virtual void CopyField(XContainer* destination, XContainer* source,
                         const XFieldDescriptor* sourceDescriptor) const = 0;
  virtual bool IsFieldEqual(XContainer* a, XContainer* b) const = 0;
  // Sets the field from float channels (animation); bit i of mask gives component i.
  virtual void SetFieldComponents(XContainer*, uint32_t, float*) const {}
  virtual void WriteFieldText(XTextStream& out, XContainer* container) const = 0;
  virtual ZelResult Write(IXObjectOutputStream* out, XContainer* container) const = 0;
  // A null container consumes the stored value and discards it.
  virtual ZelResult Read(IXObjectInputStream* in, XContainer* container) const = 0;

  const XFieldRecord* GetRecord() const { return m_Record; }
  const char* GetName() const { return m_Record->name; }
  uint16_t GetOffset() const { return m_Record->offset; }
  const XBase::TypeInfo* GetType() const { return m_Record->type; }
  uint8_t GetIndex() const { return m_Record->number; }
  uint8_t GetFlags() const { return m_Record->flags; }
  bool IsMField() const { return (m_Record->flags & kXFieldArray) != 0; }
  const XBase::AttributeGroup* GetAttributeGroups() const { return m_Record->attributeGroups; }
  uint32_t GetAttributeGroupCount() const;
  const XBase::AttributeGroup* FindAttributeGroup(const char* name) const;
  // Float components of the field's type: a compound type's field count, else 1.
  uint32_t GetComponentCount() const;

 protected:
  // After a read into a field of container references whose sub-type record says it holds
  // only the class it names (kXSubTypeHoldsNamedClass): every element that is not of that class (damaged data can name any object of the archive, even
  // the one being read) is let go of and emptied, with a log line, as the setters would refuse it.
  void KeepOnlyTheFieldsClass(void* elements, uint32_t count) const;
  // Before a write of such a field: a failure, with a log line, when an element is not of the
  // class it names. The reader would empty that element, so the archive would load as another
  // graph than the one written; the write is refused instead.
  ZelResult CheckHeldClass(IXObjectOutputStream* out, const void* elements, uint32_t count) const;
  // The class such a field holds, or null for a field that holds any container.
  const ZelClass* HeldClass() const;
  void* FieldAddress(XContainer* container) const {
    return reinterpret_cast<char*>(container) + m_Record->offset;
  }
  const void* FieldAddress(const XContainer* container) const {
    return reinterpret_cast<const char*>(container) + m_Record->offset;
  }
  // The enumeration's value names, or null.
  const void* GetTypeParams() const {
    return m_Record->subType ? m_Record->subType->valueNames : nullptr;
  }

 private:
  const XFieldRecord* m_Record;
};
