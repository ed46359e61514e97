// BaseLandscape: cutting holes, scorch marks, change records, mask maintenance and the mask
// in snapshots.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "Landscape/compression.h"

// The mask travels in snapshots as the bytes of its words in memory order.
static_assert(std::endian::native == std::endian::little, "the mask stream is little-endian");

// --- Excavation ------------------------------------------------------------------------------

void BaseLandscape::Explode(float x, float y, float radius, bool scorch) {
  if (m_Flags & LandIndestructible) return;
  if (m_Mask.empty()) return;
  // Earlier records are all kept: replaying every record in order rebuilds the same land.
  RecordLandscapeChange(LandscapeChange::kExplosion, x, y, radius);

  const int32_t cx = GetPixelX(x), cy = GetPixelY(y);
  const int32_t r = GetPixelX(radius);
  const int32_t ry = TruncPixels(radius * m_PPUy);
  CutCircle(cx, cy, r, ry, true);
  if (!scorch) return;

  // The scorch square around the hole, 1.5 radii out.
  const float reach = 1.5f * radius;
  const int32_t sx = GetPixelX(x - reach);
  const int32_t sy = GetPixelY(y + reach);
  const int32_t n = TruncPixels(2.0f * reach / m_WPPx + 0.5f);
  // Keep the tiles' colours from before the scorch, for the instant replay.
  if (!IsReplaying()) StoreRegion(sx, sy, n, n);
  if (n < 0 || m_ScorchSize == 0) return;

  const uint32_t q = m_ScorchSize;
  const float step = static_cast<float>(q) / static_cast<float>(n + 1);
  const float half = step / 2.0f;
  // Only pixels inside the image can be scorched; the sampling position still counts from
  // the square's corner.
  const int32_t rowFirst = std::max(sy, 0), rowLast = std::min(sy + n, m_Height - 1);
  const int32_t colFirst = std::max(sx, 0), colLast = std::min(sx + n - 1, m_Width - 1);
  for (int32_t py = rowFirst; py <= rowLast; ++py) {
    const float v = half + static_cast<float>(py - sy) * step;
    const uint32_t vi = std::min(static_cast<uint32_t>(v), q - 1);
    for (int32_t px = colFirst; px <= colLast; ++px) {
      const float u = half + static_cast<float>(px - sx) * step;
      const uint32_t ui = std::min(static_cast<uint32_t>(u), q - 1);
      const uint32_t colour = m_ScorchPixels[static_cast<size_t>(vi) * q + ui];
      if (colour != 0) ScorchPixel(px, py, colour);
    }
  }
}

