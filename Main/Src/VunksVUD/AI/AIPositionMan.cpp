/*
 * Finds the places a computer-controlled Vunk can get to by playing walks, jumps and backflips
 * with a phantom, then scores those places. BeginSearch clears the node table, adds the starting
 * place as node 0 and starts the first queued move; StepSearch is then called until it returns
 * true. A move that settles somewhere new becomes a node, which queues six more moves of its own,
 * so the search spreads outward through the three queues. The scoring passes run over the finished
 * table, and GetBestNode reads the scores the latest pass left. ScoreDestination works apart from
 * them: it rates a shot that takes the Vunk somewhere and adds to that shot's own score.
 */
#include "VunksVUD/AI/AIPositionMan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/AI/AIVunkQueries.h"
#include "VunksVUD/AI/PhantomHold.h"
#include "VunksVUD/AI/Shot.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/WeaponPriorityList.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/ElectromagnetRound.h"
#include "VunksVUD/Weapons/MineRound.h"
#include "VunksVUD/Weapons/SentryGun.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"

namespace {

// The parts of a score, in the order of the position weights.
enum Part : uint32_t {
  kSuddenDeath,
  kOverheadCover,
  kDrowning,
  kFalling,
  kBarrel,
  kMine,
  kTeammate,
  kFlame,
  kSentryGun,
  kMagnet,
  kExplosionRisk,
  kHealthCrate,
  kWeaponCrate,
  kUtilityCrate,
  kLowAmmo,
  kNewVisibleTarget,
  kDarksiding,
  kArmageddon,
};

constexpr float kNear = 6.0f;               // a node this close on both axes is the same place
constexpr uint32_t kStillWalkSteps = 2;     // a walk more steps than this without moving is blocked
constexpr uint32_t kSettleJumpSteps = 14;   // a jump has landed after more still steps than this
constexpr uint32_t kNumSentryGuns = 8;
// Land farther overhead than this counts as no cover, both for the cover score and for the
// Armageddon share.
constexpr float kCoverReach = 50.0f;
// The phantom's test-move kinds of the moves: it numbers the jumps facing right before those
// facing left, and the backflips facing left (moving right) before those facing right.
constexpr uint32_t kPhantomKinds[6] = {0, 1, 3, 2, 5, 4};

bool Near(float ax, float ay, float bx, float by) { return std::fabs(ax - bx) < kNear && std::fabs(ay - by) < kNear; }

// The distance from (x, y) up to the first land above it, looked for up to max; -1 none.
float DistanceToLandAbove(float x, float y, float max) {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  const BaseLandscape* land = lands ? lands->GetLandscape() : nullptr;
  if (!land || land->GetWorldPerPixelY() <= 0.0f) return -1.0f;
  // The search runs in pixel rows, which count downward, so land above has a smaller row than py.
  // At 0.5 world units per pixel, a max of 50 looks through 100 rows, and land found 20 rows up is
  // 10 units away.
  const int32_t px = land->GetPixelX(x), py = land->GetPixelY(y);
  const int32_t rows = static_cast<int32_t>(max / land->GetWorldPerPixelY());
  const int32_t row = land->FindLandAbove(px, py, rows);
  if (row < 0) return -1.0f;
  const float distance = static_cast<float>(py - row) * land->GetWorldPerPixelY();
  return distance <= max ? distance : -1.0f;
}

// A mine the current Vunk has just dropped: still arming, and passing through its layer until it
// has been clear of it. It cannot go off under the Vunk walking away from it, so it bars no place
// to the retreat after laying it; the retreat's explosion risk keeps the Vunk out of its blast.
bool IsOwnFreshMine(const CollidableEntity* e) {
  const MineRound* mine = dynamic_cast<const MineRound*>(e);
  return mine && mine->GetState() == MineRound::kStateArming && mine->HasFlag(Round::kIgnoreFirer);
}

// Where the blast of the shot just taken will be: a dropped mine or dynamite still in play blows
// where it lies at the Vunk's feet, which is off its test's end when the Vunk dropped it away from
// the planned node; any other shot where its test ended (a round still in flight is not yet where
// it will burst).
XVector3 BlastCentre(const Shot& best) {
  if (best.eWeapon != kWeaponDynamite && best.eWeapon != kWeaponMine) return best.vEndPos;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Round* round = weapons ? weapons->GetCurrentRound() : nullptr;
  // The round must be a real one of the same weapon: a simulated round belongs to a test, and its
  // position says nothing about where the dropped one lies.
  if (round && round->IsActive() && !round->HasFlag(Round::kSimulated) && round->GetWeaponId() == best.eWeapon)
    return round->GetPosition();
  return best.vEndPos;
}

bool WaterAbove(float y) {
  const WaterMan* water = WaterMan::GetInstance();
  return water && water->IsActive() && water->GetWaterLevel() > y;
}

}  // namespace

