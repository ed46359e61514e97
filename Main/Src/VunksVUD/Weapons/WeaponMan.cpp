/*
 * Owns the held Weapon, the rounds and flames it fires, the per-class weapon records and the
 * strike plane, all set up in Initialize() so that firing reuses entities instead of making new
 * ones. A round is looked up by weapon id, either as a single entity or from a pool. The launched
 * round is remembered as weapon id plus pool index, which the snapshot can store where a pointer
 * could not. The same rounds serve the computer player's test shots, stepped through
 * StepTestShot(). LogicUpdate() runs the countdown text, the Armageddon and the flame loop sound.
 */
#include "VunksVUD/Weapons/WeaponMan.h"

#include <cstdio>
#include <cstdlib>

#include "VunksVUD/AI/ShotTestRecord.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/BoggyBRound.h"
#include "VunksVUD/Weapons/BlowTorchRound.h"
#include "VunksVUD/Weapons/BoomerangRound.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/FirePunchRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/GrenadeRound.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/StrikePlane.h"
#include "VunksVUD/Weapons/UziRound.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/RandomSound.h"
#include "XBase/XLog.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(WeaponMan, "WeaponMan", CLSID_WeaponMan, &g_VunksVUDUnit, 0);
XEntityClass WeaponMan::s_Class(&s_WeaponMan_Record, BaseManager::StaticClass(), &ZelFactory<WeaponMan>);

struct WeaponMan::Records {
  // The class comes first and the weapon second, the reverse of the argument order of
  // GetWeaponParams().
  WeaponData table[WeaponData::kNumClasses][kNumWeaponIds];
};

namespace {

// Sounds of the "Misc" table.
constexpr uint32_t kMiscCursorSelect = 14;
constexpr uint32_t kMiscFlameLoop = 92;
constexpr int32_t kMiscFireHiss[3] = {93, 94, 95};
constexpr uint32_t kMiscArmageddonRumble = 102;
// Colours of the countdown (red in the low byte): above 49 green, else light red.
constexpr uint32_t kCountdownGreen = 0xFF00FF00u;
constexpr uint32_t kCountdownRed = 0xFF8080FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The Vunk's per-turn flags: the rope and the jet pack were used this turn.
constexpr uint32_t kRopeUsedThisTurn = 0x2000000;
constexpr uint32_t kJetPackUsedThisTurn = 0x4000000;

// One step of the creation order: count entities of a class at pool index first (-1 for the
// three rounds kept apart), each named by its pool index, the plain name, or a format.
struct Creation {
  const _ZELGUID* clsid;
  // For flames this value is not used: they are stored in m_Flames by their own count, not in
  // m_Pool.
  int32_t first;
  uint32_t count;
  enum Naming : uint8_t { kIndexed, kPlain, kFlame, kSentryGun } naming;
};
// Negative so that they can't collide with a pool index. CreateEntities() must test for them
// before it turns first into an unsigned slot.
constexpr int32_t kBazookaSlot = -1, kHomingSlot = -2, kGrenadeSlot = -3;

// Rows stand in creation order, not slot order. Taken together, the rows other than the flames and
// the three negative ones fill slots 0 to 172 exactly once: the cluster rounds take 0 to 10, the
// banana rounds 11 to 21, the dynamite 22, and so on up to the homing pigeon at 172. A new or
// resized row must keep that tiling and agree with kSingleRounds and with the PoolRange constants,
// because lookups cast a slot's content by its index alone.
const Creation kCreationOrder[] = {
    {&CLSID_ClusterRound, 0, 11, Creation::kIndexed},
    {&CLSID_BananaRound, 11, 11, Creation::kIndexed},
    {&CLSID_MineRound, 86, 64, Creation::kIndexed},
    {&CLSID_AirStrikeRound, 23, 5, Creation::kIndexed},
    {&CLSID_Flame, 173, 30, Creation::kFlame},
    {&CLSID_ArmageddonRound, 33, 21, Creation::kIndexed},
    {&CLSID_GasStrikeRound, 28, 5, Creation::kIndexed},
    {&CLSID_NapalmStrikeRound, 54, 5, Creation::kIndexed},
    {&CLSID_ElectromagnetRound, 59, 12, Creation::kIndexed},
    {&CLSID_SentryGun, 71, 8, Creation::kSentryGun},
    {&CLSID_PipeBombRound, 165, 5, Creation::kIndexed},
    {&CLSID_BlackholeRound, 161, 4, Creation::kPlain},
    {&CLSID_BazookaRound, kBazookaSlot, 1, Creation::kPlain},
    {&CLSID_HomingRound, kHomingSlot, 1, Creation::kPlain},
    {&CLSID_HomingPigeonRound, 172, 1, Creation::kPlain},
    {&CLSID_GrenadeRound, kGrenadeSlot, 1, Creation::kPlain},
    {&CLSID_DynamiteRound, 22, 1, Creation::kPlain},
    {&CLSID_ShotgunRound, 80, 1, Creation::kPlain},
    {&CLSID_UziRound, 81, 1, Creation::kPlain},
    {&CLSID_FirePunchRound, 82, 1, Creation::kPlain},
    {&CLSID_DragonBallRound, 83, 1, Creation::kPlain},
    {&CLSID_ProdRound, 84, 1, Creation::kPlain},
    {&CLSID_BlowTorchRound, 85, 1, Creation::kPlain},
    {&CLSID_SheepRound, 150, 1, Creation::kPlain},
    {&CLSID_BuffaloRound, 154, 1, Creation::kPlain},
    {&CLSID_KamikazeRound, 151, 1, Creation::kPlain},
    {&CLSID_HolyHandGrenadeRound, 152, 1, Creation::kPlain},
    {&CLSID_BaseballBatRound, 153, 1, Creation::kPlain},
    {&CLSID_ConcreteDonkeyRound, 155, 1, Creation::kPlain},
    {&CLSID_BunkerBusterRound, 156, 1, Creation::kPlain},
    {&CLSID_PetrolBombRound, 157, 1, Creation::kPlain},
    {&CLSID_GasPumpRound, 158, 1, Creation::kPlain},
    {&CLSID_EarthquakeRound, 159, 1, Creation::kPlain},
    {&CLSID_BoomerangRound, 79, 1, Creation::kPlain},
    {&CLSID_OldWomanRound, 160, 1, Creation::kPlain},
    {&CLSID_BoggyBRound, 171, 1, Creation::kPlain},
    {&CLSID_NorasVirusRound, 170, 1, Creation::kPlain},
};

// The pool-table index of the single round of each weapon id (-1: none or pooled).
constexpr int32_t kSingleRounds[kNumWeaponIds] = {
    -1,  -1,  -1,  -1, -1, 22, -1,  80, 81, 82,  83,  84,  85,  -1,  150, 151, 155, 156, 152, 158, -1, 159, -1, 79,
    153, 150, 157, 154, -1, -1, 160, -1, -1, 170, 171, 172, -1, -1, -1, -1,  -1,  -1,  -1,  -1, -1,  -1, -1, -1};

// Gives TakeRecycled() the time by which it ranks rounds of a full pool. The classes keep that
// time under different names, hence the chain of casts. A null pointer fails each cast and, like a
// round of another class, yields 0, which ranks as the oldest possible.
uint32_t LaunchStampOf(const Round* r) {
  if (const ElectromagnetRound* m = dynamic_cast<const ElectromagnetRound*>(r)) return m->GetMagnetTime();
  if (const SentryGun* g = dynamic_cast<const SentryGun*>(r)) return g->GetPlaceTime();
  if (const MineRound* mine = dynamic_cast<const MineRound*>(r)) return mine->GetLaidTime();
  const BlackholeRound* hole = dynamic_cast<const BlackholeRound*>(r);
  return hole ? hole->GetLaunchTime() : 0;
}

// A text of the text manager, or the key itself when it has none.
XString TextOrKey(const char* key) {
  TextMan* text = TextMan::GetInstance();
  XString t = text ? text->GetTextOrEmpty(key) : XString();
  return t.IsEmpty() ? XString(key) : t;
}

}  // namespace

