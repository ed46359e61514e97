/*
 * Makes the members of a test container known to the engine's class system by name, offset and
 * type. The static class object carries a factory and InitClass; InitClass builds one static
 * record per member, gives each to the descriptor of the matching type, and hands over to the base
 * initialisation last. Nothing here registers the class by itself: RegisterParserTestClasses has
 * to be called for that.
 */
#include "ParserTestData.h"

#include <cstddef>

#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/PrimitiveTypes.h"
#include "XCtr/XSFDescriptor.h"
#include "XMath/XMathTypeInfo.h"

using namespace XBase;

ZEL_GUID(CLSID_ParserProbeData, 0x168503f7, 0x5535, 0x4c99, 0x89, 0x42, 0x04, 0x89, 0x50, 0x02, 0xec, 0x07);

ZEL_CLASS_RECORD(ParserProbeData, "ParserProbeData", CLSID_ParserProbeData, &g_VunksVUDUnit, 0);
XContainerClass ParserProbeData::s_Class(&s_ParserProbeData_Record, XContainer::StaticClass(),
                                         &ZelFactory<ParserProbeData>, kZelCategoryContainer,
                                         &ParserProbeData::InitClass);

ZelResult ParserProbeData::InitClass(ZelClass* zcls) {
  // The records are static because Create receives their addresses, which must stay valid after
  // this call. SF(int8_t, Small, 1, ...) defines k_Small with the name "Small", the offset of
  // Small and number 1.
  XCTR_BEGIN_FIELD_RECORDS
#define SF(V, member, num, type) \
  static const XSFFieldRecord<V> k_##member = { \
      {#member, XCTR_FIELD_OFFSET(ParserProbeData, member), num, kXFieldStandard, type, nullptr, nullptr}, \
      nullptr, nullptr, 0};
  SF(bool, Flag, 0, BooleanTypeInfo::Instance())
  SF(int8_t, Small, 1, Int8TypeInfo::Instance())
  SF(uint8_t, Byte, 2, Uint8TypeInfo::Instance())
  SF(int16_t, Short, 3, Int16TypeInfo::Instance())
  SF(uint16_t, Word, 4, Uint16TypeInfo::Instance())
  SF(int32_t, Count, 5, Int32TypeInfo::Instance())
  SF(uint32_t, Mask, 6, Bitfield32TypeInfo::Instance())
  SF(float, Ratio, 7, Float32TypeInfo::Instance())
  SF(const XString&, Title, 8, StringTypeInfo::Instance())
  SF(const void*, Offset, 9, XMath::XVector2fTypeInfo::Instance())
  SF(uint64_t, Big, 10, Uint64TypeInfo::Instance())
#undef SF
  static const XFieldRecord k_Shorts = {"Shorts", XCTR_FIELD_OFFSET(ParserProbeData, Shorts), 11,
                                        kXFieldStandard | kXFieldArray, Uint16TypeInfo::Instance(), nullptr,
                                        nullptr};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFBoolDescriptor::Create(cls, &k_Flag);
  XSFInt8Descriptor::Create(cls, &k_Small);
  XSFUint8Descriptor::Create(cls, &k_Byte);
  XSFInt16Descriptor::Create(cls, &k_Short);
  XSFUint16Descriptor::Create(cls, &k_Word);
  XSFInt32Descriptor::Create(cls, &k_Count);
  // Mask is a plain uint32_t, so only this descriptor and its type info mark it as a bitfield.
  XSFBitfield32Descriptor::Create(cls, &k_Mask);
  XSFFloat32Descriptor::Create(cls, &k_Ratio);
  XSFStringDescriptor::Create(cls, &k_Title);
  XSFVector2fDescriptor::Create(cls, &k_Offset);
  XSFUint64Descriptor::Create(cls, &k_Big);
  // Shorts holds many values, so it takes a plain XFieldRecord with the array flag.
  XMFUint16Descriptor::Create(cls, &k_Shorts);
  return XContainerClass::Initialize(cls);
}

void RegisterParserTestClasses() { ZelRegisterClass(ParserProbeData::StaticClass()); }
