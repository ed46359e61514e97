// 16-bit coordinates scaled per axis: coordinate = stored integer x Scale component / 32768
// (x, y, z use Scale.x, .y, .z; w takes no part).
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XCoord3sSet.h"

class XCoord3sSet_4fScale : public XCoord3sSet {
  ZEL_DECLARE_CLASS(XCoord3sSet_4fScale, XContainerClass)

 public:
  const XCoord4f* GetScale() const { return &m_Scale; }
  void SetScale(const XCoord4f* value) {
    if (value) m_Scale = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XCoord4f m_Scale{0.0f, 0.0f, 0.0f, 0.0f};
};
