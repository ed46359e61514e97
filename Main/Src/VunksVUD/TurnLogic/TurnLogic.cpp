// The match turn logic's object: construction, Initialize, the snapshot block with its shape
// records, the redraw after a restore, the tick with its network sync log, the match clock and
// the world put to rest while a screen waits.
#include "VunksVUD/TurnLogic/TurnLogic.h"

#include <algorithm>
#include <cstdio>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Flame.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

// Ties the class id to the factory that makes the object and names BaseTurnLogic as parent class,
// so a request for CLSID_TurnLogic yields a TurnLogic.
ZEL_CLASS_RECORD(TurnLogic, "TurnLogic", CLSID_TurnLogic, &g_VunksVUDUnit, 0);
XEntityClass TurnLogic::s_Class(&s_TurnLogic_Record, BaseTurnLogic::StaticClass(), &ZelFactory<TurnLogic>);

namespace {
// The object GetInstance hands out. Plain pointer without ownership: the constructor sets it and
// the destructor clears it.
TurnLogic* g_MatchLogic = nullptr;

// Counter indices of a Vunk's statistics record (VunkStats order).
constexpr uint32_t kDamageDealt = 0;
constexpr uint32_t kEnemyKills = 1;
constexpr uint32_t kSelfDamage = 7;
constexpr uint32_t kBestTurnDamage = 10;
constexpr uint32_t kBestTurnKills = 11;

// Null as long as there is no common game data; callers test the result before use.
const GameData* Game() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}
}  // namespace

// The match clock stays at -1 from construction until Initialize sets it to 0.
TurnLogic::TurnLogic()
    : m_MatchClock(-1.0f),
      m_ShapeCount(0),
      m_SyncLogActive(false),
      m_SyncTicks(0),
      m_ReplayStep(0),
      m_TurnRestarted(false),
      m_WaveAnnounced{false, false, false, false},
      m_SendWaitTicks(0),
      m_WorldSuspended(false),
      m_SuspendedClock(0),
      m_SuspendedVunks(0),
      m_SuspendedMines(0),
      m_SuspendedMagnets(0),
      m_SuspendedGuns(0),
      m_SuspendedFlames(0),
      m_ClockHeld(false) {
  for (uint32_t i = 0; i < kMaxShapes; ++i) {
    m_ShapeX[i] = m_ShapeY[i] = 0.0f;
    m_ShapeIndex[i] = 0;
    m_ShapeKind[i] = kShapeUnused;
  }
  m_Flags.Unset(kFlagGoldenDonkeySelected);
  m_Flags.Unset(kFlagGoldenDonkeyUsed);
  // The object built last is the one found, even if an earlier one still exists.
  g_MatchLogic = this;
}

TurnLogic::~TurnLogic() {
  // Cleared only when it still points here: if a new match logic was built before this one is
  // destroyed, the new one stays registered.
  if (g_MatchLogic == this) g_MatchLogic = nullptr;
}

TurnLogic* TurnLogic::GetInstance() { return g_MatchLogic; }

void TurnLogic::CleanUp() {
  // A pause this object still holds on the task manager must end with it, or the game clock would
  // stay stopped. Does nothing when no pause is held.
  ReleaseGameClock();
  BaseTurnLogic::CleanUp();
}

