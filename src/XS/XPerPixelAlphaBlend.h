// Whether fragments are blended by their own alpha.
#pragma once
#include "XS/XAttribute.h"

class XPerPixelAlphaBlend : public XAttribute {
  ZEL_DECLARE_CLASS(XPerPixelAlphaBlend, XContainerClass)

 public:
  bool GetEnable() const { return m_Enable; }
  void SetEnable(bool value) {
    m_Enable = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_Enable = false;
};
