#include "Landscape/LandscapeConverter.h"

#include "Landscape/XPSPBitmapImage.h"
#include "Landscape/XPSPBitmapLandscape.h"
#include "XBase/ZelPtr.h"
#include "XCtr/ZelArray.h"

namespace {
XCTR_BEGIN_FIELD_RECORDS
const uint32_t kImageChunksOffset = XCTR_FIELD_OFFSET(XPSPBitmapLandscape, m_ImageChunks);
XCTR_END_FIELD_RECORDS
}  // namespace

bool LandscapeConverter::ConvertSize(LandscapeConverterRecord& record,
                                     const LandscapeSourceImage& source,
                                     XBitmapLandscape* target) {
  if (target == nullptr) return false;
  record.width = source.width;
  record.height = source.height;
  record.tilesPerRow = source.width / kTileSize;
  record.tileRows = source.height / kTileSize;
  record.tileCount = record.tilesPerRow * record.tileRows;
  target->SetWidth(source.width);
  target->SetHeight(source.height);
  return true;
}

uint16_t LandscapeConverter::ToVUDPixel(uint32_t colour) {
  const uint32_t r = (colour & 0xFF) >> 3, g = ((colour >> 8) & 0xFF) >> 3;
  const uint32_t b = ((colour >> 16) & 0xFF) >> 3, a = colour >> 24;
  return static_cast<uint16_t>(r | (g << 5) | (b << 10) | (a > 200 ? 0x8000u : 0u));
}

bool LandscapeConverter::ConvertVUD(LandscapeConverterRecord& record,
                                    const LandscapeSourceImage& source,
                                    XPSPBitmapLandscape* target) {
  if (!ConvertSize(record, source, target)) return false;
  if (source.pixels == nullptr && record.tileCount != 0) return false;
  const uint32_t width = source.width, height = source.height;
  for (uint32_t tr = 0; tr < record.tileRows; ++tr) {
    for (uint32_t tc = 0; tc < record.tilesPerRow; ++tc) {
      ZelPtr<XPSPBitmapImage> image(
          static_cast<XPSPBitmapImage*>(XPSPBitmapImage::StaticClass()->CreateInstance()));
      if (!image) return false;
      uint16_t* data = image->m_ImageData.Edit(kTileSize * kTileSize);
      bool transparent = true;
      for (uint32_t r = 0; r < kTileSize; ++r) {
        // Tile row 0 is the top of the picture; the source keeps its rows bottom-up.
        const uint32_t sourceRow = height - 1 - (tr * kTileSize + r);
        const uint32_t* line = source.pixels + static_cast<size_t>(sourceRow) * width;
        for (uint32_t c = 0; c < kTileSize; ++c) {
          const uint32_t colour = line[tc * kTileSize + c];
          if ((colour >> 24) != 0) transparent = false;
          data[SwizzleIndex(c, r)] = ToVUDPixel(colour);
        }
      }
      image->SetType(transparent ? 1 : 0);
      ZelAppendMFCtr(target, kImageChunksOffset, image.Get());
    }
  }
  return true;
}
