#include "Landscape/iPhoneLandscape.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Landscape/ILandscapeTextureUploader.h"
#include "Landscape/LevelPicture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "XBase/XLog.h"
#include "XCtr/XActionBase.h"
#include "Xrm/XResourceInstance.h"
#include "XS/XShape.h"

namespace {

// The headless renderer: hands out texture names and draws nothing.
class NullTextureUploader : public ILandscapeTextureUploader {
 public:
  void BeginTiles(float, float, float) override {}
  uint32_t GenerateTexture() override { return ++m_LastName; }
  void UploadTile(uint32_t, const uint8_t*) override {}
  void BindTexture(uint32_t) override {}
  void DrawTile(uint32_t, float, float, float, float) override {}
  void EndTiles() override {}

 private:
  uint32_t m_LastName = 0;
};

NullTextureUploader s_NullUploader;
ILandscapeTextureUploader* s_Uploader = &s_NullUploader;
iPhoneLandscape* s_Current = nullptr;
// Shared by every landscape of the process, so that recreating the land between matches
// allocates no pixel memory.
std::unique_ptr<uint8_t[]> s_TileBuffer;
// The shared buffer holds the fill and no landscape has been given it since.
bool s_TileBufferFilled = false;
std::unique_ptr<uint8_t[]> s_ScratchTile;
// What each tile of the shared buffer is owed: a landscape made finds the whole buffer holding
// the fill, and a landscape freed leaves its tiles cleared. While no landscape holds tiles,
// nothing reads them, so these writes wait for the land that takes tiles next and only its own
// tiles are written (each land is made afresh for every match). While a landscape holds tiles
// it would see them change: the writes are then made at once. A land that takes the tiles
// alone keeps what they owe owed until their bytes are first needed (PayOwedTiles): a land
// painted whole row by row from the top (the generated land) then writes each tile's bytes once.
enum class TileOwed : uint8_t { kNothing, kFill, kClear };
std::vector<TileOwed> s_TileOwed;  // one a tile of the buffer
// Of each tile the holder of owed tiles still owes: the rows from its top written since it was
// taken, which owe nothing; and the tiles it still owes.
std::vector<uint8_t> s_OwedRows;
uint32_t s_OwedCount = 0;
uint32_t s_TileHolders = 0;        // landscapes holding tiles of the buffer
uint32_t s_TextureNames[iPhoneLandscape::kTextureNames] = {};
bool s_TextureNamesZeroed = false;
XString s_ResourcePath;

uint32_t TileBufferTiles() {
  return CommonGameData::IsHighDefinition() ? iPhoneLandscape::kTileBufferTiles
                                            : iPhoneLandscape::kSmallTileBufferTiles;
}

size_t TileBufferBytes() { return static_cast<size_t>(TileBufferTiles()) * iPhoneLandscape::kTileBytes; }

// A level's file name names one picture in the levels folder, never a path.
bool IsPlainFileName(const char* file) {
  if (file == nullptr || *file == 0) return false;
  if (std::strchr(file, '/') || std::strchr(file, '\\')) return false;
  return std::strstr(file, "..") == nullptr;
}

}  // namespace

iPhoneLandscape::iPhoneLandscape() {
  s_Current = this;
  ++s_TileTakings;
  // A buffer prepared and not handed out since is filled already.
  if (!PrepareTileBuffer()) {
    if (s_TileHolders == 0) {
      std::fill(s_TileOwed.begin(), s_TileOwed.end(), TileOwed::kFill);
    } else {
      PayOwedTiles();
      std::memset(s_TileBuffer.get(), kTileBufferFill, TileBufferBytes());
      std::fill(s_TileOwed.begin(), s_TileOwed.end(), TileOwed::kNothing);
    }
  }
  s_TileBufferFilled = false;
  if (!s_ScratchTile) s_ScratchTile = std::make_unique<uint8_t[]>(kTileBytes);
  m_TileBuffer = s_TileBuffer.get();
}

bool iPhoneLandscape::PrepareTileBuffer() {
  if (s_TileBuffer) return s_TileBufferFilled;
  // Filled at once: it is not cleared first.
  s_TileBuffer = std::make_unique_for_overwrite<uint8_t[]>(TileBufferBytes());
  std::memset(s_TileBuffer.get(), kTileBufferFill, TileBufferBytes());
  s_TileOwed.assign(TileBufferTiles(), TileOwed::kNothing);
  s_OwedRows.assign(TileBufferTiles(), 0);
  s_TileBufferFilled = true;
  return true;
}

iPhoneLandscape::~iPhoneLandscape() {
  FreeAll();
  ReleaseSceneGroup();
  if (s_Current == this) s_Current = nullptr;
}

iPhoneLandscape* iPhoneLandscape::GetCurrent() { return s_Current; }

uint32_t iPhoneLandscape::GetTextureName(uint32_t tile) {
  return tile < kTextureNames ? s_TextureNames[tile] : 0;
}

void iPhoneLandscape::SetTextureUploader(ILandscapeTextureUploader* uploader) {
  s_Uploader = uploader ? uploader : &s_NullUploader;
}

