#include "VunksVUD/AI/ShotMan.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/AI/AIVunkQueries.h"
#include "VunksVUD/AI/AStarMan.h"
#include "VunksVUD/AI/PhantomHold.h"
#include "VunksVUD/AI/ShotPlanning.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XRandom.h"
#include "XBase/XLog.h"

using namespace ShotPlanning;

namespace {

// A simulated round that has not ended after this long is given up (its test unscored), so a
// round that never comes to rest cannot hold the computer's turn in its tests.
constexpr uint32_t kMaxSimulatedMs = 30000;

bool IsImmediateFamily(int32_t weapon) {
  switch (weapon) {
    case kWeaponBlowTorch: case kWeaponConcreteDonkey: case kWeaponSentryGun: case kWeaponArmageddon:
    case kWeaponElectromagnet: case kWeaponGirder: case kWeaponTeleport: case kWeaponSkipGo:
    case kWeaponPneumaticDrill: case kWeaponLightningStrike:
      return true;
    default:
      return false;
  }
}

const char* NameOf(const Vunk* v) { return v ? v->GetName().c_str() : ""; }

// Whether the next step of a test can go on with the phantom and the round left switched on:
// switching the round off, the real Vunk on and the phantom off, then back again, must leave
// every record where it stands now. So it does with the phantom's and the round's records the
// last two of the active block and the real Vunk's switched off after them; and so it does
// when the round's record is switched off for good (the guns and blows touch nothing
// themselves, and switching such a record only flags it), the phantom's record the last
// active one and the real Vunk's switched off right after it.
bool CanHoldTestStep(const CollisionMan& collisions, const Vunk* phantom, const CollidableEntity* round,
                     const Vunk* mirrored) {
  if (!phantom || !round || !mirrored) return false;
  if (collisions.AreAtActiveEdge(phantom->GetCollisionIndex(), round->GetCollisionIndex(),
                                 mirrored->GetCollisionIndex()))
    return true;
  const CollisionRecord* own = collisions.GetRecord(round->GetCollisionIndex());
  if (own && own->IsEnabled()) return false;
  return PhantomHold::PhantomAtActiveEdge(collisions, phantom, mirrored);
}

}  // namespace

void Shot::Reset() {
  *this = Shot();
  eWeapon = -1;
  rRandSeed = ZelRand("Shot::Reset -- rRandSeed");
}

// --- The object and the weights -----------------------------------------------------------------

ShotMan* ShotMan::GetInstance() {
  static ShotMan s_Planner;
  return &s_Planner;
}

ShotMan::ShotMan() { LoadWeights(); }

void ShotMan::LoadWeights() {
  ParserMan* parser = ParserMan::GetInstance();
  for (uint32_t c = 0; c < AICharacters::kNumCharacters; ++c) {
    m_Weights[c] = ShotWeights();
    if (!parser) continue;
    m_Weights[c].Register(*parser);
    AICharacters::ParseCharacterFile(c);
  }
}

const ShotWeights& ShotMan::GetWeights(uint32_t character) const {
  return AICharacters::IsKnownCharacter(character, "ShotMan") ? m_Weights[character] : m_Defaults;
}

const WeaponData* ShotMan::GetParams(int32_t weapon) {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Vunk* me = AIMan::GetCurrentVunk();
  const int32_t cls = me && me->GetClassIndex() < WeaponData::kNumClasses ? static_cast<int32_t>(me->GetClassIndex()) : 0;
  return weapons && IsWeaponId(weapon) ? weapons->GetWeaponParams(weapon, cls) : nullptr;
}

// --- The best shot ------------------------------------------------------------------------------

void ShotMan::ResetBestShot() { m_Best.Reset(); }

Shot& ShotMan::GetBestShot() {
  if (m_Best.pTargetVunk) ZelLogDebugLine("\nTarget Vunk = %s", NameOf(m_Best.pTargetVunk));
  return m_Best;
}

void ShotMan::KeepIfBetter() {
  if (m_pCurrentShot->fScore > 0.0f && m_pCurrentShot->fScore > m_Best.fScore) m_Best = *m_pCurrentShot;
}

void ShotMan::ScoreRelocation() {
  Positions().ScoreDestination(*m_pCurrentShot);
  KeepPositionShot();
}

void ShotMan::KeepPositionShot() {
  const Shot& shot = *m_pCurrentShot;
  // The first skip go is the fallback shot whatever its score.
  if (shot.fScore > m_Best.fScore || (m_Best.eWeapon == -1 && shot.eWeapon == kWeaponSkipGo)) m_Best = shot;
}

// --- The targets --------------------------------------------------------------------------------

