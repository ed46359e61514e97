/*
 * Keeps fixed pools of crates and hands them out for random, scripted and explicitly placed items.
 * A request passes through site, contents, TakeCrate and InitType, then Drop or PlaceAt; TakeCrate
 * also records the crate whose parachute clips StepDrop drives. Crates report flag changes through
 * NoteCrateFlags, and the slot masks built there steer the scans and the freeing in LogicUpdate. A
 * slot taken stays in use until LogicUpdate finds its crate hidden. The order of random draws
 * belongs to the match, so moving a draw or an early return changes later results.
 */
#include "VunksVUD/World/CrateMan.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(CrateMan, "CrateMan", CLSID_CrateMan, &g_VunksVUDUnit, 0);
XEntityClass CrateMan::s_Class(&s_CrateMan_Record, BaseManager::StaticClass(), &ZelFactory<CrateMan>);

namespace {

// Indexed by kind number, as is kKindNames, so both lists must keep the order weapon, utility,
// health, barrel, coin.
const _ZELGUID* const kKindClasses[CrateMan::kKinds] = {&CLSID_CrateWeapon, &CLSID_CrateUtility, &CLSID_CrateHealth,
                                                        &CLSID_Barrel, &CLSID_CrateCoin};
const char* const kKindNames[CrateMan::kKinds] = {"TypeWeapon", "TypeUtility", "TypeHealth", "TypeBarrel",
                                                  "TypeCoin"};
// DrawWeapon takes these id ranges as inclusive and indexes its weights with them, so the highest
// id must stay below CommonGameData::kNumWeapons.
constexpr int32_t kLastWeapon = 36;
constexpr int32_t kFirstUtility = 37;
constexpr int32_t kLastUtility = 47;
constexpr uint32_t kBarrelAmount = 25;
constexpr float kDropSize = 3.5f;
constexpr float kBarrelSize = 10.0f;
constexpr uint32_t kBarrelTries = 1000;
// The chute closes this far above the crate's target ground.
constexpr float kChuteCloseHeight = 100.0f;
constexpr float kSwingStart = 0.25f;
constexpr float kSnapSearch = 150.0f;

// Null when any link of the data chain is missing; callers then find no weapon to draw and put 0
// health in a crate.
const SchemeData* Scheme() {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  return game ? game->GetScheme() : nullptr;
}

// The top of the level (its highest world y).
float LandscapeTop() {
  LandscapeMan* land = LandscapeMan::GetInstance();
  return land ? land->GetLand().GetWorldHeight() : 0.0f;
}

}  // namespace

CrateMan::CrateMan()
    : m_Reserved{0, 0, 0}, m_DropState(kDropIdle), m_DropAnimState(kDropIdle), m_DropKind(0), m_DropIndex(-1),
      m_InUse{0, 0, 0, 0, 0}, m_ContentsMode(0) {
  s_Instance = this;
}

CrateMan::~CrateMan() {
  // Detaches the crates first, so that one outliving the manager keeps no pointer to it.
  for (auto& pool : m_Pools)
    for (const ZelPtr<Crate>& c : pool)
      if (c) c->SetOwner(nullptr, 0, 0);
  // The pointer is cleared only if it is still this object's, which leaves a manager constructed
  // later in place.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t CrateMan::GraphicUpdate(uint32_t) { return 0; }
uint32_t CrateMan::GetUpdateType() { return 6; }
void CrateMan::CleanUp() {}
void CrateMan::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  // The base's part of a snapshot starts behind the manager's own 48 bytes, so both blocks are
  // advanced past them.
  BaseManager::CompareSnapshot(blockA + kBlockSize, blockB + kBlockSize);
}
void CrateMan::PostRestoreSnapshot() {}
void CrateMan::CustomSnapshot() {}
void CrateMan::CustomRestore() {}
uint32_t CrateMan::GetDataSize() { return kDataSize; }

// The range check lets callers pass a drop index of -1 cast to unsigned: it becomes a huge index
// and gives null.
Crate* CrateMan::GetCrate(uint32_t kind, uint32_t index) const {
  return kind < kKinds && index < kPerKind ? m_Pools[kind][index].Get() : nullptr;
}

// --- Set-up --------------------------------------------------------------------------------------

