/*
 * Streams sound files through OpenAL sources, with a table of voices guarded by one lock. PlayFile
 * picks a voice and OpenVoice attaches a decoder to it, but nothing is heard until Update reaches
 * RefillVoice, which decodes a block, queues it and starts the source. Voices end through
 * StopVoice, which tells nobody, or RetireVoice, which also queues the owner for DeliverStopped.
 * Init must come before any playing; a null m_Context afterwards means there is no output, and the
 * OpenAL work is then skipped. The private helpers expect m_Lock to be held already, except
 * DeliverStopped, which takes it itself.
 */
#include "VunksiPhoneZIZ/Classes/OpenALSoundPlayer.h"

#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksiPhoneZIZ/Classes/XAudioMan.h"
#include "XBase/XLog.h"
#include "XSound/SoundInstance.h"

// Both switches are atomic because SetMusicFlag and the static getters use them without the lock.
// They belong to the program and not to the player, so they can be set before Init, which applies
// the music switch to the voices.
std::atomic<bool> OpenALSoundPlayer::s_MusicEnabled{true};
std::atomic<bool> OpenALSoundPlayer::s_SfxEnabled{true};

namespace {

// Without a sound card ALSA and OpenAL Soft each print their reasons on stderr; the player
// reports it once in the game's log instead. ALSOFT_LOGLEVEL, when set, still has OpenAL
// Soft speak.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAudioLibraries() {
  // The last argument 0 keeps a value that is already in the environment.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  // Loading the library by name means a system without ALSA just skips this step. The handle is
  // static and is not closed, so the library stays loaded with the handler installed.
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
}

OpenALSoundPlayer::Device OpenDefaultDevice() {
  QuietenAudioLibraries();
  return {alcOpenDevice(nullptr), nullptr};
}

// The device opener is read once per successful pass through Init, so a new one takes effect only
// after a Shutdown. The file opener is read each time a file is opened.
std::atomic<OpenALSoundPlayer::DeviceOpener> g_OpenDevice{&OpenDefaultDevice};
std::atomic<OpenALSoundPlayer::FileOpener> g_OpenFile{&OpenAudioFile};
std::atomic<OpenALSoundPlayer*> g_Player{nullptr};

// Whether the platform holds music back (it never does here).
bool IsMusicBlocked() { return false; }

// OpenAL errors are cleared around every call and otherwise ignored.
void ClearAlError() { alGetError(); }

}  // namespace

void OpenALSoundPlayer::SetDeviceOpener(DeviceOpener opener) { g_OpenDevice = opener ? opener : &OpenDefaultDevice; }
void OpenALSoundPlayer::SetFileOpener(FileOpener opener) { g_OpenFile = opener ? opener : &OpenAudioFile; }

OpenALSoundPlayer* OpenALSoundPlayer::GetInstance() {
  static OpenALSoundPlayer* player = [] {
    auto* p = new OpenALSoundPlayer();
    // Stored after the constructor has returned, so PeekInstance yields either null or a finished
    // player. The static initialiser runs this once even when threads race for the first call.
    g_Player = p;
    return p;
  }();
  return player;
}

OpenALSoundPlayer* OpenALSoundPlayer::PeekInstance() { return g_Player.load(); }

// A block holds 0x8000 / 2 = 16384 samples, exactly kFillSamples, so the largest fill just fits.
// Raising one constant means raising the other. Blocks exist for all 16 voices, whatever number
// Init puts to use.
OpenALSoundPlayer::OpenALSoundPlayer() {
  for (OALVoice& v : m_Voices)
    for (int16_t*& block : v.data) block = new int16_t[kBlockBytes / sizeof(int16_t)]();
  // Room for every owner a voice can have: queuing a notice allocates nothing while playing.
  m_Stopped.reserve(4 * kMaxVoices);
}