// The one instance is built on the first call, and its constructor loads the weights. If no parser
// exists at that moment, the defaults stay until LoadWeights is called again.
AIPositionMan* AIPositionMan::GetInstance() {
  static AIPositionMan s_Scorer;
  return &s_Scorer;
}

AIPositionMan::AIPositionMan() { LoadWeights(); }

void AIPositionMan::LoadWeights() {
  ParserMan* parser = ParserMan::GetInstance();
  for (uint32_t c = 0; c < AICharacters::kNumCharacters; ++c) {
    // Starting from fresh defaults means a reload keeps nothing from the previous one. The weights
    // are registered before the character's file is parsed, so that the parser knows where the
    // values go.
    m_Weights[c] = PositionWeights();
    if (!parser) continue;
    m_Weights[c].Register(*parser);
    AICharacters::ParseCharacterFile(c);
  }
}

const PositionWeights& AIPositionMan::GetWeights(uint32_t character) const {
  // An unknown character gets the default weights, which keeps the index within the array.
  return AICharacters::IsKnownCharacter(character, "AIPositionMan") ? m_Weights[character] : m_Defaults;
}

const PositionWeights& AIPositionMan::Weights() const { return GetWeights(AIVunkQueries::Character()); }

// --- Queues --------------------------------------------------------------------------------------------

void AIPositionMan::Queue::Push(int32_t value) {
  // Nothing here tests for a full ring, so kQueueSize must cover the values that can be waiting; a
  // new node pushes four into each queue.
  ring[(head + count) % kQueueSize] = value;
  ++count;
}

// count holds single values, not pairs. With head 4 and count 8, the node comes from slot 4 and
// the move from slot 5, leaving head 6 and count 6.
bool AIPositionMan::Queue::PopPair(int32_t& node, int32_t& move) {
  if (count < 1) return false;
  node = ring[head % kQueueSize];
  move = ring[(head + 1) % kQueueSize];
  head = (head + 2) % kQueueSize;
  count = count >= 2 ? count - 2 : 0;
  return true;
}

// A later queue is reached only when those before it are empty, so with walks first, the walks of
// a newly found node go ahead of jumps queued long before. Backflips come last in both orders.
// When nothing is left, both outputs are -1.
bool AIPositionMan::PopNext(uint32_t jumpsFirst, int32_t& node, int32_t& move) {
  static constexpr uint32_t kWalksFirst[3] = {0, 1, 2}, kJumpsFirst[3] = {1, 0, 2};
  const uint32_t* order = jumpsFirst ? kJumpsFirst : kWalksFirst;
  for (uint32_t i = 0; i < 3; ++i)
    if (m_Queues[order[i]].PopPair(node, move)) return true;
  node = move = -1;
  return false;
}

// --- Nodes ---------------------------------------------------------------------------------------------

void AIPositionMan::Clear() {
  m_NumNodes = 0;
  // The cached line of sight belongs to the old node 0, which is about to be replaced.
  m_StartSight.valid = false;
  for (Queue& q : m_Queues) q.Clear();
  m_CurrentNode = m_CurrentMove = -1;
  m_Stationary = 0;
}

void AIPositionMan::Reset(float x, float y) {
  // StopMove acts only while m_CurrentMove is set, and Clear unsets it, so the phantom has to be
  // stopped first. After Reset no move is running, and a StepSearch call would report the search
  // over at once.
  StopMove();
  Clear();
  AddNode(-1, -1, 0, x, y);
}

