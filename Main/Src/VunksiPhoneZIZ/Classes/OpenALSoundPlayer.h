// The platform's sound output over OpenAL Soft: one device and context and 16 voices, each an
// OpenAL source fed from a sound file decoded piece by piece into three rotating buffers.
// Voice 0 plays music, the others effects. Every sound streams this way; nothing is decoded
// in advance. The audio manager starts and stops files and refills the voices once per logic
// update; the application's focus, sleep and quit handling pauses, suspends and resumes it
// from the main thread. One lock guards the voices.
//
// OpenAL Soft has no static-buffer extension: alBufferData copies each block as it is handed
// over, and the blocks still rotate with their buffers (0, 1, 2, 0, ...).
//
// Owners (sound instances) are told OnStopped on the logic thread only: whatever stops a voice
// queues its owner under the lock, and the logic thread's calls (Update, PlayFile,
// StopByOwner) deliver the queue once the lock is let go.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "VunksiPhoneZIZ/Classes/AudioDecoder.h"

class SoundInstance;

class OpenALSoundPlayer {
 public:
  static constexpr uint32_t kMaxVoices = 16;
  static constexpr uint32_t kMusicVoice = 0;
  static constexpr uint32_t kNumBuffers = 3;
  // Bytes of one data block; each block feeds its own buffer.
  static constexpr uint32_t kBlockBytes = 0x8000;
  // The least a fill hands to OpenAL: a short last piece is padded with silence.
  static constexpr uint32_t kMinFillBytes = 4096;
  // Samples one fill decodes at most (16384 / channels frames).
  static constexpr uint32_t kFillSamples = 0x4000;
  static constexpr uint32_t kPathBytes = 1024;

  struct OALVoice {
    bool inUse = false;  // a file is open or its tail is still playing
    bool paused = false;
    std::unique_ptr<AudioDecoder> file;
    ALuint source = 0;
    ALuint buffers[kNumBuffers] = {};
    int16_t* data[kNumBuffers] = {};  // kBlockBytes each, allocated with the player
    uint32_t currentBuffer = 2;       // the buffer to fill next
    bool looping = false;
    SoundInstance* owner = nullptr;
    ALenum format = 0;
    int32_t sampleRate = 0;
    bool music = false;  // voice 0 once it has played music
    uint32_t channels = 1;
    char path[kPathBytes] = {};
  };

  // The device the player opens, and the attributes its context is made with (null: none).
  struct Device {
    ALCdevice* device = nullptr;
    const ALCint* contextAttributes = nullptr;
  };
  // How the player opens its device (the default device by default); tests open a loopback
  // device instead. Installing null restores the default.
  using DeviceOpener = Device (*)();
  static void SetDeviceOpener(DeviceOpener opener);
  // How it opens sound files (OpenAudioFile by default); null restores the default.
  using FileOpener = std::unique_ptr<AudioDecoder> (*)(const char* path);
  static void SetFileOpener(FileOpener opener);

  // The player, made on first use and never destroyed.
  static OpenALSoundPlayer* GetInstance();
  // The player when it has been made, else null.
  static OpenALSoundPlayer* PeekInstance();

  // Opens the device and makes the context, the sources and the buffers; once. Without a
  // device nothing is heard and nothing fails: each owner is told its duration and at once
  // that it stopped.
  void Init();
  // Refills every voice in use (once per logic update), retires the ones that ended and tells
  // their owners.
  void Update();
  // Music: on voice 0, replacing what it plays, with no owner. An effect: on the first free
  // effect voice, when effects are on. The owner is told the file's length first (from the
  // file's header, whether or not it then plays), then, when it does not play, OnStopped.
  void PlayFile(const char* path, SoundInstance* owner, bool music);
  // Stops the first voice in use whose owner this is (the owner's own Stop tells it
  // OnStopped) and forgets any stop notice still queued for it.
  void StopByOwner(SoundInstance* owner);
  // Stops voice 0 when it is in use.
  void StopMusic();
  // Music voice paused (false) or unpaused (true); sources are not stopped, so what is queued
  // plays out.
  void SetMusicEnabled(bool enabled);
  // Switching effects off stops every effect voice at once (owners told at the next update)
  // and refuses new effects; music plays on.
  void SetSfxEnabled(bool enabled);
  void PauseAllVoices();
  // Every paused voice in use plays again, but the music voice while the music volume is 0.
  void ResumeAllVoices();
  // Stops every source, drops what they had queued and makes no context current (the device
  // is paused where OpenAL Soft offers it); Resume undoes it.
  void Suspend();
  void Resume();

  // The switches, program-wide.
  static bool IsMusicEnabled() { return s_MusicEnabled.load(); }
  static bool IsSfxEnabled() { return s_SfxEnabled.load(); }
  static void SetMusicFlag(bool enabled) { s_MusicEnabled.store(enabled); }

  // Gives the device and every source and buffer back and returns to the state before Init
  // (the data blocks are kept), with the switches on. For the program's end and for tests.
  void Shutdown();

  bool IsInitialised() const { return m_Initialised; }
  bool HasDevice() const { return m_Context != nullptr; }
  ALCdevice* GetDevice() const { return m_Device; }
  uint32_t GetVoiceCount() const { return m_VoiceCount; }
  // A copy of a voice's state for checks (under the lock).
  bool IsVoiceInUse(uint32_t index);
  bool IsVoicePaused(uint32_t index);
  SoundInstance* GetVoiceOwner(uint32_t index);
  ALuint GetVoiceSource(uint32_t index);

 private:
  OpenALSoundPlayer();
  ~OpenALSoundPlayer() = delete;

  // Under the lock.
  uint32_t DurationOf(const char* path, std::unique_ptr<AudioDecoder>* opened);
  bool OpenVoice(uint32_t index, const char* path, SoundInstance* owner, std::unique_ptr<AudioDecoder> file);
  void StopVoice(uint32_t index);
  void RetireVoice(uint32_t index);
  void RefillVoice(uint32_t index);
  uint32_t FillBuffer(OALVoice& voice);
  void UnqueueProcessedBuffers(OALVoice& voice);
  void QueueStopped(SoundInstance* owner);
  void ForgetStopped(SoundInstance* owner);
  // On the logic thread, without the lock: tells every queued owner OnStopped.
  void DeliverStopped();

  static std::atomic<bool> s_MusicEnabled;
  static std::atomic<bool> s_SfxEnabled;

  std::mutex m_Lock;
  ALCdevice* m_Device = nullptr;
  ALCcontext* m_Context = nullptr;
  bool m_PauseDevice = false;  // ALC_SOFT_pause_device
  bool m_Initialised = false;
  uint32_t m_VoiceCount = 0;
  // Between Suspend and Resume.
  bool m_Suspended = false;
  // Set when a wake left the music voice paused because the music volume was 0.
  bool m_MusicHeldAtWake = false;
  OALVoice m_Voices[kMaxVoices];
  std::vector<SoundInstance*> m_Stopped;
  std::unordered_map<std::string, uint32_t> m_Durations;
};

// The switches as the game calls them (through the audio manager) and the application's
// focus handling. Prints "SetOpenALSoundPlayerSfxEnabled <0|1>", then switches effects.
void SetOpenALSoundPlayerSfxEnabled(bool enabled);
// When the player exists: switches music and sets the music volume to 1.0 or 0.0.
void SetOpenALSoundPlayerMusicEnabled(bool enabled);
// When the player exists: the music switch alone, no voice touched.
void SetOpenALSoundPlayerMusicFlag(bool enabled);