void BaseLandscape::CutCircle(int32_t cx, int32_t cy, int32_t r, int32_t ry, bool erase) {
  if (m_Mask.empty()) return;
  if (int64_t{cx} + r < 0 || int64_t{cx} - r >= m_Width || int64_t{cy} + ry < 0 ||
      int64_t{cy} - ry >= m_Height) {
    return;
  }
  m_CircleX = cx;
  m_CircleY = cy;
  m_CircleR = r;
  if (erase && (m_Flags & LandIndestructible)) return;

  // The spans cover pixels more than once. They are first marked in a bit map of the part of
  // the circle's square inside the image, then each covered pixel is changed once: a pixel's
  // change does not depend on how often or in which order it is made. The mask takes a word
  // (and its chunk's change mark) at a time.
  const int64_t reach = r < 0 ? -int64_t{r} : int64_t{r};
  const int32_t x0 = static_cast<int32_t>(std::max<int64_t>(cx - reach, 0));
  const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(cx + reach, m_Width - 1));
  const int32_t y0 = static_cast<int32_t>(std::max<int64_t>(cy - reach, 0));
  const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(cy + reach, m_Height - 1));
  if (x0 > x1 || y0 > y1) return;
  const int32_t firstWord = x0 >> 5;
  const size_t rowWords = static_cast<size_t>((x1 >> 5) - firstWord + 1);
  m_CutCover.assign(rowWords * static_cast<size_t>(y1 - y0 + 1), 0u);
  uint32_t* cover = m_CutCover.data();
  auto mark = [&](int32_t px, int32_t py) {
    const int32_t w = (px >> 5) - firstWord;
    cover[static_cast<size_t>(py - y0) * rowWords + static_cast<size_t>(w)] |= 1u << (px & 31);
  };
  // A span of a row, clipped to the image, marked a word at a time.
  auto row = [&](int32_t py, int32_t xa, int32_t xb) {
    if (py < y0 || py > y1) return;
    const int32_t lo = std::max(xa, x0), hi = std::min(xb, x1);
    if (lo > hi) return;
    uint32_t* line = cover + static_cast<size_t>(py - y0) * rowWords;
    const int32_t wLo = (lo >> 5) - firstWord, wHi = (hi >> 5) - firstWord;
    for (int32_t w = wLo; w <= wHi; ++w) {
      uint32_t bits = ~0u;
      if (w == wLo) bits &= ~0u << (lo & 31);
      if (w == wHi) bits &= ~0u >> (31 - (hi & 31));
      line[w] |= bits;
    }
  };
  auto column = [&](int32_t px, int32_t ya, int32_t yb) {
    if (px < x0 || px > x1) return;
    for (int32_t py = std::max(ya, y0), last = std::min(yb, y1); py <= last; ++py) mark(px, py);
  };

  // Midpoint circle: each step fills the spans of one octant pair.
  int32_t a = 0, b = r, d = 1 - r;
  for (;;) {
    row(cy + b, cx - a, cx + a);
    row(cy - b, cx - a, cx + a);
    column(cx - b, cy - a, cy + a);
    column(cx + b, cy - a, cy + a);
    if (a >= b) break;
    if (d < 0) {
      d += 2 * a + 3;
    } else {
      d += 2 * (a - b) + 5;
      --b;
    }
    ++a;
  }
  // The inscribed square fills the middle the spans leave open.
  const int32_t s = static_cast<int32_t>(static_cast<float>(r) * 0.70710677f);
  for (int32_t py = cy - s; py <= cy + s; ++py) row(py, cx - s, cx + s);

  for (int32_t py = y0; py <= y1; ++py) {
    const uint32_t* words = cover + static_cast<size_t>(py - y0) * rowWords;
    for (size_t w = 0; w < rowWords; ++w) {
      uint32_t bits = words[w];
      if (!bits) continue;
      const int32_t px0 = (firstWord + static_cast<int32_t>(w)) << 5;
      uint32_t& maskWord = m_Mask[WordIndex(px0, py)];
      maskWord = erase ? maskWord & ~bits : maskWord | bits;
      MarkChanged(px0, py);
      SetImageMarked(px0, py, bits, !erase);
    }
  }
}

void BaseLandscape::ScorchPixel(int32_t px, int32_t py, uint32_t colour) {
  if (m_Mask.empty() || !Inside(px, py) || !LandInside(px, py)) return;
  const uint32_t g = colour >> 24;
  if (g == 0) return;
  const uint32_t old = GetImagePixel(px, py);
  uint32_t blended = old & 0xFF000000u;  // alpha stays
  for (int k = 0; k < 3; ++k) {
    const uint32_t o = (old >> (8 * k)) & 0xFF, c = (colour >> (8 * k)) & 0xFF;
    blended |= (((o * (255 - g) + c * g) >> 8) & 0xFF) << (8 * k);
  }
  SetImagePixel(px, py, blended);
}

// --- Change records --------------------------------------------------------------------------

void BaseLandscape::RecordLandscapeChange(int32_t kind, float x, float y, float size) {
  LandscapeChange change;
  change.x = x;
  change.y = y;
  change.size = size;
  change.kind = kind;
  if (IsAsyncLocalTurn()) {
    m_AsyncLandscapeChanges.push_back(change);
  } else {
    m_LandscapeChanges.push_back(change);
  }
}

