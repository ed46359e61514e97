// One texture-coordinate set per texture stage, in stage order. It holds one reference on
// each.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XTexCoordSet.h"

class XMultiTexCoordSet : public XTexCoordSet {
  ZEL_DECLARE_CLASS(XMultiTexCoordSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_TexCoordSets;  // stage order

  static ZelResult InitClass(ZelClass* cls);
};