AIPositionMan::Probe AIPositionMan::ProbePosition(float x, float y) const {
  Probe p{0, -1};
  Vunk* c = AIMan::GetCurrentVunk();
  const XVector3 point{x, y, 0.0f};
  const CommonGameData* common = CommonGameData::GetInstance();
  // One radius serves every kind of hazard and is never below 12. A mine detection radius of 15
  // would therefore also make barrels and flames count from 15 away.
  const float radius = std::max({12.0f, 7.5f, common ? common->GetMineDetectionRadius() : 0.0f});
  const VunkMan* vunks = VunkMan::GetInstance();
  if (CollisionMan* collisions = CollisionMan::GetInstance()) {
    uint32_t count = 0;
    CollidableEntity** found = collisions->FindEntitiesInRadius(point, c, count, 0, radius);
    for (uint32_t i = 0; found && i < count; ++i) {
      CollidableEntity* e = found[i];
      switch (e->GetCollisionType()) {
        case CollisionRecord::kTypeVunk:
          p.flags |= kFlagVunk;
          p.nearbyVunk = vunks ? vunks->FindVunkIndex(dynamic_cast<Vunk*>(e)) : -1;
          break;
        case CollisionRecord::kTypeRound:
        case CollisionRecord::kTypeElectromagnet:
          // Ordinary rounds can share these collision types, so the cast picks out the magnets.
          if (dynamic_cast<ElectromagnetRound*>(e)) p.flags |= kFlagMagnet;
          break;
        case CollisionRecord::kTypeBarrel: p.flags |= kFlagBarrel; break;
        case CollisionRecord::kTypeMine:
          if (!IsOwnFreshMine(e)) p.flags |= kFlagMine;
          break;
        case CollisionRecord::kTypeFlame: p.flags |= kFlagFire; break;
        default: break;
      }
    }
  }
  if (const WeaponMan* weapons = WeaponMan::GetInstance())
    for (uint32_t i = 0; i < kNumSentryGuns; ++i) {
      const SentryGun* gun = weapons->GetSentryGun(i);
      // A gun counts by its sight of the place, however far off it stands, and one that sees it is
      // enough.
      if (gun && gun->IsActive() && gun->CanSee(point, c)) {
        p.flags |= kFlagSentryGun;
        break;
      }
    }
  return p;
}

// Returns false when the place is refused or the table is full. A parent is already in the table
// when its child is added, so parent indices are smaller than the child's and following them ends
// at node 0, whose parent is -1.
bool AIPositionMan::AddNode(int32_t parent, int32_t move, uint32_t pickups, float x, float y) {
  const Probe probe = ProbePosition(x, y);
  const uint32_t flags = probe.flags | pickups;
  // Node 0 is exempt, since the search needs a root even if the Vunk already stands beside a mine.
  // Barrels, magnets and other Vunks do not bar a place; they only weigh in the scoring.
  if (m_NumNodes > 0 && (flags & (kFlagMine | kFlagFire | kFlagSentryGun))) {
    if (flags & kFlagMine)
      if (Vunk* c = AIMan::GetCurrentVunk()) c->ShowThought(kThinkBewareMine);
    return false;
  }
  if (m_NumNodes >= kMaxNodes) return false;
  const int32_t id = static_cast<int32_t>(m_NumNodes);
  AIPositionNode& n = m_Nodes[m_NumNodes++];
  // Slots are reused from one search to the next, so the old outcome, blocked walks and score
  // parts have to be wiped.
  n = AIPositionNode{};
  n.x = x;
  n.y = y;
  n.parent = parent;
  n.move = move;
  n.flags = flags;
  n.nearbyVunk = probe.nearbyVunk;
  // Walks, jumps, backflips (facing left first).
  static constexpr int32_t kQueued[kNumMoves][2] = {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 5}, {2, 4}};
  // Each pair goes in node first, then move, which is the order PopPair takes them out.
  for (const auto& [queue, m] : kQueued) {
    m_Queues[queue].Push(id);
    m_Queues[queue].Push(m);
  }
  return true;
}

bool AIPositionMan::IsNearNode(float x, float y) const {
  for (uint32_t i = 0; i < m_NumNodes; ++i)
    if (Near(m_Nodes[i].x, m_Nodes[i].y, x, y)) return true;
  return false;
}

// This is the weighted part written by the latest scoring pass, not the raw risk from 0 to 1, and
// it also holds what a dying Vunk nearby added.
float AIPositionMan::GetNodeExplosionRisk(uint32_t node) const { return GetNode(node).parts[kExplosionRisk]; }

