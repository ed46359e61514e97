// An unsigned whole-number value of the data-resource store (resource kind 1).
#pragma once
#include <cstdint>

#include "Xrm/XResourceDetails.h"

class XUintResourceDetails : public XResourceDetails {
  ZEL_DECLARE_CLASS(XUintResourceDetails, XContainerClass)

 public:
  uint32_t GetValue() const { return m_Value; }
  void SetValue(uint32_t value) { m_Value = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Value = 0;
};
