// The computer player's position scorer: finds up to 16 standing positions (nodes) the Vunk can
// reach this turn by letting the phantom Vunk try walks, jumps and backflips from every node
// found so far (three first-in-first-out queues of node and move), records how each node was
// reached, what is near it and how risky the moves from it are, and scores the nodes for
// hazards, crates, a retreat and the blast of the planned shot, and the destinations of the
// shot planner's relocation moves. Holds the position weights of the six characters. One
// object, made on first use and kept for the program's run; it keeps nothing in snapshots.
#pragma once
#include <cstdint>

#include "VunksVUD/AI/AICharacters.h"
#include "VunksVUD/AI/PositionWeights.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "XMath/XValueTypes.h"

struct Shot;
class ShotMan;

// One candidate position.
struct AIPositionNode {
  float x, y;           // where the Vunk stands at rest
  int32_t parent;       // node it was reached from; -1 for the root
  int32_t move;         // move that reached it (0-5); -1 for the root
  uint32_t outcome;     // 1: a move tried from here ended in water; 2: one caused fall damage
  uint32_t flags;       // pick-up and proximity bits (AIPositionMan::kFlag...)
  int32_t nearbyVunk;   // index of the creature seen nearby; -1 none
  uint32_t walkBlocked;  // bit 0: walking left does not move the Vunk; bit 1: walking right
  float score;          // of the last scoring pass
  float parts[PositionWeights::kNumKeys];  // its terms, one per position weight
};

class AIPositionMan {
 public:
  static constexpr uint32_t kMaxNodes = 16;
  static constexpr uint32_t kQueueSize = 256;
  // Node flags.
  static constexpr uint32_t kFlagHealthCrate = 0x1, kFlagWeaponCrate = 0x2, kFlagUtilityCrate = 0x4,
                            kFlagMine = 0x8, kFlagBarrel = 0x10, kFlagVunk = 0x20, kFlagFire = 0x40,
                            kFlagMagnet = 0x80, kFlagSentryGun = 0x100;
  // Outcomes of the moves tried from a node.
  static constexpr uint32_t kOutcomeWater = 1, kOutcomeFall = 2;
  // Moves: 0 walk left, 1 walk right, 2 jump left, 3 jump right, 4 backflip facing right,
  // 5 backflip facing left.
  static constexpr int32_t kNumMoves = 6;
  // Think-bubble codes the scoring raises.
  static constexpr uint32_t kThinkBewareCliff = 1, kThinkBewareWater = 2, kThinkBewareMine = 3,
                            kThinkBewareBarrel = 4, kThinkSeeCrate = 5, kThinkSeekCover = 7, kThinkAlert = 15;

  static AIPositionMan* GetInstance();

  // For characters 0 to 5 in order: the position defaults, the 18 keys registered, the
  // character's file parsed.
  void LoadWeights();
  // The weights of a character; one above 5 gets the defaults (logged).
  const PositionWeights& GetWeights(uint32_t character) const;

  // --- The search -----------------------------------------------------------------------------------
  // Nodes and queues cleared, the root node at (x, y).
  void Reset(float x, float y);
  // A new search from (x, y) that ends once more than limit steps were taken; jumpsFirst takes
  // the jumps' queue before the walks'. The first move is started.
  void BeginSearch(float x, float y, uint32_t limit, uint32_t jumpsFirst);
  // One phantom step of the search; true when the search has ended.
  bool StepSearch(uint32_t jumpsFirst);
  // Up to steps steps of the search, stopping once it has ended (true). Between the steps the
  // phantom may stay switched on where switching it off and on again would change nothing.
  bool StepSearch(uint32_t jumpsFirst, uint32_t steps);
  // Probes (x, y) and appends a node reached from parent by move with the pick-up bits; a node
  // other than the root next to a mine, fire or in a sentry gun's line of fire is refused
  // (false), the mine shown in the Vunk's think bubble.
  bool AddNode(int32_t parent, int32_t move, uint32_t pickups, float x, float y);

  // --- Scoring passes: every node's score and parts set anew; the raised think code shown ---------
  void ScoreNodesForHazards();
  void ScoreNodesForExplosionRisk();
  void ScoreNodesForRetreat();
  void ScoreNodesForCrates();
  // The first node with the highest score.
  uint32_t GetBestNode() const;
  // Adds the position score of a relocation shot's destination to its score.
  void ScoreDestination(Shot& shot);
  // Forgets whether a target is in sight from node 0 (see m_StartSight): the computer player
  // does so at the start of each of its updates, since the land may have changed in between.
  void ForgetStartSight() { m_StartSight.valid = false; }