// --- The search ----------------------------------------------------------------------------------------

void AIPositionMan::StartMove(int32_t node, int32_t move) {
  m_CurrentNode = node;
  m_CurrentMove = move;
  m_Stationary = 0;
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* c = AIMan::GetCurrentVunk();
  Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  if (!phantom || !c) return;
  // The phantom, a copy of the Vunk without the collisions that set off mines and rounds,
  // stands in for it only while it moves.
  vunks->LoadPhantom(c, false);
  vunks->BeginPhantom();
  // The kind is translated here: move 2, the jump facing left, is the phantom's kind 3.
  phantom->PhantomStart(kPhantomKinds[move], GetNodePosition(static_cast<uint32_t>(node)));
  vunks->EndPhantom();
}

// Leaves m_CurrentNode and m_CurrentMove as they are; callers either clear them or start the next
// move.
void AIPositionMan::StopMove() {
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  if (phantom && m_CurrentMove >= 0) {
    phantom->ReleaseWalkButton(0);
    phantom->ReleaseWalkButton(1);
    vunks->ParkPhantom();
  }
}

void AIPositionMan::BeginSearch(float x, float y, uint32_t limit, uint32_t jumpsFirst) {
  StopMove();
  Clear();
  m_StepCount = 0;
  m_StepLimit = limit;
  AddNode(-1, -1, 0, x, y);
  int32_t node = -1, move = -1;
  if (PopNext(jumpsFirst, node, move)) StartMove(node, move);
}

bool AIPositionMan::StepSearch(uint32_t jumpsFirst) {
  // The count from before the increment is compared, so with a limit of 100 the calls numbered 0
  // to 100 may still step and the next one ends the search.
  const uint32_t before = m_StepCount++;
  if (before > m_StepLimit || m_CurrentMove < 0) {
    // A held step still has the phantom switched on, so it must be ended before the phantom is
    // parked.
    ReleaseHeldStep();
    StopMove();
    m_CurrentNode = m_CurrentMove = -1;
    return true;
  }
  // One call advances one move by one step; the next move is taken from the queues only once this
  // one is over.
  if (!CheckMove(m_CurrentNode, m_CurrentMove)) return false;
  StopMove();
  int32_t node = -1, move = -1;
  if (!PopNext(jumpsFirst, node, move) || move == -1) {
    m_CurrentNode = m_CurrentMove = -1;
    return true;
  }
  StartMove(node, move);
  return false;
}

bool AIPositionMan::StepSearch(uint32_t jumpsFirst, uint32_t steps) {
  // Steps may be held only inside this loop, where another step can follow directly. A single
  // StepSearch call closes its own BeginPhantom.
  m_HoldSteps = true;
  bool over = false;
  for (uint32_t i = 0; i < steps && !over; ++i) over = StepSearch(jumpsFirst);
  m_HoldSteps = false;
  // A step held for a next one that does not come ends as it would have.
  ReleaseHeldStep();
  return over;
}

// m_StepHeld means that a BeginPhantom is still waiting for its EndPhantom. Clearing it first lets
// this be called repeatedly with one EndPhantom per hold.
void AIPositionMan::ReleaseHeldStep() {
  if (!m_StepHeld) return;
  m_StepHeld = false;
  if (VunkMan* vunks = VunkMan::GetInstance()) vunks->EndPhantom();
}

