// The rules the turn machine applies at fixed points of a turn: the crates dropped before it,
// sudden death, the end of a turn with its damage-and-death machine and the black holes, and
// the weapon selected at its start.
#include <cmath>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XSound/IXAudioMan.h"

namespace {
// Speech line "drop"; the "Misc" sound "suddendeath"; the commentary kinds of the rules.
constexpr uint32_t kSpeechDrop = 10;
constexpr uint32_t kSoundSuddenDeath = 54;
constexpr uint32_t kCommentarySuddenDeath = 4, kCommentaryCrateDrop = 15, kCommentaryHealthDrop = 16;
// The activity type of the rising water.
constexpr uint32_t kWaterActivityType = 1;

// Every link from the common data to the scheme may be missing, in which case the result is null.
// Callers must allow for that: the crate chances then count as 0 and the scheme is not taken for
// the sudden-death one.
const SchemeData* Scheme() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  return game ? game->GetScheme() : nullptr;
}

bool IsSuddenDeathScheme() {
  const SchemeData* scheme = Scheme();
  const StringName* name = scheme ? scheme->GetSchemeName() : nullptr;
  return name && std::strcmp(name->GetName().c_str(), BaseTurnLogic::kSuddenDeathSchemeName) == 0;
}
}  // namespace

// --- Crates -------------------------------------------------------------------------------------------

uint32_t BaseTurnLogic::DetermineCrateContentsType() {
  // Turns the scheme's three percentages into one crate type by drawing against stacked chances.
  // With a total of 0, as without a scheme, the loop makes no draw and the answer is kNoCrate.
  const SchemeData* scheme = Scheme();
  const float u = scheme ? static_cast<float>(scheme->GetUtilityCrateChancePC()) / 100.0f : 0.0f;
  const float w = scheme ? static_cast<float>(scheme->GetWeaponCrateChancePC()) / 100.0f : 0.0f;
  const float h = scheme ? static_cast<float>(scheme->GetHealthCrateChancePC()) / 100.0f : 0.0f;
  const float total = u + w + h;
  uint32_t type = kNoCrate;
  // A total above 100 % makes further draws; the last one that gives a crate decides.
  for (float remaining = total; remaining > 0.0f;) {
    const float r = ZelRandFloat("BaseTurnLogic::DetermineCrateContentsType -- fRandom");
    float cu, cw, ch;
    // A full pass shares out a whole 100 %, the last pass only what is left. With utility 50,
    // weapon 80 and health 20 the total is 1.5: the first draw uses 0.33, 0.53 and 0.13 and so
    // gives a crate; the second uses 0.17, 0.27 and 0.07, so about half the time it changes
    // nothing and the first type stands.
    if (remaining > 1.0f) {
      cu = u / remaining, cw = w / remaining, ch = h / remaining;
      remaining -= 1.0f;
    } else {
      cu = u * remaining / total, cw = w * remaining / total, ch = h * remaining / total;
      remaining = 0.0f;
    }
    // The chances are stacked in the order utility, weapon, health. With 10, 30 and 20 %, a draw
    // below 0.1 gives utility, below 0.4 weapon, below 0.6 health, and a higher one leaves the
    // type as it was.
    if (cu > r)
      type = kCrateUtility;
    else if (cu + cw > r)
      type = kCrateWeapon;
    else if (cu + cw + ch > r)
      type = kCrateHealth;
  }
  return type;
}