void OpenALSoundPlayer::Init() {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Initialised) return;
    // Set before the device is tried, so a failed opening is not repeated by later calls; Shutdown
    // clears it.
    m_Initialised = true;
    m_VoiceCount = CommonGameData::GetDeviceType() > 3 ? 16 : 8;
    const Device opened = g_OpenDevice.load()();
    m_Device = opened.device;
    if (m_Device) {
      m_PauseDevice = alcIsExtensionPresent(m_Device, "ALC_SOFT_pause_device") == ALC_TRUE;
      // Drops any earlier device error, so the check after the context is made sees only errors
      // from making it.
      alcGetError(m_Device);
      ALCcontext* context = alcCreateContext(m_Device, opened.contextAttributes);
      bool ok = context && alcMakeContextCurrent(context) == ALC_TRUE && alcGetError(m_Device) == ALC_NO_ERROR;
      // Stops at the first voice that fails. One failure gives up the whole device, so a context
      // that is kept has a source and three buffers for each counted voice.
      for (uint32_t i = 0; ok && i < m_VoiceCount; ++i) {
        OALVoice& v = m_Voices[i];
        ClearAlError();
        alGenSources(1, &v.source);
        alSourcef(v.source, AL_PITCH, 1.0f);
        alSourcef(v.source, AL_GAIN, 1.0f);
        alGenBuffers(kNumBuffers, v.buffers);
        ok = alGetError() == AL_NO_ERROR;
      }
      if (ok) {
        m_Context = context;
      } else {
        ZelLogText(kZelLogUnit, kZelLogWarning, "Audio: the output device gave no context; sounds are not heard\n");
        for (OALVoice& v : m_Voices) {
          if (v.source) alDeleteSources(1, &v.source);
          // Names that were not generated are still 0, and OpenAL ignores buffer name 0 when
          // deleting.
          alDeleteBuffers(kNumBuffers, v.buffers);
          v.source = 0;
          std::memset(v.buffers, 0, sizeof(v.buffers));
        }
        ClearAlError();
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        alcCloseDevice(m_Device);
        m_Device = nullptr;
      }
    } else {
      ZelLogText(kZelLogUnit, kZelLogWarning, "Audio: no output device could be opened; sounds are not heard\n");
    }
  }
  // Called once the lock is released, because SetMusicEnabled takes the same non-recursive mutex
  // and would deadlock inside the block.
  SetMusicEnabled(s_MusicEnabled.load());
}

void OpenALSoundPlayer::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Goes over all slots, not just the counted ones, so each returns to its initial state. OpenAL
    // errors from slots without a source are cleared.
    for (uint32_t i = 0; i < kMaxVoices; ++i) {
      OALVoice& v = m_Voices[i];
      if (m_Context) {
        ClearAlError();
        alSourceStop(v.source);
        // Buffers attached to a source cannot be deleted, so they are detached first.
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        alDeleteBuffers(kNumBuffers, v.buffers);
        ClearAlError();
      }
      v.file.reset();
      v.inUse = v.paused = v.looping = v.music = false;
      v.owner = nullptr;
      v.source = 0;
      std::memset(v.buffers, 0, sizeof(v.buffers));
      v.currentBuffer = 2;
      v.format = 0;
      v.sampleRate = 0;
      v.channels = 1;
      v.path[0] = '\0';
    }
    if (m_Context) {
      // The order matters: a context is released before it is destroyed, and the device is closed
      // once it has no context left.
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(m_Context);
    }
    if (m_Device) alcCloseDevice(m_Device);
    m_Context = nullptr;
    m_Device = nullptr;
    m_PauseDevice = false;
    m_Initialised = false;
    m_VoiceCount = 0;
    m_MusicHeldAtWake = false;
    m_Suspended = false;
    // Notices still waiting are dropped, so those owners get no OnStopped from the player.
    m_Stopped.clear();
    m_Durations.clear();
  }
  s_MusicEnabled = true;
  s_SfxEnabled = true;
}

// ---- Owners -------------------------------------------------------------------------------

void OpenALSoundPlayer::QueueStopped(SoundInstance* owner) {
  // A null owner, as music has, is ignored. An owner already waiting is not added again, so it
  // gets one notice however many times it was queued.
  if (owner && std::find(m_Stopped.begin(), m_Stopped.end(), owner) == m_Stopped.end()) m_Stopped.push_back(owner);
}

