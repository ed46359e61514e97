// The container form of a clip library: its name, its attribute map and its clips. It carries
// the same content as the stream formats; no code converts between it and XAnimClipLibrary.
#pragma once
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XAttributeMap;

class XAnimClipLibraryData : public XContainer {
  ZEL_DECLARE_CLASS(XAnimClipLibraryData, XContainerClass)

 public:
  XAnimClipLibraryData();
  ~XAnimClipLibraryData() override;

  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  XAttributeMap* GetAttributeMap() const { return m_AttributeMap.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetAttributeMap(XAttributeMap* value);

  // Array of XAnimClip references, changed only through the engine's array operations.
  XMField<XContainer*> m_AnimClips;

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;
  ZelPtr<XAttributeMap> m_AttributeMap;
};
