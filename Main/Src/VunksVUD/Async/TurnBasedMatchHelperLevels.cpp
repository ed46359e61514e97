// The level states of an asynchronous match: the world captured into a level state block, the
// level recorded when a match begins on this device, and the world rebuilt from a received or a
// recorded level state.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

namespace {

constexpr const char* kRecordSeedTag = "TurnBasedMatchHelper::AsyncRecordLevel -- check the random seed";
constexpr uint32_t kTurnOwnerOpponent = 2;

BaseLandscape* Land() {
  LandscapeMan* man = LandscapeMan::GetInstance();
  return man ? man->GetLandscape() : nullptr;
}

GameData* Game() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

// The managers a capture and a recording read.
bool HasCaptureManagers() {
  return Game() && PlayerMan::GetInstance() && TeamLogic::GetInstance() && BaseTurnLogic::GetInstance() &&
         VunkMan::GetInstance() && WeaponMan::GetInstance() && CrateMan::GetInstance() &&
         GravestoneMan::GetInstance() && CardsMan::GetInstance();
}

// The bodies' force-update flag, set while a level is rebuilt and cleared on every way out.
struct ForceUpdateHold {
  ForceUpdateHold() { CollidableEntity::SetForceUpdate(true); }
  ~ForceUpdateHold() { CollidableEntity::SetForceUpdate(false); }
  ForceUpdateHold(const ForceUpdateHold&) = delete;
  ForceUpdateHold& operator=(const ForceUpdateHold&) = delete;
};

XVector3 At(float x, float y, float z) { return XVector3{x, y, z}; }

// A creature slot of a team that has fewer Vunks: an idle record that every check accepts.
VunkTurnRecord EmptyVunkRecord() {
  VunkTurnRecord r;
  r.state = r.previousState = Vunk::kStateIdle;
  return r;
}

// The slot a Vunk's turn position takes in a block: the position of the Vunk chosen last, or,
// before any was chosen (-1), the last one, from which the next choice is the same first Vunk.
uint8_t CurrentVunkSlot(const TeamLogic::TeamRecord& team) {
  const uint32_t n = std::min(team.numVunks, AsyncTeamState::kVunks);
  if (team.currentVunk >= 0 && static_cast<uint32_t>(team.currentVunk) < n) return static_cast<uint8_t>(team.currentVunk);
  return static_cast<uint8_t>(n > 0 ? n - 1 : 0);
}

void SetGeneratorToTurn(const AsyncTurnRecord& local) {
  ZelRandSeed(local.turnSeed);
  ZelRandSetState(&local.randomState);
}

}  // namespace

// ---- The capture -----------------------------------------------------------------------------------

