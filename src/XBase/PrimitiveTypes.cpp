/*
 * Gives each primitive kind a static record, one type object and the methods that persist arrays
 * of its values, print a value and parse one from text. Values arrive as untyped pointers, which
 * each class casts to its own element type or copies through Load and Store. One macro generates
 * the numeric kinds from their element type, stream operations, format and parser; the other kinds
 * are written by hand. Write and Read of a kind must agree on element width and number of
 * elements, since the binary writer stores no field names that could bring a reader back into
 * step.
 */
#include "XBase/PrimitiveTypes.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "XBase/IXObjectStream.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

namespace XBase {

namespace {

// 8 on a 64-bit build, 4 on a 32-bit one; the records of String, Interface and Pointer follow it.
constexpr uint16_t kPtr = sizeof(void*);

// Name is pasted into the record's name, its text and its GUID, so GUID_Name has to exist for each
// kind, and XBASE_INSTANCE below finds the record by the same pasted name. The size is stored
// twice, the second time cut to 8 bits, so it has to stay below 256.
#define XBASE_RECORD(Name, code, size) \
  const MemberRecord k##Name##Record = {#Name, MakeKind(kCategoryPrimitive, code), size, &GUID_##Name, \
                                        &g_XBaseUnit, static_cast<uint8_t>(size), 0, 0, nullptr, nullptr};
// The sizes must match the element types the methods below use: Enum is 4 because its values are
// loaded and stored as uint32_t, and Void is 0 because nothing is ever loaded for it.
XBASE_RECORD(Void, kTypeVoid, 0)
XBASE_RECORD(Boolean, kTypeBoolean, 1)
XBASE_RECORD(Uint8, kTypeUint8, 1)
XBASE_RECORD(Int8, kTypeInt8, 1)
XBASE_RECORD(Uint16, kTypeUint16, 2)
XBASE_RECORD(Int16, kTypeInt16, 2)
XBASE_RECORD(Uint32, kTypeUint32, 4)
XBASE_RECORD(Int32, kTypeInt32, 4)
XBASE_RECORD(Uint64, kTypeUint64, 8)
XBASE_RECORD(Int64, kTypeInt64, 8)
XBASE_RECORD(Float32, kTypeFloat32, 4)
XBASE_RECORD(Float64, kTypeFloat64, 8)
XBASE_RECORD(String, kTypeString, kPtr)
XBASE_RECORD(Bitfield32, kTypeBitfield32, 4)
XBASE_RECORD(Bitfield64, kTypeBitfield64, 8)
XBASE_RECORD(Interface, kTypeInterface, kPtr)
XBASE_RECORD(Pointer, kTypePointer, kPtr)
XBASE_RECORD(Enum, kTypeEnum, 4)
#undef XBASE_RECORD

// "atoi" with defined behaviour: out-of-range values keep their low 32 bits.
int32_t ToInt32(const char* text) {
  // The integer kinds of up to 32 bits parse through here and are then cast to their own type.
  // "4294967295" gives -1 here and becomes 4294967295 again as Uint32, while "300" ends as 44 in a
  // Uint8. Text that does not start with a number gives 0, and the numeric Parse methods still
  // return ZEL_OK for it.
  return static_cast<int32_t>(static_cast<uint32_t>(std::strtoll(text, nullptr, 10)));
}
int64_t ToInt64(const char* text) {
  // The whole signed and unsigned 64-bit range: negative text through strtoll, the rest
  // through strtoull.
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  // The sign can only be tested once leading white space is skipped, as " -5" would otherwise take
  // the unsigned path. Text without a minus goes through strtoull so that the upper half of the
  // unsigned range survives: "18446744073709551615" comes back as -1 and turns into the full value
  // again when cast to uint64_t.
  if (*p == '-') return std::strtoll(p, nullptr, 10);
  return static_cast<int64_t>(std::strtoull(p, nullptr, 10));
}

template <class T>
void Store(void* value, T v) {
  // Copied bytewise, so value needs no particular alignment and no object of type T has to live
  // there already.
  std::memcpy(value, &v, sizeof(T));
}
template <class T>
T Load(const void* value) {
  // The counterpart of Store; T has to be trivially copyable, which is why XString values are cast
  // instead of loaded.
  T v;
  std::memcpy(&v, value, sizeof(T));
  return v;
}

// Object references have no meaningful text form: only "0", the null reference, parses.
ZelResult ParseNullReference(void* value, const char* text, bool counted) {
  // Refused text, null included, leaves the value as it was. The match is exact: "00" or " 0" is
  // refused too.
  if (!text || std::strcmp(text, "0") != 0) return ZEL_E_FAIL;
  auto* old = Load<ZelIUnknown*>(value);
  // The slot is cleared before the release, so code that runs while the object is destroyed finds
  // null there and not a dying object. An uncounted pointer is only overwritten, since the slot
  // owns no reference to give back.
  Store<ZelIUnknown*>(value, nullptr);
  if (counted && old) old->Release();
  return ZEL_OK;
}

}  // namespace

