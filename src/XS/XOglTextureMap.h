// A texture map with the OpenGL texture-environment mode and colour.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XSEnums.h"
#include "XS/XTextureMap.h"

class XOglTextureMap : public XTextureMap {
  ZEL_DECLARE_CLASS(XOglTextureMap, XContainerClass)

 public:
  OglBlend GetBlend() const { return static_cast<OglBlend>(m_Blend); }
  void SetBlend(OglBlend value) { m_Blend = value; }
  const XColor4f* GetBlendColor() const { return &m_BlendColor; }
  void SetBlendColor(const XColor4f* value) {
    if (value) m_BlendColor = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Blend = kOglBlendModulate;
  XColor4f m_BlendColor{0.0f, 0.0f, 0.0f, 1.0f};  // used with Blend
};
