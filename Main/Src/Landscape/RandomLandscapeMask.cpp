// The generator's mask shapes: the mask type and the outline of the catalogue, jittered
// points, a closed chain of cubic Bezier curves, untangling, rasterising and the span fill.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Landscape/BaseLandscape.h"
#include "Landscape/MaskRuns.h"
#include "Landscape/OutlineCatalogue.h"
#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "XBase/XLog.h"

namespace {

constexpr uint32_t kMaxPoints = 512;
constexpr uint32_t kMaxControl = 2048;
constexpr uint32_t kMaxCandidates = 100;
constexpr uint32_t kQueueSize = 10240;
constexpr uint32_t kMaxRepairs = 5;
constexpr float kTiny = 0.00001f;

bool HighDefinition() { return CommonGameData::IsHighDefinition(); }

float Area(const float* p, const float* q, const float* r) {
  return (p[0] - r[0]) * (q[1] - r[1]) - (p[1] - r[1]) * (q[0] - r[0]);
}

// A catalogue coordinate in the mask: the catalogue's last column and row are the mask's, so
// that a band drawn to x 1279 reaches the right border (and keeps its points there unjittered).
float ToMask(int16_t value, int16_t last, float scale, float maskLast) {
  return value == last ? maskLast : static_cast<float>(value) * scale;
}

}  // namespace

bool RandomLandscape::SegmentsCross(const float* a, const float* b, const float* c, const float* d, float* out) {
  const float a1 = Area(a, b, d);
  const float a2 = Area(a, b, c);
  if (std::fabs(a1) < kTiny || std::fabs(a2) < kTiny || a1 * a2 >= 0.0f) return false;
  const float a3 = Area(c, d, a);
  const float a4 = a3 + a2 - a1;
  if (std::fabs(a3) < kTiny || std::fabs(a4) < kTiny || a3 * a4 >= 0.0f) return false;
  if (out) {
    const float t = a3 / (a3 - a4);
    out[0] = a[0] + (b[0] - a[0]) * t;
    out[1] = a[1] + (b[1] - a[1]) * t;
  }
  return true;
}

void RandomLandscape::BeginMask() {
  ForgetMaskRows();
  uint32_t type = 6;
  if (m_Flags & kFlagFortGame) {
    ZelLogText(kZelLogUnit, kZelLogInfo, "RandomLandscape::SetupMask using FortMask\n");
  } else {
    const uint32_t seed = m_Ref ? m_Ref->GetLandscapeSeed() : 0;
    const uint32_t t = (seed & 7u) + 1;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "RandomLandscape::SetupMask RandMaskType=%d\n", static_cast<int>(t));
    NextRandom();
    const CommonGameData* common = CommonGameData::GetInstance();
    const int32_t useMask = common ? common->GetUseMask() : -1;
    type = useMask == -1 ? std::min<uint32_t>(t, 5) : static_cast<uint32_t>(std::max(useMask, 0) / 10);
    const bool closed = type >= 3 && type <= 5;
    if (m_Land) m_Land->SetClosed(closed);
    SetLevelBorderHook(closed);
    if (type == 4) type = 3;
  }
  m_MaskType = type;
  m_MaskVariant = 0;
  if (type < 7 && m_VariantCounts[type] != 0) m_MaskVariant = NextRandom() % m_VariantCounts[type];
  if (m_ForcedVariant >= 0 && type < 7 && static_cast<uint32_t>(m_ForcedVariant) < m_VariantCounts[type])
    m_MaskVariant = static_cast<uint32_t>(m_ForcedVariant);

  const OutlineVariant* outline = (type >= 1 && type <= 6) ? OutlineCatalogue::Get().Find(type, m_MaskVariant) : nullptr;
  const bool record = outline && (outline->flags & OutlineVariant::kRecordOutline);
  const uint32_t polygons = outline ? static_cast<uint32_t>(outline->polygons.size()) : 0;
  if (!record) {
    m_Outline.clear();
    m_Outline.shrink_to_fit();
  }
  m_Primary.Allocate(m_MaskWidth, m_MaskHeight);
  if (polygons >= 2)
    m_Secondary.Allocate(m_MaskWidth, m_MaskHeight);
  else
    m_Secondary.Free();
  m_Points.clear();
  m_Control.clear();
  m_Outline.clear();
  m_BottomMargin = outline ? outline->bottomMargin : 0;
  m_Regenerations = 0;
  m_LastPixel[0] = m_LastPixel[1] = -1;
  m_MaskOutline = outline;
  m_MaskPolygon = 0;
  m_MaskRecord = record;
  if (outline && polygons == 0 && (outline->flags & OutlineVariant::kInvert)) m_Primary.Invert();
}