// Decides whether the move goes on, is over, or has reached a new place. Water and damage are
// tested before movement, because either ends the move even in mid-flight. The outcome is noted on
// the node the move started from: the bad end gets no node, and the danger lies within one move of
// the start.
AIPositionMan::StepVerdict AIPositionMan::JudgeStep(int32_t s, int32_t m, const Vunk::PhantomStepResult& step,
                                                    Vunk& phantom) {
  AIPositionNode& source = m_Nodes[s];
  const bool near = Near(step.end.x, step.end.y, source.x, source.y);
  if (WaterAbove(step.end.y) || step.state == Vunk::kStateDrowning) {
    source.outcome = kOutcomeWater;
    return kMoveOver;
  }
  if (step.damage > 0) {
    source.outcome = kOutcomeFall;
    return kMoveOver;
  }
  // The comparison is exact, so the slightest movement starts the count of still steps again.
  const bool still = step.end.x == step.start.x && step.end.y == step.start.y;
  m_Stationary = still ? m_Stationary + 1 : 0;
  const bool walk = m == 0 || m == 1;
  if (walk) {
    // While the walk is still near its start, the button stays down. The third still step in a row
    // counts as blocked, and the bit for that direction is set: 1 for move 0, 2 for move 1.
    if (near) {
      if (m_Stationary <= kStillWalkSteps) return kMoveGoesOn;
      source.walkBlocked |= 1u << m;
      return kMoveOver;
    }
    // Once 6 or more away on either axis, the button is let go, and the walk then has to come to
    // rest for three still steps before its end is judged.
    phantom.ReleaseWalkButton(static_cast<uint32_t>(m));
    if (m_Stationary <= kStillWalkSteps) return kMoveGoesOn;
  } else if (m >= 2 && m < kNumMoves) {
    // The fifteenth still step in a row ends the jump or backflip. One that comes down near its
    // start has gained nothing.
    if (m_Stationary <= kSettleJumpSteps) return kMoveGoesOn;
    if (near) return kMoveOver;
  } else {
    return kMoveGoesOn;
  }
  // A place near any known node is dropped, which keeps the search from circling between the same
  // spots.
  return IsNearNode(step.end.x, step.end.y) ? kMoveOver : kMoveReachedNode;
}

// Returns true when the move is finished, whether or not it gave a node, and false while it needs
// more steps.
bool AIPositionMan::CheckMove(int32_t s, int32_t m) {
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* phantom = vunks ? vunks->GetPhantom() : nullptr;
  if (!phantom || s < 0 || static_cast<uint32_t>(s) >= m_NumNodes) {
    ReleaseHeldStep();
    return true;
  }
  Vunk::PhantomStepResult step{};
  const bool held = m_StepHeld;
  m_StepHeld = false;
  // A held step never ended its phantom turn, so beginning another would unbalance the pair.
  if (!held) vunks->BeginPhantom();
  phantom->PhantomStep(step);
  // The judging reads the step's result, the nodes and the water alone, none of which the
  // switching below changes.
  const StepVerdict verdict = JudgeStep(s, m, step, *phantom);
  // The move goes on: the next step would switch the real Vunk back on and the phantom off,
  // then the other way again. Where that leaves every record where it is now, the next step
  // goes on from here.
  if (verdict == kMoveGoesOn && m_HoldSteps) {
    const CollisionMan* collisions = CollisionMan::GetInstance();
    if (collisions && PhantomHold::PhantomAtActiveEdge(*collisions, phantom, vunks->GetMirrored())) {
      m_StepHeld = true;
      return false;
    }
  }
  // The phantom is switched off before AddNode, whose probe of the surroundings should see the
  // world with the real Vunk back in it.
  vunks->EndPhantom();
  if (verdict != kMoveReachedNode) return verdict == kMoveOver;
  // Whatever the step reports in companion is merged into the node's flags as its pickups. A
  // refused place ends the move in the same way, so the result is not looked at.
  AddNode(s, m, step.companion, step.end.x, step.end.y);
  // A full table ends the search after this move.
  if (m_NumNodes >= kMaxNodes)
    for (Queue& q : m_Queues) q.Clear();
  return true;
}

// --- Risks -----------------------------------------------------------------------------------------------

float AIPositionMan::GetSuddenDeathRisk(float y) const {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const WaterMan* water = WaterMan::GetInstance();
  if (!logic || !water || !water->IsActive()) return 0.0f;
  const float T = logic->GetRoundTime() / 1000.0f;
  // A round without a time limit (negative) never reaches sudden death.
  if (T < 0.0f) return 0.0f;
  // Each unit of height above the water counts as two more seconds. With 100 seconds left and a
  // place 25 above the water, t is 150 and the risk 0.5; from 300 upward it is 0. Places under
  // water get no deduction.
  const float t = T + std::max(0.0f, y - water->GetWaterLevel()) * 20.0f / 10.0f;
  return t < 300.0f ? 1.0f - t / 300.0f : 0.0f;
}

