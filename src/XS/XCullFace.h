// The faces culled; Off culls none.
#pragma once
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

// Holds the cull mode as the uint32_t its field record describes; each set marks the attribute
// changed, even for an equal value.
class XCullFace : public XAttribute {
  ZEL_DECLARE_CLASS(XCullFace, XContainerClass)

 public:
  CullMode GetCullMode() const { return static_cast<CullMode>(m_CullMode); }
  void SetCullMode(CullMode value) {
    m_CullMode = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_CullMode = kCullModeBack;
};
