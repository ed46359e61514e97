// 16-bit fixed-point coordinates: coordinate = stored integer / 2^FractionalBits.
// One unsigned scale for all three axes.
#pragma once
#include "XS/XCoord3sSet.h"

class XCoord3sSet_1uScale : public XCoord3sSet {
  ZEL_DECLARE_CLASS(XCoord3sSet_1uScale, XContainerClass)

 public:
  uint8_t GetFractionalBits() const { return m_FractionalBits; }
  void SetFractionalBits(uint8_t value) { m_FractionalBits = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint8_t m_FractionalBits = 0;
};
