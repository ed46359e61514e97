#include "VunksVUD/World/BaseSound.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "VunksVUD/Framework/GameIds.h"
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

// The "Misc" set, by index: each the file name of one sound (10 repeats 8, 128 repeats 127 and
// 131 carries its extension, as the sound files are named).
constexpr const char* kMiscSounds[BaseSound::kNumMiscSounds] = {
    "airstrike", "bananaimpact", "blowtorch", "camerapan", "communicator", "Cough_1", "Cough_2", "Cough_3",
    "crowd1", "crowd2", "crowd1", "crateimpact", "cratepop", "crossimpact", "cursorselect", "dragonimpact",
    "dragonrelease", "error", "explosion_1", "explosion_2", "explosion_3", "explosion_4", "explosion_5",
    "explosion_6", "firepunchimpact", "fuse", "girderimpact", "grenadebounce_1", "jetpackfinish",
    "jetpackloop1", "jetpackloop2", "jetpackstart", "kamikazerelease", "MineArm", "minedud", "mineimpact",
    "minetick", "morse", "ninjaropefire", "ninjaropeimpact", "oildrumimpact", "pausetick", "ricochet",
    "rocketpowerup", "rocketrelease", "sheepbaa_1", "sheepbaa_2", "sheepbaa_3", "shotgunfire", "shotgunreload",
    "snotplop", "splash", "splish", "startround", "suddendeath", "teleport_in", "teleport_out", "throwpowerup",
    "throwrelease", "timertick", "twang1", "twang2", "twang3", "twang4", "twang5", "twang6", "uzifire",
    "walkcompress", "walkexpand", "weaponhoming", "vunkimpact", "vunklanding", "vunkpop", "vunkspring",
    "donkeybray", "holyhandbounce1", "holyhandbounce2", "holyhandhal", "sheepfanfare", "sheepflaploop", "prod",
    "baseballbatimpact", "bfloLaunch", "bfloLoop", "bfloSnort1", "bfloSnort2", "bunkBustFall", "bunkBustDrill",
    "fehighlight", "fetoggle", "fenegative", "hotseattick", "Petrol_Bomb_Fire_Loop", "Fire_Hiss", "FireHiss2",
    "FireHiss3", "Petrol_Bomb_Ignite_1", "Petrol_Bomb_Impact", "Gas_Hiss", "Gas_Pump", "Gas_Pump_Loop",
    "Armageddon_Incoming", "Armageddon_Rumble_Loop", "Earthquake_Loop", "magnetDrop", "sentryBeeps2",
    "sentryFireLoop", "sentryServoLoop", "sentryPlace", "Emergency_Teleport", "pneuDrillLoop", "boomThrowLoop",
    "boomHitLand", "boomHitObj", "boomHitVunk1", "lightningThund", "lightningHit", "Scream_1", "Worship_SFX",
    "Ferret_Loop", "Ferret_Trigger", "Target", "Invis_In", "Invis_Out", "Termite_Run", "Termite_Dig",
    "Steal_SFX", "Armageddon_Incoming_02", "Armageddon_Incoming_02", "bananaimpact_02", "bananaimpact_03",
    "bfloSnort3.caf", "crateimpact_02", "crateimpact_03", "OldLadyLoop", "OldLadyLaunch_01", "OldLadyLaunch_02",
    "OldLadyLaunch_03", "OldLadyLaunch_04", "OldLadyMutter_01", "OldLadyMutter_02", "OldLadyMutter_03",
    "OldLadyMutter_04", "OldLadyMutter_05", "BoggyBChopper", "BoggyBDrop", "BoggyBChopperRelease",
    "SpamLauncherFire", "HomingPigeonRelease_01", "HomingPigeonRelease_02", "Notification", "CoinCrateCollect",
    "AsyncSuccess", "AsyncFailure", "BlackHoleBomb", "BlackHoleBombRelease", "NorasVirusRelease",
    "NorasVirusSneeze_01", "NorasVirusSneeze_02", "PlayingCardPurchase", "PlayingCardViewed", "PlayingCardUsed",
    "PlayingCardRemoved", "PlayingCardSolarFlare", "PlayingCardFlood", "ParachuteOpen", "ParachuteClose",
    "CrateCollectUtil", "CrateCollectWeapon", "bandagerip", "DefaultThrow", "FirePunchFire", "HomingFire",
    "grenadebounce_2", "grenadebounce_3", "grenadebounce_4", "grenadebounce_5", "fereject", "WingFlapLoop",
    "Duzuz3Logo", "SkipGo", "VunkImpactLandscape", "AirplanePassBy", "AirstrikeWhistle", "SleighPassBy",};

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