// Definitions in the order of the kind list: each construction takes the next type number.
#define XBASE_INSTANCE(Name)                                                        \
  static Name##TypeInfo g_##Name##Type;                                             \
  Name##TypeInfo* Name##TypeInfo::Instance() { return &g_##Name##Type; }            \
  const MemberRecord* Name##TypeInfo::GetMemberRecord() const { return &k##Name##Record; }
// Objects within one source file are constructed in the order they are written, which is what
// makes the numbering predictable. A kind inserted in the middle would shift the number of each
// one after it.
XBASE_INSTANCE(Void)
XBASE_INSTANCE(Boolean)
XBASE_INSTANCE(Uint8)
XBASE_INSTANCE(Int8)
XBASE_INSTANCE(Uint16)
XBASE_INSTANCE(Int16)
XBASE_INSTANCE(Uint32)
XBASE_INSTANCE(Int32)
XBASE_INSTANCE(Uint64)
XBASE_INSTANCE(Int64)
XBASE_INSTANCE(Float32)
XBASE_INSTANCE(Float64)
XBASE_INSTANCE(String)
XBASE_INSTANCE(Bitfield32)
XBASE_INSTANCE(Bitfield64)
XBASE_INSTANCE(Interface)
XBASE_INSTANCE(Pointer)
XBASE_INSTANCE(Enum)
#undef XBASE_INSTANCE

// ---- Numeric kinds, written and read as arrays of their own element type -----------------

#define XBASE_NUMERIC(Name, T, WriteOp, ReadOp, fmt, Parser, TextT)                            \
  ZelResult Name##TypeInfo::Write(IXObjectOutputStream* out, const void* values,               \
                                  const char* name, uint32_t count, const void*) const {       \
    return out->WriteOp(static_cast<const T*>(values), count, name, false);                    \
  }                                                                                           \
  ZelResult Name##TypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,      \
                                 uint32_t count, const void*) const {                         \
    return in->ReadOp(static_cast<T*>(values), count, name);                                   \
  }                                                                                           \
  ZelResult Name##TypeInfo::ToString(XString& out, const void* value, const StringConvertParams*, \
                                     const void*) const {                                     \
    out.Format(fmt, static_cast<TextT>(Load<T>(value)));                                       \
    return ZEL_OK;                                                                            \
  }                                                                                           \
  ZelResult Name##TypeInfo::Parse(void* value, const char* text, const void*) const {          \
    Store<T>(value, static_cast<T>(Parser(text ? text : "")));                                 \
    return ZEL_OK;                                                                            \
  }                                                                                           \
  ZelResult Name##TypeInfo::WriteText(XTextStream& out, const void* value, const void*) const { \
    out << static_cast<TextT>(Load<T>(value));                                                 \
    return ZEL_OK;                                                                            \
  }

