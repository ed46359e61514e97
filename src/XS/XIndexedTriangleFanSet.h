// PrimitiveCount triangle fans, fan i taking the next FanLength[i] indices of the index
// set.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XIndexedGeoSet.h"

class XIndexedTriangleFanSet : public XIndexedGeoSet {
  ZEL_DECLARE_CLASS(XIndexedTriangleFanSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_FanLength;  // indices of each fan

  static ZelResult InitClass(ZelClass* cls);
};
