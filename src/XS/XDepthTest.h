// The depth test and the depth range.
#pragma once
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

class XDepthTest : public XAttribute {
  ZEL_DECLARE_CLASS(XDepthTest, XContainerClass)

 public:
  CompareFunction GetCompareFunction() const { return static_cast<CompareFunction>(m_CompareFunction); }
  void SetCompareFunction(CompareFunction value) {
    m_CompareFunction = value;
    SetChanged(true);
  }
  bool GetEnable() const { return m_Enable; }
  void SetEnable(bool value) {
    m_Enable = value;
    SetChanged(true);
  }
  float GetNearZ() const { return m_NearZ; }
  void SetNearZ(float value) {
    m_NearZ = value;
    SetChanged(true);
  }
  float GetFarZ() const { return m_FarZ; }
  void SetFarZ(float value) {
    m_FarZ = value;
    SetChanged(true);
  }

  // Two disabled tests that both carry the shared-state bit are equal whatever else they
  // hold.
  bool IsEqual(XAttribute* other) override;

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_CompareFunction = kCompareFunctionLessEqual;
  bool m_Enable = true;
  float m_NearZ = 0.0f;  // near end of the depth range
  float m_FarZ = 1.0f;   // far end of the depth range
};
