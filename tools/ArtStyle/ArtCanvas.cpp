/*
 * Draws flat vector shapes into a grid finer than the output image and averages that grid down to
 * RGBA bytes. Ellipses, rectangles and lines are turned into point lists and passed to Polygon,
 * which moves the points by the current placement and hands them to Fill. Fill works out which
 * samples the shape covers, picks outline, light, dark or plain colour for each, and blends it
 * over what is there, so later shapes cover earlier ones. Clip and placement are stored state: set
 * them before the shapes they should affect. Pixels and CountColours read the samples without
 * changing them.
 */
#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kEllipseSegments = 48;
constexpr uint32_t kCapSegments = 12;

// Limits before rounding, so the cast to a byte can't wrap: 300 gives 255 and -5 gives 0.
uint8_t Clamp(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Source over destination.
ArtColour Over(ArtColour dst, ArtColour src) {
  // Returning here when either side settles the result also keeps the division below sound: past
  // these two tests src.a is above zero, so a is too.
  if (src.a == 255 || dst.a == 0) return src;
  if (src.a == 0) return dst;
  const float sa = src.a / 255.0f, da = dst.a / 255.0f;
  const float a = sa + da * (1.0f - sa);
  // Colours are stored unmultiplied, so each is weighted by its alpha and the sum divided by the
  // combined alpha. Red 255 at alpha 128 over opaque black gives 255 * 0.502 = 128, still opaque.
  const auto mix = [&](uint8_t s, uint8_t d) { return Clamp((s * sa + d * da * (1.0f - sa)) / a); };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), Clamp(a * 255.0f)};
}
}  // namespace

// Moves each channel a fraction of the way to white for a positive amount, or to black for a
// negative one, leaving alpha alone. A channel of 100 becomes 131 at 0.2 and 80 at -0.2.
ArtColour ArtShade(ArtColour c, float amount) {
  const auto shade = [&](uint8_t v) {
    return amount >= 0 ? Clamp(v + (255.0f - v) * amount) : Clamp(v * (1.0f + amount));
  };
  return {shade(c.r), shade(c.g), shade(c.b), c.a};
}

// A scale of 0 counts as 1. The sample sizes read m_Scale, so the header must declare m_Scale
// before them, as members are initialised in declaration order. Samples start fully transparent,
// which makes Over take the first colour drawn unchanged.
ArtCanvas::ArtCanvas(uint32_t width, uint32_t height, uint32_t scale)
    : m_Width(width),
      m_Height(height),
      m_Scale(scale ? scale : 1),
      m_SampleWidth(width * m_Scale * kSamples),
      m_SampleHeight(height * m_Scale * kSamples),
      m_Samples(static_cast<size_t>(m_SampleWidth) * m_SampleHeight, ArtColour{0, 0, 0, 0}) {
  ClearClip();
}

// Takes canvas units and stores sample indices, with the right and bottom ends exclusive. The
// rectangle doesn't go through Place, so it stays upright whatever the placement. Limiting to the
// grid turns a rectangle wholly off the canvas into an empty one, and then nothing is drawn.
void ArtCanvas::SetClip(float x, float y, float w, float h) {
  const float toSamples = static_cast<float>(m_Scale * kSamples);
  const auto at = [&](float v, uint32_t limit) {
    return static_cast<int32_t>(std::clamp(std::lround(v * toSamples), 0L, static_cast<long>(limit)));
  };
  m_ClipX0 = at(x, m_SampleWidth);
  m_ClipY0 = at(y, m_SampleHeight);
  m_ClipX1 = at(x + w, m_SampleWidth);
  m_ClipY1 = at(y + h, m_SampleHeight);
}

void ArtCanvas::ClearClip() {
  m_ClipX0 = m_ClipY0 = 0;
  m_ClipX1 = static_cast<int32_t>(m_SampleWidth);
  m_ClipY1 = static_cast<int32_t>(m_SampleHeight);
}

void ArtCanvas::SetPlacement(float dx, float dy, float degrees, ArtPoint pivot) {
  const float r = degrees * kPi / 180.0f;
  m_Cos = std::cos(r);
  m_Sin = std::sin(r);
  m_Dx = dx;
  m_Dy = dy;
  m_Pivot = pivot;
}

