// Static type information of every field type and class: the shared description record and
// the type classes that write, read, print and parse values.
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"

class XString;
class XTextStream;
class IXObjectOutputStream;
class IXObjectInputStream;
struct XUnit;

namespace XBase {

class TypeInfo;

// One attribute: (value text, key text). Lists end with an entry whose value is null.
struct Attribute {
  const char* value;
  const char* key;
};
// A named group of attributes ("Schema", "Obsolete"); lists end with a null name.
struct AttributeGroup {
  const char* name;
  const Attribute* attributes;
};


// Kind word: bits 0-2 hold 3 and bits 11-15 hold 28 in type records; bits 3-5 the category,
// bits 6-10 the type code. Class records have kind 0.
inline constexpr uint16_t kCategoryPrimitive = 3;
inline constexpr uint16_t kCategoryValue = 2;
constexpr uint16_t MakeKind(uint16_t category, uint16_t code) {
  return static_cast<uint16_t>(3u | (category << 3) | (code << 6) | (28u << 11));
}

enum TypeCode : uint16_t {
  kTypeVoid = 0,
  kTypeBoolean = 1,
  kTypeInt8 = 3,
  kTypeUint8 = 4,
  kTypeInt16 = 5,
  kTypeUint16 = 6,
  kTypeInt32 = 7,
  kTypeUint32 = 8,
  kTypeInt64 = 9,
  kTypeUint64 = 10,
  kTypeFloat32 = 11,
  kTypeFloat64 = 12,
  kTypeString = 15,
  kTypePointer = 21,
  kTypeEnum = 22,
  kTypeInterface = 23,
  kTypeContainer = 24,
  kTypeBitfield32 = 25,
  kTypeBitfield64 = 26,
  kTypeCompound = 29,
};

// The static, read-only description of a type, a class or a compound field.
struct MemberRecord {
  const char* name;
  uint16_t kind;
  uint16_t size;   // value size; instance size for a class; offset for a compound field
  const void* id;  // the GUID (class id), or for a compound field its TypeInfo
  const XUnit* unit;
  uint8_t alignment;
  uint8_t fieldCount;
  uint8_t version;
  const AttributeGroup* attributeGroups;  // null-terminated list, or null
  const MemberRecord* fields;             // compound types only: one record per field
};

// A compound type's field entry is a member record of its first four fields: the field name,
// kind 0, the byte offset inside the compound value (in size) and the field's TypeInfo (in id).
using CompoundFieldRecord = MemberRecord;

// Parameters of a conversion to text, passed through unchanged by compound types.
struct StringConvertParams {
  uint32_t flags = 0;
};

// Base of every piece of type information. Static objects: counting does not apply.
class MemberInfo : public IXTypedObject {
 public:
  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOTIMPL;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelClass* GetClass() override { return nullptr; }
  virtual const MemberRecord* GetMemberRecord() const = 0;
};

class TypeInfo : public MemberInfo {
 public:
  TypeInfo();

  virtual MemberInfo* const* GetFields(uint32_t* count) { (void)count; return nullptr; }
  virtual uint32_t GetFieldCount() { return 0; }
  // count consecutive values at values, under the field name.
  virtual ZelResult Write(IXObjectOutputStream* out, const void* values, const char* name,
                          uint32_t count, const void* typeParams) const;
  virtual ZelResult Read(IXObjectInputStream* in, void* values, const char* name, uint32_t count,
                         const void* typeParams) const;
  virtual ZelResult ToString(XString& out, const void* value, const StringConvertParams* params,
                             const void* typeParams) const;
  virtual ZelResult Parse(void* value, const char* text, const void* typeParams) const;

  uint16_t GetTypeNumber() const { return m_TypeNumber; }
  TypeInfo* GetNextClassLink() const { return m_NextClass; }
  void SetNextClassLink(TypeInfo* next) { m_NextClass = next; }

 private:
  TypeInfo* m_NextClass = nullptr;  // link of the class lists
  uint16_t m_TypeNumber;            // valid within one run only
};

// Base of the primitive kinds; adds the text-stream form.
class PrimitiveTypeInfo : public TypeInfo {
 public:
  virtual ZelResult WriteText(XTextStream& out, const void* value, const void* typeParams) const;
};

// Record accessors.
const char* GetMemberName(const MemberInfo* m);
const _ZELGUID* GetMemberGuid(const MemberInfo* m);
const XUnit* GetMemberUnit(const MemberInfo* m);
uint16_t GetMemberKindBits(const MemberInfo* m);
bool IsPrimitiveType(const MemberInfo* m);
bool IsValueType(const MemberInfo* m);
uint16_t GetTypeSize(const MemberInfo* m);
uint8_t GetTypeAlignment(const MemberInfo* m);
uint8_t GetMemberVersion(const MemberInfo* m);
const AttributeGroup* GetAttributeGroups(const MemberInfo* m);
uint32_t GetAttributeGroupCount(const MemberInfo* m);
const AttributeGroup* FindAttributeGroup(const MemberInfo* m, const char* name);
uint16_t GetFieldOffset(const MemberInfo* field);
const TypeInfo* GetFieldType(const MemberInfo* field);
const Attribute* FindAttribute(const AttributeGroup* group, const char* key);
uint32_t GetAttributeCount(const AttributeGroup* group);

}  // namespace XBase