void CrateMan::Initialize() {
  for (uint32_t kind = 0; kind < kKinds; ++kind) {
    m_InUse[kind] = 0;
    for (uint32_t i = 0; i < kPerKind; ++i) {
      XString name;
      name.Format("Crate%u %s", i, kKindNames[kind]);
      // A second call replaces the pool, so the previous crate is cut loose before its slot can
      // receive flags from the new one.
      if (m_Pools[kind][i]) m_Pools[kind][i]->SetOwner(nullptr, 0, 0);
      auto* crate = static_cast<Crate*>(TaskMan::CreateChildTask(this, *kKindClasses[kind], name.c_str(), "CrateMan"));
      m_Pools[kind][i] = crate;
      // A crate that could not be made leaves a null slot, which is why the pool loops test for
      // null.
      if (!crate) continue;
      crate->m_Name = name;
      crate->SetPoolIndex(i);
      // Ties the crate to its slot; kind and i are the indices under which NoteCrateFlags files
      // its flags.
      crate->SetOwner(this, kind, i);
    }
  }
  m_DropAnimState = kDropIdle;
  m_DropState = kDropIdle;
  m_DropIndex = -1;
  m_DropKind = 0;
  m_Reserved[0] = m_Reserved[1] = m_Reserved[2] = 0;

  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  const LandRefData* land = game ? game->GetLandRef() : nullptr;
  const uint32_t barrels = land ? land->GetNumBarrels() : 0;
  ZelLogDebugLine("NUM BARRELS CREATING: %u\n", barrels);
  LandscapeMan* landMan = LandscapeMan::GetInstance();
  for (uint32_t i = 0; i < barrels; ++i) {
    // Drawn before the pool is asked, so this draw happens once per barrel even when no crate is
    // free for it.
    ZelRandFloat("CrateMan::Initialize -- PlaceBarrel");  // keeps the generator's sequence
    Crate* barrel = TakeCrate(kBarrel);
    if (!barrel) continue;
    barrel->InitType(0, 0);
    const XVector3 p = landMan ? landMan->GetRandomPlacement(true, kBarrelTries, nullptr, 0, kBarrelSize, 0)
                               : XVector3{-1.0f, -1.0f, 0.0f};
    barrel->PlaceAt(p.x, p.y, true);
  }

  if (!data) return;
  CommonGameData* common = CommonGameData::GetInstance();
  // A coin crate already collected is left out of the script's placements below.
  const bool coinTaken = data->IsCoinCrateCollected(data->GetCoinCrateIndex());
  const CommonGameData::TutorialTable& script = common->GetTutorialInfo();
  // Clamps the count to the table's size, so a larger value in the data cannot lead past
  // levelObjects.
  const uint32_t n = script.levelObjectCount < kMaxLevelObjects ? script.levelObjectCount : kMaxLevelObjects;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t type = script.levelObjects[i].type;
    if (type == kLevelObjectWeaponCrate || type == kLevelObjectHealthCrate || type == kLevelObjectBarrel ||
        (type == kLevelObjectCoinCrate && !coinTaken))
      PlaceItemFromGameData(i);
  }
}

// --- Taking, placing and dropping ------------------------------------------------------------------------

Crate* CrateMan::TakeCrate(uint32_t kind) {
  if (kind >= kKinds) return nullptr;
  // Removal is only started here, and the old crate holds its slot until LogicUpdate frees it.
  // With 11 of 13 in use, the newcomer takes one of the two spare slots while the oldest, by first
  // update, is on its way out.
  if (m_InUse[kind] >= kRecycleAt) {
    Crate* oldest = nullptr;
    for (const ZelPtr<Crate>& c : m_Pools[kind])
      if (c && c->IsInUse() && (!oldest || c->GetFirstUpdate() < oldest->GetFirstUpdate())) oldest = c.Get();
    if (oldest) oldest->StartRemoving();
  }
  for (uint32_t i = 0; i < kPerKind; ++i) {
    Crate* c = m_Pools[kind][i].Get();
    if (!c || c->IsInUse()) continue;
    // The count rises here and falls in LogicUpdate, so a crate taken must be launched or placed
    // by the caller; otherwise it occupies its slot for nothing.
    ++m_InUse[kind];
    c->SetInUse(true);
    // The latest crate taken becomes the one StepDrop follows, whether it is dropped or placed.
    m_DropKind = kind;
    m_DropIndex = static_cast<int32_t>(i);
    return c;
  }
  return nullptr;
}

