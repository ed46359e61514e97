// Vertex normals as three signed 16-bit integers each.
// The subclass with a scale says how they map to unit vectors.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XNormalSet.h"

class XNormal3sSet : public XNormalSet {
  ZEL_DECLARE_CLASS(XNormal3sSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XNormal3s> m_Normal;

  static ZelResult InitClass(ZelClass* cls);
};
