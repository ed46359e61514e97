// The land side of the girder and boomerang shapes: the set-up object keeps the shape images,
// the match's land and bodies decide where a shape fits and take it in. The match installs
// its answer; without one no shape fits and nothing is drawn.
#pragma once
#include <cstdint>

struct ImageSetImage;

class IShapeLand {
 public:
  // Kinds of a shape's landscape-change record.
  static constexpr int32_t kKindGirder = 1;
  static constexpr int32_t kKindBoomerang = 2;

  virtual ~IShapeLand() = default;
  // Whether the image, centred on world (x, y), fits: clear of land and of the bodies that
  // take part in placement tests. The centre of the fitting position (moved inside the land)
  // is written in every case.
  virtual bool CanPlaceShape(const ImageSetImage& image, float x, float y, float* outX, float* outY) = 0;
  // Draws image n of its set into the land at (x, y) and records the change (kind, x, y, n).
  // restore: the mask holds the shape already, only its colours are painted back. testLand:
  // nothing at all when the shape touches land.
  virtual void DrawShape(const ImageSetImage& image, int32_t kind, uint32_t n, bool restore, bool testLand, float x,
                         float y) = 0;

  static void Install(IShapeLand* land) { s_Installed = land; }
  static IShapeLand* Get() { return s_Installed; }

 private:
  static inline IShapeLand* s_Installed = nullptr;
};