bool CrateMan::MayComeInCrate(int32_t weapon) {
  const CommonGameData* data = CommonGameData::GetInstance();
  // Without game data nothing is barred.
  return !(data && data->IsBarredFromCrates(static_cast<uint32_t>(weapon)));
}

// Collects the ids with a chance, scales one draw by their total and walks the running sum until
// it passes the draw. With chances 2, 1 and 1 the total is 4; a draw of 0.6 gives r = 2.4, the
// sums run 2, 3, and the second id wins.
int32_t CrateMan::DrawWeapon(int32_t first, int32_t last, const char* randTag, const char* indexTag) {
  const SchemeData* scheme = Scheme();
  const CommonGameData* data = CommonGameData::GetInstance();
  // Zeroed, so that without game data no id has a chance and the result is -1.
  float weights[CommonGameData::kNumWeapons] = {};
  if (data) data->GetCrateWeights(weights);
  int32_t ids[kNumWeaponIds];
  float chances[kNumWeaponIds];
  uint32_t n = 0;
  float total = 0.0f;
  for (int32_t w = first; scheme && w <= last; ++w) {
    const WeaponSchemeData* entry = DataElement<WeaponSchemeData>(scheme->m_WeaponData, static_cast<uint32_t>(w));
    if (!entry) continue;
    const float chance = weights[w];
    // Unlimited weapons never come in crates.
    if (static_cast<int32_t>(entry->GetAmmo()) == -1 || !(chance > 0.0f)) continue;
    ids[n] = w;
    chances[n] = chance;
    total += chance;
    ++n;
  }
  // Returns before any draw, so an empty candidate list does not advance the generator.
  if (n == 0) return -1;
  const float r = ZelRandFloat(randTag) * total;
  float sum = 0.0f;
  for (uint32_t i = 0; i < n; ++i) {
    sum += chances[i];
    if (sum > r) return ids[i];
  }
  // Rounding at the top end: one of the candidates but the last (the only one when alone).
  const uint32_t k = ZelRandRange(n - 1, indexTag);
  // With one candidate n - 1 is 0, no k is below it, and index 0 is taken.
  return ids[k < n - 1 ? k : 0];
}

int32_t CrateMan::GetRandomWeapon() {
  return DrawWeapon(0, kLastWeapon, "CrateMan::GetRandomWeapon -- fRand", "CrateMan::GetRandomWeapon -- WeaponsIds[]");
}

int32_t CrateMan::GetRandomUtility() {
  return DrawWeapon(kFirstUtility, kLastUtility, "CrateMan::GetRandomUtility -- fRand",
                    "CrateMan::GetRandomUtility -- UtilityIds[]");
}

bool CrateMan::DrawContents(uint32_t kind, int32_t& contents, uint32_t& amount) {
  switch (kind) {
    case kWeapon:
      contents = GetRandomWeapon();
      amount = 1;
      // -1 means that no id had a chance, and the caller then launches nothing.
      return contents != -1;
    case kUtility:
      contents = GetRandomUtility();
      amount = 1;
      return contents != -1;
    case kHealth: {
      const SchemeData* scheme = Scheme();
      contents = 0;
      amount = scheme ? scheme->GetHealthInCrates() : 0;
      return true;
    }
    // Kinds without a case of their own get contents 0 and the barrel amount of 25.
    default:
      contents = 0;
      amount = kBarrelAmount;
      return true;
  }
}

bool CrateMan::FindSite(float x, float y, float dropY, const char* tag, float& sx, float& ground, float& start) {
  // Drawn before the site is chosen, so a dropY of -1 uses up a draw even when FindRandomDropSite
  // then overwrites start. With a level top of 600 and a draw of 0.5 the start is 650.
  start = dropY != -1.0f ? dropY : ZelRandFloat(tag) * 100.0f + LandscapeTop();
  if (x == -1.0f && y == -1.0f) return FindRandomDropSite(sx, ground, start);
  sx = x;
  ground = y;
  // Only x was given: the ground is searched downwards from the level's top, and is -1 when there
  // is no landscape.
  if (y == -1.0f) {
    LandscapeMan* land = LandscapeMan::GetInstance();
    const float top = LandscapeTop();
    ground = land ? land->GetLand().GetGroundBelow(x, top, top) : -1.0f;
  }
  return true;
}

