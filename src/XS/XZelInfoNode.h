// Collects the attributes exported for a graph. It holds one reference on each.
// Only created, archived, cloned and released.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XZelInfoNode : public XContainer {
  ZEL_DECLARE_CLASS(XZelInfoNode, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Attributes;

  static ZelResult InitClass(ZelClass* cls);
};