bool RandomLandscape::DrawNextMaskPolygon() {
  const OutlineVariant* outline = m_MaskOutline;
  if (!outline || m_MaskPolygon >= outline->polygons.size()) return false;
  // Amplitudes: 240 (80 for the fort base) in high definition, half that otherwise.
  const int32_t amplitude = (m_MaskType == 6 ? 80 : 240) / (HighDefinition() ? 1 : 2);
  const uint32_t p = m_MaskPolygon++;
  const std::vector<int16_t>& v = outline->polygons[p];
  DrawPolygon(v.data(), static_cast<uint32_t>(v.size() / 2), p, amplitude, amplitude, m_MaskRecord);
  if (m_MaskPolygon == outline->polygons.size() && (outline->flags & OutlineVariant::kInvert)) m_Primary.Invert();
  return true;
}

void RandomLandscape::SetupMask() {
  BeginMask();
  while (DrawNextMaskPolygon()) {
  }
}

void RandomLandscape::JitterPoints(const int16_t* vertices, uint32_t count, int32_t ampX, int32_t ampY) {
  const float scale = HighDefinition() ? 2.0f : 1.0f;
  const int32_t divisor = HighDefinition() ? 80 : 40;
  const float maxX = static_cast<float>(m_MaskWidth - 1), maxY = static_cast<float>(m_MaskHeight - 1);
  m_Points.clear();
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t next = (k + 1) % count;
    const float sx = ToMask(vertices[2 * k], 1279, scale, maxX), sy = ToMask(vertices[2 * k + 1], 639, scale, maxY);
    const float dx = ToMask(vertices[2 * next], 1279, scale, maxX) - sx;
    const float dy = ToMask(vertices[2 * next + 1], 639, scale, maxY) - sy;
    const int32_t n = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)) / divisor + 1;
    for (int32_t j = 0; j < n && m_Points.size() / 2 < kMaxPoints; ++j) {
      const float plainX = sx + static_cast<float>(j) * (dx / static_cast<float>(n));
      const float plainY = sy + static_cast<float>(j) * (dy / static_cast<float>(n));
      const bool onBorder = plainX == 0.0f || plainX == maxX || plainY == 0.0f || plainY == maxY;
      float px = plainX, py = plainY;
      for (int attempt = 0; attempt < 20; ++attempt) {
        px = plainX;
        py = plainY;
        const bool jitter = j > 0 && !onBorder;
        if (jitter) {
          const uint32_t r1 = NextRandom(), r2 = NextRandom();
          const float ux = std::fabs(static_cast<float>(r1 & 0xFFFF) / 65536.0f - 0.5f);
          const float uy = std::fabs(static_cast<float>(r2 & 0xFFFF) / 65536.0f - 0.5f);
          px += static_cast<float>(static_cast<int32_t>(ux * 2.0f * static_cast<float>(ampX)) - ampX / 2);
          py += static_cast<float>(static_cast<int32_t>(uy * 2.0f * static_cast<float>(ampY)) - ampY / 2);
        }
        px = std::clamp(px, 0.0f, maxX);
        py = std::clamp(py, 0.0f, maxY);
        const size_t have = m_Points.size() / 2;
        bool crosses = false;
        if (have >= 1) {
          const float to[2] = {px, py};
          const float* from = &m_Points[2 * (have - 1)];
          for (size_t s = 0; s + 2 <= have && !crosses; ++s)
            crosses = SegmentsCross(&m_Points[2 * s], &m_Points[2 * s + 2], from, to, nullptr);
        }
        if (!crosses || !jitter) break;  // an unjittered point would come out the same again
      }
      m_Points.push_back(px);
      m_Points.push_back(py);
    }
  }
}

