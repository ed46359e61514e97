#include "Landscape/BaseLandscape.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Landscape/MaskRuns.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "XBase/XLog.h"

namespace {

// Far enough outside any land that every edge rule answers the same, close enough that float
// to int conversion stays defined and loops over the range stay bounded.
constexpr float kPixelLimit = 16777216.0f;
// Below this a float holds every whole number and every half between them.
constexpr float kWholeLimit = 8388608.0f;
// The box query reads the chunk states of a span this many chunks wide (or narrower) once per
// band of rows.
constexpr int32_t kBandChunks = 4;

// Truncation toward zero, with NaN as 0 and huge values held at the limit.
inline int32_t Trunc(float v) {
  if (!(v == v)) return 0;
  if (v >= kPixelLimit) return static_cast<int32_t>(kPixelLimit);
  if (v <= -kPixelLimit) return -static_cast<int32_t>(kPixelLimit);
  return static_cast<int32_t>(v);
}

// Below the limit a float truncates exactly and the whole number converts back exactly, so one
// comparison turns the truncation into the floor or the ceiling; NaN and huge values take the
// general way.
inline int32_t FloorToInt(float v) {
  if (std::fabs(v) < kPixelLimit) {
    const int32_t whole = static_cast<int32_t>(v);
    return whole - (static_cast<float>(whole) > v ? 1 : 0);
  }
  return Trunc(std::floor(v));
}
inline int32_t CeilToInt(float v) {
  if (std::fabs(v) < kPixelLimit) {
    const int32_t whole = static_cast<int32_t>(v);
    return whole + (static_cast<float>(whole) < v ? 1 : 0);
  }
  return Trunc(std::ceil(v));
}

// Bit r set for each of a chunk's 16 rows (words[r]) with a bit inside span.
inline uint32_t RowsWithBits(const uint32_t* words, uint32_t span) {
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(static_cast<int32_t>(span));
  const __m128i zero = _mm_setzero_si128();
  auto empty = [&](int32_t i) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
    return _mm_cmpeq_epi32(_mm_and_si128(w, s), zero);
  };
  // Each row's all-ones or zero lane narrowed to a byte, in row order.
  const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(empty(0), empty(4)), _mm_packs_epi32(empty(8), empty(12)));
  return ~static_cast<uint32_t>(_mm_movemask_epi8(bytes)) & 0xFFFFu;
#else
  uint32_t rows = 0;
  for (uint32_t r = 0; r < 16; ++r)
    if (words[r] & span) rows |= 1u << r;
  return rows;
#endif
}

BaseLandscape::MatchQuery s_ReplayQuery = nullptr;
BaseLandscape::MatchQuery s_AsyncTurnQuery = nullptr;

#ifndef NDEBUG
// Debug builds search again when a kept answer is asked for: one that differs from the land's
// stops the program, so every test run checks that the land counts each edit.
[[noreturn]] void StopOnDifferentKept(const char* what, uint64_t edits) {
  std::fprintf(stderr, "BaseLandscape: a kept %s differs from the land's (edit %llu)\n", what,
               static_cast<unsigned long long>(edits));
  std::abort();
}
#endif

// Ids of the lands made so far (tests make lands on several threads).
std::atomic<uint64_t> s_LandIds{0};

}  // namespace

BaseLandscape::BaseLandscape()
    : m_LevelFolder("CommonData/Levels"),
      m_PCDataFolder("DataPC"),
      m_VUDDataFolder("DataVUD"),
      m_LandId(s_LandIds.fetch_add(1, std::memory_order_relaxed) + 1) {
  // The stored-region table is sized from the device class's buffer (273 records here).
  const uint32_t bufferSize = CommonGameData::IsHighDefinition() ? kStoredRegionBufferSize
                                                                  : kSmallStoredRegionBufferSize;
  const uint32_t records = (bufferSize >> 14) + 1;
  m_StoredRegions.resize(records);
  ZelLogDebugLine("storedregion size %d regionssize %d\n", 16,
              static_cast<int>(records * 16));
  ZelLogDebugLine("pregions 0x%p\n", static_cast<void*>(m_StoredRegions.data()));
}

BaseLandscape::~BaseLandscape() = default;

void BaseLandscape::SetTileImage(uint32_t, uint32_t, const uint32_t*) {}

void BaseLandscape::ResetStoredRegions() {
  for (StoredRegion& region : m_StoredRegions) {
    region.tile = -1;
    region.copy.reset();
  }
  m_StoredRegionCount = 0;
}

// --- Sizes and conversions -----------------------------------------------------------------

int32_t BaseLandscape::GetPixelX(float x) const { return Trunc(x * m_PPUx); }
int32_t BaseLandscape::GetPixelY(float y) const { return m_Bottom - Trunc(y * m_PPUy); }

uint32_t BaseLandscape::GetLandToChunkX(float x) const {
  const int32_t column = Trunc(x * m_PPUx);
  // A column left of the image would divide as a huge unsigned index: hold it at 0.
  if (column < 0) {
    ZelLogDebugLine("\n**** GetLandToChunkX!!! ****");
    return 0;
  }
  return static_cast<uint32_t>(column) / kChunkWidth;
}

uint32_t BaseLandscape::GetLandToChunkY(float y) const {
  const int32_t row = m_Bottom - Trunc(y * m_PPUy);
  if (row < 0) {
    ZelLogDebugLine("\n**** GetLandToChunkY!!! ****");
    return 0;
  }
  return static_cast<uint32_t>(row) / kChunkHeight;
}

float BaseLandscape::GetChunkToLandX(int32_t cx) const {
  return static_cast<float>(cx * kChunkWidth + kChunkWidth / 2) * m_WPPx;
}

float BaseLandscape::GetChunkToLandY(int32_t cy) const {
  return static_cast<float>(m_Bottom - cy * kChunkHeight - kChunkHeight / 2) * m_WPPy;
}

void BaseLandscape::SetClosed(bool closed) {
  if (closed) {
    m_Flags |= LandClosed;
  } else {
    m_Flags &= ~LandClosed;
  }
  NoteEdit();
}

// --- Point queries -------------------------------------------------------------------------

bool BaseLandscape::IsLandAt(float x, float y) const {
  if (m_Mask.empty()) return false;
  return LandWithEdges(GetPixelX(x), GetPixelY(y));
}

uint32_t BaseLandscape::GetPixel(int32_t px, int32_t py) {
  return Inside(px, py) ? GetImagePixel(px, py) : 0;
}

// --- Pixel edits -----------------------------------------------------------------------------

bool BaseLandscape::SetPixel(int32_t px, int32_t py, uint32_t colour, bool force) {
  if (m_Mask.empty() || !Inside(px, py)) return false;
  MarkChanged(px, py, force);
  // The alpha rule holds on indestructible land too: the mask follows the picture.
  if (colour >= (kSolidAlpha << 24)) {
    SetBit(px, py);
  } else {
    ClearBit(px, py);
  }
  SetImagePixel(px, py, colour);
  return true;
}

