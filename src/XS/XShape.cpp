/*
 * Registers the shape node with the XS unit and describes its five fields: flags, shader,
 * geometry, sort key and parameter chunks. The shader and geometry are single references, the
 * parameters an array of references, and each kind has its own record macro and descriptor class.
 */
#include "XS/XShape.h"

#include "XS/XGeometry.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XShader.h"

ZEL_CLASS_RECORD(XShape, "XShape", CLSID_XShape, &g_XSUnit, 3);
XContainerClass XShape::s_Class(&s_XShape_Record, XNode::StaticClass(), &ZelFactory<XShape>,
                                kZelCategoryContainer, &XShape::InitClass);

XShape::XShape() = default;
// The references and arrays go with their members.
XShape::~XShape() = default;

void XShape::SetShader(XShader* value) { m_Shader = value; }

void XShape::SetGeometry(XGeometry* value) { m_Geometry = value; }

// The descriptors in field order: archives visit the fields in this order.
ZelResult XShape::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XShape, uint32_t, Flags, 0, XBase::Uint32TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_REF_FIELD(XShape, XShader, Shader, 1, nullptr, kXFieldStandard);
  XS_REF_FIELD(XShape, XGeometry, Geometry, 2, nullptr, kXFieldStandard);
  XS_FIELD(XShape, uint32_t, SortKey, 3, XBase::Uint32TypeInfo::Instance(), nullptr, g_XSSchemaFromVersion2,
           kXFieldStandard, 0);
  // This field and SortKey name a schema condition, from version 3 and from version 2, while the
  // first three pass none. A field added for a later schema needs a condition of its own and a
  // place after these.
  XS_REF_ARRAY_FIELD(XShape, XParameterChunk, Parameters, 4, g_XSSchemaFromVersion3, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint32Descriptor::Create(cls, &k_Flags);
  XSFCtrDescriptor::Create(cls, &k_Shader);
  XSFCtrDescriptor::Create(cls, &k_Geometry);
  XSFUint32Descriptor::Create(cls, &k_SortKey);
  XMFCtrDescriptor::Create(cls, &k_Parameters);
  return XContainerClass::Initialize(cls);
}