float AIPositionMan::SuddenDeathTerm(float y) const {
  const Vunk* c = AIMan::GetCurrentVunk();
  const float r0 = c ? GetSuddenDeathRisk(c->GetPosition().y) : 0.0f;
  const float r = GetSuddenDeathRisk(y);
  const float larger = std::max(r0, r);
  // Positive where the place is riskier than where the Vunk stands, negative where it is less so.
  // The cube keeps the term tiny until the danger is real: going from 0.5 to 0.4 gives -0.1 *
  // 0.125 = -0.0125.
  return (r - r0) * larger * larger * larger;
}

float AIPositionMan::GetExplosionRisk(float x, float y) const {
  const Shot& best = ShotMan::GetInstance()->GetBestShot();
  if (best.eWeapon == -1) return 0.0f;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Vunk* c = AIMan::GetCurrentVunk();
  const uint32_t cls = c ? c->GetClassIndex() : 0;
  const WeaponData* params =
      weapons ? weapons->GetWeaponParams(best.eWeapon, static_cast<int32_t>(cls < WeaponData::kNumClasses ? cls : 0))
              : nullptr;
  // The risk reaches twice as far as the outer damage radius and falls off evenly. For a radius of
  // 40 it ends at 80, and a place 20 from the centre gets 0.75.
  const float l = params ? 2.0f * params->Round.fOuterRadiusDamage : 0.0f;
  if (l <= 0.0f) return 0.0f;
  const XVector3 centre = BlastCentre(best);
  const float dx = x - centre.x, dy = y - centre.y, dz = centre.z;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  return d < l ? 1.0f - d / l : 0.0f;
}

float AIPositionMan::GetOverheadCover(float x, float y) const {
  float cover = 0.0f;
  // Twenty columns from x - 19 to x + 19 are sampled 2 apart. The outermost weigh 0.1 and the two
  // nearest the middle about 0.95, and lower land counts for more: at height 30 the second factor
  // is 0.4. The test on h drops land too close above the raised starting point, and also the -1
  // that means no land.
  for (int32_t i = 0; i < 20; ++i) {
    const float xi = x - 19.0f + 2.0f * static_cast<float>(i);
    const float h = DistanceToLandAbove(xi, y + 5.5f, kCoverReach);
    if (h > 5.5f) cover += (0.1f + 0.9f * (1.0f - std::fabs(x - xi) / 19.0f)) * (1.0f - h / kCoverReach);
  }
  return cover / 20.0f;
}

// --- Scoring ---------------------------------------------------------------------------------------------

void AIPositionMan::AddHazards(Tally& t, uint32_t outcome, uint32_t flags, int32_t nearbyVunk, float z) const {
  const PositionWeights& P = Weights();
  // z is the sudden death term; a caller that passes 0 leaves that part out.
  t.Add(kSuddenDeath, P.SuddenDeathRiskScore * z);
  if (outcome & kOutcomeWater) {
    t.Add(kDrowning, P.DangerOfDrowningScore);
    t.Raise(kThinkBewareWater);
  }
  if (outcome & kOutcomeFall) {
    t.Add(kFalling, P.DangerOfFallingScore);
    t.Raise(kThinkBewareCliff);
  }
  if (flags & kFlagBarrel) {
    t.Add(kBarrel, P.CloseToBarrelScore);
    t.Raise(kThinkBewareBarrel);
  }
  if (flags & kFlagMine) {
    t.Add(kMine, P.CloseToMineScore);
    t.Raise(kThinkBewareMine);
  }
  if (flags & kFlagFire) t.Add(kFlame, P.CloseToFlameScore);
  if (flags & kFlagMagnet) t.Add(kMagnet, P.CloseToMagnetScore);
  if (flags & kFlagSentryGun) t.Add(kSentryGun, P.CloseToSentryGunScore);
  if (flags & kFlagVunk) {
    const VunkMan* vunks = VunkMan::GetInstance();
    const Vunk* v = vunks && nearbyVunk >= 0 ? vunks->GetVunk(static_cast<uint32_t>(nearbyVunk)) : nullptr;
    if (v && v->IsInPlay()) {
      if (!AIVunkQueries::AreEnemies(AIMan::GetCurrentVunk(), v)) t.Add(kTeammate, P.CloseToTeammateScore);
      // A creature about to die explodes.
      if (v->GetHealth() == v->GetPendingDamage()) t.Add(kExplosionRisk, P.ExplosionRiskScore);
    }
  }
}

