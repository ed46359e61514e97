// The shot planner's family starters: each sets up the next test shot of its weapon family (a
// simulation, or a shot scored at once) and returns false, or returns true when the family has
// no more tests.
#include <cmath>

#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/ShotPlanning.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/Gravestone.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XRandom.h"

using namespace ShotPlanning;

namespace {

// Crates worth going for: the relocation tests' kinds in their order, and the kind bits a
// destination carries.
constexpr uint32_t kCrateKinds[3] = {Crate::kWeapon, Crate::kUtility, Crate::kHealth};
// Runs parallel to kCrateKinds: m_Cursor2 indexes both arrays, so slot 0 is a weapon crate with
// bit 2, slot 1 a utility crate with bit 4 and slot 2 a health crate with bit 1. Reorder them
// together.
constexpr uint32_t kCrateDestFlags[3] = {2, 4, 1};
// Works in both directions: crates and random spots nearer than this are refused as destinations,
// whereas TestGirder refuses nodes farther away than this.
constexpr float kTooClose = 80.0f;

// At least 1 even when the position scorer has no nodes, so the random picks can take a remainder
// by it and the walks still visit node 0, the place where the Vunk stands.
uint32_t NumNodes() {
  const uint32_t n = Positions().GetNumNodes();
  return n == 0 ? 1 : n;
}

float Distance3(const XVector3& a, const XVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Falls back to the position of node 0 when no Vunk has the turn.
XVector2f MyPosition() {
  const Vunk* me = AIMan::GetCurrentVunk();
  return me ? XVector2f{me->GetPosition().x, me->GetPosition().y} : NodePosition(0);
}

// Without the team logic, a different team counts as an enemy. A null on either side gives false,
// so "not an enemy" does not prove that there is a friend.
bool IsEnemyOfMe(const Vunk* v) {
  const Vunk* me = AIMan::GetCurrentVunk();
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (!me || !v) return false;
  return teams ? teams->AreEnemies(me, v) : v->GetTeam() != me->GetTeam();
}

// Ready crates: in use, neither hidden nor going.
bool IsReadyCrate(const Crate* c) { return c && c->IsInUse() && !c->IsHidden() && !c->IsRemoving(); }

}  // namespace

// The families keep their place between calls in m_Cursor1 to m_Cursor3, and several also stop on
// m_TestCount. Walks that step m_Cursor1 before using it reach index 0 only if it starts at -1,
// while m_Cursor3 is used as a node number and has to start at 0. A true result ends the family
// but does not mean that nothing was tested: the blow torch, girder and skip-go cases score all
// their candidates in one call and then return true.
bool ShotMan::StartNextTest(int32_t weapon) {
  switch (weapon) {
    case kWeaponBazooka: case kWeaponPetrolBomb: return StartNextBazookaTest(weapon);
    case kWeaponHomingMissile: return StartNextHomingMissileTest();
    case kWeaponGrenade: case kWeaponClusterBomb: case kWeaponBananaBomb: case kWeaponHolyHandGrenade:
      return StartNextBombTest(weapon);
    case kWeaponDynamite: case kWeaponMine: return StartNextDroppedWeaponTest(weapon);
    case kWeaponAirStrike: return StartNextAirStrikeTest();
    case kWeaponGasStrike: return StartNextGasStrikeTest();
    case kWeaponNapalmStrike: return StartNextNapalmStrikeTest();
    case kWeaponBunkerBuster: return StartNextBunkerBusterTest();
    case kWeaponShotgun: case kWeaponUzi: return StartNextDirectFireTest(weapon);
    case kWeaponFirePunch: case kWeaponProd: case kWeaponBaseballBat: return StartNextMeleeTest(weapon);
    case kWeaponDragonBall: case kWeaponKamikaze: return StartNextChargeTest(weapon);
    case kWeaponBlowTorch: return TestBlowTorch();
    case kWeaponSheep: case kWeaponBuffaloOfLies: return StartNextSheepTest(weapon);
    case kWeaponConcreteDonkey: return StartConcreteDonkeyTest();
    case kWeaponSentryGun: return StartNextSentryGunTest();
    case kWeaponBoomerang: return StartNextBoomerangTest();
    case kWeaponSuperSheep: return StartNextSuperSheepTest();
    case kWeaponArmageddon: return StartNextArmageddonTest();
    case kWeaponElectromagnet: return StartNextElectromagnetTest();
    case kWeaponRope: case kWeaponJetPack: case kWeaponTeleport: return StartNextRelocationTest(weapon);
    case kWeaponGirder: return TestGirder();
    case kWeaponSkipGo: return TestSkipGo();
    case kWeaponPneumaticDrill: return StartNextDrillTest();
    case kWeaponLightningStrike: return StartNextLightningStrikeTest();
    default: return true;  // no family: nothing to test
  }
}

// --- Aimed projectiles ----------------------------------------------------------------------------

bool ShotMan::StartNextBazookaTest(int32_t weapon) {
  // The target test also protects the remainder by m_NumTargets below from a division by zero.
  if (m_TestCount > 50 || m_NumTargets == 0) return true;
  Shot& shot = *m_pCurrentShot;
  // Each attempt draws a new node, target, facing and angle, because many random combinations have
  // no solution. If all kSolverTries attempts fail, the family ends even though m_TestCount is
  // still low.
  for (uint32_t attempt = 0; attempt < kSolverTries; ++attempt) {
    const uint32_t node = ZelRand("ShotMan::StartNextBazookaTest -- Rand1") % NumNodes();
    const uint32_t target = ZelRand("ShotMan::StartNextBazookaTest -- Rand2") % m_NumTargets;
    NewShot(weapon);
    shot.Direction = static_cast<int32_t>(ZelRand("ShotsMan::StartNextBazzokaTest -- m_pCurrentShot->Direction 1") & 1);
    shot.fAimAngle = GetRandomAimAngle(weapon);
    SetStartAtNode(node, true);
    shot.vTarget = XVector2f{m_Targets[target].x, m_Targets[target].y};
    // The solver works out the power and may flip the facing or the sign of the angle, so the
    // drawn values are only a starting point. With no wind and downward gravity, a 45-degree aim
    // away from a target at the same height gives no positive flight time, and the attempt is
    // drawn again.
    if (SolveBallisticPower(shot)) {
      StartSimulation();
      return false;
    }
  }
  return true;
}

// The power is drawn rather than solved for, so one draw is always enough to start a simulation
// and no retry loop is needed.
bool ShotMan::StartNextHomingMissileTest() {
  if (m_TestCount > 12 || m_NumTargets == 0) return true;
  Shot& shot = *m_pCurrentShot;
  const uint32_t node = ZelRand("ShotMan::StartNextHomingMissileTest -- uNodeId") % NumNodes();
  const uint32_t target = ZelRand("ShotMan::StartNextHomingMissileTest -- uTargetId") % m_NumTargets;
  NewShot(kWeaponHomingMissile);
  shot.Direction = static_cast<int32_t>(ZelRand("ShotMan::StartNextHomingMissileTest -- m_pCurrentShot->Direction") & 1);
  const WeaponData* params = GetParams(kWeaponHomingMissile);
  const float maxAngle = params ? params->fMaxAimAngle : 90.0f;
  // Steep launches only: with a limit of 90 degrees, a draw of 0.5 gives 60 + 0.5 * 30 = 75
  // degrees.
  shot.fAimAngle = 60.0f + ZelRandFloat("ShotMan::StartNextHomingMissileTest -- m_pCurrentShot->Direction") * (maxAngle - 60.0f);
  shot.fPower = ZelRandFloat("ShotMan::StartNextHomingMissileTest -- m_pCurrentShot->fPower");
  SetStartAtNode(node, true);
  shot.vTarget = XVector2f{m_Targets[target].x, m_Targets[target].y};
  StartSimulation();
  return false;
}

// Nothing here is aimed at a target, so the family also runs with an empty target list; the
// simulation shows where the random throw ends up.
bool ShotMan::StartNextBombTest(int32_t weapon) {
  if (m_TestCount > 30) return true;
  Shot& shot = *m_pCurrentShot;
  NewShot(weapon);
  const uint32_t node = ZelRand("ShotsMan::StartNextBombTest -- uNodeId") % NumNodes();
  shot.Direction = static_cast<int32_t>(ZelRand("ShotsMan::StartNextBombTest -- m_pCurrentShot->Direction 2") & 1);
  shot.fAimAngle = GetRandomAimAngle(weapon);
  // Power stays within the lowest 70 percent of the range.
  shot.fPower = 0.7f * ZelRandFloat("ShotsMan::StartNextBombTest -- m_pCurrentShot->fPower");
  // Whole seconds from 1 to 5: a draw of 7 gives 7 % 5 + 1 = 3.
  shot.uFuse = ZelRand("ShotsMan::StartNextBombTest -- m_pCurrentShot->uFuse") % 5 + 1;
  SetStartAtNode(node, true);
  StartSimulation();
  return false;
}

bool ShotMan::StartNextBoomerangTest() {
  if (m_TestCount > 20) return true;
  Shot& shot = *m_pCurrentShot;
  for (uint32_t attempt = 0; attempt < kSolverTries; ++attempt) {
    const uint32_t node = AIRand() % NumNodes();
    NewShot(kWeaponBoomerang);
    // The early tests try for a crate first. A null pick is normal and falls through to a random
    // target in the same attempt.
    const Crate* crate = m_TestCount <= 4 ? PickCrateForBoomerang() : nullptr;
    if (crate) {
      shot.vTarget = XVector2f{crate->GetPosition().x, crate->GetPosition().y};
    } else {
      // Checked here and not at the top, because a crate can still be aimed at when there are no
      // targets.
      if (m_NumTargets == 0) return true;
      const ShotTarget& t = m_Targets[AIRand() % m_NumTargets];
      shot.vTarget = XVector2f{t.x, t.y};
    }
    shot.Direction = static_cast<int32_t>(AIRand() & 1);
    shot.fAimAngle = GetRandomAimAngle(kWeaponBoomerang);
    SetStartAtNode(node, true);
    shot.bFollowVictim = 1;
    if (SolveBallisticPower(shot)) {
      StartSimulation();
      return false;
    }
  }
  return true;
}

// Draws one number among the crates in use and walks the slots until it has counted down to that
// crate. Only that crate is then checked for being ready and far enough away; if it fails, the
// result is null and no other crate is tried.
const Crate* ShotMan::PickCrateForBoomerang() const {
  const CrateMan* crates = CrateMan::GetInstance();
  if (!crates) return nullptr;
  uint32_t count = 0;
  for (uint32_t kind = 0; kind < 4; ++kind)
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i)
      if (const Crate* c = crates->GetCrate(kind, i); c && c->IsInUse()) ++count;
  if (count == 0) return nullptr;
  uint32_t pick = AIRand() % count;
  for (uint32_t kind : kCrateKinds)
    for (uint32_t i = 0; i < CrateMan::kPerKind; ++i) {
      const Crate* c = crates->GetCrate(kind, i);
      if (!c || !c->IsInUse()) continue;
      // Counts down over crates in use only: with pick at 2, two of them are passed and the third
      // is taken.
      if (pick-- != 0) continue;
      const Vunk* me = AIMan::GetCurrentVunk();
      const bool farEnough = !me || Distance3(c->GetPosition(), me->GetPosition()) >= kTooClose;
      return IsReadyCrate(c) && farEnough ? c : nullptr;
    }
  return nullptr;
}

