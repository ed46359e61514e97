// A core with a 64-bit child mask. The mask is stored and archived; the traversals of this
// system visit every child whatever it holds.
#pragma once
#include "XS/XCore.h"

class XSwitch : public XCore {
  ZEL_DECLARE_CLASS(XSwitch, XContainerClass)

 public:
  uint64_t GetChildMask() const { return m_ChildMask; }
  void SetChildMask(uint64_t value) { m_ChildMask = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint64_t m_ChildMask = 0;
};
