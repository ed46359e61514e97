// An attribute exported from a content tool: its name, the object it belongs to and which
// typed subclass carries the value. Only created, archived, cloned and released.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XS/XSEnums.h"

class XExportAttribute : public XContainer {
  ZEL_DECLARE_CLASS(XExportAttribute, XContainerClass)

 public:
  const XString& GetAttributeName() const { return m_AttributeName; }
  void SetAttributeName(const XString& value) { m_AttributeName = value; }
  const XString& GetZelObjectName() const { return m_ZelObjectName; }
  void SetZelObjectName(const XString& value) { m_ZelObjectName = value; }
  ExportAttributeType GetAttributeType() const { return static_cast<ExportAttributeType>(m_AttributeType); }
  void SetAttributeType(ExportAttributeType value) { m_AttributeType = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_AttributeName;
  XString m_ZelObjectName;
  uint32_t m_AttributeType =
      kExportAttributeNone;  // whatever the data holds; the typed subclasses do not set it
};
