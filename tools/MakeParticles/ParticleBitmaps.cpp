/*
 * Draws a fixed set of small RGBA particle pictures by formula, each picked by name from one
 * table. A request finds its table entry, gets a fully transparent square of that entry's size,
 * and hands it to the entry's draw function. That function calls the cell painter once per cell
 * with a lambda giving colour and alpha at a point, so shapes are described in -1..1 coordinates
 * and not in pixels. Irregular shapes take their variation from a seeded sequence restarted for
 * each cell, which keeps one cell's shape independent of the others.
 */
#include "ParticleBitmaps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A small fixed pseudo-random sequence, so that the irregular shapes are the same every build.
class Sequence {
 public:
  // The unsigned arithmetic wraps by design, here and in Next().
  explicit Sequence(uint32_t seed) : m_State(seed * 2654435761u + 1u) {}
  // Each call advances the state, so adding, removing or reordering calls in a draw function
  // changes what the later calls return and with it the shape.
  float Next() {  // [0, 1)
    m_State = m_State * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the largest result stays
    // below 1 instead of rounding up to it.
    return static_cast<float>(m_State >> 8) / 16777216.0f;
  }

 private:
  uint32_t m_State;
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Colour not multiplied by alpha. PaintCell indexes r, g and b from the address of r, so those
// three must stay adjacent and in this order.
struct Colour {
  float r, g, b, a;
};

// Paints every pixel of one cell (cell coordinates -1..1, y up) with shade(x, y), blending over
// what is there.
void PaintCell(ParticleBitmap& bmp, uint32_t cell, const std::function<Colour(float, float)>& shade) {
  const uint32_t size = bmp.width / bmp.cells;
  // Cells count along rows from the top left: in a 128-pixel picture with 4 cells a side, cell 5
  // starts at pixel (32, 32).
  const uint32_t cx = (cell % bmp.cells) * size, cy = (cell / bmp.cells) * size;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      // Half a pixel is added to sample at pixel centres: with 32 pixels a side, u runs from
      // -0.96875 to 0.96875, symmetric about 0.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f;
      const Colour c = shade(u, v);
      if (c.a <= 0.0f) continue;
      uint8_t* p = &bmp.pixels[((static_cast<size_t>(cy) + y) * bmp.width + cx + x) * 4];
      const float a = Clamp01(c.a), under = static_cast<float>(p[3]) / 255.0f;
      // Source-over blending for unmultiplied colour, hence the division by the resulting alpha
      // below. Half-opaque white on a blank pixel gives out = 0.5 and mixed = 0.5 / 0.5 = 1, so
      // the empty pixel's black does not darken it.
      const float out = a + under * (1.0f - a);
      for (int k = 0; k < 3; ++k) {
        const float src = (&c.r)[k], dst = static_cast<float>(p[k]) / 255.0f;
        const float mixed = out > 0.0f ? (src * a + dst * under * (1.0f - a)) / out : 0.0f;
        p[k] = static_cast<uint8_t>(std::lround(Clamp01(mixed) * 255.0f));
      }
      p[3] = static_cast<uint8_t>(std::lround(Clamp01(out) * 255.0f));
    }
}

ParticleBitmap Blank(uint32_t side, uint32_t cells) {
  ParticleBitmap b;
  b.width = b.height = side;
  b.cells = cells;
  b.pixels.assign(static_cast<size_t>(side) * side * 4, 0);
  return b;
}

void Glow(ParticleBitmap& b) {
  PaintCell(b, 0, [](float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float a = std::pow(Clamp01(1.0f - r), 2.2f);
    return Colour{1.0f, 1.0f, 1.0f, a};
  });
}

void Spark(ParticleBitmap& b) {
  // A bright core stretched along x, fading to both tips.
  PaintCell(b, 0, [](float x, float y) {
    const float along = Clamp01(1.0f - std::fabs(x));
    // The half-width shrinks from 0.18 in the middle to 0.02 at the tips; the 0.02 also keeps the
    // divisor above zero.
    const float across = Clamp01(1.0f - std::fabs(y) / (0.16f * along + 0.02f));
    return Colour{1.0f, 1.0f, 0.95f, std::pow(along, 0.7f) * across * across};
  });
}

