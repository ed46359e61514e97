// Texture coordinates as two floats each.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XTexCoordSet.h"

class XTexCoord2fSet : public XTexCoordSet {
  ZEL_DECLARE_CLASS(XTexCoord2fSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord2f> m_TexCoord;

  static ZelResult InitClass(ZelClass* cls);
};
