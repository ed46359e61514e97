// A texture font made of pages, with the render state of the whole font and its character
// maps. It holds one reference on each attribute and page.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XShader.h"

class XMultiTexFont : public XShader {
  ZEL_DECLARE_CLASS(XMultiTexFont, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Attributes;
  XMField<XContainer*> m_FontPages;
  XMField<uint16_t> m_AsciiMap;      // for the ASCII range
  XMField<uint16_t> m_CharacterMap;  // of the whole font

  static ZelResult InitClass(ZelClass* cls);
};