bool CrateMan::FindRandomDropSite(float& x, float& groundY, float& startY) {
  LandscapeMan* land = LandscapeMan::GetInstance();
  if (!land) return false;
  const XVector3 site = land->GetRandomDrop(true, true, true, kDropSize, -1.0f);
  // A negative x marks that no site was found; the outputs are then left as they were.
  if (site.x < 0.0f) return false;
  // The site's z is no depth here: it carries the start height of the fall.
  x = site.x;
  groundY = site.y;
  startY = site.z;
  return true;
}

bool CrateMan::Launch(uint32_t kind, int32_t contents, uint32_t amount, bool parachute, float x, float ground,
                      float start) {
  // TakeCrate must come first, because it sets the drop kind and index that StepDrop reads once
  // the state becomes kDropSpawn.
  Crate* crate = TakeCrate(kind);
  if (!crate) return false;
  crate->InitType(contents, amount);
  if (parachute) {
    crate->Drop(x, ground, start);
    // Starts the clip sequence; a crate merely placed leaves the drop state alone.
    m_DropState = kDropSpawn;
  } else {
    crate->PlaceAt(x, ground, false);
  }
  return true;
}

bool CrateMan::AddNewCrate(uint32_t kind, uint32_t count, bool parachute, float x, float y, float dropY) {
  bool result = false;
  for (uint32_t i = 0; i < count; ++i) {
    float sx = 0.0f, ground = 0.0f, start = 0.0f;
    // A crate without a site is skipped and draws no contents, while the remaining ones are still
    // tried.
    if (!FindSite(x, y, dropY, "CrateMan::AddNewCrate -- NewDropY 1", sx, ground, start)) continue;
    int32_t contents = 0;
    uint32_t amount = 0;
    // Failed contents or a full pool end the call with false, even if earlier crates of the same
    // call are already out.
    if (!DrawContents(kind, contents, amount)) return false;
    if (!Launch(kind, contents, amount, parachute, sx, ground, start)) return false;
    result = true;
  }
  return result;
}

bool CrateMan::AddSpecificNewCrate(uint32_t kind, int32_t contents, uint32_t count, bool parachute, float x, float y,
                                   float dropY) {
  uint32_t amount = 1;
  if (kind == kWeapon) {
    // A barred weapon is turned into -1, so that it shares the refusal below with a -1 passed in.
    if (!MayComeInCrate(contents)) contents = -1;
  } else if (kind == kHealth || kind == kCoin) {
    // For health and coin crates the contents argument is the amount: 50 gives a crate with
    // contents 50 and amount 50.
    amount = static_cast<uint32_t>(contents);
  } else if (kind == kBarrel) {
    amount = kBarrelAmount;
  }
  if (contents == -1) return false;
  bool result = false;
  for (uint32_t i = 0; i < count; ++i) {
    float sx = 0.0f, ground = 0.0f, start = 0.0f;
    if (!FindSite(x, y, dropY, "CrateMan::AddSpecificNewCrate -- NewDropY 2", sx, ground, start)) continue;
    if (!Launch(kind, contents, amount, parachute, sx, ground, start)) return false;
    result = true;
  }
  return result;
}

void CrateMan::AddBarrel(float x, float y) {
  Crate* barrel = TakeCrate(kBarrel);
  // With the pool exhausted the barrel is dropped without notice, since the method returns
  // nothing.
  if (!barrel) return;
  barrel->InitType(0, kBarrelAmount);
  barrel->PlaceAt(x, y, true);
}

void CrateMan::PlaceCrate(uint32_t kind, int32_t contents, uint32_t amount, float x, float y) {
  Crate* crate = TakeCrate(kind);
  if (!crate) return;
  crate->InitType(contents, amount);
  crate->PlaceAt(x, y, true);
}

