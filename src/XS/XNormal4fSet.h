// Vertex normals as four floats each. Kept so that archives holding them can be read; the
// renderer does not bind them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XNormalSet.h"

class XNormal4fSet : public XNormalSet {
  ZEL_DECLARE_CLASS(XNormal4fSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XNormal4f> m_Normal;

  static ZelResult InitClass(ZelClass* cls);
};
