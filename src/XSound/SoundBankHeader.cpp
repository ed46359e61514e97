/*
 * Describes the four fields of a sound bank's header record to the class system. InitClass builds
 * a record for each field, numbered 0 to 3, creates the descriptors from them and then finishes
 * the class.
 */
#include "XSound/SoundBankHeader.h"

#include "XCtr/XSFDescriptor.h"
#include "XSound/SoundFieldRecords.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(SoundBankHeader, "SoundBankHeader", CLSID_SoundBankHeader, &g_XSoundUnit, 0);
XContainerClass SoundBankHeader::s_Class(&s_SoundBankHeader_Record, XContainer::StaticClass(),
                                         &ZelFactory<SoundBankHeader>, kZelCategoryContainer,
                                         &SoundBankHeader::InitClass);

// The descriptors in field order, which is the order archives hold them in.
ZelResult SoundBankHeader::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XSOUND_FIELD(SoundBankHeader, uint16_t, FileVersion, 0, Uint16TypeInfo::Instance());
  XSOUND_FIELD(SoundBankHeader, uint16_t, ToolVersion, 1, Uint16TypeInfo::Instance());
  XSOUND_FIELD(SoundBankHeader, uint32_t, NumSounds, 2, Uint32TypeInfo::Instance());
  // The string passes through its accessors by const reference, the three numbers by value.
  XSOUND_FIELD(SoundBankHeader, const XString&, BankName, 3, StringTypeInfo::Instance());
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each descriptor type has to match its record's value type: 16 bits for the versions, 32 for
  // the count.
  XSFUint16Descriptor::Create(cls, &k_FileVersion);
  XSFUint16Descriptor::Create(cls, &k_ToolVersion);
  XSFUint32Descriptor::Create(cls, &k_NumSounds);
  XSFStringDescriptor::Create(cls, &k_BankName);
  return XContainerClass::Initialize(cls);
}