void iPhoneLandscape::ForgetTextures() {
  std::fill(std::begin(s_TextureNames), std::end(s_TextureNames), 0u);
  if (s_Current) s_Current->MarkAllTiles();
}

void iPhoneLandscape::SetResourcePath(const char* path) { s_ResourcePath = path; }
const XString& iPhoneLandscape::GetResourcePath() { return s_ResourcePath; }

uint32_t iPhoneLandscape::GetResolutionFactor(bool) {
  return 1 + (CommonGameData::IsHighDefinition() ? 1 : 0);
}

uint32_t iPhoneLandscape::GetStoredRegionBufferSize(bool) {
  return CommonGameData::IsHighDefinition() ? kStoredRegionBufferSize
                                            : kSmallStoredRegionBufferSize;
}

uint32_t iPhoneLandscape::GetMaxTiles() { return std::min(TileBufferTiles(), kTextureNames); }

// --- Creation and whole-image operations ---------------------------------------------------

bool iPhoneLandscape::Create(int32_t width, int32_t height, bool clear) {
  // Tiles and chunks must cover the image exactly, and the shared tables must hold it.
  if (width <= 0 || height <= 0 || width % kTileSize != 0 || height % kTileSize != 0 ||
      static_cast<uint64_t>(width / kTileSize) * static_cast<uint64_t>(height / kTileSize) >
          GetMaxTiles()) {
    ZelLogPrint(kZelLogUnit, kZelLogError,
                "Landscape of %d x %d pixels refused: sizes must be multiples of %d and the "
                "land at most %u tiles",
                width, height, kTileSize, GetMaxTiles());
    return false;
  }
  ResetStoredRegions();
  if (m_ImageNode) {
    if (width == m_Width && height == m_Height) {
      if (clear) ClearImage();
      return true;
    }
    FreeAll();
  }
  // The image node carries the size; the tile sizes and the mask follow from it.
  ZelPtr<XPCBitmapLandscape> node(
      static_cast<XPCBitmapLandscape*>(XPCBitmapLandscape::StaticClass()->CreateInstance()));
  if (!node) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Landscape image node could not be created");
    return false;
  }
  node->SetWidth(static_cast<uint32_t>(width));
  node->SetHeight(static_cast<uint32_t>(height));
  m_ImageNode = node;
  SetupDimensions(static_cast<int32_t>(m_ImageNode->GetWidth()),
                  static_cast<int32_t>(m_ImageNode->GetHeight()));
  CreateScene();
  AllocateTiles();
  AllocateMask();
  // Held by no other landscape, every tile this land took holds the fill or zeros (see
  // TileOwed), both below the solid alpha: the chunks waiting for their first rebuild are
  // the empty chunks it would make, so they are given that state now. The rebuild stays
  // pending, so that the next update counts its edit as before.
  static_assert(kTileBufferFill < kSolidAlpha, "the fill is no land");
  if (s_TileHolders == 1 && m_TileBuffer == s_TileBuffer.get()) {
    std::fill(m_ChunkStates.begin(), m_ChunkStates.end(), ChunkEmpty);
  }
  return true;
}

void iPhoneLandscape::FreeTiles() {
  if (!m_TileTable.empty()) --s_TileHolders;
  m_TileTable.clear();
  m_TileTable.shrink_to_fit();
  m_UploadFlags.clear();
  m_UploadFlags.shrink_to_fit();
  m_PaintedTiles.clear();
  m_PaintedTiles.shrink_to_fit();
  m_StoredFlags.clear();
  m_StoredFlags.shrink_to_fit();
}

void iPhoneLandscape::FreeAll() {
  ResetStoredRegions();
  // Tiles no other landscape holds are owed their clearing (see TileOwed).
  if (!m_TileTable.empty() && s_TileHolders == 1 && m_TileBuffer == s_TileBuffer.get()) {
    // What the land still owes gives way to the clearing.
    if (s_OwedHolder == this) {
      s_OwedHolder = nullptr;
      s_OwedCount = 0;
    }
    for (uint32_t i = 0; i < m_TileCount && i < s_TileOwed.size(); ++i) s_TileOwed[i] = TileOwed::kClear;
    ClearImageExceptTiles();
  } else {
    ClearImage();
  }
  FreeTiles();
  FreeMask();
  RemoveImageNodeFromScene();
  m_ImageNode.Reset();
  ClearLandscapeChanges();
  // Back to the constructed state: no size until the next Create.
  m_Width = m_Height = m_Bottom = -1;
  m_TilesPerRow = m_TileRows = m_TileCount = 0;
  m_ChunksPerRow = m_ChunkRows = m_ChunkCount = 0;
  m_MaskWordsPerChunkRow = 0;
  NoteEdit();
}

void iPhoneLandscape::PayOwedTilesNow() {
  iPhoneLandscape* const holder = s_OwedHolder;
  s_OwedHolder = nullptr;
  s_OwedCount = 0;
  for (uint32_t i = 0; i < holder->m_TileCount && i < s_TileOwed.size(); ++i) {
    if (s_TileOwed[i] == TileOwed::kNothing) continue;
    const size_t paid = size_t{s_OwedRows[i]} * kTileSize * 4;
    std::memset(holder->m_TileTable[i] + paid, s_TileOwed[i] == TileOwed::kFill ? kTileBufferFill : 0,
                kTileBytes - paid);
    holder->m_PaintedTiles[i] = 0;
    s_TileOwed[i] = TileOwed::kNothing;
  }
}

