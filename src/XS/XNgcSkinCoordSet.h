// Skinned coordinates as plain floats. Kept so that archives holding them can be read;
// neither the bound action nor the drawing uses them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XCoordSet.h"

class XNgcSkinCoordSet : public XCoordSet {
  ZEL_DECLARE_CLASS(XNgcSkinCoordSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<float> m_Coord;

  static ZelResult InitClass(ZelClass* cls);
};