void TurnBasedMatchHelper::CaptureLevelState(AsyncLevelState& block) {
  if (!HasCaptureManagers()) return;
  const TeamLogic& teams = *TeamLogic::GetInstance();
  const BaseTurnLogic& turn = *BaseTurnLogic::GetInstance();
  const VunkMan& vunks = *VunkMan::GetInstance();
  const WeaponMan& weapons = *WeaponMan::GetInstance();
  const CrateMan& crates = *CrateMan::GetInstance();
  const GravestoneMan& graves = *GravestoneMan::GetInstance();
  CardsMan& cards = *CardsMan::GetInstance();

  // The placement fields belong to the placement steps: a capture keeps them as the block held
  // them. Everything else is filled afresh, the entries past each count zero, so that the same
  // world always gives the same block.
  float starts[AsyncLevelState::kTeams][AsyncTeamState::kVunks][2];
  uint8_t placementDone[AsyncLevelState::kTeams], placing[AsyncLevelState::kTeams];
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    placementDone[t] = block.teams[t].placementDone;
    placing[t] = block.teams[t].placing;
    for (uint32_t w = 0; w < AsyncTeamState::kVunks; ++w)
      std::memcpy(starts[t][w], block.teams[t].vunks[w].startPosition, sizeof starts[t][w]);
  }
  const uint8_t bothPlaced = block.bothTeamsPlaced;
  std::memset(static_cast<void*>(&block), 0, sizeof block);
  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    block.teams[t].placementDone = placementDone[t];
    block.teams[t].placing = placing[t];
    for (uint32_t w = 0; w < AsyncTeamState::kVunks; ++w) {
      block.teams[t].vunks[w] = EmptyVunkRecord();
      std::memcpy(block.teams[t].vunks[w].startPosition, starts[t][w], sizeof starts[t][w]);
    }
  }
  block.bothTeamsPlaced = bothPlaced;

  // In the placement turns the received start state holds the placement so far.
  const AsyncLevelState& received = m_Records->receivedRecord.startState;
  if (m_Records->receivedRecord.turnsPlayed == 0) {
    block.bothTeamsPlaced = received.bothTeamsPlaced;
    for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
      block.teams[t].placementDone = received.teams[t].placementDone;
      block.teams[t].placing = received.teams[t].placing;
      for (uint32_t w = 0; w < AsyncTeamState::kVunks; ++w) {
        const float* at = received.teams[t].vunks[w].startPosition;
        if (at[0] != 0.0f || at[1] != 0.0f) std::memcpy(block.teams[t].vunks[w].startPosition, at, 2 * sizeof(float));
      }
    }
  }

  block.gameTime = TaskMan::CurrentGameTime();
  block.roundTime = turn.GetRoundTime();
  const WaterMan* water = WaterMan::GetInstance();
  block.waterLevel = water ? water->GetWaterLevel() : 0.0f;
  block.windSpeed = turn.GetWindSpeed();
  block.suddenDeath = turn.IsFlagSet(BaseTurnLogic::kFlagSuddenDeath) ? 1 : 0;
  block.currentTeam = static_cast<uint8_t>(teams.GetCurrentTeam());
  block.currentGroup = static_cast<uint8_t>(teams.GetCurrentGroup());

  // The land's two change lists, the first then the second, as far as the block holds them.
  if (const BaseLandscape* land = Land()) {
    for (const std::list<LandscapeChange>* list : {&land->GetLandscapeChanges(), &land->GetAsyncLandscapeChanges()}) {
      for (const LandscapeChange& change : *list) {
        if (block.landChangeCount >= AsyncLevelState::kMaxLandChanges) break;
        AsyncLandChange& out = block.landChanges[block.landChangeCount++];
        out.x = change.x;
        out.y = change.y;
        out.size = change.size;
        out.kind = static_cast<uint32_t>(change.kind);
      }
    }
  }

  for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
    const TeamLogic::TeamRecord& team = teams.GetTeam(t);
    AsyncTeamState& out = block.teams[t];
    out.currentVunk = CurrentVunkSlot(team);
    out.allianceGroup = static_cast<uint8_t>(team.allianceGroup);
    out.turnsTaken = team.turnsTaken;
    for (uint32_t w = 0; w < AsyncTeamState::kWeapons; ++w) {
      const int32_t ammo = teams.GetAmmo(t, w);
      out.ammo[w] = ammo < 0 ? AsyncTeamState::kUnlimitedAmmo : static_cast<uint8_t>(ammo);
    }
  }

  // The stones shown, each with the creature it belongs to.
  for (uint32_t i = 0; i < AsyncLevelState::kMaxGravestones; ++i) {
    const Gravestone* stone = graves.GetGravestone(i);
    if (!stone || !stone->IsMeshLoaded()) continue;
    AsyncGravestoneState& out = block.gravestones[block.gravestoneCount++];
    const XVector3& p = stone->GetPosition();
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.mass = stone->m_Mass;
    out.restitution = stone->m_Restitution;
    out.style = stone->GetGraveType();
    out.tilt = stone->GetIndex();
    out.vunkIndex = AsyncGravestoneState::kNoVunk;
    for (uint32_t v = 0; v < VunkMan::kMaxVunks && v < static_cast<uint32_t>(AsyncGravestoneState::kMaxVunks); ++v)
      if (const Vunk* vunk = vunks.GetVunk(v); vunk && vunk->GetGravestone() == stone) out.vunkIndex = static_cast<int32_t>(v);
  }

  // Each creature to the next slot of its team, in the creature manager's order.
  uint32_t taken[AsyncLevelState::kTeams] = {};
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) {
    const Vunk* vunk = vunks.GetVunk(i);
    if (!vunk) continue;
    const uint32_t t = vunk->GetTeam();
    if (t >= AsyncLevelState::kTeams || taken[t] >= AsyncTeamState::kVunks) continue;
    VunkTurnRecord& record = block.teams[t].vunks[taken[t]++];
    float start[2];
    std::memcpy(start, record.startPosition, sizeof start);
    vunk->WriteTurnRecord(record);
    std::memcpy(record.startPosition, start, sizeof start);
  }

  for (uint32_t i = 0; i < AsyncLevelState::kMaxMines; ++i) {
    const MineRound* mine = dynamic_cast<const MineRound*>(weapons.GetMine(i));
    if (!mine || !mine->IsActive()) continue;
    AsyncMineState& out = block.mines[block.mineCount++];
    const XVector3& p = mine->GetPosition();
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.fuseTime = mine->GetFuseSeconds();
    out.vunkClass = static_cast<uint32_t>(mine->GetClassIndex());
    out.mineState = mine->GetState();
    out.dud = mine->IsDud() ? 1 : 0;
  }
  for (uint32_t i = 0; i < AsyncLevelState::kMaxMagnets; ++i) {
    const ElectromagnetRound* magnet = dynamic_cast<const ElectromagnetRound*>(weapons.GetElectromagnet(i));
    if (!magnet || !magnet->IsActive()) continue;
    AsyncMagnetState& out = block.magnets[block.magnetCount++];
    const XVector3& p = magnet->GetPosition();
    const XVector3& r = magnet->GetRotation();
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.rotation[0] = r.x;
    out.rotation[1] = r.y;
    out.rotation[2] = r.z;
    out.strength = magnet->GetCharge();
    out.vunkClass = static_cast<uint32_t>(magnet->GetClassIndex());
    out.mode = static_cast<uint32_t>(magnet->GetPolarity());
    out.health = static_cast<uint32_t>(magnet->GetHealth());
    out.turnPlaced = magnet->GetMagnetTurn();
    out.enhanced = magnet->IsReinforced() ? 1 : 0;
  }
  for (uint32_t i = 0; i < AsyncLevelState::kMaxSentryGuns; ++i) {
    const SentryGun* gun = weapons.GetSentryGun(i);
    if (!gun || !gun->IsActive()) continue;
    AsyncSentryGunState& out = block.sentryGuns[block.sentryGunCount++];
    const XVector3& p = gun->GetPosition();
    const XVector3& r = gun->GetRotation();
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.rotation[0] = r.x;
    out.rotation[1] = r.y;
    out.rotation[2] = r.z;
    out.aimAngle = gun->GetAimAngle();
    out.team = gun->GetTeam();
    out.health = static_cast<uint32_t>(gun->GetHealth());
    out.ownerClass = static_cast<uint32_t>(std::max(gun->GetPlacerClass(), 0));
    out.enhanced = gun->IsReinforced() ? 1 : 0;
  }
  for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i) {
    const Flame* flame = weapons.GetFlame(i);
    if (!flame || !flame->IsInUse() || block.fireCount >= AsyncLevelState::kMaxFires) continue;
    AsyncFireState& out = block.fires[block.fireCount++];
    const XVector3& p = flame->GetPosition();
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.scale = flame->m_Scale.x;
    out.outTurn = flame->GetEndTurn();
    out.charges = flame->GetDamageCount();
    out.spawnTime = flame->GetSpawnTime();
  }
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind) {
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) {
      const Crate* crate = crates.GetCrate(kind, i);
      if (!crate || !crate->IsInUse() || crate->IsHidden() || crate->IsRemoving()) continue;
      if (block.crateCount >= AsyncLevelState::kMaxCrates) break;
      AsyncCrateState& out = block.crates[block.crateCount++];
      const XVector3& p = crate->GetPosition();
      out.x = p.x;
      out.y = p.y;
      out.z = p.z;
      out.type = crate->GetKind();
      out.contents = static_cast<uint32_t>(crate->GetContents());
      out.quantity = crate->GetAmount();
    }
  }
  for (uint32_t i = 0; i < AsyncLevelState::kMaxBlackHoles; ++i) {
    const BlackholeRound* hole = weapons.GetBlackHole(i);
    if (!hole || !hole->IsActive()) continue;
    AsyncBlackHoleState& out = block.blackHoles[block.blackHoleCount++];
    const XVector3& p = hole->GetPosition();
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.size = hole->GetStrength();
    out.vunkClass = static_cast<uint32_t>(hole->GetClassIndex());
    out.turnLaunched = hole->GetLaunchTurn();
  }
  const CardsMan::PlayedCardEntry* played = cards.CopyPlayedCardList();
  for (uint32_t i = 0; i < CardsMan::kMaxPlayedCards && block.cardCount < AsyncLevelState::kMaxCards; ++i) {
    const CardsMan::PlayedCardEntry& e = played[i];
    if (e.card == -1) continue;
    AsyncCardState& out = block.cards[block.cardCount++];
    out.card = e.card;
    out.team = static_cast<uint32_t>(e.team);
    out.turnPlayed = e.phase;
    const uint32_t card = static_cast<uint32_t>(e.card), team = static_cast<uint32_t>(e.team);
    out.inPlay = cards.IsCardActive(card, team) ? 1 : 0;
    out.finished = cards.IsCardFinished(card, team) ? 1 : 0;
    out.playedFromHand = cards.IsCardPlayed(card, team) ? 1 : 0;
    out.firstTurn = static_cast<uint32_t>(cards.GetCardStartTurn(card, team));
  }
}