void Smoke(ParticleBitmap& b) {
  for (uint32_t cell = 0; cell < 4; ++cell) {
    Sequence rnd(11 + cell);
    struct Lobe {
      float x, y, r;
    };
    std::vector<Lobe> lobes;
    for (int i = 0; i < 7; ++i) {
      const float angle = rnd.Next() * 2.0f * kPi, dist = rnd.Next() * 0.35f;
      // A centre at most 0.35 out and a radius below 0.6 keep a lobe within 0.95 of the middle.
      lobes.push_back({std::cos(angle) * dist, std::sin(angle) * dist, 0.3f + rnd.Next() * 0.3f});
    }
    PaintCell(b, cell, [&](float x, float y) {
      float density = 0.0f;
      for (const Lobe& l : lobes) {
        const float d = std::hypot(x - l.x, y - l.y) / l.r;
        density += Clamp01(1.0f - d * d);
      }
      const float shade = 0.75f + 0.25f * Clamp01(y * 0.5f + 0.5f);  // lighter on top
      // One lobe alone reaches alpha 0.55 at its centre, and overlapping lobes saturate at 1. The
      // Smooth factor fades the puff out before the cell's border.
      return Colour{shade, shade, shade, Clamp01(density * 0.55f) * Smooth(1.0f, 0.8f, std::hypot(x, y))};
    });
  }
}

