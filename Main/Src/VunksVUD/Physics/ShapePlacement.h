// The match's answer to the shape operations of the set-up object: a girder fits where its
// pixels touch no land and no body that takes part in placement tests; shapes are drawn into
// the land with their change records.
//
// A shape of w x h pixels centred on world (x, y) has its top-left pixel at column
// trunc(x * PPUx) + 1 - w / 2 and row B - trunc(y * PPUy) - h / 2 (B the bottom row).
#pragma once
#include <cstdint>

#include "VunksVUD/Data/ShapeLand.h"

class BaseLandscape;

class ShapePlacement : public IShapeLand {
 public:
  // Makes the match's land and collision records the answer to the shape operations.
  static void Install();

  bool CanPlaceShape(const ImageSetImage& image, float x, float y, float* outX, float* outY) override;
  void DrawShape(const ImageSetImage& image, int32_t kind, uint32_t n, bool restore, bool testLand, float x,
                 float y) override;
};

// Whether the shape's opaque pixels (alpha, w x h, top-left at px, py) overlap the world box
// whose left edge, top and size are given; a box narrower or lower than a pixel never does.
bool ShapeOverlapsBox(const BaseLandscape& land, int32_t px, int32_t py, int32_t w, int32_t h, const uint8_t* alpha,
                      float left, float top, float width, float height);