void BaseLandscape::AddLandscapeChange(int32_t kind, float x, float y, float size) {
  LandscapeChange change;
  change.x = x;
  change.y = y;
  change.size = size;
  change.kind = kind;
  m_LandscapeChanges.push_back(change);
}

void BaseLandscape::ClearLandscapeChanges() {
  m_LandscapeChanges.clear();
  m_AsyncLandscapeChanges.clear();
}

void BaseLandscape::FileLocalTurnChangesAsPast() {
  m_LandscapeChanges.splice(m_LandscapeChanges.end(), m_AsyncLandscapeChanges);
}

// --- Mask maintenance --------------------------------------------------------------------------

void BaseLandscape::MarkRegion(int32_t px, int32_t py, int32_t w, int32_t h) {
  if (m_ChunkCount == 0 || m_ChunkStates.empty()) return;
  const int64_t lastColumn = int64_t{m_ChunksPerRow} - 1, lastRow = int64_t{m_ChunkRows} - 1;
  const int64_t c0 = std::clamp<int64_t>(std::max(px, 0) / kChunkWidth, 0, lastColumn);
  const int64_t c1 =
      std::clamp<int64_t>((int64_t{std::max(px, 0)} + std::max(w, 0)) / kChunkWidth, 0, lastColumn);
  const int64_t r0 = std::clamp<int64_t>(std::max(py, 0) / kChunkHeight, 0, lastRow);
  const int64_t r1 =
      std::clamp<int64_t>((int64_t{std::max(py, 0)} + std::max(h, 0)) / kChunkHeight, 0, lastRow);
  for (int64_t cr = r0; cr <= r1; ++cr) {
    for (int64_t cc = c0; cc <= c1; ++cc) {
      m_ChunkStates[static_cast<size_t>(cr * m_ChunksPerRow + cc)] = ChunkRebuild;
    }
  }
  m_RebuildPending = true;
  NoteEdit();
}

void BaseLandscape::UpdateCollisionMask(bool recount) {
  if (m_Mask.empty()) return;
  if (m_RebuildPending) {
    m_RebuildPending = false;
    NoteEdit();
    for (uint32_t chunk = 0; chunk < m_ChunkCount; ++chunk) {
      if (m_ChunkStates[chunk] != ChunkRebuild) continue;
      const int32_t x0 = static_cast<int32_t>(chunk % m_ChunksPerRow) * kChunkWidth;
      const int32_t y0 = static_cast<int32_t>(chunk / m_ChunksPerRow) * kChunkHeight;
      uint32_t* words = m_Mask.data() + static_cast<size_t>(chunk) * 16;
      uint32_t count = 0;
      for (int32_t w = 0; w < kChunkHeight; ++w) {
        const uint32_t bits = GetSolidRun(x0, y0 + w);
        words[w] = bits;
        count += CountBits(bits);
      }
      m_ChunkStates[chunk] = StateFromCount(count);
    }
  }
  if (recount) RecountOneChunk();
}

// A recount leaves every query's answer as it was (a chunk waiting for one is read from its
// bits, which the new state agrees with), so it is no edit.
bool BaseLandscape::RecountOneChunk() {
  for (uint32_t chunk = m_RecountFrom; chunk < m_ChunkCount; ++chunk) {
    if (m_ChunkStates[chunk] != ChunkRecount) continue;
    m_ChunkStates[chunk] = StateFromCount(CountChunkBits(chunk));
    m_RecountFrom = chunk + 1;
    return true;
  }
  m_RecountFrom = m_ChunkCount;
  return false;
}

void BaseLandscape::RebuildMask(bool reallocate) {
  if (reallocate) AllocateMask();
  if (m_Mask.empty()) return;
  UpdateCollisionMask(false);
  // Recounting never makes another chunk need a recount, so one pass in chunk order is the
  // same as recounting one chunk at a time until none is left.
  for (uint32_t chunk = 0; chunk < m_ChunkCount; ++chunk) {
    if (m_ChunkStates[chunk] == ChunkRecount) {
      m_ChunkStates[chunk] = StateFromCount(CountChunkBits(chunk));
    }
  }
}

