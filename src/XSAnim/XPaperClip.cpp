/*
 * Registers the cut-out clip's container class with its eight fields and works out the scale for
 * storing a clip's translations. The two meet in TranslationScale: the packed values are divided
 * by it when a frame is read, so it has to be the scale they were packed with.
 */
#include "XSAnim/XPaperClip.h"

#include <cmath>

#include "XS/XSFieldRecords.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XPaperClip, "XPaperClip", CLSID_XPaperClip, &g_XSAnimUnit, 2);
XContainerClass XPaperClip::s_Class(&s_XPaperClip_Record, XContainer::StaticClass(), &ZelFactory<XPaperClip>,
                                    kZelCategoryContainer, &XPaperClip::InitClass);

float PaperTranslationScaleFor(float largestTranslation) {
  // The sign is dropped, so -300 gets the same scale as 300.
  const float largest = std::fabs(largestTranslation);
  // For 300 units, 300 * 128 = 38400 is too large, and one halving gives 64, as 300 * 64 = 19200
  // fits. A value of 0 keeps 128. The negated test also holds for NaN, so the count of 23 is what
  // ends the loop then.
  float scale = kPaperFixedPointScale;
  // Halving down to 2^-16 reaches past any float a caller can hand over (up to 2^31 units).
  for (int i = 0; i < 23 && !(largest * scale < 32767.0f); ++i) scale *= 0.5f;
  return scale;
}

// Class version 2 adds TranslationScale: data of version 0 reads with 128.
// The descriptors in field order: archives visit the fields in this order.
ZelResult XPaperClip::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XPaperClip, const XString&, Name, 0, XBase::StringTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XPaperClip, uint32_t, NumFrames, 1, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard, 0);
  XS_ARRAY_FIELD(XPaperClip, ActiveNodeElements, 2, XBase::Uint32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XPaperClip, NodeOffsets, 3, XBase::Uint32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_FIELD(XPaperClip, uint32_t, FrameNodeSize, 4, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_ARRAY_FIELD(XPaperClip, NodeOrder, 5, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XPaperClip, FrameData, 6, XBase::Int16TypeInfo::Instance(), nullptr, kXFieldStandard);
  // The default has to stay the scale that older clips were packed with: a different one would
  // shift their nodes, since readers divide by it.
  XS_FIELD(XPaperClip, float, TranslationScale, 7, XBase::Float32TypeInfo::Instance(), nullptr, g_XSSchemaFromVersion2,
           kXFieldStandard, XFieldDefault(kPaperFixedPointScale));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Single values take XSF descriptors and arrays XMF ones, in the order of the record indices 0
  // to 7.
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFUint32Descriptor::Create(cls, &k_NumFrames);
  XMFUint32Descriptor::Create(cls, &k_ActiveNodeElements);
  XMFUint32Descriptor::Create(cls, &k_NodeOffsets);
  XSFUint32Descriptor::Create(cls, &k_FrameNodeSize);
  XMFUint8Descriptor::Create(cls, &k_NodeOrder);
  XMFInt16Descriptor::Create(cls, &k_FrameData);
  XSFFloat32Descriptor::Create(cls, &k_TranslationScale);
  return XContainerClass::Initialize(cls);
}
