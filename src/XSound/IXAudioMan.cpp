/*
 * Finds the platform's audio manager and supplies the default operations that only combine others.
 * Names become descriptors, descriptors become instances, and the caller decides when an instance
 * plays. Effects without an owner skip the instance and go straight to PlaySoundFile, and music
 * requests go to the single track held by TrackMan.
 */
#include "XSound/IXAudioMan.h"

#include <cstring>

#include "XBase/Zelmo.h"
#include "XSound/MusicTrackJov.h"
#include "XSound/SoundInstance.h"
#include "XSound/TrackMan.h"
#include "XSound/XSoundIds.h"
#include "XSound/XSoundUnit.h"

IXAudioMan* IXAudioMan::GetInstance() {
  IZelmo* mo = Zelmo::PeekInstance();
  if (!mo) return nullptr;
  // The registered service, else the live object of the class (a manager made by class id
  // and held by the application): never a new one.
  ZelIUnknown* service = mo->FindService(CLSID_XAudioMan);
  if (!service) {
    ZelClass* cls = mo->FindClass(CLSID_XAudioMan);
    service = cls ? cls->GetFirstInstance() : nullptr;
  }
  if (!service) return nullptr;
  void* audio = nullptr;
  // A successful query adds a reference, which is dropped again below, so callers must not release
  // the pointer they get.
  if (service->QueryInterface(IID_IXAudioMan, &audio) < 0 || !audio) return nullptr;
  // The registry or the application keeps the manager alive.
  static_cast<IXAudioMan*>(audio)->Release();
  return static_cast<IXAudioMan*>(audio);
}

const XString& IXAudioMan::GetDataPath() {
  // The function returns a reference, so the empty string has to outlive the call.
  static const XString empty;
  return empty;
}

SoundDescriptor IXAudioMan::MakeSoundDescriptor(uint32_t, const char* name) {
  SoundDescriptor d;
  // The descriptor starts zeroed and at most 63 bytes are copied, so the text stays terminated.
  std::strncpy(d.bankName, SoundDescriptor::kDefaultBankName, sizeof(d.bankName) - 1);
  const size_t n = name ? std::strlen(name) : 0;
  if (n >= sizeof(d.soundName)) {
    // A cut name would name another file.
    XSoundLogPrint(kZelLogError, "IXAudioMan: the sound name \"%.64s...\" is longer than %u bytes\n", name,
                   SoundDescriptor::kTextBytes - 1);
  } else if (n) {
    // Copies the terminator too: a name of 63 characters fills all 64 bytes, while one of 64 is
    // refused above and leaves the sound name empty.
    std::memcpy(d.soundName, name, n + 1);
  }
  return d;
}

ZelResult IXAudioMan::CreateSound(uint32_t bank, const char* name, SoundInstance** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  // *out is already null here, so a caller that ignores the result finds no stale pointer.
  if (!name) return ZEL_E_POINTER;
  ZelPtr<SoundInstance> sound = CreateSoundInstance(MakeSoundDescriptor(bank, name));
  if (!sound) return ZEL_E_FAIL;
  *out = sound.Detach();
  return ZEL_OK;
}

ZelPtr<SoundInstance> IXAudioMan::CreateSoundInstance(const SoundDescriptor& descriptor) {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_SoundInstance);
  if (!obj) return nullptr;
  ZelPtr<SoundInstance> sound(static_cast<SoundInstance*>(static_cast<IXSerializable*>(obj)));
  sound->SetDescriptor(descriptor);
  return sound;
}

ZelPtr<SoundInstance> IXAudioMan::StartSound(uint32_t bank, const char* name) {
  SoundInstance* made = nullptr;
  if (CreateSound(bank, name, &made) < 0 || !made) return nullptr;
  ZelPtr<SoundInstance> sound;
  // Attach takes over the reference that CreateSound handed out, without adding a second one.
  sound.Attach(made);
  sound->Play();
  return sound;
}

ZelResult IXAudioMan::PlaySound(const SoundDescriptor& descriptor) { return PlaySound(0, descriptor.soundName); }

// The null owner means that nobody is told the duration or the end of the sound.
ZelResult IXAudioMan::PlaySound(uint32_t bank, const char* name) { return PlaySoundFile(bank, name, nullptr); }

ZelResult IXAudioMan::PlaySound(uint32_t bank, const XString& name) { return PlaySound(bank, name.c_str()); }

MusicTrackJov* IXAudioMan::GetMusicTrack() { return TrackMan::GetInstance()->GetTrack(); }

ZelResult IXAudioMan::ReleaseMusicTrack(MusicTrackJov* track) { return TrackMan::GetInstance()->DestroyTrack(track); }

// The null extension makes the track ask the manager for the platform's own.
ZelResult IXAudioMan::SetMusicTrack(const char* name) { return GetMusicTrack()->SetTrackName(name, nullptr); }

ZelResult IXAudioMan::PlayMusic(bool) { return GetMusicTrack()->Play(); }

ZelResult IXAudioMan::StopMusic() { return GetMusicTrack()->Stop(); }
