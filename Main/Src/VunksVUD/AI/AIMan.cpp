/*
 * Runs a computer turn as a stack machine: each logic update peeks the top command, hands it to
 * its group's handler and, unless a rope move is under way, sends the resulting pad sample.
 * Handlers pop a finished command, push follow-ups and change m_Pad, whose buttons stay held
 * between ticks until released. StartTurn seeds the plan, the searches and tests settle the best
 * shot, and PushShotSequence turns that shot into commands. Comparing m_Current with m_Previous
 * tells a handler whether this is its command's first tick, so both must survive a snapshot.
 */
#include "VunksVUD/AI/AIMan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "VunksVUD/AI/AIPadPresses.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/AI/AStarMan.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(AIMan, "AIMan", CLSID_AIMan, &g_VunksVUDUnit, 0);
XEntityClass AIMan::s_Class(&s_AIMan_Record, BaseManager::StaticClass(), &ZelFactory<AIMan>);

namespace {
AIMan* g_AIMan = nullptr;

// The bytes of the sample that a turn's start and end clear: the buttons and the analogue bytes
// (the player id and the source stay).
void ClearButtonsAndAnalogue(RawPadRecord& pad) {
  pad.buttons = 0;
  std::fill(std::begin(pad.analogue), std::end(pad.analogue), uint8_t{0});
}
}  // namespace

// Both commands start equal at -1, so the first real command differs from m_Previous and counts as
// entered.
AIMan::AIMan() : m_Random(0), m_Current(-1), m_Previous(-1), m_WaitTimer(0), m_StuckCounter(0) {
  m_Pad.playerSlot = 0;
  m_Pad.inputKind = kPadSourceComputer;
  g_AIMan = this;
}

AIMan::~AIMan() {
  // If another instance has been built since, the pointer belongs to that one and must stay.
  if (g_AIMan == this) g_AIMan = nullptr;
}

AIMan* AIMan::GetInstance() { return g_AIMan; }

Vunk* AIMan::GetCurrentVunk() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunkNoPhantom() : nullptr;
}

void AIMan::Initialize() {}
void AIMan::CleanUp() {}
void AIMan::CustomSnapshot() {}
void AIMan::CustomRestore() {}
uint32_t AIMan::GetDataSize() { return kDataSize; }

bool AIMan::IsReplaying() {
  const ReplayMan* replay = ReplayMan::GetInstance();
  return replay && replay->IsShowingReplay();
}

bool AIMan::IsMoveBlocked() {
  const Vunk* v = GetCurrentVunk();
  return v && v->IsMoveBlocked();
}

// Any missing link, from the current Vunk to its team's data, gives 0.
uint32_t AIMan::GetCPUCharacter() const {
  const Vunk* v = GetCurrentVunk();
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  const TeamData* team = v && game ? DataElement<TeamData>(game->m_Team, v->GetTeam()) : nullptr;
  return team ? team->GetControl() : 0;
}

float AIMan::GetSchemeRetreatTime() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  return scheme ? scheme->GetRetreatTime() : 0.0f;
}

uint32_t AIMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  const CommonGameData* common = CommonGameData::GetInstance();
  // Leaving here keeps m_Current and m_Previous as they were, so a command interrupted by a pause
  // carries on without being entered again. The wait timers stand still too, as they advance only
  // in the handlers.
  if (GetFrameworkHooks().getPauseCount() != 0 || (common && common->GetRestartMark())) return 20;
  if (m_Stack.IsEmpty()) return 20;
  AIPositionMan::GetInstance()->ForgetStartSight();
  const bool timed = s_UpdateTiming;
  const auto started = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  m_Current = m_Stack.Peek(0);
  // The bits above the low twelve select the group: a code of 0x5003 would give 5 and go to
  // RunShot. Operands such as node and weapon ids lie below their command and are popped together
  // with it, so they do not surface here as commands.
  switch (m_Current >> 12) {
    case 1: RunWait(); break;
    case 2: RunMove(); break;
    case 3: RunPad(); break;
    case 4: RunTest(); break;
    case 5: RunShot(); break;
    case 6: RunRetreat(); break;
    case 7: RunCrate(); break;
    default: break;  // no command: it stays on top until the turn ends
  }
  // Set only after the handler has run, so Entered() holds for the whole first tick of a command.
  // It compares codes, not stack entries: the same code on top in two successive updates counts as
  // one command.
  m_Previous = m_Current;
  m_Timing.command = m_Current;
  m_Timing.ms = timed ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() : 0.0;
  ++m_Timing.serial;
  // While a rope move drives the Vunk's own pad, no sample goes out.
  if (!AIRopeMan::GetInstance().HasCommands()) SendPad();
  return 20;
}