void iPhoneLandscape::NoteTileRowWritten(int32_t px, int32_t py, int32_t count) {
  const uint32_t tile = static_cast<uint32_t>(py >> 7) * m_TilesPerRow + static_cast<uint32_t>(px >> 7);
  if (s_OwedHolder == this && tile < s_TileOwed.size()) {
    if (s_TileOwed[tile] == TileOwed::kNothing) return;
    if (count == kTileSize && static_cast<uint32_t>(py & (kTileSize - 1)) == s_OwedRows[tile]) {
      if (++s_OwedRows[tile] == kTileSize) {
        s_TileOwed[tile] = TileOwed::kNothing;
        if (--s_OwedCount == 0) s_OwedHolder = nullptr;
      }
      return;
    }
  }
  PayOwedTilesNow();
}

void iPhoneLandscape::AllocateTiles() {
  PayOwedTiles();
  FreeTiles();
  ZelLogDebugLine("\nnum chunks = %d", static_cast<int>(m_TileCount));
  if (!s_TextureNamesZeroed) {
    std::fill(std::begin(s_TextureNames), std::end(s_TextureNames), 0u);
    s_TextureNamesZeroed = true;
  }
  m_TileTable.resize(m_TileCount);
  m_UploadFlags.assign(m_TileCount, 1);
  m_PaintedTiles.assign(m_TileCount, 0);
  ++s_TileTakings;
  m_StoredFlags.assign(m_TileCount, 0);
  // Taken alone, the tiles keep what they owe until it is needed; else it is written now.
  const bool alone = s_TileHolders == 0;
  for (uint32_t i = 0; i < m_TileCount; ++i) {
    m_TileTable[i] = m_TileBuffer + static_cast<size_t>(i) * kTileBytes;
    if (m_TileBuffer == s_TileBuffer.get() && i < s_TileOwed.size() && s_TileOwed[i] != TileOwed::kNothing) {
      if (alone) {
        s_OwedRows[i] = 0;
        ++s_OwedCount;
        s_OwedHolder = this;
        continue;
      }
      std::memset(m_TileTable[i], s_TileOwed[i] == TileOwed::kFill ? kTileBufferFill : 0, kTileBytes);
      s_TileOwed[i] = TileOwed::kNothing;
    }
  }
  if (m_TileCount > 0) ++s_TileHolders;
}

void iPhoneLandscape::MarkAllTiles() {
  std::fill(m_UploadFlags.begin(), m_UploadFlags.end(), 1);
  std::fill(m_PaintedTiles.begin(), m_PaintedTiles.end(), 0);
}

void iPhoneLandscape::ClearImage() {
  PayOwedTiles();
  for (uint8_t* tile : m_TileTable) std::memset(tile, 0, kTileBytes);
  ClearImageExceptTiles();
}

void iPhoneLandscape::ClearImageExceptTiles() {
  MarkAllTiles();
  if (HasMask()) ClearMask();
  ClearLandscapeChanges();
}

void iPhoneLandscape::FillImage(uint32_t colour) {
  PayOwedTiles();
  for (uint8_t* tile : m_TileTable) {
    for (uint32_t i = 0; i < kTileBytes; i += 4) std::memcpy(tile + i, &colour, 4);
  }
  MarkAllTiles();
  // The mask does not follow the colour.
  if (HasMask()) ClearMask();
  ClearLandscapeChanges();
}

// --- Level pictures ----------------------------------------------------------------------------

bool iPhoneLandscape::LoadLevel(const char* file, const char* /*name*/) {
  if (!IsPlainFileName(file)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Level picture name refused: \"%s\"",
                file ? file : "");
    return false;
  }
  XString path;
  path.Format("%sLevels/%s.png", s_ResourcePath.c_str(), file);
  return LoadLevelFromPath(path.c_str());
}

bool iPhoneLandscape::LoadLevelFromPath(const char* path) {
  LevelPicture picture;
  XString error;
  if (!picture.Load(path, GetMaxTiles(), error)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Level picture %s not loaded: %s",
                path ? path : "", error.c_str());
    return false;
  }
  const int32_t width = static_cast<int32_t>(picture.GetWidth());
  const int32_t height = static_cast<int32_t>(picture.GetHeight());
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Image is: %s width: %d height %d", path, width, height);
  if (!Create(width, height, true)) return false;

  // Every pixel through SetPixel: land where alpha is 201 or more; every chunk then waits for
  // its recount.
  const uint8_t* pixels = picture.GetPixels().data();
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* line = pixels + static_cast<size_t>(row) * width * 4;
    for (int32_t column = 0; column < width; ++column) {
      uint32_t colour;
      std::memcpy(&colour, line + static_cast<size_t>(column) * 4, 4);
      SetPixel(column, row, colour, true);
    }
  }
  picture.Free();
  ClearLandscapeChanges();
  return true;
}

