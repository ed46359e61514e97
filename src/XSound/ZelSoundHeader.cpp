/*
 * Describes the fields of a bank's sound record to the class system. InitClass builds a record for
 * each of the seven fields, creates the descriptor that fits its type, and leaves the rest to
 * XContainerClass::Initialize. The class object s_Class carries InitClass and the factory for
 * instances.
 */
#include "XSound/ZelSoundHeader.h"

#include "XCtr/XSFDescriptor.h"
#include "XSound/SoundFieldRecords.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(ZelSoundHeader, "ZelSoundHeader", CLSID_ZelSoundHeader, &g_XSoundUnit, 0);
XContainerClass ZelSoundHeader::s_Class(&s_ZelSoundHeader_Record, XContainer::StaticClass(),
                                        &ZelFactory<ZelSoundHeader>, kZelCategoryContainer,
                                        &ZelSoundHeader::InitClass);

ZelResult ZelSoundHeader::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XSOUND_FIELD(ZelSoundHeader, float, Pitch, 0, Float32TypeInfo::Instance());
  XSOUND_FIELD(ZelSoundHeader, float, Pan, 1, Float32TypeInfo::Instance());
  XSOUND_FIELD(ZelSoundHeader, uint32_t, RawSize, 2, Uint32TypeInfo::Instance());
  XSOUND_FIELD(ZelSoundHeader, uint32_t, RawOffset, 3, Uint32TypeInfo::Instance());
  XSOUND_FIELD(ZelSoundHeader, uint16_t, ADSR1, 4, Uint16TypeInfo::Instance());
  XSOUND_FIELD(ZelSoundHeader, uint16_t, ADSR2, 5, Uint16TypeInfo::Instance());
  // The string is described as const XString&, the type GetName returns and SetName takes, while
  // the numbers go by value.
  XSOUND_FIELD(ZelSoundHeader, const XString&, Name, 6, StringTypeInfo::Instance());
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Each descriptor class must match the value type given to its record above: float, uint32_t,
  // uint16_t or string.
  XSFFloat32Descriptor::Create(cls, &k_Pitch);
  XSFFloat32Descriptor::Create(cls, &k_Pan);
  XSFUint32Descriptor::Create(cls, &k_RawSize);
  XSFUint32Descriptor::Create(cls, &k_RawOffset);
  XSFUint16Descriptor::Create(cls, &k_ADSR1);
  XSFUint16Descriptor::Create(cls, &k_ADSR2);
  XSFStringDescriptor::Create(cls, &k_Name);
  return XContainerClass::Initialize(cls);
}
