// The draw mask bits of a surface.
#pragma once
#include "XS/XAttribute.h"

class XDrawMask : public XAttribute {
  ZEL_DECLARE_CLASS(XDrawMask, XContainerClass)

 public:
  uint32_t GetMask() const { return m_Mask; }
  void SetMask(uint32_t value) {
    m_Mask = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Mask = 0;
};
