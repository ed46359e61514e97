// A shader that lists its texture stages and its render-state attributes, in order. It
// holds one reference on each.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XShader.h"

class XSimpleShader : public XShader {
  ZEL_DECLARE_CLASS(XSimpleShader, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_TextureStages;
  XMField<XContainer*> m_Attributes;

  static ZelResult InitClass(ZelClass* cls);
};
