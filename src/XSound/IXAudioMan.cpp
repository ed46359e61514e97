#include "XSound/IXAudioMan.h"

#include "XBase/Zelmo.h"
#include "XSound/SoundInstance.h"
#include "XSound/XSoundIds.h"

ZelResult IXAudioMan::CreateSound(uint32_t bank, const char* name, SoundInstance** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (!name) return ZEL_E_POINTER;
  ZelIUnknown* obj = ZelCreateInstance(CLSID_SoundInstance);
  if (!obj) return ZEL_E_FAIL;
  auto* sound = static_cast<SoundInstance*>(static_cast<IXTypedObject*>(obj));
  sound->AddRef();
  sound->SetSource(bank, name);
  *out = sound;
  return ZEL_OK;
}