void TurnLogic::Initialize() {
  BaseTurnLogic::Initialize();
  // Repeats the constructor's reset, so an object initialised again does not redraw the shapes of
  // the match before.
  for (uint32_t i = 0; i < kMaxShapes; ++i) {
    m_ShapeX[i] = m_ShapeY[i] = 0.0f;
    m_ShapeIndex[i] = 0;
    m_ShapeKind[i] = kShapeUnused;
  }
  m_ShapeCount = 0;
  if (ZelIUnknown* obj = ZelCreateInstance(CLSID_TeamLogic)) {
    ZelPtr<TeamLogic> teams(static_cast<TeamLogic*>(static_cast<IXSerializable*>(obj)));
    teams->Initialize();
    teams->PostInitialize();
    if (TaskMan* man = TaskMan::GetInstance()) man->AddChild(this, teams.Get());
    // Has to follow the team logic's own Initialize, which leaves it with no teams and would wipe
    // what is built here.
    teams->InitialiseTeams();
  } else {
    ZelLogText(kZelLogUnit, kZelLogWarning, "TurnLogic: the team logic is not available\n");
  }
  m_ReplayStep = 0;
  m_SyncLogActive = false;
  m_SyncTicks = 0;
  m_SyncTag.AssignText("");
  m_SendWaitTicks = 0;
  const GameData* game = Game();
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  // A scheme value of 2 gives 120000. Survival games, and matches without game data or a scheme,
  // get 0.
  m_RoundTime = scheme && LogicType() != kLogicTypeSurvival ? scheme->GetRoundTime() * 60000.0f : 0.0f;
  m_MatchClock = 0.0f;
  ClearWaveAnnounced();
  // Both queries are static functions, so the landscape can call them without holding a TurnLogic
  // pointer.
  BaseLandscape::SetReplayQuery(&IsReplayPlaying);
  BaseLandscape::SetAsyncTurnQuery(&IsLocalAsyncTurn);
}

uint32_t TurnLogic::GetDataSize() { return kDataSize; }

// --- The snapshot block -----------------------------------------------------------------------------

uint32_t TurnLogic::SnapshotTo(uint8_t* out) {
  // The order of the writes is the block's layout and must match RestoreFrom field by field. This
  // class's part comes first, and the base class continues at the writer's cursor; the result is
  // the sum of both sizes.
  SnapshotWriter w(out);
  w.F32(m_MatchClock);
  for (float x : m_ShapeX) w.F32(x);
  for (float y : m_ShapeY) w.F32(y);
  w.Bytes(m_ShapeIndex, kMaxShapes);
  w.Bytes(m_ShapeKind, kMaxShapes);
  w.U8(m_ShapeCount);
  w.Bytes(m_ShapePadding, sizeof m_ShapePadding);
  return w.Size() + BaseTurnLogic::SnapshotTo(w.Cursor());
}

// The shape count is the fourth byte from the end of this class's part, with the padding behind
// it. It is read there directly, ahead of the reader, so that the test comes before the first
// field is assigned. A count equal to kMaxShapes is still accepted.
uint32_t TurnLogic::RestoreFrom(const uint8_t* in) {
  // A count past the records would draw shapes from beyond them: the block is refused whole.
  if (in[kShapeBlockSize - 4] > kMaxShapes) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "TurnLogic: a block with %u shapes is refused\n",
                static_cast<uint32_t>(in[kShapeBlockSize - 4]));
    // Nothing has been changed at this point, in this class or in the base.
    return 0;
  }
  SnapshotReader r(in, kShapeBlockSize);
  m_MatchClock = r.F32();
  for (float& x : m_ShapeX) x = r.F32();
  for (float& y : m_ShapeY) y = r.F32();
  r.Bytes(m_ShapeIndex, kMaxShapes);
  r.Bytes(m_ShapeKind, kMaxShapes);
  m_ShapeCount = r.U8();
  r.Bytes(m_ShapePadding, sizeof m_ShapePadding);
  return kShapeBlockSize + BaseTurnLogic::RestoreFrom(in + kShapeBlockSize);
}

// Steps over this object's own data in both blocks without comparing it, then calls TaskObject's
// version directly, not BaseTurnLogic's.
void TurnLogic::CompareSnapshot(const uint8_t* blockA, const uint8_t* blockB) {
  TaskObject::CompareSnapshot(blockA + kDataSize, blockB + kDataSize);
}