// --- Pixels ------------------------------------------------------------------------------------

void iPhoneLandscape::SetImageSolid(int32_t px, int32_t py) {
  PayOwedTiles();
  PixelAt(px, py)[3] = 255;
  MarkTile(px, py);
}

void iPhoneLandscape::SetImageEmpty(int32_t px, int32_t py) {
  PayOwedTiles();
  PixelAt(px, py)[3] = 0;
  MarkTile(px, py);
}

namespace {
// Whether any of the 32 pixels' alpha differs from 255 where its bit is set and 0 where clear.
bool AlphaDiffers(const uint8_t* pixels, uint32_t bits) {
#if defined(__SSE2__)
  // Four pixels a step: their alpha bytes against the alpha of the step's four bits.
  static const auto kExpected = [] {
    struct Table {
      alignas(16) uint32_t words[16][4];
    } t{};
    for (uint32_t nibble = 0; nibble < 16; ++nibble)
      for (uint32_t i = 0; i < 4; ++i) t.words[nibble][i] = ((nibble >> i) & 1u) ? 0xFF000000u : 0u;
    return t;
  }();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
  __m128i differ = _mm_setzero_si128();
  for (uint32_t i = 0; i < 32; i += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + static_cast<size_t>(i) * 4));
    const __m128i expected = _mm_load_si128(reinterpret_cast<const __m128i*>(kExpected.words[(bits >> i) & 15u]));
    differ = _mm_or_si128(differ, _mm_xor_si128(_mm_and_si128(four, alphaMask), expected));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) != 0xFFFF;
#else
  uint32_t differ = 0;
  for (uint32_t i = 0; i < 32; ++i) differ |= pixels[static_cast<size_t>(i) * 4 + 3] ^ (((bits >> i) & 1u) ? 255u : 0u);
  return differ != 0;
#endif
}
}  // namespace

// The 32 pixels lie in one row of one tile (a tile is 128 pixels wide). A restore mostly puts
// back a land that little has changed, so the pixels are read first and written only when one
// of them differs; the tile is marked either way.
void iPhoneLandscape::SetImageRun(int32_t px, int32_t py, uint32_t bits) {
  PayOwedTiles();
  uint8_t* pixels = PixelAt(px, py);
  if (AlphaDiffers(pixels, bits)) {
    for (int32_t i = 0; i < kChunkWidth; ++i) pixels[static_cast<size_t>(i) * 4 + 3] = ((bits >> i) & 1u) ? 255 : 0;
  }
  MarkTile(px, py);
}

// Only while this land alone holds tiles of the shared buffer, and no landscape has been made or
// taken tiles since the repaint: another could have written the same bytes. Debug builds check
// every pixel of a tile that holds its paint.
bool iPhoneLandscape::TileHoldsPaint(uint32_t tile) const {
  if (tile >= m_PaintedTiles.size() || m_PaintedTiles[tile] == 0 || m_PaintedTakings != s_TileTakings ||
      s_TileHolders != 1)
    return false;
#ifndef NDEBUG
  const int32_t x0 = static_cast<int32_t>(tile % m_TilesPerRow) * kTileSize;
  const int32_t y0 = static_cast<int32_t>(tile / m_TilesPerRow) * kTileSize;
  for (int32_t py = y0; py < y0 + kTileSize; ++py) {
    for (int32_t px = x0; px < x0 + kTileSize; px += kChunkWidth) {
      if (AlphaDiffers(PixelAt(px, py), m_PaintedMask[WordIndex(px, py)])) {
        std::fprintf(stderr, "iPhoneLandscape: tile %u changed without losing its paint (pixel %d, %d)\n", tile, px, py);
        std::abort();
      }
    }
  }
#endif
  return true;
}

void iPhoneLandscape::MarkTileRepainted(uint32_t tile) {
  if (tile < m_UploadFlags.size()) m_UploadFlags[tile] = 1;
}

void iPhoneLandscape::NoteRepaintDone() {
  const bool alone = s_TileHolders == 1 && !m_TileTable.empty() && s_OwedHolder != this;
  std::fill(m_PaintedTiles.begin(), m_PaintedTiles.end(), alone ? 1 : 0);
  m_PaintedTakings = s_TileTakings;
}

// The 32 pixels lie in one row of one tile: each run of set bits has its alphas written in
// one pass, and the tile is marked once.
void iPhoneLandscape::SetImageMarked(int32_t px, int32_t py, uint32_t bits, bool solid) {
  PayOwedTiles();
  if (bits == 0) return;
  uint8_t* pixels = PixelAt(px, py);
  const uint8_t alpha = solid ? 255 : 0;
  while (bits) {
    const int first = std::countr_zero(bits);
    const int length = std::countr_one(bits >> first);
    uint8_t* p = pixels + static_cast<size_t>(first) * 4 + 3;
    for (int i = 0; i < length; ++i) p[static_cast<size_t>(i) * 4] = alpha;
    bits = length + first >= 32 ? 0u : bits & (~0u << (first + length));
  }
  MarkTile(px, py);
}

