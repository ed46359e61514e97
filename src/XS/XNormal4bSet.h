// Vertex normals as four signed bytes each. Kept so that archives holding them can be read;
// the renderer does not bind them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XNormalSet.h"

class XNormal4bSet : public XNormalSet {
  ZEL_DECLARE_CLASS(XNormal4bSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XNormal4b> m_Normal;

  static ZelResult InitClass(ZelClass* cls);
};
