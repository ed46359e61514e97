// Vertex coordinates as four signed 16-bit integers each. Kept so that archives holding them
// can be read; the renderer does not bind them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XCoordSet.h"

class XCoord4sSet : public XCoordSet {
  ZEL_DECLARE_CLASS(XCoord4sSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord4s> m_Coord;

  static ZelResult InitClass(ZelClass* cls);
};