void RandomLandscape::BuildControlPoints() {
  const uint32_t n = static_cast<uint32_t>(m_Points.size() / 2);
  m_Control.clear();
  if (n < 2) return;
  m_Points[2 * (n - 1)] = m_Points[0];
  m_Points[2 * (n - 1) + 1] = m_Points[1];
  const float* P = m_Points.data();
  for (uint32_t d = 0; d + 1 < n && m_Control.size() / 2 + 4 <= kMaxControl; ++d) {
    float c[8];
    if (d == 0) {
      c[0] = P[0];
      c[1] = P[1];
    } else {
      c[0] = m_Control[m_Control.size() - 2];
      c[1] = m_Control[m_Control.size() - 1];
    }
    const float vx = P[2 * d + 2] - P[2 * d], vy = P[2 * d + 3] - P[2 * d + 1];
    if (vx * vx + vy * vy > 0.0f) {
      c[2] = P[2 * d] + vx / 3.0f;
      c[3] = P[2 * d + 1] + vy / 3.0f;
      c[4] = P[2 * d] + 2.0f * vx / 3.0f;
      c[5] = P[2 * d + 1] + 2.0f * vy / 3.0f;
    } else {
      c[2] = c[4] = P[2 * d];
      c[3] = c[5] = P[2 * d + 1];
    }
    if (d + 2 == n) {
      c[6] = P[2 * (n - 1)];
      c[7] = P[2 * (n - 1) + 1];
    } else {
      float qx = P[2 * d + 2], qy = P[2 * d + 3];
      const float wx = P[2 * d + 4] - qx, wy = P[2 * d + 5] - qy;
      if (wx * wx + wy * wy > 0.0f) {
        qx += wx / 3.0f;
        qy += wy / 3.0f;
      }
      if (c[4] == qx && c[5] == qy) {
        c[6] = P[2 * d];
        c[7] = P[2 * d + 1];
      } else {
        c[6] = (c[4] + qx) * 0.5f;
        c[7] = (c[5] + qy) * 0.5f;
      }
    }
    m_Control.insert(m_Control.end(), c, c + 8);
  }
}

void RandomLandscape::Nudge(uint32_t point, float step, float x0, float y0, bool& exhausted) {
  float& x = m_Points[2 * point];
  float& y = m_Points[2 * point + 1];
  const float w = static_cast<float>(m_MaskWidth), h = static_cast<float>(m_MaskHeight);
  exhausted = false;
  switch (m_NudgeState) {
    case 0:
      if (std::fabs(x - x0) >= 100.0f || x < step) {
        x = x0;
        m_NudgeState = 1;
      } else {
        x -= step;
      }
      break;
    case 1:
      if (std::fabs(x - x0) >= 100.0f || x > w - 1.0f - step) {
        x = x0;
        m_NudgeState = 2;
        exhausted = true;
      } else {
        x += step;
      }
      break;
    case 2:
      if (std::fabs(y - y0) >= 100.0f || y > h - 1.0f - step) {
        y = y0;
        m_NudgeState = 3;
      } else {
        y += step;
      }
      break;
    default:
      if (std::fabs(y - y0) >= 100.0f || y < step) {
        y = y0;
        m_NudgeState = 0;
      } else {
        y -= step;
      }
      break;
  }
}

