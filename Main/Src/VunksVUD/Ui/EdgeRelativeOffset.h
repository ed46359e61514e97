// The handle of a relative layout edge: base + fraction x abs(P(to) - P(from)) x multiplier, or,
// made as a length, the measure alone (no base, axis 2).
#pragma once
#include "VunksVUD/Ui/BaseEdge.h"

class EdgeRelativeOffset final : public BaseEdge {
 public:
  EdgeId CreateBetween(const char* name, EdgeId base, EdgeId from, EdgeId to, float fraction, float multiplier,
                       uint32_t axis, bool aspect);
  EdgeId CreateLength(const char* name, EdgeId from, EdgeId to, bool aspect, float fraction, float multiplier);
  // The live edge of that name as it stands, or else a new one made as CreateBetween makes it
  // (not aspect-scaled). No handle is kept: the edge lives while an id holds it.
  static EdgeId FindOrCreateBetween(const char* name, EdgeId base, EdgeId from, EdgeId to, float fraction,
                                    float multiplier, uint32_t axis);
  // The same with the base and the two measured edges named (an unknown name counts as none),
  // multiplier 1: how the screens lay themselves out.
  static EdgeId FindOrCreateBetweenNamed(const char* name, const char* base, const char* from, const char* to,
                                         float fraction, uint32_t axis);
  // The same with the multiplier given (0 for a slide edge that starts at its hidden end).
  static EdgeId FindOrCreateBetweenNamed(const char* name, const char* base, const char* from, const char* to,
                                         float fraction, float multiplier, uint32_t axis);
};
