/*
 * Sets up the run-time class object of XPaperNode and describes its four fields to the container
 * system. InitClass pairs a static record for each field with a descriptor made on the class, so
 * that generic code can reach the name, the frame number and the two arrays without knowing the
 * C++ type.
 */
#include "XSAnim/XPaperNode.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XPaperNode, "XPaperNode", CLSID_XPaperNode, &g_XSAnimUnit, 0);
XContainerClass XPaperNode::s_Class(&s_XPaperNode_Record, XContainer::StaticClass(), &ZelFactory<XPaperNode>,
                                    kZelCategoryContainer, &XPaperNode::InitClass);

// The descriptors in field order: archives visit the fields in this order.
ZelResult XPaperNode::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XPaperNode, const XString&, Name, 0, XBase::StringTypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XPaperNode, uint8_t, TextureFrameID, 1, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_ARRAY_FIELD(XPaperNode, Positions, 2, XMath::XVector3fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XPaperNode, UVs, 3, XMath::XCoord2fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The calls follow the indices 0 to 3 in the records above. A new field needs both a record and
  // a descriptor, at the same place in both orders.
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFUint8Descriptor::Create(cls, &k_TextureFrameID);
  XMFVector3fDescriptor::Create(cls, &k_Positions);
  XMFCoord2fDescriptor::Create(cls, &k_UVs);
  // The container's own initialisation comes last, when the class already has its four
  // descriptors, and its result becomes the result of InitClass.
  return XContainerClass::Initialize(cls);
}
