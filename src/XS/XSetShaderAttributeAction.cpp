/*
 * Puts the held attribute into the simple shaders that a walk over the graph reaches. SetAttribute
 * must come before the run, since the handler reads the attribute from the action each time it is
 * called. The walk itself comes from the parent class XAction; only the handler for XSimpleShader
 * is added here.
 */
#include "XS/XSetShaderAttributeAction.h"

#include "XS/XActionHandlers.h"
#include "XS/XAttribute.h"
#include "XS/XSUnit.h"
#include "XS/XSimpleShader.h"

ZEL_CLASS_RECORD(XSetShaderAttributeAction, "XSetShaderAttributeAction", CLSID_XSetShaderAttributeAction,
                 &g_XSUnit, 0);
XActionClass XSetShaderAttributeAction::s_Class(&s_XSetShaderAttributeAction_Record, XAction::StaticClass(),
                                                &ZelFactory<XSetShaderAttributeAction>);

ZEL_BEGIN_INTERFACE_MAP(XSetShaderAttributeAction)
ZEL_INTERFACE_ENTRY(IXSetShaderAttributeAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XSetShaderAttributeAction::XSetShaderAttributeAction() = default;
XSetShaderAttributeAction::~XSetShaderAttributeAction() = default;

ZelResult XSetShaderAttributeAction::SetAttribute(XAttribute* attribute) {
  // The smart pointer holds the attribute until another is set or the action is destroyed.
  m_Attribute = attribute;
  return ZEL_OK;
}

// Without an attribute there is nothing to put in: the shader keeps what it holds.
ZelResult XSetShaderAttributeAction::OnSimpleShader(XActionBase* action, XContainer* object) {
  if (XAttribute* attribute = static_cast<XSetShaderAttributeAction*>(action)->m_Attribute.Get())
    (void)static_cast<XSimpleShader*>(object)->SetAttribute(attribute);
  return ZEL_OK;
}

XComponentData* XSetShaderAttributeAction::MethodsRecord() {
  // The action has no handler of its own for other classes; the entry of nulls closes the table.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XSimpleShader, &OnSimpleShader, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XSetShaderAttributeAction_Methods", CLSID_XSetShaderAttributeAction, kEntries);
  return &record;
}
