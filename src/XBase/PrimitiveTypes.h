// The primitive kinds of type information and their identifiers.
#pragma once
#include "XBase/TypeInfo.h"
#include "XBase/ZelGuid.h"

namespace XBase {
// Gives the primitive kinds their GUIDs and declares, through one macro, a type information class
// for each of them. Code that holds a value as a bare pointer reaches the kind through its static
// Instance() and calls the virtual methods inherited from TypeInfo to write, read, print or parse
// it. Compound types do the same for their fields, passing typeParams along unchanged.
// Enumerations are the kind that needs those parameters: they carry the list of value names, which
// AnalyseEnumNames summarises.
ZEL_GUID(GUID_Void, 0xce61c954, 0xf17c, 0x4d5f, 0xb7, 0xf7, 0xf9, 0xe2, 0x32, 0xa0, 0x8e, 0x26);
// The id of a MemberRecord is an untyped pointer that GetMemberGuid casts back to a _ZELGUID. A
// type's record must therefore point at a GUID such as these, whereas a compound field's record
// puts a TypeInfo in the same place.
ZEL_GUID(GUID_Boolean, 0xfc53f81e, 0xccd0, 0x4fc4, 0xab, 0x84, 0xa2, 0x16, 0xbc, 0x8e, 0xa2, 0xde);
ZEL_GUID(GUID_Uint8, 0xb552dfa8, 0xdbc0, 0x463d, 0xb6, 0xb2, 0x16, 0x81, 0x18, 0xe3, 0x95, 0x3e);
ZEL_GUID(GUID_Int8, 0x8c42ed17, 0xba15, 0x420f, 0x91, 0x62, 0x30, 0x3b, 0xeb, 0x06, 0x7b, 0x97);
ZEL_GUID(GUID_Uint16, 0x06850f61, 0x4543, 0x409c, 0x92, 0x03, 0xe6, 0xdf, 0x78, 0xa8, 0x51, 0x26);
ZEL_GUID(GUID_Int16, 0x7b950678, 0x0a90, 0x4147, 0x81, 0x1a, 0x1e, 0x63, 0x5e, 0x99, 0x56, 0x1d);
ZEL_GUID(GUID_Uint32, 0xfb4dc887, 0x9edb, 0x41d8, 0x94, 0xf2, 0x21, 0x95, 0x26, 0xac, 0xf3, 0xbf);
ZEL_GUID(GUID_Int32, 0x5636f1d3, 0x91e6, 0x4e21, 0xa0, 0xa0, 0x24, 0xda, 0x20, 0xf9, 0xb0, 0xc8);
ZEL_GUID(GUID_Uint64, 0xc083c1a3, 0x3cbb, 0x4268, 0x85, 0x23, 0x74, 0x6b, 0x03, 0x8f, 0xe1, 0x24);
ZEL_GUID(GUID_Int64, 0xeff6a261, 0x142a, 0x4b70, 0x96, 0xb0, 0x27, 0x39, 0x3f, 0x42, 0x14, 0xc9);
ZEL_GUID(GUID_Float32, 0x74cdda86, 0xdfbb, 0x47c5, 0xa1, 0xb3, 0x18, 0x36, 0x60, 0x87, 0x28, 0xe9);
ZEL_GUID(GUID_Float64, 0x126a9e43, 0xabdc, 0x4152, 0xad, 0xdf, 0xf0, 0xd5, 0xcc, 0xce, 0xbd, 0x20);
ZEL_GUID(GUID_String, 0x8e9bdcb0, 0x84b8, 0x40a7, 0xba, 0x17, 0xe4, 0x9f, 0x22, 0x42, 0x58, 0x80);
ZEL_GUID(GUID_Bitfield32, 0x4609155a, 0xb354, 0x49e0, 0x9d, 0xf7, 0xa9, 0xfe, 0xf3, 0xf8, 0xde, 0xce);
ZEL_GUID(GUID_Bitfield64, 0xdb3dcd95, 0xc3cf, 0x4c4f, 0xb0, 0xb7, 0x00, 0x2b, 0xa1, 0x04, 0x08, 0x7b);
ZEL_GUID(GUID_Interface, 0xf0df85a7, 0x1311, 0x42e3, 0xb4, 0xd2, 0x9f, 0xe3, 0xdf, 0xf7, 0x29, 0x9f);
ZEL_GUID(GUID_Pointer, 0xdc17c8d5, 0x55bf, 0x4805, 0x86, 0x87, 0x57, 0x12, 0x70, 0xfe, 0xf7, 0xab);
ZEL_GUID(GUID_Enum, 0xd9fdbd94, 0xb5ef, 0x4675, 0xa8, 0x60, 0x57, 0x1f, 0xbc, 0xfa, 0x5d, 0x85);

// Declares one primitive kind with its single static instance.
#define XBASE_PRIMITIVE_KIND(Name)                                                        \
  class Name##TypeInfo : public PrimitiveTypeInfo {                                        \
   public:                                                                                 \
    static Name##TypeInfo* Instance();                                                     \
    const MemberRecord* GetMemberRecord() const override;                                  \
    ZelResult Write(IXObjectOutputStream* out, const void* values, const char* name,       \
                    uint32_t count, const void* typeParams) const override;                \
    ZelResult Read(IXObjectInputStream* in, void* values, const char* name, uint32_t count, \
                   const void* typeParams) const override;                                 \
    ZelResult ToString(XString& out, const void* value, const StringConvertParams* params, \
                       const void* typeParams) const override;                             \
    ZelResult Parse(void* value, const char* text, const void* typeParams) const override; \
    ZelResult WriteText(XTextStream& out, const void* value,                               \
                        const void* typeParams) const override;                            \
  };