void AIMan::SendPad() {
  m_Pad.inputKind = IsReplaying() ? kPadSourceReplay : kPadSourceComputer;
  if (PlayerMan* players = PlayerMan::GetInstance()) players->InputPad(PlayerMan::kAnyPad, m_Pad);
}

void AIMan::StartTurn() {
  // The hot seat is the hand-over between players at one device; the computer needs none, and
  // what its Vunk does there does not count (crates are not taken, the weapon does not fire):
  // it asks to start its turn at once.
  if (Vunk* v = GetCurrentVunk()) v->RequestReady();
  ClearButtonsAndAnalogue(m_Pad);
  ShotMan::GetInstance()->ResetBestShot();
  // A plan already on the stack is kept; only the pad and the best shot have been reset by then.
  if (!m_Stack.IsEmpty()) return;
  // Pushed last to first: the crate search runs first, then the shot planning, then the shot.
  m_Stack.Push(SHOT_TAKE_SHOT, "SHOT_TAKE_SHOT");
  m_Stack.Push(SHOT_FIND_BEST, "SHOT_FIND_BEST");
  m_Stack.Push(CRATE_SEARCH, "CRATE_SEARCH");
}

// Also used in mid-turn by a stuck jet pack move, which pushes a new plan straight afterwards, so
// the stack must be left empty here.
void AIMan::EndTurn() {
  m_Stack.Clear();
  ClearButtonsAndAnalogue(m_Pad);
  // With the stack empty, LogicUpdate returns before SendPad, so the released buttons have to be
  // sent from here or the last sample sent could still hold one down.
  if (PlayerMan* players = PlayerMan::GetInstance()) players->InputPad(PlayerMan::kAnyPad, m_Pad);
  Vunk* v = GetCurrentVunk();
  if (v) PadState::Clear(v->GetPad());
  VunkMan* vunks = VunkMan::GetInstance();
  if (vunks) vunks->ParkPhantom();
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->ReleaseSimulationRound();
  if (vunks) vunks->EndPhantom();
  if (v) v->ReselectLastWeapon();
  AStarMan::GetInstance()->Reset();
  AIRopeMan::GetInstance().Reset();
}

// Accepts several buttons in one mask; RunAim releases both aim directions this way. The change
// goes out with the next sample sent.
void AIMan::Hold(uint32_t button, bool on) {
  if (on)
    m_Pad.buttons |= button;
  else
    m_Pad.buttons &= ~button;
}

void AIMan::PushInRunOrder(std::initializer_list<int32_t> commands) {
  // {A, B, C} is pushed as C, B, A, leaving A on top. A second call therefore runs before the
  // first one's commands, which is how a jump gets its turn in front of it.
  for (auto it = std::rbegin(commands); it != std::rend(commands); ++it) m_Stack.Push(*it, "uCommand");
}

