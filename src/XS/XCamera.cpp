/*
 * Keeps a camera's view and projection and converts points between world space and normalised
 * device coordinates. Setting the position, target or up vector only marks the view dirty, and it
 * is rebuilt when next read; a new frustum rebuilds the projection at once. A view set directly or
 * taken from a scene camera stays until one of the vectors is set again. Points are row vectors,
 * so view * projection applies the view first.
 */
#include "XS/XCamera.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "XS/XSUnit.h"
#include "XS/XScene.h"
#include "XS/XSceneCamera.h"

ZEL_CLASS_RECORD(XCamera, "XCamera", CLSID_XCamera, &g_XSUnit, 0);
ZelClass XCamera::s_Class(&s_XCamera_Record, nullptr, &ZelFactory<XCamera>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XCamera)
ZEL_INTERFACE_ENTRY(IXCamera)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
constexpr float kMillimetresPerInch = 25.4f;

float Dot(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
XVector3 Cross(const XVector3& a, const XVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// v - axis * k
XVector3 Minus(const XVector3& v, const XVector3& axis, float k) {
  return {v.x - axis.x * k, v.y - axis.y * k, v.z - axis.z * k};
}
float Length(const XVector3& v) { return std::sqrt(Dot(v, v)); }
XVector3 Scaled(const XVector3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }

bool IsFinite(const XMatrix4& m) {
  float f[16];
  std::memcpy(f, &m, sizeof f);
  for (float v : f)
    if (!std::isfinite(v)) return false;
  return true;
}

// The inverse of a 4x4 matrix by Gauss-Jordan elimination in double precision with partial
// pivoting; false when it is singular. The engine's general inverse refuses determinants below
// 1e-5, which an orthographic projection over a screen in pixels already has.
bool Invert(const XMatrix4& m, XMatrix4& out) {
  double a[4][8];
  float f[16];
  std::memcpy(f, &m, sizeof f);
  // The left half is the matrix and the right half the identity. The row steps that turn the left
  // into the identity turn the right into the inverse.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? f[r * 4 + c] : (c - 4 == r ? 1.0 : 0.0);
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    // Taking the largest entry in the column as pivot keeps the rounding error down.
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // Written as a negation so that a NaN pivot is refused along with a zero one.
    if (!(std::fabs(a[pivot][c]) > 0.0)) return false;
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    const double inv = 1.0 / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Copied first, because the loop overwrites a[r][c] and the later columns still need the
      // factor.
      const double k0 = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= k0 * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) f[r * 4 + c] = static_cast<float>(a[r][c + 4]);
  std::memcpy(&out, f, sizeof f);
  // A result that is not finite counts as a failure, though out has been written by then.
  return IsFinite(out);
}

// (p, 1) * m, divided by w; false (out untouched) when w is 0 or the result is not finite.
bool Project(const XMatrix4& m, const XVector3& p, XVector3& out) {
  const float x = p.x * m.m11 + p.y * m.m21 + p.z * m.m31 + m.m41;
  const float y = p.x * m.m12 + p.y * m.m22 + p.z * m.m32 + m.m42;
  const float z = p.x * m.m13 + p.y * m.m23 + p.z * m.m33 + m.m43;
  const float w = p.x * m.m14 + p.y * m.m24 + p.z * m.m34 + m.m44;
  // Under the perspective projection w is -z in view space, so a point level with the eye gives 0.
  if (w == 0.0f) return false;
  const XVector3 r = {x / w, y / w, z / w};
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z)) return false;
  // Written only after everything is computed, so p and out may be the same vector.
  out = r;
  return true;
}
}  // namespace

ZelResult XCamera::SetVector(XVector3& field, const XVector3* value) {
  if (!value) return ZEL_E_POINTER;
  field = *value;
  m_ViewDirty = true;
  m_InverseViewDirty = true;
  return ZEL_OK;
}

ZelResult XCamera::SetPosition(const XVector3* position) { return SetVector(m_Position, position); }
ZelResult XCamera::SetTarget(const XVector3* target) { return SetVector(m_Target, target); }
ZelResult XCamera::SetUpVector(const XVector3* up) { return SetVector(m_Up, up); }

