/*
 * Registers the 2-D texture placement and turns its offset, repeat and rotation into the matrix
 * inherited from XTextureMatrix. The setters store a value and mark the object changed; the matrix
 * stays stale until UpdateMatrix is called, which rebuilds it and clears the mark.
 */
#include "XS/XTexturePlacement2D.h"

#include <cmath>

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XTexturePlacement2D, "XTexturePlacement2D", CLSID_XTexturePlacement2D, &g_XSUnit, 0);
XContainerClass XTexturePlacement2D::s_Class(&s_XTexturePlacement2D_Record, XTextureMatrix::StaticClass(),
                                             &ZelFactory<XTexturePlacement2D>, kZelCategoryContainer,
                                             &XTexturePlacement2D::InitClass);

ZelResult XTexturePlacement2D::UpdateMatrix() {
  if (!IsChanged()) return ZEL_S_FALSE;
  // S(su, sv, 0) . T(offset) . T(-0.5, -0.5) . R(-r) . T(0.5, 0.5) with row vectors, in double
  // precision and stored as floats.
  const double r = m_RotateUV;
  // With r = pi/2, no offset and repeat 1, c is 0 and s is 1 up to rounding: the u row starts 0,
  // 1, the v row -1, 0 and the last row 1, 0. So (0, 0) maps to (1, 0), and the centre (0.5, 0.5)
  // stays put.
  const double c = std::cos(r), s = std::sin(r);
  const double su = m_RepeatUV.x, sv = m_RepeatUV.y;
  // Merges the offset with the move of the centre to the origin: an offset of 0.25 gives -0.25.
  // The 0.5 added in the last row moves the centre back.
  const double tx = static_cast<double>(m_Offset.x) - 0.5, ty = static_cast<double>(m_Offset.y) - 0.5;
  auto f = [](double v) { return static_cast<float>(v); };
  m_Matrix = {f(su * c),
              f(su * s),
              0.0f,
              0.0f,  // u row
              f(-sv * s),
              f(sv * c),
              0.0f,
              0.0f,  // v row
              0.0f,
              0.0f,
              0.0f,
              0.0f,  // the third coordinate is dropped
              f(tx * c - ty * s + 0.5),
              f(tx * s + ty * c + 0.5),
              0.0f,
              1.0f};
  // Without this, each later call would rebuild the same matrix and report ZEL_OK instead of
  // ZEL_S_FALSE.
  SetChanged(false);
  return ZEL_OK;
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XTexturePlacement2D::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_VALUE_FIELD(XTexturePlacement2D, Offset, 0, XMath::XVector2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_VALUE_FIELD(XTexturePlacement2D, RepeatUV, 1, XMath::XVector2fTypeInfo::Instance(), nullptr,
                 kXFieldStandard);
  XS_FIELD(XTexturePlacement2D, float, RotateUV, 2, XBase::Float32TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  // A repeat of 0 would collapse the coordinates to one point, so the neutral value is 1 and needs
  // a default of its own. Offset and RotateUV are neutral at 0.
  static const XVector2f k_RepeatUVDefault = {1.0f, 1.0f};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFVector2fDescriptor::Create(cls, &k_Offset);
  XSFVector2fDescriptor::Create(cls, &k_RepeatUV)->SetDefault(&k_RepeatUVDefault);
  XSFFloat32Descriptor::Create(cls, &k_RotateUV);
  return XContainerClass::Initialize(cls);
}