void OpenALSoundPlayer::ForgetStopped(SoundInstance* owner) {
  m_Stopped.erase(std::remove(m_Stopped.begin(), m_Stopped.end(), owner), m_Stopped.end());
}

void OpenALSoundPlayer::DeliverStopped() {
  // One at a time, the lock let go before each: an owner's OnStopped may play or stop sounds.
  for (;;) {
    SoundInstance* owner = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      if (m_Stopped.empty()) return;
      owner = m_Stopped.front();
      // Removed before the call, so that a nested delivery, started when OnStopped plays or stops
      // a sound, does not tell the same owner twice. The nested call empties the queue and the
      // outer loop then finds nothing.
      m_Stopped.erase(m_Stopped.begin());
    }
    owner->OnStopped();
  }
}

// ---- Voices -------------------------------------------------------------------------------

uint32_t OpenALSoundPlayer::DurationOf(const char* path, std::unique_ptr<AudioDecoder>* opened) {
  // On a hit no file is opened and the caller's pointer stays null, so OpenVoice opens the file
  // itself. On a miss the decoder opened for its length is handed over, which saves opening it a
  // second time.
  const auto known = m_Durations.find(path);
  if (known != m_Durations.end()) return known->second;
  std::unique_ptr<AudioDecoder> file = g_OpenFile.load()(path);
  if (!file) return 0;  // not kept: the file may still appear
  const uint32_t ms = AudioDurationMs(file->GetLengthFrames(), file->GetSampleRate());
  m_Durations.emplace(path, ms);
  *opened = std::move(file);
  return ms;
}

void OpenALSoundPlayer::UnqueueProcessedBuffers(OALVoice& v) {
  ClearAlError();
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  if (alGetError() != AL_NO_ERROR || processed < 1) return;
  // The returned names are not needed. Buffers leave the queue in the order they joined it, so
  // currentBuffer already points at the one that was freed first.
  for (ALint i = 0; i < std::min<ALint>(processed, kNumBuffers); ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(v.source, 1, &buffer);
  }
  ClearAlError();
}

// Frees the voice without telling its owner; callers that owe a notice use RetireVoice. The music
// and paused flags are left as they are, and OpenVoice sets paused afresh.
void OpenALSoundPlayer::StopVoice(uint32_t index) {
  OALVoice& v = m_Voices[index];
  if (m_Context) {
    ClearAlError();
    alSourceStop(v.source);
    // Every buffer comes off the source, so the next file starts with buffer 0 free.
    alSourcei(v.source, AL_BUFFER, 0);
    ClearAlError();
  }
  v.file.reset();
  v.inUse = false;
  v.owner = nullptr;
}

void OpenALSoundPlayer::RetireVoice(uint32_t index) {
  // Read first, because StopVoice clears the owner.
  SoundInstance* owner = m_Voices[index].owner;
  StopVoice(index);
  QueueStopped(owner);
}

bool OpenALSoundPlayer::OpenVoice(uint32_t index, const char* path, SoundInstance* owner,
                                  std::unique_ptr<AudioDecoder> file) {
  // The limit counts the terminating zero: 1023 characters fit and 1024 are refused. The strcpy
  // below relies on this check.
  if (std::strlen(path) >= kPathBytes) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Audio: the path %.64s... is longer than %u bytes\n", path,
                kPathBytes - 1);
    return false;
  }
  // The file is still null when the duration was already known or no owner asked for it.
  if (!file) file = g_OpenFile.load()(path);
  // All refusals come before the voice is touched, so a failed open leaves it as it was.
  if (!file || (file->GetChannels() != 1 && file->GetChannels() != 2)) return false;
  OALVoice& v = m_Voices[index];
  if (m_Context) {
    ClearAlError();
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    ClearAlError();
  }
  v.paused = false;
  v.currentBuffer = 0;
  v.file = std::move(file);
  v.looping = false;
  v.inUse = true;
  v.owner = owner;
  v.sampleRate = static_cast<int32_t>(AudioDecoder::kOutputRate);
  v.channels = v.file->GetChannels();
  std::strcpy(v.path, path);
  // Music opened while the switch is off waits in its voice, paused, until Update finds the switch
  // on. PlayFile sets the music flag before this runs.
  if (v.music && !s_MusicEnabled.load()) v.paused = true;
  v.looping = v.music || (owner && owner->IsLooping());
  v.format = v.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  const float gain = owner ? std::clamp(owner->GetVolume(), 0.0f, 1.0f) : 1.0f;
  if (m_Context) {
    ClearAlError();
    // NaN passes through std::clamp unchanged and is the one value unequal to itself; it becomes
    // full gain here.
    alSourcef(v.source, AL_GAIN, gain == gain ? gain : 1.0f);
    ClearAlError();
  }
  return true;
}

