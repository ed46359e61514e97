// Feeds arbitrary bytes to the level picture reader as a level file would arrive. It must
// refuse them with a reason, or give a picture of whole tiles that fits the land with exactly
// four bytes per pixel.
#include <cstdint>
#include <cstdlib>

#include "Landscape/LevelPicture.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
// The land's room: 200 tiles.
constexpr uint32_t kMaxTiles = 200;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > LevelPicture::kMaxFileBytes) return 0;
  LevelPicture picture;
  XString error;
  if (!picture.Decode(data, size, kMaxTiles, error)) {
    Check(!error.IsEmpty());
    Check(picture.GetPixels().empty());
    return 0;
  }
  const uint32_t w = picture.GetWidth(), h = picture.GetHeight();
  Check(w > 0 && h > 0 && w % LevelPicture::kTileSize == 0 && h % LevelPicture::kTileSize == 0);
  Check((w / LevelPicture::kTileSize) * (h / LevelPicture::kTileSize) <= kMaxTiles);
  Check(picture.GetPixels().size() == static_cast<size_t>(w) * h * 4);
  return 0;
}
