// PrimitiveCount triangle strips, strip i taking the next StripLength[i] indices of the
// index set.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XIndexedGeoSet.h"

class XIndexedTriangleStripSet : public XIndexedGeoSet {
  ZEL_DECLARE_CLASS(XIndexedTriangleStripSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_StripLength;  // indices of each strip

  static ZelResult InitClass(ZelClass* cls);
};
