// The draw action's handlers of sprite sets and particle sets: quads built in the draw
// action's stream buffer (texture coordinates in 16-bit fixed point with 11 fraction bits,
// multi-page glyph positions with 8) and drawn with one draw call per batch. A set that needs
// more than the buffer holds is drawn in as many batches as it needs.
#pragma once
#include <cstdint>

#include "XCtr/IXAction.h"

namespace XOglDrawSprites {

ZelResult OnSpriteSet(XActionBase* action, XContainer* object);
ZelResult OnPlaneAlignedSpriteSet(XActionBase* action, XContainer* object);
ZelResult OnBillboardSpriteSet(XActionBase* action, XContainer* object);
ZelResult OnMultiPageSpriteSet(XActionBase* action, XContainer* object);
ZelResult OnParticleSet(XActionBase* action, XContainer* object);

// The rotation step of an angle: 256 steps per turn, taken modulo 256.
uint32_t RotationStep(float radians);
// The 256-entry sine table (entry k is sin(2 pi k / 256)).
float SineStep(uint32_t step);

}  // namespace XOglDrawSprites