void TurnLogic::PostRestoreSnapshot() {
  BaseTurnLogic::PostRestoreSnapshot();
  const CommonGameData* common = CommonGameData::GetInstance();
  // The reticle takes the current team's colour only while there is a current Vunk. Colour bytes
  // are scaled to 0-1, so 51 becomes 0.2.
  if (CurrentVunk() && common) {
    const CommonGameData::Colour c = common->GetTeamColour(CurrentTeam());
    if (TargetMan* targets = TargetMan::GetInstance())
      targets->SetReticleColour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  }
  if (!common) return;
  // Draws the shapes in the order they were recorded. A record of neither kind, such as an unused
  // one, draws nothing.
  for (uint32_t i = 0; i < m_ShapeCount && i < kMaxShapes; ++i) {
    if (m_ShapeKind[i] == kShapeGirder)
      common->DrawGirder(m_ShapeIndex[i], true, m_ShapeX[i], m_ShapeY[i]);
    else if (m_ShapeKind[i] == kShapeDrawn)
      common->DrawBoomerangShape(m_ShapeIndex[i], true, m_ShapeX[i], m_ShapeY[i]);
  }
}

// --- Shapes --------------------------------------------------------------------------------------------

void TurnLogic::AppendShape(float x, float y, uint8_t shape, uint8_t kind) {
  // With all records in use the shape is dropped without a message, and a later restore will not
  // redraw it.
  if (m_ShapeCount >= kMaxShapes) return;
  m_ShapeX[m_ShapeCount] = x;
  m_ShapeY[m_ShapeCount] = y;
  m_ShapeIndex[m_ShapeCount] = shape;
  m_ShapeKind[m_ShapeCount] = kind;
  // The count is also the index of the next free record, so it goes up only after all four arrays
  // are filled.
  ++m_ShapeCount;
}

void TurnLogic::RecordGirder(float x, float y, uint8_t shape) { AppendShape(x, y, shape, kShapeGirder); }
void TurnLogic::RecordBoomerangShape(float x, float y, uint8_t shape) { AppendShape(x, y, shape, kShapeDrawn); }

// --- The tick and the network sync log --------------------------------------------------------------------

uint32_t TurnLogic::LogicUpdate(uint32_t timeMs) {
  // The sync log spans several ticks: StartSyncLog arms it, the end of a tick asks for the
  // snapshot, and a later tick finds it complete here, prints the checksums and disarms the log.
  if (m_SyncLogActive && m_SyncSnapshot.IsComplete()) {
    ++m_SyncTicks;
    ZelLogDebugLine("\n\n*************************************************");
    ZelLogDebugLine("TurnLogic(%s) Snapshot Ticks %d SnapCRC %x LandCrc %x SnapshotTime %d TarvoTimer %f\n", m_SyncTag.c_str(),
                static_cast<int>(m_SyncTicks), m_SyncSnapshot.GetMatchCrc(), m_SyncSnapshot.GetLandCrc(),
                static_cast<int>(m_SyncSnapshot.GetSnapshotTime()), static_cast<double>(m_MatchClock));
    // Without this the next sync log would take the old snapshot for its own and print its
    // checksums.
    m_SyncSnapshot.SetComplete(false);
    m_SyncLogActive = false;
  }
  m_LastTickTime = timeMs;
  if (m_ReplayStep != kReplayNone) UpdateReplay();
  const NetworkMan* net = NetworkMan::GetInstance();
  if (net && net->IsFlagSet(kNetAutoSave)) {
    // Asked for on every tick while the flag stands; shown once while it is on the stack.
    FrontendMan* frontEnd = FrontendMan::GetInstance();
    if (frontEnd && !frontEnd->IsScreenOnStack(kAutoSaveScreen)) frontEnd->ShowAutoSaveScreen();
    // Leaves before the base tick and before the snapshot request, so neither the turn nor an
    // armed sync log moves on while the flag stands. The replay step above has already run.
    return 20;
  }
  const uint32_t next = BaseTurnLogic::LogicUpdate(timeMs);
  // Asked for after the base tick, and again on each tick that gets this far until the completed
  // snapshot has been logged.
  if (m_SyncLogActive) {
    ZelLogDebugLine("TurnLogic registering snapshot callback\n");
    m_SyncSnapshot.Take(DataSnapshot::kSyncGroup);
  }
  return next;
}

// Ignored outside a running network game. A second call before the log is printed replaces the
// tag.
void TurnLogic::StartSyncLog(const char* tag) {
  if (!IsNetworkGame()) return;
  m_SyncLogActive = true;
  m_SyncTag.AssignText(tag);
  m_SyncTicks = 0;
  ZelRandomDumpState(nullptr);
}

