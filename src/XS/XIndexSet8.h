// Vertex numbers as 8-bit indices.
// The renderer does not bind them.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XIndexArray.h"

class XIndexSet8 : public XIndexArray {
  ZEL_DECLARE_CLASS(XIndexSet8, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint8_t> m_Index;

  static ZelResult InitClass(ZelClass* cls);
};
