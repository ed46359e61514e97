// A node with children, visited in the order of the Children array. The array holds one
// reference on each child.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XNode.h"

class XInteriorNode : public XNode {
  ZEL_DECLARE_CLASS(XInteriorNode, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Children;  // traversal order

  static ZelResult InitClass(ZelClass* cls);
};
