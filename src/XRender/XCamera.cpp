/*
 * Registers the camera class with the object system and implements its setters, which overwrite
 * the stored values whole and answer ZEL_OK. Nothing is checked or normalised: an up vector of (0,
 * 2, 0) reads back as (0, 2, 0).
 */
#include "XRender/XCamera.h"

#include "XRender/XRenderIds.h"
#include "XRender/XRenderUnit.h"

ZEL_CLASS_RECORD(XCamera, "XCamera", CLSID_XCamera, &g_XRenderUnit, 0);
ZelClass XCamera::s_Class(&s_XCamera_Record, nullptr, &ZelFactory<XCamera>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XCamera)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
void Store(float* v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}
}  // namespace

ZelResult XCamera::SetPosition(float x, float y, float z) {
  Store(m_Position, x, y, z);
  return ZEL_OK;
}
ZelResult XCamera::SetTarget(float x, float y, float z) {
  Store(m_Target, x, y, z);
  return ZEL_OK;
}
ZelResult XCamera::SetUp(float x, float y, float z) {
  Store(m_Up, x, y, z);
  return ZEL_OK;
}
ZelResult XCamera::SetProjection(const XCameraProjection& projection) {
  m_Projection = projection;
  return ZEL_OK;
}