XBASE_NUMERIC(Uint8, uint8_t, WriteUint8s, ReadUint8s, "%u", ToInt32, uint32_t)
XBASE_NUMERIC(Int8, int8_t, WriteInt8s, ReadInt8s, "%d", ToInt32, int32_t)
XBASE_NUMERIC(Uint16, uint16_t, WriteUint16s, ReadUint16s, "%u", ToInt32, uint32_t)
XBASE_NUMERIC(Int16, int16_t, WriteInt16s, ReadInt16s, "%d", ToInt32, int32_t)
XBASE_NUMERIC(Uint32, uint32_t, WriteUint32s, ReadUint32s, "%u", ToInt32, uint32_t)
XBASE_NUMERIC(Int32, int32_t, WriteInt32s, ReadInt32s, "%d", ToInt32, int32_t)
XBASE_NUMERIC(Uint64, uint64_t, WriteUint64s, ReadUint64s, "%" PRIu64, ToInt64, uint64_t)
XBASE_NUMERIC(Int64, int64_t, WriteInt64s, ReadInt64s, "%" PRId64, ToInt64, int64_t)
XBASE_NUMERIC(Float32, float, WriteFloats, ReadFloats, "%f", std::atof, double)
XBASE_NUMERIC(Float64, double, WriteDoubles, ReadDoubles, "%f", std::atof, double)
XBASE_NUMERIC(Bitfield32, uint32_t, WriteUint32s, ReadUint32s, "%u", ToInt32, uint32_t)
XBASE_NUMERIC(Bitfield64, uint64_t, WriteUint64s, ReadUint64s, "%" PRIu64, ToInt64, uint64_t)
#undef XBASE_NUMERIC

// ---- Void ---------------------------------------------------------------------------------

ZelResult VoidTypeInfo::Write(IXObjectOutputStream*, const void*, const char*, uint32_t,
                              const void*) const {
  // Nothing is written whatever the count, and Read takes nothing, so a void field leaves both
  // streams where they were.
  return ZEL_OK;
}
ZelResult VoidTypeInfo::Read(IXObjectInputStream*, void*, const char*, uint32_t, const void*) const {
  return ZEL_OK;
}
ZelResult VoidTypeInfo::ToString(XString& out, const void*, const StringConvertParams*,
                                 const void*) const {
  // Only ToString shows this text; WriteText prints nothing for a void value.
  out.AssignText("<nil>");
  return ZEL_OK;
}
ZelResult VoidTypeInfo::Parse(void*, const char*, const void*) const { return ZEL_OK; }
ZelResult VoidTypeInfo::WriteText(XTextStream&, const void*, const void*) const { return ZEL_OK; }

// ---- Boolean ------------------------------------------------------------------------------

ZelResult BooleanTypeInfo::Write(IXObjectOutputStream* out, const void* values, const char* name,
                                 uint32_t count, const void*) const {
  // The last argument says that the values are not the default. This layer knows no defaults, so
  // its array writes all pass false.
  return out->WriteBools(static_cast<const bool*>(values), count, name, false);
}
ZelResult BooleanTypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,
                                uint32_t count, const void*) const {
  return in->ReadBools(static_cast<bool*>(values), count, name);
}
ZelResult BooleanTypeInfo::ToString(XString& out, const void* value, const StringConvertParams*,
                                    const void*) const {
  out.AssignText(*static_cast<const bool*>(value) ? "true" : "false");
  return ZEL_OK;
}
ZelResult BooleanTypeInfo::Parse(void* value, const char* text, const void*) const {
  // Case is ignored, so "TRUE" is accepted, but "1", "yes" and null fail and leave the value
  // unchanged. This is stricter than the numeric kinds, which read null as empty text and store 0.
  if (text && strcasecmp(text, "true") == 0) {
    *static_cast<bool*>(value) = true;
  } else if (text && strcasecmp(text, "false") == 0) {
    *static_cast<bool*>(value) = false;
  } else {
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}
ZelResult BooleanTypeInfo::WriteText(XTextStream& out, const void* value, const void*) const {
  out << *static_cast<const bool*>(value);
  return ZEL_OK;
}

// ---- String -------------------------------------------------------------------------------

ZelResult StringTypeInfo::Write(IXObjectOutputStream* out, const void* values, const char* name,
                                uint32_t count, const void*) const {
  return out->WriteStrings(static_cast<const XString*>(values), count, name, false);
}
ZelResult StringTypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,
                               uint32_t count, const void*) const {
  return in->ReadStrings(static_cast<XString*>(values), count, name);
}
ZelResult StringTypeInfo::ToString(XString& out, const void* value, const StringConvertParams*,
                                   const void*) const {
  out = *static_cast<const XString*>(value);  // shares the text
  return ZEL_OK;
}
ZelResult StringTypeInfo::Parse(void* value, const char* text, const void*) const {
  // The value must already be a constructed XString, because it is assigned to and not created in
  // place. A null text is handed on as it is.
  static_cast<XString*>(value)->AssignText(text);
  return ZEL_OK;
}
ZelResult StringTypeInfo::WriteText(XTextStream& out, const void* value, const void*) const {
  out << *static_cast<const XString*>(value);
  return ZEL_OK;
}

