// One recorded change of the land, kept so that an asynchronous match can replay the changes
// of a turn on the other player's device in the same order.
#pragma once
#include <cstdint>

struct LandscapeChange {
  enum Kind : int32_t { kExplosion = 0, kGirder = 1, kBoomerangShape = 2 };

  float x = 0;     // world x
  float y = 0;     // world y
  float size = 0;  // explosion radius in world units, or the shape number
  int32_t kind = kExplosion;
};