// One test per target in list order, from node 0 with a random facing. The target is stored
// without solving for an angle or power.
bool ShotMan::StartNextSuperSheepTest() {
  if (++m_Cursor1 >= static_cast<int32_t>(m_NumTargets)) return true;
  Shot& shot = *m_pCurrentShot;
  NewShot(kWeaponSuperSheep);
  shot.Direction = static_cast<int32_t>(AIRand() & 1);
  shot.vTarget = XVector2f{m_Targets[m_Cursor1].x, m_Targets[m_Cursor1].y};
  SetStartAtNode(0, true);
  StartSimulation();
  return false;
}

// One simulated strike per target in list order. The caller passes the weapon, so strikes that
// need nothing more than a target point can share this walk.
bool ShotMan::StartNextStrikeTest(int32_t weapon) {
  if (++m_Cursor1 >= static_cast<int32_t>(m_NumTargets)) return true;
  Shot& shot = *m_pCurrentShot;
  NewShot(weapon);
  shot.vTarget = XVector2f{m_Targets[m_Cursor1].x, m_Targets[m_Cursor1].y};
  SetStartAtNode(0, false);
  StartSimulation();
  return false;
}

// --- Node walks -----------------------------------------------------------------------------------

bool ShotMan::StartNextDroppedWeaponTest(int32_t weapon) {
  // The weapon is left where the Vunk stands, so only nodes flagged as having a Vunk nearby are
  // worth a simulation. The cursor stays on the tested node, and the next call goes on with the
  // one after it.
  Shot& shot = *m_pCurrentShot;
  while (++m_Cursor1 < static_cast<int32_t>(NumNodes())) {
    if ((Positions().GetNodeFlags(static_cast<uint32_t>(m_Cursor1)) & kNodeVunkNear) == 0) continue;
    NewShot(weapon);
    shot.Direction = static_cast<int32_t>(ZelRand("ShotMan::StartNextDroppedWeaponTest -- m_pCurrentShot->Direction") & 1);
    SetStartAtNode(static_cast<uint32_t>(m_Cursor1), true);
    shot.bFollowVictim = 1;
    StartSimulation();
    return false;
  }
  return true;
}