// The 32 pixels lie in one row of one tile, one after the other in memory.
uint32_t iPhoneLandscape::GetSolidRun(int32_t px, int32_t py) {
  PayOwedTiles();
  const uint8_t* pixels = PixelAt(px, py);
#if defined(__SSE2__)
  // Four pixels a step: each one's alpha, shifted down to the low byte of its lane, against
  // the solid threshold; a lane's sign bit is then that pixel's bit.
  const __m128i below = _mm_set1_epi32(static_cast<int32_t>(kSolidAlpha) - 1);
  uint32_t bits = 0;
  for (uint32_t i = 0; i < 32; i += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + static_cast<size_t>(i) * 4));
    const __m128i solid = _mm_cmpgt_epi32(_mm_srli_epi32(four, 24), below);
    bits |= static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(solid))) << i;
  }
  return bits;
#else
  uint32_t bits = 0;
  for (uint32_t i = 0; i < 32; ++i)
    if (pixels[static_cast<size_t>(i) * 4 + 3] >= kSolidAlpha) bits |= 1u << i;
  return bits;
#endif
}

void iPhoneLandscape::SetImagePixel(int32_t px, int32_t py, uint32_t colour) {
  PayOwedTiles();
  if (!Inside(px, py) || m_TileTable.empty()) return;
  std::memcpy(PixelAt(px, py), &colour, 4);
  MarkTile(px, py);
}

// A tile's part of the row at a time: its pixels lie one after another in memory.
void iPhoneLandscape::SetImageRow(int32_t px, int32_t py, const uint32_t* colours, int32_t count) {
  if (m_TileTable.empty()) return;
  for (int32_t x = px, end = px + count; x < end;) {
    const int32_t stop = std::min((x | (kTileSize - 1)) + 1, end);
    if (s_OwedHolder) NoteTileRowWritten(x, py, stop - x);
    uint8_t* const pixels = PixelAt(x, py);
    std::memcpy(pixels, colours + (x - px), static_cast<size_t>(stop - x) * 4);
    MarkTile(x, py);
    // A painter writing row after row (the texture fill) writes the same bytes two rows down
    // next: they are asked for now, as the pixels of one tile's row are too few for the
    // processor to see the rows follow.
    if ((py & (kTileSize - 1)) < kTileSize - 2)
      for (int32_t b = 0; b < (stop - x) * 4; b += 64) __builtin_prefetch(pixels + 2 * kTileSize * 4 + b, 1);
    x = stop;
  }
}

// The colours are chosen straight into the tiles, a tile's part of the row at a time.
void iPhoneLandscape::SetImageRowMasked(int32_t py, const uint8_t* land, const uint32_t* pattern, uint32_t patternMask,
                                        uint32_t background, int32_t count) {
  if (m_TileTable.empty()) return;
  // A pattern of one colour, or of a power of two of at least four colours, gives four
  // columns from a multiple of four four colours side by side in the pattern.
  const bool fourAtOnce = patternMask == 0 || ((patternMask & (patternMask + 1)) == 0 && patternMask >= 3);
  for (int32_t x = 0; x < count;) {
    const int32_t stop = std::min((x | (kTileSize - 1)) + 1, count);
    if (s_OwedHolder) NoteTileRowWritten(x, py, stop - x);
    uint8_t* const pixels = PixelAt(x, py);
    int32_t i = x;
#if defined(__SSE2__)
    if (fourAtOnce) {
      const __m128i zero = _mm_setzero_si128();
      const __m128i back = _mm_set1_epi32(static_cast<int32_t>(background));
      const __m128i single = _mm_set1_epi32(static_cast<int32_t>(pattern[0]));
      auto colours = [&](int32_t at) {
        return patternMask == 0
                   ? single
                   : _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern + (static_cast<uint32_t>(at) & patternMask)));
      };
      // Sixteen columns a step: all-ones lanes where the land byte is free take the background.
      for (; i + 16 <= stop; i += 16) {
        const __m128i air = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(land + i)), zero);
        const __m128i lo = _mm_unpacklo_epi8(air, air), hi = _mm_unpackhi_epi8(air, air);
        const __m128i lanes[4] = {_mm_unpacklo_epi16(lo, lo), _mm_unpackhi_epi16(lo, lo), _mm_unpacklo_epi16(hi, hi),
                                  _mm_unpackhi_epi16(hi, hi)};
        for (int32_t k = 0; k < 4; ++k) {
          const __m128i chosen =
              _mm_or_si128(_mm_andnot_si128(lanes[k], colours(i + 4 * k)), _mm_and_si128(lanes[k], back));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + static_cast<size_t>(i - x + 4 * k) * 4), chosen);
        }
      }
    }
#endif
    for (; i < stop; ++i) {
      const uint32_t colour = land[i] != 0 ? pattern[static_cast<uint32_t>(i) & patternMask] : background;
      std::memcpy(pixels + static_cast<size_t>(i - x) * 4, &colour, 4);
    }
    MarkTile(x, py);
    // As SetImageRow: the bytes two rows down are asked for now.
    if ((py & (kTileSize - 1)) < kTileSize - 2)
      for (int32_t b = 0; b < (stop - x) * 4; b += 64) __builtin_prefetch(pixels + 2 * kTileSize * 4 + b, 1);
    x = stop;
  }
}

