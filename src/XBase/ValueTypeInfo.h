// The generic compound (value) type: vectors, colours, matrices and the like, described by a
// table of fields whose work is delegated to each field's own type information.
#pragma once
#include "XBase/TypeInfo.h"

class IXTypeConverter;

namespace XBase {

class FieldInfo : public MemberInfo {};

class ValueTypeFieldInfo : public FieldInfo {
 public:
  explicit ValueTypeFieldInfo(const MemberRecord* field) : m_Field(field) {}
  const MemberRecord* GetMemberRecord() const override { return m_Field; }

 private:
  const MemberRecord* m_Field;
};

class ValueTypeInfo : public TypeInfo {
 public:
  explicit ValueTypeInfo(const MemberRecord* record) : m_Record(record) {}
  ~ValueTypeInfo() override;
  ValueTypeInfo(const ValueTypeInfo&) = delete;
  ValueTypeInfo& operator=(const ValueTypeInfo&) = delete;

  ZelClass* GetClass() override { return nullptr; }
  const MemberRecord* GetMemberRecord() const override { return m_Record; }
  // Built on the first call and kept; the count is always set.
  MemberInfo* const* GetFields(uint32_t* count) override;
  uint32_t GetFieldCount() override { return m_Record->fieldCount; }
  ZelResult Write(IXObjectOutputStream* out, const void* values, const char* name,
                  uint32_t count, const void* typeParams) const override;
  ZelResult Read(IXObjectInputStream* in, void* values, const char* name, uint32_t count,
                 const void* typeParams) const override;
  ZelResult ToString(XString& out, const void* value, const StringConvertParams* params,
                     const void* typeParams) const override;
  ZelResult Parse(void*, const char*, const void*) const override { return ZEL_E_NOTIMPL; }

  // Layout flags.
  static constexpr uint32_t kBackToBack = 1;
  static constexpr uint32_t kSameType = 2;
  static constexpr uint32_t kWorkedOut = 4;
  uint32_t GetLayoutFlags() const;

 private:
  const MemberRecord* m_Record;
  mutable MemberInfo** m_Fields = nullptr;
  mutable uint32_t m_Flags = 0;
};

// The converter the compound types ask first when printed; set while the engine runs.
void SetValueTypeConverter(IXTypeConverter* converter);
IXTypeConverter* GetValueTypeConverter();

}  // namespace XBase