// Follows the parents back from the target node, pushing each node id and then its move. With 7
// the target, 3 its parent and -1 above 3, the entries for 7 go in first and those for 3 end on
// top, so the Vunk heads for 3 and then 7.
void AIMan::PushWalkRoute(uint32_t node) {
  static constexpr int32_t kMoveCodes[6] = {MOVE_WALK_LEFT,  MOVE_WALK_RIGHT,           MOVE_JUMP_LEFT,
                                            MOVE_JUMP_RIGHT, MOVE_BACKFLIP_FACING_RIGHT, MOVE_BACKFLIP_FACING_LEFT};
  const AIPositionMan* positions = AIPositionMan::GetInstance();
  // A route holds at most one entry pair per stack slot pair: a parent chain that loops is cut
  // when the stack is full.
  for (int32_t n = static_cast<int32_t>(node); n != -1; n = positions->GetNodeParent(static_cast<uint32_t>(n))) {
    const int32_t move = positions->GetNodeMove(static_cast<uint32_t>(n));
    // A node without one of the six moves adds nothing to the stack, but its parent is still
    // followed.
    if (move < 0 || move > 5) continue;
    if (!m_Stack.Push(n, "uNodeId")) break;
    if (!m_Stack.Push(kMoveCodes[move], "uMove")) {
      // The id just pushed has no move above it and would be taken for a command, so it comes off
      // again.
      m_Stack.Pop(1);
      break;
    }
  }
  // RunWalk puts the Vunk on its node after more than 20 still ticks; a count left from an earlier
  // move would trigger that too soon.
  m_StuckCounter = 0;
}

// Spread over many ticks: the search begins at the Vunk's position on the first one and advances
// 30 steps on each. RETREAT_FULL passes a limit of 50 per second of retreat time, so 3 s gives
// 150.
bool AIMan::RunPositionSearch(uint32_t limit, uint32_t mode) {
  AIPositionMan* positions = AIPositionMan::GetInstance();
  if (Entered()) {
    const Vunk* v = GetCurrentVunk();
    const XVector3 at = v ? v->GetPosition() : XVector3{0.0f, 0.0f, 0.0f};
    positions->BeginSearch(at.x, at.y, limit, mode);
  }
  if (!positions->StepSearch(mode, kStepFactor * 10)) return false;
  // Popped before returning true, so that the caller can push its follow-up, such as RETREAT_WALK,
  // in the command's place.
  m_Stack.Pop(1);
  return true;
}

void AIMan::RunWeaponTests(int32_t weapon) {
  ShotMan* shots = ShotMan::GetInstance();
  // Begins the tests only on entry; a true result means there is nothing to step. Both pops take
  // TEST_WEAPON and the weapon id below it, which brings TEST_PICK_WEAPON back up during the
  // picking phase. That command's own tick in between makes the next TEST_WEAPON count as entered.
  if (Entered() && shots->BeginWeaponTests(weapon)) {
    m_Stack.Pop(2);
    return;
  }
  uint32_t steps = 50;
  switch (weapon) {
    case kWeaponBazooka: case kWeaponUzi: case kWeaponSheep: case kWeaponTeleport: steps = 20; break;
    case kWeaponRope: case kWeaponJetPack: steps = 10; break;
    default: break;
  }
  if (shots->StepWeaponTests(weapon, steps * kStepFactor)) m_Stack.Pop(2);
}

