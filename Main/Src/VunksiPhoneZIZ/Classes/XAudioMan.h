// The platform's audio manager, the one audio service of the engine: a thin layer over the
// OpenAL sound player. A sound is a file in the application bundle named after the sound
// ("<bundle>/Contents/Resources/Audio/<name>.caf"), music a streamed Ogg Vorbis file; the
// bank operations answer bank 0 and load nothing. One object for the program: creating the
// class again by id gives the same object, registered as the service of CLSID_XAudioMan.
#pragma once
#include <atomic>
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XSound/IXAudioMan.h"

class XAudioMan : public ZelObject<IXAudioMan, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XAudioMan)
  ZEL_DECLARE_CLASS(XAudioMan, ZelSingletonClass)

 public:
  // The music files' extension on this platform.
  static constexpr const char* kMusicExtension = "ogg";
  // The buffer a sound's file path is formatted into.
  static constexpr uint32_t kPathBufferBytes = 2056;

  XAudioMan();
  ~XAudioMan() override;

  // The service (no reference added), or null.
  static XAudioMan* GetInstance();
  // The music volume of the live manager (1.0 without one), readable from any thread.
  static float CurrentMusicVolume();
  static void StoreMusicVolume(float volume);

  // The switches are ignored ("/NOAUDIO" included): makes the sound-instance table, starts
  // the player, music volume 1.0 and music on.
  ZelResult Initialize(uint8_t switch0, uint8_t switch1, uint8_t switch2) override;
  // Refills the player's voices.
  ZelResult Update(uint32_t ms) override;
  ZelResult SetDataPath(const char* path) override;
  const XString& GetDataPath() override { return m_RootPath; }
  // A name that could reach outside the Audio folder plays nothing (logged; its owner is told
  // it stopped).
  ZelResult PlaySoundFile(uint32_t bank, const char* name, SoundInstance* owner) override;
  ZelResult StopSound(SoundInstance* instance) override;
  ZelResult SetGlobalPitchAdjust(float) override { return ZEL_OK; }
  // Stored and read back; the music volume only as an on/off state (the wake leaves music
  // paused while it is 0), the effects volume not at all.
  ZelResult SetMusicVolume(float volume) override;
  ZelResult SetEffectsVolume(float volume) override;
  float GetMusicVolume() override { return m_MusicVolume.load(); }
  float GetEffectsVolume() override { return m_EffectsVolume; }
  ZelResult SetEnvType(uint32_t) override { return ZEL_OK; }
  ZelResult SetPauseMenuState(bool) override { return ZEL_OK; }
  ZelResult PlayMusicFile(const char* path) override;
  ZelResult StopMusicFile() override;
  const char* GetGamePath() override;
  const char* GetMusicExtension() override { return kMusicExtension; }
  ZelResult SetOpenALSoundPlayerMusicEnabled(bool enabled) override;
  ZelResult SetOpenALSoundPlayerSfxEnabled(bool enabled) override;
  ZelResult SetOpenALSoundPlayerMusicFlag(bool enabled) override;

 private:
  XString m_RootPath;
  std::atomic<float> m_MusicVolume{1.0f};
  float m_EffectsVolume = 1.0f;
};
