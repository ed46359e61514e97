// The destructible land of a match: a one-bit collision mask in chunks of 32 x 16 pixels with
// a state per chunk, the world/pixel conversions, every query on the land, and the cutting,
// change records and mask snapshots. The picture itself is kept by the concrete landscape.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "Landscape/LandscapeChange.h"
#include "Landscape/XPCBitmapLandscape.h"
#include "XBase/ZelPtr.h"
#include "XBase/XString.h"
#include "XMath/XValueTypes.h"

class BaseLandscape {
 public:
  // Chunk states. Readers treat 0 as no land, 1 as land and anything else by the bit.
  enum ChunkState : int32_t {
    ChunkEmpty = 0,
    ChunkFull = 1,
    ChunkMixed = 2,
    ChunkRebuild = 3,  // the image changed; the bits wait for a rebuild from image alpha
    ChunkRecount = 4,  // bits were changed directly; the state waits for a recount
  };
  enum Flags : int32_t { LandIndestructible = 1, LandClosed = 2 };

  static constexpr int32_t kChunkWidth = 32;
  static constexpr int32_t kChunkHeight = 16;
  static constexpr uint32_t kChunkBytes = 64;  // 16 words of 32 bits
  static constexpr int32_t kTileSize = 128;
  static constexpr uint32_t kTileBytes = kTileSize * kTileSize * 4;
  // An image pixel is land from this alpha on (200 is air).
  static constexpr uint32_t kSolidAlpha = 0xC9;
  // World units per pixel at program start and as the landscape manager sets it.
  static constexpr float kStartScale = 0.0489f / 2.0f;
  static constexpr float kMatchScale = 0.48f / 2.0f;
  // Stored-region buffer sizes; the table holds (size >> 14) + 1 records.
  static constexpr uint32_t kStoredRegionBufferSize = 0x440000;
  static constexpr uint32_t kSmallStoredRegionBufferSize = 0x220000;
  // Steps GetSurfaceNormal walks to find the surface.
  static constexpr int32_t kNormalSearchSteps = 30;

  // A kept copy of one image tile, taken before scorch marks are drawn over it.
  struct StoredRegion {
    int32_t tile = -1;  // -1: free record
    std::unique_ptr<uint8_t[]> copy;
  };

  BaseLandscape();
  virtual ~BaseLandscape();
  BaseLandscape(const BaseLandscape&) = delete;
  BaseLandscape& operator=(const BaseLandscape&) = delete;

