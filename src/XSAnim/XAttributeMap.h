// The container form of a clip library's attribute table: four parallel arrays, element i of
// each describing attribute i.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XAttributeMap : public XContainer {
  ZEL_DECLARE_CLASS(XAttributeMap, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF and the
  // like), which keep shared arrays copy-on-write.
  XMField<XString> m_NodePath;
  XMField<uint8_t> m_Field;
  XMField<uint8_t> m_SubEntry;
  XMField<uint16_t> m_Flags;

  static ZelResult InitClass(ZelClass* cls);
};
