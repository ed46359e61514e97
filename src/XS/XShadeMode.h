// The shading model.
#pragma once
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

// Keeps the shading model as a plain 32-bit value, the type its field record names, converts it to
// the enum on reading and marks the attribute changed on every write.
class XShadeMode : public XAttribute {
  ZEL_DECLARE_CLASS(XShadeMode, XContainerClass)

 public:
  ShadeMode GetShadeMode() const { return static_cast<ShadeMode>(m_ShadeMode); }
  void SetShadeMode(ShadeMode value) {
    m_ShadeMode = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_ShadeMode = kShadeModeSmooth;
};