// The macro body ends with its own semicolon, so these lines have none. Their order follows the
// GUID list above, not the TypeCode values: Uint8 stands before Int8 here, but its code is 4 and
// that of Int8 is 3. Never derive a code from the position in this list.
XBASE_PRIMITIVE_KIND(Void)
XBASE_PRIMITIVE_KIND(Boolean)
XBASE_PRIMITIVE_KIND(Uint8)
XBASE_PRIMITIVE_KIND(Int8)
XBASE_PRIMITIVE_KIND(Uint16)
XBASE_PRIMITIVE_KIND(Int16)
XBASE_PRIMITIVE_KIND(Uint32)
XBASE_PRIMITIVE_KIND(Int32)
XBASE_PRIMITIVE_KIND(Uint64)
XBASE_PRIMITIVE_KIND(Int64)
XBASE_PRIMITIVE_KIND(Float32)
XBASE_PRIMITIVE_KIND(Float64)
XBASE_PRIMITIVE_KIND(String)
XBASE_PRIMITIVE_KIND(Bitfield32)
XBASE_PRIMITIVE_KIND(Bitfield64)
XBASE_PRIMITIVE_KIND(Interface)
XBASE_PRIMITIVE_KIND(Pointer)
XBASE_PRIMITIVE_KIND(Enum)

#undef XBASE_PRIMITIVE_KIND

// Enumerations: the type parameters are the null-terminated list of value names, in value
// order; the last name is the end marker.
struct EnumNames {
  // The end marker takes part too. For Mode_Off, Mode_On and Mode_Count the shared part is
  // "Mode_", so the length is 5; without the marker it would be 6.
  uint32_t prefixLength;  // common prefix of all names
  // Equals the number of real values, since leaving out the first name offsets the end marker: the
  // three names above give 2.
  uint32_t count;         // names after the first one
};
// The list carries no length, so its closing null is the only thing that ends it. The result is
// returned by value and owns nothing.
EnumNames AnalyseEnumNames(const char* const* names);

}  // namespace XBase

// Type of container references; its kind lives with the containers.
ZEL_GUID(GUID_Container, 0x09086ebd, 0xd8e1, 0x4274, 0x90, 0xf2, 0x87, 0x75, 0x6f, 0x5a, 0xaa, 0xe0);