namespace {
// Bit i set where the colour of pixel i of the 32 has an alpha of at least the solid alpha.
uint32_t SolidBits(const uint32_t* colours) {
#if defined(__SSE2__)
  // Sixteen colours a step: their alphas packed side by side into bytes, compared as signed
  // numbers once their top bits are flipped.
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i below = _mm_set1_epi8(static_cast<char>((BaseLandscape::kSolidAlpha - 1) ^ 0x80));
  auto alphas = [colours](uint32_t i) {
    return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i)), 24);
  };
  uint32_t bits = 0;
  for (uint32_t i = 0; i < 32; i += 16) {
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(alphas(i), alphas(i + 4)),
                                            _mm_packs_epi32(alphas(i + 8), alphas(i + 12)));
    bits |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_xor_si128(packed, flip), below))) << i;
  }
  return bits;
#else
  constexpr uint32_t kSolid = BaseLandscape::kSolidAlpha << 24;
  uint32_t bits = 0;
  for (uint32_t i = 0; i < 32; ++i) bits |= static_cast<uint32_t>(colours[i] >= kSolid) << i;
  return bits;
#endif
}

// The part [first, end) of the count places from at that lies in [0, size); false when none.
bool ClipSpan(int32_t at, int32_t count, int32_t size, int32_t& first, int32_t& end) {
  first = static_cast<int32_t>(std::max<int64_t>(at, 0));
  end = static_cast<int32_t>(std::min<int64_t>(int64_t{at} + count, size));
  return count > 0 && first < end;
}
}  // namespace

void BaseLandscape::SetPixelRow(int32_t px, int32_t py, const uint32_t* colours, int32_t count, bool force) {
  int32_t first = 0, end = 0;
  if (m_Mask.empty() || py < 0 || py >= m_Height || !ClipSpan(px, count, m_Width, first, end)) return;
  const uint32_t* row = colours + (int64_t{first} - px);
  // One chunk's mask word at a time: its change mark once, its bits in one write.
  for (int32_t x = first; x < end;) {
    const int32_t stop = std::min((x | (kChunkWidth - 1)) + 1, end);
    MarkChanged(x, py, force);
    uint32_t touched = 0, solid = 0;
    if (stop - x == kChunkWidth) {
      touched = ~0u;
      solid = SolidBits(row + (x - first));
    } else {
      for (int32_t i = x; i < stop; ++i) {
        const uint32_t bit = 1u << (i & 31);
        touched |= bit;
        if (row[i - first] >= (kSolidAlpha << 24)) solid |= bit;
      }
    }
    uint32_t& word = m_Mask[WordIndex(x, py)];
    word = (word & ~touched) | solid;
    x = stop;
  }
  SetImageRow(first, py, row, end - first);
}

void BaseLandscape::SetImageRow(int32_t px, int32_t py, const uint32_t* colours, int32_t count) {
  for (int32_t i = 0; i < count; ++i) SetImagePixel(px + i, py, colours[i]);
}

void BaseLandscape::SetImageRowMasked(int32_t py, const uint8_t* land, const uint32_t* pattern, uint32_t patternMask,
                                      uint32_t background, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    SetImagePixel(i, py, land[i] != 0 ? pattern[static_cast<uint32_t>(i) & patternMask] : background);
}

void BaseLandscape::SetPixelRowMasked(int32_t py, const uint8_t* land, const uint32_t* pattern, uint32_t patternMask,
                                      uint32_t background, int32_t count, bool force) {
  if (m_Mask.empty() || py < 0 || py >= m_Height || count <= 0) return;
  const int32_t end = std::min(count, m_Width);
#ifndef NDEBUG
  // The promise the mask bits rest on.
  if (background >= (kSolidAlpha << 24)) std::abort();
  for (int32_t x = 0; x < end; ++x)
    if (land[x] != 0 && pattern[static_cast<uint32_t>(x) & patternMask] < (kSolidAlpha << 24)) std::abort();
#endif
  // One chunk's mask word at a time, as SetPixelRow: its change mark once, its bits in one write.
  for (int32_t x = 0; x < end;) {
    const int32_t stop = std::min(x + kChunkWidth, end);
    MarkChanged(x, py, force);
    uint32_t touched = 0, solid = 0;
    if (stop - x == kChunkWidth) {
      touched = ~0u;
      solid = MaskRuns::SetBits32(land + x);
    } else {
      for (int32_t i = x; i < stop; ++i) {
        const uint32_t bit = 1u << (i & 31);
        touched |= bit;
        if (land[i] != 0) solid |= bit;
      }
    }
    uint32_t& word = m_Mask[WordIndex(x, py)];
    word = (word & ~touched) | solid;
    x = stop;
  }
  SetImageRowMasked(py, land, pattern, patternMask, background, end);
}

void BaseLandscape::GetImageRow(int32_t px, int32_t py, uint32_t* colours, int32_t count) {
  for (int32_t i = 0; i < count; ++i) colours[i] = GetImagePixel(px + i, py);
}

void BaseLandscape::GetImageColumn(int32_t px, int32_t py, uint32_t* colours, int32_t count) {
  for (int32_t i = 0; i < count; ++i) colours[i] = GetImagePixel(px, py + i);
}

void BaseLandscape::SetImageColumn(int32_t px, int32_t py, const uint32_t* colours, int32_t count) {
  for (int32_t i = 0; i < count; ++i) SetImagePixel(px, py + i, colours[i]);
}

void BaseLandscape::SetPixelColumn(int32_t px, int32_t py, const uint32_t* colours, int32_t count, bool force) {
  int32_t first = 0, end = 0;
  if (m_Mask.empty() || px < 0 || px >= m_Width || !ClipSpan(py, count, m_Height, first, end)) return;
  const uint32_t* column = colours + (int64_t{first} - py);
  const uint32_t bit = 1u << (px & 31);
  for (int32_t y = first; y < end; ++y) {
    // Each chunk's change mark once.
    if (y == first || (y & (kChunkHeight - 1)) == 0) MarkChanged(px, y, force);
    uint32_t& word = m_Mask[WordIndex(px, y)];
    word = column[y - first] >= (kSolidAlpha << 24) ? word | bit : word & ~bit;
  }
  SetImageColumn(px, first, column, end - first);
}

bool BaseLandscape::SetLandPixel(int32_t px, int32_t py) {
  if (m_Mask.empty() || !Inside(px, py)) return false;
  PutLand(px, py);
  return true;
}

bool BaseLandscape::ClearLandPixel(int32_t px, int32_t py) {
  if (m_Flags & LandIndestructible) return true;
  if (m_Mask.empty() || !Inside(px, py)) return false;
  RemoveLand(px, py);
  return true;
}

