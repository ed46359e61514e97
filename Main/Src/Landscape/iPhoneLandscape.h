// The concrete landscape: the picture as 128 x 128 RGBA tiles in one shared buffer, upload
// flags for the tiles that changed, the draw of the tiles, level pictures and the image side
// of the stored regions.
//
// The scene side: the "NewLandscape" custom resource's creators make an empty interior node
// (its template) and, per instance, the landscape scene group over the landscape transform.
// Create hangs the image node into that group with one six-vertex strip per tile, and binds
// DrawNode to the image node's class in the draw action of render target 0, so that the
// renderer calls the landscape back to upload and draw its tiles.
#pragma once
#include <cstdint>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"

class ILandscapeTextureUploader;
class IXBaseResourceDescriptor;
class IXDrawAction;
class IXResourceInstance;
class XActionBase;
class XContainer;
class XGroup;
class XShape;
class XTransform;
struct XMatrix4;

class iPhoneLandscape : public BaseLandscape {
 public:
  // Room of the process-wide tables: tiles in the shared buffer (the smaller device class
  // holds half) and texture names. A land may use no more tiles than both allow.
  static constexpr uint32_t kTileBufferTiles = 272;
  static constexpr uint32_t kSmallTileBufferTiles = 136;
  static constexpr uint32_t kTextureNames = 200;
  // Bytes the shared tile buffer holds at construction.
  static constexpr uint8_t kTileBufferFill = 0x10;

  // A world rectangle that can be in view; the draw skips tiles wholly outside it.
  struct ViewRect {
    float left, bottom, right, top;
  };

  iPhoneLandscape();
  ~iPhoneLandscape() override;
  // Makes and fills the tile buffer the landscapes share, once: the program calls it at start,
  // so that the update that builds the first match does not touch its 17 MB for the first
  // time. True when the buffer holds the fill and no landscape has been made since.
  static bool PrepareTileBuffer();

  bool LoadLevel(const char* file, const char* name) override;
  void FreeAll() override;
  void ClearImage() override;
  void FillImage(uint32_t colour) override;
  bool Create(int32_t width, int32_t height, bool clear) override;
  void StoreRegion(int32_t px, int32_t py, int32_t w, int32_t h) override;
  void ClearStoredFlags() override;
  void SetTileImage(uint32_t column, uint32_t row, const uint32_t* pixels) override;
  void BlitImage(int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha, int32_t w,
                 int32_t h, int32_t stride, const int32_t* clip, bool onlyEmpty, bool erase,
                 int32_t reserved) override;
  void PaintImage(int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha, int32_t w,
                  int32_t h, int32_t stride, const int32_t* clip) override;
  void BlitImageMirrored(int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha,
                         int32_t w, int32_t h, int32_t stride, const int32_t* clip,
                         bool onlyEmpty, bool erase, int32_t reserved) override;
  void ClearRect(const int32_t* rect) override;
  void CopyToVRAM() override {}
  void AllocateTiles() override;
  uint8_t GetAlpha(int32_t px, int32_t py) override {
    PayOwedTiles();
    return PixelAt(px, py)[3];
  }
  void SetImageSolid(int32_t px, int32_t py) override;
  void SetImageEmpty(int32_t px, int32_t py) override;
  void SetImageRun(int32_t px, int32_t py, uint32_t bits) override;
  void SetImageMarked(int32_t px, int32_t py, uint32_t bits, bool solid) override;
  uint32_t GetSolidRun(int32_t px, int32_t py) override;
  void SetImagePixel(int32_t px, int32_t py, uint32_t colour) override;
  void SetImageRow(int32_t px, int32_t py, const uint32_t* colours, int32_t count) override;
  void SetImageRowMasked(int32_t py, const uint8_t* land, const uint32_t* pattern, uint32_t patternMask,
                         uint32_t background, int32_t count) override;
  void GetImageRow(int32_t px, int32_t py, uint32_t* colours, int32_t count) override;
  void GetImageColumn(int32_t px, int32_t py, uint32_t* colours, int32_t count) override;
  void SetImageColumn(int32_t px, int32_t py, const uint32_t* colours, int32_t count) override;
  uint32_t GetImagePixel(int32_t px, int32_t py) override;
  void RestoreStoredRegions() override;
  void SwapStoredRegions() override;
  void GetTileAndOffset(int32_t px, int32_t py, uint32_t& tile, uint32_t& index) override;
  uint8_t GetAlphaAt(int32_t px, int32_t py) override { return GetAlpha(px, py); }

