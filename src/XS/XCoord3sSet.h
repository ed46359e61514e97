// Vertex coordinates as three signed 16-bit integers each; the subclasses say how they
// scale to coordinates.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XCoordSet.h"

class XCoord3sSet : public XCoordSet {
  ZEL_DECLARE_CLASS(XCoord3sSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord3s> m_Coord;

  static ZelResult InitClass(ZelClass* cls);
};