// In the weapon ids and indices -1 means none, since 0 is a valid pool index. The constructor
// allocates the record table and registers the instance, but the entities don't exist until
// Initialize() has run.
WeaponMan::WeaponMan()
    : m_LastUpdateTime(0),
      m_PlayerFuse(0),
      m_SecondOption(0),
      m_MagnetMode(0),
      m_Target{-1.0f, -1.0f, -1.0f},
      m_LaunchedWeapon(-1),
      m_LaunchedIndex(-1),
      m_CountdownValue(0),
      m_CountdownPos{0.0f, 0.0f, 0.0f},
      m_Flags(0),
      m_ArmageddonFlags(0),
      m_SimWeapon(-1),
      m_MeteorsLeft(0),
      m_NextMeteorTime(0),
      m_ArmageddonActivity(-1),
      m_MeteorCursor(0),
      m_Records(std::make_unique<Records>()),
      m_SimRound(nullptr),
      m_WeaponDelay{} {
  s_Instance = this;
}

WeaponMan::~WeaponMan() {
  // The flames are held by counted pointers and know their owner, so each is told to forget this
  // manager before it goes.
  for (const ZelPtr<Flame>& f : m_Flames)
    if (f) f->SetOwner(nullptr, 0);
  // A manager constructed later has already put itself in s_Instance, and that entry must survive
  // the end of this one.
  if (s_Instance == this) s_Instance = nullptr;
}

// --- Set-up -----------------------------------------------------------------------------------

void WeaponMan::Initialize() {
  m_LastUpdateTime = 0;
  m_PlayerFuse = 0;
  m_SecondOption = 0;
  m_Target = XVector3{-1.0f, -1.0f, -1.0f};
  // Clears just these two bits; the countdown's bit is cleared further down, once its text exists.
  m_Flags &= ~(kFlagTargetSet | kFlagStrikeFromRight);
  m_LaunchedWeapon = m_LaunchedIndex = m_SimWeapon = -1;
  m_MeteorsLeft = 0;
  m_NextMeteorTime = 0;
  m_MeteorCursor = 0;
  m_SimRound = nullptr;
  WeaponData::LoadAll(m_Records->table);
  m_Tuning = Tuning();
  CreateEntities();
  // Without the common game data the delays stay as they were, which after construction means zero
  // for each weapon.
  if (const CommonGameData* common = CommonGameData::GetInstance()) common->GetSchemeTurnDelays(m_WeaponDelay);

  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  // Bank 0 stands in when there is no audio manager, so the set-up carries on.
  const uint32_t misc = audio ? audio->FindBank("Misc") : 0;
  // One bank for each of the three hiss variants; all three come from the same one.
  const int32_t banks[3] = {static_cast<int32_t>(misc), static_cast<int32_t>(misc), static_cast<int32_t>(misc)};
  RandomSound* hiss = nullptr;
  RandomSound::Create(&hiss, 3, kMiscFireHiss, banks, false, this);
  m_FireHissSound.Attach(hiss);
  IXResourceInstance* text = nullptr;
  if (GrmCreateInstance("Font", &text, kCountdownSceneBin, 0) >= 0 && text) {
    // The resource type is checked before the cast. An instance of another type is not kept, and
    // the creating call's reference is released in both cases.
    if (text->GetType() == kResourceTypeText) m_CountdownText = static_cast<XTextInstance*>(text);
    text->Release();
  }
  if (XTextInstance* t = m_CountdownText.Get()) {
    t->SetJustification(XTextInstance::kCentred);
    // Placeholder text. UpdateCountdown() writes the real value before it makes the text visible.
    t->SetText("100");
    t->SetPosition(0.0f, 0.0f, 0.0f, true);
    t->SetForegroundColour(kWhite);
    t->SetScale(kCountdownScale, kCountdownScale, kCountdownScale, true);
    t->SetVisible(false);
  }
  m_Flags &= ~kFlagCountdownShown;
  m_CountdownValue = 0;
  m_CountdownPos = XVector3{0.0f, 0.0f, 0.0f};
  BaseSound* sound = nullptr;
  BaseSound::Create(&sound, kMiscFlameLoop, misc, true, this);
  m_FlameLoopSound.Attach(sound);
  // Cleared so that, if the second creation fails, the flame loop's pointer isn't attached to the
  // Armageddon sound as well.
  sound = nullptr;
  BaseSound::Create(&sound, kMiscArmageddonRumble, misc, true, this);
  m_ArmageddonSound.Attach(sound);

  m_ArmageddonActivity = -1;
  m_StrikePlane = static_cast<StrikePlane*>(TaskMan::CreateChildTask(this, CLSID_StrikePlane, "StrikePlane", "WeaponMan"));
}

