// A whole-number value of the data-resource store (resource kind 0).
#pragma once
#include <cstdint>

#include "Xrm/XResourceDetails.h"

class XIntResourceDetails : public XResourceDetails {
  ZEL_DECLARE_CLASS(XIntResourceDetails, XContainerClass)

 public:
  int32_t GetValue() const { return m_Value; }
  void SetValue(int32_t value) { m_Value = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  int32_t m_Value = 0;
};
