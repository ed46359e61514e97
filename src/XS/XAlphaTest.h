// The alpha test: fragments whose alpha fails the comparison with the reference are
// dropped.
#pragma once
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

class XAlphaTest : public XAttribute {
  ZEL_DECLARE_CLASS(XAlphaTest, XContainerClass)

 public:
  bool GetEnable() const { return m_Enable; }
  void SetEnable(bool value) {
    m_Enable = value;
    SetChanged(true);
  }
  CompareFunction GetCompareFunction() const { return static_cast<CompareFunction>(m_CompareFunction); }
  void SetCompareFunction(CompareFunction value) {
    m_CompareFunction = value;
    SetChanged(true);
  }
  float GetRefValue() const { return m_RefValue; }
  void SetRefValue(float value) {
    m_RefValue = value;
    SetChanged(true);
  }

  // Two disabled tests that both carry the shared-state bit are equal whatever else they
  // hold.
  bool IsEqual(XAttribute* other) override;

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_Enable = false;
  uint32_t m_CompareFunction = kCompareFunctionAlways;
  float m_RefValue = 0.0f;  // reference alpha, 0 to 1
};