// Creates the held weapon first, then walks kCreationOrder and files each entity in m_Flames, in
// one of the three separate members or in m_Pool. Rounds and flames are deactivated at once and
// wait in that state until a weapon takes them.
void WeaponMan::CreateEntities() {
  m_Weapon = static_cast<Weapon*>(TaskMan::CreateChildTask(this, CLSID_Weapon, "Weapon", "WeaponMan"));
  for (const Creation& c : kCreationOrder) {
    for (uint32_t i = 0; i < c.count; ++i) {
      TaskObject* task = TaskMan::CreateChildTask(this, *c.clsid, "pooled round", "WeaponMan");
      // Handled before the cast to Round, which a flame would fail. A flame still in the slot from
      // an earlier run is detached first, so that two flames never report under the same index.
      if (c.naming == Creation::kFlame) {
        // Flames are bodies of their own, not rounds.
        if (m_Flames[i]) m_Flames[i]->SetOwner(nullptr, 0);
        m_Flames[i] = dynamic_cast<Flame*>(task);
        if (Flame* flame = m_Flames[i].Get()) {
          // The index given here must equal the array position: bit i of the burning word is
          // compared with flame i in LogicUpdate().
          flame->SetOwner(this, i);
          flame->Deactivate();
          flame->m_Name.Format("Flame %u", i);
        }
        continue;
      }
      Round* round = dynamic_cast<Round*>(task);
      // A creation that failed or gave another class leaves its slot without a new round, which is
      // why the lookups test for null.
      if (!round) continue;
      round->Deactivate();
      switch (c.naming) {
        case Creation::kIndexed:
          // Numbers restart at 0 for each row, so the name carries the place within the row and
          // not the slot in m_Pool. The mine in slot 88, for example, gets number 2. Single rounds
          // pass -1 instead.
          round->SetPoolName(static_cast<int32_t>(i));
          break;
        case Creation::kPlain:
          round->SetPoolName(-1);
          break;
        case Creation::kFlame:
          round->m_Name.Format("Flame %u", i);
          break;
        case Creation::kSentryGun:
          round->m_Name.Format("SentryGun %u", i);
          break;
      }
      if (c.first == kBazookaSlot)
        m_Bazooka = dynamic_cast<BazookaRound*>(round);
      else if (c.first == kHomingSlot)
        m_Homing = round;
      else if (c.first == kGrenadeSlot)
        m_Grenade = dynamic_cast<GrenadeRound*>(round);
      else
        m_Pool[static_cast<uint32_t>(c.first) + i] = round;
    }
  }
}

void WeaponMan::CleanUp() {}

// --- Records and rounds -----------------------------------------------------------------------

WeaponData* WeaponMan::GetWeaponParams(int32_t weaponId, int32_t classIndex) const {
  // Both arguments are checked because they index the table directly. The result points into
  // m_Records and lives no longer than this manager.
  if (!IsWeaponId(weaponId) || classIndex < 0 || classIndex >= static_cast<int32_t>(WeaponData::kNumClasses))
    return nullptr;
  return &m_Records->table[classIndex][weaponId];
}

// An unknown id has no delay. IsWeaponAvailable() compares the result with the turns the team has
// taken.
uint32_t WeaponMan::GetTurnDelay(int32_t weaponId) const {
  return IsWeaponId(weaponId) ? m_WeaponDelay[weaponId] : 0;
}

// Answers whether a weapon draws from a pool and, if so, which slots. On false, pool is left
// untouched, so callers initialise it first. Sentry guns have a pool as well but no case here:
// they are reached through TakeSentryGun() and GetSentryGun().
bool WeaponMan::PoolOf(int32_t weaponId, PoolRange& pool) {
  switch (weaponId) {
    case kWeaponClusterBomb: pool = kClusterPool; return true;
    case kWeaponBananaBomb: pool = kBananaPool; return true;
    case kWeaponAirStrike: pool = kAirStrikePool; return true;
    case kWeaponMine: pool = kMinePool; return true;
    case kWeaponGasStrike: pool = kGasStrikePool; return true;
    case kWeaponArmageddon: pool = kMeteorPool; return true;
    case kWeaponNapalmStrike: pool = kNapalmPool; return true;
    case kWeaponBlackHole: pool = kBlackHolePool; return true;
    case kWeaponPipeBomb: pool = kPipeBombPool; return true;
    case kWeaponElectromagnet: pool = kElectromagnetPool; return true;
    default: return false;
  }
}

// The bazooka, homing missile and grenade live outside m_Pool and are answered first. For the rest
// kSingleRounds gives the slot, where two ids may share one round, as slot 150 does. Pooled
// weapons and unknown ids give null.
Round* WeaponMan::SingleRoundOf(int32_t weaponId) const {
  switch (weaponId) {
    case kWeaponBazooka: return m_Bazooka.Get();
    case kWeaponHomingMissile: return m_Homing.Get();
    case kWeaponGrenade: return m_Grenade.Get();
    default: break;
  }
  if (!IsWeaponId(weaponId) || kSingleRounds[weaponId] < 0) return nullptr;
  return m_Pool[kSingleRounds[weaponId]].Get();
}

// Merely looks: the round returned is still inactive, and a second call before it is activated
// finds the same one. Null means that the whole pool is in use.
Round* WeaponMan::FirstFree(const PoolRange& pool) const {
  for (uint32_t i = 0; i < pool.count; ++i) {
    Round* r = m_Pool[pool.first + i].Get();
    if (r && !r->IsActive()) return r;
  }
  return nullptr;
}

// Unlike FirstFree(), this changes the round it returns: a free one is activated, while one taken
// over from play is finished first. Anything still following the old round then sees the same
// object in its new use.
Round* WeaponMan::TakeRecycled(const PoolRange& pool) {
  if (Round* free = FirstFree(pool)) {
    free->Activate();
    return free;
  }
  // All in use: the one launched first (the lowest index of equal stamps) is taken over.
  uint32_t best = 0xFFFFFFFFu, index = 0;
  for (uint32_t i = 0; i < pool.count; ++i) {
    const uint32_t stamp = LaunchStampOf(m_Pool[pool.first + i].Get());
    // Strictly less, so an earlier slot wins a tie. Stamps of 400, 250, 250 and 900 move index
    // from 0 to 1 and leave it there.
    if (stamp < best) {
      best = stamp;
      index = i;
    }
  }
  Round* oldest = m_Pool[pool.first + index].Get();
  if (oldest) oldest->Finish();
  return oldest;
}

// The static casts of this group hold because CreateEntities() filled these slots with exactly
// that class. They depend on the PoolRange constants matching kCreationOrder.
BlackholeRound* WeaponMan::GetBlackHole(uint32_t i) const {
  return static_cast<BlackholeRound*>(InPool(kBlackHolePool, i));
}
BlackholeRound* WeaponMan::TakeBlackHole() { return static_cast<BlackholeRound*>(TakeRecycled(kBlackHolePool)); }
SentryGun* WeaponMan::GetSentryGun(uint32_t i) const { return static_cast<SentryGun*>(InPool(kSentryGunPool, i)); }
Flame* WeaponMan::GetFlame(uint32_t i) const { return i < kNumFlames ? m_Flames[i].Get() : nullptr; }
SentryGun* WeaponMan::TakeSentryGun() { return static_cast<SentryGun*>(TakeRecycled(kSentryGunPool)); }

