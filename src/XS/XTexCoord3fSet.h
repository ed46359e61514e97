// Texture coordinates as three floats each.
// Element i belongs to vertex i.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XTexCoordSet.h"

class XTexCoord3fSet : public XTexCoordSet {
  ZEL_DECLARE_CLASS(XTexCoord3fSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord3f> m_TexCoord;

  static ZelResult InitClass(ZelClass* cls);
};
