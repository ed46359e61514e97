// Fixed-point normals: component = stored integer / 2^FractionalBits.
// One unsigned scale for all three components.
#pragma once
#include "XS/XNormal3sSet.h"

class XNormal3sSet_1uScale : public XNormal3sSet {
  ZEL_DECLARE_CLASS(XNormal3sSet_1uScale, XContainerClass)

 public:
  uint8_t GetFractionalBits() const { return m_FractionalBits; }
  void SetFractionalBits(uint8_t value) { m_FractionalBits = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint8_t m_FractionalBits = 0;
};
