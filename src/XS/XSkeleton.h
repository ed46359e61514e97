// A whole skeleton kept as flat arrays, one entry per joint. Stored and archived; no action
// of this system reads them.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XMatrix4.h"
#include "XS/XNode.h"

class XSkeleton : public XNode {
  ZEL_DECLARE_CLASS(XSkeleton, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XMatrix4> m_JointTransforms;
  XMField<uint8_t> m_ParentTransforms;
  XMField<XString> m_JointNames;
  XMField<XMatrix4> m_PoseMatrices;
  XMField<XMatrix4> m_Transforms;

  static ZelResult InitClass(ZelClass* cls);
};
