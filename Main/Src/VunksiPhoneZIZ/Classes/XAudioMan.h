// The platform's audio manager. Headless stand-in: it plays nothing; it keeps the switches
// it was initialised with, counts its updates and keeps the settings the game gives it; the
// sounds it makes are instances that play nothing.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XSound/IXAudioMan.h"

class XAudioMan : public ZelObject<IXAudioMan, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XAudioMan)
  ZEL_DECLARE_CLASS(XAudioMan, ZelClass)

 public:
  XAudioMan() = default;

  // The switches are ignored: audio output has no settings to take from them.
  ZelResult Initialize(uint8_t switch0, uint8_t switch1, uint8_t switch2) override;
  ZelResult Update(uint32_t ms) override;
  ZelResult SetDataPath(const char* path) override;
  ZelResult SetMusicVolume(float volume) override;
  // Stored, though nothing plays.
  ZelResult SetEffectsVolume(float volume) override;
  ZelResult SetMusicTrack(const char* name) override;
  ZelResult PlayMusic(bool loop) override;
  ZelResult StopMusic() override;
  ZelResult SetEnvType(uint32_t type) override;
  ZelResult SetGlobalPitchAdjust(float factor) override;
  ZelResult SetPauseMenuState(bool paused) override;
  // Nothing is loaded: every bank gets handle 0. Counted.
  int32_t LoadBank(const char* name, uint32_t a, uint32_t b, uint32_t c) override;
  ZelResult UnloadBank(int32_t handle) override;
  uint32_t GetBankLoadCount() const { return m_BankLoads; }
  uint32_t GetBankUnloadCount() const { return m_BankUnloads; }
  // Every bank is number 0.
  uint32_t FindBank(const char* name) override;
  // Counted.
  ZelResult CreateSound(uint32_t bank, const char* name, SoundInstance** out) override;
  uint32_t GetSoundCreateCount() const { return m_SoundsMade; }

  const XString& GetDataPath() const { return m_DataPath; }
  float GetMusicVolume() const { return m_MusicVolume; }
  float GetEffectsVolume() const { return m_EffectsVolume; }
  const XString& GetMusicTrack() const { return m_MusicTrack; }
  bool IsMusicPlaying() const { return m_MusicPlaying; }
  uint32_t GetEnvType() const { return m_EnvType; }
  float GetGlobalPitch() const { return m_Pitch; }
  bool GetPauseMenuState() const { return m_PauseMenu; }

  uint32_t GetInitializeCount() const { return m_Initializations; }
  uint32_t GetUpdateCount() const { return m_Updates; }
  uint32_t GetUpdatedMs() const { return m_UpdatedMs; }

 private:
  uint32_t m_Initializations = 0;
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
  uint32_t m_BankLoads = 0;
  uint32_t m_BankUnloads = 0;
  uint32_t m_SoundsMade = 0;
};
