/*
 * Stands in for the audio manager by recording calls instead of making sound: setters store the
 * last value, counters add up, and sound names go into lists that the getters hand to a test.
 * CreateSound alone goes on to the base class and returns its result; the others succeed whatever
 * their arguments. The lists and counts grow for the object's life, with no call to reset them.
 */
#include "Support/NullAudioMan.h"

#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

ZEL_CLASS_RECORD(NullAudioMan, "NullAudioMan", CLSID_XAudioMan, &g_XSoundUnit, 0);
ZelClass NullAudioMan::s_Class(&s_NullAudioMan_Record, nullptr, &ZelFactory<NullAudioMan>, kZelCategoryPlain,
                               nullptr);

ZEL_BEGIN_INTERFACE_MAP(NullAudioMan)
ZEL_INTERFACE_ENTRY(IXAudioMan)
ZEL_END_INTERFACE_MAP()

void RegisterNullAudioClasses() { ZelRegisterClass(NullAudioMan::StaticClass()); }

ZelResult NullAudioMan::Initialize(uint8_t, uint8_t, uint8_t) {
  ++m_Initializations;
  return ZEL_OK;
}

ZelResult NullAudioMan::Update(uint32_t ms) {
  ++m_Updates;
  m_UpdatedMs += ms;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetDataPath(const char* path) {
  m_DataPath = path ? path : "";
  return ZEL_OK;
}

// Each load gives handle 0, so handles do not tell banks apart; only the number of loads is kept.
int32_t NullAudioMan::LoadBank(const char*, uint32_t, uint32_t, uint32_t) {
  ++m_BankLoads;
  return 0;
}

ZelResult NullAudioMan::UnloadBank(int32_t) {
  ++m_BankUnloads;
  return ZEL_OK;
}

ZelResult NullAudioMan::CreateSound(uint32_t bank, const char* name, SoundInstance** out) {
  // Noted before the base class is asked, so a refused request is in both lists too: after three
  // calls with one refused, the lists hold 3 entries each and m_SoundsMade is 2.
  m_Created.push_back(name ? name : "");
  m_CreatedBanks.push_back(bank);
  const ZelResult r = IXAudioMan::CreateSound(bank, name, out);
  if (r >= 0) ++m_SoundsMade;
  return r;
}

ZelResult NullAudioMan::PlaySoundFile(uint32_t, const char* name, SoundInstance*) {
  m_Played.push_back(name ? name : "");
  return ZEL_OK;
}

ZelResult NullAudioMan::SetMusicTrack(const char* name) {
  m_MusicTrack = name ? name : "";
  return ZEL_OK;
}

ZelResult NullAudioMan::PlayMusic(bool) {
  // The loop argument is dropped, and playing with no track set is accepted.
  m_MusicPlaying = true;
  return ZEL_OK;
}

ZelResult NullAudioMan::StopMusic() {
  m_MusicPlaying = false;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetMusicVolume(float volume) {
  m_MusicVolume = volume;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetEffectsVolume(float volume) {
  m_EffectsVolume = volume;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetEnvType(uint32_t type) {
  m_EnvType = type;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetGlobalPitchAdjust(float factor) {
  m_Pitch = factor;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetPauseMenuState(bool paused) {
  m_PauseMenu = paused;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetOpenALSoundPlayerMusicEnabled(bool on) {
  m_MusicEnabled = on ? 1 : 0;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetOpenALSoundPlayerSfxEnabled(bool on) {
  m_SfxEnabled = on ? 1 : 0;
  return ZEL_OK;
}

ZelResult NullAudioMan::SetOpenALSoundPlayerMusicFlag(bool on) {
  m_MusicFlag = on ? 1 : 0;
  return ZEL_OK;
}
