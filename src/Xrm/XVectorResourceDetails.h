// A three-float vector value of the data-resource store (resource kind 3).
#pragma once
#include "XMath/XValueTypes.h"
#include "Xrm/XResourceDetails.h"

class XVectorResourceDetails : public XResourceDetails {
  ZEL_DECLARE_CLASS(XVectorResourceDetails, XContainerClass)

 public:
  const XVector3& GetValue() const { return m_Value; }
  // Copies the three floats (nothing for a null pointer).
  void SetValue(const XVector3* value) {
    if (value) m_Value = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector3 m_Value = {};
};
