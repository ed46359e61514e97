/*
 * Keeps one sound as game state, with an audio instance beside it. Create fills in the index, bank
 * and loop flag, and Initialize then makes the instance from them. Play marks the sound as playing
 * and works out its end on the game clock; LogicUpdate later clears both, without asking the
 * instance whether it has finished. Snapshots carry these fields but not the instance, so
 * PostRestoreSnapshot brings the audio back in line with them. StartSound goes round all this: it
 * plays a sound that no task tracks.
 */
#include "VunksVUD/World/BaseSound.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"

ZEL_CLASS_RECORD(BaseSound, "BaseSound", CLSID_BaseSound, &g_VunksVUDUnit, 0);
XEntityClass BaseSound::s_Class(&s_BaseSound_Record, BaseEntity::StaticClass(), &ZelFactory<BaseSound>);

namespace {

// The lines every voice provides, by speech id.
constexpr const char* kSpeechLines[BaseSound::kNumSpeechLines] = {
    "amazing", "boring", "brilliant", "bummer", "bungee", "byebye", "collect", "comeonthen", "coward",
    "dragonpunch", "drop", "excellent", "fatality", "fire", "fireball", "firstblood", "flawless", "goaway",
    "grenade", "hello", "hmm", "hurry", "illgetyou", "incoming", "jump", "jump2", "justyouwait", "kamikaze",
    "laugh", "leavemealone", "missed", "nooooo", "ohdear", "oinutter", "oof1", "oof2", "oof3", "oops", "orders",
    "ouch", "ow1", "ow2", "ow3", "perfect", "revenge", "runaway", "stupid", "takecover", "traitor", "uh",
    "victory", "walk", "watchthis", "whatthe", "wobble", "yessir", "youllregretthat",};

// The shared buffer of the name formatters.
char g_SoundName[160];

}  // namespace

BaseSound::BaseSound() {
  // Never written by any operation: the task allocator's fill, also for a sound not made by it.
  std::memset(m_Reserved, kTaskFillByte, sizeof(m_Reserved));
}

BaseSound::~BaseSound() = default;

const char* BaseSound::GetMiscEntry(uint32_t index) { return GetMiscSoundEntry(index); }
const char* BaseSound::GetSpeechEntry(uint32_t index) { return index < kNumSpeechLines ? kSpeechLines[index] : ""; }

const char* BaseSound::GetMiscSoundName(uint32_t index) { return ::GetMiscSoundName(index); }

const char* BaseSound::GetSoundName(uint32_t voice, uint32_t index) {
  if (voice == 0) return GetMiscSoundName(index);
  // The folder is the catalogue's name of the bank: a voice outside the catalogue has no sounds.
  const XString bank = GetSpeechBankName(voice);
  if (index >= kNumSpeechLines || bank.IsEmpty()) {
    g_SoundName[0] = '\0';
    return g_SoundName;
  }
  std::snprintf(g_SoundName, sizeof(g_SoundName), "Speech/%s/%s", bank.c_str(), kSpeechLines[index]);
  return g_SoundName;
}

ZelPtr<SoundInstance> BaseSound::StartSound(int32_t voice, uint32_t index) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  // The sign is tested before the casts below: -1 would turn into 4294967295 and be looked up as a
  // voice.
  if (!audio || voice < 0) return ZelPtr<SoundInstance>();
  const char* name = GetSoundName(static_cast<uint32_t>(voice), index);
  if (!*name) return ZelPtr<SoundInstance>();
  // Voice 0 is the general bank "Misc", the others the voices.
  const uint32_t bankNumber = audio->FindBank(GetSpeechBankName(static_cast<uint32_t>(voice)).c_str());
  SoundInstance* sound = nullptr;
  if (audio->CreateSound(bankNumber, name, &sound) < 0 || !sound) return ZelPtr<SoundInstance>();
  ZelPtr<SoundInstance> held;
  held.Attach(sound);
  sound->Play();
  return held;
}

ZelResult BaseSound::Create(BaseSound** out, uint32_t soundIndex, uint32_t bank, bool loop, TaskObject* parent) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  ZelIUnknown* obj = ZelCreateInstance(CLSID_BaseSound);
  if (!obj) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "BaseSound: the class is not available\n");
    return ZEL_E_FAIL;
  }
  ZelPtr<BaseSound> sound(static_cast<BaseSound*>(static_cast<IXSerializable*>(obj)));
  // These three must be set before Initialize, which makes the instance from them and does not
  // reset them.
  sound->m_Loop = loop ? 1 : 0;
  sound->m_SoundIndex = soundIndex;
  sound->m_Bank = bank;
  sound->Initialize();
  sound->PostInitialize();
  // Without a task manager or a parent the sound joins no tree, yet the call still succeeds and
  // the caller holds the reference.
  if (TaskMan* man = TaskMan::GetInstance())
    if (parent) man->AddChild(parent, sound.Get());
  *out = sound.Detach();
  return ZEL_OK;
}