bool RandomLandscape::Untangle() {
  const float small = HighDefinition() ? 20.0f : 10.0f, large = HighDefinition() ? 110.0f : 55.0f;
  const uint32_t points = static_cast<uint32_t>(m_Points.size() / 2);
  m_NudgeState = 2;
  uint32_t repairs = 0;
  for (uint32_t e = 0;;) {
    const uint32_t m = static_cast<uint32_t>(m_Control.size() / 2);
    if (m < 2) return true;
    bool found = false;
    uint32_t i = 0;
    for (; e + 1 < m && !found; ++e)
      for (i = e + 1; i + 1 < m; ++i)
        if (SegmentsCross(&m_Control[2 * e], &m_Control[2 * e + 2], &m_Control[2 * i], &m_Control[2 * i + 2],
                          nullptr)) {
          found = true;
          break;
        }
    if (!found) return true;
    --e;  // the crossing pair is (e, i)
    const uint32_t a = std::min(e / 4, points - 1), b = std::min(i / 4, points - 1);
    const float x0 = m_Points[2 * a], y0 = m_Points[2 * a + 1];
    uint32_t moved = a;
    // Each direction moves at most 100 pixels from the origin, and the second exhaustion of the
    // horizontal search ends the pass, so the repair is bounded.
    for (;;) {
      bool exhausted = false;
      Nudge(moved, small, x0, y0, exhausted);
      if (exhausted) {
        if (moved == b) return false;
        moved = b;
      }
      BuildControlPoints();
      if (e + 1 >= m_Control.size() / 2 || i + 1 >= m_Control.size() / 2) break;
      if (!SegmentsCross(&m_Control[2 * e], &m_Control[2 * e + 2], &m_Control[2 * i], &m_Control[2 * i + 2],
                         nullptr))
        break;
    }
    bool ignored = false;
    Nudge(moved, large, x0, y0, ignored);
    if (++repairs >= kMaxRepairs) return false;
    e = 0;
  }
}

void RandomLandscape::Rasterise(BandedMask& mask, bool record) {
  const uint32_t m = static_cast<uint32_t>(m_Control.size() / 2);
  const float step = HighDefinition() ? 1.0f / 1280.0f : 1.0f / 640.0f;
  const size_t outlineLimit = HighDefinition() ? 65535 : 20000;
  const bool secondary = &mask == &m_Secondary;
  m_Rasterised.clear();
  // Every curve is stepped over the same parameters: those worked out once, then each curve's
  // pixels at all of them (the same sums in the same order, many parameters a step), then
  // the pixels drawn in turn.
  m_CurveSteps.clear();
  for (float t = 0.0f; t <= 1.0f; t += step) m_CurveSteps.push_back(t);
  const size_t steps = m_CurveSteps.size();
  m_CurvePixels.resize(2 * steps);
  const float* __restrict const ts = m_CurveSteps.data();
  int32_t* __restrict const xs = m_CurvePixels.data();
  int32_t* __restrict const ys = xs + steps;
  for (uint32_t d = 0; 4 * d + 3 < m; ++d) {
    const float* c = &m_Control[8 * d];
    const float c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3], c4 = c[4], c5 = c[5], c6 = c[6], c7 = c[7];
    for (size_t k = 0; k < steps; ++k) {
      const float t = ts[k];
      const float u = 1.0f - t;
      const float x = c0 * u * u * u + 3.0f * c2 * t * u * u + 3.0f * c4 * t * t * u + c6 * t * t * t;
      const float y = c1 * u * u * u + 3.0f * c3 * t * u * u + 3.0f * c5 * t * t * u + c7 * t * t * t;
      xs[k] = static_cast<int32_t>(x);
      ys[k] = static_cast<int32_t>(y);
    }
    for (size_t k = 0; k < steps; ++k) {
      const int32_t px = xs[k], py = ys[k];
      if (px == m_LastPixel[0] && py == m_LastPixel[1]) continue;
      m_LastPixel[0] = px;
      m_LastPixel[1] = py;
      if (px < 0 || py < 0 || px >= static_cast<int32_t>(m_MaskWidth) || py >= static_cast<int32_t>(m_MaskHeight))
        continue;
      const uint32_t index = static_cast<uint32_t>(px) + m_MaskWidth * static_cast<uint32_t>(py);
      mask.Set(index, 255);
      if (secondary) m_Rasterised.push_back(index);
      if (record && m_Outline.size() / 2 < outlineLimit) {
        m_Outline.push_back(px);
        m_Outline.push_back(py);
      }
    }
  }
}

