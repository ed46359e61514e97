/*
 * Registers the external reference class, describes its name and target fields, and keeps the
 * target out of what is written. The target is an ordinary reference field to the class system, so
 * Write has to hide it for the length of the base call.
 */
#include "XS/XExternalReference.h"

#include <utility>

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XExternalReference, "XExternalReference", CLSID_XExternalReference, &g_XSUnit, 0);
XContainerClass XExternalReference::s_Class(&s_XExternalReference_Record, XContainer::StaticClass(),
                                            &ZelFactory<XExternalReference>, kZelCategoryContainer,
                                            &XExternalReference::InitClass);

XExternalReference::XExternalReference() = default;
// The references and arrays go with their members.
XExternalReference::~XExternalReference() = default;

void XExternalReference::SetResolvedTarget(XContainer* value) { m_ResolvedTarget = value; }

ZelResult XExternalReference::Write(IXObjectOutputStream* out) {
  // The local keeps the target alive while the member is empty. Until it is put back,
  // GetResolvedTarget answers null.
  ZelPtr<XContainer> target = std::move(m_ResolvedTarget);
  const ZelResult r = XContainer::Write(out);
  // No return lies between the two moves, so a failed write restores the target too. A target set
  // during the write is overwritten here.
  m_ResolvedTarget = std::move(target);
  return r;
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XExternalReference::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XExternalReference, const XString&, ResourceName, 0, XBase::StringTypeInfo::Instance(), nullptr,
           nullptr, kXFieldStandard, 0);
  XS_REF_FIELD(XExternalReference, XContainer, ResolvedTarget, 1, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFStringDescriptor::Create(cls, &k_ResourceName);
  XSFCtrDescriptor::Create(cls, &k_ResolvedTarget);
  return XContainerClass::Initialize(cls);
}
