// PrimitiveCount triangle fans, one after the other: fan i uses FanLength[i] vertices
// starting where fan i - 1 ended.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XGeoSet.h"

class XTriangleFanSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XTriangleFanSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_FanLength;  // vertices of each fan

  static ZelResult InitClass(ZelClass* cls);
};