// ---- Recording the level -------------------------------------------------------------------------

void TurnBasedMatchHelper::AsyncRecordLevel() {
  if (!m_IsActive || !HasCaptureManagers()) return;
  AsyncTurnRecord& local = m_Records->localRecord;
  AsyncTurnRecord& received = m_Records->receivedRecord;
  std::memset(static_cast<void*>(&local), 0, sizeof local);
  std::memcpy(local.setup.schemeName, received.setup.schemeName, sizeof local.setup.schemeName);
  local.setup.cardsEnabled = received.setup.cardsEnabled;
  received.dataVersion = AsyncTurnRecord::kDataVersion;
  // The Vunk in play ends its turn here (its holdings put away, as the hand-over's choice of the
  // next Vunk would do just after): a recorded level has no Vunk in play, as a rebuilt one has
  // none, so that the hand-over goes on alike on both devices.
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->ClearCurrentVunk();
  CaptureLevelState(local.startState);
  const uint32_t v = ZelRand(kRecordSeedTag);
  local.turnSeed = v;
  ZelRandSeed(v);
  std::memcpy(&local.randomState, ZelRandGetState(), sizeof local.randomState);
}

// ---- Rebuilding the level ------------------------------------------------------------------------

void TurnBasedMatchHelper::ApplyReceivedLevelState() {
  const AsyncTurnRecord& received = m_Records->receivedRecord;
  m_ActiveRecord = &received;
  const int32_t owner = GetTurnOwner();
  AsyncTurnRecord& local = m_Records->localRecord;
  local.turnSeed = received.turnSeed;
  std::memcpy(&local.randomState, &received.randomState, sizeof local.randomState);
  ApplyLevelState(&received, true, owner != kTurnOwnerOpponent);
}