uint32_t WeaponMan::CountActiveMines() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < kMinePool.count; ++i)
    if (const Round* m = GetMine(i)) n += m->IsActive() ? 1 : 0;
  return n;
}

bool WeaponMan::IsAnyMeteorActive() const {
  for (uint32_t i = 0; i < kMeteorPool.count; ++i)
    if (const Round* m = GetMeteor(i); m && m->IsActive()) return true;
  return false;
}

// Picks the round for a shot, and may change it on the way: recycling pools can end a round still
// in play, and the sheep is switched between its two kinds. Callers must expect null, for instance
// when all pipe bombs are out or for the parachute.
Round* WeaponMan::TakeRoundForWeapon(int32_t weaponId) {
  switch (weaponId) {
    case kWeaponClusterBomb: return GetFreeClusterRound();
    case kWeaponBananaBomb: return GetFreeBananaRound();
    case kWeaponMine: return TakeMine();
    case kWeaponBlackHole: return TakeBlackHole();
    case kWeaponPipeBomb: return FirstFree(kPipeBombPool);
    case kWeaponElectromagnet: return TakeElectromagnet();
    case kWeaponParachute: return nullptr;
    case kWeaponSheep:
    case kWeaponSuperSheep: {
      SheepRound* sheep = GetSheepRound();
      // Sheep and super sheep are the same entity, so the kind is set at each taking; otherwise
      // the kind of the previous launch would remain.
      if (sheep) sheep->SetSuper(weaponId == kWeaponSuperSheep);
      return sheep;
    }
    default: break;
  }
  // The held weapon launches the strikes, the donkey, the bunker buster, the sentry gun, the
  // Armageddon and the utilities by other means: they are handed the bazooka round.
  Round* single = SingleRoundOf(weaponId);
  // The donkey and the bunker buster do have rounds of their own, so they must be excluded by
  // name. The others meant above have no single round and fall through to the bazooka by
  // themselves.
  const bool own = single && weaponId != kWeaponConcreteDonkey && weaponId != kWeaponBunkerBuster;
  return own ? single : static_cast<Round*>(m_Bazooka.Get());
}

// Rebuilds the pointer from the weapon id and pool index. A pooled weapon whose index is -1 or
// beyond the pool gives null. With nothing launched, the id of -1 passes the comparison below and
// SingleRoundOf() answers null.
Round* WeaponMan::GetCurrentRound() const {
  PoolRange pool{0, 0};
  if (PoolOf(m_LaunchedWeapon, pool))
    return m_LaunchedIndex >= 0 && static_cast<uint32_t>(m_LaunchedIndex) < pool.count ? InPool(pool, m_LaunchedIndex)
                                                                                      : nullptr;
  // Ids above this one have no current round, even where the tables hold an entity for them.
  if (m_LaunchedWeapon > kWeaponElectromagnet) return nullptr;
  return SingleRoundOf(m_LaunchedWeapon);
}

// The inverse of GetCurrentRound(): null clears both parts, a single round needs just its weapon
// id, and for a pooled round the slot is found by comparing pointers. The index stored is relative
// to the pool's first slot.
void WeaponMan::SetCurrentRound(Round* round) {
  if (!round) {
    m_LaunchedWeapon = m_LaunchedIndex = -1;
    return;
  }
  m_LaunchedWeapon = round->GetWeaponId();
  PoolRange pool{0, 0};
  if (!PoolOf(m_LaunchedWeapon, pool)) {
    m_LaunchedIndex = -1;
    return;
  }
  for (uint32_t i = 0; i < pool.count; ++i)
    if (m_Pool[pool.first + i].Get() == round) m_LaunchedIndex = static_cast<int32_t>(i);
}

Vunk* WeaponMan::CurrentVunk() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

// Returns 4 while a shot is under way, otherwise a combination of two bits. Bit 2 says that no
// round is out and the weapon isn't done; bit 1 says that no shot is left, neither shotgun nor Uzi
// is active and the blow torch is off. A fresh weapon with no shots pending gives 3, and a
// finished one gives 1.
uint32_t WeaponMan::GetWeaponProgress() const {
  const Weapon* w = m_Weapon.Get();
  const int32_t state = w ? w->GetState() : Weapon::kStateIdle;
  if (state == Weapon::kStateCharging || state == Weapon::kStateWaitingForPlane || state == Weapon::kStateFiring)
    return 4;
  if (m_LaunchedWeapon == kWeaponBuffaloOfLies || m_LaunchedWeapon == kWeaponBoomerang) return 4;
  const int32_t held = w ? w->GetId() : -1;
  // With a sheep as the launched weapon, the held weapon decides, and the answer is 4 or 0 without
  // the lower bits.
  if (m_LaunchedWeapon == kWeaponSheep) {
    if (held == kWeaponGasPump) return m_Pool[kGasPump] && m_Pool[kGasPump]->IsActive() ? 4 : 0;
    if (held == kWeaponShotgun || held == kWeaponUzi) {
      const Round* r = GetCurrentRound();
      return r && r->IsActive() ? 4 : 0;
    }
    const Vunk* v = CurrentVunk();
    return v && (v->GetState() & Vunk::kStateLightningStrike) ? 4 : 0;
  }
  const uint32_t c = w && w->GetRoundsOut() == 0 && state != Weapon::kStateDone ? 2 : 0;
  const bool shotOrUzi = (m_Pool[kShotgun] && m_Pool[kShotgun]->IsActive()) || (m_Pool[kUzi] && m_Pool[kUzi]->IsActive());
  // Returns before bit 1 is worked out: with shots left or a burst running, the weapon isn't used
  // up.
  if ((w && w->GetShotsLeft() > 0) || shotOrUzi) return c;
  const bool torch = m_Pool[kBlowTorch] && m_Pool[kBlowTorch]->IsActive();
  // c is 0 or 2, so the exclusive or touches just the lowest bit and inverts the torch. With c at
  // 2, a burning torch gives 3 ^ 1 = 2 and an idle one gives 2 ^ 1 = 3.
  return (c | (torch ? 1u : 0u)) ^ 1u;
}