void BaseLandscape::FillRect(int32_t px, int32_t py, int32_t w, int32_t h, uint32_t colour) {
  if (m_Mask.empty() || w <= 0 || h <= 0) return;
  // Only the part inside the image can change anything.
  const int64_t x0 = std::max<int64_t>(px, 0), x1 = std::min<int64_t>(int64_t{px} + w, m_Width);
  const int64_t y0 = std::max<int64_t>(py, 0), y1 = std::min<int64_t>(int64_t{py} + h, m_Height);
  for (int64_t y = y0; y < y1; ++y) {
    for (int64_t x = x0; x < x1; ++x) {
      SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), colour, false);
    }
  }
}

// --- Column searches -------------------------------------------------------------------------

// Walks up from py (inside the image) for the first row that is land (wantLand) or free; an
// empty (or, looking for free, a full) chunk is passed over to the chunk row above at once,
// each passed row counting one.
int32_t BaseLandscape::WalkUp(int32_t px, int32_t py, int64_t max, bool wantLand) const {
  const int32_t skipState = wantLand ? ChunkEmpty : ChunkFull;
  const int32_t hitState = wantLand ? ChunkFull : ChunkEmpty;
  int64_t examined = 0;
  while (examined < max && py >= 0) {
    const int32_t state = m_ChunkStates[ChunkIndex(px, py)];
    if (state == hitState) return py;
    if (state == skipState) {
      examined += (py & 15) + 1;
      py = py - (py & 15) - 1;
      continue;
    }
    // The other states are read from the bits: this chunk's rows up its column of words, all
    // sixteen tested at once, from py up to the chunk's top row or the last row within max.
    const uint32_t* words = m_Mask.data() + (WordIndex(px, py) - static_cast<uint32_t>(py & 15));
    const uint32_t bit = 1u << (px & 31);
    const int32_t top = py & ~15;
    const int64_t left = max - examined;
    const int32_t last = left > py - top ? top : py - static_cast<int32_t>(left) + 1;
    const uint32_t land = RowsWithBits(words, bit);
    const uint32_t wanted = (wantLand ? land : ~land) & ((2u << (py & 15)) - 1u) & ~((1u << (last & 15)) - 1u);
    if (wanted) return top + 31 - std::countl_zero(wanted);
    examined += py - last + 1;
    py = last - 1;
  }
  return -1;
}

// Walks down from py (inside the image) for the first land row within budget rows. The
// creatures' ground probes walk the same columns tick after tick, from rows near one another:
// what the walks of a column found is kept until the land is edited, and a walk that reaches
// the free rows already known goes on from their end. Inline: only this file's queries call it,
// and the known-rows answer is most of its calls.
inline int32_t BaseLandscape::WalkDown(int32_t px, int32_t py, uint64_t budget) const {
  if (budget == 0) return -1;
  // The first row past the budget (the image's end at most).
  const int32_t limit = budget >= static_cast<uint64_t>(m_Height - py) ? m_Height : py + static_cast<int32_t>(budget);
  // Most walks start in the known rows of their column and end in them.
  if (static_cast<size_t>(px) < m_KeptColumns.size()) {
    const KeptColumn& kept = m_KeptColumns[static_cast<size_t>(px)];
    if (kept.edits == m_EditCount && kept.top <= py && py <= kept.end && (kept.land || kept.end >= limit)) {
      const int32_t ground = kept.land && kept.end < limit ? kept.end : -1;
#ifndef NDEBUG
      if (WalkDownRows(px, py, budget) != ground) StopOnDifferentKept("walk", m_EditCount);
#endif
      return ground;
    }
  }
  return WalkDownColumn(px, py, budget, limit);
}

int32_t BaseLandscape::WalkDownColumn(int32_t px, int32_t py, uint64_t budget, int32_t limit) const {
  if (m_KeptColumns.size() != static_cast<size_t>(m_Width)) m_KeptColumns.assign(static_cast<size_t>(m_Width), KeptColumn{});
  KeptColumn& kept = m_KeptColumns[static_cast<size_t>(px)];
  const auto answer = [&](int32_t row, bool land) {
    const int32_t ground = land && row < limit ? row : -1;
#ifndef NDEBUG
    if (WalkDownRows(px, py, budget) != ground) StopOnDifferentKept("walk", m_EditCount);
#else
    (void)budget;
#endif
    return ground;
  };
  bool land = false;
  if (kept.edits == m_EditCount && py < kept.top) {
    // Down to the known rows: land before them, or their end.
    const int32_t row = ScanColumn(px, py, std::min(limit, kept.top), land);
    if (land || row < kept.top) {
      kept.top = py;
      kept.end = row;
      kept.land = land;
      return answer(row, land);
    }
    // Free down into the known rows (a scan passes no land row, so past them only when their
    // end was not land).
    kept.top = py;
    if (row > kept.end) kept.end = row;
  } else if (kept.edits != m_EditCount || py > kept.end) {
    kept.edits = m_EditCount;
    kept.top = kept.end = py;
    kept.land = false;
  }
  // py lies in the known rows: go on from their end when it is not known yet and within budget.
  if (!kept.land && kept.end < limit) kept.end = ScanColumn(px, kept.end, limit, kept.land);
  return answer(kept.end, kept.land);
}

int32_t BaseLandscape::ScanColumn(int32_t px, int32_t py, int32_t limit, bool& land) const {
  land = false;
  while (py < limit) {
    const int32_t state = m_ChunkStates[ChunkIndex(px, py)];
    if (state == ChunkFull) {
      land = true;
      return py;
    }
    const int32_t next = std::min((py | 15) + 1, m_Height);
    if (state == ChunkEmpty) {
      py = next;
      continue;
    }
    // The other states are read from the bits: this chunk's rows down its column of words.
    const uint32_t* words = m_Mask.data() + (WordIndex(px, py) - static_cast<uint32_t>(py & 15));
    const uint32_t bit = 1u << (px & 31);
    for (; py < next; ++py) {
      if (words[py & 15] & bit) {
        land = true;
        return py;
      }
    }
  }
  return py;
}

int32_t BaseLandscape::WalkDownRows(int32_t px, int32_t py, uint64_t budget) const {
  uint64_t examined = 0;
  while (py < m_Height) {
    if (examined >= budget) return -1;
    const int32_t state = m_ChunkStates[ChunkIndex(px, py)];
    if (state == ChunkFull) return py;
    if (state == ChunkEmpty) {
      examined += static_cast<uint64_t>(16 - (py & 15));
      py = (py | 15) + 1;
      continue;
    }
    // The other states are read from the bits: this chunk's rows down its column of words.
    const uint32_t* words = m_Mask.data() + (WordIndex(px, py) - static_cast<uint32_t>(py & 15));
    const uint32_t bit = 1u << (px & 31);
    const int32_t end = std::min((py | 15) + 1, m_Height);
    for (; py < end; ++py, ++examined) {
      if (examined >= budget) return -1;
      if (words[py & 15] & bit) return py;
    }
  }
  return -1;
}

