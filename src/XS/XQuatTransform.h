// A matrix core that also stores a rotation quaternion. Nothing rebuilds the matrix from it:
// actions treat the node as the matrix it stores.
#pragma once
#include "XMath/XQuat.h"
#include "XS/XMatrix.h"

class XQuatTransform : public XMatrix {
  ZEL_DECLARE_CLASS(XQuatTransform, XContainerClass)

 public:
  const XQuat* GetQuat() const { return &m_Quat; }
  void SetQuat(const XQuat* value) {
    if (value) m_Quat = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XQuat m_Quat{0.0f, 0.0f, 1.0f, 0.0f};  // (0, 0, 1, 0) from construction, not the identity
};