// True while the held weapon charges or fires. After that the gas pump, the shotgun and the Uzi
// are judged by their round, and other weapons by whether the current Vunk is in its lightning
// strike.
bool WeaponMan::IsWeaponActive() const {
  const Weapon* w = m_Weapon.Get();
  if (w && (w->GetState() == Weapon::kStateCharging || w->GetState() == Weapon::kStateFiring)) return true;
  const int32_t held = w ? w->GetId() : -1;
  if (held == kWeaponGasPump) return m_Pool[kGasPump] && m_Pool[kGasPump]->IsActive();
  if (held == kWeaponShotgun || held == kWeaponUzi) {
    const Round* r = GetCurrentRound();
    return r && r->IsActive();
  }
  const Vunk* v = CurrentVunk();
  return v && (v->GetState() & Vunk::kStateLightningStrike);
}

bool WeaponMan::SelectWeapon(int32_t weaponId, int32_t classIndex) {
  Weapon* w = m_Weapon.Get();
  // Relies on the order of the Weapon states: those after aiming belong to a shot in progress,
  // during which the weapon can't be changed.
  if (!w || w->GetState() > Weapon::kStateAiming) return false;
  // A shotgun that has fired but is still held can't be chosen afresh in the middle of its shots.
  if (weaponId == kWeaponShotgun && w->GetId() == kWeaponShotgun && w->HasFired()) return false;
  w->SetWeapon(weaponId, classIndex);
  return true;
}

void WeaponMan::ClearHeldWeapon() {
  // Goes past the state test of SelectWeapon(), so the weapon is taken away even in the middle of
  // a shot.
  if (Weapon* w = m_Weapon.Get()) w->SetWeapon(-1, Weapon::kNoClass);
}

// Combines the cards, ammunition, turn delay and this turn's use. ignoreDelay lifts the delay
// alone. Without turn logic or a current Vunk there is no ammunition to find, so the answer is
// false.
bool WeaponMan::IsWeaponAvailable(int32_t weaponId, bool ignoreDelay) const {
  // Comes first, so a card's ban also holds for the golden donkey below.
  if (CardsMan* cards = CardsMan::GetInstance())
    if (cards->DoesProhibitWeaponUtility(static_cast<uint32_t>(weaponId))) return false;
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const Vunk* vunk = CurrentVunk();
  bool ammo = false, delay = true;
  // Applies while the weapon panel is closed. The cavern test is skipped along with ammunition and
  // delay.
  if (logic && !logic->IsFlagSet(BaseTurnLogic::kFlagWeaponPanelOpen) && logic->IsGoldenDonkeySelected() &&
      weaponId == kWeaponConcreteDonkey) {
    ammo = true;  // the Zozodo Vavozu needs neither ammunition nor a delay
  } else {
    LandscapeMan* land = LandscapeMan::GetInstance();
    const bool cavern = land && (land->GetLand().GetFlags() & BaseLandscape::LandClosed);
    if (cavern && !WeaponHasContextFlag(weaponId, kWeaponContextCavern)) return false;
    // Compared with zero and not tested for being positive, so any other value counts as having
    // ammunition.
    ammo = logic && vunk && logic->GetAmmo(vunk->GetTeam(), static_cast<uint32_t>(weaponId)) != 0;
    const TeamLogic* teams = TeamLogic::GetInstance();
    // The delay must be strictly less than the turns taken: with a delay of 2 the weapon is
    // refused at 2 turns and allowed at 3. Without team logic the delay is ignored.
    if (teams && !ignoreDelay)
      delay = vunk && GetTurnDelay(weaponId) < teams->GetNumTurnsTaken(vunk->GetTeam());
  }
  const Weapon* w = m_Weapon.Get();
  // Once the held shotgun is down to its last shot, the turn is committed to it: the shotgun
  // itself, skipping and surrendering remain, everything else is refused.
  if (weaponId != kWeaponSkipGo && weaponId != kWeaponSurrender && weaponId != kWeaponShotgun && w &&
      w->GetId() == kWeaponShotgun && w->GetShotsLeft() < 2)
    return false;
  if (weaponId == kWeaponRope && vunk && (vunk->GetFlagsA() & kRopeUsedThisTurn)) return false;
  if (weaponId == kWeaponJetPack && vunk && (vunk->GetFlagsA() & kJetPackUsedThisTurn)) return false;
  if (weaponId == kWeaponRope && logic && logic->GetMainState() == BaseTurnLogic::kStateRetreatTime) return false;
  return ammo && delay;
}

// Adds what the current Vunk is doing to IsWeaponAvailable(). Without a Vunk the plain
// availability is returned.
bool WeaponMan::CanUseWeapon(int32_t weaponId) const {
  bool ok = IsWeaponAvailable(weaponId, false);
  const Vunk* vunk = CurrentVunk();
  if (!ok || !vunk) return ok;
  const uint32_t state = vunk->GetState();
  // The context tests assign to ok and don't combine with it. That is possible because ok is still
  // true here, and it means that with several states set the last one listed decides: jet pack
  // together with jumping is judged by the jump flag. Reordering these lines changes the result.
  if (state & Vunk::kStateJetPack) ok = WeaponHasContextFlag(weaponId, kWeaponContextJetPack);
  if (state & Vunk::kStateNinjaRope) ok = WeaponHasContextFlag(weaponId, kWeaponContextRope);
  if (state & Vunk::kStateParachute) ok = WeaponHasContextFlag(weaponId, kWeaponContextParachute);
  if (state & Vunk::kStateJumping) ok = WeaponHasContextFlag(weaponId, kWeaponContextJump);
  // Placed last so that no context flag can allow these two again for a Vunk that is hurt or in
  // the air.
  if ((weaponId == kWeaponGirder || weaponId == kWeaponTeleport) && (state & (Vunk::kStateHurt | Vunk::kStateAirborne)))
    ok = false;
  return ok;
}

void WeaponMan::UseAmmo(int32_t weaponId) {
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const Vunk* vunk = CurrentVunk();
  // Ammunition belongs to the team and not to the single Vunk, and one unit is taken per call.
  if (logic && vunk && IsWeaponId(weaponId)) logic->UseAmmo(vunk->GetTeam(), static_cast<uint32_t>(weaponId), 1);
}

void WeaponMan::AddAmmo(int32_t weaponId, int32_t count) {
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const Vunk* vunk = CurrentVunk();
  if (logic && vunk && IsWeaponId(weaponId)) logic->AddAmmo(vunk->GetTeam(), static_cast<uint32_t>(weaponId), count);
}

