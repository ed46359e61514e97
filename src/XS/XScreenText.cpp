#include "XS/XScreenText.h"

#include "XMath/XMathTypeInfo.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XTexFont.h"

ZEL_CLASS_RECORD(XScreenText, "XScreenText", CLSID_XScreenText, &g_XSUnit, 0);
XContainerClass XScreenText::s_Class(&s_XScreenText_Record, XGeometry::StaticClass(),
                                     &ZelFactory<XScreenText>, kZelCategoryContainer,
                                     &XScreenText::InitClass);

XScreenText::XScreenText() = default;
// The references and arrays go with their members.
XScreenText::~XScreenText() = default;

void XScreenText::SetFont(XTexFont* value) { m_Font = value; }

namespace {
template <class T>
void Append(XMField<T>& field, const T& value) {
  const uint32_t count = field.GetCount();
  field.Edit(count + 1)[count] = value;
}

// An array that the text alone holds and that is empty already only has its edit count moved
// on; any other is emptied through the array write access, which copies a shared one first.
template <class T>
void Empty(XMField<T>& field) {
  ZelArray* array = field.GetArray();
  if (!array->IsShared() && array->GetCount() == 0)
    array->IncrementEditCounter();
  else
    field.Edit(0);
}
}  // namespace

uint32_t XScreenText::AddLine(const XString& text, const XCoord2f& position, uint16_t fontSize,
                              const XColor4f& color) {
  const uint32_t line = m_Text.GetCount();
  Append(m_Text, text);
  Append(m_Position, position);
  Append(m_FontSize, fontSize);
  Append(m_Color, color);
  return line;
}

void XScreenText::Clear() {
  Empty(m_Text);
  Empty(m_Position);
  Empty(m_FontSize);
  Empty(m_Color);
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XScreenText::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_REF_FIELD(XScreenText, XTexFont, Font, 0, nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XScreenText, Text, 1, XBase::StringTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XScreenText, Color, 2, XMath::XColor4fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XScreenText, FontSize, 3, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XScreenText, Position, 4, XMath::XCoord2fTypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFCtrDescriptor::Create(cls, &k_Font);
  XMFStringDescriptor::Create(cls, &k_Text);
  XMFColor4fDescriptor::Create(cls, &k_Color);
  XMFUint16Descriptor::Create(cls, &k_FontSize);
  XMFCoord2fDescriptor::Create(cls, &k_Position);
  return XContainerClass::Initialize(cls);
}