void iPhoneLandscape::GetImageRow(int32_t px, int32_t py, uint32_t* colours, int32_t count) {
  PayOwedTiles();
  if (m_TileTable.empty()) return;
  for (int32_t x = px, end = px + count; x < end;) {
    const int32_t stop = std::min((x | (kTileSize - 1)) + 1, end);
    std::memcpy(colours + (x - px), PixelAt(x, py), static_cast<size_t>(stop - x) * 4);
    x = stop;
  }
}

// A tile's part of the column at a time: its pixels lie a tile row apart.
void iPhoneLandscape::GetImageColumn(int32_t px, int32_t py, uint32_t* colours, int32_t count) {
  PayOwedTiles();
  if (m_TileTable.empty()) return;
  for (int32_t y = py, end = py + count; y < end;) {
    const int32_t stop = std::min((y | (kTileSize - 1)) + 1, end);
    const uint8_t* pixel = PixelAt(px, y);
    for (int32_t i = y; i < stop; ++i, pixel += kTileSize * 4) std::memcpy(colours + (i - py), pixel, 4);
    y = stop;
  }
}

void iPhoneLandscape::SetImageColumn(int32_t px, int32_t py, const uint32_t* colours, int32_t count) {
  PayOwedTiles();
  if (m_TileTable.empty()) return;
  for (int32_t y = py, end = py + count; y < end;) {
    const int32_t stop = std::min((y | (kTileSize - 1)) + 1, end);
    uint8_t* pixel = PixelAt(px, y);
    for (int32_t i = y; i < stop; ++i, pixel += kTileSize * 4) std::memcpy(pixel, colours + (i - py), 4);
    MarkTile(px, y);
    y = stop;
  }
}

uint32_t iPhoneLandscape::GetImagePixel(int32_t px, int32_t py) {
  PayOwedTiles();
  uint32_t colour;
  std::memcpy(&colour, PixelAt(px, py), 4);
  return colour;
}

void iPhoneLandscape::GetTileAndOffset(int32_t px, int32_t py, uint32_t& tile, uint32_t& index) {
  tile = static_cast<uint32_t>(py / kTileSize) * m_TilesPerRow + static_cast<uint32_t>(px / kTileSize);
  index = static_cast<uint32_t>(py & 127) * 128 + static_cast<uint32_t>(px & 127);
}

// --- Tiles -------------------------------------------------------------------------------------

void iPhoneLandscape::SetTileImage(uint32_t column, uint32_t row, const uint32_t* pixels) {
  // The pixels are already in tile layout and in memory order: one block copy does it.
  ReplaceTile(column, row, pixels);
}

void iPhoneLandscape::ReplaceTile(uint32_t column, uint32_t row, const uint32_t* pixels) {
  PayOwedTiles();
  if (pixels == nullptr || column >= m_TilesPerRow || row >= m_TileRows || !HasMask()) return;
  const uint32_t tile = row * m_TilesPerRow + column;
  std::memcpy(m_TileTable[tile], pixels, kTileBytes);
  MarkTileIndex(tile);
  const uint32_t chunkColumn0 = column * (kTileSize / kChunkWidth);
  const uint32_t chunkRow0 = row * (kTileSize / kChunkHeight);
  for (uint32_t cr = 0; cr < kTileSize / kChunkHeight; ++cr) {
    for (uint32_t cc = 0; cc < kTileSize / kChunkWidth; ++cc) {
      m_ChunkStates[(chunkRow0 + cr) * m_ChunksPerRow + chunkColumn0 + cc] = ChunkRebuild;
    }
  }
  m_RebuildPending = true;
  NoteEdit();
  UpdateCollisionMask(true);
}

// --- Stored regions ------------------------------------------------------------------------------

void iPhoneLandscape::StoreTile(uint32_t tile) {
  PayOwedTiles();
  if (tile >= m_TileCount || m_StoredFlags[tile] != 0) return;
  // A full table silently stops storing: later scorched tiles then keep their new colours.
  if (m_StoredRegionCount >= m_StoredRegions.size()) return;
  m_StoredFlags[tile] = 1;
  StoredRegion& region = m_StoredRegions[m_StoredRegionCount++];
  region.tile = static_cast<int32_t>(tile);
  // Written whole at once: it is not cleared first.
  region.copy = std::make_unique_for_overwrite<uint8_t[]>(kTileBytes);
  std::memcpy(region.copy.get(), m_TileTable[tile], kTileBytes);
}