// Goes through all targets at one node before moving to the next. With 3 targets, m_Cursor1 going
// from 2 to 3 wraps to 0 and m_Cursor3 rises by one. The test limit can stop the walk before the
// nodes run out, so low node numbers are favoured.
bool ShotMan::StartNextDirectFireTest(int32_t weapon) {
  if (m_TestCount > 20 || m_NumTargets == 0) return true;
  if (++m_Cursor1 >= static_cast<int32_t>(m_NumTargets)) {
    m_Cursor1 = 0;
    ++m_Cursor3;
  }
  if (m_Cursor3 >= static_cast<int32_t>(NumNodes())) return true;
  Shot& shot = *m_pCurrentShot;
  NewShot(weapon);
  SetStartAtNode(static_cast<uint32_t>(m_Cursor3), true);
  const ShotTarget& t = m_Targets[m_Cursor1];
  shot.vTarget = XVector2f{t.x, t.y};
  shot.pTargetVunk = t.pVunk;
  // Simulated even when the straight aim lies outside the weapon's limits.
  (void)AimDirectly(shot);
  StartSimulation();
  return false;
}

namespace {
// The facing-then-node walk of the melee, charge and sheep families: the first cursor as facing
// 0 then 1, the third over the nodes by stride; false when the nodes are exhausted.
bool NextFacingAtNode(int32_t& facing, int32_t& node, int32_t stride, uint32_t nodes) {
  // Starting from facing -1 and node 0 with stride 1, successive calls give (0, 0), (1, 0), (0,
  // 1), (1, 1). A start at facing 0 would lose the first left-facing test.
  if (++facing > 1) {
    facing = 0;
    node += stride;
  }
  return node < static_cast<int32_t>(nodes);
}
}  // namespace