// --- Small operations -------------------------------------------------------------------------------------

void TurnLogic::ResetMatchClock() {
  // In a running network game the request is ignored and the clock keeps its value.
  if (!IsNetworkGame()) m_MatchClock = 0.0f;
}
float TurnLogic::GetMatchClock() { return m_MatchClock; }
bool TurnLogic::WasTurnRestarted() { return m_TurnRestarted; }
// Leaves the pad state as it is: this logic masks no input.
void TurnLogic::ApplyInputMask(PadState&) {}

bool TurnLogic::IsReplayPlaying() {
  const ReplayMan* replay = ReplayMan::GetInstance();
  return replay && replay->IsShowingReplay();
}

bool TurnLogic::IsLocalAsyncTurn() { return IsAsyncMatchRunning() && CommonGameData::IsLocalTurn(); }

bool TurnLogic::IsNetworkGame() {
  const NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(kNetGameRunning);
}

bool TurnLogic::IsCardGame() {
  const GameData* game = Game();
  return game && game->GetCardsGameType() != kCardsGameType_None;
}

// Gives kNoTeam (255) when there is no team logic, so test the result against kMaxTeams before
// using it as an index.
uint32_t TurnLogic::CurrentTeam() {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->GetCurrentTeam() : TeamLogic::kNoTeam;
}

// Only a running async match can make this false; a network game without one answers true,
// whoever's turn it is.
bool TurnLogic::IsCurrentTeamLocal() {
  if (!IsAsyncMatchRunning()) return true;
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return !helper || helper->IsLocalTeamTurn();
}

bool TurnLogic::IsCurrentTeamComputer() {
  const TeamLogic* teams = TeamLogic::GetInstance();
  const uint32_t team = CurrentTeam();
  // A team index of 0-3 is answered from the team record. Otherwise, as with 255, the current Vunk
  // itself decides, and without a Vunk the answer is false.
  if (teams && team < TeamLogic::kMaxTeams) return teams->IsTeamCPU(team);
  const Vunk* v = CurrentVunk();
  return v && v->IsCPUControlled();
}

bool TurnLogic::HasNetworkPlayerLeft() const {
  const NetworkMan* net = NetworkMan::GetInstance();
  if (!net || !net->IsFlagSet(kNetGameRunning)) return false;
  const TeamLogic* teams = TeamLogic::GetInstance();
  const Vunk* v = CurrentVunk();
  if (!teams || !v) return false;
  // The id in the team record is the fallback: FindNetworkId leaves it unchanged when the host
  // knows none, so its result needs no test.
  uint32_t id = teams->GetTeam(v->GetTeam()).playerId;
  TeamLogic::FindNetworkId(v->GetTeam(), &id);
  // Only the low byte identifies the player: an id of 0x0103 looks up player 3.
  return net->FindPlayer(static_cast<uint8_t>(id & 0xFF), false) == nullptr;
}

// --- The world put to rest -----------------------------------------------------------------------------

namespace {
// The entity put to rest when awake; its bit in mask remembers it.
template <class Mask>
void Rest(CollidableEntity* e, uint32_t bit, Mask& mask) {
  // An entity that was already paused gets no bit, so Wake will not activate something that was at
  // rest for another reason.
  if (!e || e->IsPaused()) return;
  e->Deactivate();
  // The 1 has the mask's own type, so the shift also works for pools with more than 32 entries
  // when the mask is wide enough. The bit must stay below the mask's width.
  mask |= Mask{1} << bit;
}
template <class Mask>
void Wake(CollidableEntity* e, uint32_t bit, Mask mask) {
  if (e && ((mask >> bit) & Mask{1})) e->Activate();
}
}  // namespace