const char* BaseSound::GetMiscEntry(uint32_t index) { return index < kNumMiscSounds ? kMiscSounds[index] : ""; }
const char* BaseSound::GetSpeechEntry(uint32_t index) { return index < kNumSpeechLines ? kSpeechLines[index] : ""; }

const char* BaseSound::GetMiscSoundName(uint32_t index) {
  if (index >= kNumMiscSounds) {
    g_SoundName[0] = '\0';
    return g_SoundName;
  }
  std::snprintf(g_SoundName, sizeof(g_SoundName), "Misc/%s", kMiscSounds[index]);
  return g_SoundName;
}

const char* BaseSound::GetSoundName(uint32_t voice, uint32_t index) {
  if (voice == 0) return GetMiscSoundName(index);
  if (index >= kNumSpeechLines) {
    g_SoundName[0] = '\0';
    return g_SoundName;
  }
  std::snprintf(g_SoundName, sizeof(g_SoundName), "Speech/%s/%s", GetSpeechBankName(voice), kSpeechLines[index]);
  return g_SoundName;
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
  sound->m_Loop = loop ? 1 : 0;
  sound->m_SoundIndex = soundIndex;
  sound->m_Bank = bank;
  sound->Initialize();
  sound->PostInitialize();
  if (TaskMan* man = TaskMan::GetInstance())
    if (parent) man->AddChild(parent, sound.Get());
  *out = sound.Detach();
  return ZEL_OK;
}

void BaseSound::MakeInstance() {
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
    m_EndTime = TaskMan::CurrentGameTime() + m_Instance->GetDuration();
  }
  m_Playing = 1;
}

bool BaseSound::IsPlaying() { return m_Playing != 0; }

void BaseSound::Stop() {
  if (m_Instance && m_Instance->IsPlaying()) m_Instance->Stop();
  m_Playing = 0;
  m_EndTime = 0;
}

uint32_t BaseSound::LogicUpdate(uint32_t timeMs) {
  if (m_EndTime != 0 && !m_Loop && m_EndTime < timeMs) {
    m_EndTime = 0;
    m_Playing = 0;
  }
  if (m_FollowEntity != kNoEntity && m_Instance && m_Playing && s_Project) {
    const EntityIdRecord* followed = EntityIdTable::Find(static_cast<uint32_t>(m_FollowEntity));
    const float width = GetDisplayWidth();
    if (followed && width > 0.0f) {
      float world[3];
      std::memcpy(world, followed->data, sizeof(world));
      float screen[3] = {0.0f, 0.0f, 0.0f};
      if (s_Project(world, screen)) m_Instance->SetPan(2.0f * screen[0] / width - 1.0f);
    }
  }
  return 20;
}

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
  return kBlockSize + BaseEntity::RestoreFrom(in + kBlockSize);
}

void BaseSound::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  BaseEntity::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}

void BaseSound::PostRestoreSnapshot() {
  if (m_Playing && m_SoundIndex != kFirePunchImpact && m_SoundIndex != kSheepFanfare) {
    // The sound is heard again from its start, but it ends when the restored game said: the
    // end time is part of the game, and a new one would make the restored match differ.
    const uint32_t endTime = m_EndTime;
    Play();
    m_EndTime = endTime;
  } else {
    Stop();
  }
}

void BaseSound::CustomSnapshot() {}
void BaseSound::CustomRestore() {}
uint32_t BaseSound::GetDataSize() { return kDataSize; }