// Tries both facings at a node that has another Vunk nearby, with the walk kept in m_Cursor1
// (facing, used directly as Direction) and m_Cursor3 (node).
bool ShotMan::StartNextMeleeTest(int32_t weapon) {
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  const float reach = 2.0f * (phantom ? phantom->GetCollisionWidth() : 0.0f);
  Shot& shot = *m_pCurrentShot;
  while (NextFacingAtNode(m_Cursor1, m_Cursor3, 1, NumNodes())) {
    const uint32_t node = static_cast<uint32_t>(m_Cursor3);
    // A negative index means no Vunk, and it has to be caught before the cast to unsigned turns it
    // into a huge number.
    const int32_t near = Positions().GetNodeNearbyVunk(node);
    const Vunk* other = vunks && near >= 0 ? vunks->GetVunk(static_cast<uint32_t>(near)) : nullptr;
    if ((Positions().GetNodeFlags(node) & kNodeVunkNear) == 0 || !other ||
        !(std::fabs(other->GetPosition().x - NodePosition(node).x) > reach)) {
      // The next step raises the facing to 2, which wraps it to 0 and moves on a node. Without
      // this the rejected node would be examined again for the other facing.
      m_Cursor1 = 1;  // the node is passed over with both facings
      continue;
    }
    NewShot(weapon);
    shot.Direction = m_Cursor1;
    SetStartAtNode(node, true);
    shot.bFollowVictim = 1;
    StartSimulation();
    return false;
  }
  return true;
}