// Rotates about the pivot first, then shifts, so the shift isn't itself rotated. With y growing
// down the rows, 90 degrees about (0, 0) takes (1, 0) to (0, 1).
ArtPoint ArtCanvas::Place(ArtPoint p) const {
  const float x = p.x - m_Pivot.x, y = p.y - m_Pivot.y;
  return {m_Pivot.x + x * m_Cos - y * m_Sin + m_Dx + m_OriginX, m_Pivot.y + x * m_Sin + y * m_Cos + m_Dy + m_OriginY};
}

void ArtCanvas::Polygon(const std::vector<ArtPoint>& points, ArtColour fill, ArtColour outline, bool lit,
                        bool outlined) {
  std::vector<ArtPoint> placed;
  placed.reserve(points.size());
  for (const ArtPoint& p : points) placed.push_back(Place(p));
  Fill(placed, fill, outline, lit, outlined);
}

void ArtCanvas::Ellipse(float cx, float cy, float rx, float ry, ArtColour fill, ArtColour outline, bool lit,
                        bool outlined) {
  std::vector<ArtPoint> points;
  for (uint32_t i = 0; i < kEllipseSegments; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / kEllipseSegments;
    points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  Polygon(points, fill, outline, lit, outlined);
}

void ArtCanvas::Rect(float x, float y, float w, float h, ArtColour fill, ArtColour outline, bool lit,
                     bool outlined) {
  Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, fill, outline, lit, outlined);
}

// Builds a round-ended bar as one outline; the straight sides are the joins between the two half
// circles. If a equals b, atan2(0, 0) gives 0 and the halves form a full circle of the given
// width.
void ArtCanvas::Line(ArtPoint a, ArtPoint b, float width, ArtColour fill, ArtColour outline, bool lit,
                     bool outlined) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float angle = std::atan2(dy, dx);
  const float r = width / 2.0f;
  std::vector<ArtPoint> points;
  // Half a circle round b, then half a circle round a.
  for (uint32_t i = 0; i <= kCapSegments; ++i) {
    const float t = angle - kPi / 2 + kPi * static_cast<float>(i) / kCapSegments;
    points.push_back({b.x + r * std::cos(t), b.y + r * std::sin(t)});
  }
  for (uint32_t i = 0; i <= kCapSegments; ++i) {
    const float t = angle + kPi / 2 + kPi * static_cast<float>(i) / kCapSegments;
    points.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
  }
  Polygon(points, fill, outline, lit, outlined);
}