void RandomLandscape::SpanFill(uint8_t* bytes, uint8_t* mirror, int32_t w, int32_t h, int32_t seedX, int32_t seedY,
                               uint32_t queueSize, int32_t* rows) {
  if (!bytes || w <= 0 || h <= 0 || queueSize == 0 || seedX < 0 || seedY < 0 || seedX >= w || seedY >= h) return;
  // The fill's queue of offers, of queueSize offers at most: a further offer is dropped. It
  // holds them as runs, each the offers one span made along one stretch of its columns, in
  // the order made: the byte below (row y + 1) of each column, the byte above (y - 1), or
  // both in turn, column by column. Only a free byte is offered, and bytes only ever become
  // land, each run of free bytes of a row all at once (a span fills the whole run). So a
  // run's offers below all lie in one run of free bytes, as do those above: only its first
  // offer below and its first above can start a span, and the others, counted as offers
  // still, find land when their turn comes.
  enum : uint32_t { kBelow = 1, kAbove = 2, kBoth = kBelow | kAbove };
  struct Offers {
    int32_t x, y;    // the first column; the row of the span that made them
    uint32_t count;  // offers (two a column for kBoth, the last column's above one perhaps dropped)
    uint32_t kind;
  };
  std::vector<Offers> queue(queueSize);
  // The fill works on plain locals: the bytes it writes could otherwise be taken to change
  // the queue's data pointer, which would then be read again after every byte.
  Offers* const runs = queue.data();
  const uint32_t width = static_cast<uint32_t>(w);
  auto index = [width](int32_t x, int32_t y) { return static_cast<uint32_t>(x) + width * static_cast<uint32_t>(y); };
  uint32_t head = 0, held = 0, size = 0;  // the first run, the runs and the offers queued
  int32_t firstRow = h, endRow = 0;       // the rows written
  auto offer = [&](int32_t x, int32_t y, uint32_t count, uint32_t kind) {
    count = std::min(count, queueSize - size);
    if (count == 0) return;
    runs[(head + held) % queueSize] = {x, y, count, kind};
    ++held;
    size += count;
  };
  auto span = [&](int32_t x, int32_t y) {
    uint8_t* const row = bytes + index(0, y);
    const int32_t left = MaskRuns::FreeRunStart(row, x);
    const int32_t right = MaskRuns::NextOf(row, x + 1, w, true) - 1;
    std::memset(row + left, 255, static_cast<size_t>(right - left + 1));
    firstRow = std::min(firstRow, y);
    endRow = std::max(endRow, y + 1);
    if (mirror) std::memset(mirror + index(left, y), 255, static_cast<size_t>(right - left + 1));
    const uint8_t* const below = y + 1 < h - 1 ? bytes + index(0, y + 1) : nullptr;
    const uint8_t* const above = y - 1 > 0 ? bytes + index(0, y - 1) : nullptr;
    // The span's columns in stretches over which neither neighbour row changes.
    for (int32_t sx = left; sx <= right && size < queueSize;) {
      const bool freeBelow = below && below[sx] == 0, freeAbove = above && above[sx] == 0;
      const int32_t endBelow = below ? MaskRuns::NextOf(below, sx, right + 1, freeBelow) : right + 1;
      const int32_t endAbove = above ? MaskRuns::NextOf(above, sx, right + 1, freeAbove) : right + 1;
      const int32_t end = std::min(endBelow, endAbove);
      const uint32_t kind = (freeBelow ? kBelow : 0u) | (freeAbove ? kAbove : 0u);
      if (kind != 0) offer(sx, y, static_cast<uint32_t>(end - sx) * (kind == kBoth ? 2u : 1u), kind);
      sx = end;
    }
  };
  span(seedX, seedY);
  while (held > 0) {
    const Offers run = runs[head];
    head = (head + 1) % queueSize;
    --held;
    // The first offer, below (or above), then for both kinds the first above; each spans
    // a byte still free, while the rest of the run's offers stay queued.
    --size;
    const int32_t first = run.kind == kAbove ? run.y - 1 : run.y + 1;
    if (bytes[index(run.x, first)] != 255) span(run.x, first);
    uint32_t rest = run.count - 1;
    if (run.kind == kBoth && rest > 0) {
      --rest;
      --size;
      if (bytes[index(run.x, run.y - 1)] != 255) span(run.x, run.y - 1);
    }
    size -= rest;
  }
  if (rows && firstRow < endRow) {
    rows[0] = std::min(rows[0], firstRow);
    rows[1] = std::max(rows[1], endRow);
  }
}

