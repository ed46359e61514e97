/*
 * Holds references to the sounds in play and passes play and stop requests to the audio manager.
 * Add files an instance before asking for its voice, and Remove later gives up the slot and its
 * reference. SetPaused uses a second array, so that a looping sound outlives the loss of its
 * playing slot until it is resumed.
 */
#include "XSound/SoundInstanceTable.h"

#include "XBase/ZelPtr.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"
#include "XSound/XSoundUnit.h"

SoundInstanceTable* SoundInstanceTable::GetInstance() {
  // Never destroyed: instances may still be released while the program shuts down.
  static SoundInstanceTable* table = new SoundInstanceTable();
  return table;
}

SoundInstanceTable::~SoundInstanceTable() {
  for (uint32_t i = 0; i < kNumSlots; ++i) {
    // The slot is emptied before Release, so code run by the release finds no pointer to the
    // instance there.
    if (SoundInstance* s = m_Resume[i]) {
      m_Resume[i] = nullptr;
      s->Release();
    }
    if (SoundInstance* s = m_Playing[i]) {
      m_Playing[i] = nullptr;
      s->Release();
    }
  }
}

uint32_t SoundInstanceTable::GetPlayingCount() const {
  uint32_t n = 0;
  for (SoundInstance* s : m_Playing) n += s ? 1 : 0;
  return n;
}

void SoundInstanceTable::Add(SoundInstance* instance) {
  if (!instance) return;
  uint32_t slot = 0;
  while (slot < kNumSlots && m_Playing[slot]) ++slot;
  if (slot == kNumSlots) {
    XSoundLogPrint(kZelLogWarning, "SoundInstanceTable: no free slot for %s; it is not played\n",
                   instance->GetName().c_str());
    instance->OnStopped();
    return;
  }
  // The reference is taken and the slot filled before the audio manager is called, so a Remove
  // that comes during that call finds the instance.
  instance->AddRef();
  m_Playing[slot] = instance;
  if (IXAudioMan* audio = IXAudioMan::GetInstance())
    audio->PlaySoundFile(0, instance->GetDescriptor().soundName, instance);
}

void SoundInstanceTable::Stop(SoundInstance* instance) {
  if (IXAudioMan* audio = IXAudioMan::GetInstance()) audio->StopSound(instance);
}

void SoundInstanceTable::Remove(SoundInstance* instance) {
  if (!instance) return;
  for (SoundInstance*& slot : m_Playing) {
    if (slot == instance) {
      slot = nullptr;
      instance->Release();
      return;
    }
  }
}

void SoundInstanceTable::UpdateParameter(SoundInstance*, uint32_t) {}

void SoundInstanceTable::SetPaused(bool paused) {
  if (paused == m_Paused) return;
  if (paused) {
    for (uint32_t i = 0; i < kNumSlots; ++i) {
      if (SoundInstance* old = m_Resume[i]) {
        m_Resume[i] = nullptr;
        old->Release();
      }
      // Held while it is stopped: stopping takes it out of its playing slot.
      ZelPtr<SoundInstance> held(m_Playing[i]);
      if (!held) continue;
      // The resume slot takes a reference of its own, apart from held's, which ends with this turn
      // of the loop. A looping sound in slot 3 is thus kept in m_Resume[3]; a sound that does not
      // loop is not remembered.
      if (held->IsLooping()) {
        held->AddRef();
        m_Resume[i] = held.Get();
      }
      held->Stop();
    }
  } else {
    for (uint32_t i = 0; i < kNumSlots; ++i) {
      ZelPtr<SoundInstance> held(m_Resume[i]);
      if (!held) continue;
      held->Play();
      m_Resume[i] = nullptr;
      held->Release();  // the resume slot's reference
    }
  }
  m_Paused = paused;
}