void AIPositionMan::AddCrates(Tally& t, uint32_t flags) const {
  const PositionWeights& P = Weights();
  if (flags & kFlagHealthCrate) {
    const Vunk* c = AIMan::GetCurrentVunk();
    const int32_t health = c ? c->GetHealth() : 100;
    // Missing health raises the crate's worth: at health 35 it gains 65 on top of the weight. At
    // 100 or more it is worth the weight alone.
    t.Add(kHealthCrate, P.HealthCrateScore + (health < 100 ? static_cast<float>(100 - health) : 0.0f));
    t.Raise(kThinkSeeCrate);
  }
  if (flags & kFlagWeaponCrate) {
    t.Add(kWeaponCrate, P.WeaponCrateScore);
    t.Raise(kThinkSeeCrate);
  }
  if (flags & kFlagUtilityCrate) {
    t.Add(kUtilityCrate, P.UtilityCrateScore);
    t.Raise(kThinkSeeCrate);
  }
}

void AIPositionMan::AddExplosionRisk(Tally& t, float x, float y) const {
  const float risk = GetExplosionRisk(x, y);
  if (risk <= 0.0f) return;
  t.Add(kExplosionRisk, risk * Weights().ExplosionRiskScore);
  t.Raise(kThinkAlert);
}

// Gives each node a fresh tally, so a pass replaces the scores and parts of the one before instead
// of adding to them. A thought is shown once for the whole pass, the highest code raised by any
// node.
template <typename Term>
void AIPositionMan::ScorePass(Term term) {
  uint32_t code = 0;
  for (uint32_t i = 0; i < m_NumNodes; ++i) {
    AIPositionNode& n = m_Nodes[i];
    Tally t;
    term(n, t);
    n.score = t.score;
    std::copy(std::begin(t.parts), std::end(t.parts), n.parts);
    code = std::max(code, t.code);
  }
  if (code > 0)
    if (Vunk* c = AIMan::GetCurrentVunk()) c->ShowThought(code);
}

void AIPositionMan::ScoreNodesForHazards() {
  ScorePass([&](const AIPositionNode& n, Tally& t) { AddHazards(t, n.outcome, n.flags, n.nearbyVunk, 0.0f); });
}

void AIPositionMan::ScoreNodesForExplosionRisk() {
  ScorePass([&](const AIPositionNode& n, Tally& t) { AddExplosionRisk(t, n.x, n.y); });
}

// Passes do not add up, so everything a retreat weighs has to be gathered in this single one.
void AIPositionMan::ScoreNodesForRetreat() {
  const float cover = Weights().OverheadCoverScore;
  ScorePass([&](const AIPositionNode& n, Tally& t) {
    AddHazards(t, n.outcome, n.flags, n.nearbyVunk, SuddenDeathTerm(n.y));
    const float c = GetOverheadCover(n.x, n.y);
    if (c > 0.0f) t.Raise(kThinkSeekCover);
    t.Add(kOverheadCover, c * cover);
    AddExplosionRisk(t, n.x, n.y);
    AddCrates(t, n.flags);
  });
}

void AIPositionMan::ScoreNodesForCrates() {
  ScorePass([&](const AIPositionNode& n, Tally& t) { AddCrates(t, n.flags); });
}

// Only a strictly higher score displaces the earlier node, so on a tie the lower index wins, and
// staying at node 0 beats an equally good place. An empty table also gives 0.
uint32_t AIPositionMan::GetBestNode() const {
  uint32_t best = 0;
  for (uint32_t i = 1; i < m_NumNodes; ++i)
    if (m_Nodes[i].score > m_Nodes[best].score) best = i;
  return best;
}

// The answer is kept while the target list's serial and the exact bits of the position stay the
// same, so rating many shots from one start tests the line of sight once.
bool AIPositionMan::IsTargetInSightOfStart(const ShotMan& shots, const XVector3& from) {
  StartSight& s = m_StartSight;
  if (!s.valid || s.targetList != shots.GetTargetListSerial() || std::memcmp(&s.x, &from.x, sizeof s.x) != 0 ||
      std::memcmp(&s.y, &from.y, sizeof s.y) != 0)
    s = StartSight{true, shots.HasLineOfSightToTarget(from.x, from.y), from.x, from.y, shots.GetTargetListSerial()};
  return s.seen;
}