// The array at sites must hold as many entries as the count kept, at most kMaxCratesPerDrop. The
// count is cut before anything is written, which also keeps the local list of accepted positions
// within its bounds.
uint32_t BaseTurnLogic::PickDropSites(uint32_t count, DropSiteSearch search, void* context, XVector3* sites) {
  if (count > kMaxCratesPerDrop) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BaseTurnLogic: %u crates asked for; %u drop\n", count, kMaxCratesPerDrop);
    count = kMaxCratesPerDrop;
  }
  float accepted[kMaxCratesPerDrop];
  uint32_t numAccepted = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Written before the search, so a crate that runs out of tries, or a call without a search,
    // still has a defined site. Such a crate stays in the count.
    sites[i] = XVector3{-1.0f, -1.0f, -1.0f};
    for (uint32_t tries = 0; search && tries < kSiteTries; ++tries) {
      float x = 0.0f, y = 0.0f, z = 0.0f;
      if (!search(context, x, y, z)) continue;
      bool spaced = true;
      // Only the horizontal distance counts, and exactly 18 is enough: beside a site at x 100, 117
      // is refused and 118 accepted. A refused position uses up a try just as a failed search
      // does. From the 17th accepted site on, the distance is checked against the first 16 only.
      for (uint32_t k = 0; k < numAccepted && k < kSpacedSites; ++k) spaced &= std::fabs(x - accepted[k]) >= kCrateSpacing;
      if (!spaced) continue;
      sites[i] = XVector3{x, y, z};
      accepted[numAccepted++] = x;
      break;
    }
  }
  return count;
}

uint32_t BaseTurnLogic::DropCrates(uint32_t count) {
  XVector3 sites[kMaxCratesPerDrop];
  uint8_t parachutes[kMaxCratesPerDrop];
  CrateMan* crates = CrateMan::GetInstance();
  const DropSiteSearch search = [](void* context, float& x, float& groundY, float& startY) {
    return static_cast<CrateMan*>(context)->FindRandomDropSite(x, groundY, startY);
  };
  // All sites are picked before the first crate of the drop is added, so the spacing has to be
  // kept among the picked positions themselves. Without a crate manager the search is null and
  // AddRandomCrates then returns 0.
  count = PickDropSites(count, crates ? search : nullptr, crates, sites);
  for (uint32_t i = 0; i < count; ++i) parachutes[i] = 1;
  return AddRandomCrates(count, sites, parachutes);
}

namespace {
// The crates of one drop, of the types (kNoCrate, and any that is no crate kind, skipped) with
// their contents (-1: chosen by the crate); then the drop's speech and commentary. A tutorial
// drops barrels and coin crates this way too.
uint32_t AddCrates(uint32_t count, const uint32_t* types, const int32_t* contents, const XVector3* sites,
                   const uint8_t* parachutes) {
  CrateMan* crates = CrateMan::GetInstance();
  if (!crates) return 0;
  uint32_t dropped[Crate::kNumKinds] = {}, total = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t type = types[i];
    // The upper bound also protects the dropped array, which is indexed by type. kNoCrate has its
    // own test, so it is skipped whatever the number of kinds is.
    if (type == BaseTurnLogic::kNoCrate || type >= Crate::kNumKinds) continue;
    // A site is x, the ground below it and the start height; (-1, -1, -1) lets the manager choose.
    const XVector3& at = sites[i];
    const bool parachute = parachutes[i] != 0;
    const bool added = contents ? crates->AddSpecificNewCrate(type, contents[i], 1, parachute, at.x, at.y, at.z)
                                : crates->AddNewCrate(type, 1, parachute, at.x, at.y, at.z);
    // A crate the manager did not add is left out of both the total and the announcements below,
    // so a drop in which nothing was added stays silent.
    if (!added) continue;
    ++dropped[type];
    ++total;
  }
  HudMan* hud = HudMan::GetInstance();
  // Weapon and utility crates share one speech line and one commentary however many fell; health
  // crates have a commentary of their own, so a mixed drop asks for both. Other kinds count in the
  // total but announce nothing.
  if (dropped[BaseTurnLogic::kCrateWeapon] + dropped[BaseTurnLogic::kCrateUtility] > 0) {
    if (VunkMan* vunks = VunkMan::GetInstance())
      if (Vunk* v = vunks->GetCurrentVunk()) v->PlaySpeech(kSpeechDrop, -1, false);
    if (hud) hud->ShowCommentary(kCommentaryCrateDrop, false);
  }
  if (dropped[BaseTurnLogic::kCrateHealth] > 0 && hud) hud->ShowCommentary(kCommentaryHealthDrop, false);
  return total;
}
}  // namespace

