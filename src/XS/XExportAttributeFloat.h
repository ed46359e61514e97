// An exported attribute with a float value.
// AttributeType stays as the data gives it.
#pragma once
#include "XS/XExportAttribute.h"

class XExportAttributeFloat : public XExportAttribute {
  ZEL_DECLARE_CLASS(XExportAttributeFloat, XContainerClass)

 public:
  float GetFloatAttribute() const { return m_FloatAttribute; }
  void SetFloatAttribute(float value) { m_FloatAttribute = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_FloatAttribute = 0.0f;
};
