// One joint of a skeleton: its pose in the space of the skin's model, and the matrix the
// cull/sort step writes for skinning (the pose times the matrix in force at the bone).
#pragma once
#include "XMath/XMatrix4.h"
#include "XS/XInteriorNode.h"

class XBone : public XInteriorNode {
  ZEL_DECLARE_CLASS(XBone, XContainerClass)

 public:
  const XMatrix4* GetPoseMatrix() const { return &m_PoseMatrix; }
  void SetPoseMatrix(const XMatrix4* value) {
    if (value) m_PoseMatrix = *value;
  }
  const XMatrix4* GetTransform() const { return &m_Transform; }
  void SetTransform(const XMatrix4* value) {
    if (value) m_Transform = *value;
  }
  bool GetAffine() const { return m_Affine; }
  void SetAffine(bool value) { m_Affine = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XMatrix4 m_PoseMatrix = XMatrix4::Identity;
  XMatrix4 m_Transform = XMatrix4::Identity;
  bool m_Affine = false;  // stored and archived
};