void BaseLandscape::FinishChanges(bool update) {
  (void)update;  // the rebuild below is what a pre-step would start
  if (m_Mask.empty()) return;
  UpdateCollisionMask(false);
  while (RecountOneChunk()) {
  }
}

uint32_t BaseLandscape::GetSolidRun(int32_t px, int32_t py) {
  uint32_t bits = 0;
  for (int32_t b = 0; b < kChunkWidth; ++b) {
    if (GetAlpha(px + b, py) >= kSolidAlpha) bits |= 1u << b;
  }
  return bits;
}

void BaseLandscape::SetImageRun(int32_t px, int32_t py, uint32_t bits) {
  for (int32_t i = 0; i < kChunkWidth; ++i) {
    if ((bits >> i) & 1u) {
      SetImageSolid(px + i, py);
    } else {
      SetImageEmpty(px + i, py);
    }
  }
}

void BaseLandscape::SetImageMarked(int32_t px, int32_t py, uint32_t bits, bool solid) {
  for (; bits; bits &= bits - 1) {
    const int32_t x = px + std::countr_zero(bits);
    if (solid)
      SetImageSolid(x, py);
    else
      SetImageEmpty(x, py);
  }
}

// A chunk's row at a time: its 32 pixels take the bits of its mask word (all clear in a chunk
// that was empty, all set in one that was full), and each chunk's state then its count of set
// bits. The rows are walked a tile at a time, so that the image is read in memory order. A
// restore mostly puts back a land that little has changed: in a tile that still holds what the
// last repaint painted, only the runs whose bits differ from those painted are written.
void BaseLandscape::RebuildImageFromMask() {
  if (m_Mask.empty()) return;
  std::vector<uint32_t> counts(m_ChunkCount, 0);
  // A painted mask of another size belongs to another land: nothing of it is known.
  const bool paintKnown = m_PaintedMask.size() == m_Mask.size();
  if (!paintKnown) m_PaintedMask.assign(m_Mask.size(), 0u);
  const int32_t width = static_cast<int32_t>(m_ChunksPerRow) * kChunkWidth;
  const int32_t height = static_cast<int32_t>(m_ChunkRows) * kChunkHeight;
  for (int32_t ty = 0; ty < height; ty += kTileSize) {
    for (int32_t tx = 0; tx < width; tx += kTileSize) {
      const uint32_t tile = static_cast<uint32_t>(ty / kTileSize) * m_TilesPerRow + static_cast<uint32_t>(tx / kTileSize);
      const bool held = paintKnown && TileHoldsPaint(tile);
      for (int32_t py = ty; py < std::min(ty + kTileSize, height); ++py) {
        for (int32_t px = tx; px < std::min(tx + kTileSize, width); px += kChunkWidth) {
          const uint32_t chunk = ChunkIndex(px, py);
          const int32_t state = m_ChunkStates[chunk];
          const uint32_t word = WordIndex(px, py);
          const uint32_t bits = state == ChunkEmpty ? 0u : state == ChunkFull ? ~0u : m_Mask[word];
          if (!held || m_PaintedMask[word] != bits) {
            SetImageRun(px, py, bits);
            m_PaintedMask[word] = bits;
          }
          counts[chunk] += state == ChunkEmpty ? 0u : state == ChunkFull ? 32u : CountBits(bits);
        }
      }
      if (held) MarkTileRepainted(tile);
    }
  }
  for (uint32_t chunk = 0; chunk < m_ChunkCount; ++chunk) m_ChunkStates[chunk] = StateFromCount(counts[chunk]);
  NoteRepaintDone();
  NoteEdit();
}

// --- Snapshots ---------------------------------------------------------------------------------