// Draws a type for each crate before adding the first. The result can be below count, because a
// draw of kNoCrate leaves its site unused. Both arrays must have an entry for each crate kept.
uint32_t BaseTurnLogic::AddRandomCrates(uint32_t count, const XVector3* sites, const uint8_t* parachutes) {
  if (!CrateMan::GetInstance()) return 0;
  count = count < kMaxCratesPerDrop ? count : kMaxCratesPerDrop;
  uint32_t types[kMaxCratesPerDrop];
  for (uint32_t i = 0; i < count; ++i) types[i] = DetermineCrateContentsType();
  return AddCrates(count, types, nullptr, sites, parachutes);
}

uint32_t BaseTurnLogic::AddCratesOfTypes(uint32_t count, const uint32_t* types, const uint32_t* contents,
                                         const XVector3* sites, const uint8_t* parachutes) {
  count = count < kMaxCratesPerDrop ? count : kMaxCratesPerDrop;
  int32_t given[kMaxCratesPerDrop];
  // The contents arrive unsigned, and the conversion turns 0xFFFFFFFF into -1, the value that
  // leaves the choice to the crate.
  for (uint32_t i = 0; i < count; ++i) given[i] = static_cast<int32_t>(contents[i]);
  return AddCrates(count, types, given, sites, parachutes);
}

// --- Sudden death -------------------------------------------------------------------------------------

void BaseTurnLogic::StartSuddenDeath() {
  // The flag makes this a one-time step: a second call must not set everybody's health to one
  // again. It also makes UpdateEndTurnPhase raise the water at each later end of turn.
  if (m_Flags.IsSet(kFlagSuddenDeath)) return;
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentary(kCommentarySuddenDeath, true);
  PlayMiscSound(kSoundSuddenDeath);
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->SetAllHealthToOne();
  m_Flags.Set(kFlagSuddenDeath);
  // The backdrop switches to its sudden-death animations and music; without one the music
  // changes all the same.
  if (BackgroundMan* background = BackgroundMan::GetInstance()) {
    if (BaseBackground* backdrop = background->GetBackground()) backdrop->SetSuddenDeath();
    background->PlaySuddenDeathMusic();
  } else if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) {
    audio->SetMusicTrack(BackgroundMan::kSuddenDeathTrack);
    audio->PlayMusic(true);
  }
}

// --- The end of a turn -----------------------------------------------------------------------------------

void BaseTurnLogic::UpdateMain_EndingTurn(uint32_t) {
  switch (m_SubState) {
    case kEndingWaitIdle:
      if (!IsActivityIdle()) break;
      // The sub-state is set after this call, so that the black holes are resolved before the
      // damage pass it prepares.
      RestartDamagePhase();
      m_SubState = kEndingBlackHoles;
      // Each resolution starts afresh, whatever earlier turns, matches or restores left.
      ResetBlackHoleState();
      break;
    case kEndingBlackHoles:
      // The tick after a hole has grown: UpdateBlackHole shows it and lets go of it, and the pause
      // below then runs before the next hole is looked for.
      if (m_BlackHoleStarted) {
        m_BlackHoleStarted = false;
        UpdateBlackHole();
      } else if (m_BlackHoleTicks < kBlackHoleTicks) {
        // 50 ticks of 20 ms make a pause of about a second. ResetBlackHoleState leaves the count
        // at 0, so the pause also comes before the first search, even when there is no hole.
        ++m_BlackHoleTicks;
        if (m_CurrentBlackHole >= 0) UpdateBlackHole();
      } else {
        // Cleared before the activity check, so if something is still moving, another full pause
        // passes before the next attempt.
        m_BlackHoleTicks = 0;
        if (!IsActivityIdle()) {
          if (m_CurrentBlackHole >= 0) UpdateBlackHole();
        } else if (StartNextBlackHole()) {
          m_SubState = kEndingDamage;
        } else if (m_CurrentBlackHole >= 0 && !m_BlackHoleStarted) {
          // Reached when the chosen hole took no step. The update frees m_BlackHoleIndex; if it
          // stayed set, StartNextBlackHole would skip its search and keep returning to the same
          // hole.
          UpdateBlackHole();
        }
      }
      break;
    case kEndingDamage:
      UpdateDamageAndDeaths();
      break;
    case kEndingPhaseDone:
      if (IsActivityIdle()) UpdateEndTurnPhase();
      break;
    case kEndingWaitWater:
      if (IsActivityIdle()) RestartDamagePhase();
      break;
    default:
      break;
  }
}