// A charge runs level, so a facing is tested only if some target is less than 10 units above or
// below the node and strictly on that side. From y 100, a target at y 109 qualifies and one at y
// 110 does not.
bool ShotMan::StartNextChargeTest(int32_t weapon) {
  Shot& shot = *m_pCurrentShot;
  while (NextFacingAtNode(m_Cursor1, m_Cursor3, 1, NumNodes())) {
    const XVector2f at = NodePosition(static_cast<uint32_t>(m_Cursor3));
    const ShotTarget* aimed = nullptr;
    // Stops at the first match in list order, which need not be the nearest target.
    for (uint32_t i = 0; i < m_NumTargets && !aimed; ++i) {
      const ShotTarget& t = m_Targets[i];
      const bool ahead = m_Cursor1 == 1 ? t.x > at.x : t.x < at.x;
      if (std::fabs(t.y - at.y) < 10.0f && ahead) aimed = &t;
    }
    if (!aimed) continue;
    NewShot(weapon);
    shot.Direction = m_Cursor1;
    SetStartAtNode(static_cast<uint32_t>(m_Cursor3), true);
    shot.vTarget = XVector2f{aimed->x, aimed->y};
    // The knock-back of the victim is simulated for the dragon ball but not for the kamikaze.
    shot.bFollowVictim = weapon == kWeaponDragonBall ? 1 : 0;
    StartSimulation();
    return false;
  }
  return true;
}

// A stride of 3 tests nodes 0, 3, 6 and so on, each facing left and then right, which cuts the
// number of long simulations to about a third. No target is set, since the animal is simply
// released with a fixed fuse of 5 seconds.
bool ShotMan::StartNextSheepTest(int32_t weapon) {
  if (!NextFacingAtNode(m_Cursor1, m_Cursor3, 3, NumNodes())) return true;
  Shot& shot = *m_pCurrentShot;
  NewShot(weapon);
  shot.Direction = m_Cursor1;
  shot.fAimAngle = 0.0f;
  shot.fPower = 0.0f;
  shot.uFuse = 5;
  SetStartAtNode(static_cast<uint32_t>(m_Cursor3), true);
  StartSimulation();
  return false;
}

// --- Placements scored at once -------------------------------------------------------------------

bool ShotMan::StartConcreteDonkeyTest() {
  // One test per target. The simulation is set up, but the hits are then written straight into
  // m_Record and scored in the same call, so the result does not wait for a flight.
  if (++m_Cursor1 >= static_cast<int32_t>(m_NumTargets)) return true;
  Shot& shot = *m_pCurrentShot;
  NewShot(kWeaponConcreteDonkey);
  shot.Direction = 0;
  shot.fAimAngle = 0.0f;
  const ShotTarget& t = m_Targets[m_Cursor1];
  shot.vTarget = XVector2f{t.x, t.y};
  SetStartAtNode(0, false);
  StartSimulation();
  const WeaponData* params = GetParams(kWeaponConcreteDonkey);
  const float damage = params ? params->Round.fMaxDamage : 0.0f;
  VunkMan* vunks = VunkMan::GetInstance();
  uint32_t hits = 0;
  const auto enter = [&](CollidableEntity* e) {
    if (!e || hits >= ShotTestRecord::kMaxHits) return;
    const float x = e->GetPosition().x;
    // Only the sideways distance counts, at whatever height the creature stands. The limits are
    // exclusive: for a target at x 100, creatures between 78 and 122 are hit, but not those
    // exactly on either value.
    if (!(x > t.x - 22.0f && x < t.x + 22.0f)) return;
    m_Record.hits[hits] = e;
    m_Record.pushes[hits] = XVector3{0.0f, 0.0f, 0.0f};
    // Each hit takes the full maximum damage with no fall-off and no push; missing weapon data
    // makes it 0.
    m_Record.damages[hits] = damage;
    ++hits;
  };
  if (vunks) {
    // The phantom is entered first, so it has a slot before kMaxHits can cut the list short, and
    // its position is read before ParkPhantom is called.
    enter(vunks->GetPhantom());
    for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i) enter(vunks->GetVunk(i));
    vunks->ParkPhantom();
  }
  ScoreWeapon(*m_pCurrentShot, m_Record);
  return false;
}

// Only nodes without a single flag are considered for placing the gun. Nodes with flags are
// skipped inside the loop, so one call may pass several before it scores one.
bool ShotMan::StartNextSentryGunTest() {
  while (++m_Cursor1 < static_cast<int32_t>(NumNodes())) {
    const uint32_t node = static_cast<uint32_t>(m_Cursor1);
    if (Positions().GetNodeFlags(node) != 0) continue;
    NewShot(kWeaponSentryGun);
    SetStartAtNode(node, false);
    // Nothing is simulated, so the record has to be emptied first; otherwise hits left by an
    // earlier test would count towards this score.
    m_Record.Clear();
    ScoreWeapon(*m_pCurrentShot, m_Record);
    return false;
  }
  return true;
}

