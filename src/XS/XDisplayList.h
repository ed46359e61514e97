// The flat, ordered list that the cull/sort step fills and the draw step walks. Its entries
// are plain pointers into the cull/sort pools: no references, never archived.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XDisplayList : public XContainer {
  ZEL_DECLARE_CLASS(XDisplayList, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<void*> m_Children;  // valid until the next cull/sort

  static ZelResult InitClass(ZelClass* cls);
};
