/*
 * Connects the engine's audio interface to the OpenAL player: play, stop and update calls go
 * straight to the player singleton, while the volumes and the data path are only kept here. The
 * constructor publishes the object in an atomic pointer, through which the static volume accessors
 * reach it without a service lookup. Requests report ZEL_OK even when a sound is refused.
 */
#include "VunksiPhoneZIZ/Classes/XAudioMan.h"

#include <cstdio>

#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/OpenALSoundPlayer.h"
#include "XBase/XLog.h"
#include "XSound/SoundDescriptor.h"
#include "XSound/SoundInstance.h"
#include "XSound/SoundInstanceTable.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

ZEL_CLASS_RECORD(XAudioMan, "XAudioMan", CLSID_XAudioMan, &g_XSoundUnit, 0);
ZelSingletonClass XAudioMan::s_Class(&s_XAudioMan_Record, nullptr, &ZelFactory<XAudioMan>);

ZEL_BEGIN_INTERFACE_MAP(XAudioMan)
ZEL_INTERFACE_ENTRY(IXAudioMan)
ZEL_END_INTERFACE_MAP()

namespace {
std::atomic<XAudioMan*> g_Live{nullptr};
}  // namespace

XAudioMan::XAudioMan() { g_Live = this; }

XAudioMan::~XAudioMan() {
  XAudioMan* self = this;
  // Clears the pointer only while it still names this object, so a manager constructed later stays
  // published. The exchange needs a modifiable variable for the expected value, hence the local
  // copy of this.
  g_Live.compare_exchange_strong(self, nullptr);
}

XAudioMan* XAudioMan::GetInstance() {
  // Null when a test double stands under the class id.
  return dynamic_cast<XAudioMan*>(IXAudioMan::GetInstance());
}

float XAudioMan::CurrentMusicVolume() {
  XAudioMan* live = g_Live.load();
  return live ? live->m_MusicVolume.load() : 1.0f;
}

void XAudioMan::StoreMusicVolume(float volume) {
  // Without a live manager the value is dropped, and CurrentMusicVolume keeps answering 1.0.
  if (XAudioMan* live = g_Live.load()) live->m_MusicVolume = volume;
}

ZelResult XAudioMan::Initialize(uint8_t, uint8_t, uint8_t) {
  SoundInstanceTable::GetInstance();
  OpenALSoundPlayer* player = OpenALSoundPlayer::GetInstance();
  player->Init();
  m_MusicVolume = 1.0f;
  OpenALSoundPlayer::SetMusicFlag(true);
  player->SetMusicEnabled(true);
  return ZEL_OK;
}

ZelResult XAudioMan::Update(uint32_t) {
  OpenALSoundPlayer::GetInstance()->Update();
  return ZEL_OK;
}

ZelResult XAudioMan::SetDataPath(const char* path) {
  m_RootPath.AssignText(path);
  return ZEL_OK;
}

ZelResult XAudioMan::PlaySoundFile(uint32_t, const char* name, SoundInstance* owner) {
  // Checked before formatting, because the name goes into the path verbatim.
  if (!IsSafeSoundName(name)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "XAudioMan: the sound name \"%s\" is refused\n",
                LoggableSoundName(name).text);
    // The result is ZEL_OK either way, so this call is how the owner learns that nothing will
    // play.
    if (owner) owner->OnStopped();
    return ZEL_OK;
  }
  char path[kPathBufferBytes];
  const int n = std::snprintf(path, sizeof(path), "%s/Contents/Resources/Audio/%s.caf", GetGamePath(), name);
  // snprintf returns the full length without the terminator: with 2056 bytes, 2055 still fits,
  // while 2056 has already lost its last character.
  if (n < 0 || static_cast<size_t>(n) >= sizeof(path)) {
    // A cut path would name another file.
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "XAudioMan: the path of sound \"%s\" is too long\n",
                LoggableSoundName(name).text);
    if (owner) owner->OnStopped();
    return ZEL_OK;
  }
  OpenALSoundPlayer::GetInstance()->PlayFile(path, owner, false);
  return ZEL_OK;
}

ZelResult XAudioMan::StopSound(SoundInstance* instance) {
  // Matches on the owner pointer that PlaySoundFile handed to the player.
  OpenALSoundPlayer::GetInstance()->StopByOwner(instance);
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

ZelResult XAudioMan::PlayMusicFile(const char* path) {
  OpenALSoundPlayer::GetInstance()->PlayFile(path, nullptr, true);
  return ZEL_OK;
}

ZelResult XAudioMan::StopMusicFile() {
  OpenALSoundPlayer::GetInstance()->StopMusic();
  return ZEL_OK;
}

const char* XAudioMan::GetGamePath() { return AppBundlePath(); }

// The leading :: in these three setters selects the free function; without it the member would
// call itself endlessly.
ZelResult XAudioMan::SetOpenALSoundPlayerMusicEnabled(bool enabled) {
  ::SetOpenALSoundPlayerMusicEnabled(enabled);
  return ZEL_OK;
}

ZelResult XAudioMan::SetOpenALSoundPlayerSfxEnabled(bool enabled) {
  ::SetOpenALSoundPlayerSfxEnabled(enabled);
  return ZEL_OK;
}

ZelResult XAudioMan::SetOpenALSoundPlayerMusicFlag(bool enabled) {
  ::SetOpenALSoundPlayerMusicFlag(enabled);
  return ZEL_OK;
}
