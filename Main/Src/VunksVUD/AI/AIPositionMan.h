// The computer player's position scorer: searches the standing positions the Vunk can reach
// (nodes, each with the move that reaches it from its parent), scores them for crates,
// hazards, retreat and explosion risk, and holds the position weights of the six characters.
// One object, made on first use and kept for the program's run.
// Stand-in: the character weights and their loader are whole; the search is scripted (a test
// sets the nodes a search finds, how many steps it takes, the best node and the risks) and
// its calls are counted.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/AI/AICharacters.h"
#include "VunksVUD/AI/PositionWeights.h"
#include "XMath/XValueTypes.h"

struct Shot;

class AIPositionMan {
 public:
  // The moves that reach a node (those above 5 start a route and are not walked).
  static constexpr uint32_t kMoveStart = 6;

  static AIPositionMan* GetInstance();

  // For characters 0 to 5 in order: the position defaults, the 18 keys registered, the
  // character's file parsed.
  void LoadWeights();
  // The weights of a character; one above 5 gets the defaults (logged).
  const PositionWeights& GetWeights(uint32_t character) const;

  // --- The calls of the computer player ---------------------------------------------------------------
  // The single node 0 at (x, y).
  void Reset(float x, float y);
  void BeginSearch(float x, float y, uint32_t limit, uint32_t mode);
  // One search step; true when the search is over.
  bool StepSearch(uint32_t mode);
  void ScoreNodesForHazards() { ++m_Counts.hazards; }
  void ScoreNodesForRetreat() { ++m_Counts.retreats; }
  void ScoreNodesForExplosionRisk() { ++m_Counts.explosionRisks; }
  void ScoreNodesForCrates() { ++m_Counts.crates; }
  // The first node with the highest score.
  uint32_t GetBestNode() const { return m_Script.bestNode < m_Nodes.size() ? m_Script.bestNode : 0; }
  // Node 0 for an id outside the nodes.
  XVector3 GetNodePosition(uint32_t node) const;
  int32_t GetNodeParent(uint32_t node) const;
  uint32_t GetNodeMove(uint32_t node) const;
  // The explosion-risk term of a node's score.
  float GetNodeExplosionRisk(uint32_t node) const { return node == 0 ? m_Script.explosionRisk0 : 0.0f; }
  // The sudden-death risk (0..1) at a height.
  float GetSuddenDeathRisk(float y) const {
    (void)y;
    return m_Script.suddenDeathRisk;
  }

  // --- Used by the shot planner (least forms: the nodes' recorded values, and a destination that
  // adds nothing) ------------------------------------------------------------------------------
  uint32_t GetNumNodes() const { return static_cast<uint32_t>(m_Nodes.size()); }
  uint32_t GetNodeFlags(uint32_t node) const { return node < m_Nodes.size() ? m_Nodes[node].flags : 0; }
  int32_t GetNodeNearbyVunk(uint32_t node) const { return node < m_Nodes.size() ? m_Nodes[node].nearbyVunk : -1; }
  uint32_t GetNodeWalkBlocked(uint32_t node) const { return node < m_Nodes.size() ? m_Nodes[node].walkBlocked : 0; }
  // Adds the destination's position score to the shot's score.
  void ScoreDestination(Shot& shot) const { (void)shot; }

  // --- The script ------------------------------------------------------------------------------------
  struct Node {
    float x, y;
    int32_t parent;
    uint32_t move;
    uint32_t flags = 0;        // proximity and pick-up bits
    int32_t nearbyVunk = -1;   // index of the creature seen nearby
    uint32_t walkBlocked = 0;  // bit 0 left, bit 1 right
  };
  struct Script {
    std::vector<Node> nodes;  // found by a search after node 0
    uint32_t searchSteps = 1;
    uint32_t bestNode = 0;
    float explosionRisk0 = 0.0f;
    float suddenDeathRisk = 0.0f;
  };
  struct Search {
    uint32_t limit, mode;
  };
  struct Counts {
    uint32_t resets = 0, steps = 0, hazards = 0, retreats = 0, explosionRisks = 0, crates = 0;
  };
  void SetScript(const Script& script) { m_Script = script; }
  Script& GetScript() { return m_Script; }
  const Counts& GetCounts() const { return m_Counts; }
  const std::vector<Search>& GetSearches() const { return m_Searches; }
  void ResetScript();

 private:
  AIPositionMan();

  PositionWeights m_Weights[AICharacters::kNumCharacters];
  PositionWeights m_Defaults;
  std::vector<Node> m_Nodes;
  Script m_Script;
  Counts m_Counts;
  std::vector<Search> m_Searches;
  uint32_t m_StepsLeft = 0;
};