  // Stores one tile as one tile of StoreRegion does.
  void StoreTile(uint32_t tile);
  // SetTileImage done with one block copy.
  void ReplaceTile(uint32_t column, uint32_t row, const uint32_t* pixels);
  bool Recreate(int32_t width, int32_t height) { return Create(width, height, true); }
  // Loads a level picture from a path (LoadLevel builds the path from the level's file name).
  bool LoadLevelFromPath(const char* path);

  static uint32_t GetResolutionFactor(bool flag = false);
  static uint32_t GetStoredRegionBufferSize(bool flag = false);
  // The most tiles a land can have here.
  static uint32_t GetMaxTiles();

  // The draw of the image node in the render pass: uploads the tiles that changed (or have no
  // texture yet) and draws every tile that can be in view (all of them without a view). With
  // a draw action each tile's strip of the image node is drawn through it after its texture
  // is bound.
  void Draw(const ViewRect* view = nullptr, XActionBase* action = nullptr);
  void SetVisible(bool visible) { m_Visible = visible ? 1 : 0; }
  bool IsVisible() const { return m_Visible != 0; }
  int32_t GetRedrawMarker() const { return m_RedrawMarker; }

  bool IsTileUploadPending(uint32_t tile) const {
    return tile < m_UploadFlags.size() && m_UploadFlags[tile] != 0;
  }
  bool IsTileStored(uint32_t tile) const {
    return tile < m_StoredFlags.size() && m_StoredFlags[tile] != 0;
  }
  // The tile's pixels (65,536 bytes), or null.
  const uint8_t* GetTilePixels(uint32_t tile) const {
    PayOwedTiles();
    return tile < m_TileTable.size() ? m_TileTable[tile] : nullptr;
  }
  bool HasImage() const { return m_ImageNode.Get() != nullptr; }

  // The landscape the draw callback works on: the newest constructed one, or null.
  static iPhoneLandscape* GetCurrent();
  // The texture name of a tile index (0: none yet).
  static uint32_t GetTextureName(uint32_t tile);
  // The renderer the draw uses; null puts back the headless one, which names textures and
  // draws nothing.
  static void SetTextureUploader(ILandscapeTextureUploader* uploader);
  // The textures are gone with the renderer's context: every texture name is dropped and the
  // current landscape's tiles are uploaded again at its next draw.
  static void ForgetTextures();
  // The folder that holds "Levels/"; it ends with a separator or is empty (the current
  // folder).
  static void SetResourcePath(const char* path);
  static const XString& GetResourcePath();

  // --- Scene side ---------------------------------------------------------------------------
  // Half the side of the box the image node's bounds are made from: far beyond any view.
  static constexpr float kNeverCulled = 1.0e8f;
  // Vertices of a tile's strip.
  static constexpr uint32_t kStripVertices = 6;
  // "LandscapeCreate": the custom descriptor's template becomes a new, empty interior node. A
  // descriptor that is not a custom one is refused.
  static ZelResult BuildDescriptorGraph(IXBaseResourceDescriptor* descriptor);
  // "LandscapeInstance": a new group over a new transform becomes the landscape scene group
  // (a previous one let go) and the custom instance's only content. An instance that is not a
  // custom one is refused.
  static ZelResult BuildInstanceGraph(IXResourceInstance* instance);
  // The group and transform the last instance made (null before and after the landscape's
  // end).
  static XGroup* GetSceneGroup();
  static XTransform* GetSceneTransform();
  // Binds DrawNode to the image node's class in the action's dispatch table; binding it again
  // changes nothing. Without an action (headless), nothing.
  static ZelResult RegisterDrawNode(IXDrawAction* action);
  // The renderer's handler of the image node: the current landscape sets its transform,
  // applies the geometry shape's render state, and draws the tiles in the camera's view. A node
  // that is not the current landscape's image node is left alone.
  static ZelResult DrawNode(XActionBase* action, XContainer* node);
  // The level resource held since the first Create (null when "NewLandscape" could not be
  // made), and the shape whose render state comes before the tiles.
  IXResourceInstance* GetLevelResource() const { return m_LevelResource.Get(); }
  XShape* GetGeometryShape() const { return m_GeometryShape.Get(); }
  // The world rectangle of the landscape plane z = 0 that a view-and-projection matrix (row
  // vectors, landscape units) can show; false when it cannot be told (no inverse, a view edge
  // that never meets the plane), and then every tile is drawn.
  static bool ViewRectFromMatrix(const XMatrix4& viewProjection, ViewRect& out);

