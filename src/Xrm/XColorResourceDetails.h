// A colour value of the data-resource store (resource kind 7): red, green, blue and alpha bytes.
#pragma once
#include "XMath/XValueTypes.h"
#include "Xrm/XResourceDetails.h"

class XColorResourceDetails : public XResourceDetails {
  ZEL_DECLARE_CLASS(XColorResourceDetails, XContainerClass)

 public:
  const XColor4ub& GetValue() const { return m_Value; }
  // Copies the four bytes (nothing for a null pointer).
  void SetValue(const XColor4ub* value) {
    if (value) m_Value = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XColor4ub m_Value = {};
};
