// What the physics reads of the water above it: the level of the surface while the match has a
// water manager, and where the bubbles of bodies under water go. The water manager and the
// bubble manager set these while they live; without them a body is never under water and
// gives off no bubbles.
#pragma once

namespace PhysicsWater {

// The water manager's level (world y of the surface), null without one.
inline const float* level = nullptr;
// Adds a bubble at (x, y), null without a bubble manager.
using AddBubbleFn = void (*)(float x, float y);
inline AddBubbleFn addBubble = nullptr;

}  // namespace PhysicsWater