  // --- Queries ---------------------------------------------------------------------------------------
  uint32_t GetNumNodes() const { return m_NumNodes; }
  // Node 0 for an id outside the nodes.
  const AIPositionNode& GetNode(uint32_t node) const { return m_Nodes[node < m_NumNodes ? node : 0]; }
  XVector3 GetNodePosition(uint32_t node) const { return XVector3{GetNode(node).x, GetNode(node).y, 0.0f}; }
  int32_t GetNodeParent(uint32_t node) const { return node < m_NumNodes ? m_Nodes[node].parent : -1; }
  int32_t GetNodeMove(uint32_t node) const { return node < m_NumNodes ? m_Nodes[node].move : -1; }
  uint32_t GetNodeFlags(uint32_t node) const { return node < m_NumNodes ? m_Nodes[node].flags : 0; }
  // The explosion-risk term of a node's score.
  float GetNodeExplosionRisk(uint32_t node) const;
  // Some node lies strictly within 6 of (x, y) on both axes.
  bool IsNearNode(float x, float y) const;
  // The risk (0-1) of standing at a height when sudden death's water rises.
  float GetSuddenDeathRisk(float y) const;
  // How near (0-1) a point lies to where the planned best shot ends, within twice its blast.
  float GetExplosionRisk(float x, float y) const;
  // The land over a point, 0 (open sky) to 1.
  float GetOverheadCover(float x, float y) const;
  uint32_t GetStepCount() const { return m_StepCount; }
  int32_t GetNodeNearbyVunk(uint32_t node) const { return node < m_NumNodes ? m_Nodes[node].nearbyVunk : -1; }
  uint32_t GetNodeWalkBlocked(uint32_t node) const { return node < m_NumNodes ? m_Nodes[node].walkBlocked : 0; }

 private:
  AIPositionMan();

  struct Queue {
    int32_t ring[kQueueSize];
    uint32_t head, count;
    void Clear() { head = count = 0; }
    void Push(int32_t value);
    bool PopPair(int32_t& node, int32_t& move);
  };
  struct Probe {
    uint32_t flags;
    int32_t nearbyVunk;
  };
  // The score under construction: its terms and the think code raised.
  struct Tally {
    float score = 0.0f;
    float parts[PositionWeights::kNumKeys] = {};
    uint32_t code = 0;
    void Add(uint32_t part, float term) {
      score += term;
      parts[part] += term;
    }
    void Raise(uint32_t to) {
      if (code < to) code = to;
    }
  };

  // Whether a target is in sight from node 0, standing at from (see m_StartSight).
  struct StartSight {
    bool valid = false;
    bool seen = false;
    float x = 0.0f, y = 0.0f;
    uint32_t targetList = 0;
  };
  bool IsTargetInSightOfStart(const ShotMan& shots, const XVector3& from);

  void Clear();
  Probe ProbePosition(float x, float y) const;
  bool PopNext(uint32_t jumpsFirst, int32_t& node, int32_t& move);
  void StartMove(int32_t node, int32_t move);
  void StopMove();
  // One phantom step of move m from node s; true when the move is finished.
  bool CheckMove(int32_t s, int32_t m);
  // What a phantom step of move m from node s comes to.
  enum StepVerdict { kMoveGoesOn, kMoveOver, kMoveReachedNode };
  StepVerdict JudgeStep(int32_t s, int32_t m, const Vunk::PhantomStepResult& step, Vunk& phantom);
  // Ends a step held on for the next one: the real Vunk switched back on, the phantom off.
  void ReleaseHeldStep();
  void AddHazards(Tally& t, uint32_t outcome, uint32_t flags, int32_t nearbyVunk, float z) const;
  void AddCrates(Tally& t, uint32_t flags) const;
  void AddExplosionRisk(Tally& t, float x, float y) const;
  // The sudden-death argument of a move from the Vunk's height to y.
  float SuddenDeathTerm(float y) const;
  // Runs a pass: term for every node, then the raised code shown.
  template <typename Term>
  void ScorePass(Term term);
  const PositionWeights& Weights() const;

  uint32_t m_NumNodes = 0;
  AIPositionNode m_Nodes[kMaxNodes] = {};
  Queue m_Queues[3] = {};  // walks, jumps, backflips
  int32_t m_CurrentNode = -1;
  int32_t m_CurrentMove = -1;
  uint32_t m_StepCount = 0;
  uint32_t m_StepLimit = 0;
  uint32_t m_Stationary = 0;
  // Set while StepSearch takes several steps; m_StepHeld while the phantom is left switched on.
  bool m_HoldSteps = false;
  bool m_StepHeld = false;
  // Every destination scored asks whether a target is in sight from node 0: the answer is kept
  // for node 0's place and the target list it was found for, until the nodes are cleared or
  // the computer player's update ends (its tests and searches change no land).
  StartSight m_StartSight;
  PositionWeights m_Weights[AICharacters::kNumCharacters];
  PositionWeights m_Defaults;
};