void RandomLandscape::FillPolygon(BandedMask& mask) {
  const uint32_t m = static_cast<uint32_t>(m_Control.size() / 2);
  struct Candidate {
    float x, y, key;
  };
  std::vector<Candidate> candidates;
  for (uint32_t a = 3; a + 4 < m && candidates.size() < kMaxCandidates; a += 4) {
    const float* j0 = &m_Control[2 * (a - 3)];
    const float* j1 = &m_Control[2 * a];
    const float* j2 = &m_Control[2 * (a + 4)];
    const float key = (j0[0] - j2[0]) * (j1[1] - j2[1]) - (j0[1] - j2[1]) * (j1[0] - j2[0]);
    if (key >= 0.0f) continue;
    bool blocked = false;
    for (uint32_t s = 0; s + 1 < m && !blocked; ++s)
      blocked = SegmentsCross(j0, j2, &m_Control[2 * s], &m_Control[2 * s + 2], nullptr);
    if (blocked) continue;
    const float mid02[2] = {(j0[0] + j2[0]) * 0.5f, (j0[1] + j2[1]) * 0.5f};
    const float mid12[2] = {(j1[0] + j2[0]) * 0.5f, (j1[1] + j2[1]) * 0.5f};
    float centre[2];
    if (!SegmentsCross(j1, mid02, j0, mid12, centre)) continue;
    candidates.push_back({centre[0], centre[1], key});
  }
  // Bubble sort by key, smallest first (a stable order every machine agrees on).
  for (size_t pass = 0; pass + 1 < candidates.size(); ++pass)
    for (size_t k = 0; k + 1 < candidates.size() - pass; ++k)
      if (candidates[k + 1].key < candidates[k].key) std::swap(candidates[k], candidates[k + 1]);

  const int32_t w = static_cast<int32_t>(m_MaskWidth), h = static_cast<int32_t>(m_MaskHeight);
  auto at = [&](int32_t x, int32_t y) { return static_cast<uint32_t>(x) + m_MaskWidth * static_cast<uint32_t>(y); };
  const Candidate* seed = nullptr;
  for (const Candidate& c : candidates) {
    const int32_t x = static_cast<int32_t>(c.x), y = static_cast<int32_t>(c.y);
    if (x < 0 || y < 0 || x >= w || y >= h) continue;
    if (m_Primary.Get(at(x, y)) != 255) {
      seed = &c;
      break;
    }
  }
  if (seed) {
    // The land drawn into the secondary mask is the primary's too (see below).
    uint8_t* const primary = &mask == &m_Secondary && m_Primary.IsAllocated() ? m_Primary.Data() : nullptr;
    int32_t rows[2] = {h, 0};
    SpanFill(mask.Data(), primary, w, h, static_cast<int32_t>(seed->x), static_cast<int32_t>(seed->y), kQueueSize,
             rows);
    if (rows[0] < rows[1]) {
      const size_t from = size_t{m_MaskWidth} * static_cast<size_t>(rows[0]);
      const size_t to = size_t{m_MaskWidth} * static_cast<size_t>(rows[1]);
      mask.Touch(from, to);
      if (primary) m_Primary.Touch(from, to);
    }
  }
  // Every byte a polygon drawn into the secondary mask makes land becomes land in the primary
  // mask too: its fill's spans as they are filled (the fill reads only the secondary, and its
  // seed was chosen from the primary before), its outline now.
  if (&mask == &m_Secondary && m_Primary.IsAllocated()) {
    for (const uint32_t index : m_Rasterised) m_Primary.Set(index, 255);
  }
}

void RandomLandscape::DrawPolygon(const int16_t* vertices, uint32_t count, uint32_t polygon, int32_t ampX,
                                  int32_t ampY, bool record) {
  JitterPoints(vertices, count, ampX, ampY);
  BuildControlPoints();
  // A pass that cannot untangle regenerates the jitter; after kMaxRegenerations the last curve
  // is drawn as it stands, so every outline completes.
  for (uint32_t tries = 0; !Untangle() && tries < kMaxRegenerations; ++tries) {
    ++m_Regenerations;
    JitterPoints(vertices, count, ampX, ampY);
    BuildControlPoints();
  }
  BandedMask& mask = polygon == 0 ? m_Primary : m_Secondary;
  Rasterise(mask, record);
  FillPolygon(mask);
}