void XCamera::RebuildView() {
  // The camera looks along -Z.
  XVector3 z = Minus(m_Position, m_Target, 1.0f);
  const float zLength = Length(z);
  z = zLength > 0.0f ? Scaled(z, 1.0f / zLength) : XVector3{0.0f, 0.0f, 1.0f};  // eye on the target
  // The up vector made orthogonal to Z; along Z it falls back to +Y, then to +Z.
  XVector3 y = Minus(m_Up, z, Dot(z, m_Up));
  if (Length(y) < 1e-6f) y = Minus({0.0f, 1.0f, 0.0f}, z, z.y);
  // For an eye straight above its target with up +Y, z is (0, 1, 0). The up vector and the +Y
  // fallback both shrink to zero, and this one gives y = (0, 0, 1).
  if (Length(y) < 1e-6f) y = Minus({0.0f, 0.0f, 1.0f}, z, z.z);
  y = Scaled(y, 1.0f / Length(y));
  // Needs no scaling: y and z are perpendicular unit vectors, so their cross product has length 1.
  const XVector3 x = Cross(y, z);
  // Axis r's component c at [column c][row r]: the axes are the columns of the 3x3 part.
  m_View = {x.x, y.x, z.x, 0.0f,  //
            x.y, y.y, z.y, 0.0f,  //
            x.z, y.z, z.z, 0.0f,  //
            -Dot(x, m_Position), -Dot(y, m_Position), -Dot(z, m_Position), 1.0f};
  m_ViewDirty = false;
  m_InverseViewDirty = true;
}

const XMatrix4* XCamera::GetViewMatrix() {
  if (m_ViewDirty) RebuildView();
  return &m_View;
}

const XMatrix4* XCamera::GetInverseViewMatrix() {
  const XMatrix4& view = *GetViewMatrix();
  if (m_InverseViewDirty) {
    // A singular view (only SetViewMatrix can give one) keeps the last inverse.
    XMatrix4 inverse;
    if (inverse.Invert(view) >= 0) m_InverseView = inverse;
    // Cleared after a failed inversion too, so a singular view is not tried again on every call.
    m_InverseViewDirty = false;
  }
  return &m_InverseView;
}

ZelResult XCamera::SetViewMatrix(const XMatrix4* view) {
  if (!view) return ZEL_E_POINTER;
  m_View = *view;
  // Keeps the next read from rebuilding the view out of the vectors and losing this matrix.
  m_ViewDirty = false;
  m_InverseViewDirty = true;
  return ZEL_OK;
}

const XMatrix43* XCamera::GetInverseProjectionMatrix() {
  if (m_InverseProjectionDirty) {
    XMatrix43 affine;
    affine.FromMatrix4(m_Projection);
    XMatrix43 inverse;
    if (inverse.Invert(affine) >= 0) m_InverseProjection = inverse;
    m_InverseProjectionDirty = false;
  }
  return &m_InverseProjection;
}

ZelResult XCamera::SetFrustum(const XCameraFrustum* frustum) {
  if (!frustum) return ZEL_E_POINTER;
  const XCameraFrustum& f = *frustum;
  // A frustum without extent would divide by zero.
  if (!(f.right - f.left != 0.0f) || !(f.top - f.bottom != 0.0f) || !(f.farPlane - f.nearPlane != 0.0f))
    return ZEL_E_INVALIDARG;
  // Stored only after the checks, so a refused frustum leaves the old one and its projection in
  // force.
  m_Frustum = f;
  RebuildProjection();
  return ZEL_OK;
}

