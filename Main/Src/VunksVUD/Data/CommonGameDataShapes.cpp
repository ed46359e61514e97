// The girder and boomerang shapes of the set-up object: their image sets and the operations
// that place and draw them, which the match's land answers (IShapeLand).
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/ShapeLand.h"
#include "XBase/XLog.h"

namespace {

// Image n of a set, or null (logged) when the set lacks it or loaded only part-way.
const ImageSetImage* ShapeImage(const ImageSet& set, uint32_t n, const char* what) {
  const ImageSetImage* image = set.GetImage(n);
  if (!image)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CommonGameData: no %s shape %u (%u loaded%s)\n", what, n,
                static_cast<uint32_t>(set.images.size()), set.complete ? "" : ", incomplete");
  return image;
}

}  // namespace

bool CommonGameData::LoadShapeSet(const char* path, ImageSet& set) {
  if (!LoadImageSet(path, set)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "CommonGameData: the shapes of %s could not be loaded\n", path);
    return false;
  }
  return true;
}

void CommonGameData::LoadGirderShapes() {
  if (m_GirderShapes.IsEmpty()) LoadShapeSet(kGirderShapeFile, m_GirderShapes);
}

void CommonGameData::LoadBoomerangShapes() {
  if (m_BoomerangShapes.IsEmpty()) LoadShapeSet(kBoomerangShapeFile, m_BoomerangShapes);
}

bool CommonGameData::CanPlaceGirder(uint32_t n, float* outX, float* outY, float x, float y) const {
  if (outX) *outX = x;
  if (outY) *outY = y;
  const ImageSetImage* image = ShapeImage(m_GirderShapes, n, "girder");
  IShapeLand* land = IShapeLand::Get();
  if (!image || !land) return false;
  float fx = x, fy = y;
  const bool fits = land->CanPlaceShape(*image, x, y, &fx, &fy);
  if (outX) *outX = fx;
  if (outY) *outY = fy;
  return fits;
}

void CommonGameData::DrawGirder(uint32_t n, bool restore, float x, float y) const {
  const ImageSetImage* image = ShapeImage(m_GirderShapes, n, "girder");
  if (IShapeLand* land = IShapeLand::Get(); image && land)
    land->DrawShape(*image, IShapeLand::kKindGirder, n, restore, !restore, x, y);
}

void CommonGameData::DrawBoomerangShape(uint32_t n, bool restore, float x, float y) const {
  const ImageSetImage* image = ShapeImage(m_BoomerangShapes, n, "boomerang");
  if (IShapeLand* land = IShapeLand::Get(); image && land)
    land->DrawShape(*image, IShapeLand::kKindBoomerang, n, restore, false, x, y);
}
