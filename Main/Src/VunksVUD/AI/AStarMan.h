// The computer player's route planner (A* search over the land): one object, made on first
// use and kept for the program's run; a planned route is a stack of points that the creature
// flies or walks to, the top entry first.
// Stand-in: the command stack that the case fills, emptied when the computer player resets the
// planner at the end of its turn.
#pragma once
#include <cstdint>
#include <vector>

#include "XMath/XValueTypes.h"

class AStarMan {
 public:
  // The planner, made when it does not exist yet.
  static AStarMan* GetInstance() {
    static AStarMan planner;
    return &planner;
  }

  bool IsCommandStackEmpty() const { return m_Stack.empty(); }
  uint32_t GetCommandCount() const { return static_cast<uint32_t>(m_Stack.size()); }
  // The point of the top entry ((0, 0, 0) on an empty stack).
  XVector3 GetTopPoint() const { return m_Stack.empty() ? XVector3{0.0f, 0.0f, 0.0f} : m_Stack.back(); }
  void Pop() {
    if (!m_Stack.empty()) m_Stack.pop_back();
  }
  void Push(const XVector3& point) { m_Stack.push_back(point); }
  void Clear() { m_Stack.clear(); }
  // The planner back to no route (the end of a computer turn).
  void Reset() { Clear(); }

  // --- The route search of the shot planner (least form: no search starts) -------------------------
  // True when no search could start.
  bool BeginSearch(float fromX, float fromY, float toX, float toY) {
    (void)fromX, (void)fromY, (void)toX, (void)toY;
    return true;
  }
  // One step; true when the search is over, found then telling whether the goal was reached.
  bool SearchStep(bool* found) {
    if (found) *found = false;
    return true;
  }
  // Keeps the route of a finished, successful search; true when it was kept.
  bool KeepRoute() { return false; }

 private:
  std::vector<XVector3> m_Stack;
};
