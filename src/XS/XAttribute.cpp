/*
 * Registers the attribute base class and compares attributes field by field through their class
 * descriptors, so a subclass needs its own IsEqual only for special cases.
 */
#include "XS/XAttribute.h"

#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XFieldDescriptor.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XAttribute, "XAttribute", CLSID_XAttribute, &g_XSUnit, 0);
XContainerClass XAttribute::s_Class(&s_XAttribute_Record, XContainer::StaticClass(),
                                    &XAttributeFactory<XAttribute>, kZelCategoryAttribute,
                                    &XContainerClass::Initialize);

bool XAttribute::IsEqual(XAttribute* other) {
  // Ensures that both objects have the same descriptors; null is unequal.
  if (!IsSameClass(other)) return false;
  XContainerClass* cls = GetContainerClass();
  const uint32_t n = cls->GetTotalFieldCount();
  for (uint32_t i = 0; i < n; ++i) {
    const XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    // Run-time fields are not compared; obsolete ones are not stored in the object at all.
    if (d->GetFlags() & (kXFieldNotStreamed | kXFieldObsolete)) continue;
    // The field's type alone decides, so even an attribute compared with itself is unequal if it
    // has such a field.
    if (d->GetType() == XCtr::ContainerTypeInfo::Instance()) return false;
    if (!d->IsFieldEqual(this, other)) return false;
  }
  return true;
}
