// The camera of a scene: a view from an eye point, a target and an up vector (or from a scene
// camera node of a graph), and a projection from a frustum. It also maps points between world
// and screen. Matrices are 4x4 floats stored as GL loads them: with points as row vectors
// multiplied on the left, the layout is row by row (the translation in the fourth row).
#pragma once
#include <cstdint>

#include "XBase/ZelObject.h"
#include "XMath/XMatrix4.h"
#include "XMath/XMatrix43.h"
#include "XMath/XValueTypes.h"
#include "XS/XSIds.h"

class IXScene;
class XSceneCamera;

// The frustum record. For a perspective camera left, right, bottom and top are the extents of
// the view at distance 1 from the eye.
struct XCameraFrustum {
  float left;
  float right;
  float bottom;
  float top;
  float nearPlane;
  float farPlane;
  bool orthographic;
};

class IXCamera : public IXTypedObject {
 public:
  virtual ZelResult CameraReserved() = 0;
  // Rebuilt from position, target and up first when any of them changed.
  virtual const XMatrix4* GetViewMatrix() = 0;
  virtual const XMatrix4* GetInverseViewMatrix() = 0;
  virtual ZelResult SetViewMatrix(const XMatrix4* view) = 0;
  virtual const XMatrix4* GetProjectionMatrix() = 0;
  // The affine inverse of the projection's upper 3x3 and translation.
  virtual const XMatrix43* GetInverseProjectionMatrix() = 0;
  virtual const XCameraFrustum* GetFrustum() = 0;
  // Copies the record and rebuilds the projection. A frustum without extent (left = right,
  // bottom = top or near = far) is refused with 0x80000003 and nothing changes.
  virtual ZelResult SetFrustum(const XCameraFrustum* frustum) = 0;
  virtual ZelResult SetPosition(const XVector3* position) = 0;
  virtual ZelResult SetTarget(const XVector3* target) = 0;
  virtual ZelResult SetUpVector(const XVector3* up) = 0;
  virtual const XVector3* GetPosition() = 0;
  virtual const XVector3* GetTarget() = 0;
  virtual const XVector3* GetUpVector() = 0;
  // A perspective frustum from the node's aperture (inches) and focal length (millimetres),
  // and the view as the inverse of the node's world transform that the scene keeps under key
  // (kept as it is when the scene has no such camera or the transform cannot be inverted).
  // A focal length that is not positive is refused with 0x80000003 and nothing changes.
  virtual ZelResult SetFromSceneCamera(XSceneCamera* node, uint64_t key, IXScene* scene) = 0;
  // The inverse of WorldToScreen; 0x80000008 when view and projection cannot be inverted or the
  // point maps to infinity.
  virtual ZelResult ScreenToWorld(const XVector3* in, XVector3* out) = 0;
  // The point through the view and the projection (full 4x4 matrices), divided by w;
  // 0x80000008 (out untouched) for a point in the eye plane, where w is 0.
  virtual ZelResult WorldToScreen(const XVector3* in, XVector3* out) = 0;
};

class XCamera : public ZelObject<IXCamera, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XCamera)
  ZEL_DECLARE_CLASS(XCamera, ZelClass)

 public:
  XCamera() = default;
  ~XCamera() override = default;

  ZelResult CameraReserved() override { return ZEL_OK; }
  const XMatrix4* GetViewMatrix() override;
  const XMatrix4* GetInverseViewMatrix() override;
  ZelResult SetViewMatrix(const XMatrix4* view) override;
  const XMatrix4* GetProjectionMatrix() override { return &m_Projection; }
  const XMatrix43* GetInverseProjectionMatrix() override;
  const XCameraFrustum* GetFrustum() override { return &m_Frustum; }
  ZelResult SetFrustum(const XCameraFrustum* frustum) override;
  ZelResult SetPosition(const XVector3* position) override;
  ZelResult SetTarget(const XVector3* target) override;
  ZelResult SetUpVector(const XVector3* up) override;
  const XVector3* GetPosition() override { return &m_Position; }
  const XVector3* GetTarget() override { return &m_Target; }
  const XVector3* GetUpVector() override { return &m_Up; }
  ZelResult SetFromSceneCamera(XSceneCamera* node, uint64_t key, IXScene* scene) override;
  ZelResult ScreenToWorld(const XVector3* in, XVector3* out) override;
  ZelResult WorldToScreen(const XVector3* in, XVector3* out) override;

 private:
  ZelResult SetVector(XVector3& field, const XVector3* value);
  void RebuildView();
  void RebuildProjection();

  XMatrix4 m_View = XMatrix4::Identity;
  XMatrix4 m_InverseView = XMatrix4::Identity;
  XMatrix4 m_Projection = XMatrix4::Identity;  // until a frustum is set
  XMatrix43 m_InverseProjection = XMatrix43::Identity;
  XCameraFrustum m_Frustum = {-1.0f, -1.0f, -1.0f, -1.0f, 1.0f, 300.0f, false};
  XVector3 m_Position = {0.0f, 0.0f, 0.0f};
  XVector3 m_Target = {0.0f, 0.0f, -1.0f};  // the camera looks along -z
  XVector3 m_Up = {0.0f, 1.0f, 0.0f};
  bool m_ViewDirty = true;
  bool m_InverseViewDirty = true;
  bool m_InverseProjectionDirty = true;
};
