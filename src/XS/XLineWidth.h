// The width of lines, in pixels.
#pragma once
#include "XS/XAttribute.h"

class XLineWidth : public XAttribute {
  ZEL_DECLARE_CLASS(XLineWidth, XContainerClass)

 public:
  float GetLineWidth() const { return m_LineWidth; }
  // Stores the width as given and marks the attribute changed on every call, even when the width
  // is the same.
  void SetLineWidth(float value) {
    m_LineWidth = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_LineWidth = 1.0f;  // pixels
};
