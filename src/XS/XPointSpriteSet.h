// Points drawn as sprites, with a size per point. The renderer binds its sets and draws
// no primitive.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XGeoSet.h"

class XPointSpriteSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XPointSpriteSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<float> m_PointSizeArray;

  static ZelResult InitClass(ZelClass* cls);
};