void BaseSound::MakeInstance() {
  // The old instance goes first, so each early return below leaves the sound with no instance
  // instead of the previous one.
  m_Instance.Reset();
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  if (!audio) return;
  if (m_SoundIndex >= kNumMiscSounds) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BaseSound: sound %u is not in the Misc table\n", m_SoundIndex);
    return;
  }
  SoundInstance* instance = nullptr;
  if (audio->CreateSound(m_Bank, GetMiscSoundName(m_SoundIndex), &instance) < 0 || !instance) return;
  m_Instance.Attach(instance);
  instance->SetLooping(m_Loop != 0);
}

void BaseSound::Initialize() {
  m_Playing = 0;
  m_EndTime = 0;
  m_FollowEntity = kNoEntity;
  MakeInstance();
}

void BaseSound::CleanUp() {
  if (m_Playing) Stop();
}

void BaseSound::Play() {
  if (IsPlaying()) Stop();
  if (m_Instance) {
    m_Instance->Play();
    // The end is fixed when playing starts: at game time 5000 with a duration of 1200 it is 6200.
    m_EndTime = TaskMan::CurrentGameTime() + m_Instance->GetDuration();
  }
  m_Playing = 1;
  SetWalkIdle(false);
}

bool BaseSound::IsPlaying() { return m_Playing != 0; }

void BaseSound::Stop() {
  if (m_Instance && m_Instance->IsPlaying()) m_Instance->Stop();
  m_Playing = 0;
  m_EndTime = 0;
}

uint32_t BaseSound::LogicUpdate(uint32_t timeMs) {
  // The comparison is strict: with an end of 6200, an update at 6200 still leaves the sound
  // playing and one at 6220 ends it. A looping sound has an end time too, but only Stop ends it.
  if (m_EndTime != 0 && !m_Loop && m_EndTime < timeMs) {
    m_EndTime = 0;
    m_Playing = 0;
  }
  if (m_FollowEntity != kNoEntity && m_Instance && m_Playing && s_Project) {
    const EntityIdRecord* followed = EntityIdTable::Find(static_cast<uint32_t>(m_FollowEntity));
    const float width = GetDisplayWidth();
    if (followed && width > 0.0f) {
      float world[3];
      // The first three floats of the entity's record are taken as its world position.
      std::memcpy(world, followed->data, sizeof(world));
      float screen[3] = {0.0f, 0.0f, 0.0f};
      // Maps the screen's width to -1 through 1: on a width of 1920, x 0 gives -1, x 960 gives 0
      // and x 1440 gives 0.5. When the projection fails, the last pan stays.
      if (s_Project(world, screen)) m_Instance->SetPan(2.0f * screen[0] / width - 1.0f);
    }
  }
  // Neither playing nor waiting for its end, the update does nothing until the sound plays.
  SetWalkIdle(!m_Playing && m_EndTime == 0);
  return 20;
}

// The order and widths must match RestoreFrom. The fields add up to 4 + 4 + 4 + 1 + 1 + 2 + 4 = 20
// bytes, which is kBlockSize, and the base's data follows directly.
uint32_t BaseSound::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_SoundIndex);
  w.U32(m_Bank);
  w.I32(m_FollowEntity);
  w.U8(m_Loop);
  w.U8(m_Playing);
  w.Bytes(m_Reserved, sizeof(m_Reserved));
  w.U32(m_EndTime);
  return w.Size() + BaseEntity::SnapshotTo(w.Cursor());
}

uint32_t BaseSound::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  m_SoundIndex = r.U32();
  m_Bank = r.U32();
  m_FollowEntity = r.I32();
  m_Loop = r.U8();
  m_Playing = r.U8();
  r.Bytes(m_Reserved, sizeof(m_Reserved));
  m_EndTime = r.U32();
  // Leaves the idle state, as the restored sound may be playing; the next LogicUpdate decides
  // again from the restored fields.
  SetWalkIdle(false);
  return kBlockSize + BaseEntity::RestoreFrom(in + kBlockSize);
}

void BaseSound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // The sound's own 20 bytes are skipped, so a difference in them is not looked at here; only the
  // base's part is compared.
  BaseEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void BaseSound::PostRestoreSnapshot() {
  if (m_Playing && m_SoundIndex != kFirePunchImpact && m_SoundIndex != kSheepFanfare) {
    // The sound is heard again from its start, but it ends when the restored game said: the
    // end time is part of the game, and a new one would make the restored match differ.
    const uint32_t endTime = m_EndTime;
    // Play first calls Stop, since the restored flag says playing, and then sets a new end.
    // Restored at 5500 with an end of 6200 and a duration of 1200, it would end at 6700 without
    // the line below.
    Play();
    m_EndTime = endTime;
  } else {
    // Also silences an instance that was still sounding from before the restore, and clears the
    // playing flag and end time of the two excepted sounds.
    Stop();
  }
}

void BaseSound::CustomSnapshot() {}
void BaseSound::CustomRestore() {}
uint32_t BaseSound::GetDataSize() { return kDataSize; }
