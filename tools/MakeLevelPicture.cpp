// Draws the level pictures (2560 x 1280 RGBA PNG). "TwinHills" is the one /MATCH:LEVEL, the
// match tests and the benchmarks play on: two broad hills whose flat tops give standing room for
// four teams of four, joined by a valley a Bazooka shot crosses, open sky above and, below the
// land, the rows where the water lies. "Tutorial1", "Tutorial2" and "Tutorial3" are the lesson
// levels: ground shaped so that every place a lesson brings a creature or drops a crate at has
// land a little below it, with ledges where two places share columns. Land is opaque (alpha 255,
// the game takes alpha 201 and above as land), air fully transparent. A picture is a pure
// function of this file, so every build makes the same bytes.
//
// Usage: MakeLevelPicture <level> <output.png>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 2560;
constexpr int kHeight = 1280;
constexpr double kPi = 3.14159265358979323846;

// The land's left and right ends, its bottom row (the rows below stay open for the water), the
// hills' top row and the valley's deepest row.
constexpr int kLeftEnd = 120, kRightEnd = 2440;
constexpr int kBottom = 1080;
constexpr int kHillTop = 640;
constexpr int kValleyDepth = 300;
// The hills' flanks and the valley between them (columns).
constexpr int kLeftFlank = 260, kRightFlank = 2300;
constexpr int kValleyLeft = 1000, kValleyRight = 1560;

double SmoothStep(double t) { return t * t * (3.0 - 2.0 * t); }

// The first land row of column x, or kHeight where the column has no land.
int TopRow(int x) {
  if (x < kLeftEnd || x > kRightEnd) return kHeight;
  double top;
  if (x < kLeftFlank) {
    top = kBottom - (kBottom - kHillTop) * SmoothStep(double(x - kLeftEnd) / (kLeftFlank - kLeftEnd));
  } else if (x > kRightFlank) {
    top = kBottom - (kBottom - kHillTop) * SmoothStep(double(kRightEnd - x) / (kRightEnd - kRightFlank));
  } else if (x > kValleyLeft && x < kValleyRight) {
    const double s = std::sin(kPi * (x - kValleyLeft) / (kValleyRight - kValleyLeft));
    top = kHillTop + kValleyDepth * s * s;
  } else {
    // A gentle swell on the hilltops, a few pixels either way.
    top = kHillTop + 6.0 * std::sin(x / 90.0);
  }
  return static_cast<int>(std::lround(top));
}


// A lesson level: a ground line through (column, first land row) corners, level near each corner
// and eased between them, hollows cut under it (air from a roof row down to a floor row) and
// floating ledges over it. The corners' rows are the places' rows
// plus kStandOff, so that a creature or crate brought in at a place drops a few pixels onto land.
constexpr int kStandOff = 16;
constexpr int kLedgeThickness = 40;
constexpr int kLessonBottom = 1120;

struct Corner {
  int x, top;
};
struct Ledge {
  int left, right, top;
};
struct Hollow {
  int left, right, roof, floor;
};
struct Lesson {
  const char* name;
  std::vector<Corner> ground;
  std::vector<Hollow> hollows;
  std::vector<Ledge> ledges;
};

// Tutorial 1: the Bazooka target on the cliff left of the start's shelf; the slope up from the
// shelf to the hill of the Fire Punch crate and target, the Shotgun crate in the cave under that
// hill, open to the right above the bank of the first Shotgun target, the second one on the
// lower bank beyond; the Grenade and Mine crates on the ground over the caves of the Air Strike
// crate and the Mine target, the second cave opening into a dip; the Grenade target on the
// plateau past it and the Air Strike target in the basin at the far end.
const Lesson kTutorial1{"Tutorial1",
                        {{30, 1120}, {60, 156}, {330, 156}, {440, 366}, {540, 366}, {700, 196}, {728, 196},
                         {822, 244}, {860, 244}, {870, 416}, {920, 416}, {990, 531}, {1090, 531},
                         {1220, 521}, {1320, 521}, {1360, 546}, {1520, 546}, {1560, 666}, {1640, 666},
                         {1760, 546}, {1920, 546}, {2080, 971}, {2340, 971}, {2480, 930}, {2530, 1120}},
                        {{640, 869, 300, 546}, {1180, 1345, 590, 726}, {1345, 1560, 590, 666}},
                        {}};

// Tutorial 2, a closed cave: the start and the health crate on the floor, the Ninja Rope crate
// where the floor dips before the pillar whose top holds the Parachute crate, the pit past it
// with the Jet Pack crate, the shelf on the far left with the Teleport crate, and two ledges
// above the start: the Prod crate's and, near the roof, the Prod target's.
const Lesson kTutorial2{"Tutorial2",
                        {{0, 286}, {440, 286}, {600, 533}, {1060, 533}, {1136, 559}, {1326, 638},
                         {1620, 638}, {1800, 401}, {1900, 401}, {2028, 410}, {2110, 410}, {2200, 965},
                         {2559, 965}},
                        {},
                        {{990, 1110, 254}, {1150, 1260, 121}}};