  // --- Image operations, supplied by the concrete landscape -------------------------------
  virtual bool LoadLevel(const char* file, const char* name) = 0;
  virtual void FreeAll() = 0;
  virtual void ClearImage() = 0;
  virtual void FillImage(uint32_t colour) = 0;
  // False (and nothing changed) when the size cannot be held.
  virtual bool Create(int32_t width, int32_t height, bool clear) = 0;
  virtual void StoreRegion(int32_t px, int32_t py, int32_t w, int32_t h) = 0;
  virtual void ClearStoredFlags() = 0;
  virtual void SetTileImage(uint32_t column, uint32_t row, const uint32_t* pixels);
  // rgb: 3 bytes per source pixel, alpha: 1; both stride pixels per row. clip: x0, y0, x1, y1
  // or null for the whole image. reserved is ignored.
  virtual void BlitImage(int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha,
                         int32_t w, int32_t h, int32_t stride, const int32_t* clip,
                         bool onlyEmpty, bool erase, int32_t reserved) = 0;
  virtual void PaintImage(int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha,
                          int32_t w, int32_t h, int32_t stride, const int32_t* clip) = 0;
  virtual void BlitImageMirrored(int32_t x, int32_t y, const uint8_t* rgb,
                                 const uint8_t* alpha, int32_t w, int32_t h, int32_t stride,
                                 const int32_t* clip, bool onlyEmpty, bool erase,
                                 int32_t reserved) = 0;
  // rect: x0, y0, x1, y1.
  virtual void ClearRect(const int32_t* rect) = 0;
  virtual void CopyToVRAM() = 0;
  virtual void AllocateTiles() = 0;
  // Pixel accessors without bounds checks: callers pass pixels inside the image.
  virtual uint8_t GetAlpha(int32_t px, int32_t py) = 0;
  virtual void SetImageSolid(int32_t px, int32_t py) = 0;
  virtual void SetImageEmpty(int32_t px, int32_t py) = 0;
  // The 32 pixels of row py from px (a multiple of 32) made solid where their bit of bits is
  // set (bit 0 the pixel at px) and empty where it is clear.
  virtual void SetImageRun(int32_t px, int32_t py, uint32_t bits);
  // The pixels of the 32 of row py from px (a multiple of 32) whose bit of bits is set made
  // solid (or empty); the others are left as they are.
  virtual void SetImageMarked(int32_t px, int32_t py, uint32_t bits, bool solid);
  // The solid bits of the 32 pixels of row py from px (a multiple of 32): bit i is set where
  // the pixel at px + i has an alpha of at least kSolidAlpha.
  virtual uint32_t GetSolidRun(int32_t px, int32_t py);
  virtual void SetImagePixel(int32_t px, int32_t py, uint32_t colour) = 0;  // checked
  // The count pixels of row py from px (all inside the image) given their colours, as that
  // many SetImagePixel calls give them.
  virtual void SetImageRow(int32_t px, int32_t py, const uint32_t* colours, int32_t count);
  // The count pixels of row py from column 0 (all inside the image), column x given
  // pattern[x & patternMask] where land[x] is non-zero and background elsewhere, as
  // SetImageRow gives the same colours.
  virtual void SetImageRowMasked(int32_t py, const uint8_t* land, const uint32_t* pattern, uint32_t patternMask,
                                 uint32_t background, int32_t count);
  // The count pixels of row py from px (all inside the image) read into colours.
  virtual void GetImageRow(int32_t px, int32_t py, uint32_t* colours, int32_t count);
  // The count pixels of column px from row py down (all inside the image): read into colours,
  // and given their colours as that many SetImagePixel calls give them.
  virtual void GetImageColumn(int32_t px, int32_t py, uint32_t* colours, int32_t count);
  virtual void SetImageColumn(int32_t px, int32_t py, const uint32_t* colours, int32_t count);
  virtual uint32_t GetImagePixel(int32_t px, int32_t py) = 0;
  virtual void RestoreStoredRegions() = 0;
  virtual void SwapStoredRegions() = 0;
  virtual void ResetStoredRegions();
  virtual void GetTileAndOffset(int32_t px, int32_t py, uint32_t& tile, uint32_t& index) = 0;
  virtual uint8_t GetAlphaAt(int32_t px, int32_t py) = 0;

  // --- Sizes and conversions ---------------------------------------------------------------
  int32_t GetWidthInPixels() const { return m_Width; }
  int32_t GetHeightInPixels() const { return m_Height; }
  float GetPixelToLandX(int32_t px) const { return static_cast<float>(px) * m_WPPx; }
  float GetPixelToLandY(int32_t py) const { return static_cast<float>(m_Bottom - py) * m_WPPy; }
  // A column left of the image counts as column 0.
  uint32_t GetLandToChunkX(float x) const;
  uint32_t GetLandToChunkY(float y) const;
  float GetChunkToLandX(int32_t cx) const;
  float GetChunkToLandY(int32_t cy) const;
  int32_t GetPixelX(float x) const;  // column of a world x (truncated toward zero)
  int32_t GetPixelY(float y) const;  // row of a world y
  void SetIndestructible() {
    m_Flags |= LandIndestructible;
    NoteEdit();
  }
  void SetClosed(bool closed);
  int32_t GetFlags() const { return m_Flags; }

  float GetWorldWidth() const { return m_WorldWidth; }
  float GetWorldHeight() const { return m_WorldHeight; }
  float GetWorldPerPixelX() const { return m_WPPx; }
  float GetWorldPerPixelY() const { return m_WPPy; }
  float GetScale() const { return m_Scale; }
  // Takes effect at the next SetupDimensions.
  void SetScale(float worldUnitsPerPixel) { m_Scale = worldUnitsPerPixel; }
  float GetLandFriction() const { return m_LandFriction; }
  float GetLandRestitution() const { return m_LandRestitution; }
  uint32_t GetTilesPerRow() const { return m_TilesPerRow; }
  uint32_t GetTileRows() const { return m_TileRows; }
  uint32_t GetTileCount() const { return m_TileCount; }
  uint32_t GetChunksPerRow() const { return m_ChunksPerRow; }
  uint32_t GetChunkRows() const { return m_ChunkRows; }
  uint32_t GetChunkCount() const { return m_ChunkCount; }

