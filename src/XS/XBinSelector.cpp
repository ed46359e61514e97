#include "XS/XBinSelector.h"

#include "XBase/ZelPtr.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XBinSelector, "XBinSelector", CLSID_XBinSelector, &g_XSUnit, 0);
XContainerClass XBinSelector::s_Class(&s_XBinSelector_Record, XGroup::StaticClass(),
                                      &ZelFactory<XBinSelector>, kZelCategoryContainer,
                                      &XBinSelector::InitClass);

void XBinSelector::SetChain(XNode* node) {
  // The node may be the child that goes: it is held until it is back in place.
  ZelPtr<XNode> keep(node);
  const uint32_t offset = XSFieldOffset(this, &m_Children);
  ZelRemoveMFCtr(this, offset, 0, m_Children.GetCount());
  if (node) ZelAppendMFCtr(this, offset, node);
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XBinSelector::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XBinSelector, uint8_t, OpaqueBin, 0, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint8_t{1}));
  XS_FIELD(XBinSelector, uint8_t, TransparentBin, 1, XBase::Uint8TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint8_t{2}));
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XSFUint8Descriptor::Create(cls, &k_OpaqueBin);
  XSFUint8Descriptor::Create(cls, &k_TransparentBin);
  return XContainerClass::Initialize(cls);
}
