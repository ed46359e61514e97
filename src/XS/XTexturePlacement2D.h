// A texture matrix kept consistent with a 2-D placement: coordinates scaled by the repeat,
// moved by the offset and rotated about the texture centre (0.5, 0.5).
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XTextureMatrix.h"

class XTexturePlacement2D : public XTextureMatrix {
  ZEL_DECLARE_CLASS(XTexturePlacement2D, XContainerClass)

 public:
  // The placement setters mark the object changed; the matrix is rebuilt by UpdateMatrix.
  const XVector2f* GetOffset() const { return &m_Offset; }
  void SetOffset(const XVector2f* value) {
    if (value) m_Offset = *value;
    SetChanged(true);
  }
  const XVector2f* GetRepeatUV() const { return &m_RepeatUV; }
  void SetRepeatUV(const XVector2f* value) {
    if (value) m_RepeatUV = *value;
    SetChanged(true);
  }
  float GetRotateUV() const { return m_RotateUV; }
  void SetRotateUV(float value) {
    m_RotateUV = value;
    SetChanged(true);
  }

  // When the object is marked changed: rebuilds Matrix from the placement so that (u, v) maps
  // to (x cos r - y sin r + 0.5, x sin r + y cos r + 0.5) with x = u su + ou - 0.5 and
  // y = v sv + ov - 0.5 (the third coordinate is dropped), clears the mark and returns 0.
  // Unmarked: 1, nothing done.
  ZelResult UpdateMatrix();

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector2f m_Offset{0.0f, 0.0f};    // added after the repeat scale
  XVector2f m_RepeatUV{1.0f, 1.0f};  // scale of u and v
  float m_RotateUV = 0.0f;           // radians, about the texture centre
};
