// A text value of the data-resource store (resource kind 4): the entries of the language
// string tables.
#pragma once
#include "Xrm/XResourceDetails.h"

class XStringResourceDetails : public XResourceDetails {
  ZEL_DECLARE_CLASS(XStringResourceDetails, XContainerClass)

 public:
  const XString& GetValue() const { return m_Value; }
  void SetValue(const XString& value) { m_Value = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Value;
};
