// An exported attribute with an integer value.
// AttributeType stays as the data gives it.
#pragma once
#include "XS/XExportAttribute.h"

class XExportAttributeInt : public XExportAttribute {
  ZEL_DECLARE_CLASS(XExportAttributeInt, XContainerClass)

 public:
  int32_t GetIntAttribute() const { return m_IntAttribute; }
  void SetIntAttribute(int32_t value) { m_IntAttribute = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  int32_t m_IntAttribute = 0;
};
