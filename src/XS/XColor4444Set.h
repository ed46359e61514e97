// Vertex colours as one 16-bit word each: four 4-bit channels, alpha in the high four bits.
// The renderer does not bind them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XColorSet.h"

class XColor4444Set : public XColorSet {
  ZEL_DECLARE_CLASS(XColor4444Set, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XColor4444> m_Color;

  static ZelResult InitClass(ZelClass* cls);
};