// The caller has already popped its own command, so the row lands on whatever is left of the plan.
// Only the shotgun looks at secondShot.
void AIMan::PushShotSequence(bool secondShot) {
  const Shot& shot = ShotMan::GetInstance()->GetBestShot();
  WeaponMan* weapons = WeaponMan::GetInstance();
  const auto seedSheep = [&] {
    if (SheepRound* sheep = weapons ? weapons->GetSheepRound() : nullptr) sheep->SetRandSeed(shot.rRandSeed);
  };
  constexpr int32_t Walk = SHOT_WALK, Select = SHOT_SELECT_WEAPON, Face = SHOT_FACE_SHOT_DIRECTION,
                    Press = PAD_PRESS_CROSS, Release = PAD_RELEASE_CROSS;
  switch (shot.eWeapon) {
    case kWeaponBazooka: case kWeaponGrenade: case kWeaponClusterBomb: case kWeaponBananaBomb:
    case kWeaponHolyHandGrenade: case kWeaponBoomerang: case kWeaponPetrolBomb:
      ApplyShotFuse();
      PushInRunOrder({Walk, Select, Face, SHOT_AIM, SHOT_POWERUP, WAIT_WEAPON_FIRED, RETREAT_FULL});
      break;
    case kWeaponHomingMissile:
      // A Vunk choosing a target turns only once the target is set: the target comes first, so
      // that the missile leaves facing the way its test flew.
      PushInRunOrder({Walk, Select, SHOT_TARGET, Face, SHOT_AIM, SHOT_POWERUP, WAIT_WEAPON_FIRED, RETREAT_FULL});
      break;
    case kWeaponDynamite: case kWeaponMine:
      // Press and Release are separate commands, run one a tick, so the fire button is down for a
      // single sample.
      PushInRunOrder({Walk, Select, Face, Press, Release, WAIT_WEAPON_FIRED, RETREAT_QUICK});
      break;
    case kWeaponAirStrike: case kWeaponConcreteDonkey: case kWeaponBunkerBuster: case kWeaponGasStrike:
    case kWeaponNapalmStrike:
      PushInRunOrder({Walk, Select, SHOT_TARGET, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL});
      break;
    case kWeaponShotgun:
      // The first barrel waits for a quiet second and plans again; SHOT_TAKE_2ND_SHOT then comes
      // back here with secondShot set. If that search settles on another weapon, its ordinary row
      // runs instead.
      if (secondShot)
        PushInRunOrder({Walk, Face, SHOT_AIM, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL});
      else
        PushInRunOrder({Walk, Select, Face, SHOT_AIM, Press, Release, WAIT_WEAPON_FIRED, WAIT_SAFE, SHOT_FIND_BEST,
                        SHOT_TAKE_2ND_SHOT});
      break;
    case kWeaponUzi:
      // No WAIT_WEAPON_FIRED is needed: SHOT_ADJUST_AIM stays on the stack while the weapon fires,
      // putting a fresh SHOT_AIM above itself each time it runs.
      PushInRunOrder({Walk, Select, Face, SHOT_AIM, Press, Release, SHOT_ADJUST_AIM, RETREAT_FULL});
      break;
    case kWeaponFirePunch: case kWeaponDragonBall: case kWeaponProd: case kWeaponSentryGun: case kWeaponBuffaloOfLies:
      PushInRunOrder({Walk, Select, Face, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL});
      break;
    case kWeaponBlowTorch: case kWeaponKamikaze:
      PushInRunOrder({Walk, Select, Face, SHOT_AIM, Press, Release});
      break;
    case kWeaponSheep:
      seedSheep();
      // The second press comes at the planned flight time. For a flight of 1000 ms the wait ends
      // at 960, the press runs one tick later and its sample is taken the tick after that, at
      // 1000.
      PushInRunOrder({Walk, Select, Face, Press, Release, WAIT_DETONATION_TIME, Press, Release, RETREAT_FULL});
      break;
    case kWeaponBaseballBat:
      PushInRunOrder({Walk, Select, Face, SHOT_AIM, Press, Release, WAIT_WEAPON_FIRED, WAIT_NO_ACTIVITY, RETREAT_FULL});
      break;
    case kWeaponSuperSheep: case kWeaponParachute:
      seedSheep();
      PushInRunOrder({Walk, Select, Face, SHOT_TARGET, Press, Release});
      break;
    case kWeaponArmageddon: case kWeaponSkipGo:
      PushInRunOrder({Walk, Select, WAIT_1_SEC, Press, Release});
      break;
    case kWeaponElectromagnet:
      PushInRunOrder({Walk, Select, Face, SHOT_SET_ELECTROMAGNET_MODE, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL});
      break;
    case kWeaponRope:
      // After the swing the plan is made again from the new place. TEST_RESET rebuilds the weapon
      // list, so TEST_FORBID_UTILTIES must follow it; otherwise the new plan could choose another
      // rope, jet pack or teleport.
      PushInRunOrder({Face, MOVE_ROPE, WAIT_VUNK_IDLE, TEST_RESET, TEST_NO_SEARCH, TEST_FORBID_UTILTIES,
                      TEST_PICK_WEAPON, TEST_SKIP_GO, SHOT_TAKE_SHOT});
      break;
    case kWeaponGirder: case kWeaponPneumaticDrill:
      PushInRunOrder({Walk, Select, Press, Release});
      break;
    case kWeaponJetPack:
      PushInRunOrder({Select, Press, Release, MOVE_JETPACK, Press, Release, WAIT_VUNK_IDLE, TEST_RESET, TEST_NO_SEARCH,
                      TEST_FORBID_UTILTIES, TEST_PICK_WEAPON, TEST_SKIP_GO, SHOT_TAKE_SHOT});
      break;
    case kWeaponTeleport:
      PushInRunOrder({Select, SHOT_TARGET, Press, Release});
      break;
    case kWeaponLightningStrike:
      PushInRunOrder({Walk, Select, SHOT_TARGET, Press, Release});
      break;
    default:
      break;  // no sequence: the turn runs out on its timer
  }
}

