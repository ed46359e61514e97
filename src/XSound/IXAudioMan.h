// The engine's audio interface: everything the engine and the game ask of the platform's
// audio manager (XAudioMan in the platform layer), so that no engine or game library links
// the audio output. Every sound is a file of its own, named after the sound; the bank
// operations exist for the callers and answer bank 0. Operations a manager does not take up
// answer "not implemented" or do nothing; those that only combine others are answered here.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"
#include "XSound/SoundDescriptor.h"

class MusicTrackJov;
class SoundInstance;

class IXAudioMan : public ZelIUnknown {
 public:
  // The manager registered under CLSID_XAudioMan (no reference added), or null.
  static IXAudioMan* GetInstance();

  // The application's three audio switches ("/NOAUDIO" sets the first two).
  virtual ZelResult Initialize(uint8_t switch0, uint8_t switch1, uint8_t switch2) = 0;
  // After every task update: refills the voices (milliseconds elapsed).
  virtual ZelResult Update(uint32_t ms) = 0;

  // The audio root path, relative to the application's storages (SetRootPath, GetRootPath).
  virtual ZelResult SetDataPath(const char*) { return ZEL_E_NOTIMPL; }
  virtual const XString& GetDataPath();
  // Sound banks by name (LoadSoundBank, UnloadSoundBank; the three further arguments are
  // passed as 0): the bank's handle, or a negative result when it cannot be loaded.
  virtual int32_t LoadBank(const char*, uint32_t, uint32_t, uint32_t) { return 0; }
  virtual ZelResult UnloadBank(int32_t) { return ZEL_OK; }
  // The number of a bank by name (GetSoundBankIndex), which callers hand on; 0 for every
  // name, since the sounds are found by their names.
  virtual uint32_t FindBank(const char*) { return 0; }
  // The default bank text and a copy of the name; an empty name when it does not fit.
  virtual SoundDescriptor MakeSoundDescriptor(uint32_t bank, const char* name);
  // A new instance (CreateSound), played at once; null when it cannot be made.
  virtual ZelPtr<SoundInstance> StartSound(uint32_t bank, const char* name);
  // A new instance of the sound of that resource name ("Misc/%s", "Speech/%s/%s") in the bank,
  // volume 1.0, with one reference for the caller in *out (CreateSoundInstance by name); it
  // plays nothing until asked.
  virtual ZelResult CreateSound(uint32_t bank, const char* name, SoundInstance** out);
  // Plays the file of the sound name for the owner (null: fire and forget). The owner is told
  // its duration and, when it does not play or ends, OnStopped.
  virtual ZelResult PlaySoundFile(uint32_t, const char*, SoundInstance*) { return ZEL_E_NOTIMPL; }
  // Stops the voice playing for the instance.
  virtual ZelResult StopSound(SoundInstance*) { return ZEL_E_NOTIMPL; }
  // A new instance holding a copy of the descriptor (CreateSoundInstance); null when the class
  // cannot be made.
  virtual ZelPtr<SoundInstance> CreateSoundInstance(const SoundDescriptor& descriptor);
  // Fire-and-forget effects: the descriptor's sound name, or the name itself, in bank 0.
  virtual ZelResult PlaySound(const SoundDescriptor& descriptor);
  virtual ZelResult PlaySound(uint32_t bank, const char* name);
  virtual ZelResult PlaySound(uint32_t bank, const XString& name);
  virtual ZelResult AutoPlaySound(uint32_t, uint32_t, uint32_t) { return ZEL_OK; }
  virtual ZelResult SetMaxSoundChannels(uint32_t) { return ZEL_OK; }
  // Factor on the pitch of every sound (1 = as recorded).
  virtual ZelResult SetGlobalPitchAdjust(float) { return ZEL_E_NOTIMPL; }
  virtual ZelResult ForgetPausedSounds() { return ZEL_OK; }

  // The one music track (never null; made on first use) and its release.
  virtual MusicTrackJov* GetMusicTrack();
  virtual ZelResult ReleaseMusicTrack(MusicTrackJov* track);
  // The music track's file by name (GetMusicTrack, then MusicTrackJov::SetTrackName with the
  // platform's extension), and playing and stopping it (PlayMusicTrack with the track and
  // the flag callers pass as 1; StopMusicTrack).
  virtual ZelResult SetMusicTrack(const char* name);
  virtual ZelResult PlayMusic(bool loop);
  virtual ZelResult StopMusic();

  // Volumes 0-1. The music volume only says on (above 0) or off; the effects volume
  // (SetSfxVolume, GetSfxVolume) is stored and read back.
  virtual ZelResult SetMusicVolume(float) { return ZEL_E_NOTIMPL; }
  virtual ZelResult SetEffectsVolume(float) { return ZEL_E_NOTIMPL; }
  virtual float GetMusicVolume() { return 1.0f; }
  virtual float GetEffectsVolume() { return 1.0f; }
  virtual ZelResult SetEnvType(uint32_t) { return ZEL_E_NOTIMPL; }
  virtual ZelResult SetEnvParams(float, float) { return ZEL_OK; }
  virtual ZelResult SetEnvVolume(float) { return ZEL_OK; }
  // true while a pause menu holds the game.
  virtual ZelResult SetPauseMenuState(bool) { return ZEL_E_NOTIMPL; }

  // What the music track asks of the player: stream the file at path on the music voice
  // (replacing the music playing), and stop the music voice.
  virtual ZelResult PlayMusicFile(const char*) { return ZEL_E_NOTIMPL; }
  virtual ZelResult StopMusicFile() { return ZEL_E_NOTIMPL; }
  // The application bundle's folder that sound and music paths are built on, and the
  // platform's music file extension (without the dot).
  virtual const char* GetGamePath() { return ""; }
  virtual const char* GetMusicExtension() { return ""; }

  // The player's switches, as the options and pause screens and the front end set them:
  // music on or off (which also sets the music volume to 1 or 0), effects on or off (effects
  // playing stop), and the music flag alone (no voice touched).
  virtual ZelResult SetOpenALSoundPlayerMusicEnabled(bool) { return ZEL_E_NOTIMPL; }
  virtual ZelResult SetOpenALSoundPlayerSfxEnabled(bool) { return ZEL_E_NOTIMPL; }
  virtual ZelResult SetOpenALSoundPlayerMusicFlag(bool) { return ZEL_E_NOTIMPL; }
};