float WeaponMan::GetAimAngle() const {
  const Vunk* vunk = CurrentVunk();
  // On the rope the Vunk keeps the aim itself; otherwise the held weapon's angle counts.
  if (vunk && (vunk->GetState() & Vunk::kStateNinjaRope)) return vunk->GetAim();
  return m_Weapon ? m_Weapon->GetAimAngle() : 0.0f;
}

float WeaponMan::GetShownAimAngle() const {
  const Vunk* vunk = CurrentVunk();
  return vunk ? vunk->GetShownAim() : 0.0f;
}

float WeaponMan::GetPowerLevel() const { return m_Weapon ? m_Weapon->GetPower() : 0.0f; }

float WeaponMan::GetDrillHoleRadius(const Vunk* vunk) const {
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  return vunk && classes ? classes->GetClassParam(VunkClassMan::kPneumaticDrillHoleRadius, vunk->GetClassIndex()) : 0.0f;
}

// Changes the option that the current Vunk's weapon has. A value of 0 means the next setting.
// Other values choose a fuse directly and do nothing to the magnet. Weapons with neither flag are
// left alone.
void WeaponMan::CycleWeaponOption(uint32_t value) {
  const VunkMan* vunks = VunkMan::GetInstance();
  const int32_t weapon = vunks ? vunks->GetCurrentVunkWeapon() : -1;
  HudMan* hud = HudMan::GetInstance();
  if (WeaponHasFlag(weapon, kWeaponFlagFuseSetting)) {
    // Fuses run from 1 to 5 and 6 wraps to 1. From 5, a value of 0 gives 6 and then 1; a value of
    // 3 gives 3; a value of 9 is cut to 6 and also ends at 1. Cutting before the cast keeps large
    // unsigned values from turning negative.
    int32_t fuse = value != 0 ? static_cast<int32_t>(value >= 6 ? 6 : value) : m_PlayerFuse + 1;
    if (fuse >= 6) fuse = 1;
    m_PlayerFuse = fuse;
    if (Vunk* v = CurrentVunk()) v->SetFuseSetting(static_cast<uint32_t>(fuse));
    char key[32];
    std::snprintf(key, sizeof key, "Com.Fuse%d", fuse);
    if (hud) hud->ShowCommentaryText(TextOrKey(key).c_str(), 0);
    PlayMiscSound(kMiscCursorSelect);
  } else if (WeaponHasFlag(weapon, kWeaponFlagMagnetMode) && value == 0) {
    // Chosen from the mode being left, so it must come before the change below. Leaving a nonzero
    // mode announces attraction and sets 0, which makes 0 attract and 1 repel.
    const char* key = m_MagnetMode != 0 ? "Com.MagnetMode.Attract" : "Com.MagnetMode.Repel";
    m_MagnetMode = m_MagnetMode != 0 ? 0 : 1;
    const XString text = TextOrKey(key);
    if (Weapon* w = m_Weapon.Get()) w->RefreshHeldModel();  // the magnet's colour
    if (hud) {
      hud->HideElement(3);
      hud->ShowCommentaryText(text.c_str(), 0);
    }
    PlayMiscSound(kMiscCursorSelect);
  }
}

// The player's fuse is deliberately absent from this reset and carries over.
void WeaponMan::ResetWeaponOptions() {
  m_MagnetMode = 0;
  m_Flags &= ~kFlagStrikeFromRight;
}

void WeaponMan::SetTarget(const XVector3& point) {
  m_Target = point;
  // Validity is carried by this flag, not by the coordinates, whose -1 values are just a starting
  // state.
  m_Flags |= kFlagTargetSet;
}

SheepRound* WeaponMan::GetSheepRound() const { return static_cast<SheepRound*>(m_Pool[kSheep].Get()); }

bool WeaponMan::IsSuperSheepFlying() const {
  const SheepRound* sheep = GetSheepRound();
  // All the tests are needed: one entity serves both kinds of sheep, so its being launched doesn't
  // yet tell that it is the super sheep or that it has taken off.
  return sheep && GetCurrentRound() == sheep && sheep->IsSuper() && sheep->GetState() == SheepRound::kStateFlying;
}

FirePunchRound* WeaponMan::GetFirePunchRound() const { return static_cast<FirePunchRound*>(m_Pool[kFirePunch].Get()); }
UziRound* WeaponMan::GetUziRound() const { return dynamic_cast<UziRound*>(m_Pool[kUzi].Get()); }
BlowTorchRound* WeaponMan::GetBlowTorchRound() const { return dynamic_cast<BlowTorchRound*>(m_Pool[kBlowTorch].Get()); }

void WeaponMan::EndUziBurst() {
  if (UziRound* uzi = GetUziRound()) uzi->EndBurst();
}

void WeaponMan::EndBlowTorch() {
  BlowTorchRound* torch = GetBlowTorchRound();
  if (torch && torch->IsActive()) torch->Stop();
}

void WeaponMan::EndBoggyBTurn() {
  if (Round* boggy = m_Pool[kBoggyB].Get()) boggy->EndTurn();
}

void WeaponMan::ResetRounds() {
  // Walks the child tasks and not m_Pool, which also reaches the bazooka, homing and grenade
  // rounds kept outside it. Children that aren't rounds fail the cast and are passed over.
  for (TaskObject* child = GetFirstChild(); child; child = child->GetNextSibling())
    if (Round* round = dynamic_cast<Round*>(child)) round->ResetPhysics();
}

uint32_t WeaponMan::GetCurrentWeaponUseState() const {
  return m_Weapon ? static_cast<uint32_t>(m_Weapon->GetState()) : 0;
}

bool WeaponMan::HasCurrentWeaponFiredFromUtility() const { return m_Weapon && m_Weapon->HasUtilityShot(); }

void WeaponMan::PlayMiscSound(uint32_t index) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  // The index is checked before it is used to look up a name. Without an audio manager the request
  // is silently dropped.
  if (!audio || index >= kNumMiscSounds) return;
  SoundInstance* sound = nullptr;
  if (audio->CreateSound(audio->FindBank("Misc"), GetMiscSoundName(index), &sound) < 0 || !sound) return;
  // One member holds the newest sound, so a later call replaces the reference to the earlier one.
  m_OneShot.Attach(sound);
  sound->Play();
}

// --- The tick -----------------------------------------------------------------------------------