void OpenALSoundPlayer::PlayFile(const char* path, SoundInstance* owner, bool music) {
  if (!path) path = "";
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::unique_ptr<AudioDecoder> file;
    // The length a match depends on (a sound entity's end time) comes from the file alone,
    // never from whether this machine can play it.
    if (owner) owner->SetDuration(DurationOf(path, &file));
    if (music) {
      if (m_VoiceCount > kMusicVoice && m_Context) {
        OALVoice& v = m_Voices[kMusicVoice];
        v.music = true;
        m_MusicHeldAtWake = false;
        // Done before the new file is opened, so if that fails the old music is silent too.
        if (v.inUse) StopVoice(kMusicVoice);
        if (!OpenVoice(kMusicVoice, path, nullptr, std::move(file)))
          ZelLogPrint(kZelLogUnit, kZelLogWarning, "Audio: music %s does not play\n", path);
      }
      // The music voice keeps no owner, so whoever asked for music is told at once that its sound
      // stopped, even while the music plays.
      QueueStopped(owner);
    } else {
      bool playing = false;
      if (s_SfxEnabled.load() && m_Context) {
        for (uint32_t i = 1; i < m_VoiceCount; ++i) {
          if (m_Voices[i].inUse) continue;
          playing = OpenVoice(i, path, owner, std::move(file));
          // Only the first free voice is tried. A file that fails to open there would fail on the
          // others, and the decoder has already been moved away.
          break;
        }
      }
      if (playing && owner)
        owner->SetFlag(SoundInstance::kPlayingBit, true);
      else
        QueueStopped(owner);
    }
  }
  DeliverStopped();
}

void OpenALSoundPlayer::StopByOwner(SoundInstance* owner) {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Comes first so that the delivery below does not call back an owner that has just stopped
    // itself. Notices for other owners still go out.
    ForgetStopped(owner);
    for (uint32_t i = 0; i < m_VoiceCount; ++i) {
      if (m_Voices[i].inUse && m_Voices[i].owner == owner) {
        StopVoice(i);
        break;
      }
    }
  }
  DeliverStopped();
}

void OpenALSoundPlayer::StopMusic() {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (m_VoiceCount > kMusicVoice && m_Voices[kMusicVoice].inUse) StopVoice(kMusicVoice);
}

void OpenALSoundPlayer::SetMusicEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(m_Lock);
  s_MusicEnabled = enabled;
  // Affects voice 0 once it has been used for music; before that no voice carries the flag.
  for (uint32_t i = 0; i < m_VoiceCount; ++i)
    if (m_Voices[i].music) m_Voices[i].paused = !enabled;
}

void OpenALSoundPlayer::SetSfxEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(m_Lock);
  // Acts only on the change from on to off. Switching on restarts nothing; it just lets PlayFile
  // use effect voices again.
  if (s_SfxEnabled.load() && !enabled) {
    for (uint32_t i = 1; i < m_VoiceCount; ++i)
      if (m_Voices[i].inUse) RetireVoice(i);
  }
  s_SfxEnabled = enabled;
}