 protected:
  bool TileHoldsPaint(uint32_t tile) const override;
  void MarkTileRepainted(uint32_t tile) override;
  void NoteRepaintDone() override;

 private:
  uint8_t* PixelAt(int32_t px, int32_t py) const {
    return m_TileTable[static_cast<uint32_t>(py >> 7) * m_TilesPerRow +
                       static_cast<uint32_t>(px >> 7)] +
           ((static_cast<uint32_t>(py & 127) << 7) | static_cast<uint32_t>(px & 127)) * 4;
  }
  void MarkTile(int32_t px, int32_t py) {
    MarkTileIndex(static_cast<uint32_t>(py >> 7) * m_TilesPerRow + static_cast<uint32_t>(px >> 7));
  }
  // A tile written: it is uploaded again, and no longer holds what the last repaint painted.
  void MarkTileIndex(uint32_t tile) {
    m_UploadFlags[tile] = 1;
    m_PaintedTiles[tile] = 0;
  }
  void FreeTiles();
  // The tiles a land took from the shared buffer while it held it alone are owed their bytes
  // (see TileOwed) until these are first read or written, but for the rows a painter writes
  // whole from a tile's top row down, which owe nothing. Every read or write of tile bytes
  // first pays what is owed, so that each reads as if it had been written as the land took it.
  static void PayOwedTiles() {
    if (s_OwedHolder) PayOwedTilesNow();
  }
  static void PayOwedTilesNow();
  // Before count pixels of row py from px within one tile are written: a whole row of a tile
  // the land still owes, the next one down from its top, is counted as paid; anything else
  // pays what is owed first.
  void NoteTileRowWritten(int32_t px, int32_t py, int32_t count);
  static inline iPhoneLandscape* s_OwedHolder = nullptr;
  // Landscapes made and tile tables taken in the process: each may write the shared buffer
  // under another landscape's tiles, so a land's tiles hold their paint only while this count
  // stays what it was at its last repaint.
  static inline uint64_t s_TileTakings = 0;
  // What ClearImage does besides clearing the tiles' bytes.
  void ClearImageExceptTiles();
  void MarkAllTiles();
  // The blit family: draw (or erase) a cut-out picture, or recolour under it.
  enum class BlitMode { kBlit, kBlitMirrored, kPaint };
  void BlitCommon(BlitMode mode, int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha,
                  int32_t w, int32_t h, int32_t stride, const int32_t* clip, bool onlyEmpty,
                  bool erase);
  void UploadTile(uint32_t tile);
  // The scene steps of Create: the level resource, the draw binding, the image node in the
  // scene group with bounds that are never culled, and the tile strips.
  void CreateScene();
  void BuildTileGeometry();
  // FreeAll's part: the image node leaves the scene group.
  void RemoveImageNodeFromScene();
  // The destructor's part: the scene group and transform of this landscape's instance go.
  void ReleaseSceneGroup();

  int32_t m_RedrawMarker = -1;  // -1 until the first draw
  std::vector<uint8_t*> m_TileTable;
  std::vector<uint8_t> m_UploadFlags;
  // 1 where the tile holds what the last repaint from the mask painted (see TileHoldsPaint):
  // cleared by every write of the tile, set for all at the end of a repaint.
  std::vector<uint8_t> m_PaintedTiles;
  uint64_t m_PaintedTakings = 0;  // s_TileTakings at that repaint
  std::vector<uint8_t> m_StoredFlags;
  uint8_t* m_TileBuffer = nullptr;
  uint8_t m_Visible = 1;
  ZelPtr<IXResourceInstance> m_LevelResource;
  ZelPtr<XShape> m_GeometryShape;
};
