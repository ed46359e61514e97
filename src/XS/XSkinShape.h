// A shape whose geometry is bound to bones: Bones lists them in weight-index order. It holds
// one reference on each bone.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XShape.h"

class XSkinShape : public XShape {
  ZEL_DECLARE_CLASS(XSkinShape, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Bones;  // weight-index order

  static ZelResult InitClass(ZelClass* cls);
};