// Runs one phase per call, and only when no activity is pending: poison and a damage pass, then
// water and another pass, then the statistics, then the replay. The phase goes back to 0 at the
// end, ready for the next turn.
void BaseTurnLogic::UpdateEndTurnPhase() {
  switch (m_EndTurnPhase) {
    case 0:
      // Poison never kills by itself: it leaves at least 1 health.
      if (VunkMan* vunks = VunkMan::GetInstance()) vunks->ApplyPoison();
      RestartDamagePhase();
      m_EndTurnPhase = 1;
      break;
    case 1:
      if (IsSuddenDeathScheme() || m_Flags.IsSet(kFlagSuddenDeath))
        if (WaterMan* water = WaterMan::GetInstance()) water->RaiseWater(kWaterActivityType, kSuddenDeathWaterRise);
      // Set whether or not the water rises, so the damage pass after this phase takes place in
      // either case.
      m_SubState = kEndingWaitWater;
      m_EndTurnPhase = 2;
      break;
    case 2: {
      const StatsMan* stats = StatsMan::GetInstance();
      Vunk* v = CurrentVunk();
      constexpr uint32_t kBestTurnKills = 11;
      if (v && stats && v->GetStat(kBestTurnKills) < stats->GetTurnStats().enemyKills)
        v->SetStat(kBestTurnKills, stats->GetTurnStats().enemyKills);
      m_EndTurnPhase = 3;
      break;
    }
    default:
      StartMain_Replay();
      m_EndTurnPhase = 0;
      break;
  }
}

// Takes one step per tick: apply the damage and pick a dying Vunk, wait for quiet, then see that
// death through and start over. Deaths thus come one at a time, and damage caused by one is
// applied before the next is picked.
void BaseTurnLogic::UpdateDamageAndDeaths() {
  VunkMan* vunks = VunkMan::GetInstance();
  switch (m_DamageStep) {
    case kDamageApply:
      if (vunks) vunks->ApplyAllPendingDamage();
      m_DyingVunk = vunks ? vunks->GetNextDyingVunk() : -1;
      m_DamageStep = kDamageWait;
      break;
    case kDamageWait:
      if (!IsActivityIdle()) break;
      // No Vunk left to die is the only way out of the machine. Without a Vunk manager the apply
      // step stores -1 as well, so the turn still ends.
      if (m_DyingVunk == -1)
        m_SubState = kEndingPhaseDone;
      else
        m_DamageStep = kDamageDeath;
      break;
    case kDamageDeath: {
      Vunk* v = vunks && m_DyingVunk >= 0 ? vunks->GetVunk(static_cast<uint32_t>(m_DyingVunk)) : nullptr;
      // Its death over (or the Vunk gone): the damage its death caused is applied, then the next.
      if (!v || !v->IsInPlay())
        RestartDamagePhase();
      else if (v->GetState() != Vunk::kStateDying)
        v->StartDying();
      break;
    }
    default:
      break;
  }
}

// --- Black holes -------------------------------------------------------------------------------------------