void CrateMan::PlaceItemFromGameData(uint32_t index) {
  CommonGameData* data = CommonGameData::GetInstance();
  LandscapeMan* landMan = LandscapeMan::GetInstance();
  if (!data || !landMan || index >= kMaxLevelObjects || index >= data->GetTutorialInfo().levelObjectCount) return;
  const LevelObjectRecord& entry = data->GetTutorialInfo().levelObjects[index];
  BaseLandscape& land = landMan->GetLand();
  const float x = static_cast<float>(static_cast<int32_t>(entry.x)) * land.GetWorldPerPixelX();
  // Script positions are pixels counted from the top, world y grows upwards. In a level 700 pixels
  // high, y = 200 becomes 500 pixels, which are then scaled to world units.
  const float y = static_cast<float>(land.GetHeightInPixels() - static_cast<int32_t>(entry.y)) * land.GetWorldPerPixelY();

  // These defaults describe a barrel, so its case has nothing to set.
  uint32_t kind = kBarrel;
  int32_t contents = 0;
  uint32_t amount = 0;
  bool parachute = false;
  switch (entry.type) {
    case kLevelObjectBarrel:
      break;
    case kLevelObjectHealthCrate:
      kind = kHealth;
      // -1 stands for a value not given and becomes an amount of 1.
      amount = entry.b == -1 ? 1u : static_cast<uint32_t>(entry.b);
      // Both 0 and -1 in entry.a ask for a parachute; any other value places the crate on the
      // ground.
      parachute = entry.a == 0 || entry.a == -1;
      break;
    case kLevelObjectCoinCrate:
      kind = kCoin;
      amount = entry.b == -1 ? 1u : static_cast<uint32_t>(entry.b);
      parachute = entry.a == 0 || entry.a == -1;
      break;
    case kLevelObjectWeaponCrate:
      // An unknown or missing weapon is weapon 0, which asks for a random one.
      contents = entry.b == -1 ? 0 : entry.b;
      // This may give -1, which the id check below has to catch before WeaponHasFlag sees it.
      if (contents == 0) contents = GetRandomWeapon();
      // No weapon has a chance: no crate, rather than one whose contents index nothing.
      if (!IsWeaponId(contents)) return;
      // A weapon entry may name a utility; the weapon's flag then decides which pool the crate
      // comes from.
      kind = WeaponHasFlag(contents, kWeaponFlagUtility) ? kUtility : kWeapon;
      amount = 1;
      parachute = entry.a == 0 || entry.a == -1;
      break;
    default:
      return;
  }
  // Taken only after the entry has been accepted, so a refused entry leaves no slot in use.
  Crate* crate = TakeCrate(kind);
  if (!crate) return;
  crate->InitType(contents, amount);
  if (parachute) {
    const float start = ZelRandFloat("CrateMan::PlaceItemFromGameData -- NewDropY") * 100.0f + LandscapeTop();
    crate->Drop(x, y, start);
  } else {
    crate->PlaceAt(x, land.GetGroundBelow(x, y, kSnapSearch), false);
  }
}

void CrateMan::RemoveCrate(uint32_t kind, uint32_t index) {
  // Only starts the removal; the slot becomes free in a later LogicUpdate, once the crate is
  // hidden.
  if (Crate* crate = GetCrate(kind, index)) crate->StartRemoving();
}

void CrateMan::CloseDropChute() {
  // Idle and spawn come before kDropChuteOpen in the enum and are left alone, so the order of its
  // values matters here.
  if (m_DropState >= kDropChuteOpen) m_DropState = kDropChuteClose;
}

void CrateMan::NoteCrateFlags(uint32_t kind, uint32_t slot, uint32_t flags) {
  if (kind >= kKinds || slot >= kPerKind) return;
  m_CrateFlags[kind][slot] = flags;
  // Slot 3 owns bit 8 in both masks of its kind; the other slots' bits are preserved.
  const uint32_t bit = 1u << slot;
  constexpr uint32_t kFinished = Crate::kFlagInUse | Crate::kFlagHidden;
  // Both flags are needed: a hidden crate not in use is already free and must not be released
  // twice.
  const bool finished = (flags & kFinished) == kFinished;
  // In use with the removing flag clear; a crate being removed thus drops out of the falling and
  // waking scans.
  const bool inPlay = (flags & (Crate::kFlagInUse | Crate::kFlagRemoving)) == Crate::kFlagInUse;
  m_FinishedSlots[kind] = finished ? m_FinishedSlots[kind] | bit : m_FinishedSlots[kind] & ~bit;
  m_InPlaySlots[kind] = inPlay ? m_InPlaySlots[kind] | bit : m_InPlaySlots[kind] & ~bit;
}