void WeaponMan::UpdateCountdown() {
  XTextInstance* text = m_CountdownText.Get();
  if (!text) return;
  if (!(m_Flags & kFlagCountdownShown)) {
    text->SetVisible(false);
    return;
  }
  char value[16];
  std::snprintf(value, sizeof value, "%d", m_CountdownValue);
  text->SetText(value);
  const float world[3] = {m_CountdownPos.x, m_CountdownPos.y, m_CountdownPos.z};
  float screen[3] = {0.0f, 0.0f, 0.0f};
  // With no projection set, or when it fails, the text keeps its last screen position. The depth
  // is dropped because the text is placed on the screen plane.
  if (s_Project && s_Project(world, screen)) text->SetPosition(screen[0], screen[1], 0.0f, false);
  text->SetForegroundColour(m_CountdownValue > 49 ? kCountdownGreen : kCountdownRed);
  text->SetVisible(true);
}

uint32_t WeaponMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  m_LastUpdateTime = timeMs;
  UpdateCountdown();
  if (BoomerangRound* boomerang = static_cast<BoomerangRound*>(m_Pool[kBoomerang].Get())) boomerang->StopSounds();
  if (m_ArmageddonFlags & kArmageddonRunning) UpdateArmageddon(timeMs);
  const bool burning = IsAnyFlameBurning();
#ifndef NDEBUG
  // The flames' word must be what they are: a change that bypassed it would stop the loop.
  uint32_t scanned = 0;
  // Rebuilds the word from the flames, bit i for flame i. Thirty flames fit into its 32 bits; a
  // larger count than 32 would not.
  for (uint32_t i = 0; i < kNumFlames; ++i)
    if (const Flame* f = GetFlame(i); f && f->IsBurning()) scanned |= 1u << i;
  if (scanned != m_BurningFlames) {
    std::fprintf(stderr, "WeaponMan: the flames' burning word is %08x, the flames say %08x\n", m_BurningFlames, scanned);
    std::abort();
  }
#endif
  if (BaseSound* loop = m_FlameLoopSound.Get()) {
    // Compared with the playing state so that the loop starts once when the first flame burns and
    // stops once when the last goes out, and isn't restarted on each tick.
    if (burning && !loop->IsPlaying()) loop->Play();
    if (!burning && loop->IsPlaying()) loop->Stop();
  }
  return 20;
}

void WeaponMan::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  if (Round* sheep = m_Pool[kSheep].Get()) sheep->InputUpdate(timeMs, flags, player);
  if (Round* donkey = m_Pool[kConcreteDonkey].Get()) donkey->InputUpdate(timeMs, flags, player);
}

// --- The computer player's test shots --------------------------------------------------------

void WeaponMan::SelectSimulationRound(int32_t weaponId) {
  m_SimWeapon = weaponId;
  switch (weaponId) {
    case -1:
      m_SimRound = nullptr;
      return;
    case kWeaponAirStrike:
      m_SimRound = GetFreeAirStrikeRound();
      return;
    case kWeaponGasStrike:
      m_SimRound = GetFreeGasStrikeRound();
      return;
    case kWeaponNapalmStrike:
      m_SimRound = GetFreeNapalmStrikeRound();
      return;
    case kWeaponConcreteDonkey:
      m_SimRound = m_Pool[kConcreteDonkey].Get();
      return;
    case kWeaponGasPump:
    case kWeaponSentryGun:
    case kWeaponArmageddon:
      return;  // no test round
    default:
      if (weaponId >= kWeaponRope) return;
      // This is the same source as for real shots, so a test may also take over a round from a
      // full pool.
      m_SimRound = TakeRoundForWeapon(weaponId);
  }
}

void WeaponMan::SwitchOffTestRound() {
  if (m_SimRoundOn && m_SimRound) m_SimRound->Deactivate();
  m_SimRoundOn = false;
}

// Abandons a test before its end. The round is switched off first, then finished, and the pointer
// is dropped so that the next step chooses and sets up a round again.
void WeaponMan::ReleaseSimulationRound() {
  SwitchOffTestRound();
  if (!m_SimRound) return;
  m_SimRound->Finish();
  m_SimRound = nullptr;
  m_SimWeapon = -1;
}

// Advances one test shot by a step and returns true when the whole test is over. The first step,
// recognised by m_SimRound being null, chooses and launches the round; later steps just move it.
// The record carries the state between calls, so the caller passes the same one until true comes
// back. leaveRoundOn spares the round from being switched off and on between steps.
bool WeaponMan::StepTestShot(ShotTestRecord& record, bool leaveRoundOn) {
  Weapon* held = m_Weapon.Get();
  // The held weapon is borrowed: the strike and bunker buster helpers below are asked through it,
  // so it stands at the record's start for this step and is put back before either return.
  const XVector3 savedPosition = held ? held->GetPosition() : XVector3{0.0f, 0.0f, 0.0f};
  const int32_t savedFacing = held ? held->GetFacing() : Weapon::kFacingLeft;
  if (held) {
    held->SetPosition(record.start);
    // The record's facing means what the weapon's means (0 left, 1 right): the test flies where
    // the real shot would.
    held->SetFacing(record.direction);
  }
  const int32_t weapon = record.weapon;
  if (!m_SimRound) {
    SelectSimulationRound(weapon);
    m_PlayerFuse = static_cast<int32_t>(record.fuse);
    if (Round* round = m_SimRound) {
      // Marks the round as a test before it is reset and launched. The seed comes from the record,
      // so repeating a record starts from the same random sequence.
      round->SetFlags(round->GetFlags() | Round::kSimulated);
      round->SetRandSeed(record.randomSeed);
      // The test flies as the shot of the creature the phantom stands in for would: with the
      // parameters of that creature's class, by which the planner aimed it (the phantom takes
      // that class too, but a phantom loaded for no one keeps its own).
      const VunkMan* vunks = VunkMan::GetInstance();
      const Vunk* shooter = vunks ? (vunks->GetMirrored() ? vunks->GetMirrored() : vunks->GetPhantom()) : nullptr;
      // A class index outside the record table falls back to class 0, so that GetWeaponParams()
      // isn't asked for a row that doesn't exist.
      const int32_t cls = shooter && shooter->GetClassIndex() < WeaponData::kNumClasses
                              ? static_cast<int32_t>(shooter->GetClassIndex())
                              : 0;
      const WeaponData* params = GetWeaponParams(weapon, cls);
      XVector3 start = record.start, velocity{0.0f, 0.0f, 0.0f}, rotation{0.0f, 0.0f, 0.0f};
      if (held && params && (weapon == kWeaponAirStrike || weapon == kWeaponGasStrike || weapon == kWeaponNapalmStrike)) {
        XVector3 drop;
        held->GetStrikeDropPoint(record.target, params, drop);
        // The number of rounds already finished serves as the round's place in the strike, so the
        // five tests start as the five different rounds would.
        held->GetStrikeRoundStart(record.roundsFinished, drop, start, velocity, rotation);
      } else if (held && weapon == kWeaponBunkerBuster) {
        held->GetBunkerBusterDropPoint(record.target, start);
      } else if (params) {
        constexpr float kPi = 3.14159265f;
        const float a = record.aimAngle * kPi / 180.0f;
        // The aim is in degrees and the rotation in radians, mirrored by facing. An aim of 30
        // makes a about 0.524: facing right gives about 3.665, facing left about -0.524.
        rotation = XVector3{0.0f, 0.0f, record.direction == Weapon::kFacingRight ? a + kPi : -a};
        velocity = Weapon::LaunchVelocity(*params, record.aimAngle, record.power, record.direction);
      }
      // Holds for this first step: ClearTarget() below removes it, and later steps don't set it
      // again.
      SetTarget(record.target);
      record.elapsed = 0;
      round->ResetRound(0, start, cls, true, false);
      round->SetRotation(rotation, true, false);
      round->SetVelocity(velocity.x, velocity.y, velocity.z);
      round->SetTestShotRecord(&record);
    }
  }
  // Stays true when the weapon has no test round, so such a test ends in its first step and
  // doesn't leave the caller waiting.
  bool ended = true;
  if (Round* round = m_SimRound) {
    // Skipped when the previous step left the round on, so it isn't activated twice.
    if (!m_SimRoundOn) round->Activate();
    m_SimRoundOn = false;
    ended = round->SimulationUpdate(record.elapsed);
    // A round that has ended is switched off even if the caller asked to leave it on.
    if (leaveRoundOn && !ended)
      m_SimRoundOn = true;
    else
      round->Deactivate();
  }
  ClearTarget();
  if (held) {
    held->SetPosition(savedPosition);
    held->SetFacing(savedFacing);
  }
  // Advances by the same 20 that LogicUpdate() returns, after the round has used the old value, so
  // the first step runs at 0.
  record.elapsed += 20;
  if (!ended) return false;
  if (m_SimRound) m_SimRound->EndTestShot();
  // Makes the next call set up a new round, which is how a strike goes on from one of its rounds
  // to the next.
  m_SimRound = nullptr;
  m_SimWeapon = -1;
  // For a strike the count reaches 1 to 4 with false returned, and the fifth round gives true.
  // Other weapons are done after one.
  ++record.roundsFinished;
  // The strikes drop five rounds; each is a test of its own.
  if (weapon == kWeaponAirStrike || weapon == kWeaponNapalmStrike || weapon == kWeaponGasStrike)
    return record.roundsFinished >= 5;
  return true;
}

