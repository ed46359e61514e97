// Whether drawing writes the depth buffer.
#pragma once
#include "XS/XAttribute.h"

class XZBufferWriteEnable : public XAttribute {
  ZEL_DECLARE_CLASS(XZBufferWriteEnable, XContainerClass)

 public:
  bool GetEnable() const { return m_Enable; }
  // Marks the attribute as changed on every call, even when the new value equals the old one.
  void SetEnable(bool value) {
    m_Enable = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_Enable = true;
};
