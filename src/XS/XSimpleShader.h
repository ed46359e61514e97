// A shader that lists its texture stages and its render-state attributes, in order. It
// holds one reference on each.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XS/XShader.h"

class XAttribute;
class XTextureStage;

// What SetAttribute and FindAttribute below do, over the attribute array of any shader that
// keeps one (owner is the container holding the array).
bool XSSetAttributeIn(XContainer* owner, XMField<XContainer*>& attributes, XAttribute* attribute);
uint32_t XSFindAttributeIn(const XMField<XContainer*>& attributes, const ZelClass* cls);

class XSimpleShader : public XShader {
  ZEL_DECLARE_CLASS(XSimpleShader, XContainerClass)

 public:
  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_TextureStages;
  XMField<XContainer*> m_Attributes;

  // Puts an attribute into Attributes in place of the first one whose class is the new one's
  // or derives from it, at that index: true. With none such it is appended: false (an
  // attribute of a base class stays: setting an XBlendModeGL leaves a plain XAttribute). Either
  // way the array's modification stamp advances. A null attribute changes nothing: false.
  bool SetAttribute(XAttribute* attribute);
  // The index in Attributes of the first attribute whose class is cls or derives from it;
  // 0xFFFFFFFF when there is none.
  uint32_t FindAttribute(const ZelClass* cls) const;
  // Makes stage the first texture stage: in place of element 0 (whose reference goes) when
  // there is one, else appended. 0.
  ZelResult SetTextureStage(XTextureStage* stage);

  static ZelResult InitClass(ZelClass* cls);
};
