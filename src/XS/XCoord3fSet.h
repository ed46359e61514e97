// Vertex coordinates as three floats each.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XCoordSet.h"

class XCoord3fSet : public XCoordSet {
  ZEL_DECLARE_CLASS(XCoord3fSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord3f> m_Coord;

  static ZelResult InitClass(ZelClass* cls);
};