int32_t BaseLandscape::FindLandAbove(int32_t px, int32_t py, int32_t max) const {
  if (m_Mask.empty() || px < 0 || px >= m_Width) return -1;
  if (py < 0) py = 0;
  if (py >= m_Height || max <= 0) return -1;
  return WalkUp(px, py, max, true);
}

int32_t BaseLandscape::FindFreeAbove(int32_t px, int32_t py, int32_t max) const {
  if (m_Mask.empty() || px < 0 || px >= m_Width) return -1;
  if (py < 0) py = 0;
  if (py >= m_Height || max <= 0) return -1;
  return WalkUp(px, py, max, false);
}

int32_t BaseLandscape::FindLandBelow(int32_t px, int32_t py, int32_t max) const {
  if (m_Mask.empty() || px < 0 || px >= m_Width) return -1;
  int64_t budget = max;
  if (py < 0) {
    if (m_Flags & LandClosed) return 0;
    budget -= -static_cast<int64_t>(py);
    if (budget <= 0) return -1;
    py = 0;
  }
  if (py >= m_Height || budget <= 0) return -1;
  return WalkDown(px, py, static_cast<uint64_t>(budget));
}

int32_t BaseLandscape::FindSurface(int32_t px, int32_t py, int32_t max) const {
  if (m_Mask.empty()) return -1;
  return LandWithEdges(px, py) ? FindFreeAbove(px, py, max) : FindLandBelow(px, py, max);
}

float BaseLandscape::GetHeadroom(float x, float y, float maxDistance) const {
  if (m_Mask.empty()) return -1.0f;
  const int32_t px = GetPixelX(x);
  const int32_t rows = Trunc(maxDistance * m_PPUy);
  const int32_t surface = FindSurface(px, GetPixelY(y), rows);
  if (surface < 0 || px < 0 || px >= m_Width) return -1.0f;
  const int32_t start = surface == 0 ? 0 : surface - 1;
  const int32_t land = FindLandAbove(px, start, rows);
  if (land < 0) return -1.0f;
  return std::max(0.0f, static_cast<float>(surface - land) * m_WPPy);
}

float BaseLandscape::GetGroundBelow(float x, float y, float maxDistance) const {
  if (m_Mask.empty()) return -1.0f;
  const int32_t px = GetPixelX(x);
  if (px < 0 || px >= m_Width) return -1.0f;
  int32_t py = GetPixelY(y);
  const int32_t end = GetPixelY(y - maxDistance);
  uint64_t budget;
  if (py < 0) {
    if (m_Flags & LandClosed) return static_cast<float>(m_Bottom) * m_WPPy;
    if (end < 0) return -1.0f;
    py = 0;
    budget = static_cast<uint64_t>(end) + 1;
  } else if (py >= m_Height) {
    return -1.0f;
  } else {
    const int64_t rows = int64_t{end} - py + 1;
    if (rows == 0) return -1.0f;
    // An end above the start does not limit the walk.
    budget = rows < 0 ? UINT64_MAX : static_cast<uint64_t>(rows);
  }
  const int32_t ground = WalkDown(px, py, budget);
  if (ground < 0) return -1.0f;
  return static_cast<float>(m_Bottom - ground) * m_WPPy;
}

void BaseLandscape::GetGroundBelow3(const float (&xs)[3], float y, float maxDistance, float (&grounds)[3]) const {
  // What GetGroundBelow finds from its rows alone: the answer (walk false), or the walk's start
  // row and budget.
  float fixed = -1.0f;
  bool walk = false;
  int32_t py = GetPixelY(y);
  uint64_t budget = 0;
  if (!m_Mask.empty()) {
    const int32_t end = GetPixelY(y - maxDistance);
    if (py < 0) {
      if (m_Flags & LandClosed) {
        fixed = static_cast<float>(m_Bottom) * m_WPPy;
      } else if (end >= 0) {
        py = 0;
        budget = static_cast<uint64_t>(end) + 1;
        walk = true;
      }
    } else if (py < m_Height) {
      const int64_t rows = int64_t{end} - py + 1;
      if (rows != 0) {
        budget = rows < 0 ? UINT64_MAX : static_cast<uint64_t>(rows);
        walk = true;
      }
    }
  }
  for (uint32_t k = 0; k < 3; ++k) {
    const int32_t px = m_Mask.empty() ? -1 : GetPixelX(xs[k]);
    if (px < 0 || px >= m_Width) {
      grounds[k] = -1.0f;
    } else if (!walk) {
      grounds[k] = fixed;
    } else {
      const int32_t ground = WalkDown(px, py, budget);
      grounds[k] = ground < 0 ? -1.0f : static_cast<float>(m_Bottom - ground) * m_WPPy;
    }
  }
}

// --- Area, line and shape queries ----------------------------------------------------------

bool BaseLandscape::IsAreaClear(float x, float y, float halfWidth, float halfHeight,
                                float* outX, float* outY) const {
  if (m_Mask.empty()) return true;
  const int32_t c0 = FloorToInt((x - halfWidth) * m_PPUx);
  const int32_t c1 = CeilToInt((x + halfWidth) * m_PPUx);
  const int32_t r0 = m_Bottom - CeilToInt((y + halfHeight) * m_PPUy);
  const int32_t r1 = m_Bottom - FloorToInt((y - halfHeight) * m_PPUy);
  // Columns outside the image are skipped, so only the inside part is visited.
  const int32_t cFirst = std::max(c0, 0), cLast = std::min(c1, m_Width - 1);
  if (cFirst > cLast) return true;
  // A small box inside the image whose chunks are all empty holds no land: the chunk states
  // answer it at once (most of a flying body's queries), and the kept boxes stay for the boxes
  // that need the bits.
  if (r0 >= 0 && r1 < m_Height && (r1 >> 4) - (r0 >> 4) < 2 && (cLast >> 5) - (cFirst >> 5) < kBandChunks &&
      BoxChunksEmpty(cFirst, cLast, r0, r1)) {
#ifndef NDEBUG
    int32_t column = -1, row = -1;
    if (BoxLand(cFirst, cLast, r0, r1, column, row)) StopOnDifferentKept("empty box", m_EditCount);
#endif
    return true;
  }
  // The answer depends on the pixel box alone: the same box on unedited land is answered from
  // the kept boxes (bodies standing still and the computer's test shots ask the same often).
  const KeptPixelKey key{m_EditCount, cFirst, r0, cLast, r1};
  KeptBox& kept = m_KeptBoxes[key.Slot(kKeptBoxBits)];
  if (kept.Holds(key)) {
#ifndef NDEBUG
    int32_t column = -1, row = -1;
    if (BoxLand(cFirst, cLast, r0, r1, column, row) != kept.land || column != kept.column || row != kept.row)
      StopOnDifferentKept("box", m_EditCount);
#endif
  } else {
    static_cast<KeptPixelKey&>(kept) = key;
    kept.column = -1;
    kept.row = -1;
    kept.land = BoxLand(cFirst, cLast, r0, r1, kept.column, kept.row);
  }
  if (!kept.land) return true;
  if (outX) *outX = static_cast<float>(kept.column) * m_WPPx;
  if (outY) *outY = static_cast<float>(m_Bottom - kept.row) * m_WPPy;
  return false;
}

