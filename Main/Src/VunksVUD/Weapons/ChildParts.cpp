/*
 * Makes the sound and effect children that a weapon entity holds, handing each back in a ZelPtr
 * that is null if the child could not be made.
 */
#include "VunksVUD/Weapons/ChildParts.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/IXAudioMan.h"

ZelPtr<BaseSound> MakeMiscSound(TaskObject* owner, uint32_t index, bool loop) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, index, audio ? audio->FindBank("Misc") : 0, loop, owner);
  ZelPtr<BaseSound> owned(sound);
  // The ZelPtr holds a reference of its own, so the one Create handed over is given up here.
  if (sound) sound->Release();
  return owned;
}

ZelPtr<BaseParticleEffect> MakeEffect(TaskObject* owner, const char* name, const char* label) {
  ZelPtr<BaseParticleEffect> effect(
      static_cast<BaseParticleEffect*>(TaskMan::CreateChildTask(owner, CLSID_BaseParticleEffect, label, "Round")));
  if (effect) effect->SetEffect(name);
  return effect;
}
