// Skinning weights with one palette (bone) index per weight, vertex by vertex, in the same
// order as the weights.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XWeightSet.h"

class XPaletteWeightSet : public XWeightSet {
  ZEL_DECLARE_CLASS(XPaletteWeightSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint8_t> m_Indices;

  static ZelResult InitClass(ZelClass* cls);
};
