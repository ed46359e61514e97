// Texture coordinates as two signed 16-bit integers each.
// Element i belongs to vertex i.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XTexCoordSet.h"

class XTexCoord2sSet : public XTexCoordSet {
  ZEL_DECLARE_CLASS(XTexCoord2sSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord2s> m_TexCoord;

  static ZelResult InitClass(ZelClass* cls);
};
