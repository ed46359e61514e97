// A display-list entry: the model-view matrix of the shapes that follow it, and the frustum
// planes the cull/sort step found them to cross.
#pragma once
#include "XCtr/XContainer.h"
#include "XMath/XMatrix4.h"

class XMatrixEntry : public XContainer {
  ZEL_DECLARE_CLASS(XMatrixEntry, XContainerClass)

 public:
  uint16_t GetFrustumIntersectionMask() const { return m_FrustumIntersectionMask; }
  void SetFrustumIntersectionMask(uint16_t value) { m_FrustumIntersectionMask = value; }
  const XMatrix4* GetMatrix() const { return &m_Matrix; }
  void SetMatrix(const XMatrix4* value) {
    if (value) m_Matrix = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint16_t m_FrustumIntersectionMask = 0;
  XMatrix4 m_Matrix = XMatrix4::Identity;
};