// Whether point (x, y) lies inside the polygon.
bool Inside(const std::vector<float>& poly, float x, float y) {
  bool in = false;
  const size_t n = poly.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    // The first comparison must stay first: it passes only edges whose ends differ in y, so the
    // division is never by zero.
    const float xi = poly[2 * i], yi = poly[2 * i + 1], xj = poly[2 * j], yj = poly[2 * j + 1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

void Debris(ParticleBitmap& b) {
  // Chips of earth, stone and wood: irregular polygons with a lit upper edge.
  const Colour kinds[4] = {{0.45f, 0.30f, 0.17f, 1}, {0.52f, 0.50f, 0.47f, 1}, {0.36f, 0.24f, 0.13f, 1},
                           {0.60f, 0.44f, 0.25f, 1}};
  for (uint32_t cell = 0; cell < 16; ++cell) {
    Sequence rnd(101 + cell);
    std::vector<float> poly, inner;
    const int corners = 4 + static_cast<int>(rnd.Next() * 4.0f);
    const float turn = rnd.Next() * 2.0f * kPi;
    for (int k = 0; k < corners; ++k) {
      // The random shift stays below 0.6 of a step, so corners keep their angular order and the
      // outline does not cross itself.
      const float angle = turn + 2.0f * kPi * (static_cast<float>(k) + rnd.Next() * 0.6f) / static_cast<float>(corners);
      const float r = 0.45f + rnd.Next() * 0.45f;
      poly.push_back(std::cos(angle) * r);
      poly.push_back(std::sin(angle) * r);
      inner.push_back(std::cos(angle) * r * 0.7f);
      // The lit inner outline is shrunk and moved up, leaving a wider dark band at the bottom than
      // at the top.
      inner.push_back(std::sin(angle) * r * 0.7f + 0.08f);
    }
    const Colour base = kinds[cell % 4];
    PaintCell(b, cell, [&](float x, float y) {
      if (!Inside(poly, x, y)) return Colour{0, 0, 0, 0};
      const float lit = Inside(inner, x, y) ? 1.0f : 0.65f;
      return Colour{base.r * lit, base.g * lit, base.b * lit, 1.0f};
    });
  }
}

void Flame(ParticleBitmap& b) {
  // A tongue of flame through 16 frames: it flares up, flickers, and burns down to embers.
  for (uint32_t cell = 0; cell < 16; ++cell) {
    const float t = static_cast<float>(cell) / 15.0f;
    const float height = 0.55f + 0.4f * std::sin(t * kPi);
    const float sway = 0.12f * std::sin(static_cast<float>(cell) * 1.7f);
    PaintCell(b, cell, [&](float x, float y) {
      const float up = (y + 0.8f) / (height + 0.8f);  // 0 at the base, 1 at the tip
      if (up < 0.0f || up > 1.0f) return Colour{0, 0, 0, 0};
      // Widest a quarter of the way up, where sqrt(up) is 0.5, and narrowing to nothing at base
      // and tip.
      const float width = 0.55f * std::sin(kPi * std::sqrt(up)) * (1.0f - 0.4f * t);
      // Squaring up bends the tip sideways while the base stays in place.
      const float dx = std::fabs(x - sway * up * up);
      if (width <= 0.0f || dx > width) return Colour{0, 0, 0, 0};
      const float core = 1.0f - dx / width;
      const float heat = Clamp01(core * (1.2f - up) * (1.0f - 0.6f * t));
      return Colour{1.0f, 0.35f + 0.6f * heat, 0.1f + 0.5f * heat * heat, Clamp01(core * 1.6f) * (1.0f - 0.5f * t)};
    });
  }
}

void Snowflake(ParticleBitmap& b) {
  // Six arms with two side twigs each, on a faint glow.
  PaintCell(b, 0, [](float x, float y) {
    const float r = std::hypot(x, y);
    float a = 0.25f * std::pow(Clamp01(1.0f - r), 2.0f);
    for (int arm = 0; arm < 6; ++arm) {
      const float angle = static_cast<float>(arm) * kPi / 3.0f;
      const float c = std::cos(angle), s = std::sin(angle);
      // Turns the point into the arm's own axes, so one test serves all six arms.
      const float along = x * c + y * s, across = -x * s + y * c;
      if (along > 0.0f && along < 0.85f) a = std::max(a, Clamp01(1.0f - std::fabs(across) / 0.06f));
      for (const float at : {0.45f, 0.65f})
        for (const float side : {-1.0f, 1.0f}) {
          // A twig leaves the arm at 60 degrees.
          const float tx = along - at, ty = across * side;
          // (0.5, 0.866) is the twig's direction: t is the distance along it, off the distance
          // from its line. The sign in ty mirrors the twig to the arm's other side.
          const float t = tx * 0.5f + ty * 0.866f, off = std::fabs(-tx * 0.866f + ty * 0.5f);
          if (t > 0.0f && t < 0.2f) a = std::max(a, Clamp01(1.0f - off / 0.05f));
        }
    }
    return Colour{1.0f, 1.0f, 1.0f, a};
  });
}

void Droplet(ParticleBitmap& b) {
  // A drop with its point up, blue, with a highlight on its left.
  PaintCell(b, 0, [](float x, float y) {
    const float cy = -0.3f, r = 0.5f;
    float inside;
    if (y <= cy) {
      inside = 1.0f - std::hypot(x, y - cy) / r;
    } else {
      // The half-width equals r at y = cy, joining the round part without a step, and reaches zero
      // at y = 0.8.
      const float half = r * Clamp01(1.0f - (y - cy) / 1.1f);
      inside = half > 0.0f ? 1.0f - std::fabs(x) / half : -1.0f;
    }
    if (inside <= 0.0f) return Colour{0, 0, 0, 0};
    const float highlight = Clamp01(1.0f - std::hypot(x + 0.18f, y + 0.15f) / 0.15f);
    return Colour{0.45f + 0.55f * highlight, 0.65f + 0.35f * highlight, 1.0f, Clamp01(inside * 4.0f) * 0.85f};
  });
}

void Bubble(ParticleBitmap& b) {
  // A clear bubble: a thin bright rim and a small highlight, the middle almost clear.
  PaintCell(b, 0, [](float x, float y) {
    const float r = std::hypot(x, y);
    if (r > 0.9f) return Colour{0, 0, 0, 0};
    const float rim = Clamp01(1.0f - std::fabs(r - 0.8f) / 0.1f);
    const float highlight = Clamp01(1.0f - std::hypot(x + 0.35f, y - 0.35f) / 0.18f);
    // The largest of the three wins, so 0.12 is the alpha of the clear middle.
    const float a = std::max({0.12f, rim * 0.9f, highlight});
    return Colour{0.85f + 0.15f * highlight, 0.95f, 1.0f, a};
  });
}

// cells counts cells per side and must agree with the draw function's loop: 2 for Smoke's four
// cells, 4 for the sixteen of Debris and Flame. A cell number of cells * cells or more would write
// past the pixels.
struct Entry {
  const char* name;
  uint32_t side, cells;
  void (*draw)(ParticleBitmap&);
};

const Entry kBitmaps[] = {
    {"Glow", 64, 1, &Glow},         {"Spark", 64, 1, &Spark},     {"Smoke", 128, 2, &Smoke},
    {"Debris", 128, 4, &Debris},    {"Flame", 128, 4, &Flame},    {"Snowflake", 64, 1, &Snowflake},
    {"Droplet", 64, 1, &Droplet},   {"Bubble", 64, 1, &Bubble},
};

}  // namespace

const std::vector<std::string>& ParticleBitmapNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Entry& e : kBitmaps) n.emplace_back(e.name);
    return n;
  }();
  return names;
}

// The name must match exactly, case included. An unknown name returns false and leaves *out
// untouched; a match replaces its whole content.
bool DrawParticleBitmap(const std::string& name, ParticleBitmap* out) {
  for (const Entry& e : kBitmaps) {
    if (name != e.name) continue;
    *out = Blank(e.side, e.cells);
    e.draw(*out);
    return true;
  }
  return false;
}
