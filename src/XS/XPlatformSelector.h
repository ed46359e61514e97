// An interior node whose children are entered only on the platforms its bit set names; this
// system runs as the IPhone platform (bit 16).
#pragma once
#include "XS/XInteriorNode.h"
#include "XS/XSEnums.h"

class XPlatformSelector : public XInteriorNode {
  ZEL_DECLARE_CLASS(XPlatformSelector, XContainerClass)

 public:
  PlatformEnum GetPlatform() const { return static_cast<PlatformEnum>(m_Platform); }
  void SetPlatform(PlatformEnum value) { m_Platform = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Platform = kPlatformAll;
};