// Unlike the sentry gun, the magnet is tried at every node whatever its flags, one per call.
bool ShotMan::StartNextElectromagnetTest() {
  if (++m_Cursor1 >= static_cast<int32_t>(NumNodes())) return true;
  NewShot(kWeaponElectromagnet);
  SetStartAtNode(static_cast<uint32_t>(m_Cursor1), false);
  m_Record.Clear();
  ScoreWeapon(*m_pCurrentShot, m_Record);
  return false;
}

// Looks for a gravestone of a creature that is not an enemy and that a bolt can reach, trying each
// grave from both sides.
bool ShotMan::StartNextLightningStrikeTest() {
  const VunkMan* vunks = VunkMan::GetInstance();
  Vunk* me = AIMan::GetCurrentVunk();
  if (!vunks || !me) return true;
  Shot& shot = *m_pCurrentShot;
  // Outer: the first cursor over the creatures; inner: the second as the bolt side 0 then 1.
  for (;;) {
    // From m_Cursor1 at -1 the first pass gives creature 0 with side 0, the next pass side 1, and
    // the one after that creature 1 with side 0. The short circuit leaves m_Cursor2 untouched on
    // the first pass, and it is then set to 0.
    if (m_Cursor1 < 0 || ++m_Cursor2 > 1) {
      ++m_Cursor1;
      m_Cursor2 = 0;
    }
    if (m_Cursor1 >= static_cast<int32_t>(vunks->GetNumVunks())) return true;
    const Vunk* v = vunks->GetVunk(static_cast<uint32_t>(m_Cursor1));
    const Gravestone* grave = v ? v->GetGravestone() : nullptr;
    // A gravestone at the parked x is not standing in the world, so it is no target.
    if (!grave || grave->GetPosition().x == Gravestone::kParked || IsEnemyOfMe(v)) continue;
    XVector3 point = grave->GetPosition();
    // The search for the bolt's target must come back with this very gravestone; if something else
    // or nothing is found from that side, the combination is dropped.
    if (me->FindLightningTarget(point, m_Cursor2 == 0) != grave) continue;
    NewShot(kWeaponLightningStrike);
    SetStartAtNode(0, false);
    shot.vTarget = XVector2f{point.x, point.y};
    m_Record.Clear();
    ScoreWeapon(*m_pCurrentShot, m_Record);
    return false;
  }
}

// --- Position-scored moves ----------------------------------------------------------------------

bool ShotMan::StartNextArmageddonTest() {
  // Scores one node per call as a place to be, with the Vunk's present position as the start. The
  // cursor is read before it is raised, so this walk begins at node 0 with m_Cursor3 at 0, unlike
  // the walks over m_Cursor1.
  if (m_Cursor3 >= static_cast<int32_t>(NumNodes())) return true;
  const uint32_t node = static_cast<uint32_t>(m_Cursor3++);
  Shot& shot = *m_pCurrentShot;
  NewShot(kWeaponArmageddon);
  shot.uNodeId = node;
  shot.vStart = MyPosition();
  shot.vTarget = NodePosition(node);
  shot.uDestFlags = Positions().GetNodeFlags(node);
  ScoreRelocation();
  return false;
}

// Rates every node as a destination within a single call and then ends the family. As NumNodes is
// never 0, at least one shot is scored.
bool ShotMan::TestSkipGo() {
  Shot& shot = *m_pCurrentShot;
  for (uint32_t node = 0; node < NumNodes(); ++node) {
    NewShot(kWeaponSkipGo);
    shot.uNodeId = node;
    shot.vStart = MyPosition();
    shot.vTarget = NodePosition(node);
    shot.uDestFlags = Positions().GetNodeFlags(node);
    ScoreRelocation();
  }
  return true;
}