// --- Snapshot ----------------------------------------------------------------------------------

uint32_t WeaponMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.U32(m_LastUpdateTime);
  w.I32(m_PlayerFuse);
  w.U32(m_SecondOption);
  w.U32(m_MagnetMode);
  w.F32(m_Target.x);
  w.F32(m_Target.y);
  w.F32(m_Target.z);
  // Keeps the layout's length; the reader skips the same number of bytes.
  w.Zeros(kReservedBytes);
  w.I32(m_LaunchedWeapon);
  w.I32(m_LaunchedIndex);
  w.I32(m_CountdownValue);
  w.F32(m_CountdownPos.x);
  w.F32(m_CountdownPos.y);
  w.F32(m_CountdownPos.z);
  w.U8(m_Flags);
  w.U8(m_ArmageddonFlags);
  w.Zeros(2);
  w.I32(m_SimWeapon);
  w.I32(m_MeteorsLeft);
  w.U32(m_NextMeteorTime);
  w.I32(m_ArmageddonActivity);
  w.I32(m_MeteorCursor);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

// Reads everything into locals, checks it, and assigns only afterwards, so a refused snapshot
// leaves the manager as it was and returns 0.
uint32_t WeaponMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const uint32_t last = r.U32();
  const int32_t fuse = r.I32();
  const uint32_t option = r.U32();
  const uint32_t magnet = r.U32();
  // Braces guarantee that the three reads happen from left to right. With parentheses the order
  // would be unspecified and the coordinates could be swapped.
  const XVector3 target{r.F32(), r.F32(), r.F32()};
  r.Skip(kReservedBytes);
  const int32_t launched = r.I32();
  const int32_t index = r.I32();
  const int32_t value = r.I32();
  const XVector3 position{r.F32(), r.F32(), r.F32()};
  const uint8_t flags = r.U8();
  const uint8_t armageddon = r.U8();
  r.Skip(2);
  const int32_t sim = r.I32();
  const int32_t meteors = r.I32();
  const uint32_t nextMeteor = r.U32();
  const int32_t activity = r.I32();
  const int32_t cursor = r.I32();
  PoolRange pool{0, 0};
  // For a pooled weapon -1 is allowed as no round: in a pool of eleven, -1 to 10 pass and 11 is
  // refused. For other weapons the index isn't used by GetCurrentRound(), so it isn't checked.
  const bool indexOk = PoolOf(launched, pool) ? index >= -1 && index < static_cast<int32_t>(pool.count) : true;
  if (!r.Ok() || launched < -1 || launched >= static_cast<int32_t>(kNumWeaponIds) || sim < -1 ||
      sim >= static_cast<int32_t>(kNumWeaponIds) || !indexOk || cursor < 0 ||
      cursor >= static_cast<int32_t>(kMeteorPool.count)) {
    ZelLogPrint(kZelLogUnit, kZelLogError,
                "WeaponMan: snapshot refused: launched weapon %d at %d, simulation weapon %d, meteor cursor %d\n",
                launched, index, sim, cursor);
    return 0;
  }
  m_LastUpdateTime = last;
  m_PlayerFuse = fuse;
  m_SecondOption = option;
  m_MagnetMode = magnet;
  m_Target = target;
  m_LaunchedWeapon = launched;
  m_LaunchedIndex = index;
  m_CountdownValue = value;
  m_CountdownPos = position;
  m_Flags = flags;
  m_ArmageddonFlags = armageddon;
  m_SimWeapon = sim;
  m_MeteorsLeft = meteors;
  m_NextMeteorTime = nextMeteor;
  m_ArmageddonActivity = activity;
  m_MeteorCursor = cursor;
  // The base data starts right behind the fixed block, matching the order of writing.
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}

// m_SimRound is a pointer and isn't in the snapshot, so it is chosen again from the restored
// weapon id. An id of -1 clears it.
void WeaponMan::PostRestoreSnapshot() { SelectSimulationRound(m_SimWeapon); }
void WeaponMan::CustomSnapshot() {}
void WeaponMan::CustomRestore() {}
uint32_t WeaponMan::GetDataSize() { return kDataSize; }
