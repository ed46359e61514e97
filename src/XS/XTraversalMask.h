// A core whose children are entered only by actions whose flag word shares a bit with the
// mask.
#pragma once
#include "XS/XCore.h"

class XTraversalMask : public XCore {
  ZEL_DECLARE_CLASS(XTraversalMask, XContainerClass)

 public:
  uint32_t GetMask() const { return m_Mask; }
  void SetMask(uint32_t value) { m_Mask = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Mask = 0x7fffffff;
};
