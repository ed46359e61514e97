/*
 * Cuts a bottom-up 32-bit picture into 128 x 128 tiles and appends them to a landscape node,
 * either as textured shaders or as 16-bit images. Each conversion goes through ConvertSize first,
 * which fills the record, and the tile loops take their bounds from that record. The two desktop
 * conversions differ only in the node type and share AppendTileShaders, while ConvertVUD has a
 * loop of its own. Nothing is rolled back on failure: the record, the node's size and the tiles
 * appended so far stay as they are.
 */
#include "Landscape/LandscapeConverter.h"

#include <cstring>

#include "Landscape/XPCBitmapLandscape.h"
#include "Landscape/XPSPBitmapImage.h"
#include "Landscape/XPSPBitmapLandscape.h"
#include "Landscape/SceneNodes.h"
#include "Landscape/XZirovBitmapLandscape.h"
#include "XBase/ZelPtr.h"
#include "XCtr/ZelArray.h"
#include "XS/XBlendModeGL.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSimpleShader.h"
#include "XS/XZBufferWriteEnable.h"

namespace {
XCTR_BEGIN_FIELD_RECORDS
const uint32_t kImageChunksOffset = XCTR_FIELD_OFFSET(XPSPBitmapLandscape, m_ImageChunks);
XCTR_END_FIELD_RECORDS

constexpr uint32_t kTileBytes = LandscapeConverter::kTileSize * LandscapeConverter::kTileSize * 4;

// The desktop forms: one textured shader per tile appended to chunks (an array field of
// target), with the two render states shared by all of them.
bool AppendTileShaders(const LandscapeConverterRecord& record, const LandscapeSourceImage& source,
                       XBitmapLandscape* target, XMField<XContainer*>& chunks) {
  // A picture narrower or lower than one tile has no tiles and succeeds here, before pixels is
  // looked at; with tiles to cut, null pixels fail.
  if (record.tileCount == 0) return true;
  if (source.pixels == nullptr) return false;
  constexpr uint32_t kTile = LandscapeConverter::kTileSize;
  // Made once, ahead of the loops, so that every tile's shader refers to the same two states; a
  // later change to either one shows on all the tiles.
  auto blend = NewSceneNode<XBlendModeGL>();
  auto depthWrite = NewSceneNode<XZBufferWriteEnable>();
  if (!blend || !depthWrite) return false;
  blend->SetSourceFactor(kBlendFactorSrcAlpha);
  blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
  depthWrite->SetEnable(false);
  const uint32_t chunksOffset = XSFieldOffset(target, &chunks);
  for (uint32_t tr = 0; tr < record.tileRows; ++tr) {
    for (uint32_t tc = 0; tc < record.tilesPerRow; ++tc) {
      auto image = NewSceneNode<XImage>();
      auto map = NewSceneNode<XOglTextureMap>();
      auto shader = NewSceneNode<XSimpleShader>();
      if (!image || !map || !shader) return false;
      image->SetWidth(kTile);
      image->SetHeight(kTile);
      image->SetMipLevels(1);
      image->SetFormat(kImageFormat_A8R8G8B8);
      // One mip level needs one stride and one offset: a row is 128 * 4 = 512 bytes and the pixels
      // start at byte 0.
      image->m_Strides.Edit(1)[0] = kTile * 4;
      image->m_Offsets.Edit(1)[0] = 0;
      uint8_t* data = image->m_Data.Edit(kTileBytes);
      for (uint32_t r = 0; r < kTile; ++r) {
        // Tile row 0 is the top of the picture; the source keeps its rows bottom-up.
        const uint32_t sourceRow = source.height - 1 - (tr * kTile + r);
        // In a picture 256 rows high, row 0 of tile row 1 reads source row 256 - 1 - 128 = 127,
        // and tile column 1 starts 128 pixels along it. The row cannot wrap below zero, as
        // tileRows counts whole tiles only.
        const uint32_t* line = source.pixels + static_cast<size_t>(sourceRow) * source.width + tc * kTile;
        std::memcpy(data + static_cast<size_t>(r) * kTile * 4, line, kTile * 4);
      }
      map->SetTexture(image);
      map->SetEnable(true);
      ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_TextureStages), map);
      ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_Attributes), blend);
      ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_Attributes), depthWrite);
      // The shader joins the node last, when its texture and states are attached, so a failed
      // creation above leaves no half-built tile in the node.
      ZelAppendMFCtr(target, chunksOffset, shader);
    }
  }
  return true;
}
}  // namespace

bool LandscapeConverter::ConvertSize(LandscapeConverterRecord& record,
                                     const LandscapeSourceImage& source,
                                     XBitmapLandscape* target) {
  if (target == nullptr) return false;
  record.width = source.width;
  record.height = source.height;
  // The divisions drop partial tiles: 300 x 200 pixels give 2 x 1 tiles. As tiles are counted from
  // the top left, the right 44 columns and the bottom 72 rows are not cut, yet the record and the
  // node keep the full 300 x 200.
  record.tilesPerRow = source.width / kTileSize;
  record.tileRows = source.height / kTileSize;
  record.tileCount = record.tilesPerRow * record.tileRows;
  target->SetWidth(source.width);
  target->SetHeight(source.height);
  return true;
}

bool LandscapeConverter::ConvertPC(LandscapeConverterRecord& record, const LandscapeSourceImage& source,
                                   XPCBitmapLandscape* target) {
  if (!ConvertSize(record, source, target)) return false;
  // ConvertSize has refused a null target by now, which is what allows its m_ImageChunks to be
  // taken here.
  return AppendTileShaders(record, source, target, target->m_ImageChunks);
}

bool LandscapeConverter::ConvertDared(LandscapeConverterRecord& record, const LandscapeSourceImage& source,
                                      XZirovBitmapLandscape* target) {
  if (!ConvertSize(record, source, target)) return false;
  return AppendTileShaders(record, source, target, target->m_ImageChunks);
}

uint16_t LandscapeConverter::ToVUDPixel(uint32_t colour) {
  const uint32_t r = (colour & 0xFF) >> 3, g = ((colour >> 8) & 0xFF) >> 3;
  const uint32_t b = ((colour >> 16) & 0xFF) >> 3, a = colour >> 24;
  // For 0xFF204080 red is 0x80 >> 3 = 16, green 0x40 >> 3 = 8 and blue 0x20 >> 3 = 4; with alpha
  // 255 setting bit 15 the result is 0x9110.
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
          // This bar is lower than the one in ToVUDPixel: a tile whose alphas all lie from 1 to
          // 200 does not count as transparent, though none of its pixels gets bit 15.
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
