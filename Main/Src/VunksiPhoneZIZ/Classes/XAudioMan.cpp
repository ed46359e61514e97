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

ZelResult XAudioMan::SetDataPath(const char* path) {
  m_DataPath = path ? path : "";
  return ZEL_OK;
}
ZelResult XAudioMan::SetMusicVolume(float volume) {
  m_MusicVolume = volume;
  return ZEL_OK;
}
ZelResult XAudioMan::SetEffectsVolume(float volume) {
  m_EffectsVolume = volume;
  return ZEL_OK;
}
ZelResult XAudioMan::SetMusicTrack(const char* name) {
  m_MusicTrack = name ? name : "";
  return ZEL_OK;
}
ZelResult XAudioMan::PlayMusic(bool) {
  m_MusicPlaying = true;
  return ZEL_OK;
}
ZelResult XAudioMan::StopMusic() {
  m_MusicPlaying = false;
  return ZEL_OK;
}
ZelResult XAudioMan::SetEnvType(uint32_t type) {
  m_EnvType = type;
  return ZEL_OK;
}
ZelResult XAudioMan::SetGlobalPitchAdjust(float factor) {
  m_Pitch = factor;
  return ZEL_OK;
}
ZelResult XAudioMan::SetPauseMenuState(bool paused) {
  m_PauseMenu = paused;
  return ZEL_OK;
}

int32_t XAudioMan::LoadBank(const char*, uint32_t, uint32_t, uint32_t) {
  ++m_BankLoads;
  return 0;
}

ZelResult XAudioMan::UnloadBank(int32_t) {
  ++m_BankUnloads;
  return ZEL_OK;
}

uint32_t XAudioMan::FindBank(const char*) { return 0; }

ZelResult XAudioMan::CreateSound(uint32_t bank, const char* name, SoundInstance** out) {
  const ZelResult r = IXAudioMan::CreateSound(bank, name, out);
  if (r >= 0) ++m_SoundsMade;
  return r;
}
