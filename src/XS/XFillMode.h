// How polygons are filled.
#pragma once
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

class XFillMode : public XAttribute {
  ZEL_DECLARE_CLASS(XFillMode, XContainerClass)

 public:
  FillMode GetFillMode() const { return static_cast<FillMode>(m_FillMode); }
  // Marks the attribute as changed on every call, even when the new value equals the old one.
  void SetFillMode(FillMode value) {
    m_FillMode = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  // Held as uint32_t to match the field record.
  uint32_t m_FillMode = kFillModeSolid;
};
