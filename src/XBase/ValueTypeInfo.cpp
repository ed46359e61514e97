/*
 * Handles compound values by walking the record's field table and handing each field, at its byte
 * offset, to that field's own type information. Reading can replace the walk with one bulk call
 * when GetLayoutFlags finds a uniform layout. Printing first offers the value to a shared
 * converter and builds the text itself only if that declines. Field objects and layout flags are
 * worked out on demand and cached in the type.
 */
#include "XBase/ValueTypeInfo.h"

#include "XBase/IXObjectStream.h"
#include "XBase/IXTypeConverter.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

namespace XBase {

namespace {
ZelPtr<IXTypeConverter>& Converter() {
  // A function-local static is constructed on first use, so the converter can be set or asked for
  // during static initialisation too.
  static ZelPtr<IXTypeConverter> converter;
  return converter;
}
}  // namespace

void SetValueTypeConverter(IXTypeConverter* converter) { Converter() = converter; }
IXTypeConverter* GetValueTypeConverter() { return Converter().Get(); }

ValueTypeInfo::~ValueTypeInfo() {
  if (m_Fields) {
    // The field objects belong to this type, and the record must still exist here because it
    // supplies their number.
    for (uint32_t i = 0; i < m_Record->fieldCount; ++i) delete m_Fields[i];
    delete[] m_Fields;
  }
}

MemberInfo* const* ValueTypeInfo::GetFields(uint32_t* count) {
  if (!m_Fields) {
    // At least one slot is allocated, so a type without fields also gets a non-null array. Callers
    // must not delete the array or its entries.
    m_Fields = new MemberInfo*[m_Record->fieldCount ? m_Record->fieldCount : 1];
    for (uint32_t i = 0; i < m_Record->fieldCount; ++i)
      m_Fields[i] = new ValueTypeFieldInfo(&m_Record->fields[i]);
  }
  if (count) *count = m_Record->fieldCount;
  return m_Fields;
}

uint32_t ValueTypeInfo::GetLayoutFlags() const {
  if (m_Flags & kWorkedOut) return m_Flags;
  const uint32_t n = m_Record->fieldCount;
  if (n == 0) return m_Flags;
  const MemberRecord* f = m_Record->fields;
  const auto* firstType = static_cast<const TypeInfo*>(f[0].id);
  if (!firstType) return m_Flags;  // nothing to work out: both flags stay clear
  const uint32_t firstSize = GetTypeSize(firstType);
  bool backToBack = true;
  bool sameType = true;
  for (uint32_t i = 1; i < n; ++i) {
    // Offsets are measured in steps of the first field's size, so this flag proves adjacency only
    // together with kSameType. Three 4-byte fields at 0, 4 and 8 pass, as 8 equals 0 + 4 * 2, and
    // the result is 4 + 1 + 2 = 7.
    if (f[i].size != f[0].size + firstSize * i) backToBack = false;
    // Types are compared by address, which relies on fields of one type sharing one TypeInfo
    // object.
    if (f[i].id != f[0].id) sameType = false;
  }
  m_Flags = kWorkedOut | (backToBack ? kBackToBack : 0) | (sameType ? kSameType : 0);
  return m_Flags;
}

ZelResult ValueTypeInfo::Write(IXObjectOutputStream* out, const void* values, const char* name,
                               uint32_t count, const void* typeParams) const {
  const auto* value = static_cast<const char*>(values);
  for (uint32_t v = 0; v < count; ++v) {
    out->BeginGroup(name);
    for (uint32_t i = 0; i < m_Record->fieldCount; ++i) {
      const MemberRecord& f = m_Record->fields[i];
      // In a field record, size is the offset inside the value, not the field's width.
      static_cast<const TypeInfo*>(f.id)->Write(out, value + f.size, f.name, 1, typeParams);
    }
    out->EndGroup();
    value += m_Record->size;
  }
  return ZEL_OK;
}

ZelResult ValueTypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,
                              uint32_t count, const void* typeParams) const {
  const uint32_t flags = GetLayoutFlags();
  const MemberRecord* f = m_Record->fields;
  // Text input always takes the loop below, which reads each value as a named group with its
  // fields under their own names.
  if (!in->IsTextFormat() && (flags & kBackToBack) && (flags & kSameType) && m_Record->fieldCount) {
    // One read of every float (or whatever the shared type is) of every value.
    return static_cast<const TypeInfo*>(f[0].id)->Read(in, static_cast<char*>(values) + f[0].size,
                                                       f[0].name, count * m_Record->fieldCount,
                                                       typeParams);
  }
  auto* value = static_cast<char*>(values);
  for (uint32_t v = 0; v < count; ++v) {
    in->BeginGroup(name);
    for (uint32_t i = 0; i < m_Record->fieldCount; ++i)
      static_cast<const TypeInfo*>(f[i].id)->Read(in, value + f[i].size, f[i].name, 1, typeParams);
    in->EndGroup(name);
    value += m_Record->size;
  }
  return ZEL_OK;
}

ZelResult ValueTypeInfo::ToString(XString& out, const void* value,
                                  const StringConvertParams* params, const void* typeParams) const {
  if (IXTypeConverter* conv = GetValueTypeConverter()) {
    if (conv->CanConvert(this, StringTypeInfo::Instance()))
      return conv->Convert(value, this, &out, StringTypeInfo::Instance());
  }
  XString text("(");
  XString piece;
  for (uint32_t i = 0; i < m_Record->fieldCount; ++i) {
    const MemberRecord& f = m_Record->fields[i];
    text.Append(f.name);
    text.Append(" = ");
    // piece is reused, so it is emptied before each field.
    piece.AssignText("");
    static_cast<const TypeInfo*>(f.id)->ToString(piece, static_cast<const char*>(value) + f.size,
                                                 params, typeParams);
    text.Append(piece.c_str());
    text.Append(i + 1 < m_Record->fieldCount ? ", " : ")");
  }
  // The closing bracket normally comes with the last field, as in "(x = 1, y = 2)"; without fields
  // the loop never adds it.
  if (m_Record->fieldCount == 0) text.Append(")");
  out = text;
  return ZEL_OK;
}

}  // namespace XBase
