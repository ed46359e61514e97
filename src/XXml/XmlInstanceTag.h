// The identifier a container asks to be written under while tagging is on: a small object
// holding one text, attached to the container through the dynamic field "XmlInstanceTag".
#pragma once
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelObject.h"
#include "XXml/XXmlIds.h"

class IXSerializable;
class XContainer;

class IXXmlInstanceTag : public ZelIUnknown {
 public:
  virtual const XString& GetTag() = 0;
};

class XmlInstanceTag : public ZelObject<IXXmlInstanceTag, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XmlInstanceTag)
  ZEL_DECLARE_CLASS(XmlInstanceTag, ZelClass)

 public:
  static constexpr char kFieldName[] = "XmlInstanceTag";

  const XString& GetTag() override { return m_Tag; }

  // Attaches a tag with this text to the container (an empty text detaches it).
  static ZelResult Attach(XContainer* container, const XString& tag);
  // The text of the object's tag; false (text untouched) when it has none.
  static bool Find(IXSerializable* object, XString& tag);

 private:
  XString m_Tag;
};
