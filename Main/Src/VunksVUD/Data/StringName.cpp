/*
 * Registers StringName with the engine's class system, so that generic code can create one and
 * visit its two fields without knowing the class. The static class object points to InitClass,
 * which fills the field records and then creates one descriptor from each.
 */
#include "VunksVUD/Data/StringName.h"

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(StringName, "StringName", CLSID_StringName, &g_VunksVUDUnit, kDataClassVersion);
XContainerClass StringName::s_Class(&s_StringName_Record, XContainer::StaticClass(), &ZelFactory<StringName>,
                                    kZelCategoryContainer, &StringName::InitClass);

// The descriptors in field order: archives and streams visit the fields in this order.
ZelResult StringName::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  DATA_FIELD(StringName, const XString&, Name, 0, StringTypeInfo::Instance(), nullptr, nullptr, 0);
  DATA_FIELD(StringName, bool, Translatable, 1, BooleanTypeInfo::Instance(), nullptr, nullptr, 0);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Name is record 0 and Translatable record 1, so this order has to stay.
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFBoolDescriptor::Create(cls, &k_Translatable);
  return XContainerClass::Initialize(cls);
}
