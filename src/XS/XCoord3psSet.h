// 16-bit coordinates with an origin and a scale. Kept so that archives holding them can be
// read; nothing here interprets the two values.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XCoord3sSet.h"

class XCoord3psSet : public XCoord3sSet {
  ZEL_DECLARE_CLASS(XCoord3psSet, XContainerClass)

 public:
  const XVector3* GetOrigin() const { return &m_Origin; }
  void SetOrigin(const XVector3* value) {
    if (value) m_Origin = *value;
  }
  const XVector3* GetScale() const { return &m_Scale; }
  void SetScale(const XVector3* value) {
    if (value) m_Scale = *value;
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XVector3 m_Origin{0.0f, 0.0f, 0.0f};
  XVector3 m_Scale{0.0f, 0.0f, 0.0f};
};
