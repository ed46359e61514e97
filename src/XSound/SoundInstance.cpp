#include "XSound/SoundInstance.h"

#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

ZEL_CLASS_RECORD(SoundInstance, "SoundInstance", CLSID_SoundInstance, &g_XSoundUnit, 0);
ZelClass SoundInstance::s_Class(&s_SoundInstance_Record, nullptr, &ZelFactory<SoundInstance>, kZelCategoryPlain,
                                nullptr);

ZEL_BEGIN_INTERFACE_MAP(SoundInstance)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

void SoundInstance::SetSource(uint32_t bank, const char* name) {
  m_Bank = bank;
  m_Name = name ? name : "";
}

void SoundInstance::Play() {
  m_Playing = 1;
  ++m_Plays;
}

void SoundInstance::Stop() { m_Playing = 0; }

void SoundInstance::SetPan(float pan) {
  // Written so that a NaN pan ends in the centre rather than passing through.
  if (pan >= -1.0f && pan <= 1.0f)
    m_Pan = pan;
  else
    m_Pan = pan > 1.0f ? 1.0f : (pan < -1.0f ? -1.0f : 0.0f);
}