void ArtCanvas::Fill(const std::vector<ArtPoint>& points, ArtColour fill, ArtColour outline, bool lit,
                     bool outlined) {
  // The code below reads points[0] and size() - 1, so an empty list must not get past here.
  if (points.size() < 3) return;
  const float toSamples = static_cast<float>(m_Scale * kSamples);
  // The shape's mask over its bounding box (samples), by the even-odd rule at sample centres.
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const ArtPoint& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX * toSamples)) - 1);
  const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY * toSamples)) - 1);
  const int32_t x1 = std::min(static_cast<int32_t>(m_SampleWidth), static_cast<int32_t>(std::ceil(maxX * toSamples)) + 1);
  const int32_t y1 = std::min(static_cast<int32_t>(m_SampleHeight), static_cast<int32_t>(std::ceil(maxY * toSamples)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  const int32_t w = x1 - x0, h = y1 - y0;
  std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
  std::vector<float> crossings;
  for (int32_t y = y0; y < y1; ++y) {
    const float sy = (static_cast<float>(y) + 0.5f) / toSamples;
    crossings.clear();
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const ArtPoint& a = points[i];
      const ArtPoint& b = points[j];
      // Strict on one side only, so a vertex lying exactly on the scan line isn't counted twice
      // and crossings come in pairs. Horizontal edges fail the test, which keeps b.y - a.y from
      // being zero.
      if ((a.y > sy) != (b.y > sy)) crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      for (int32_t x = x0; x < x1; ++x) {
        const float sx = (static_cast<float>(x) + 0.5f) / toSamples;
        // Half-open span: a sample centre exactly on a border shared by two shapes belongs to just
        // one of them.
        if (sx >= crossings[k] && sx < crossings[k + 1]) mask[static_cast<size_t>(y - y0) * w + (x - x0)] = 1;
      }
    }
  }
  const auto inside = [&](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * w + x] != 0;
  };
  const int32_t edge = outlined ? std::max(1, static_cast<int32_t>(std::lround(kOutlineWidth * toSamples))) : 0;
  // The outline takes the outermost samples, so its thickness is added to keep the band's visible
  // depth. With an edge of 2 and a depth of 3, band is 5: rows 0 and 1 are outline, rows 2 to 4
  // are shaded.
  const int32_t band = static_cast<int32_t>(std::lround(kBandDepth * toSamples)) + edge;
  const ArtColour light = ArtShade(fill, kLitAmount), dark = ArtShade(fill, kShadedAmount);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      if (!inside(x, y)) continue;
      // Clipping comes after the mask is built, so a shape cut by the clip gets no outline or band
      // along the cut.
      if (x + x0 < m_ClipX0 || x + x0 >= m_ClipX1 || y + y0 < m_ClipY0 || y + y0 >= m_ClipY1) continue;
      ArtColour c = fill;
      bool onEdge = false;
      // Looks for an uncovered sample within a disc of radius edge. The outline thus grows inwards
      // and the shape keeps its size. With edge 0 the sample tests only itself, so no outline
      // appears.
      for (int32_t dy = -edge; dy <= edge && !onEdge; ++dy)
        for (int32_t dx = -edge; dx <= edge && !onEdge; ++dx)
          if (dx * dx + dy * dy <= edge * edge && !inside(x + dx, y + dy)) onEdge = true;
      if (onEdge) {
        c = outline;
      } else if (lit) {
        // The top and left are tested first and win where a shape is too thin for both bands.
        // Directions are those of the canvas after placement, so a rotated shape is still lit from
        // the same side.
        if (!inside(x, y - band) || !inside(x - band, y))
          c = light;
        else if (!inside(x, y + band) || !inside(x + band, y))
          c = dark;
      }
      c.a = static_cast<uint8_t>((c.a * fill.a) / 255);
      ArtColour& dst = m_Samples[static_cast<size_t>(y + y0) * m_SampleWidth + (x + x0)];
      dst = Over(dst, c);
    }
  }
}

std::vector<uint8_t> ArtCanvas::Pixels() const {
  const uint32_t pw = Width(), ph = Height();
  std::vector<uint8_t> out(static_cast<size_t>(pw) * ph * 4);
  for (uint32_t y = 0; y < ph; ++y) {
    for (uint32_t x = 0; x < pw; ++x) {
      // Colour weighted by alpha, so transparent samples add no colour at the edges.
      float r = 0, g = 0, b = 0, a = 0;
      for (uint32_t sy = 0; sy < kSamples; ++sy) {
        for (uint32_t sx = 0; sx < kSamples; ++sx) {
          const ArtColour& s = m_Samples[static_cast<size_t>(y * kSamples + sy) * m_SampleWidth + x * kSamples + sx];
          r += s.r * s.a;
          g += s.g * s.a;
          b += s.b * s.a;
          a += s.a;
        }
      }
      uint8_t* p = &out[(static_cast<size_t>(y) * pw + x) * 4];
      // A pixel with no coverage keeps the zero bytes it was created with, avoiding a division by
      // zero. If half the samples are opaque red and half clear, the colour stays 255, 0, 0 and
      // alpha becomes 128.
      if (a > 0) {
        p[0] = Clamp(r / a);
        p[1] = Clamp(g / a);
        p[2] = Clamp(b / a);
      }
      p[3] = Clamp(a / (kSamples * kSamples));
    }
  }
  return out;
}

// Counts distinct RGB values in the averaged image, so blends along edges count as colours of
// their own. Pixels with alpha under 128 are skipped, and alpha isn't part of the key. Each call
// renders the whole image again through Pixels.
uint32_t ArtCanvas::CountColours() const {
  const std::vector<uint8_t> px = Pixels();
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    if (px[i + 3] >= 128)
      colours.insert(static_cast<uint32_t>(px[i]) << 16 | static_cast<uint32_t>(px[i + 1]) << 8 | px[i + 2]);
  return static_cast<uint32_t>(colours.size());
}