bool BaseLandscape::BoxLand(int32_t cFirst, int32_t cLast, int32_t r0, int32_t r1, int32_t& landColumn,
                            int32_t& landRow) const {
  const bool closed = (m_Flags & LandClosed) != 0;
  for (int32_t row = r0; row <= r1; ++row) {
    const bool rowOutside = row < 0 || row >= m_Height;
    if (rowOutside) {
      if (!closed) {
        // Every outside row is skipped: go straight to the first inside one.
        if (row < 0 && r1 >= 0) {
          row = -1;
          continue;
        }
        break;
      }
      landColumn = cFirst;
      landRow = row;
      return true;
    }
    // One band of chunk rows at a time: the rows of the box within it, from this one on.
    const int32_t bandLast = std::min(r1, std::min(row | 15, m_Height - 1));
    const uint32_t chunkRow = static_cast<uint32_t>(row >> 4) * m_ChunksPerRow;
    const int32_t firstChunk = cFirst >> 5, lastChunk = cLast >> 5;
    int32_t column = -1, hitRow = -1;
    // The span's chunks one after another, for a box of any width: an empty chunk holds no land
    // in any of its rows, a full one is land in all of them, the others are read from the bits,
    // a chunk's column of words from the top down to the best row found so far. The first land
    // of the row-by-row scan is the highest row found, the first chunk at it.
    const int32_t* states = m_ChunkStates.data() + chunkRow;
    const uint32_t* bandWords = m_Mask.data() + static_cast<size_t>(row >> 4) * m_MaskWordsPerChunkRow;
    int32_t bestRow = bandLast + 1;
    for (int32_t chunkX = firstChunk; chunkX <= lastChunk && bestRow > row; ++chunkX) {
      const int32_t state = states[chunkX];
      if (state == ChunkEmpty) continue;
      const int32_t lo = std::max(cFirst, chunkX << 5);
      if (state == ChunkFull) {
        column = lo;
        bestRow = row;
        break;
      }
      const int32_t hi = std::min(cLast, (chunkX << 5) | 31);
      const uint32_t span = (~0u << (lo & 31)) & (~0u >> (31 - (hi & 31)));
      const uint32_t* words = bandWords + (static_cast<uint32_t>(chunkX) << 4);
      // The rows row..bestRow - 1 of the band, as bits of the chunk's rows.
      const uint32_t wanted = ((1u << (bestRow - row)) - 1u) << (row & 15);
      const uint32_t rows = RowsWithBits(words, span) & wanted;
      if (rows) {
        const int32_t r = (row & ~15) + std::countr_zero(rows);
        column = (chunkX << 5) + std::countr_zero(words[r & 15] & span);
        bestRow = r;
      }
    }
    hitRow = bestRow;
    if (column >= 0) {
      landColumn = column;
      landRow = hitRow;
      return true;
    }
    row = bandLast;
  }
  return false;
}

bool BaseLandscape::TraceLine(const XVector2f& from, XVector2f& to) const {
  if (m_Mask.empty()) return false;
  // The answer depends on the end pixels alone: the same pixels on unedited land are answered
  // from the kept traces.
  const int32_t x0 = Trunc(from.x * m_PPUx), x1 = Trunc(to.x * m_PPUx);
  const int32_t y0 = m_Bottom - Trunc(from.y * m_PPUy), y1 = m_Bottom - Trunc(to.y * m_PPUy);
  const KeptPixelKey key{m_EditCount, x0, y0, x1, y1};
  KeptTrace& kept = m_KeptTraces[key.Slot(kKeptTraceBits)];
  if (kept.Holds(key)) {
#ifndef NDEBUG
    KeptTrace fresh = kept;
    fresh.hit = TracePixels(fresh);
    if (fresh.hit != kept.hit || fresh.stops != kept.stops || fresh.stopX != kept.stopX || fresh.stopY != kept.stopY)
      StopOnDifferentKept("trace", m_EditCount);
#endif
  } else {
    static_cast<KeptPixelKey&>(kept) = key;
    kept.hit = TracePixels(kept);
  }
  if (kept.stops) to = XVector2f{kept.stopX, kept.stopY};
  return kept.hit;
}

