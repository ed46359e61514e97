/*
 * Answers whether a shape may stand at a world position, and draws shapes into the land. Both
 * operations first turn the world centre into a pixel box, then hand the shape's alpha to the
 * land. A placement is tested against the land first and then against the bodies in the collision
 * records, one by one. The land is fetched anew on each call, so nothing is kept between matches.
 */
#include "VunksVUD/Physics/ShapePlacement.h"

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/CollisionMan.h"

namespace {

int32_t Trunc(float v) { return static_cast<int32_t>(v); }

struct Placed {
  int32_t px, py, w, h;
};

Placed Place(const BaseLandscape& land, const ImageSetImage& image, float x, float y) {
  const auto w = static_cast<int32_t>(image.width);
  const auto h = static_cast<int32_t>(image.height);
  return {land.GetPixelX(x) + 1 - w / 2, land.GetPixelY(y) - h / 2, w, h};
}

}  // namespace

void ShapePlacement::Install() {
  // The object has no state and lives until the program ends, so the pointer handed over stays
  // good.
  static ShapePlacement placement;
  IShapeLand::Install(&placement);
}

bool ShapeOverlapsBox(const BaseLandscape& land, int32_t px, int32_t py, int32_t w, int32_t h, const uint8_t* alpha,
                      float left, float top, float width, float height) {
  const float wppx = land.GetWorldPerPixelX();
  const float wppy = land.GetWorldPerPixelY();
  const int32_t bottom = land.GetHeightInPixels() - 1;
  if (static_cast<float>(px) * wppx > left + width) return false;
  if (left > static_cast<float>(px + w) * wppx) return false;
  if (top - height > static_cast<float>(bottom - py) * wppy) return false;
  if (top < static_cast<float>(bottom - py - h) * wppy) return false;
  // The box's corner in the shape's own pixels. It is negative when the box starts outside the
  // shape, and is clamped to 0 because r and c index alpha.
  int32_t r0 = land.GetPixelY(top) - py;
  int32_t c0 = land.GetPixelX(left) - px;
  if (r0 < 0) r0 = 0;
  if (c0 < 0) c0 = 0;
  // Truncated to whole pixels: a width of 0.12 at 0.05 per pixel scans 2 columns, a width of 0.04
  // none.
  const int32_t rows = Trunc(height / wppy);
  const int32_t columns = Trunc(width / wppx);
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j) {
      const int32_t c = c0 + j, r = r0 + i;
      if (c < w && r < h && alpha[r * w + c] != 0) return true;
    }
  return false;
}

bool ShapePlacement::CanPlaceShape(const ImageSetImage& image, float x, float y, float* outX, float* outY) {
  const BaseLandscape* land = CollisionMan::GetLand();
  if (!land) {
    *outX = x;
    *outY = y;
    return false;
  }
  const Placed s = Place(*land, image, x, y);
  int32_t fx = s.px, fy = s.py;
  const bool touches = land->FitShape(s.px, s.py, s.w, s.h, image.alpha.get(), &fx, &fy);
  // Undoes Place: with w 10 and centre column 100, px is 100 + 1 - 5 = 96, and 96 + 5 - 1 gives
  // 100 again. The outputs are written before the answer is known, so a refused caller has a
  // position too.
  const int32_t bottom = land->GetHeightInPixels() - 1;
  *outX = static_cast<float>(fx + s.w / 2 - 1) * land->GetWorldPerPixelX();
  *outY = static_cast<float>(bottom - (fy + s.h / 2)) * land->GetWorldPerPixelY();
  if (touches) return false;
  const CollisionMan* bodies = CollisionMan::GetInstance();
  if (!bodies) return true;
  for (int32_t i = 0; i < bodies->GetRecordCount(); ++i) {
    const CollisionRecord* r = bodies->GetRecord(i);
    if (!r || !r->IsEnabled()) continue;
    const CollidableEntity* owner = bodies->GetEntityBySlot(*r);
    // A record without an owner still blocks; one whose owner is paused does not.
    if (owner && owner->IsPaused()) continue;
    // A circle is tested as the square around it.
    float half = r->radius;
    float top = r->worldPos.y + half;
    float height = 2.0f * half;
    if (r->IsBox()) {
      half = r->halfWidth;
      top = r->worldPos.y + r->halfHeight;
      height = 2.0f * r->halfHeight;
    }
    if (r->type == CollisionRecord::kTypeVunk) {  // creatures keep their heads clear
      // Both grow, so the bottom stays: radius 0.5 at height 10 spans 9.5 to 10.5, then 9.5 to 12.
      height += 1.5f;
      top += 1.5f;
    }
    if (2.0f * half > 0.0f &&
        ShapeOverlapsBox(*land, s.px, s.py, s.w, s.h, image.alpha.get(), r->worldPos.x - half, top, 2.0f * half, height))
      return false;
  }
  return true;
}

void ShapePlacement::DrawShape(const ImageSetImage& image, int32_t kind, uint32_t n, bool restore, bool testLand,
                               float x, float y) {
  BaseLandscape* land = CollisionMan::GetLand();
  if (!land) return;
  const Placed s = Place(*land, image, x, y);
  const int32_t clip[4] = {0, 0, land->GetWidthInPixels(), land->GetHeightInPixels()};
  const uint8_t* rgb = image.rgb ? image.rgb.get() : image.alpha.get();
  if (restore) {
    land->RecordLandscapeChange(kind, x, y, static_cast<float>(n));
    land->PaintImage(s.px, s.py, rgb, image.alpha.get(), s.w, s.h, s.w, clip);
    return;
  }
  // Tested before the change is recorded, so a refused shape leaves neither record nor pixels.
  if (testLand && land->ShapeTouchesLand(s.px, s.py, s.w, s.h, image.alpha.get())) return;
  land->RecordLandscapeChange(kind, x, y, static_cast<float>(n));
  // Called ahead of the blit, while the land does not yet hold the shape.
  land->StoreRegion(s.px, s.py, s.w, s.h);
  land->BlitImage(s.px, s.py, rgb, image.alpha.get(), s.w, s.h, s.w, clip, true, false, 0);
}