bool ShotMan::BuildTargetList(Vunk* aiVunk) {
  m_NumTargets = 0;
  ++m_TargetSerial;
  const VunkMan* vunks = VunkMan::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  for (uint32_t i = 0; vunks && i < vunks->GetNumVunks(); ++i) {
    Vunk* v = vunks->GetVunk(i);
    if (!v) continue;
    const bool enemies = aiVunk && (teams ? teams->AreEnemies(aiVunk, v) : v->GetTeam() != aiVunk->GetTeam());
    ZelLogDebugLine("\n pTeamLogic->AreEnemies(pAIVunk = %s, pVunk = %s) == %d", NameOf(aiVunk), NameOf(v),
                enemies ? 1 : 0);
    if (!v->IsInPlay() || v->GetHealth() <= 0 || v->GetState() == Vunk::kStateDrowning || !enemies ||
        AIVunkQueries::HasLeftGame(v))
      continue;
    if (m_NumTargets < kMaxTargets) m_Targets[m_NumTargets++] = {v, v->GetPosition().x, v->GetPosition().y + 5.0f};
  }
  return m_NumTargets > 0;
}

bool ShotMan::HasLineOfSightToTarget(float x, float y, float* distance) const {
  const BaseLandscape* land = Land();
  for (uint32_t i = 0; i < m_NumTargets; ++i) {
    const ShotTarget& t = m_Targets[i];
    XVector2f to{t.x, t.y};
    if (land && land->TraceLine(XVector2f{x, y}, to)) continue;
    const float dx = t.x - x, dy = t.y - y;
    if (distance) *distance = std::sqrt(dx * dx + dy * dy);
    return true;
  }
  return false;
}

// --- The test cycle -----------------------------------------------------------------------------

bool ShotMan::BeginWeaponTests(int32_t weapon) {
  m_Cursor1 = -1;
  m_Cursor2 = 0;
  m_Cursor3 = 0;
  m_TestCount = 0;
  return StartNextTest(weapon);
}

bool ShotMan::StepWeaponTests(int32_t weapon) {
  if (!IsImmediateFamily(weapon)) {
    const bool finished = (weapon == kWeaponRope || weapon == kWeaponJetPack) ? StepRouteTest(weapon) : StepSimulation();
    if (!finished) return false;
  }
  ++m_TestCount;
  return StartNextTest(weapon);
}

bool ShotMan::StepWeaponTests(int32_t weapon, uint32_t steps) {
  // No card is played or finishes during the tests: the test rounds' steps share one reading
  // of the gravity.
  const CollisionMan::GravityHold gravity(CollisionMan::GetInstance());
  // Nor does the wind change (it does as a turn begins).
  const CollidableEntity::WindHold wind;
  m_HoldSteps = true;
  bool over = false;
  for (uint32_t i = 0; i < steps && !over; ++i) over = StepWeaponTests(weapon);
  m_HoldSteps = false;
  // A step held for a next one that does not come ends as it would have.
  if (m_StepHeld) {
    m_StepHeld = false;
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->SwitchOffTestRound();
    if (VunkMan* vunks = VunkMan::GetInstance()) vunks->EndPhantom();
  }
  return over;
}

void ShotMan::NewShot(int32_t weapon) {
  m_pCurrentShot->Reset();
  m_pCurrentShot->uShotId = ++s_NextShotId;
  m_pCurrentShot->eWeapon = weapon;
}

void ShotMan::SetStartAtNode(uint32_t node, bool withOffset) {
  Shot& shot = *m_pCurrentShot;
  const XVector2f at = NodePosition(node);
  const Vunk* me = AIMan::GetCurrentVunk();
  shot.uNodeId = node;
  shot.vStart = XVector2f{at.x, at.y + (withOffset && me ? me->GetWeaponOffset() : 0.0f)};
}

// --- The simulation -----------------------------------------------------------------------------

void ShotMan::StartSimulation() {
  const Shot& shot = *m_pCurrentShot;
  ShotTestRecord& r = m_Record;
  r.Clear();
  r.weapon = shot.eWeapon;
  r.start = XVector3{shot.vStart.x, shot.vStart.y, 0.0f};
  r.direction = shot.Direction;
  r.aimAngle = shot.fAimAngle;
  r.power = shot.fPower;
  r.fuse = shot.uFuse;
  r.target = XVector3{shot.vTarget.x, shot.vTarget.y, 0.0f};
  r.followVictim = shot.bFollowVictim;
  r.randomSeed = shot.rRandSeed;

  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* me = AIMan::GetCurrentVunk();
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->ReleaseSimulationRound();
  if (!vunks || !me) return;
  // The phantom stands at the node as the shooter will, a body the test's rounds can hit: a round
  // falling back onto its thrower lands on it, as the real one lands on the real Vunk. (The round
  // passes through its firer until it has left it, in the test as for real.)
  vunks->LoadPhantom(me, true);
  if (Vunk* phantom = vunks->GetPhantom()) {
    const XVector2f at = NodePosition(shot.uNodeId);
    phantom->SetPosition(XVector3{at.x, at.y, 0.0f}, true);
    phantom->SetFacingRight(r.direction == 1);
  }
}

