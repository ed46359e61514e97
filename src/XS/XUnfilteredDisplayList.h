// An alternative display-list form that nothing fills or draws; its stream is stored and
// archived.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XUnfilteredDisplayList : public XContainer {
  ZEL_DECLARE_CLASS(XUnfilteredDisplayList, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint32_t> m_DisplayListStream;

  static ZelResult InitClass(ZelClass* cls);
};
