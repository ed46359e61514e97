// The scene node of a surface patch drawn in two directions: one vertex buffer for each side.
// The water code fills and draws it.
#pragma once
#include "VunksVUD/Data/DataFields.h"
#include "XS/XShape.h"

class XDirectionalPatch : public XShape {
  ZEL_DECLARE_CLASS(XDirectionalPatch, XContainerClass)

 public:
  // Array fields. They change only through the engine's array operations (ZelWriteMF and the
  // like), which keep shared arrays copy-on-write.
  XMField<uint8_t> m_VerticesLeft;   // vertex bytes
  XMField<uint8_t> m_VerticesRight;  // vertex bytes

  static ZelResult InitClass(ZelClass* cls);
};
