/*
 * Registers a geometry class that mixes two kinds of fields: six per-sprite arrays and four single
 * values. InitClass numbers the records 0 to 9, creates the descriptors in the same order and then
 * runs the common container initialisation. The arrays carry the sprites themselves, while the
 * single values are flagged as not streamed.
 */
#include "XS/XSpriteSet.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XSpriteSet, "XSpriteSet", CLSID_XSpriteSet, &g_XSUnit, 0);
XContainerClass XSpriteSet::s_Class(&s_XSpriteSet_Record, XGeometry::StaticClass(), &ZelFactory<XSpriteSet>,
                                    kZelCategoryContainer, &XSpriteSet::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XSpriteSet::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XSpriteSet, FrameNumber, 0, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSpriteSet, Position, 1, XMath::XCoord3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSpriteSet, Rotation, 2, XBase::Float32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSpriteSet, Size, 3, XMath::XVector2fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSpriteSet, Color, 4, XMath::XColor4ubTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XSpriteSet, Enable, 5, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  // From here on the fields are single values, not arrays, and kXFieldNotStreamed sets them apart
  // from the sprite data above.
  XS_FIELD(XSpriteSet, uint32_t, CurrentVBStride, 6, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard | kXFieldNotStreamed, 0);
  XS_FIELD(XSpriteSet, uint32_t, IndexAPIHandle, 7, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard | kXFieldNotStreamed, 0);
  XS_FIELD(XSpriteSet, uint32_t, CurrentMaxSpriteCount, 8, XBase::Uint32TypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard | kXFieldNotStreamed, 0);
  XS_FIELD(XSpriteSet, uint8_t, RenderHints, 9, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard | kXFieldNotStreamed, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Array fields take the XMF descriptors and single values the XSF ones below; the element type
  // must match the type info in the record. m_ChangedMark has neither record nor descriptor, so
  // code that works through descriptors does not see it.
  XMFUint8Descriptor::Create(cls, &k_FrameNumber);
  XMFCoord3fDescriptor::Create(cls, &k_Position);
  XMFFloat32Descriptor::Create(cls, &k_Rotation);
  XMFVector2fDescriptor::Create(cls, &k_Size);
  XMFColor4ubDescriptor::Create(cls, &k_Color);
  XMFUint8Descriptor::Create(cls, &k_Enable);
  // Records 6 to 9 follow the arrays, so a new field must keep its record number and its place
  // among these calls in step.
  XSFUint32Descriptor::Create(cls, &k_CurrentVBStride);
  XSFUint32Descriptor::Create(cls, &k_IndexAPIHandle);
  XSFUint32Descriptor::Create(cls, &k_CurrentMaxSpriteCount);
  XSFUint8Descriptor::Create(cls, &k_RenderHints);
  return XContainerClass::Initialize(cls);
}
