// The per-mesh animation summary the mesh descriptors keep: which of colour, alpha and
// placement (AnimInfoFlags bits 1, 2 and 4) the mesh's animations change.
#pragma once
#include "XCtr/XContainer.h"
#include "XSAnim/XSAnimEnums.h"

class XExpandedAnimInfo : public XContainer {
  ZEL_DECLARE_CLASS(XExpandedAnimInfo, XContainerClass)

 public:
  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t value) { m_Flags = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_Flags = 0;  // AnimInfoFlags bits
};
