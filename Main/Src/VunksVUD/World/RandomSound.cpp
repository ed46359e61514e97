/*
 * Keeps two parallel lists, sound indices and their banks, and draws one position that serves both
 * each time the sound plays. Create fills the lists and makes entry 0 current before it
 * initialises the object. Play(bool) overwrites the current index and bank, then MakeInstance and
 * the base Play carry on from there. A snapshot puts one byte in front of the base block and
 * carries neither list.
 */
#include "VunksVUD/World/RandomSound.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XSound/SoundInstance.h"

ZEL_CLASS_RECORD(RandomSound, "RandomSound", CLSID_RandomSound, &g_VunksVUDUnit, 0);
XEntityClass RandomSound::s_Class(&s_RandomSound_Record, BaseSound::StaticClass(), &ZelFactory<RandomSound>);

RandomSound::RandomSound() : m_Reserved(kTaskFillByte) {}
RandomSound::~RandomSound() = default;

ZelResult RandomSound::Create(RandomSound** out, uint32_t count, const int32_t* soundIndices, const int32_t* banks,
                              bool loop, TaskObject* parent) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (count == 0 || !soundIndices || !banks) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "RandomSound: a random sound needs at least one sound\n");
    return ZEL_E_FAIL;
  }
  ZelIUnknown* obj = ZelCreateInstance(CLSID_RandomSound);
  if (!obj) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "RandomSound: the class is not available\n");
    return ZEL_E_FAIL;
  }
  ZelPtr<RandomSound> sound(static_cast<RandomSound*>(static_cast<IXSerializable*>(obj)));
  sound->m_Loop = loop ? 1 : 0;
  sound->m_Sounds.assign(soundIndices, soundIndices + count);
  sound->m_Banks.assign(banks, banks + count);
  sound->m_SoundIndex = static_cast<uint32_t>(soundIndices[0]);
  sound->m_Bank = static_cast<uint32_t>(banks[0]);
  sound->Initialize();
  sound->PostInitialize();
  if (TaskMan* man = TaskMan::GetInstance())
    if (parent) man->AddChild(parent, sound.Get());
  *out = sound.Detach();
  return ZEL_OK;
}

void RandomSound::CleanUp() {
  BaseSound::CleanUp();
  // With the lists empty GetCount returns 0, so a later Play(bool) returns at once.
  m_Sounds.clear();
  m_Sounds.shrink_to_fit();
  m_Banks.clear();
  m_Banks.shrink_to_fit();
}

void RandomSound::Play(bool deterministic) {
  const uint32_t count = GetCount();
  // An empty list leaves before the draw, so it does not advance either generator.
  if (count == 0) return;
  const float r = deterministic ? ZelRandFloat("RandomSound::Play -- idx 1") : ZelLocalRandFloat();
  // With 3 entries a draw of 0.7 gives 2.1, which floors to entry 2.
  uint32_t i = static_cast<uint32_t>(std::floor(static_cast<float>(count) * r));
  // A draw of 1.0 would give 3 for three entries, one past the end; it falls back to entry 2.
  if (i >= count) i = count - 1;
  // The sound that played is let go with its instance.
  if (m_Instance && m_Instance->IsPlaying()) m_Instance->Stop();
  m_SoundIndex = static_cast<uint32_t>(m_Sounds[i]);
  m_Bank = static_cast<uint32_t>(m_Banks[i]);
  MakeInstance();
  BaseSound::Play();
}

uint32_t RandomSound::SnapshotTo(uint8_t* out) {
  out[0] = m_Reserved;
  return kBlockSize + BaseSound::SnapshotTo(out + kBlockSize);
}

uint32_t RandomSound::RestoreFrom(const uint8_t* in) {
  m_Reserved = in[0];
  return kBlockSize + BaseSound::RestoreFrom(in + kBlockSize);
}

void RandomSound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // The leading byte of each block is stepped over and takes no part in the comparison.
  BaseSound::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

uint32_t RandomSound::GetDataSize() { return kDataSize; }
