// The computer player's jet-pack route search: an A* search over the land's collision chunks
// (32 x 16 pixels), from the Vunk to a destination, through chunks that hold no land and lie
// above the water, with the strip of chunks just above the land's top edge as row -1. The cost
// of a route is its number of changes of direction; the estimate is the Manhattan distance in
// chunks. One node is expanded per step, so callers spread a search over ticks. A kept route
// is a stack of node indices, the start on top, that the Vunk's jet-pack flight pops point by
// point. One object, made on first use and kept for the program's run.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/AI/AICommandStack.h"
#include "VunksVUD/AI/AIPathPlanner.h"
#include "XMath/XValueTypes.h"

class BaseLandscape;

// The open list: a binary min-heap of 256 {key, value} entries, keys compared unsigned. A new
// entry rises above parents of an equal key; popping sends ties to the right child.
class AStarHeap {
 public:
  static constexpr uint32_t kCapacity = 256;
  struct Entry {
    uint32_t key;
    uint32_t value;
  };

  // Dropped when the heap is full.
  void Push(uint32_t value, uint32_t key);
  // The value of the smallest key, -1 when empty.
  int32_t PopMin();
  // The first entry holding value gets key and rises; nothing happens when none holds it.
  void DecreaseKey(uint32_t value, uint32_t key);
  bool IsEmpty() const { return m_Count == 0; }
  void Clear();
  uint32_t GetCount() const { return m_Count; }
  const Entry& GetEntry(uint32_t i) const { return m_Entries[i < kCapacity ? i : 0]; }

 private:
  void SiftUp(uint32_t i);
  Entry m_Entries[kCapacity] = {};
  uint32_t m_Count = 0;
};

struct AStarNode {
  enum : uint32_t { kNew = 0, kOpen = 1, kClosed = 2 };
  uint32_t state;
  int32_t parent;     // node index, -1 none
  uint32_t cost;      // changes of direction from the start
  uint32_t estimate;  // Manhattan distance in chunks to the goal
};

class AStarMan : public AIPathPlanner {
 public:
  // Routes of fewer or more nodes than these are not kept for a flight.
  static constexpr uint32_t kMinRouteNodes = 6, kMaxRouteNodes = 40;

  // The planner, made when it does not exist yet.
  static AStarMan* GetInstance();

  AStarMan();
  ~AStarMan();
  AStarMan(const AStarMan&) = delete;
  AStarMan& operator=(const AStarMan&) = delete;

  // The search runs on the match's land (LandscapeMan); it always starts (false), and without a
  // land its first step reports no route.
  bool BeginSearch(float fromX, float fromY, float toX, float toY) override;
  bool SearchStep(bool* found) override;
  bool KeepRoute() override;

  // The goal node's position is the goal point; every other node's its chunk centre (row -1
  // half a chunk above the land's top edge).
  void GetNodePosition(uint32_t node, float* x, float* y) const;
  // Every node and the open list zeroed, no goal, no kept route (the end of a computer turn).
  void Reset();

  // The kept route, the next node on top; the flight pops it point by point.
  bool IsCommandStackEmpty() const { return m_Path.IsEmpty(); }
  uint32_t GetCommandCount() const { return static_cast<uint32_t>(m_Path.Count()); }
  // The position of the top node ((0, 0, 0) on an empty route).
  XVector3 GetTopPoint() const;
  void Pop() { m_Path.Pop(1); }
  AICommandStack& GetPath() { return m_Path; }

  // --- What a search left (diagnostics and tests) ---------------------------------------------
  uint32_t GetColumns() const { return m_Columns; }
  uint32_t GetRows() const { return m_Rows; }
  uint32_t GetGridNodeCount() const { return m_GridCount; }
  // The nodes of the last search's land: W x H, then W of row -1.
  uint32_t GetNodeCount() const { return m_GridCount + m_Columns; }
  uint32_t GetGoal() const { return m_Goal; }
  const AStarNode* GetNode(uint32_t node) const { return node < GetNodeCount() ? &m_Nodes[node] : nullptr; }
  const AStarHeap& GetOpenList() const { return m_Open; }
  // Node index of column c (0..W-1) and row r (-1..H-1).
  uint32_t NodeIndex(int32_t c, int32_t r) const;

 private:
  void ColumnRow(uint32_t node, int32_t& c, int32_t& r) const;
  void Relax(uint32_t from, int32_t c, int32_t r);

  // The land's chunk grid: W columns, H rows, G = W x H grid nodes, then W nodes of row -1.
  uint32_t m_Columns = 0, m_Rows = 0, m_GridCount = 0;
  float m_WorldPerPixelX = 0.0f, m_WorldPerPixelY = 0.0f;
  int32_t m_BottomPixel = 0;
  const BaseLandscape* m_Land = nullptr;
  std::vector<AStarNode> m_Nodes;
  AStarHeap m_Open;
  uint32_t m_Goal = 0;
  int32_t m_GoalColumn = 0, m_GoalRow = 0;
  float m_GoalX = 0.0f, m_GoalY = 0.0f;
  AICommandStack m_Path;
};
