// The stencil test and what it does to the stencil value.
#pragma once
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

class XStencilTest : public XAttribute {
  ZEL_DECLARE_CLASS(XStencilTest, XContainerClass)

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
  StencilOp GetFailOp() const { return static_cast<StencilOp>(m_FailOp); }
  void SetFailOp(StencilOp value) {
    m_FailOp = value;
    SetChanged(true);
  }
  StencilOp GetDepthPassOp() const { return static_cast<StencilOp>(m_DepthPassOp); }
  void SetDepthPassOp(StencilOp value) {
    m_DepthPassOp = value;
    SetChanged(true);
  }
  StencilOp GetDepthFailOp() const { return static_cast<StencilOp>(m_DepthFailOp); }
  void SetDepthFailOp(StencilOp value) {
    m_DepthFailOp = value;
    SetChanged(true);
  }
  uint8_t GetRefValue() const { return m_RefValue; }
  void SetRefValue(uint8_t value) {
    m_RefValue = value;
    SetChanged(true);
  }
  uint8_t GetTestMask() const { return m_TestMask; }
  void SetTestMask(uint8_t value) {
    m_TestMask = value;
    SetChanged(true);
  }

  // Two disabled tests that both carry the shared-state bit are equal whatever else they
  // hold.
  bool IsEqual(XAttribute* other) override;

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_Enable = false;
  uint32_t m_CompareFunction = kCompareFunctionAlways;
  uint32_t m_FailOp = kStencilOpKeep;       // when the stencil test fails
  uint32_t m_DepthPassOp = kStencilOpKeep;  // when the depth test passes
  uint32_t m_DepthFailOp = kStencilOpKeep;  // when the depth test fails
  uint8_t m_RefValue = 0;
  uint8_t m_TestMask = 255;  // applied to the reference and the stencil value
};
