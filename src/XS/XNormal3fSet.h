// Vertex normals as three floats each.
// Element i is the normal of vertex i.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XNormalSet.h"

class XNormal3fSet : public XNormalSet {
  ZEL_DECLARE_CLASS(XNormal3fSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XNormal3f> m_Normal;

  static ZelResult InitClass(ZelClass* cls);
};
