// The names that resource bundles refer to by index: bundle names, scene names (a descriptor's
// scene is a position in SceneNames), callback names (positions in CallbackFunctions) and
// custom values as text (positions in CustomData). One archive holds it as the graph of type
// GUID_BundleStringTables of its graph set; the graphical resource manager binds the names.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XMFDescriptor.h"
#include "XS/XInteriorNode.h"

class XBundleStringTables : public XInteriorNode {
  ZEL_DECLARE_CLASS(XBundleStringTables, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF and the like),
  // which keep shared arrays copy-on-write.
  XMField<XString> m_BundleNames;
  XMField<XString> m_SceneNames;
  XMField<XString> m_CallbackFunctions;
  XMField<XString> m_CustomData;

  static ZelResult InitClass(ZelClass* cls);
};