uint32_t BaseLandscape::CompressMask(uint8_t* buffer, uint32_t capacity, bool resetStored) {
  const uint32_t size = GetMaskSize();
  if (m_Mask.empty() || buffer == nullptr || capacity < size) return 0;
  const uint32_t written = compression::Encode(reinterpret_cast<const uint8_t*>(m_Mask.data()),
                                               size, buffer, capacity);
  if (resetStored) ResetStoredRegions();
  return written;
}

bool BaseLandscape::DecompressMask(const uint8_t* stream, uint32_t length, bool restoreStored,
                                   bool swapStored) {
  const uint32_t size = GetMaskSize();
  if (m_Mask.empty() || length > size || (stream == nullptr && length != 0)) return false;
  if (swapStored) {
    SwapStoredRegions();
  } else if (restoreStored) {
    RestoreStoredRegions();
  }
  compression::Decode(stream, length, reinterpret_cast<uint8_t*>(m_Mask.data()), size);
  std::fill(m_ChunkStates.begin(), m_ChunkStates.end(), ChunkRebuild);
  NoteEdit();
  m_RebuildPending = true;
  RebuildImageFromMask();
  return true;
}

bool BaseLandscape::SaveMaskSnapshot(std::vector<uint8_t>& out, bool resetStored) {
  out.clear();
  if (m_Mask.empty()) return false;
  const uint32_t size = GetMaskSize();
  // The same mask gives the same bytes: those of the snapshot before, when nothing has changed
  // (no edit since, or an edit that left the mask as it was).
  const bool kept = !m_SnapshotBytes.empty() && m_SnapshotMaskSize == size;
#ifndef NDEBUG
  if (kept && m_SnapshotEdits == m_EditCount && m_SnapshotMask != m_Mask) {
    std::fprintf(stderr, "BaseLandscape: the mask changed without an edit (edit %llu)\n",
                 static_cast<unsigned long long>(m_EditCount));
    std::abort();
  }
#endif
  if (kept && (m_SnapshotEdits == m_EditCount || m_SnapshotMask == m_Mask)) {
    m_SnapshotEdits = m_EditCount;
    out = m_SnapshotBytes;
    if (resetStored) ResetStoredRegions();
    return true;
  }
  if (m_SnapshotScratchSize != size) {
    m_SnapshotScratch = std::make_unique_for_overwrite<uint8_t[]>(size);
    m_SnapshotScratchSize = size;
  }
  const uint32_t written = CompressMask(m_SnapshotScratch.get(), size, resetStored);
  if (written != 0) {
    out.assign(m_SnapshotScratch.get(), m_SnapshotScratch.get() + written);
  } else {
    // The mask does not code smaller than itself: keep it raw behind the marker, which no
    // coded stream can start with (its first word is the mask size).
    out.resize(4 + static_cast<size_t>(size));
    const uint32_t marker = kRawMaskMarker;
    std::memcpy(out.data(), &marker, 4);
    std::memcpy(out.data() + 4, m_Mask.data(), size);
  }
  m_SnapshotMask = m_Mask;
  m_SnapshotMaskSize = size;
  m_SnapshotBytes = out;
  m_SnapshotEdits = m_EditCount;
  return true;
}

bool BaseLandscape::RestoreMaskSnapshot(const uint8_t* data, uint32_t length, bool restoreStored,
                                        bool swapStored) {
  if (m_Mask.empty() || data == nullptr) return false;
  const uint32_t size = GetMaskSize();
  uint32_t first = 0;
  if (length >= 4) std::memcpy(&first, data, 4);
  if (length < 4 || first != kRawMaskMarker) {
    return DecompressMask(data, length, restoreStored, swapStored);
  }
  // A raw mask must be this land's mask, whole.
  if (length != 4 + size) return false;
  if (swapStored) {
    SwapStoredRegions();
  } else if (restoreStored) {
    RestoreStoredRegions();
  }
  std::memcpy(m_Mask.data(), data + 4, size);
  std::fill(m_ChunkStates.begin(), m_ChunkStates.end(), ChunkRebuild);
  NoteEdit();
  m_RebuildPending = true;
  RebuildImageFromMask();
  return true;
}