  // --- Point queries ----------------------------------------------------------------------
  bool IsLandAtPixel(int32_t px, int32_t py) const { return !m_Mask.empty() && LandWithEdges(px, py); }
  bool IsLandAt(float x, float y) const;
  uint32_t GetPixel(int32_t px, int32_t py);

  // --- Pixel edits (mask, chunk state and image kept in step) --------------------------------
  bool SetPixel(int32_t px, int32_t py, uint32_t colour, bool force);
  // The count pixels of row py from px given their colours, each as SetPixel gives it (those
  // outside the image are left out), a mask word and a run of the image at a time.
  void SetPixelRow(int32_t px, int32_t py, const uint32_t* colours, int32_t count, bool force);
  // Row py from column 0 over count columns, each as SetPixel gives it pattern[x & patternMask]
  // where land[x] is non-zero and background elsewhere (those outside the image are left out).
  // The caller promises that every pattern colour is solid and the background is not, so that
  // the mask bits are land's bytes themselves: the same as SetPixelRow with those colours.
  void SetPixelRowMasked(int32_t py, const uint8_t* land, const uint32_t* pattern, uint32_t patternMask,
                         uint32_t background, int32_t count, bool force);
  // The same down column px from row py.
  void SetPixelColumn(int32_t px, int32_t py, const uint32_t* colours, int32_t count, bool force);
  bool SetLandPixel(int32_t px, int32_t py);
  bool ClearLandPixel(int32_t px, int32_t py);
  void FillRect(int32_t px, int32_t py, int32_t w, int32_t h, uint32_t colour);

  // --- Column searches: pixel rows, -1 for none ----------------------------------------------
  int32_t FindLandAbove(int32_t px, int32_t py, int32_t max) const;
  int32_t FindFreeAbove(int32_t px, int32_t py, int32_t max) const;
  int32_t FindLandBelow(int32_t px, int32_t py, int32_t max) const;
  int32_t FindSurface(int32_t px, int32_t py, int32_t max) const;
  float GetHeadroom(float x, float y, float maxDistance) const;
  float GetGroundBelow(float x, float y, float maxDistance) const;
  // GetGroundBelow at three columns of one height: the rows are found once.
  void GetGroundBelow3(const float (&xs)[3], float y, float maxDistance, float (&grounds)[3]) const;

  // --- Area, line and shape queries --------------------------------------------------------
  bool IsAreaClear(float x, float y, float halfWidth, float halfHeight, float* outX = nullptr,
                   float* outY = nullptr) const;
  // to is overwritten with the last free point before the hit.
  bool TraceLine(const XVector2f& from, XVector2f& to) const;
  XVector3 GetSurfaceNormal(float x, float y, float dirX, float dirY,
                            bool* failed = nullptr) const;
  // shape: w * h bytes, row by row, nonzero where the shape has a pixel.
  bool ShapeTouchesLand(int32_t px, int32_t py, int32_t w, int32_t h,
                        const uint8_t* shape) const;
  bool ShapeInsideLand(int32_t px, int32_t py, int32_t w, int32_t h,
                       const uint8_t* shape) const;
  bool FitShape(int32_t px, int32_t py, int32_t w, int32_t h, const uint8_t* shape,
                int32_t* outPx, int32_t* outPy) const;
  void GetHorizontalRun(int32_t px, int32_t py, bool emptyRun, int32_t* outStart,
                        int32_t* outLength) const;
  uint32_t CountLandPixels() const;

