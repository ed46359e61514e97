// Whether lighting is on, how it is computed and the global ambient light.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

class XLightingEnable : public XAttribute {
  ZEL_DECLARE_CLASS(XLightingEnable, XContainerClass)

 public:
  bool GetEnable() const { return m_Enable; }
  void SetEnable(bool value) {
    m_Enable = value;
    SetChanged(true);
  }
  bool GetTwoSided() const { return m_TwoSided; }
  void SetTwoSided(bool value) {
    m_TwoSided = value;
    SetChanged(true);
  }
  bool GetLocalViewer() const { return m_LocalViewer; }
  void SetLocalViewer(bool value) {
    m_LocalViewer = value;
    SetChanged(true);
  }
  NormalizeMode GetNormalize() const { return static_cast<NormalizeMode>(m_Normalize); }
  void SetNormalize(NormalizeMode value) {
    m_Normalize = value;
    SetChanged(true);
  }
  const XColor4f* GetAmbientColor() const { return &m_AmbientColor; }
  void SetAmbientColor(const XColor4f* value) {
    if (value) m_AmbientColor = *value;
    SetChanged(true);
  }

  // Two disabled tests that both carry the shared-state bit are equal whatever else they
  // hold.
  bool IsEqual(XAttribute* other) override;

  static ZelResult InitClass(ZelClass* cls);

 private:
  bool m_Enable = false;
  bool m_TwoSided = false;
  bool m_LocalViewer = false;
  uint32_t m_Normalize = kNormalizeNever;           // IfRequired leaves it as it is
  XColor4f m_AmbientColor{0.0f, 0.0f, 0.0f, 1.0f};  // global ambient light
};
