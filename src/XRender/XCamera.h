// The camera a scene is drawn through: position, target, up vector and projection.
// Headless stand-in: it stores what it is given and draws nothing.
#pragma once
#include <cstdint>

#include "XBase/ZelClass.h"

struct XCameraProjection {
  float left;
  float right;
  float bottom;
  float top;
  float nearPlane;
  float farPlane;
  uint8_t orthographic;
};

class XCamera : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XCamera)
  ZEL_DECLARE_CLASS(XCamera, ZelClass)

 public:
  XCamera() = default;

  virtual ZelResult SetPosition(float x, float y, float z);
  virtual ZelResult SetTarget(float x, float y, float z);
  virtual ZelResult SetUp(float x, float y, float z);
  virtual ZelResult SetProjection(const XCameraProjection& projection);
  // Three floats.
  const float* GetPosition() const { return m_Position; }
  const float* GetTarget() const { return m_Target; }
  const float* GetUp() const { return m_Up; }
  const XCameraProjection& GetProjection() const { return m_Projection; }

 private:
  float m_Position[3] = {0, 0, 0};
  float m_Target[3] = {0, 0, 0};
  float m_Up[3] = {0, 1, 0};
  XCameraProjection m_Projection = {-1, 1, -1, 1, 1, 1000, 0};
};
