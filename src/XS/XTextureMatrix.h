// A texture-coordinate generator that transforms the coordinates by a 4x4 matrix (row vectors,
// the translation in the last row: the memory order the texture matrix is loaded from).
#pragma once
#include "XMath/XMatrix4.h"
#include "XS/XTextureGen.h"

class XTextureMatrix : public XTextureGen {
  ZEL_DECLARE_CLASS(XTextureMatrix, XContainerClass)

 public:
  const XMatrix4* GetMatrix() const { return &m_Matrix; }
  // Copies the 16 floats.
  void SetMatrix(const XMatrix4* value) {
    if (value) m_Matrix = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 protected:
  XMatrix4 m_Matrix = XMatrix4::Identity;
};
