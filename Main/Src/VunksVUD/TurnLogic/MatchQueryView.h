// The match as the set-up object's match queries see it: whether the land is closed, the turns
// a team has taken, a team's value from the turn logic's statistic totals, and the HUD's
// commentary.
#pragma once

class MatchQueryView {
 public:
  // Installs the match's answers as the set-up object's (once; again is harmless). Installed
  // at start-up and by the match's own tests.
  static void Install();
};