void XCamera::RebuildProjection() {
  const float l = m_Frustum.left, r = m_Frustum.right, b = m_Frustum.bottom, t = m_Frustum.top;
  const float n = m_Frustum.nearPlane, f = m_Frustum.farPlane;
  // Element [column][row] as GL loads it is m(column + 1)(row + 1) here.
  m_Projection = {};
  // There is no factor of the near distance, so in the perspective case the edges are measured at
  // distance 1 from the eye. With left -1 and right 1, a point at z = -5 meets the right edge at x
  // = 5.
  m_Projection.m11 = 2.0f / (r - l);
  m_Projection.m22 = 2.0f / (t - b);
  if (m_Frustum.orthographic) {
    // With left 0 and right 800, m11 is 0.0025 and m41 is -1, so x = 0 maps to -1 and x = 800 to
    // 1.
    m_Projection.m41 = -(r + l) / (r - l);
    m_Projection.m42 = -(t + b) / (t - b);
    m_Projection.m33 = -2.0f / (f - n);
    m_Projection.m43 = -(f + n) / (f - n);
    m_Projection.m44 = 1.0f;
  } else {
    m_Projection.m31 = (r + l) / (r - l);
    m_Projection.m32 = (t + b) / (t - b);
    m_Projection.m33 = -(f + n) / (f - n);
    // With near 1 and far 3, m33 is -2 and m43 is -3: z = -1 gives (2 - 3) / 1 = -1, and z = -3
    // gives (6 - 3) / 3 = 1.
    m_Projection.m43 = -2.0f * f * n / (f - n);
    m_Projection.m34 = -1.0f;
  }
  m_InverseProjectionDirty = true;
}

ZelResult XCamera::SetFromSceneCamera(XSceneCamera* node, uint64_t key, IXScene* scene) {
  if (!node) return ZEL_E_POINTER;
  const float focal = node->GetFocalLength();
  // The negated comparison also refuses NaN; the second test is there for infinity.
  if (!(focal > 0.0f) || !std::isfinite(focal)) return ZEL_E_INVALIDARG;
  const XVector2f& aperture = *node->GetAperture();
  // The aperture is in inches and the focal length in millimetres. The quotient is the half extent
  // at distance 1, as RebuildProjection expects: an aperture of 2 with a focal length of 25.4
  // gives 1.
  const float halfWidth = 0.5f * kMillimetresPerInch * aperture.x / focal;
  const float halfHeight = 0.5f * kMillimetresPerInch * aperture.y / focal;
  const XCameraFrustum frustum = {-halfWidth, halfWidth, -halfHeight, halfHeight,
                                  node->GetNearClip(), node->GetFarClip(), false};
  // Comes before the view is touched, so a refused clip range or aperture leaves the whole camera
  // unchanged.
  if (SetFrustum(&frustum) < 0) return ZEL_E_INVALIDARG;

  XMatrix43* world = nullptr;
  if (scene && scene->GetCameraTransform(node, key, &world) >= 0 && world) {
    const XMatrix4 full = {world->m11, world->m12, world->m13, 0.0f, world->m21, world->m22, world->m23, 0.0f,
                           world->m31, world->m32, world->m33, 0.0f, world->m41, world->m42, world->m43, 1.0f};
    // A transform without an inverse (a zero scale) keeps the view as it is.
    XMatrix4 view;
    // The world transform places the camera in the scene; its inverse takes world points into
    // camera space.
    if (view.InvertAffine(full) >= 0 && IsFinite(view)) m_View = view;
  }
  m_ViewDirty = false;
  m_InverseViewDirty = true;
  return ZEL_OK;
}

ZelResult XCamera::WorldToScreen(const XVector3* in, XVector3* out) {
  if (!in || !out) return ZEL_E_POINTER;
  XMatrix4 viewProjection;
  viewProjection.Multiply(*GetViewMatrix(), m_Projection);
  // No viewport size enters here: points inside the frustum come out between -1 and 1 on each
  // axis.
  return Project(viewProjection, *in, *out) ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XCamera::ScreenToWorld(const XVector3* in, XVector3* out) {
  if (!in || !out) return ZEL_E_POINTER;
  XMatrix4 viewProjection, inverse;
  viewProjection.Multiply(*GetViewMatrix(), m_Projection);
  if (!Invert(viewProjection, inverse)) return ZEL_E_FAIL;
  // Expects the coordinates that WorldToScreen gives, with z = -1 on the near plane and z = 1 on
  // the far plane.
  return Project(inverse, *in, *out) ? ZEL_OK : ZEL_E_FAIL;
}
