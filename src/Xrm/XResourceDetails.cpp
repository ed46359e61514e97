/*
 * Registers the container class and its two reflected fields, Name and Flags, which are reached
 * through the getters and setters named in their records. The class object is given InitClass as
 * its initialiser, and InitClass creates one descriptor per field before it runs the common
 * container initialisation.
 */
#include "Xrm/XResourceDetails.h"

#include "XBase/PrimitiveTypes.h"
#include "XCtr/XSFDescriptor.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(XResourceDetails, "XResourceDetails", CLSID_XResourceDetails, &g_XrmUnit, 0);
XContainerClass XResourceDetails::s_Class(&s_XResourceDetails_Record, XContainer::StaticClass(),
                                          &ZelFactory<XResourceDetails>, kZelCategoryContainer,
                                          &XResourceDetails::InitClass);

// Fields in record order: Name, Flags.
ZelResult XResourceDetails::InitClass(ZelClass* zcls) {
  // The records are static because the descriptors are created from their addresses, which must
  // stay valid after this function returns.
  XCTR_BEGIN_FIELD_RECORDS
  static const XSFFieldRecord<const XString&> k_Name = {
      {"Name", XCTR_FIELD_OFFSET(XResourceDetails, m_Name), 0, kXFieldStandard, StringTypeInfo::Instance(), nullptr,
       nullptr},
      XCTR_GETTER(XResourceDetails, GetName, const XString&), XCTR_SETTER(XResourceDetails, SetName, const XString&),
      0};
  static const XSFFieldRecord<uint32_t> k_Flags = {
      {"Flags", XCTR_FIELD_OFFSET(XResourceDetails, m_Flags), 1, kXFieldStandard, Uint32TypeInfo::Instance(), nullptr,
       nullptr},
      XCTR_GETTER(XResourceDetails, GetFlags, uint32_t), XCTR_SETTER(XResourceDetails, SetFlags, uint32_t), 0};
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Created in the order of the record indexes, Name 0 and Flags 1.
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFUint32Descriptor::Create(cls, &k_Flags);
  return XContainerClass::Initialize(cls);
}
