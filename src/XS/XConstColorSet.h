// One colour (r, g, b, a floats) for every vertex of the geometry.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XColorSet.h"

class XConstColorSet : public XColorSet {
  ZEL_DECLARE_CLASS(XConstColorSet, XContainerClass)

 public:
  const XColor4f* GetColor() const { return &m_Color; }
  void SetColor(const XColor4f* value) {
    if (value) m_Color = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XColor4f m_Color{1.0f, 1.0f, 1.0f, 1.0f};  // opaque white
};
