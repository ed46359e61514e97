// The descriptor of a text resource: a texture font bound to a template shape, with the offset
// of the drop shadow its instances draw. Headless stand-in: the shadow offset only (no archive
// form of its own yet); its instances come from the text pool.
#pragma once
#include "Xrm/XPooledDescriptor.h"
#include "Xrm/XTextInstance.h"

class XTextDescriptor : public XPooledDescriptor<XTextInstance, kResourceTypeText> {
  ZEL_DECLARE_CLASS(XTextDescriptor, ZelClass)

 public:
  const char* GetTypeName() const override { return "Text"; }

  // The shadow offset numerators in x and y.
  float GetShadowX() const { return m_ShadowX; }
  float GetShadowY() const { return m_ShadowY; }
  void SetShadowX(float x) { m_ShadowX = x; }
  void SetShadowY(float y) { m_ShadowY = y; }

 private:
  float m_ShadowX = 0.1f;
  float m_ShadowY = -0.1f;
};
