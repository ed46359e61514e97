// The computer player's route planners (the A* flight search and the rope planner) behind one
// interface: a search begins, runs one bounded step per call until a step reports it over,
// and the route of a successful search may then be kept for the real move.
#pragma once

class AIPathPlanner {
 public:
  // Starts a search from (fromX, fromY) to (toX, toY); true when no search could start.
  virtual bool BeginSearch(float fromX, float fromY, float toX, float toY) = 0;
  // One step; true when the search is over, and then *found tells whether it reached its end.
  virtual bool SearchStep(bool* found) = 0;
  // Keeps the route of the finished search for the real move; true when it was kept.
  virtual bool KeepRoute() = 0;

 protected:
  // Planners are never destroyed through the interface.
  ~AIPathPlanner() = default;
};
