#include "VunksiPhoneZIZ/Classes/XAudioMan.h"

#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XSound/XSoundIds.h"

ZEL_CLASS_RECORD(XAudioMan, "XAudioMan", CLSID_XAudioMan, &g_VunksVUDUnit, 0);
ZelClass XAudioMan::s_Class(&s_XAudioMan_Record, nullptr, &ZelFactory<XAudioMan>,
                            kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XAudioMan)
ZEL_INTERFACE_ENTRY(IXAudioMan)
ZEL_END_INTERFACE_MAP()

ZelResult XAudioMan::Initialize(uint8_t, uint8_t, uint8_t) {
  ++m_Initializations;
  return ZEL_OK;
}

ZelResult XAudioMan::Update(uint32_t ms) {
  ++m_Updates;
  m_UpdatedMs += ms;
  return ZEL_OK;
}
