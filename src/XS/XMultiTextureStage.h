// Several texture stages bound together, to texture units 0, 1, 2 ... in order. It holds one
// reference on each.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XMultiTextureStage : public XContainer {
  ZEL_DECLARE_CLASS(XMultiTextureStage, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_TextureStages;  // unit order

  static ZelResult InitClass(ZelClass* cls);
};
