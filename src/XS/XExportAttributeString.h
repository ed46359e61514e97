// An exported attribute with a text value.
// AttributeType stays as the data gives it.
#pragma once
#include "XBase/XString.h"
#include "XS/XExportAttribute.h"

class XExportAttributeString : public XExportAttribute {
  ZEL_DECLARE_CLASS(XExportAttributeString, XContainerClass)

 public:
  const XString& GetStringAttribute() const { return m_StringAttribute; }
  void SetStringAttribute(const XString& value) { m_StringAttribute = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_StringAttribute;
};