// Tutorial 3: the start high on the left, the Scout and the Baseball Bat crate on the step below
// it, the deep valley of the Scientist rising past the Old Woman and Jet Pack crates, the
// Soldier's and Nora's Virus crate's bank, the Teleport crate's plateau on the right, and high
// rocks for the barrel, the Heavy and, out of reach but for the teleport, the coin crate.
const Lesson kTutorial3{"Tutorial3",
                        {{0, 34}, {140, 34}, {300, 146}, {560, 146}, {640, 1051}, {800, 1051},
                         {1032, 912}, {1150, 930}, {1274, 986}, {1380, 986}, {1650, 614}, {1800, 614},
                         {1885, 636}, {1980, 636}, {2150, 436}, {2559, 436}},
                        {},
                        {{1410, 1495, 85}, {1495, 1590, 30}, {2010, 2130, 59}}};

// The lesson's land of column x: the ground's first row, or kHeight where the column has none.
int GroundRow(const Lesson& lesson, int x) {
  const std::vector<Corner>& g = lesson.ground;
  if (x < g.front().x || x > g.back().x) return kHeight;
  for (size_t i = 1; i < g.size(); ++i) {
    if (x > g[i].x) continue;
    const double t = g[i].x == g[i - 1].x ? 1.0 : double(x - g[i - 1].x) / (g[i].x - g[i - 1].x);
    return static_cast<int>(std::lround(g[i - 1].top + (g[i].top - g[i - 1].top) * SmoothStep(t)));
  }
  return kHeight;
}

// Whether pixel (x, y) is land in the lesson's level.
bool LessonLand(const Lesson& lesson, int x, int y) {
  if (y >= GroundRow(lesson, x) && y < kLessonBottom) {
    for (const Hollow& h : lesson.hollows)
      if (x >= h.left && x <= h.right && y >= h.roof && y < h.floor) return false;
    return true;
  }
  for (const Ledge& l : lesson.ledges) {
    if (x < l.left || x > l.right) continue;
    // The ledge's underside bulges in the middle and thins to its ends.
    const double s = std::sin(kPi * (x - l.left) / (l.right - l.left));
    if (y >= l.top && y < l.top + 10 + static_cast<int>(std::lround((kLedgeThickness - 10) * s))) return true;
  }
  return false;
}

// Grass on the first rows under air, then banded earth.
void PaintLand(uint8_t* p, int x, int y, int depth) {
  if (depth < 14) {
    p[0] = 70, p[1] = 150, p[2] = 50;
  } else {
    const int shade = std::max(0, 60 - depth / 8) + ((y / 24 + x / 40) % 2) * 6;
    p[0] = static_cast<uint8_t>(110 + shade), p[1] = static_cast<uint8_t>(75 + shade / 2),
    p[2] = static_cast<uint8_t>(40 + shade / 3);
  }
  p[3] = 255;
}

void DrawTwinHills(std::vector<uint8_t>& rgba) {
  for (int x = 0; x < kWidth; ++x) {
    const int top = TopRow(x);
    for (int y = top; y < kBottom && y < kHeight; ++y)
      PaintLand(&rgba[(static_cast<size_t>(y) * kWidth + x) * 4], x, y, y - top);
  }
}

void DrawLesson(const Lesson& lesson, std::vector<uint8_t>& rgba) {
  for (int x = 0; x < kWidth; ++x) {
    int depth = 0;
    for (int y = 0; y < kHeight; ++y) {
      if (!LessonLand(lesson, x, y)) {
        depth = 0;
        continue;
      }
      PaintLand(&rgba[(static_cast<size_t>(y) * kWidth + x) * 4], x, y, depth++);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: MakeLevelPicture <level> <output.png>\n");
    return 2;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  const char* level = argv[1];
  if (std::strcmp(level, "TwinHills") == 0) {
    DrawTwinHills(rgba);
  } else {
    const Lesson* lesson = nullptr;
    for (const Lesson* l : {&kTutorial1, &kTutorial2, &kTutorial3})
      if (std::strcmp(level, l->name) == 0) lesson = l;
    if (!lesson) {
      std::fprintf(stderr, "MakeLevelPicture: no level named %s\n", level);
      return 2;
    }
    DrawLesson(*lesson, rgba);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = kWidth;
  png.height = kHeight;
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, argv[2], 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "MakeLevelPicture: %s cannot be written: %s\n", argv[2], png.message);
    return 1;
  }
  return 0;
}
