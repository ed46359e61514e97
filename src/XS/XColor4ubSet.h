// Vertex colours as four bytes each (red, green, blue, alpha).
// Element i is the colour of vertex i.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XColorSet.h"

class XColor4ubSet : public XColorSet {
  ZEL_DECLARE_CLASS(XColor4ubSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XColor4ub> m_Color;

  static ZelResult InitClass(ZelClass* cls);
};
