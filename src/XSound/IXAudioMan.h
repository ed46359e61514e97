// What the engine asks of the platform's audio manager: one initialisation with the
// application's audio switches, and an update after every task update (it streams music).
// The game adds its volumes, the music track, the pause and pitch controls, the bank look-up
// and sound creation; a manager without them answers "not implemented" (sounds it makes by
// default are instances that play nothing).
#pragma once
#include <cstdint>

#include "XBase/ZelUnknown.h"

class SoundInstance;

class IXAudioMan : public ZelIUnknown {
 public:
  virtual ZelResult Initialize(uint8_t switch0, uint8_t switch1, uint8_t switch2) = 0;
  virtual ZelResult Update(uint32_t ms) = 0;

  // Folder of the audio data, relative to the application's storages.
  virtual ZelResult SetDataPath(const char*) { return ZEL_E_NOTIMPL; }
  // Volumes 0-1.
  virtual ZelResult SetMusicVolume(float) { return ZEL_E_NOTIMPL; }
  virtual ZelResult SetEffectsVolume(float) { return ZEL_E_NOTIMPL; }
  // The music track: the tune it plays (by name) and whether it plays.
  virtual ZelResult SetMusicTrack(const char*) { return ZEL_E_NOTIMPL; }
  virtual ZelResult PlayMusic(bool) { return ZEL_E_NOTIMPL; }
  virtual ZelResult StopMusic() { return ZEL_E_NOTIMPL; }
  virtual ZelResult SetEnvType(uint32_t) { return ZEL_E_NOTIMPL; }
  // Factor on the pitch of every sound (1 = as recorded).
  virtual ZelResult SetGlobalPitchAdjust(float) { return ZEL_E_NOTIMPL; }
  // true while a pause menu holds the game.
  virtual ZelResult SetPauseMenuState(bool) { return ZEL_E_NOTIMPL; }
  // Sound banks by name (the three further arguments are passed as 0): the bank's handle, or
  // a negative result when it cannot be loaded. Unloading takes the handle.
  virtual int32_t LoadBank(const char*, uint32_t, uint32_t, uint32_t) { return 0; }
  virtual ZelResult UnloadBank(int32_t) { return ZEL_OK; }
  // The number of a loaded bank by name, which callers hand on to CreateSound; 0 for every
  // name (the sounds themselves are found by their resource names).
  virtual uint32_t FindBank(const char*) { return 0; }
  // A new instance of the sound of that resource name ("Misc/%s", "Speech/%s/%s") in the
  // bank, with one reference for the caller in *out; it plays nothing until asked.
  virtual ZelResult CreateSound(uint32_t bank, const char* name, SoundInstance** out);
};