// Treats vTarget as the place where the Vunk will end up. The result is added to fScore, so a
// second call on the same shot would count everything twice. Node 0 must exist, as it stands for
// the Vunk's present place.
void AIPositionMan::ScoreDestination(Shot& shot) {
  const PositionWeights& P = Weights();
  const Vunk* c = AIMan::GetCurrentVunk();
  const TeamLogic* teams = TeamLogic::GetInstance();
  const uint32_t team = c ? c->GetTeam() : 0;
  const float H = teams ? static_cast<float>(teams->GetTeamHealth(team)) : 0.0f;
  const float X = teams ? static_cast<float>(teams->GetEnemyHealth(team)) : 0.0f;
  const float dx = shot.vTarget.x, dy = shot.vTarget.y;
  Tally t;
  const Probe probe = ProbePosition(dx, dy);
  // The outcome is 0 because no test moves were played from the destination, so drowning and
  // falling do not count here.
  AddHazards(t, 0, probe.flags, probe.nearbyVunk, SuddenDeathTerm(dy));
  AddCrates(t, shot.uDestFlags);
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance(); logic && c && shot.eWeapon >= 0) {
    const int32_t ammo = logic->GetAmmo(team, static_cast<uint32_t>(shot.eWeapon));
    t.Add(kLowAmmo, P.LowAmmoPenalty * WeaponPriorityList::GetLowAmmoFactor(static_cast<uint32_t>(ammo),
                                                                             GetSuddenDeathRisk(dy), H, X));
  }
  // A target comes into view from the destination that none is in view of from where the Vunk
  // stands now (node 0). A skip go's node is its destination, so measuring from the shot's node
  // would never find a new target for a walk.
  if (const ShotMan* shots = ShotMan::GetInstance()) {
    // The start is asked first because its answer is cached; when a target is already in view
    // there, the destination's line of sight is not tested.
    if (!IsTargetInSightOfStart(*shots, GetNodePosition(0)) && shots->HasLineOfSightToTarget(dx, dy))
      t.Add(kNewVisibleTarget, P.NewVisibleTargetScore);
  }
  switch (shot.eWeapon) {
    case kWeaponArmageddon: {
      // The share of the Vunk's own side (it included) that has land over it.
      uint32_t side = 0, covered = 0;
      const VunkMan* vunks = VunkMan::GetInstance();
      for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i) {
        const Vunk* v = vunks->GetVunk(i);
        if (!v || !v->IsInPlay() || AIVunkQueries::AreEnemies(c, v)) continue;
        ++side;
        // Zero is a real distance and counts as covered; only -1 means there is no land.
        if (DistanceToLandAbove(v->GetPosition().x, v->GetPosition().y, kCoverReach) >= 0.0f) ++covered;
      }
      const float s = side ? static_cast<float>(covered) / static_cast<float>(side) : 0.0f;
      // With enemy health 200, own health 100 and two of three covered, the weight is multiplied
      // by 2 * 0.667, about 1.33. The test on H avoids dividing by zero.
      t.Add(kArmageddon, (H > 0.0f ? X / H : 0.0f) * s * P.ArmageddonScore);
      break;
    }
    case kWeaponSkipGo:
      t.Add(kOverheadCover, GetOverheadCover(dx, dy) * P.OverheadCoverScore);
      break;
    case kWeaponGirder:
      // A girder counts towards this part only when its target is exactly the shot's start.
      if (dx != shot.vStart.x || dy != shot.vStart.y) break;
      [[fallthrough]];
    case kWeaponBlowTorch:
    case kWeaponPneumaticDrill: {
      const uint32_t n = teams ? teams->GetNumVunks(team) : 0;
      // The share of health lost, measured against 100 for each member: three with 150 between
      // them give 0.5. A team with more than 100 each makes it negative.
      const float v = n ? 1.0f - H / (100.0f * static_cast<float>(n)) : 0.0f;
      t.Add(kDarksiding, v * P.DarksidingScore);
      break;
    }
    default:
      break;
  }
  shot.fScore += t.score;
}