void TurnBasedMatchHelper::ApplyRecordedLevelState() {
  m_ActiveRecord = &m_Records->localRecord;
  ApplyLevelState(&m_Records->localRecord, false, true);
}

bool TurnBasedMatchHelper::ApplyLevelState(const AsyncTurnRecord* record, bool full, bool useStartState) {
  BaseLandscape* land = Land();
  TeamLogic* teams = TeamLogic::GetInstance();
  CardsMan* cards = CardsMan::GetInstance();
  BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  VunkMan* vunks = VunkMan::GetInstance();
  WeaponMan* weapons = WeaponMan::GetInstance();
  CrateMan* crates = CrateMan::GetInstance();
  CommonGameData* common = CommonGameData::GetInstance();
  if (!record || !land || !teams || !cards || !Game() || !turn || !vunks || !weapons || !crates) return false;
  const AsyncLevelState& b = useStartState ? record->startState : record->endState;
  const AsyncTurnRecord& local = m_Records->localRecord;

  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->SetGameTime(b.gameTime);
  const ForceUpdateHold force;

  if (full) {
    // The block's list is every change since the level was built: the land's lists become it.
    land->ClearLandscapeChanges();
    const uint32_t n = std::min(b.landChangeCount, AsyncLevelState::kMaxLandChanges);
    for (uint32_t i = 0; i < n; ++i) {
      const AsyncLandChange& change = b.landChanges[i];
      const uint32_t shape = static_cast<uint32_t>(std::max(std::lround(change.size), 0L));
      switch (change.kind) {
        case AsyncLandChange::kHole: land->Explode(change.x, change.y, change.size, true); break;
        case AsyncLandChange::kGirder:
          if (common) common->DrawGirder(shape, false, change.x, change.y);
          break;
        case AsyncLandChange::kBoomerangShape:
          if (common) common->DrawBoomerangShape(shape, false, change.x, change.y);
          break;
        default: break;  // a kind this game does not draw
      }
    }
    // Replayed, the changes went to the list of whoever's turn stands at the apply; they are
    // all from before the turn that follows, so they come first in every later capture, on the
    // device that played them and on the one that replayed them alike.
    land->FileLocalTurnChangesAsPast();
  }
  land->FinishChanges(true);
  weapons->ResetChildPhysics();

  if (full) {
    if (!teams->SetTurnPosition(b.currentGroup, b.currentTeam))
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "TurnBasedMatchHelper: turn position %u of group %u not applied\n",
                  b.currentTeam, b.currentGroup);
    turn->SetTurnNumber(record->turnsPlayed - 1);
    turn->SetRoundTime(b.roundTime);
    turn->SetSuddenDeathFlag(b.suddenDeath != 0);
    turn->SetWindSpeed(b.windSpeed);
    if (WaterMan* water = WaterMan::GetInstance()) {
      water->SetWaterLevel(b.waterLevel);
      water->SetTargetLevel(b.waterLevel);
    }
    for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t)
      for (uint32_t w = 0; w < AsyncTeamState::kWeapons; ++w) {
        const uint8_t ammo = b.teams[t].ammo[w];
        teams->SetAmmo(t, w, ammo == AsyncTeamState::kUnlimitedAmmo ? TeamLogic::kUnlimitedAmmo : ammo);
      }
    for (uint32_t t = 0; t < AsyncLevelState::kTeams; ++t) {
      teams->SetCurrentVunk(t, b.teams[t].currentVunk);
      if (record->hasHand[t]) cards->SetHand(t, record->hands[t]);
      teams->SetNumTurnsTaken(t, b.teams[t].turnsTaken);
    }
  }

  // No Vunk is in play in a rebuilt level, as in a recorded one (before the creatures take their
  // records, which ending the turn of the one in play would otherwise change).
  vunks->ClearCurrentVunk();
  // The creatures, each from the next record of its team; the out-of-play ones in order.
  Vunk* outOfPlay[VunkMan::kMaxVunks] = {};
  uint32_t outCount = 0;
  uint32_t taken[AsyncLevelState::kTeams] = {};
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) {
    Vunk* vunk = vunks->GetVunk(i);
    if (!vunk) continue;
    const uint32_t t = vunk->GetTeam();
    if (t >= AsyncLevelState::kTeams || taken[t] >= AsyncTeamState::kVunks) continue;
    const VunkTurnRecord& record = b.teams[t].vunks[taken[t]++];
    vunk->ResetPhysics();
    vunk->ReadTurnRecord(record);
    if (record.outOfPlay) {
      outOfPlay[outCount++] = vunk;
      vunk->RemoveFromPlay();
    }
  }

  // Each stone to the creature its entry names; a record that names none gives them to the
  // out-of-play creatures in order.
  const uint32_t stones = std::min(b.gravestoneCount, AsyncLevelState::kMaxGravestones);
  for (uint32_t n = 0; n < stones; ++n) {
    const AsyncGravestoneState& e = b.gravestones[n];
    const Vunk* owner = nullptr;
    if (e.vunkIndex >= 0)
      owner = vunks->GetVunk(static_cast<uint32_t>(e.vunkIndex));
    else if (n < outCount)
      owner = outOfPlay[n];
    if (Gravestone* stone = owner ? owner->GetGravestone() : nullptr)
      stone->RestoreGrave(e.style, e.tilt, e.mass, e.restitution, e.x, e.y);
  }

  const uint32_t now = TaskMan::CurrentGameTime();
  for (uint32_t i = 0; i < AsyncLevelState::kMaxMines; ++i) {
    MineRound* mine = dynamic_cast<MineRound*>(weapons->GetMine(i));
    if (!mine) continue;
    if (mine->IsActive()) mine->Remove();
    if (i >= b.mineCount) continue;
    const AsyncMineState& e = b.mines[i];
    mine->Activate();
    mine->LaunchForRestore(now, At(e.x, e.y, e.z), static_cast<int32_t>(e.vunkClass), false);
    mine->SetPlaced(true);
    mine->RemoveActivity();
    mine->SetPosition(true, e.x, e.y);
    mine->SetFuseSeconds(e.fuseTime);
    mine->SetDud(e.dud != 0);
    mine->SetState(e.mineState);
  }
  for (uint32_t i = 0; i < AsyncLevelState::kMaxMagnets; ++i) {
    ElectromagnetRound* magnet = dynamic_cast<ElectromagnetRound*>(weapons->GetElectromagnet(i));
    if (!magnet) continue;
    if (magnet->IsActive()) magnet->Finish();
    if (i >= b.magnetCount) continue;
    const AsyncMagnetState& e = b.magnets[i];
    magnet->Activate();
    magnet->Restore(now, At(e.x, e.y, e.z), static_cast<int32_t>(e.vunkClass), static_cast<int32_t>(e.mode),
                    e.turnPlaced, e.strength, static_cast<int32_t>(e.health));
    magnet->SetPosition(true, e.x, e.y);
    magnet->SetRotation(At(e.rotation[0], e.rotation[1], e.rotation[2]), true, false);
    magnet->PostRestoreSnapshot();
  }
  for (uint32_t i = 0; i < AsyncLevelState::kMaxSentryGuns; ++i) {
    SentryGun* gun = weapons->GetSentryGun(i);
    if (!gun) continue;
    if (gun->IsActive()) gun->Remove();
    if (i >= b.sentryGunCount) continue;
    const AsyncSentryGunState& e = b.sentryGuns[i];
    gun->Activate();
    // The class of the Vunk that placed it, which its health scale and parameters follow.
    gun->Restore(now, At(e.x, e.y, e.z), static_cast<int32_t>(e.ownerClass), e.aimAngle);
    gun->SetPosition(true, e.x, e.y);
    gun->SetRotation(At(e.rotation[0], e.rotation[1], e.rotation[2]), true, false);
    gun->m_Health = static_cast<int32_t>(e.health);
    gun->SetTeamColour(e.team);
    gun->SetEnhanced(e.enhanced != 0);
  }
  for (uint32_t i = 0; i < WeaponMan::kNumFlames; ++i)
    if (Flame* flame = weapons->GetFlame(i); flame && flame->IsInUse()) flame->Extinguish();
  const uint32_t fires = std::min(b.fireCount, AsyncLevelState::kMaxFires);
  for (uint32_t n = 0; n < fires; ++n) {
    Flame* flame = weapons->TakeFlame();
    if (!flame) break;
    const AsyncFireState& e = b.fires[n];
    flame->Restore(At(e.x, e.y, e.z), e.outTurn, e.charges, e.spawnTime, e.scale);
  }
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind)
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i)
      if (Crate* crate = crates->GetCrate(kind, i)) {
        crate->ResetPhysics();
        if (crate->IsInUse()) crate->Remove();
      }
  crates->ClearDropState();

  // Crates are laid from the turn's generator state, and the generator is returned to it once
  // more at the end, so that nothing the rebuild draws shifts the turn's sequence.
  SetGeneratorToTurn(local);
  const uint32_t crateCount = std::min(b.crateCount, AsyncLevelState::kMaxCrates);
  for (uint32_t n = 0; n < crateCount; ++n) {
    // A barrel too with its recorded amount: the level's own barrels hold 0, a barrel added
    // later 25, and the rebuilt one is the one recorded.
    const AsyncCrateState& e = b.crates[n];
    crates->PlaceCrate(e.type, static_cast<int32_t>(e.contents), e.quantity, e.x, e.y);
  }
  for (uint32_t i = 0; i < AsyncLevelState::kMaxBlackHoles; ++i) {
    BlackholeRound* hole = weapons->GetBlackHole(i);
    if (!hole) continue;
    if (hole->IsActive()) hole->Finish();
    if (i >= b.blackHoleCount) continue;
    const AsyncBlackHoleState& e = b.blackHoles[i];
    hole->Activate();
    hole->Relaunch(now, At(e.x, e.y, e.z), static_cast<int32_t>(e.vunkClass), e.turnLaunched, e.size);
  }
  if (full) {
    cards->ClearPlayedCards();
    const uint32_t n = std::min(b.cardCount, AsyncLevelState::kMaxCards);
    for (uint32_t i = 0; i < n; ++i) {
      const AsyncCardState& e = b.cards[i];
      const CardsMan::PlayedCardEntry entry{e.card, static_cast<int32_t>(e.team), e.turnPlayed};
      if (!cards->SetPlayedCardEntry(entry, cards->GetNumPlayedCards()) || e.card < 0) continue;
      const uint32_t card = static_cast<uint32_t>(e.card);
      cards->SetCardActive(card, e.team, e.inPlay != 0);
      cards->SetCardFinished(card, e.team, e.finished != 0);
      cards->SetCardPlayed(card, e.team, e.playedFromHand != 0);
      cards->SetCardStartTurn(card, e.team, static_cast<int32_t>(e.firstTurn));
    }
  }
  SetGeneratorToTurn(local);
  return true;
}