bool CrateMan::IsAnyCrateFalling() const {
  for (uint32_t kind : {kWeapon, kUtility, kHealth}) {
    // Each round handles the lowest set bit and slots & (slots - 1) clears it: a mask of 10 visits
    // slot 1, then slot 3.
    for (uint32_t slots = m_InPlaySlots[kind]; slots; slots &= slots - 1) {
      const Crate* c = m_Pools[kind][std::countr_zero(slots)].Get();
      if (c && !c->IsAtRest() && c->GetVelocity().y != 0.0f) return true;
    }
  }
  return false;
}

void CrateMan::WakeCratesNear(const XVector3& centre, float radius) {
  for (uint32_t kind : {kWeapon, kUtility, kHealth}) {
    for (uint32_t slots = m_InPlaySlots[kind]; slots; slots &= slots - 1) {
      Crate* c = m_Pools[kind][std::countr_zero(slots)].Get();
      if (!c || !c->IsAtRest()) continue;
      const CollisionRecord* r = c->GetCollisionRecord();
      if (!r) continue;
      const float dx = r->worldPos.x - centre.x, dy = r->worldPos.y - centre.y, dz = r->worldPos.z - centre.z;
      const float reach = r->radius + radius;
      // Compares squares to avoid a root. Offsets 6, 8 and 0 give 100; radii 3 and 7 reach 10,
      // also 100 squared, so a crate just touching is woken.
      if (dx * dx + dy * dy + dz * dz <= reach * reach) c->SetAtRest(false);
    }
  }
}

void CrateMan::ClearDropState() {
  // Setting both states to idle also keeps StepDrop from calling CloseChute for the abandoned
  // drop.
  m_DropState = m_DropAnimState = kDropIdle;
  m_DropKind = 0;
  m_DropIndex = -1;
  for (uint32_t kind = 0; kind < kKinds; ++kind) {
    m_InUse[kind] = 0;
    for (const ZelPtr<Crate>& c : m_Pools[kind])
      if (c && c->IsInUse()) ++m_InUse[kind];
  }
}

void CrateMan::ResetCounts() {
  // Only the counters change; crates in use stay so, and ClearDropState can count them again.
  for (uint32_t& n : m_InUse) n = 0;
}

// --- The tick ---------------------------------------------------------------------------------------

void CrateMan::PlayDropClip(const char* clip, bool loop, float start) {
  // The animation state remembers which state last asked for a clip, so a clip starts once on
  // entering a state and is not restarted each tick.
  if (m_DropAnimState == m_DropState) return;
  m_DropAnimState = m_DropState;
  if (Crate* crate = GetCrate(m_DropKind, static_cast<uint32_t>(m_DropIndex))) crate->PlayAnimByName(clip, loop, start);
}

// Runs Spawn, ChuteOpen, ChuteSwing and ChuteClose in turn, then returns to idle. A state set here
// is acted on in the next tick, and without a mesh the steps that wait for a clip's end pass at
// once.
void CrateMan::StepDrop() {
  Crate* crate = m_DropIndex >= 0 ? GetCrate(m_DropKind, static_cast<uint32_t>(m_DropIndex)) : nullptr;
  // Ends the drop when its crate is gone, hidden or being removed. It also guarantees a non-null
  // crate in the swing case, which uses it unchecked.
  if (m_DropState != kDropIdle && (!crate || crate->IsHidden() || crate->IsRemoving())) m_DropState = kDropIdle;
  BaseMesh* mesh = crate ? crate->GetMesh() : nullptr;
  switch (m_DropState) {
    case kDropIdle:
      // The animation state still differs only on the first idle tick after a drop, so the chute
      // is closed once.
      if (m_DropAnimState != kDropIdle) {
        m_DropAnimState = kDropIdle;
        if (crate) crate->CloseChute();
      }
      break;
    case kDropSpawn:
      PlayDropClip("Spawn", false, 0.0f);
      if (!mesh || mesh->GetCurrentAnimation() == BaseMesh::kNoClip) m_DropState = kDropChuteOpen;
      break;
    case kDropChuteOpen:
      PlayDropClip("ChuteOpen", false, 0.0f);
      if (!mesh || mesh->GetCurrentAnimation() == BaseMesh::kNoClip) m_DropState = kDropSwing;
      break;
    case kDropSwing:
      PlayDropClip("ChuteSwing", true, kSwingStart);
      // The swing ends less than 100 above the target, below 300 for ground at 200, or earlier
      // when the crate no longer moves down.
      if (crate->GetPosition().y - crate->GetTargetGround() < kChuteCloseHeight || crate->GetVelocity().y >= 0.0f) {
        if (mesh) mesh->HasLooped();
        m_DropState = kDropChuteClose;
      }
      break;
    case kDropSwingEnd:
      if (mesh && mesh->HasLooped()) {
        m_DropState = kDropChuteClose;
        PlayDropClip("CrateBob", true, 0.0f);
      }
      break;
    case kDropChuteClose:
      PlayDropClip("ChuteClose", false, 0.0f);
      if (!mesh || mesh->GetCurrentAnimation() == BaseMesh::kNoClip) m_DropState = kDropIdle;
      break;
    // SetDropState takes any number; one outside the enum falls back to idle.
    default:
      m_DropState = kDropIdle;
      break;
  }
}