void OpenALSoundPlayer::PauseAllVoices() {
  std::lock_guard<std::mutex> lock(m_Lock);
  for (uint32_t i = 0; i < m_VoiceCount; ++i) {
    OALVoice& v = m_Voices[i];
    if (!v.inUse || v.paused) continue;
    v.paused = true;
    if (m_Context) {
      ClearAlError();
      // Stopping marks all queued buffers as processed, so the next refill removes them and
      // continues from the decoder's position. What was queued but not yet heard is skipped.
      alSourceStop(v.source);
      ClearAlError();
    }
  }
}

void OpenALSoundPlayer::ResumeAllVoices() {
  const float musicVolume = XAudioMan::CurrentMusicVolume();
  std::lock_guard<std::mutex> lock(m_Lock);
  for (uint32_t i = 0; i < m_VoiceCount; ++i) {
    OALVoice& v = m_Voices[i];
    if (!v.inUse || !v.paused) continue;
    // With the volume at 0 the music stays paused, and the flag tells Update to keep it so until
    // the volume rises, the flag is cleared or new music starts.
    if (i == kMusicVoice && musicVolume == 0.0f) {
      m_MusicHeldAtWake = true;
      continue;
    }
    v.paused = false;
  }
}

void OpenALSoundPlayer::Suspend() {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_Context) return;
  for (uint32_t i = 0; i < m_VoiceCount; ++i) {
    OALVoice& v = m_Voices[i];
    ClearAlError();
    alSourceStop(v.source);
    // The source is stopped first because only then do all its buffers count as processed and can
    // be unqueued.
    if (alGetError() == AL_NO_ERROR) UnqueueProcessedBuffers(v);
  }
  alcMakeContextCurrent(nullptr);
  m_Suspended = true;
  if (m_PauseDevice) {
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(m_Device, "alcDevicePauseSOFT"));
    if (pause) pause(m_Device);
  }
}

void OpenALSoundPlayer::Resume() {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_Context) return;
  if (m_PauseDevice) {
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(m_Device, "alcDeviceResumeSOFT"));
    if (resume) resume(m_Device);
  }
  // The device runs again before the context is made current, the reverse of Suspend. Sources are
  // restarted by the next Update, which finds their queues empty.
  alcMakeContextCurrent(m_Context);
  m_Suspended = false;
}

// ---- Refilling ----------------------------------------------------------------------------

uint32_t OpenALSoundPlayer::FillBuffer(OALVoice& v) {
  int16_t* block = v.data[v.currentBuffer];
  // Clears the part a short read may leave unfilled. For example, 100 mono frames make 200 bytes,
  // and a voice that does not loop sends 4096, the rest silence.
  std::memset(block, 0, kMinFillBytes);
  // Read counts frames, not samples: 16384 for mono, 8192 for stereo. Either way a full read is
  // 32768 bytes.
  const uint32_t frames = v.file->Read(block, kFillSamples / v.channels);
  if (frames == 0) return 0;
  uint32_t bytes = frames * v.channels * 2;
  // A looping voice goes straight on with its first frames: padding would be a gap.
  if (!v.looping) bytes = std::max(bytes, kMinFillBytes);
  ClearAlError();
  alBufferData(v.buffers[v.currentBuffer], v.format, block, static_cast<ALsizei>(bytes), v.sampleRate);
  ClearAlError();
  return frames;
}

// Adds one full block per call, or several short ones when a looping file wraps. A looping mono
// file of 20000 frames gives 16384 on the first call; the second queues the remaining 3616,
// rewinds and fills another buffer from the start.
void OpenALSoundPlayer::RefillVoice(uint32_t index) {
  OALVoice& v = m_Voices[index];
  bool rewound = false;
  for (;;) {
    UnqueueProcessedBuffers(v);
    ClearAlError();
    ALint queued = -1;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    // Unreadable while suspended (no current context): nothing to do until the wake.
    if (alGetError() != AL_NO_ERROR || queued < 0 || queued >= static_cast<ALint>(kNumBuffers)) return;
    const uint32_t budget = kFillSamples / v.channels;
    const uint32_t frames = FillBuffer(v);
    if (frames > 0) {
      ClearAlError();
      alSourceQueueBuffers(v.source, 1, &v.buffers[v.currentBuffer]);
      // An empty queue means either a first start or a source that ran dry and stopped; both need
      // a new play call.
      if (queued == 0) alSourcePlay(v.source);
      ClearAlError();
      v.currentBuffer = (v.currentBuffer + 1) % kNumBuffers;
    }
    // A file that ends exactly on a full block is noticed on a later call, when the read gives 0
    // frames.
    if (frames == budget) return;  // more to come
    if (v.looping) {
      // A file that gives nothing even from its start would be rewound for ever.
      if ((rewound && frames == 0) || !v.file->Rewind()) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "Audio: looping %s gives no sound; it is stopped\n", v.path);
        RetireVoice(index);
        return;
      }
      rewound = true;
      continue;
    }
    ClearAlError();
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // The file has ended but its last buffers may still be sounding. The voice is kept until the
    // source stops by itself, so the tail is not cut off.
    if (alGetError() == AL_NO_ERROR && state == AL_STOPPED) RetireVoice(index);
    return;
  }
}