void iPhoneLandscape::StoreRegion(int32_t px, int32_t py, int32_t w, int32_t h) {
  if (m_TileCount == 0) return;
  const int32_t x0 = std::clamp(px, 0, m_Width);
  if (int64_t{x0} + w >= m_Width) w = m_Width - x0 - 1;
  const int32_t y0 = std::clamp(py, 0, m_Height);
  if (int64_t{y0} + h >= m_Height) h = m_Height - y0 - 1;
  const int32_t lastColumn = static_cast<int32_t>(m_TilesPerRow) - 1;
  const int32_t lastRow = static_cast<int32_t>(m_TileRows) - 1;
  const int32_t c0 = std::min(x0 / kTileSize, lastColumn);
  const int32_t c1 = std::clamp((x0 + w) / kTileSize, 0, lastColumn);
  const int32_t r0 = std::min(y0 / kTileSize, lastRow);
  const int32_t r1 = std::clamp((y0 + h) / kTileSize, 0, lastRow);
  for (int32_t r = r0; r <= r1; ++r) {
    for (int32_t c = c0; c <= c1; ++c) {
      StoreTile(static_cast<uint32_t>(r) * m_TilesPerRow + static_cast<uint32_t>(c));
    }
  }
}

void iPhoneLandscape::ClearStoredFlags() {
  std::fill(m_StoredFlags.begin(), m_StoredFlags.end(), 0);
}

void iPhoneLandscape::RestoreStoredRegions() {
  PayOwedTiles();
  for (uint32_t i = m_StoredRegionCount; i-- > 0;) {
    const StoredRegion& region = m_StoredRegions[i];
    if (region.tile < 0 || static_cast<uint32_t>(region.tile) >= m_TileCount || !region.copy) {
      continue;
    }
    std::memcpy(m_TileTable[region.tile], region.copy.get(), kTileBytes);
    m_PaintedTiles[region.tile] = 0;
  }
  if (!IsReplaying()) ResetStoredRegions();
}

void iPhoneLandscape::SwapStoredRegions() {
  PayOwedTiles();
  uint8_t* scratch = s_ScratchTile.get();
  for (uint32_t i = m_StoredRegionCount; i-- > 0;) {
    StoredRegion& region = m_StoredRegions[i];
    if (region.tile < 0 || static_cast<uint32_t>(region.tile) >= m_TileCount || !region.copy) {
      continue;
    }
    uint8_t* tile = m_TileTable[region.tile];
    std::memcpy(scratch, tile, kTileBytes);
    std::memcpy(tile, region.copy.get(), kTileBytes);
    std::memcpy(region.copy.get(), scratch, kTileBytes);
    MarkTileIndex(static_cast<uint32_t>(region.tile));
  }
}

// --- Cut-out pictures ----------------------------------------------------------------------------

void iPhoneLandscape::BlitCommon(BlitMode mode, int32_t x, int32_t y, const uint8_t* rgb,
                                 const uint8_t* alpha, int32_t w, int32_t h, int32_t stride,
                                 const int32_t* clip, bool onlyEmpty, bool erase) {
  PayOwedTiles();
  if (!HasMask() || alpha == nullptr || w <= 0 || h <= 0 || stride < w) return;
  if (rgb == nullptr && !(mode != BlitMode::kPaint && erase)) return;
  // The clip never reaches outside the image.
  int32_t cx0 = 0, cy0 = 0, cx1 = m_Width, cy1 = m_Height;
  if (clip) {
    cx0 = std::max(clip[0], 0);
    cy0 = std::max(clip[1], 0);
    cx1 = std::min(clip[2], m_Width);
    cy1 = std::min(clip[3], m_Height);
  }
  if (x >= cx1 || y >= cy1 || int64_t{cx0} >= int64_t{x} + w || int64_t{cy0} >= int64_t{y} + h) {
    return;
  }
  const int32_t fullWidth = w;
  int32_t skipX = 0, skipY = 0;
  if (x < cx0) {
    skipX = cx0 - x;
    w -= skipX;
    x = cx0;
  }
  if (y < cy0) {
    skipY = cy0 - y;
    h -= skipY;
    y = cy0;
  }
  w = std::min(w, cx1 - x);
  h = std::min(h, cy1 - y);
  if (w <= 0 || h <= 0) return;
  if (mode != BlitMode::kPaint) MarkRegion(x, y, w, h);

  // Every tile the rectangle touches is uploaded again.
  for (int32_t tr = y / kTileSize; tr <= (y + h - 1) / kTileSize; ++tr) {
    for (int32_t tc = x / kTileSize; tc <= (x + w - 1) / kTileSize; ++tc) {
      MarkTileIndex(static_cast<uint32_t>(tr) * m_TilesPerRow + static_cast<uint32_t>(tc));
    }
  }
  for (int32_t j = 0; j < h; ++j) {
    const size_t sourceRow = static_cast<size_t>(skipY + j) * static_cast<size_t>(stride);
    for (int32_t i = 0; i < w; ++i) {
      const int32_t k = skipX + i;  // column of the unclipped rectangle
      const size_t s =
          sourceRow + static_cast<size_t>(mode == BlitMode::kBlitMirrored ? fullWidth - 1 - k : k);
      if (alpha[s] <= 64) continue;
      uint8_t* destination = PixelAt(x + i, y + j);
      if (mode == BlitMode::kPaint) {
        std::memcpy(destination, rgb + s * 3, 3);
        continue;
      }
      if (onlyEmpty && destination[3] > 200) continue;
      if (erase) {
        destination[3] = 0;
      } else {
        std::memcpy(destination, rgb + s * 3, 3);
        destination[3] = 255;
      }
    }
  }
  if (mode != BlitMode::kPaint) UpdateCollisionMask(false);
}

