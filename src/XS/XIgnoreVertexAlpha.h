// Whether the alpha of the vertex colours is ignored.
#pragma once
#include "XS/XAttribute.h"

class XIgnoreVertexAlpha : public XAttribute {
  ZEL_DECLARE_CLASS(XIgnoreVertexAlpha, XContainerClass)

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