// Tests every node and both directions in one call, keeping the directions in which walking is
// blocked and the torch would have enough land to cut into.
bool ShotMan::TestBlowTorch() {
  const WeaponData* params = GetParams(kWeaponBlowTorch);
  const BaseLandscape* land = Land();
  const float a = params ? params->fMaxAimAngle : 0.0f;
  const float rad = a * 3.14159265f / 180.0f;
  Shot& shot = *m_pCurrentShot;
  for (uint32_t node = 0; node < NumNodes(); ++node) {
    if ((Positions().GetNodeFlags(node) & (kNodeBarrelNear | kNodeVunkNear)) != 0) continue;
    const XVector2f at = NodePosition(node);
    for (int32_t j = 0; j < 2; ++j) {
      // Bit 0 stands for left and bit 1 for right, matching Direction. A value of 2 therefore
      // leaves only the right side to be tested; where walking is possible, no tunnel is needed.
      if ((Positions().GetNodeWalkBlocked(node) & (1u << j)) == 0) continue;
      // The end point lies 45 units along the aim from a spot 12 units above the node. At 30
      // degrees to the right that is about 39 units across and 12 + 22.5 = 34.5 up.
      const float x = at.x + (j == 1 ? 1.0f : -1.0f) * 45.0f * std::cos(rad);
      const float y = at.y + 12.0f + 45.0f * std::sin(rad);
      bool keep = true;
      if (land) {
        const int32_t px = land->GetPixelX(x), py = land->GetPixelY(y);
        // Outside the land there is no air above: the torch has land to cut.
        const bool outside = px < 0 || px >= land->GetWidthInPixels() || py < 0 || py >= land->GetHeightInPixels();
        // Pixel rows grow downwards, so py - row looks up. All 30 pixels above the end point must
        // be land, and a single one of air rejects the direction. With no landscape object the
        // check is skipped and the direction is kept.
        for (int32_t row = 1; row <= 30 && keep && !outside; ++row) keep = land->IsLandAtPixel(px, py - row);
      }
      if (!keep) continue;
      NewShot(kWeaponBlowTorch);
      shot.uNodeId = node;
      shot.Direction = j;
      shot.fAimAngle = a;
      shot.vStart = at;
      shot.vTarget = XVector2f{x, y};
      ScoreRelocation();
    }
  }
  return true;
}

// Scores, in one call, each node where a girder fits 10 units above it and which lies within
// kTooClose of the Vunk. Without the common game data the loop does not run and the family ends.
bool ShotMan::TestGirder() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const XVector2f me = MyPosition();
  Shot& shot = *m_pCurrentShot;
  for (uint32_t node = 0; node < NumNodes() && common; ++node) {
    const XVector2f at = NodePosition(node);
    const float x = at.x, y = at.y + 10.0f;
    float fx = x, fy = y;
    // The position is passed by pointer as well, and a result that differs from the requested
    // point is refused, so only girders that fit exactly there are scored.
    if (!common->CanPlaceGirder(0, &fx, &fy, x, y) || fx != x || fy != y) continue;
    const float dx = me.x - at.x, dy = me.y - at.y;
    if (std::sqrt(dx * dx + dy * dy) > kTooClose) continue;
    NewShot(kWeaponGirder);
    shot.uNodeId = node;
    shot.Direction = 0;
    shot.fAimAngle = 0.0f;
    shot.vStart = at;
    shot.vTarget = at;
    ScoreRelocation();
  }
  return true;
}

// Looks straight down from each unflagged node for a cavity that the drill can break into, and
// scores the first one found per call.
bool ShotMan::StartNextDrillTest() {
  const BaseLandscape* land = Land();
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Vunk* me = AIMan::GetCurrentVunk();
  if (!land || !weapons) return true;
  const WeaponMan::Tuning& tuning = weapons->GetTuning();
  const float ticks = std::floor(static_cast<float>(tuning.iDrillDuration) / 20.0f);
  // Depth is the number of whole drill steps times 0.3 of the hole radius. With a duration of
  // 5000, an interval of 9 and a radius of 20: 250 ticks, 250 / 10 = 25 steps, 25 * 20 * 0.3 = 150
  // units. The + 1 keeps an interval of 0 from dividing by zero.
  const float reach = std::floor(ticks / static_cast<float>(tuning.iDrillInterval + 1)) *
                      weapons->GetDrillHoleRadius(me) * 0.3f;
  const WaterMan* water = WaterMan::GetInstance();
  Shot& shot = *m_pCurrentShot;
  while (++m_Cursor1 < static_cast<int32_t>(NumNodes())) {
    const uint32_t node = static_cast<uint32_t>(m_Cursor1);
    if (Positions().GetNodeFlags(node) != 0) continue;
    const XVector2f at = NodePosition(node);
    // Samples every 10 units and stops short of the reach: 150 gives depths 10 to 140. A gap
    // thinner than the step can be missed.
    for (float d = 10.0f; d < reach; d += 10.0f) {
      const float y = at.y - d;
      if (land->IsLandAt(at.x, y)) continue;
      // A cavity: drilling pays when it has a floor above the water.
      const float drop = land->GetGroundBelow(at.x, y, land->GetWorldHeight());
      // y - drop is the height of the cavity's floor: from y 300 with a drop of 50 it is 250,
      // which passes with water at 240. A negative drop is refused.
      const bool floorAboveWater = drop >= 0.0f && (!water || y - drop >= water->GetWaterLevel());
      // The drill would come out into this first cavity, so if it is a bad one nothing deeper is
      // examined and the node is given up.
      if (!floorAboveWater) break;
      NewShot(kWeaponPneumaticDrill);
      shot.uNodeId = node;
      shot.vStart = at;
      shot.vTarget = XVector2f{at.x, y};
      ScoreRelocation();
      return false;
    }
  }
  return true;
}