bool BaseLandscape::TracePixels(KeptTrace& trace) const {
  trace.stops = false;
  const float x0 = static_cast<float>(trace.x0), x1 = static_cast<float>(trace.x1);
  const float y0 = static_cast<float>(trace.y0), y1 = static_cast<float>(trace.y1);
  const float dx = x1 - x0, dy = y1 - y0;
  if (dx * dx + dy * dy <= 1e-10f) {
    return LandWithEdges(static_cast<int32_t>(x0), static_cast<int32_t>(y0));
  }
  const float adx = std::fabs(dx), ady = std::fabs(dy);
  float stepX, stepY, steps;
  if (adx > ady) {
    stepX = dx > 0 ? 1.0f : -1.0f;
    stepY = dy / adx;
    steps = adx;
  } else {
    stepX = dx / ady;
    stepY = dy > 0 ? 1.0f : -1.0f;
    steps = ady;
  }
  const uint32_t count = static_cast<uint32_t>(steps);
  // The axis stepped by whole pixels stays on whole numbers: below 2^23 rounding it to the
  // nearest pixel gives the number itself.
  const bool wholeX = adx > ady;
  // Steps after this one that certainly stay on pixels of the same empty chunk, which need no
  // test: along the major axis the pixel moves by exactly one a step; the minor coordinate
  // moves monotonically (float rounding keeps the order), so only its far bound needs a margin
  // for the rounding the sums gather (well below a quarter pixel at these sizes).
  const float minorStep = wholeX ? stepY : stepX;
  const float majorStep = wholeX ? stepX : stepY;
  // The same for any free box of pixels, the pixel's major index and minor coordinate within it.
  auto freeStepsInBox = [&](float minor, int32_t majorIndex, int32_t majorLo, int32_t majorHi, int32_t minorLo,
                            int32_t minorHi) -> uint32_t {
    const int32_t byMajor = majorStep > 0.0f ? majorHi - majorIndex : majorIndex - majorLo;
    double byMinor = 64.0;
    if (minorStep > 0.0f)
      byMinor = std::floor((minorHi + 0.25 - static_cast<double>(minor)) / minorStep) - 1.0;
    else if (minorStep < 0.0f)
      byMinor = std::floor((static_cast<double>(minor) - (minorLo - 0.25)) / -minorStep) - 1.0;
    const double k = std::min(static_cast<double>(byMajor), byMinor);
    return k > 0.0 ? static_cast<uint32_t>(k) : 0u;
  };
  auto freeStepsInChunk = [&](float minor, int32_t majorIndex, int32_t minorIndex, int32_t majorSize,
                              int32_t minorSize, int32_t majorLimit, int32_t minorLimit) -> uint32_t {
    const int32_t majorLo = majorIndex & ~(majorSize - 1), majorHi = std::min(majorLo + majorSize - 1, majorLimit);
    const int32_t minorLo = minorIndex & ~(minorSize - 1), minorHi = std::min(minorLo + minorSize - 1, minorLimit);
    return freeStepsInBox(minor, majorIndex, majorLo, majorHi, minorLo, minorHi);
  };
  // A free pixel outside the image lies in a free region that reaches far beyond any line: the
  // columns left or right of the image (every row), or, on open land, the rows above or below
  // it (every column). Its steps are passed over like an empty chunk's, at most kOutsideSteps at
  // a time so that the rounding the sums gather within one pass stays as small as in a chunk.
  constexpr int32_t kFar = 1 << 20;
  constexpr uint32_t kOutsideSteps = 32;
  auto freeStepsOutside = [&](float minor, int32_t column, int32_t row) -> uint32_t {
    int32_t c0 = -kFar, c1 = kFar, r0 = -kFar, r1 = kFar;
    if (column < 0)
      c1 = -1;
    else if (column >= m_Width)
      c0 = m_Width;
    else if (row < 0)
      r1 = -1;
    else
      r0 = m_Height;
    const uint32_t k = wholeX ? freeStepsInBox(minor, column, c0, c1, r0, r1) : freeStepsInBox(minor, row, r0, r1, c0, c1);
    return std::min(k, kOutsideSteps);
  };
  constexpr float kSkipLimit = 16000.0f;
  float x = x0, y = y0, prevX = x0, prevY = y0;
  for (uint32_t i = 0; i <= count; ++i) {
    const float major = wholeX ? x : y;
    int32_t column, row;
    if (std::fabs(major) < kWholeLimit) {
      column = wholeX ? static_cast<int32_t>(x) : FloorToInt(x + 0.5f);
      row = wholeX ? FloorToInt(y + 0.5f) : static_cast<int32_t>(y);
    } else {
      column = FloorToInt(x + 0.5f);
      row = FloorToInt(y + 0.5f);
    }
    // The chunk state of an inside pixel is kept for the pass over an empty chunk below (-1 for
    // a free pixel outside the image).
    int32_t state;
    if (LandWithEdges(column, row, state)) {
      const float hitX = i > 0 ? prevX : x;
      const float hitY = i > 0 ? prevY : y;
      trace.stops = true;
      trace.stopX = static_cast<float>(static_cast<int32_t>(hitX)) * m_WPPx;
      trace.stopY = static_cast<float>(m_Bottom - static_cast<int32_t>(hitY)) * m_WPPy;
      return true;
    }
    uint32_t skip = 0;
    if ((state == ChunkEmpty || state < 0) && std::fabs(x) < kSkipLimit && std::fabs(y) < kSkipLimit) {
      if (state < 0)
        skip = freeStepsOutside(wholeX ? y : x, column, row);
      else if (wholeX)
        skip = freeStepsInChunk(y, column, row, kChunkWidth, kChunkHeight, m_Width - 1, m_Height - 1);
      else
        skip = freeStepsInChunk(x, row, column, kChunkHeight, kChunkWidth, m_Height - 1, m_Width - 1);
      skip = std::min(skip, count - i);
    }
    if (skip == 0) {
      prevX = x;
      prevY = y;
      x += stepX;
      y += stepY;
    } else if (wholeX) {
      // The sums of the minor steps are made one by one, as the steps make them; the major
      // coordinate stays on whole numbers within the float's exact range, so its sums are
      // exact in one go.
      for (uint32_t j = 0; j <= skip; ++j) {
        prevY = y;
        y += stepY;
      }
      prevX = x + static_cast<float>(skip) * stepX;
      x = prevX + stepX;
    } else {
      for (uint32_t j = 0; j <= skip; ++j) {
        prevX = x;
        x += stepX;
      }
      prevY = y + static_cast<float>(skip) * stepY;
      y = prevY + stepY;
    }
    i += skip;
  }
  return false;
}

// The land test of GetSurfaceNormal's walk, on a world point.
bool BaseLandscape::SampleIsLand(float x, float y) const {
  return LandWithEdges(GetPixelX(x), GetPixelY(y));
}