void OpenALSoundPlayer::Update() {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    // While suspended no source can be read, and the music voice keeps the pause of the sleep
    // until the wake has decided on it.
    for (uint32_t i = 0; m_Context && !m_Suspended && i < m_VoiceCount; ++i) {
      OALVoice& v = m_Voices[i];
      if (!v.inUse) continue;
      if (i == kMusicVoice) {
        if (!v.paused && IsMusicBlocked()) {
          v.paused = true;
          continue;
        }
        if (v.paused) {
          // The volume is asked again at each update, so raising it is enough to let the music go
          // on.
          const bool held = m_MusicHeldAtWake && XAudioMan::CurrentMusicVolume() == 0.0f;
          if (!s_MusicEnabled.load() || IsMusicBlocked() || held) continue;
          v.paused = false;
          m_MusicHeldAtWake = false;
        }
      }
      RefillVoice(i);
    }
  }
  DeliverStopped();
}

// ---- Checks -------------------------------------------------------------------------------

bool OpenALSoundPlayer::IsVoiceInUse(uint32_t index) {
  std::lock_guard<std::mutex> lock(m_Lock);
  // Checked against the size of the table, not the voices in use, so an uncounted slot answers
  // with its default state.
  return index < kMaxVoices && m_Voices[index].inUse;
}

bool OpenALSoundPlayer::IsVoicePaused(uint32_t index) {
  std::lock_guard<std::mutex> lock(m_Lock);
  return index < kMaxVoices && m_Voices[index].paused;
}

SoundInstance* OpenALSoundPlayer::GetVoiceOwner(uint32_t index) {
  std::lock_guard<std::mutex> lock(m_Lock);
  return index < kMaxVoices ? m_Voices[index].owner : nullptr;
}

ALuint OpenALSoundPlayer::GetVoiceSource(uint32_t index) {
  std::lock_guard<std::mutex> lock(m_Lock);
  return index < kMaxVoices ? m_Voices[index].source : 0;
}

// ---- The switches -------------------------------------------------------------------------

void SetOpenALSoundPlayerSfxEnabled(bool enabled) {
  ZelLogDebugLine("SetOpenALSoundPlayerSfxEnabled %d\n", enabled ? 1 : 0);
  std::fflush(stdout);
  // Makes the player if there is none yet, unlike the two music functions below.
  OpenALSoundPlayer::GetInstance()->SetSfxEnabled(enabled);
}

void SetOpenALSoundPlayerMusicEnabled(bool enabled) {
  OpenALSoundPlayer* player = OpenALSoundPlayer::PeekInstance();
  if (!player) return;
  player->SetMusicEnabled(enabled);
  // A volume of 1.0 also releases music that was held after a wake, since Update holds it only at
  // volume 0.
  XAudioMan::StoreMusicVolume(enabled ? 1.0f : 0.0f);
}

void SetOpenALSoundPlayerMusicFlag(bool enabled) {
  // Music that is playing goes on when the flag is cleared. Setting it lets the next Update
  // unpause waiting music, unless that is held for its volume.
  if (OpenALSoundPlayer::PeekInstance()) OpenALSoundPlayer::SetMusicFlag(enabled);
}
