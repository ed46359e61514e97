// The shake of the whole level that the earthquake round and the earthquake card ask for:
// resting creatures are thrown up in random directions, and resting crates, barrels and
// mines are knocked loose. Every direction is drawn from the game-state generator in a fixed
// order, so every peer shakes the same bodies the same way.
#pragma once

class Earthquake {
 public:
  // Throws bodies with impulses of length strength, each within 90 degrees of straight up.
  static void Shake(float strength);
};