  // --- Whole-land edits and set-up -----------------------------------------------------------
  // Softens the edges of the picture inside [x0, x1) x [y0, y1); the mask is not touched.
  void SmoothEdges(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void InvertLand();
  void SetupDimensions(int32_t width, int32_t height);
  void AllocateMask();
  void ClearMask();
  void SetDataFolders(const char* pcFolder, const char* vudFolder, const char* levelFolder);
  // The scorch picture: size x size pixels, copied. Null or size 0 removes it (explosions then
  // cut without a scorch mark).
  void SetScorchImage(const uint32_t* pixels, uint32_t size);
  bool HasScorchImage() const { return m_ScorchSize != 0; }

  // --- Excavation and change records ---------------------------------------------------------
  void Explode(float x, float y, float radius, bool scorch);
  void CutCircle(int32_t cx, int32_t cy, int32_t r, int32_t ry, bool erase);
  void ScorchPixel(int32_t px, int32_t py, uint32_t colour);
  void RecordLandscapeChange(int32_t kind, float x, float y, float size);
  void AddLandscapeChange(int32_t kind, float x, float y, float size);
  const std::list<LandscapeChange>& GetLandscapeChanges() const { return m_LandscapeChanges; }
  const std::list<LandscapeChange>& GetAsyncLandscapeChanges() const {
    return m_AsyncLandscapeChanges;
  }
  void ClearLandscapeChanges();
  // The changes recorded as the local turn's filed after the others, as changes made before
  // the turn (the land rebuilt from a received record: none of them is this turn's).
  void FileLocalTurnChangesAsPast();

  // What the match around the land answers: whether the instant replay is playing, and
  // whether changes now belong to the local turn of an asynchronous match. Both default to
  // false until the turn logic installs its queries.
  using MatchQuery = bool (*)();
  static void SetReplayQuery(MatchQuery query);
  static void SetAsyncTurnQuery(MatchQuery query);

  // --- Mask maintenance ------------------------------------------------------------------------
  void MarkRegion(int32_t px, int32_t py, int32_t w, int32_t h);
  void UpdateCollisionMask(bool recount);
  bool RecountOneChunk();
  void RebuildMask(bool reallocate);
  // Every pending change finished at once: the changed chunks' mask rebuilt, then every chunk
  // that waits for a recount recounted, so the land answers as it stands.
  void FinishChanges(bool update);
  void RebuildImageFromMask();

  // --- Snapshots -------------------------------------------------------------------------------
  uint32_t GetMaskSize() const { return m_ChunkCount * kChunkBytes; }
  // Bytes written, 0 when refused (buffer smaller than the raw mask, or the coder refused).
  uint32_t CompressMask(uint8_t* buffer, uint32_t capacity, bool resetStored);
  bool DecompressMask(const uint8_t* stream, uint32_t length, bool restoreStored,
                      bool swapStored);
  // The mask as a snapshot keeps it: the coded stream, or, when the coder refuses, a marker
  // and the raw mask, so every snapshot can put its land back.
  bool SaveMaskSnapshot(std::vector<uint8_t>& out, bool resetStored);
  bool RestoreMaskSnapshot(const uint8_t* data, uint32_t length, bool restoreStored,
                           bool swapStored);
  static constexpr uint32_t kRawMaskMarker = 0xFFFFFFFFu;

  // --- Direct state access (maintenance, the landscape manager and tests) ------------------
  int32_t GetChunkState(uint32_t chunk) const {
    return chunk < m_ChunkCount ? m_ChunkStates[chunk] : ChunkEmpty;
  }
  // Whether a chunk holds land: by its state when it is known, by its bits while it waits for
  // a recount or rebuild (a chunk outside the mask holds none).
  bool ChunkHoldsLand(uint32_t chunk) const {
    if (chunk >= m_ChunkCount) return false;
    const int32_t state = m_ChunkStates[chunk];
    if (state == ChunkEmpty || state == ChunkFull || state == ChunkMixed) return state != ChunkEmpty;
    return CountChunkBits(chunk) != 0;
  }
  const uint32_t* GetMask() const { return m_Mask.empty() ? nullptr : m_Mask.data(); }
  // The caller may change any word through it: the land counts that as an edit.
  uint32_t* EditMask() {
    NoteEdit();
    return m_Mask.empty() ? nullptr : m_Mask.data();
  }
  // Which land this is and how far it has been edited: every query of the land answers the
  // same while both stay the same, so a caller may keep an answer until either changes. The
  // id is unique to this land among all lands of the process; the edit count grows with every
  // change of the mask, the chunk states, the size or the edge flags.
  uint64_t GetLandId() const { return m_LandId; }
  uint64_t GetEditCount() const { return m_EditCount; }
  bool IsRebuildPending() const { return m_RebuildPending; }
  bool HasMask() const { return !m_Mask.empty(); }
  uint32_t GetStoredRegionCount() const { return m_StoredRegionCount; }
  uint32_t GetStoredRegionCapacity() const {
    return static_cast<uint32_t>(m_StoredRegions.size());
  }
  const float* GetDirectionTable() const { return m_DirectionTable.get(); }
  XPCBitmapLandscape* GetImageNode() const { return m_ImageNode.Get(); }

 protected:
  // Truncation toward zero, NaN as 0, huge values held far outside any land.
  static int32_t TruncPixels(float v);
  static bool IsReplaying();
  static bool IsAsyncLocalTurn();

  // The word of a pixel inside the image, and its chunk.
  uint32_t WordIndex(int32_t px, int32_t py) const {
    return static_cast<uint32_t>(py >> 4) * m_MaskWordsPerChunkRow +
           ((static_cast<uint32_t>(px >> 5) << 4) | static_cast<uint32_t>(py & 15));
  }
  uint32_t ChunkIndex(int32_t px, int32_t py) const {
    return static_cast<uint32_t>(py >> 4) * m_ChunksPerRow + static_cast<uint32_t>(px >> 5);
  }
  bool Inside(int32_t px, int32_t py) const {
    return px >= 0 && px < m_Width && py >= 0 && py < m_Height;
  }
  bool MaskBit(int32_t px, int32_t py) const {
    return (m_Mask[WordIndex(px, py)] >> (px & 31)) & 1u;
  }
  // Land inside the image by chunk state and bit.
  bool LandInside(int32_t px, int32_t py) const {
    const int32_t state = m_ChunkStates[ChunkIndex(px, py)];
    if (state == ChunkEmpty) return false;
    if (state == ChunkFull) return true;
    return MaskBit(px, py);
  }
  // The land test with edges: columns outside are free, rows outside are land only when the
  // land is closed.
  bool LandWithEdges(int32_t px, int32_t py) const {
    int32_t state;
    return LandWithEdges(px, py, state);
  }
  // The same, with the chunk state of an inside pixel in state (-1 outside the image).
  bool LandWithEdges(int32_t px, int32_t py, int32_t& state) const {
    state = -1;
    if (px < 0 || px >= m_Width) return false;
    if (py < 0 || py >= m_Height) return (m_Flags & LandClosed) != 0;
    state = m_ChunkStates[ChunkIndex(px, py)];
    return state == ChunkFull || (state != ChunkEmpty && MaskBit(px, py));
  }
  // A direct bit change: state 4 unless a rebuild is pending (or force).
  void MarkChanged(int32_t px, int32_t py, bool force = false) {
    const uint32_t chunk = ChunkIndex(px, py);
    int32_t& state = m_ChunkStates[chunk];
    if (force || state != ChunkRebuild) {
      state = ChunkRecount;
      m_RecountFrom = std::min(m_RecountFrom, chunk);
    }
    NoteEdit();
  }
  // Bit changes: each caller marks the pixel changed (MarkChanged), which counts the edit.
  void SetBit(int32_t px, int32_t py) { m_Mask[WordIndex(px, py)] |= 1u << (px & 31); }
  void ClearBit(int32_t px, int32_t py) { m_Mask[WordIndex(px, py)] &= ~(1u << (px & 31)); }
  // Every change of what a query can read goes through here (see GetEditCount).
  void NoteEdit() { ++m_EditCount; }
  // One pixel made land or made empty: mask, change record and image (no checks).
  void PutLand(int32_t px, int32_t py) {
    SetBit(px, py);
    MarkChanged(px, py);
    SetImageSolid(px, py);
  }
  void RemoveLand(int32_t px, int32_t py) {
    ClearBit(px, py);
    MarkChanged(px, py);
    SetImageEmpty(px, py);
  }
  void FreeMask();
  uint32_t CountChunkBits(uint32_t chunk) const;
  // The set bits of a word, inline: without a processor instruction for it, std::popcount is
  // a library call per word.
  static uint32_t CountBits(uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return (((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
  }
  static int32_t StateFromCount(uint32_t count) {
    return count == 0 ? ChunkEmpty : (count == 512 ? ChunkFull : ChunkMixed);
  }
  // What RebuildImageFromMask asks of the concrete landscape, so that it paints only the runs
  // whose bits changed since it last painted them (kept in m_PaintedMask). A tile holds its
  // paint while nothing has written its picture since the last repaint painted it: then the
  // alpha of each of its pixels is 255 where its bit of m_PaintedMask is set and 0 where clear.
  // The base landscape keeps no account of its picture's writes, so no tile holds its paint
  // and every run is painted.
  virtual bool TileHoldsPaint(uint32_t /*tile*/) const { return false; }
  // A tile whose runs were left as they were is marked for the draw, as painting them marks it.
  virtual void MarkTileRepainted(uint32_t /*tile*/) {}
  // The repaint has painted every tile: each holds its paint from now on.
  virtual void NoteRepaintDone() {}
  // The walks of the column searches, after the argument checks.
  int32_t WalkUp(int32_t px, int32_t py, int64_t max, bool wantLand) const;
  int32_t WalkDown(int32_t px, int32_t py, uint64_t budget) const;
  // WalkDown past its kept rows, limit the first row past the budget.
  int32_t WalkDownColumn(int32_t px, int32_t py, uint64_t budget, int32_t limit) const;
  // The plain walk down, without kept rows: debug builds check every kept answer against it.
  int32_t WalkDownRows(int32_t px, int32_t py, uint64_t budget) const;
  // The rows of column px from py down free of land, read until land or at least until limit
  // (it may read on to the end of a chunk): the row it stopped at, land set when that row is land.
  int32_t ScanColumn(int32_t px, int32_t py, int32_t limit, bool& land) const;
  bool SampleIsLand(float x, float y) const;

  // Four pixel numbers a kept answer is found by, and the land's edit count when it was found.
  struct KeptPixelKey {
    uint64_t edits = UINT64_MAX;  // nothing kept
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // One test of all five fields, each compared in a register (comparing neighbouring fields
    // as one wide word makes the compiler store the key's halves and read them back at once,
    // which the processor cannot forward).
    bool Holds(const KeptPixelKey& key) const {
      const uint32_t pixels = static_cast<uint32_t>(x0 ^ key.x0) | static_cast<uint32_t>(y0 ^ key.y0) |
                              static_cast<uint32_t>(x1 ^ key.x1) | static_cast<uint32_t>(y1 ^ key.y1);
      return ((edits ^ key.edits) | pixels) == 0;
    }
    // Its place among 2^bits kept answers.
    uint32_t Slot(uint32_t bits) const {
      return (static_cast<uint32_t>(x0) * 0x9E3779B1u ^ static_cast<uint32_t>(y0) * 0x85EBCA77u ^
              static_cast<uint32_t>(x1) * 0xC2B2AE3Du ^ static_cast<uint32_t>(y1) * 0x27D4EB2Fu) >>
             (32 - bits);
    }
  };
  // One line trace by its end pixels, and what it found: whether it hit, and where it stops
  // (the point TraceLine hands back, when it does).
  struct KeptTrace : KeptPixelKey {
    bool hit = false, stops = false;
    float stopX = 0.0f, stopY = 0.0f;
  };
  static constexpr uint32_t kKeptTraceBits = 6;
  // What the walks down one column have found since the land's last edit: its rows top..end-1
  // hold no land, and row end is land (land), the image's end, or not read yet.
  struct KeptColumn {
    uint64_t edits = UINT64_MAX;  // nothing kept
    int32_t top = 0, end = 0;
    bool land = false;
  };
  // One box query (see IsAreaClear) by its pixel box (first column, first row, last column,
  // last row), kept the same way: whether land is in it, and the first land pixel.
  struct KeptBox : KeptPixelKey {
    int32_t column = -1, row = -1;
    bool land = false;
  };
  static constexpr uint32_t kKeptBoxBits = 8;
  // IsAreaClear's search of the box of columns cFirst..cLast (inside the image) and rows r0..r1:
  // whether land is in it, and then the first land pixel of its rows from the top, columns
  // from the left (a row outside counts as land at cFirst when the land is closed).
  bool BoxLand(int32_t cFirst, int32_t cLast, int32_t r0, int32_t r1, int32_t& landColumn, int32_t& landRow) const;
  // Whether every chunk under the columns cFirst..cLast and rows r0..r1 (all inside the image)
  // is empty.
  bool BoxChunksEmpty(int32_t cFirst, int32_t cLast, int32_t r0, int32_t r1) const {
    const int32_t firstChunk = cFirst >> 5, lastChunk = cLast >> 5;
    for (int32_t band = r0 >> 4; band <= r1 >> 4; ++band) {
      const int32_t* states = m_ChunkStates.data() + static_cast<uint32_t>(band) * m_ChunksPerRow;
      for (int32_t chunkX = firstChunk; chunkX <= lastChunk; ++chunkX)
        if (states[chunkX] != ChunkEmpty) return false;
    }
    return true;
  }
  // TraceLine's walk from (x0, y0) to (x1, y1) of the trace: the hit, with stops and the stop
  // point filled in.
  bool TracePixels(KeptTrace& trace) const;

  // Stored regions (image copies for the instant replay).
  std::vector<StoredRegion> m_StoredRegions;
  uint32_t m_StoredRegionCount = 0;
  // Scratch values of the circle cutter, and its map of the pixels a cut covers.
  int32_t m_CircleX = 0, m_CircleY = 0, m_CircleR = 0;
  std::vector<uint32_t> m_CutCover;
  float m_OriginX = 0, m_OriginY = 0, m_OriginZ = 0;
  float m_WorldWidth = 0, m_WorldHeight = 0;
  float m_TileWorldWidth = 0, m_TileWorldHeight = 0;
  float m_WPPx = 0, m_WPPy = 0;  // world units per pixel
  float m_Scale = kStartScale;   // configured world units per pixel
  float m_PPUx = 0, m_PPUy = 0;  // pixels per world unit
  uint32_t m_TilesPerRow = 0, m_TileRows = 0, m_TileCount = 0;
  uint32_t m_ChunksPerRow = 0, m_ChunkRows = 0, m_ChunkCount = 0;
  int32_t m_Width = -1, m_Height = -1;
  int32_t m_Bottom = -1;  // the bottom row, H - 1
  int32_t m_Flags = 0;
  float m_LandFriction = 1.0f;
  float m_LandRestitution = 0.02f;
  uint32_t m_MaskWordsPerChunkRow = 0;
  std::vector<int32_t> m_ChunkStates;
  // No chunk below this one waits for a recount (MarkChanged lowers it), so the search for
  // the next one starts here.
  uint32_t m_RecountFrom = 0;
  std::vector<uint32_t> m_Mask;
  // The mask as the last mask snapshot coded it (its size in bytes beside it) and that
  // snapshot's bytes: the turn's snapshots mostly find the mask unchanged since the one before,
  // and then do not code it again.
  std::vector<uint32_t> m_SnapshotMask;
  uint32_t m_SnapshotMaskSize = 0;
  std::vector<uint8_t> m_SnapshotBytes;
  // The edit count when that snapshot was taken: while it stays the same the mask is the same,
  // and the mask need not be compared.
  uint64_t m_SnapshotEdits = 0;
  // Room for the coder's output, the mask's size: written before it is read, never cleared.
  std::unique_ptr<uint8_t[]> m_SnapshotScratch;
  uint32_t m_SnapshotScratchSize = 0;
  // The bits RebuildImageFromMask last painted, word for word as the mask: what the picture's
  // alpha is in the tiles that hold their paint (see TileHoldsPaint).
  std::vector<uint32_t> m_PaintedMask;
  std::unique_ptr<float[]> m_DirectionTable;  // 5 x 5 (x, y) pairs
  bool m_RebuildPending = true;
  // The scene node that carries the land's size and its tile strips.
  ZelPtr<XPCBitmapLandscape> m_ImageNode;
  XString m_LevelFolder, m_PCDataFolder, m_VUDDataFolder;
  std::vector<uint32_t> m_ScorchPixels;
  uint32_t m_ScorchSize = 0;  // Q: the scorch picture is Q x Q
  std::list<LandscapeChange> m_LandscapeChanges;
  std::list<LandscapeChange> m_AsyncLandscapeChanges;
  const uint64_t m_LandId;
  uint64_t m_EditCount = 0;
  // Recent traces, by a hash of their end pixels (the computer player's test shots and the
  // creatures standing still ask the same many times).
  mutable std::array<KeptTrace, 1u << kKeptTraceBits> m_KeptTraces;
  // One a column (the creatures' ground probes walk down the same columns tick after tick).
  mutable std::vector<KeptColumn> m_KeptColumns;
  mutable std::array<KeptBox, 1u << kKeptBoxBits> m_KeptBoxes;
};