void iPhoneLandscape::BlitImage(int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha,
                                int32_t w, int32_t h, int32_t stride, const int32_t* clip,
                                bool onlyEmpty, bool erase, int32_t /*reserved*/) {
  BlitCommon(BlitMode::kBlit, x, y, rgb, alpha, w, h, stride, clip, onlyEmpty, erase);
}

void iPhoneLandscape::BlitImageMirrored(int32_t x, int32_t y, const uint8_t* rgb,
                                        const uint8_t* alpha, int32_t w, int32_t h,
                                        int32_t stride, const int32_t* clip, bool onlyEmpty,
                                        bool erase, int32_t /*reserved*/) {
  BlitCommon(BlitMode::kBlitMirrored, x, y, rgb, alpha, w, h, stride, clip, onlyEmpty, erase);
}

void iPhoneLandscape::PaintImage(int32_t x, int32_t y, const uint8_t* rgb, const uint8_t* alpha,
                                 int32_t w, int32_t h, int32_t stride, const int32_t* clip) {
  BlitCommon(BlitMode::kPaint, x, y, rgb, alpha, w, h, stride, clip, false, false);
}

void iPhoneLandscape::ClearRect(const int32_t* rect) {
  PayOwedTiles();
  if (rect == nullptr || !HasMask()) return;
  const int32_t x0 = std::clamp(rect[0], 0, m_Width), x1 = std::clamp(rect[2], 0, m_Width);
  const int32_t y0 = std::clamp(rect[1], 0, m_Height), y1 = std::clamp(rect[3], 0, m_Height);
  if (x1 - x0 < 1 || y1 - y0 < 1) return;
  MarkRegion(x0, y0, x1 - x0, y1 - y0);
  for (int32_t py = y0; py < y1; ++py) {
    for (int32_t px = x0; px < x1; ++px) {
      std::memset(PixelAt(px, py), 0, 4);
      MarkTile(px, py);
    }
  }
}

// --- Drawing -------------------------------------------------------------------------------------

void iPhoneLandscape::UploadTile(uint32_t tile) {
  PayOwedTiles();
  uint32_t& name = s_TextureNames[tile];
  if (name == 0) name = s_Uploader->GenerateTexture();
  s_Uploader->UploadTile(name, m_TileTable[tile]);
  m_UploadFlags[tile] = 0;
}

void iPhoneLandscape::Draw(const ViewRect* view, XActionBase* action) {
  if (m_Visible == 0 && m_RedrawMarker == 0) return;
  if (m_TileCount == 0) return;
  s_Uploader->BeginTiles(m_OriginX, m_OriginY, m_OriginZ);
  m_RedrawMarker = 0;

  uint32_t c0 = 0, c1 = m_TilesPerRow - 1, r0 = 0, r1 = m_TileRows - 1;
  if (view) {
    // Tile columns from the left, tile rows from the top of the world.
    const float left = (view->left - m_OriginX) / m_TileWorldWidth;
    const float right = (view->right - m_OriginX) / m_TileWorldWidth;
    const float top = (m_WorldHeight - (view->top - m_OriginY)) / m_TileWorldHeight;
    const float bottom = (m_WorldHeight - (view->bottom - m_OriginY)) / m_TileWorldHeight;
    const float maxC = static_cast<float>(m_TilesPerRow - 1);
    const float maxR = static_cast<float>(m_TileRows - 1);
    if (!(right >= 0.0f && left <= maxC + 1.0f && bottom >= 0.0f && top <= maxR + 1.0f)) {
      s_Uploader->EndTiles();
      return;
    }
    c0 = static_cast<uint32_t>(std::clamp(std::floor(left), 0.0f, maxC));
    c1 = static_cast<uint32_t>(std::clamp(std::floor(right), 0.0f, maxC));
    r0 = static_cast<uint32_t>(std::clamp(std::floor(top), 0.0f, maxR));
    r1 = static_cast<uint32_t>(std::clamp(std::floor(bottom), 0.0f, maxR));
  }
  for (uint32_t r = r0; r <= r1; ++r) {
    for (uint32_t c = c0; c <= c1; ++c) {
      const uint32_t tile = r * m_TilesPerRow + c;
      if (tile >= kTextureNames) continue;
      if (m_UploadFlags[tile] != 0 || s_TextureNames[tile] == 0) {
        UploadTile(tile);
      } else {
        s_Uploader->BindTexture(s_TextureNames[tile]);
      }
      if (action && m_ImageNode && tile < m_ImageNode->m_GeometryChunks.GetCount())
        (void)action->CallHandler(m_ImageNode->m_GeometryChunks[tile]);
      const float x0 = static_cast<float>(c) * m_TileWorldWidth;
      const float yTop = m_WorldHeight - static_cast<float>(r) * m_TileWorldHeight;
      s_Uploader->DrawTile(tile, x0, yTop - m_TileWorldHeight, x0 + m_TileWorldWidth, yTop);
    }
  }
  s_Uploader->EndTiles();
}