uint32_t CrateMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
#ifndef NDEBUG
  // The copies must be the crates' flags: a write that bypassed them would make the scans skip
  // a crate.
  for (uint32_t kind = 0; kind < kKinds; ++kind) {
    for (uint32_t i = 0; i < kPerKind; ++i) {
      const Crate* c = m_Pools[kind][i].Get();
      if (m_CrateFlags[kind][i] != (c ? c->GetFlags() : 0u)) {
        std::fprintf(stderr, "CrateMan: the flags kept for crate %u of kind %u differ from its own\n", i, kind);
        std::abort();
      }
    }
  }
#endif
  // The finished crates are freed in slot order (each one's change leaves the others' bits).
  for (uint32_t kind = 0; kind < kKinds; ++kind) {
    // slots is a copy, so SetInUse may change m_FinishedSlots through the crate's flag report
    // without disturbing the loop.
    for (uint32_t slots = m_FinishedSlots[kind]; slots; slots &= slots - 1) {
      Crate* c = m_Pools[kind][std::countr_zero(slots)].Get();
      if (!c) continue;
      c->SetInUse(false);
      // ResetCounts can zero the counter while crates are still in use; the test keeps it from
      // wrapping below 0.
      if (m_InUse[kind] > 0) --m_InUse[kind];
    }
  }
  StepDrop();
  return 20;
}

// --- Snapshot ----------------------------------------------------------------------------------------

uint32_t CrateMan::SnapshotTo(uint8_t* out) {
  // Twelve 4-byte values make up kBlockSize, 48 bytes, and RestoreFrom reads them in this order; a
  // change here needs the same change there and in the size.
  SnapshotWriter w(out);
  for (uint32_t v : m_Reserved) w.U32(v);
  w.U32(m_DropState);
  w.U32(m_DropAnimState);
  w.U32(m_DropKind);
  w.I32(m_DropIndex);
  for (uint32_t n : m_InUse) w.U32(n);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t CrateMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kDataSize);
  // Everything is read into locals first, so a refused block leaves the manager's state untouched.
  uint32_t reserved[3];
  for (uint32_t& v : reserved) v = r.U32();
  const uint32_t state = r.U32();
  const uint32_t animState = r.U32();
  const uint32_t kind = r.U32();
  const int32_t index = r.I32();
  uint32_t inUse[kKinds];
  bool countsOk = true;
  for (uint32_t& n : inUse) {
    n = r.U32();
    countsOk = countsOk && n <= kPerKind;
  }
  // Kind and index later select a pool slot, so they are bounded here; -1 stays valid as no drop
  // crate.
  if (!r.Ok() || kind >= kKinds || index < -1 || index >= static_cast<int32_t>(kPerKind) ||
      state > kDropChuteClose || animState > kDropChuteClose || !countsOk) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "CrateMan: snapshot refused: drop kind %u, drop index %d, drop state %u\n",
                kind, index, state);
    // 0 tells the caller that nothing was read, as an accepted block returns at least 48.
    return 0;
  }
  for (uint32_t i = 0; i < 3; ++i) m_Reserved[i] = reserved[i];
  m_DropState = state;
  // Restored together with the drop state, so a clip already started before the snapshot is not
  // asked for again.
  m_DropAnimState = animState;
  m_DropKind = kind;
  m_DropIndex = index;
  for (uint32_t k = 0; k < kKinds; ++k) m_InUse[k] = inUse[k];
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}
