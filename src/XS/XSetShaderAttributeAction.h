// The set-shader-attribute action: puts one render-state attribute into every simple shader of
// a graph, in place of the attribute of the same kind (XSimpleShader::SetAttribute).
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

class XAttribute;
struct XComponentData;

class IXSetShaderAttributeAction : public IXAction {
 public:
  // The attribute to put in (held); null sets nothing, and a run then changes nothing.
  virtual ZelResult SetAttribute(XAttribute* attribute) = 0;
};

class XSetShaderAttributeAction : public ZelActionImpl<IXSetShaderAttributeAction> {
  ZEL_DECLARE_OBJECT(XSetShaderAttributeAction)
  ZEL_DECLARE_CLASS(XSetShaderAttributeAction, XActionClass)

 public:
  XSetShaderAttributeAction();
  ~XSetShaderAttributeAction() override;

  ZelResult SetAttribute(XAttribute* attribute) override;

  // "XSetShaderAttributeAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnSimpleShader(XActionBase* action, XContainer* object);

  ZelPtr<XAttribute> m_Attribute;
};