void TurnLogic::SuspendWorld() {
  // A second call must not get past here: it would clear the masks and find everything paused, and
  // ResumeWorld would then wake nothing.
  if (m_WorldSuspended) return;
  m_WorldSuspended = true;
  m_SuspendedVunks = 0;
  m_SuspendedMines = 0;
  m_SuspendedMagnets = m_SuspendedGuns = m_SuspendedFlames = 0;
  if (VunkMan* vunks = VunkMan::GetInstance())
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) Rest(vunks->GetVunk(i), i, m_SuspendedVunks);
  if (WeaponMan* weapons = WeaponMan::GetInstance()) {
    for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i) Rest(weapons->GetMine(i), i, m_SuspendedMines);
    for (uint32_t i = 0; i < WeaponMan::kElectromagnetPool.count; ++i)
      Rest(weapons->GetElectromagnet(i), i, m_SuspendedMagnets);
    for (uint32_t i = 0; i < WeaponMan::kSentryGunPool.count; ++i) Rest(weapons->GetSentryGun(i), i, m_SuspendedGuns);
    for (uint32_t i = 0; i < WeaponMan::kFlamePool.count; ++i) Rest(weapons->GetFlame(i), i, m_SuspendedFlames);
  }
  // Kept for ResumeWorld, which sets the game time back to it. Suspended at 5000 and resumed at
  // 9000, the game goes on from 5000.
  m_SuspendedClock = TaskMan::CurrentGameTime();
}

// Wakes by slot, not by remembered pointer: bit 3 of the mine mask activates whatever GetMine(3)
// returns now. Without a preceding SuspendWorld it does nothing.
void TurnLogic::ResumeWorld() {
  if (!m_WorldSuspended) return;
  m_WorldSuspended = false;
  if (VunkMan* vunks = VunkMan::GetInstance())
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) Wake(vunks->GetVunk(i), i, m_SuspendedVunks);
  if (WeaponMan* weapons = WeaponMan::GetInstance()) {
    for (uint32_t i = 0; i < WeaponMan::kMinePool.count; ++i) Wake(weapons->GetMine(i), i, m_SuspendedMines);
    for (uint32_t i = 0; i < WeaponMan::kElectromagnetPool.count; ++i)
      Wake(weapons->GetElectromagnet(i), i, m_SuspendedMagnets);
    for (uint32_t i = 0; i < WeaponMan::kSentryGunPool.count; ++i) Wake(weapons->GetSentryGun(i), i, m_SuspendedGuns);
    for (uint32_t i = 0; i < WeaponMan::kFlamePool.count; ++i) Wake(weapons->GetFlame(i), i, m_SuspendedFlames);
  }
  if (TaskMan* man = TaskMan::GetInstance()) man->SetGameTime(m_SuspendedClock);
}

void TurnLogic::HoldGameClock() {
  if (m_ClockHeld) return;
  TaskMan* man = TaskMan::GetInstance();
  if (!man) return;
  man->Pause();
  // Set only after a real Pause, so each Resume in ReleaseGameClock answers exactly one Pause,
  // however often either method is called.
  m_ClockHeld = true;
}

void TurnLogic::ReleaseGameClock() {
  if (!m_ClockHeld) return;
  m_ClockHeld = false;
  if (TaskMan* man = TaskMan::GetInstance()) man->Resume();
}

// --- Team statistics -----------------------------------------------------------------------------------

TurnLogic::TeamStats TurnLogic::GetTeamStats(uint32_t team) const {
  TeamStats totals;
  // Summed over the whole team and subtracted only at the end, so one Vunk's self-damage counts
  // against another's hits: 40 dealt by one and 15 self-inflicted by another leave 25.
  uint32_t dealt = 0, self = 0;
  const VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; vunks && i < vunks->GetNumVunks(); ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (!v || v->GetTeam() != team) continue;
    totals.kills += v->GetStat(kEnemyKills);
    dealt += v->GetStat(kDamageDealt);
    self += v->GetStat(kSelfDamage);
    // The best turn is the highest of any single Vunk, not a sum: bests of 2 and 3 kills give 3,
    // while total kills are added up.
    totals.bestTurnKills = std::max(totals.bestTurnKills, v->GetStat(kBestTurnKills));
    totals.bestTurnDamage = std::max(totals.bestTurnDamage, v->GetStat(kBestTurnDamage));
  }
  // A team that hurt itself more than others has none, not a wrapped-around count.
  totals.netDamage = dealt > self ? dealt - self : 0;
  return totals;
}
