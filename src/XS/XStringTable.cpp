/*
 * Registers the packed string table and looks strings up in it by index. A lookup reads the offset
 * and length at the same index, checks the range against the text array and returns a pointer into
 * that array instead of a copy.
 */
#include "XS/XStringTable.h"

#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XStringTable, "XStringTable", CLSID_XStringTable, &g_XSUnit, 0);
XContainerClass XStringTable::s_Class(&s_XStringTable_Record, XContainer::StaticClass(),
                                      &ZelFactory<XStringTable>, kZelCategoryContainer,
                                      &XStringTable::InitClass);

bool XStringTable::GetString(uint32_t index, const uint16_t** units, uint32_t* length) const {
  // Clearing the outputs first leaves null and 0 behind on each failing return. Either pointer may
  // be null if the caller does not want that value.
  if (units) *units = nullptr;
  if (length) *length = 0;
  if (index >= m_StringLength.GetCount() || index >= m_StringOffset.GetCount()) return false;
  // Held in 64 bits so that the sum below cannot wrap: offset 4294967295 plus length 2 gives
  // 4294967297, not 1, and is refused.
  const uint64_t first = m_StringOffset[index];
  const uint32_t n = m_StringLength[index];
  // Tables come from archives: a string must lie inside the text.
  if (first + n > m_StringData.GetCount()) return false;
  // An empty string at the very end passes: with 10 units of text, offset 10 and length 0 succeed,
  // and the pointer must not be read.
  if (units) *units = m_StringData.GetData() + first;
  if (length) *length = n;
  return true;
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XStringTable::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_ARRAY_FIELD(XStringTable, StringData, 0, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XStringTable, StringOffset, 1, XBase::Uint32TypeInfo::Instance(), nullptr, kXFieldStandard);
  // Lengths are 16-bit, so one string holds at most 65535 units, while offsets reach further with
  // 32 bits.
  XS_ARRAY_FIELD(XStringTable, StringLength, 2, XBase::Uint16TypeInfo::Instance(), nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  XMFUint16Descriptor::Create(cls, &k_StringData);
  XMFUint32Descriptor::Create(cls, &k_StringOffset);
  XMFUint16Descriptor::Create(cls, &k_StringLength);
  return XContainerClass::Initialize(cls);
}