void BaseTurnLogic::ResetBlackHoleState() {
  // The index is cleared as soon as a hole is dealt with, while m_CurrentBlackHole keeps its
  // number through the following pause. While the index is set, both hold the same number.
  m_BlackHoleIndex = -1;
  m_CurrentBlackHole = -1;
  m_BlackHoleTicks = 0;
  m_BlackHoleStarted = false;
}

bool BaseTurnLogic::StartNextBlackHole() {
  WeaponMan* weapons = WeaponMan::GetInstance();
  // Searches only when no hole is held, in pool order, passing over those already processed.
  // Without a weapon manager nothing is found and the answer is true, so the turn moves on to the
  // damage.
  if (m_BlackHoleIndex == -1) {
    for (uint32_t i = 0; weapons && i < WeaponMan::kBlackHolePool.count && m_BlackHoleIndex == -1; ++i) {
      const BlackholeRound* hole = weapons->GetBlackHole(i);
      if (hole && hole->IsActive() && !hole->IsProcessedThisTurn()) {
        m_BlackHoleIndex = static_cast<int32_t>(i);
        m_CurrentBlackHole = static_cast<int32_t>(i);
      }
    }
    if (m_BlackHoleIndex == -1) {
      // All done: every active one is ready for the next turn.
      for (uint32_t i = 0; weapons && i < WeaponMan::kBlackHolePool.count; ++i)
        if (BlackholeRound* hole = weapons->GetBlackHole(i); hole && hole->IsActive()) hole->SetProcessedThisTurn(0);
      m_CurrentBlackHole = -1;
      return true;
    }
  }
  BlackholeRound* hole = weapons ? weapons->GetBlackHole(static_cast<uint32_t>(m_CurrentBlackHole)) : nullptr;
  if (hole && hole->IsOpen()) {
    hole->GrowForTurn();
    m_BlackHoleStarted = true;
  } else if (hole) {
    // A hole that has not opened takes no step this turn.
    hole->SetProcessedThisTurn(1);
  }
  return false;
}

bool BaseTurnLogic::UpdateBlackHole() {
  // With the index already cleared there is nothing left to do, which makes the repeated calls
  // during the pause harmless.
  if (m_BlackHoleIndex == -1) return m_CurrentBlackHole == -1;
  WeaponMan* weapons = WeaponMan::GetInstance();
  BlackholeRound* hole = weapons ? weapons->GetBlackHole(static_cast<uint32_t>(m_BlackHoleIndex)) : nullptr;
  if (hole && !IsActivityIdle()) {
    CameraMan* cameras = CameraMan::GetInstance();
    if (Camera* camera = cameras ? cameras->GetCamera() : nullptr) camera->SetTargetPosition(hole->GetPosition(), false);
    hole->ReleaseActivity();
  }
  // Cleared even when the hole is gone or nothing was pending, so that the next search can go on.
  m_BlackHoleIndex = -1;
  return false;
}

// --- The weapon of a turn's start ------------------------------------------------------------------------------

void BaseTurnLogic::SelectDefaultWeapon() {
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  if (!v) return;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const int32_t last = v->GetLastWeapon();
  if (weapons && weapons->CanUseWeapon(last)) {
    vunks->SetStoredWeapon(last);
  } else {
    bool found = false;
    // Tries the ids from 0 upwards, storing each before asking whether it can be selected; the
    // first accepted one wins, and kWeaponSkipGo is the last resort.
    for (int32_t id = 0; id < static_cast<int32_t>(kNumCrateWeapons) && !found; ++id) {
      if (WeaponHasFlag(id, kWeaponFlagNotRemembered)) continue;
      vunks->SetStoredWeapon(id);
      found = vunks->ReselectCurrentWeapon();
    }
    if (!found) vunks->SetStoredWeapon(kWeaponSkipGo);
  }
  // The remembered weapon and the last resort have only been stored so far; this call selects
  // them.
  vunks->ReselectCurrentWeapon();
}
