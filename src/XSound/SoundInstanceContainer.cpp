/*
 * Describes the parameters of a playable sound to the class system, so that generic code can reach
 * them through field records. The class object s_Class names InitClass, which builds a constant
 * record for each of the five parameters and creates a descriptor from it on the class. It then
 * hands over to XContainerClass::Initialize.
 */
#include "XSound/SoundInstanceContainer.h"

#include "XBase/PrimitiveTypes.h"
#include "XCtr/XSFDescriptor.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

using namespace XBase;

ZEL_CLASS_RECORD(SoundInstanceContainer, "SoundInstanceContainer", CLSID_SoundInstanceContainer, &g_XSoundUnit,
                 0);
XContainerClass SoundInstanceContainer::s_Class(&s_SoundInstanceContainer_Record, XContainer::StaticClass(),
                                                &ZelFactory<SoundInstanceContainer>, kZelCategoryContainer,
                                                &SoundInstanceContainer::InitClass);

// The field's name is tied to the spelling of the members: Volume gives the text "Volume",
// m_Volume, GetVolume and k_Volume. The setter is named separately.
#define XSOUND_PARAMETER(Name, V, number, type, Store)                                               \
  static const XSFFieldRecord<V> k_##Name = {                                                       \
      {#Name, XCTR_FIELD_OFFSET(SoundInstanceContainer, m_##Name), number, kXFieldStandard, type, nullptr, \
       nullptr},                                                                                    \
      XCTR_GETTER(SoundInstanceContainer, Get##Name, V), XCTR_SETTER(SoundInstanceContainer, Store, V), 0}

ZelResult SoundInstanceContainer::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XSOUND_PARAMETER(Volume, float, 0, Float32TypeInfo::Instance(), SetVolume);
  XSOUND_PARAMETER(Pitch, float, 1, Float32TypeInfo::Instance(), SetPitch);
  XSOUND_PARAMETER(Pan, float, 2, Float32TypeInfo::Instance(), SetPan);
  XSOUND_PARAMETER(ADSR1, uint16_t, 3, Uint16TypeInfo::Instance(), SetADSR1);
  XSOUND_PARAMETER(ADSR2, uint16_t, 4, Uint16TypeInfo::Instance(), SetADSR2);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // Create receives the record's address; the records are static, so they outlive this call.
  XSFFloat32Descriptor::Create(cls, &k_Volume);
  XSFFloat32Descriptor::Create(cls, &k_Pitch);
  XSFFloat32Descriptor::Create(cls, &k_Pan);
  XSFUint16Descriptor::Create(cls, &k_ADSR1);
  XSFUint16Descriptor::Create(cls, &k_ADSR2);
  return XContainerClass::Initialize(cls);
}

#undef XSOUND_PARAMETER
