// PrimitiveCount line strips, one after the other: strip i uses StripLength[i] vertices
// starting where strip i - 1 ended.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XGeoSet.h"

class XLineStripSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XLineStripSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_StripLength;  // vertices of each strip

  static ZelResult InitClass(ZelClass* cls);
};