// ---- Interface ----------------------------------------------------------------------------

ZelResult InterfaceTypeInfo::Write(IXObjectOutputStream* out, const void* values,
                                   const char* name, uint32_t count, const void*) const {
  // Each object is written with a call of its own, since the slots hold ZelIUnknown pointers and
  // the stream wants IXSerializable ones.
  auto* objects = static_cast<ZelIUnknown* const*>(values);
  for (uint32_t i = 0; i < count; ++i) {
    // p starts as null, so an empty slot is still written, as a null object. Skipping it would
    // leave fewer entries than the count that Read asks for.
    void* p = nullptr;
    if (objects[i]) objects[i]->QueryInterface(IID_IXSerializable, &p);
    auto* s = static_cast<IXSerializable*>(p);
    ZelResult r = out->WriteObject(s, name, false);
    // The reference that QueryInterface added is given back before the result is checked, so a
    // failed write does not leak it.
    if (s) s->Release();
    if (r < 0) return r;
  }
  return ZEL_OK;
}
ZelResult InterfaceTypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,
                                  uint32_t count, const void*) const {
  // The slots are filled as IXSerializable pointers, while Write and Parse read them as
  // ZelIUnknown pointers. Both must therefore be the same address for an object.
  return in->ReadObjects(static_cast<IXSerializable**>(values), count, name);
}
ZelResult InterfaceTypeInfo::ToString(XString& out, const void* value, const StringConvertParams*,
                                      const void*) const {
  // Only the low 32 bits of the address are shown: 0x00007f1234567890 prints as "34567890". The
  // text is for display and cannot be parsed back into a reference.
  out.Format("%08x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(Load<void*>(value))));
  return ZEL_OK;
}
ZelResult InterfaceTypeInfo::Parse(void* value, const char* text, const void*) const {
  // The slot owns a reference, so parsing "0" over an object releases it; PointerTypeInfo passes
  // false because it owns none.
  return ParseNullReference(value, text, true);
}
ZelResult InterfaceTypeInfo::WriteText(XTextStream& out, const void* value, const void*) const {
  out << static_cast<const void*>(Load<void*>(value));
  return ZEL_OK;
}

// ---- Pointer: never persisted ------------------------------------------------------------

ZelResult PointerTypeInfo::Write(IXObjectOutputStream* out, const void*, const char* name,
                                 uint32_t count, const void*) const {
  for (uint32_t i = 0; i < count; ++i) {
    // A 32-bit zero stands in for each pointer, whatever the pointer size, so the stored layout is
    // the same on 32-bit and 64-bit builds.
    ZelResult r = out->WriteUint32(0, name, false);
    if (r < 0) return r;
  }
  return ZEL_OK;
}
ZelResult PointerTypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,
                                uint32_t count, const void*) const {
  auto* pointers = static_cast<void**>(values);
  for (uint32_t i = 0; i < count; ++i) {
    // The stored number is read only to move past it, one for each pointer as Write put them
    // there.
    uint32_t ignored = 0;
    ZelResult r = in->ReadUint32(&ignored, name);
    // Cleared before the result is checked, so the element whose read failed is null as well. The
    // elements after it keep their old contents.
    pointers[i] = nullptr;
    if (r < 0) return r;
  }
  return ZEL_OK;
}
ZelResult PointerTypeInfo::ToString(XString&, const void*, const StringConvertParams*,
                                    const void*) const {
  // Reports success but leaves out untouched, so the caller sees whatever the string held before.
  return ZEL_OK;
}
ZelResult PointerTypeInfo::Parse(void* value, const char* text, const void*) const {
  return ParseNullReference(value, text, false);
}
ZelResult PointerTypeInfo::WriteText(XTextStream& out, const void* value, const void*) const {
  out << static_cast<const void*>(Load<void*>(value));
  return ZEL_OK;
}

