// Four-component 16-bit coordinates with an origin and a scale. Kept so that archives
// holding them can be read; nothing here interprets the two values.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XCoord4sSet.h"

class XCoord4psSet : public XCoord4sSet {
  ZEL_DECLARE_CLASS(XCoord4psSet, XContainerClass)

 public:
  const XCoord4f* GetOrigin() const { return &m_Origin; }
  void SetOrigin(const XCoord4f* value) {
    if (value) m_Origin = *value;
  }
  const XVector4f* GetScale() const { return &m_Scale; }
  void SetScale(const XVector4f* value) {
    if (value) m_Scale = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XCoord4f m_Origin{0.0f, 0.0f, 0.0f, 0.0f};
  XVector4f m_Scale{0.0f, 0.0f, 0.0f, 0.0f};
};
