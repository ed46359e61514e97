// An exported attribute with a boolean value.
// AttributeType stays as the data gives it.
#pragma once
#include "XS/XExportAttribute.h"

class XExportAttributeBool : public XExportAttribute {
  ZEL_DECLARE_CLASS(XExportAttributeBool, XContainerClass)

 public:
  bool GetBoolAttribute() const { return m_BoolAttribute; }
  void SetBoolAttribute(bool value) { m_BoolAttribute = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_BoolAttribute = false;
};
