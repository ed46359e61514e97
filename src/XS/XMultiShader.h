// A shader made of simple shaders, in order. It holds one reference on each.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XShader.h"

class XMultiShader : public XShader {
  ZEL_DECLARE_CLASS(XMultiShader, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Shaders;

  static ZelResult InitClass(ZelClass* cls);
};
