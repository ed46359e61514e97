/*
 * Registers the paper clip library as a container class of the engine, so that it can be made by
 * class and its fields reached through descriptors. The class object ties together the record, the
 * XNode base, the factory and InitClass, which describes the eleven fields the library adds. At
 * run time the nodes and clips are fetched by index through two checked getters.
 */
#include "XSAnim/XPaperClipLibrary.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSimpleShader.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperNode.h"
#include "XSAnim/XSAnimIds.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XPaperClipLibrary, "XPaperClipLibrary", CLSID_XPaperClipLibrary, &g_XSAnimUnit, 0);
XContainerClass XPaperClipLibrary::s_Class(&s_XPaperClipLibrary_Record, XNode::StaticClass(),
                                           &ZelFactory<XPaperClipLibrary>, kZelCategoryContainer,
                                           &XPaperClipLibrary::InitClass);

XPaperClipLibrary::XPaperClipLibrary() = default;
// The references and arrays go with their members.
XPaperClipLibrary::~XPaperClipLibrary() = default;

void XPaperClipLibrary::SetShader(XSimpleShader* value) { m_Shader = value; }

// The bound is the array's own count, not the NumNodes field: with NumNodes 5 and three elements,
// index 3 gives null. Callers must test the result even for an index below NumNodes.
XPaperNode* XPaperClipLibrary::GetNode(uint32_t index) const {
  return index < m_PaperNodes.GetCount() ? XSCast<XPaperNode>(m_PaperNodes[index]) : nullptr;
}

XPaperClip* XPaperClipLibrary::GetClip(uint32_t index) const {
  return index < m_PaperClips.GetCount() ? XSCast<XPaperClip>(m_PaperClips[index]) : nullptr;
}

// The descriptors in field order (after XNode's Bounds, BoundMode and Name): archives visit the
// fields in this order.
ZelResult XPaperClipLibrary::InitClass(ZelClass* zcls) {
  // The records are static because the descriptors are created from their addresses. Name is
  // spelled out by hand, since its member and accessors are called LibraryName.
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<const XString&> k_Name = {
      {"Name", XCTR_FIELD_OFFSET(XPaperClipLibrary, m_LibraryName), 0, kXFieldStandard,
       XBase::StringTypeInfo::Instance(), nullptr, nullptr},
      XCTR_GETTER(XPaperClipLibrary, GetLibraryName, const XString&),
      XCTR_SETTER(XPaperClipLibrary, SetLibraryName, const XString&),
      0};
  XS_REF_FIELD(XPaperClipLibrary, XSimpleShader, Shader, 1, nullptr, kXFieldStandard);
  XS_FIELD(XPaperClipLibrary, uint32_t, Axis, 2, XBase::EnumTypeInfo::Instance(), &g_PaperAxisEnum, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XPaperClipLibrary, uint32_t, Status, 3, XBase::EnumTypeInfo::Instance(), &g_PaperClipLibraryStatusEnum,
           nullptr, kXFieldStandard, 0);
  // The three counts are plain stored values; changing the arrays does not change them.
  XS_FIELD(XPaperClipLibrary, uint32_t, NumNodes, 4, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XPaperClipLibrary, uint32_t, NumTexFrames, 5, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XPaperClipLibrary, uint32_t, NumPaperClips, 6, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  // The default repeats the member's initial value in the header, so the two must change together.
  XS_FIELD(XPaperClipLibrary, float, FrameTimeLength, 7, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(0.0f));
  XS_ARRAY_FIELD(XPaperClipLibrary, FrameUVs, 8, XMath::XCoord4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_REF_ARRAY_FIELD(XPaperClipLibrary, XPaperNode, PaperNodes, 9, nullptr, kXFieldStandard);
  XS_REF_ARRAY_FIELD(XPaperClipLibrary, XPaperClip, PaperClips, 10, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // A new field needs both a record and a Create call, of the descriptor kind that fits its type
  // and in the place its index gives.
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFCtrDescriptor::Create(cls, &k_Shader);
  XSFEnumDescriptor::Create(cls, &k_Axis);
  XSFEnumDescriptor::Create(cls, &k_Status);
  XSFUint32Descriptor::Create(cls, &k_NumNodes);
  XSFUint32Descriptor::Create(cls, &k_NumTexFrames);
  XSFUint32Descriptor::Create(cls, &k_NumPaperClips);
  XSFFloat32Descriptor::Create(cls, &k_FrameTimeLength);
  XMFCoord4fDescriptor::Create(cls, &k_FrameUVs);
  XMFCtrDescriptor::Create(cls, &k_PaperNodes);
  XMFCtrDescriptor::Create(cls, &k_PaperClips);
  return XContainerClass::Initialize(cls);
}