// Must name the same weapons as the first row of PushShotSequence: for one missing here,
// ApplyShotFuse does nothing and the player's fuse stays as it was.
bool AIMan::FliesWithShotFuse(int32_t weapon) {
  switch (weapon) {
    case kWeaponBazooka: case kWeaponGrenade: case kWeaponClusterBomb: case kWeaponBananaBomb:
    case kWeaponHolyHandGrenade: case kWeaponBoomerang: case kWeaponPetrolBomb:
      return true;
    default:
      return false;
  }
}

void AIMan::ApplyShotFuse() {
  const Shot& shot = ShotMan::GetInstance()->BestShot();
  WeaponMan* weapons = WeaponMan::GetInstance();
  if (weapons && FliesWithShotFuse(shot.eWeapon)) weapons->SetPlayerFuse(static_cast<int32_t>(shot.uFuse));
}

// The write order is the layout: RestoreFrom reads the same fields in the same order, so a change
// here needs its twin there and in the header's offsets.
uint32_t AIMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  const XRandom::State_t& s = m_Random.GetState();
  w.U32(s.count);
  // Bank 2 and repeat 5 pack to 0x00050002. Going through uint16_t keeps the sign bits of a
  // negative bank out of the upper half.
  w.U32(static_cast<uint16_t>(s.bank) | static_cast<uint32_t>(static_cast<uint16_t>(s.repeat)) << 16);
  for (uint32_t d : s.data) w.U32(d);
  // State of 4 + 4 + 16 bytes, then these 12, brings the stack to offset 36.
  w.Zeros(8 + 4);
  m_Stack.Write(w);
  w.U32(m_Pad.buttons);
  w.Bytes(m_Pad.analogue, RawPadRecord::kAnalogueBytes);
  w.U8(m_Pad.playerSlot);
  w.U8(m_Pad.inputKind);
  w.I32(m_Current);
  w.I32(m_Previous);
  w.Zeros(8);
  w.U32(m_WaitTimer);
  w.U32(m_StuckCounter);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t AIMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  XRandom::State_t s;
  s.count = r.U32();
  const uint32_t bankAndRepeat = r.U32();
  s.bank = static_cast<int16_t>(bankAndRepeat & 0xFFFF);
  s.repeat = static_cast<int16_t>(bankAndRepeat >> 16);
  for (uint32_t& d : s.data) d = r.U32();
  // The bank indexes the four words: any other value would read past them.
  if (s.bank < 0 || s.bank > 4) {
    ZelLogDebugLine("AIMan: generator bank %d refused\n", s.bank);
    s.bank = 0;
  }
  m_Random.SetState(s);
  r.Skip(8 + 4);
  m_Stack.Read(r);
  m_Pad.buttons = r.U32();
  r.Bytes(m_Pad.analogue, RawPadRecord::kAnalogueBytes);
  m_Pad.playerSlot = r.U8();
  m_Pad.inputKind = r.U8();
  m_Current = r.I32();
  // Restored with the current command so that one saved midway resumes; a mismatch would enter it
  // again and restart its timer or search.
  m_Previous = r.I32();
  r.Skip(8);
  m_WaitTimer = r.U32();
  m_StuckCounter = r.U32();
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}