// ---- Enum ---------------------------------------------------------------------------------

EnumNames AnalyseEnumNames(const char* const* names) {
  // Finds the prefix shared by all names, so that values can be shown and typed without it. The
  // count starts after the first name, which makes it one less than the length of the list. For
  // COLOR_RED, COLOR_GREEN, COLOR_MAX the prefix length is 6 and the count 2: values 0 and 1 are
  // in range and the closing name is not.
  EnumNames r{0, 0};
  // A null or empty list gives a count of 0, which makes WriteText and the number check in Parse
  // treat every value as out of range.
  if (!names || !names[0]) return r;
  // Starts as the whole first name and can only shrink. A name shorter than the prefix stops the
  // comparison at its terminating null, so no name is read past its end.
  uint32_t prefix = static_cast<uint32_t>(std::strlen(names[0]));
  for (const char* const* n = names + 1; *n; ++n) {
    ++r.count;
    uint32_t i = 0;
    while (i < prefix && (*n)[i] == names[0][i]) ++i;
    prefix = i;
  }
  r.prefixLength = prefix;
  return r;
}

ZelResult EnumTypeInfo::Write(IXObjectOutputStream* out, const void* values, const char* name,
                              uint32_t count, const void*) const {
  // Stored as plain numbers and not through WriteEnums, so renaming a value keeps old data
  // readable, while reordering the list changes what the stored numbers mean.
  return out->WriteUint32s(static_cast<const uint32_t*>(values), count, name, false);
}
ZelResult EnumTypeInfo::Read(IXObjectInputStream* in, void* values, const char* name,
                             uint32_t count, const void*) const {
  return in->ReadUint32s(static_cast<uint32_t*>(values), count, name);
}
ZelResult EnumTypeInfo::ToString(XString&, const void*, const StringConvertParams*,
                                 const void*) const {
  // There is no string form here; WriteText is the method that turns an enum value into its name.
  return ZEL_E_NOTIMPL;
}
ZelResult EnumTypeInfo::Parse(void* value, const char* text, const void* typeParams) const {
  auto names = static_cast<const char* const*>(typeParams);
  if (!text) return ZEL_E_FAIL;
  EnumNames info = AnalyseEnumNames(names);
  if (names) {
    for (uint32_t i = 0; names[i]; ++i) {
      const char* n = names[i];
      // Both the full name and the name without the shared prefix match, with case respected:
      // "COLOR_GREEN" and "GREEN" both store 1. The short form is what WriteText prints, so its
      // output can be parsed again. The first match wins.
      bool whole = std::strcmp(n, text) == 0;
      bool shortName = std::strlen(n) >= info.prefixLength && std::strcmp(n + info.prefixLength, text) == 0;
      if (whole || shortName) {
        Store<uint32_t>(value, i);
        return ZEL_OK;
      }
    }
  }
  // Text that is no name is taken as a number. "-1" becomes 4294967295 as unsigned, so the one
  // comparison below refuses negative and too large numbers alike.
  auto v = static_cast<uint32_t>(ToInt32(text));
  if (v >= info.count) return ZEL_E_FAIL;
  Store<uint32_t>(value, v);
  return ZEL_OK;
}
ZelResult EnumTypeInfo::WriteText(XTextStream& out, const void* value, const void* typeParams) const {
  auto names = static_cast<const char* const*>(typeParams);
  EnumNames info = AnalyseEnumNames(names);
  auto v = Load<uint32_t>(value);
  // Without a name list the count is 0, so names is never indexed when it is null.
  if (v < info.count) {
    out << names[v] + info.prefixLength;
  } else {
    // Shown as signed, so 0xFFFFFFFF prints as -1. An invalid value is only reported in the text;
    // the result is still ZEL_OK.
    out.Printf("Invalid enum value (%d)", static_cast<int32_t>(v));
  }
  return ZEL_OK;
}

}  // namespace XBase
