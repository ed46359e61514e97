// The placement values of XTexturePlacement2D carried per shape, in the shape's Parameters.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XParameterChunk.h"

class XTexturePlacement2DParameters : public XParameterChunk {
  ZEL_DECLARE_CLASS(XTexturePlacement2DParameters, XContainerClass)

 public:
  // The setters mark the object changed.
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

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector2f m_Offset{0.0f, 0.0f};
  XVector2f m_RepeatUV{1.0f, 1.0f};
  float m_RotateUV = 0.0f;
};