XVector3 BaseLandscape::GetSurfaceNormal(float x, float y, float dirX, float dirY,
                                         bool* failed) const {
  const XVector3 up{0.0f, 1.0f, 0.0f};
  if (failed) *failed = false;
  if (m_Mask.empty()) return up;

  const float lengthSq = dirX * dirX + dirY * dirY;
  const bool hasDirection = lengthSq > 1e-5f;
  float stepX = 0.0f, stepY = -m_WPPy;
  if (hasDirection) {
    if (lengthSq != 1.0f) {
      const float length = std::sqrt(lengthSq);
      dirX /= length;
      dirY /= length;
    }
    stepX = dirX * m_WPPx;
    stepY = dirY * m_WPPy;
  }

  float evalX = x, evalY = y;
  bool found = false;
  if (!SampleIsLand(x, y)) {
    // Forward to the first land sample; the point just before it is on the surface.
    float prevX = x, prevY = y;
    for (int32_t i = 0; i < kNormalSearchSteps; ++i) {
      x += stepX;
      y += stepY;
      if (SampleIsLand(x, y)) {
        evalX = prevX;
        evalY = prevY;
        found = true;
        break;
      }
      prevX = x;
      prevY = y;
    }
  } else {
    // Backward out of the land to the first free sample.
    for (int32_t i = 0; i < kNormalSearchSteps; ++i) {
      x -= stepX;
      y -= stepY;
      if (!SampleIsLand(x, y)) {
        evalX = x;
        evalY = y;
        found = true;
        break;
      }
    }
  }
  if (!found) {
    if (failed) *failed = true;
    return up;
  }

  const int32_t c = GetPixelX(evalX), r = GetPixelY(evalY);
  const bool closed = (m_Flags & LandClosed) != 0;
  float sx = 0.0f, sy = 0.0f;
  bool any = false;
  // The five columns in one chunk's word (most points): a row's land is its chunk state, or
  // five bits of that word, as LandInside reads each pixel.
  const bool oneWord = c >= 2 && c + 2 < m_Width && ((c - 2) >> 5) == ((c + 2) >> 5);
  for (int32_t dyOff = -2; dyOff <= 2; ++dyOff) {
    const int32_t row = r + dyOff;
    const bool rowOutside = row < 0 || row >= m_Height;
    if (rowOutside && !closed) continue;
    // Bit i: the pixel of column c - 2 + i counts.
    uint32_t cells = 0;
    if (!rowOutside && oneWord) {
      const int32_t state = m_ChunkStates[ChunkIndex(c - 2, row)];
      if (state == ChunkFull)
        cells = 0x1F;
      else if (state != ChunkEmpty)
        cells = (m_Mask[WordIndex(c - 2, row)] >> ((c - 2) & 31)) & 0x1F;
    } else {
      for (int32_t dxOff = -2; dxOff <= 2; ++dxOff) {
        const int32_t column = c + dxOff;
        if (column < 0 || column >= m_Width) continue;
        if (!rowOutside && !LandInside(column, row)) continue;
        cells |= 1u << (dxOff + 2);
      }
    }
    // The sums in the order of the pixels, row by row and left to right.
    for (const float* entry = &m_DirectionTable[(dyOff + 2) * 10]; cells; cells >>= 1, entry += 2) {
      if (!(cells & 1)) continue;
      sx += entry[0];
      sy += entry[1];
      any = true;
    }
  }
  if (!any) return up;
  const float sumSq = sx * sx + sy * sy;
  if (sumSq >= 1e-5f) {
    const float length = std::sqrt(sumSq);
    return XVector3{sx / length, sy / length, 0.0f};
  }
  if (failed) *failed = true;
  if (!hasDirection) return XVector3{0.0f, 0.0f, 0.0f};
  // dirX, dirY are already of unit length here.
  return XVector3{-dirX, -dirY, 0.0f};
}

bool BaseLandscape::ShapeTouchesLand(int32_t px, int32_t py, int32_t w, int32_t h,
                                     const uint8_t* shape) const {
  if (m_Mask.empty() || shape == nullptr) return false;
  const bool closed = (m_Flags & LandClosed) != 0;
  for (int32_t j = 0; j < h; ++j) {
    const int32_t row = py + j;
    const bool rowOutside = row < 0 || row >= m_Height;
    if (rowOutside && !closed) continue;
    for (int32_t i = 0; i < w; ++i) {
      if (!shape[static_cast<size_t>(j) * w + i]) continue;
      const int32_t column = px + i;
      if (column < 0 || column >= m_Width) continue;
      if (rowOutside || LandInside(column, row)) return true;
    }
  }
  return false;
}

bool BaseLandscape::ShapeInsideLand(int32_t px, int32_t py, int32_t w, int32_t h,
                                    const uint8_t* shape) const {
  if (h <= 0) return true;
  if (m_Mask.empty() || shape == nullptr) return false;
  const bool closed = (m_Flags & LandClosed) != 0;
  for (int32_t j = 0; j < h; ++j) {
    const int32_t row = py + j;
    const bool rowOutside = row < 0 || row >= m_Height;
    for (int32_t i = 0; i < w; ++i) {
      if (!shape[static_cast<size_t>(j) * w + i]) continue;
      const int32_t column = px + i;
      if (column < 0 || column >= m_Width) return false;
      if (rowOutside) {
        if (!closed) return false;
        continue;
      }
      if (!LandInside(column, row)) return false;
    }
  }
  return true;
}

bool BaseLandscape::FitShape(int32_t px, int32_t py, int32_t w, int32_t h,
                             const uint8_t* shape, int32_t* outPx, int32_t* outPy) const {
  int32_t fitX = px, fitY = py;
  bool touches = false;
  bool any = false;
  int32_t minC = 0, maxC = 0, minR = 0, maxR = 0;
  if (!m_Mask.empty() && shape != nullptr) {
    const bool closed = (m_Flags & LandClosed) != 0;
    for (int32_t j = 0; j < h && !touches; ++j) {
      const int32_t row = py + j;
      const bool rowOutside = row < 0 || row >= m_Height;
      for (int32_t i = 0; i < w; ++i) {
        if (!shape[static_cast<size_t>(j) * w + i]) continue;
        const int32_t column = px + i;
        if (!any) {
          minC = maxC = column;
          minR = maxR = row;
          any = true;
        } else {
          minC = std::min(minC, column);
          maxC = std::max(maxC, column);
          minR = std::min(minR, row);
          maxR = std::max(maxR, row);
        }
        if (column < 0 || column >= m_Width) continue;
        if (rowOutside) {
          if (!closed) continue;
          touches = true;
          break;
        }
        if (LandInside(column, row)) {
          touches = true;
          break;
        }
      }
    }
  }
  if (!touches && any) {
    // Move the shape so that all of its pixels lie inside the image.
    if (minC < 0) fitX -= minC;
    if (maxC >= m_Width) fitX -= maxC - (m_Width - 1);
    if (minR < 0) fitY -= minR;
    if (maxR >= m_Height) fitY -= maxR - (m_Height - 1);
  }
  if (outPx) *outPx = fitX;
  if (outPy) *outPy = fitY;
  return touches;
}

void BaseLandscape::GetHorizontalRun(int32_t px, int32_t py, bool emptyRun, int32_t* outStart,
                                     int32_t* outLength) const {
  if (m_Mask.empty() || !Inside(px, py)) {
    if (outStart) *outStart = px;
    if (outLength) *outLength = 0;
    return;
  }
  const bool wantLand = !emptyRun;
  // A whole word of the wanted kind is all ones (land) or all zeros (free).
  const uint32_t wholeWord = wantLand ? 0xFFFFFFFFu : 0u;
  auto isKind = [&](int32_t column) { return MaskBit(column, py) == wantLand; };

  int32_t start = px;
  bool allKind = true;
  while (start >= 0) {
    if ((start & 31) == 31 && m_Mask[WordIndex(start, py)] == wholeWord) {
      start -= 32;
      continue;
    }
    if (!isKind(start)) {
      allKind = false;
      break;
    }
    --start;
  }
  if (allKind) start = 0;

  int32_t end = px + 1;
  while (end < m_Width) {
    if ((end & 31) == 0 && m_Mask[WordIndex(end, py)] == wholeWord) {
      end += 32;
      continue;
    }
    if (!isKind(end)) break;
    ++end;
  }
  if (outStart) *outStart = start;
  if (outLength) *outLength = std::min(end, m_Width) - start;
}

uint32_t BaseLandscape::CountChunkBits(uint32_t chunk) const {
  uint32_t count = 0;
  const uint32_t* words = m_Mask.data() + static_cast<size_t>(chunk) * 16;
  for (uint32_t w = 0; w < 16; ++w) count += CountBits(words[w]);
  return count;
}

