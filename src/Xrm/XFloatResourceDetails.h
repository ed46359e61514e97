// A 32-bit floating-point value of the data-resource store (resource kind 2).
#pragma once
#include <cstdint>

#include "Xrm/XResourceDetails.h"

class XFloatResourceDetails : public XResourceDetails {
  ZEL_DECLARE_CLASS(XFloatResourceDetails, XContainerClass)

 public:
  float GetValue() const { return m_Value; }
  void SetValue(float value) { m_Value = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_Value = 0;
};
