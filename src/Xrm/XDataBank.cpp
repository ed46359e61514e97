/*
 * Holds the values of one section of the data-resource store, sorted by kind into eight arrays of
 * details objects. AppendResource finds the array from the class of the details, and the counting
 * and reading methods address an entry by array and position. The arrays are reflected fields, so
 * archives can save and load the bank through the descriptors made in InitClass. Both the reading
 * and the appending side go through Field, which maps an array number to its member.
 */
#include "Xrm/XDataBank.h"

#include "XBase/PrimitiveTypes.h"
#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelArray.h"
#include "XS/XSFieldRecords.h"
#include "XS/XStringTable.h"
#include "Xrm/XColorResourceDetails.h"
#include "Xrm/XContainerResourceDetails.h"
#include "Xrm/XFloatResourceDetails.h"
#include "Xrm/XIntResourceDetails.h"
#include "Xrm/XStringResourceDetails.h"
#include "Xrm/XUintResourceDetails.h"
#include "Xrm/XVectorResourceDetails.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(XDataBank, "XDataBank", CLSID_XDataBank, &g_XrmUnit, 0);
XContainerClass XDataBank::s_Class(&s_XDataBank_Record, XContainer::StaticClass(), &ZelFactory<XDataBank>,
                                   kZelCategoryContainer, &XDataBank::InitClass);

// Makes the static records for one array: the field with its offset and number, and the name of
// the class its entries refer to. Name must match a member m_Name, as the offset is taken from it.
#define XRM_BANK_ARRAY(Name, Ref, number)                                                                 \
  static const XSubTypeRecord k_##Name##_Ref = {#Ref, nullptr, nullptr};                                 \
  static const XFieldRecord k_##Name = {#Name, XCTR_FIELD_OFFSET(XDataBank, m_##Name), number,           \
                                        kXFieldStandard | kXFieldArray, XCtr::ContainerTypeInfo::Instance(), \
                                        &k_##Name##_Ref, nullptr};

// Section first (field 0), then the eight arrays (fields 1-8): archives follow this order.
ZelResult XDataBank::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<uint8_t> k_Section = {
      {"Section", XCTR_FIELD_OFFSET(XDataBank, m_Section), 0, kXFieldStandard, Uint8TypeInfo::Instance(), nullptr,
       nullptr},
      XCTR_GETTER(XDataBank, GetSection, uint8_t), XCTR_SETTER(XDataBank, SetSection, uint8_t), 0};
  XRM_BANK_ARRAY(IntResources, XIntResourceDetails, 1)
  XRM_BANK_ARRAY(UintResources, XUintResourceDetails, 2)
  XRM_BANK_ARRAY(StringResources, XStringResourceDetails, 3)
  XRM_BANK_ARRAY(FloatResources, XFloatResourceDetails, 4)
  XRM_BANK_ARRAY(VectorResources, XVectorResourceDetails, 5)
  XRM_BANK_ARRAY(ContainerResources, XContainerResourceDetails, 6)
  XRM_BANK_ARRAY(StringTableResources, XContainerResourceDetails, 7)
  XRM_BANK_ARRAY(ColorResources, XColorResourceDetails, 8)
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Created in the order of the field numbers above. A new array needs a record, a Create call
  // here and a case in Field.
  XSFUint8Descriptor::Create(cls, &k_Section);
  XMFCtrDescriptor::Create(cls, &k_IntResources);
  XMFCtrDescriptor::Create(cls, &k_UintResources);
  XMFCtrDescriptor::Create(cls, &k_StringResources);
  XMFCtrDescriptor::Create(cls, &k_FloatResources);
  XMFCtrDescriptor::Create(cls, &k_VectorResources);
  XMFCtrDescriptor::Create(cls, &k_ContainerResources);
  XMFCtrDescriptor::Create(cls, &k_StringTableResources);
  XMFCtrDescriptor::Create(cls, &k_ColorResources);
  return XContainerClass::Initialize(cls);
}

#undef XRM_BANK_ARRAY

XMField<XContainer*>& XDataBank::Field(Array array) {
  // The cast to const selects the other overload; without it this function would call itself
  // without end. Taking the const away again is allowed, since this object was not const to begin
  // with.
  return const_cast<XMField<XContainer*>&>(static_cast<const XDataBank*>(this)->Field(array));
}

const XMField<XContainer*>& XDataBank::Field(Array array) const {
  switch (array) {
    case kIntResources: return m_IntResources;
    case kUintResources: return m_UintResources;
    case kStringResources: return m_StringResources;
    case kFloatResources: return m_FloatResources;
    case kVectorResources: return m_VectorResources;
    case kContainerResources: return m_ContainerResources;
    case kStringTableResources: return m_StringTableResources;
    // Stands for the colour array, but any number out of range lands here too, so callers with an
    // unchecked number must compare it with kArrayCount first.
    default: return m_ColorResources;
  }
}

// Returns false and leaves the bank as it was for null details, details without a class, or a
// class that has no array.
bool XDataBank::AppendResource(XResourceDetails* details) {
  ZelClass* cls = details ? details->GetClass() : nullptr;
  if (!cls) return false;
  Array array;
  // IsKindOf also accepts derived classes, so the first matching test decides.
  if (cls->IsKindOf(XIntResourceDetails::StaticClass())) {
    array = kIntResources;
  } else if (cls->IsKindOf(XUintResourceDetails::StaticClass())) {
    array = kUintResources;
  } else if (cls->IsKindOf(XStringResourceDetails::StaticClass())) {
    array = kStringResources;
  } else if (cls->IsKindOf(XFloatResourceDetails::StaticClass())) {
    array = kFloatResources;
  } else if (cls->IsKindOf(XVectorResourceDetails::StaticClass())) {
    array = kVectorResources;
  } else if (cls->IsKindOf(XContainerResourceDetails::StaticClass())) {
    // The value's class decides; details without a value have no array.
    XContainer* value = static_cast<XContainerResourceDetails*>(details)->GetValue();
    if (!value) return false;
    // Both arrays hold the same details class, so only the value tells them apart. The choice is
    // made once, here: giving the details another value later does not move them to the other
    // array.
    array = XrmAs<XStringTable>(value) ? kStringTableResources : kContainerResources;
  } else if (cls->IsKindOf(XColorResourceDetails::StaticClass())) {
    array = kColorResources;
  } else {
    return false;
  }
  // The append works on the field's offset inside this object, which is why the member is turned
  // into one. Nothing looks for duplicates: details appended twice take two entries.
  ZelAppendMFCtr(this, XSFieldOffset(this, &Field(array)), details);
  return true;
}

uint32_t XDataBank::GetResourceCount(Array array) const {
  // An array number out of range counts as empty instead of falling into Field's default case.
  return array < kArrayCount ? Field(array).GetCount() : 0;
}

XResourceDetails* XDataBank::GetResource(Array array, uint32_t i) const {
  // The array number is tested first, so Field sees only valid ones. With 3 entries, positions 0
  // to 2 are valid and 3 gives null.
  if (array >= kArrayCount || i >= Field(array).GetCount()) return nullptr;
  // Entries are kept as plain XContainer pointers and are cast back to details on the way out.
  return XrmAs<XResourceDetails>(Field(array)[i]);
}