bool ShotMan::StepSimulation() {
  ShotTestRecord& r = m_Record;
  VunkMan* vunks = VunkMan::GetInstance();
  WeaponMan* weapons = WeaponMan::GetInstance();
  Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  if (r.state == 1) {
    if (!phantom) {
      ScoreWeapon(*m_pCurrentShot, m_Record);
      return true;
    }
    XVector3 at{0.0f, 0.0f, 0.0f};
    vunks->BeginPhantom();
    const bool rest = phantom->PhantomBlastStep(at);
    vunks->EndPhantom();
    r.victimEnd[0] = at.x;
    r.victimEnd[1] = at.y;
    if (!rest) return false;
    vunks->ParkPhantom();
    ScoreWeapon(*m_pCurrentShot, m_Record);
    return true;
  }
  if (r.state != 0) return false;
  if (!vunks || !weapons || !phantom) return true;  // nothing can be simulated: the test is over unscored
  const bool held = m_StepHeld;
  m_StepHeld = false;
  if (!held) vunks->BeginPhantom();
  const bool ended = weapons->StepTestShot(r, m_HoldSteps);
  // The round still flies: the next step would switch it off, swap the real Vunk back in and
  // the phantom in again, and switch the round on. Where that leaves every record, its place
  // and every paused flag as they are now (see CanHoldTestStep), the next step goes on from
  // here.
  if (!ended && m_HoldSteps && r.elapsed < kMaxSimulatedMs) {
    const CollisionMan* collisions = CollisionMan::GetInstance();
    if (collisions && CanHoldTestStep(*collisions, phantom, weapons->GetSimulationRound(), vunks->GetMirrored())) {
      m_StepHeld = true;
      return false;
    }
  }
  weapons->SwitchOffTestRound();
  vunks->EndPhantom();
  if (!ended) {
    if (r.elapsed < kMaxSimulatedMs) return false;
    weapons->ReleaseSimulationRound();
    vunks->ParkPhantom();
    return true;
  }
  vunks->ParkPhantom();
  Shot& shot = *m_pCurrentShot;
  shot.vEndPos = r.endPosition;
  shot.uFlightTime = r.elapsed;
  shot.uBounces = r.bounces;
  shot.fPathLength = r.pathLength;
  if (shot.bFollowVictim && FollowVictim()) return false;
  ScoreWeapon(*m_pCurrentShot, m_Record);
  return true;
}

bool ShotMan::FollowVictim() {
  ShotTestRecord& r = m_Record;
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  if (!phantom) return false;
  for (uint32_t i = 0; i < ShotTestRecord::kMaxHits && r.hits[i]; ++i) {
    CollidableEntity* e = r.hits[i];
    const uint32_t type = e->GetCollisionType();
    if (type != 2 && type != 64) continue;
    r.victim = e;
    // The phantom becomes the victim, standing where it stood, and is knocked by its push.
    Vunk* victim = dynamic_cast<Vunk*>(e);
    if (victim && victim != phantom) vunks->LoadPhantom(victim, false);
    vunks->BeginPhantom();
    phantom->PhantomBlastStart(*e, r.pushes[i]);
    vunks->EndPhantom();
    r.state = 1;
    return true;
  }
  return false;
}

// --- Route tests --------------------------------------------------------------------------------

bool ShotMan::StepRouteTest(int32_t weapon) {
  Shot& shot = *m_pCurrentShot;
  const bool rope = weapon == kWeaponRope;
  if (shot.uRouteSteps == 0) {
    Positions().ScoreDestination(shot);
    if (m_Best.fScore >= shot.fScore) return true;
    const bool refused = rope ? AIRopeMan::GetInstance().BeginSearch(shot.vStart.x, shot.vStart.y, shot.vTarget.x,
                                                                     shot.vTarget.y)
                              : AStarMan::GetInstance()->BeginSearch(shot.vStart.x, shot.vStart.y, shot.vTarget.x,
                                                                     shot.vTarget.y);
    if (refused) return true;
  }
  ++shot.uRouteSteps;
  bool found = false;
  const bool done = rope ? AIRopeMan::GetInstance().SearchStep(&found) : AStarMan::GetInstance()->SearchStep(&found);
  if (done && found) {
    const bool kept = rope ? AIRopeMan::GetInstance().KeepRoute() : AStarMan::GetInstance()->KeepRoute();
    if (kept) m_Best = shot;
  }
  return done;
}