// Takes the next destination and fits it to the weapon. Only the last branch, the teleport, is
// scored here; the rope and jet pack leave with the shot set up but neither scored nor simulated.
bool ShotMan::StartNextRelocationTest(int32_t weapon) {
  if (m_TestCount > 20) return true;
  XVector2f destination{0.0f, 0.0f};
  uint32_t flags = 0;
  if (!NextRelocationDestination(destination, flags)) return true;
  Shot& shot = *m_pCurrentShot;
  NewShot(weapon);
  shot.uNodeId = 0;
  shot.vStart = MyPosition();
  shot.vTarget = destination;
  shot.uDestFlags = flags;
  if (weapon == kWeaponRope) {
    shot.fAimAngle = 90.0f;
    // Faces the destination; one at exactly the same x gives left.
    shot.Direction = destination.x > shot.vStart.x ? 1 : 0;
    shot.vTarget.y += 10.0f;
  } else if (weapon == kWeaponJetPack) {
    shot.vStart.y += 10.0f;
  } else {
    // The offsets add up: a crate destination is already 5 units above the crate, so a teleport
    // aims 8 above it and a rope 15. The offset has to be added before scoring, which works on the
    // finished shot.
    shot.vTarget.y += 3.0f;
    ScoreRelocation();
  }
  return false;
}

// Hands out every suitable crate once, then random spots on the land. After the last kind
// m_Cursor2 stays at 3, so later calls go directly to the random part, which has no end of its own
// and relies on the caller's test limit.
bool ShotMan::NextRelocationDestination(XVector2f& destination, uint32_t& flags) {
  const Vunk* me = AIMan::GetCurrentVunk();
  const XVector3 at = me ? me->GetPosition() : XVector3{0.0f, 0.0f, 0.0f};
  // Crates first: the first cursor over the 13 slots of the kind under the second cursor.
  if (const CrateMan* crates = CrateMan::GetInstance()) {
    while (m_Cursor2 < 3) {
      if (++m_Cursor1 >= static_cast<int32_t>(CrateMan::kPerKind)) {
        // Back to -1 because the cursor is raised before use; 0 would skip the first slot of the
        // next kind.
        m_Cursor1 = -1;
        ++m_Cursor2;
        continue;
      }
      const Crate* c = crates->GetCrate(kCrateKinds[m_Cursor2], static_cast<uint32_t>(m_Cursor1));
      if (!IsReadyCrate(c)) continue;
      if (Distance3(c->GetPosition(), at) < kTooClose) {
        AIDebugLog("Crate too close during relocation test\n");
        continue;
      }
      destination = XVector2f{c->GetPosition().x, c->GetPosition().y + 5.0f};
      flags = kCrateDestFlags[m_Cursor2];
      return true;
    }
  }
  LandscapeMan* lands = LandscapeMan::GetInstance();
  if (!lands) return false;
  const uint32_t width = static_cast<uint32_t>(lands->GetLandscape()->GetWidthInPixels());
  // Up to five draws to find a spot far enough from the Vunk. A negative x is taken as no
  // placement and ends the search at once, while a spot that is too close only costs one try.
  for (uint32_t i = 0; i < 5; ++i) {
    bool placed = false;
    const XVector3 spot = lands->GetRandomPlacement(true, 25, &placed, 0, 4.0f, width);
    if (spot.x < 0.0f) return false;
    const float dx = spot.x - at.x, dy = spot.y - at.y, dz = spot.z - at.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > kTooClose) {
      destination = XVector2f{spot.x, spot.y};
      // A random spot carries no crate bits, so it is not taken for a crate destination.
      flags = 0;
      return true;
    }
  }
  return false;
}
