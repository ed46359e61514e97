// A test double of the platform's audio manager, registered under CLSID_XAudioMan by the game
// tests so that they open no audio device. It plays nothing: an instance asked to play stays
// playing until it is stopped. It counts its initialisations and updates and keeps every
// setting and request the game gives it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XSound/IXAudioMan.h"

class NullAudioMan : public ZelObject<IXAudioMan, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(NullAudioMan)
  ZEL_DECLARE_CLASS(NullAudioMan, ZelClass)

 public:
  NullAudioMan() = default;

  ZelResult Initialize(uint8_t switch0, uint8_t switch1, uint8_t switch2) override;
  ZelResult Update(uint32_t ms) override;
  ZelResult SetDataPath(const char* path) override;
  const XString& GetDataPath() override { return m_DataPath; }
  int32_t LoadBank(const char* name, uint32_t a, uint32_t b, uint32_t c) override;
  ZelResult UnloadBank(int32_t handle) override;
  ZelResult CreateSound(uint32_t bank, const char* name, SoundInstance** out) override;
  ZelResult PlaySoundFile(uint32_t bank, const char* name, SoundInstance* owner) override;
  ZelResult StopSound(SoundInstance*) override { return ZEL_OK; }
  ZelResult SetMusicTrack(const char* name) override;
  ZelResult PlayMusic(bool loop) override;
  ZelResult StopMusic() override;
  ZelResult SetMusicVolume(float volume) override;
  ZelResult SetEffectsVolume(float volume) override;
  float GetMusicVolume() override { return m_MusicVolume; }
  float GetEffectsVolume() override { return m_EffectsVolume; }
  ZelResult SetEnvType(uint32_t type) override;
  ZelResult SetGlobalPitchAdjust(float factor) override;
  ZelResult SetPauseMenuState(bool paused) override;
  ZelResult SetOpenALSoundPlayerMusicEnabled(bool on) override;
  ZelResult SetOpenALSoundPlayerSfxEnabled(bool on) override;
  ZelResult SetOpenALSoundPlayerMusicFlag(bool on) override;

  uint32_t GetBankLoadCount() const { return m_BankLoads; }
  uint32_t GetBankUnloadCount() const { return m_BankUnloads; }
  uint32_t GetSoundCreateCount() const { return m_SoundsMade; }
  // The sounds made (CreateSound), by bank and name, in order.
  const std::vector<std::string>& GetCreatedSounds() const { return m_Created; }
  const std::vector<uint32_t>& GetCreatedBanks() const { return m_CreatedBanks; }
  // The sound names asked for, in order.
  const std::vector<std::string>& GetPlayedFiles() const { return m_Played; }
  const XString& GetMusicTrackName() const { return m_MusicTrack; }
  bool IsMusicPlaying() const { return m_MusicPlaying; }
  uint32_t GetEnvType() const { return m_EnvType; }
  float GetGlobalPitch() const { return m_Pitch; }
  bool GetPauseMenuState() const { return m_PauseMenu; }
  // The player's switches as last set (-1: never).
  int GetMusicEnabledSwitch() const { return m_MusicEnabled; }
  int GetSfxEnabledSwitch() const { return m_SfxEnabled; }
  int GetMusicFlagSwitch() const { return m_MusicFlag; }
  uint32_t GetInitializeCount() const { return m_Initializations; }
  uint32_t GetUpdateCount() const { return m_Updates; }
  uint32_t GetUpdatedMs() const { return m_UpdatedMs; }

 private:
  uint32_t m_Initializations = 0;
  std::vector<std::string> m_Created;
  std::vector<uint32_t> m_CreatedBanks;
  uint32_t m_Updates = 0;
  uint32_t m_UpdatedMs = 0;
  XString m_DataPath;
  float m_MusicVolume = 1.0f;
  float m_EffectsVolume = 1.0f;
  XString m_MusicTrack;
  bool m_MusicPlaying = false;
  uint32_t m_EnvType = 0;
  float m_Pitch = 1.0f;
  bool m_PauseMenu = false;
  int m_MusicEnabled = -1;
  int m_SfxEnabled = -1;
  int m_MusicFlag = -1;
  uint32_t m_BankLoads = 0;
  uint32_t m_BankUnloads = 0;
  uint32_t m_SoundsMade = 0;
  std::vector<std::string> m_Played;
};

// Queues the double's class for registration (in place of the platform's classes).
void RegisterNullAudioClasses();
