// A shader whose texture holds many small pictures, with per picture where it lies and how
// large it is; sprite sets use it as their shader. The two tables grow together.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XSimpleShader.h"

class XTexFont : public XSimpleShader {
  ZEL_DECLARE_CLASS(XTexFont, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XCoord2f> m_CharCoords;  // lower-left corner of each picture, v upward
  XMField<XVector2f> m_CharSizes;  // width and height of each picture

  static ZelResult InitClass(ZelClass* cls);
};