uint32_t BaseLandscape::CountLandPixels() const {
  uint32_t total = 0;
  for (uint32_t chunk = 0; chunk < m_ChunkCount; ++chunk) {
    const int32_t state = m_ChunkStates[chunk];
    if (state == ChunkEmpty) continue;
    total += state == ChunkFull ? 512u : CountChunkBits(chunk);
  }
  return total;
}

// --- Whole-land edits and set-up ---------------------------------------------------------------

void BaseLandscape::SmoothEdges(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if ((m_Flags & LandIndestructible) || m_Width <= 0 || m_Height <= 0) return;
  x0 = std::clamp(x0, 0, m_Width);
  x1 = std::clamp(x1, 0, m_Width);
  y0 = std::clamp(y0, 0, m_Height);
  y1 = std::clamp(y1, 0, m_Height);
  for (int32_t px = x0; px < x1; ++px) {
    for (int32_t py = y0; py < y1; ++py) {
      const uint32_t centre = GetImagePixel(px, py);
      if ((centre >> 24) == 0) continue;
      bool edge = false;
      uint32_t sum[4] = {0, 0, 0, 0};
      uint32_t count = 0;
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t nx = px + dx, ny = py + dy;
          if (!Inside(nx, ny)) continue;
          const uint32_t c = (dx == 0 && dy == 0) ? centre : GetImagePixel(nx, ny);
          if ((dx != 0 || dy != 0) && (c >> 24) == 0) edge = true;
          for (int k = 0; k < 4; ++k) sum[k] += (c >> (8 * k)) & 0xFF;
          ++count;
        }
      }
      if (!edge) continue;
      uint32_t average = 0;
      for (int k = 0; k < 4; ++k) average |= (sum[k] / count) << (8 * k);
      SetImagePixel(px, py, average);
    }
  }
}

void BaseLandscape::InvertLand() {
  if (m_Mask.empty()) return;
  const bool indestructible = (m_Flags & LandIndestructible) != 0;
  for (int32_t py = 0; py < m_Height; ++py) {
    for (int32_t px = 0; px < m_Width; ++px) {
      if (LandInside(px, py)) {
        if (!indestructible) RemoveLand(px, py);
      } else {
        PutLand(px, py);
      }
    }
  }
}

void BaseLandscape::SetupDimensions(int32_t width, int32_t height) {
  m_Width = width;
  m_Height = height;
  m_TilesPerRow = static_cast<uint32_t>(width) / kTileSize;
  m_TileRows = static_cast<uint32_t>(height) / kTileSize;
  m_TileCount = m_TilesPerRow * m_TileRows;
  m_WorldWidth = static_cast<float>(width) * m_Scale;
  m_WorldHeight = static_cast<float>(height) * m_Scale;
  m_TileWorldWidth = m_TilesPerRow ? m_WorldWidth / static_cast<float>(m_TilesPerRow) : 0.0f;
  m_TileWorldHeight = m_TileRows ? m_WorldHeight / static_cast<float>(m_TileRows) : 0.0f;
  m_WPPx = m_WorldWidth / static_cast<float>(width);
  m_WPPy = m_WorldHeight / static_cast<float>(height);
  m_PPUx = 1.0f / m_WPPx;
  m_PPUy = 1.0f / m_WPPy;
  m_Bottom = height - 1;
  m_ChunksPerRow = static_cast<uint32_t>(width) / kChunkWidth;
  m_ChunkRows = static_cast<uint32_t>(height) / kChunkHeight;
  m_ChunkCount = m_ChunksPerRow * m_ChunkRows;
  m_MaskWordsPerChunkRow = m_ChunksPerRow * 16;
  m_Flags = 0;
  NoteEdit();
  // The scorch picture is supplied by SetScorchImage; a previous one stays in use.
}

void BaseLandscape::AllocateMask() {
  m_RebuildPending = true;
  NoteEdit();
  m_Mask.assign(static_cast<size_t>(m_ChunkCount) * 16, 0u);
  m_ChunkStates.assign(m_ChunkCount, ChunkRebuild);
  // Entry (dy, dx) is the unit vector of (-dx, dy): pointing from a land pixel back towards
  // the centre, with world y up and rows down.
  m_DirectionTable = std::make_unique<float[]>(50);
  for (int32_t dy = -2; dy <= 2; ++dy) {
    for (int32_t dx = -2; dx <= 2; ++dx) {
      float* entry = &m_DirectionTable[((dy + 2) * 5 + (dx + 2)) * 2];
      const float vx = static_cast<float>(-dx), vy = static_cast<float>(dy);
      const float length = std::sqrt(vx * vx + vy * vy);
      entry[0] = length > 0 ? vx / length : 0.0f;
      entry[1] = length > 0 ? vy / length : 0.0f;
    }
  }
}

void BaseLandscape::ClearMask() {
  std::fill(m_ChunkStates.begin(), m_ChunkStates.end(), ChunkEmpty);
  std::fill(m_Mask.begin(), m_Mask.end(), 0u);
  NoteEdit();
}

void BaseLandscape::FreeMask() {
  m_Mask.clear();
  m_Mask.shrink_to_fit();
  m_ChunkStates.clear();
  m_ChunkStates.shrink_to_fit();
  m_DirectionTable.reset();
  m_SnapshotMask = {};
  m_SnapshotMaskSize = 0;
  m_SnapshotBytes = {};
  m_SnapshotScratch.reset();
  m_SnapshotScratchSize = 0;
  NoteEdit();
}

void BaseLandscape::SetDataFolders(const char* pcFolder, const char* vudFolder,
                                   const char* levelFolder) {
  m_PCDataFolder = pcFolder;
  m_VUDDataFolder = vudFolder;
  m_LevelFolder = levelFolder;
}

void BaseLandscape::SetScorchImage(const uint32_t* pixels, uint32_t size) {
  if (pixels == nullptr || size == 0) {
    m_ScorchPixels.clear();
    m_ScorchSize = 0;
    return;
  }
  m_ScorchPixels.assign(pixels, pixels + static_cast<size_t>(size) * size);
  m_ScorchSize = size;
}

int32_t BaseLandscape::TruncPixels(float v) { return Trunc(v); }

void BaseLandscape::SetReplayQuery(MatchQuery query) { s_ReplayQuery = query; }
void BaseLandscape::SetAsyncTurnQuery(MatchQuery query) { s_AsyncTurnQuery = query; }
bool BaseLandscape::IsReplaying() { return s_ReplayQuery != nullptr && s_ReplayQuery(); }
bool BaseLandscape::IsAsyncLocalTurn() {
  return s_AsyncTurnQuery != nullptr && s_AsyncTurnQuery();
}
