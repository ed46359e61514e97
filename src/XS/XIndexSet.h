// Vertex numbers as 16-bit indices.
// The renderer binds them for the indexed geometry sets.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XIndexArray.h"

class XIndexSet : public XIndexArray {
  ZEL_DECLARE_CLASS(XIndexSet, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint16_t> m_Index;

  static ZelResult InitClass(ZelClass* cls);
};
