/*
 * Registers the sprite set as a container class below XGeometry and describes its eleven fields to
 * the class system: six arrays, one XImage reference and four plain numbers. The class object
 * carries the record, the factory and a pointer to InitClass. InitClass first builds a record per
 * field, then creates one descriptor from each, and ends in the base initialization.
 */
#include "XS/XDepthSpriteSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XImage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XDepthSpriteSet, "XDepthSpriteSet", CLSID_XDepthSpriteSet, &g_XSUnit, 0);
XContainerClass XDepthSpriteSet::s_Class(&s_XDepthSpriteSet_Record, XGeometry::StaticClass(),
                                         &ZelFactory<XDepthSpriteSet>, kZelCategoryContainer,
                                         &XDepthSpriteSet::InitClass);

// The header only forward-declares XImage, so the constructor, the destructor and SetDepthImage
// are defined here, where XImage.h makes the type complete for the ZelPtr member.
XDepthSpriteSet::XDepthSpriteSet() = default;
// The references and arrays go with their members.
XDepthSpriteSet::~XDepthSpriteSet() = default;

void XDepthSpriteSet::SetDepthImage(XImage* value) { m_DepthImage = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XDepthSpriteSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XDepthSpriteSet, FrameNumber, 0, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  // Unlike the numeric fields, this record names the class of the object referred to, and its
  // descriptor below is the container-reference kind.
  XS_REF_FIELD(XDepthSpriteSet, XImage, DepthImage, 1, nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XDepthSpriteSet, Position, 2, XMath::XCoord3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XDepthSpriteSet, Rotation, 3, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XDepthSpriteSet, Size, 4, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XDepthSpriteSet, Color, 5, XMath::XColor4ubTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XDepthSpriteSet, Enable, 6, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_FIELD(XDepthSpriteSet, uint32_t, CurrentVBStride, 7, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XDepthSpriteSet, uint32_t, IndexAPIHandle, 8, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XDepthSpriteSet, uint32_t, CurrentMaxSpriteCount, 9, XBase::Uint32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XS_FIELD(XDepthSpriteSet, uint8_t, RenderHints, 10, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each descriptor type has to match the type info in its record, and the calls follow the
  // indices 0 to 10. A new field needs a member, a record and a Create call at the same position
  // in both lists.
  XMFUint8Descriptor::Create(cls, &k_FrameNumber);
  XSFCtrDescriptor::Create(cls, &k_DepthImage);
  XMFCoord3fDescriptor::Create(cls, &k_Position);
  XMFFloat32Descriptor::Create(cls, &k_Rotation);
  XMFVector3fDescriptor::Create(cls, &k_Size);
  XMFColor4ubDescriptor::Create(cls, &k_Color);
  XMFUint8Descriptor::Create(cls, &k_Enable);
  XSFUint32Descriptor::Create(cls, &k_CurrentVBStride);
  XSFUint32Descriptor::Create(cls, &k_IndexAPIHandle);
  XSFUint32Descriptor::Create(cls, &k_CurrentMaxSpriteCount);
  XSFUint8Descriptor::Create(cls, &k_RenderHints);
  return XContainerClass::Initialize(cls);
}
