// Vertex coordinates as four floats each (the renderer takes the first three), with a
// run-time array for skinned results that is never archived.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XCoordSet.h"

class XCoord4fSet : public XCoordSet {
  ZEL_DECLARE_CLASS(XCoord4fSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord4f> m_Coord;
  XMField<XCoord4f> m_Skinned;

  static ZelResult InitClass(ZelClass* cls);
};
