/*
 * Turns anchors, sizes and press states into the position, size, colour and enable flag of each
 * sprite in a caller-supplied set. Each constructor first sizes the set and writes its frame
 * table, and only then fetches the sprite arrays. Later calls fetch the arrays again, advance a
 * press countdown, and either shrink or shift the pressed look or add a cosine pulse. The arrow
 * box and the highlight frame share one nine-piece layout routine, while the icon row steps along
 * a line. Null sprite sets and missing arrays make the drawing code return without writing.
 */
#include "VunksVUD/Ui/MenuDecorations.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "Xrm/XSpriteSetInstance.h"

// Flips y, because rectangles count texels down from the top while frame origins count up from the
// bottom. In a 128 texture {87, 38, 9, 9} starts at 81/128 and runs up to 90/128; {87, 47, 9, -9}
// starts at 90/128 and runs down to 81/128, so it shows the same texels upside down.
void SetMenuSpriteFrames(XSpriteSetInstance* sprites, const MenuSpriteRect* rects, uint32_t count, float tw,
                         float th) {
  sprites->SetNumFrames(count);
  XCoord2f* coords = sprites->EditFrameCoords();
  XVector2f* sizes = sprites->EditFrameSizes();
  if (!coords || !sizes) return;
  for (uint32_t i = 0; i < count; ++i) {
    const MenuSpriteRect& r = rects[i];
    coords[i] = {r.x / tw, (th - r.y - r.h) / th};
    sizes[i] = {r.w / tw, r.h / th};
  }
}

namespace {

// The per-sprite arrays of a set, fetched afresh at each use so that every write marks the set
// changed.
struct SpriteArrays {
  // The set must not be null, and it must already have its sprite count, since callers index these
  // pointers up to that count. Check Valid() before the first write.
  explicit SpriteArrays(XSpriteSetInstance* s)
      : positions(s->EditPositions()),
        sizes(s->EditSizes()),
        colours(s->EditColors()),
        enables(s->EditEnables()),
        frames(s->EditFrameNumbers()),
        rotations(s->EditRotations()) {}
  bool Valid() const { return positions && sizes && colours && enables && frames && rotations; }
  XCoord3f* positions;
  XVector2f* sizes;
  XColor4ub* colours;
  uint8_t* enables;
  uint8_t* frames;
  float* rotations;
};

// Every sprite i shows frame i, unturned.
void NumberFrames(SpriteArrays& a, uint32_t count) {
  // The cast to a byte limits this to 256 sprites; the largest set here has 27.
  for (uint32_t i = 0; i < count; ++i) {
    a.frames[i] = static_cast<uint8_t>(i);
    a.rotations[i] = 0;
  }
}

// Nine pieces starting at sprite first: columns left to right, rows from the first row's centre
// stepping by the given direction (-1 down from the top, 1 up from the bottom).
void PlaceNine(SpriteArrays& a, uint32_t first, float left, float edge, float direction, const float columns[3],
               const float rows[3], XColor4ub colour, float z) {
  // Works out centres, since sprites are placed by their middle. With edge 50, direction -1 and
  // rows 9, 18 and 10, the row centres are 45.5, 32 and 18.
  float cx[3], cy[3];
  cx[0] = left + columns[0] / 2;
  cx[1] = left + columns[0] + columns[1] / 2;
  cx[2] = left + columns[0] + columns[1] + columns[2] / 2;
  cy[0] = edge + direction * rows[0] / 2;
  cy[1] = edge + direction * (rows[0] + rows[1] / 2);
  cy[2] = edge + direction * (rows[0] + rows[1] + rows[2] / 2);
  for (uint32_t r = 0; r < 3; ++r)
    for (uint32_t c = 0; c < 3; ++c) {
      const uint32_t i = first + r * 3 + c;
      a.positions[i] = {cx[c], cy[r], z};
      // Columns and rows hold full extents, so they are halved here.
      a.sizes[i] = {columns[c] / 2, rows[r] / 2};
      a.colours[i] = colour;
    }
}

// ---- Option arrows ------------------------------------------------------------------------------

constexpr MenuSpriteRect kArrowStripFrames[OptionArrowStrip::kSpriteCount] = {
    {1, 78, 25, 37},   {1, 78, 25, 37},                                          // the arrows
    {87, 38, 9, 9},    {95, 38, 9, 9},    {115, 38, 9, 9},                        // box top row
    {87, 47, 9, 18},   {95, 47, 9, 18},   {115, 47, 9, 18},                       // box middle row
    {87, 66, 9, 10},   {95, 66, 9, 10},   {115, 66, 9, 10},                       // box bottom row
    {87, 47, 9, -9},   {95, 47, 9, -9},   {115, 47, 9, -9},                       // pressed bottom
    {87, 65, 9, -18},  {95, 65, 9, -18},  {115, 65, 9, -18},                      // pressed middle
    {87, 76, 9, -10},  {95, 76, 9, -10},  {115, 76, 9, -10},                      // pressed top
};
// Sprites 2 to 10 and 11 to 19 must stay in step with the frame table, which lists the pressed
// pieces from the bottom row up.
constexpr uint32_t kFirstBoxSprite = 2, kFirstPressedSprite = 11;
// The press looks last this long after a release, and while held.
constexpr uint32_t kReleaseMs = 150, kHeldMs = 950;

}  // namespace

OptionArrowStrip::OptionArrowStrip(XSpriteSetInstance* sprites, const XVector3& leftAnchor,
                                   const XVector3& rightAnchor, bool boxShown, bool arrowsShown)
    : m_Sprites(sprites),
      m_LeftAnchor(leftAnchor),
      m_RightAnchor(rightAnchor),
      m_BoxShown(boxShown),
      m_ArrowsShown(arrowsShown) {
  if (!m_Sprites) return;
  m_Sprites->SetNumSprites(kSpriteCount);
  SetMenuSpriteFrames(m_Sprites, kArrowStripFrames, kSpriteCount, kTextureSize, kTextureSize);
  SpriteArrays a(m_Sprites);
  if (!a.Valid()) return;
  NumberFrames(a, kSpriteCount);
  // Zero sizes keep the arrows and the box from showing until the first Update works out their
  // real extents.
  for (uint32_t i = 0; i < 2; ++i) {
    a.colours[i] = {255, 0, 0, 255};
    a.enables[i] = arrowsShown ? 1 : 0;
    a.sizes[i] = {0, 0};
  }
  for (uint32_t i = kFirstBoxSprite; i < kSpriteCount; ++i) {
    a.colours[i] = m_BoxColour;
    a.enables[i] = boxShown ? 1 : 0;
    a.positions[i] = {0, 0, 0};
    a.sizes[i] = {0, 0};
  }
  a.positions[0] = {leftAnchor.x, leftAnchor.y, leftAnchor.z};
  a.positions[1] = {rightAnchor.x, rightAnchor.y, rightAnchor.z};
}

// Meant to be called repeatedly with the current state. While held, each call rewinds the timer to
// 950; the first call after release cuts it to 150; further calls leave it alone so that Update
// can run it down.
void OptionArrowStrip::SetPressed(bool left, bool right, bool box) {
  const auto press = [](bool held, bool& last, uint32_t& timer) {
    if (held || last) timer = held ? kHeldMs : kReleaseMs;
    last = held;
  };
  press(left, m_LastLeft, m_LeftTimer);
  press(right, m_LastRight, m_RightTimer);
  press(box, m_LastBox, m_BoxTimer);
}

// Lasts until the next Update, which writes both arrow colours again. The enabled state is the one
// given to the last Update.
void OptionArrowStrip::SetArrowColours(XColor4ub left, XColor4ub right) {
  if (!m_Sprites) return;
  SpriteArrays a(m_Sprites);
  if (!a.Valid()) return;
  if (!m_Enabled) left.a = right.a = 100;
  a.colours[0] = left;
  a.colours[1] = right;
}

// Moves the anchors only; the sprites follow at the next Update, which derives arrows and box from
// them.
void OptionArrowStrip::MoveBy(float dx) {
  m_LeftAnchor.x += dx;
  m_RightAnchor.x += dx;
}

void OptionArrowStrip::Update(uint32_t timeMs, XColor4ub colour, bool enabled, float height) {
  // The first update has no earlier time to measure from, so no press time elapses. The unsigned
  // difference stays right when the millisecond clock wraps.
  const uint32_t dt = m_LastTime != 0 ? timeMs - m_LastTime : 0;
  m_LastTime = timeMs;
  m_Enabled = enabled;
  if (!m_Sprites) return;
  SpriteArrays a(m_Sprites);
  if (!a.Valid()) return;

  const float span = m_RightAnchor.x - m_LeftAnchor.x;
  float h = height - 2;
  // Uses the arrow height before any breathing is added, so the box does not pick up the arrows'
  // pulse through its width.
  float boxWidth = m_ArrowsShown ? span - 1.8f * h : span;
  float boxHeight = 1.8f * height;
  const float centreX = m_LeftAnchor.x + span / 2;
  const float centreY = m_LeftAnchor.y + (m_RightAnchor.y - m_LeftAnchor.y) / 2;
  // One full breath takes 150 x 2 pi, about 942 ms.
  const float phase = std::cos(static_cast<float>(timeMs) / 150.0f);

  for (uint32_t i = 0; i < 2; ++i) a.colours[i] = {colour.r, colour.g, colour.b, enabled ? colour.a : uint8_t{100}};

  // The left arrow breathes (with the right one, while neither was pressed) or is pushed out.
  bool leftOut = false;
  // Changing h here affects both arrows, so they breathe together. Both timers are read before
  // this update counts them down, so breathing resumes one update after the last timer runs out.
  if (m_LeftTimer == 0 && enabled) {
    // A running right timer stops the breathing but does not push the left arrow out.
    if (m_RightTimer == 0) h += phase;
  } else if (m_LeftTimer > dt) {
    m_LeftTimer -= dt;
    leftOut = true;
  } else {
    m_LeftTimer = 0;
  }
  bool rightOut = false;
  // A timer no greater than the elapsed time ends at once instead of wrapping below zero. At 16 ms
  // per update, a 150 ms release gives nine pushed updates, leaving 6, and the tenth clears it.
  if (m_RightTimer > dt) {
    m_RightTimer -= dt;
    rightOut = true;
  } else {
    m_RightTimer = 0;
  }
  // h is a half height, so this is a half width and the push is a quarter of the arrow's full
  // width. For height 22, h is 20 without breathing, the half width about 13.5 and the push about
  // 6.8.
  const float halfWidth = kArrowAspect * h;
  const float push = halfWidth / 2;
  a.positions[0] = {m_LeftAnchor.x - (leftOut ? push : 0.0f), m_LeftAnchor.y, m_LeftAnchor.z};
  a.positions[1] = {m_RightAnchor.x + (rightOut ? push : 0.0f), m_RightAnchor.y, m_RightAnchor.z};
  // Both arrows use the same texture rectangle; the negative width is what mirrors the left one.
  a.sizes[0] = {-halfWidth, h};
  a.sizes[1] = {halfWidth, h};

  bool pressed = false;
  if (m_BoxTimer > dt) {
    m_BoxTimer -= dt;
    boxHeight -= 5;
    boxWidth -= 2;
    pressed = true;
  } else {
    if (enabled) {
      boxWidth -= phase;
      boxHeight -= phase / 2;
    }
    m_BoxTimer = 0;
  }
  const bool normalLook = m_BoxShown && !pressed, pressedLook = m_BoxShown && pressed;
  for (uint32_t i = 0; i < kSpriteCount; ++i)
    a.enables[i] = i < kFirstBoxSprite ? m_ArrowsShown : i < kFirstPressedSprite ? normalLook : pressedLook;

  // The box art is 9 + 18 + 10 = 37 texels high. Lower boxes scale the outer rows so they cannot
  // overlap: height 18.5 gives s = 0.5 and rows of 4.5, 9 and 5. Higher boxes keep s = 1 and
  // stretch only the middle row.
  const float s = std::min(boxHeight / 37.0f, 1.0f);
  const float corner = 9 * s, bottom = 10 * s;
  const float columns[3] = {corner, boxWidth - 18 * s, corner};
  const float rows[3] = {corner, boxHeight - 19 * s, bottom};
  const XColor4ub c{m_BoxColour.r, m_BoxColour.g, m_BoxColour.b, enabled ? uint8_t{255} : uint8_t{100}};
  const float left = centreX - boxWidth / 2;
  PlaceNine(a, kFirstBoxSprite, left, centreY + boxHeight / 2, -1, columns, rows, c, 0);
  // Built upward from the bottom edge to match the order of the flipped frames, so the 9-high row
  // lies at the bottom and the 10-high row on top. Both looks are placed every time; the enable
  // flags pick the one drawn.
  PlaceNine(a, kFirstPressedSprite, left, centreY - boxHeight / 2, 1, columns, rows, c, 0);
}

// ---- Icon row ------------------------------------------------------------------------------------

namespace {
constexpr MenuSpriteRect kIconFrames[MenuIconRow::kKindCount] = {
    {44, 39, 35, 35}, {49, 1, 37, 35}, {89, 1, 37, 35}, {70, 81, 39, 39},
    {4, 0, 33, 33},   {31, 81, 35, 35}, {7, 34, 31, 44},
};
constexpr uint32_t kMirroredKind = 6;
}  // namespace

MenuIconRow::MenuIconRow(XSpriteSetInstance* sprites, const XVector3& position, float iconSize, uint32_t kind,
                         bool pulse, uint32_t spriteCount, uint32_t shownCount)
    : m_Sprites(sprites),
      m_Position(position),
      m_Pulse(pulse),
      m_SpriteCount(spriteCount),
      m_ShownCount(std::min(shownCount, spriteCount)) {
  if (m_Sprites) m_Sprites->SetNumSprites(spriteCount);
  SetKind(kind);
  if (!m_Sprites) return;
  SpriteArrays a(m_Sprites);
  if (!a.Valid()) return;
  // The set holds a single frame, the current kind's rectangle, so every icon shows frame 0.
  for (uint32_t i = 0; i < m_SpriteCount; ++i) {
    a.frames[i] = 0;
    a.rotations[i] = 0;
  }
  // Without a colour the sprites keep the colours they have until Update or SetColour writes them.
  Place(iconSize, nullptr);
}

// A kind outside the table is ignored and the current one stays. The new spacing and direction
// take effect at the next Place.
void MenuIconRow::SetKind(uint32_t kind) {
  if (kind >= kKindCount) return;
  m_Kind = kind;
  m_Mirrored = kind == kMirroredKind;
  const MenuSpriteRect& r = kIconFrames[kind];
  m_FrameSize = {r.w, r.h};
  if (m_Sprites) SetMenuSpriteFrames(m_Sprites, &r, 1, kTextureSize, kTextureSize);
}

void MenuIconRow::Place(float x, const XColor4ub* colour) {
  if (!m_Sprites) return;
  SpriteArrays a(m_Sprites);
  if (!a.Valid()) return;
  const float half = x / 2;
  float offset = 0, gap = 0;
  if (m_ShownCount >= 2) {
    // Equals half x (count - 1) / 2, the distance from the middle to the first icon. Three icons
    // of size 20 start at +10 and step by 10 to 0 and -10.
    offset = static_cast<float>(m_ShownCount + 1) * half / 2 - half;
    gap = m_Kind == kMirroredKind ? 3.0f : 0.0f;
  }
  float direction = 1;
  if (m_Mirrored) {
    direction = -1;
    // Negated along with the direction, so that both subtractions in the loop move right. Three
    // mirrored icons of size 20 lie at -10, 3 and 16 from the position.
    gap = -gap;
  }
  float at = m_Position.x + offset * direction;
  for (uint32_t i = 0; i < m_SpriteCount; ++i) {
    a.positions[i] = {at, m_Position.y, m_Position.z};
    a.enables[i] = i < m_ShownCount ? 1 : 0;
    a.sizes[i] = {x, 0.85f * x};
    if (colour) a.colours[i] = *colour;
    at = at - gap - half * direction;
  }
}

float MenuIconRow::Update(uint32_t timeMs, XColor4ub colour, float iconSize) {
  float x = iconSize;
  // The countdown is in updates, not milliseconds, and runs only here, so a press made while the
  // colour is translucent waits until it is opaque again.
  if (m_Pulse && colour.a == 255) {
    if (m_PressCountdown > 0) {
      --m_PressCountdown;
      x = 0.8f * x;
    } else {
      x += 0.6f * std::cos(static_cast<float>(timeMs) / 150.0f);
    }
  }
  Place(x, &colour);
  return x;
}

void MenuIconRow::SetPosition(const XVector3& position) {
  if (m_Sprites) {
    SpriteArrays a(m_Sprites);
    if (a.Valid())
      for (uint32_t i = 0; i < m_SpriteCount; ++i) {
        // Shifting by the difference keeps each icon's offset in the row. It needs the old
        // position, so m_Position is replaced only after the loop.
        a.positions[i].x += position.x - m_Position.x;
        a.positions[i].y = position.y;
      }
  }
  m_Position = position;
}

void MenuIconRow::Press() {
  // A press repeated while the icons are still shrunk renews the countdown without playing the
  // sound again.
  if (m_PressCountdown <= 0)
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayHighlightSound();
  m_PressCountdown = 2;
}

void MenuIconRow::SetColour(XColor4ub colour) {
  if (!m_Sprites || m_SpriteCount == 0) return;
  SpriteArrays a(m_Sprites);
  if (a.Valid()) a.colours[0] = colour;
}

// ---- Highlight frame -----------------------------------------------------------------------------

namespace {
constexpr MenuSpriteRect kHighlightFrames[18] = {
    {0, 0, 14, 16},  {20, 0, 3, 16},  {114, 0, 14, 16},  {0, 17, 14, 2},  {20, 17, 2, 2},  {114, 17, 14, 2},
    {0, 19, 14, 13}, {20, 19, 3, 13}, {114, 19, 14, 13}, {0, 32, 14, 16}, {20, 32, 3, 16}, {114, 32, 14, 16},
    {0, 49, 14, 2},  {20, 49, 2, 2},  {114, 49, 14, 2},  {0, 51, 14, 13}, {20, 51, 3, 13}, {114, 51, 14, 13},
};
}  // namespace

MenuHighlightFrame::MenuHighlightFrame(XSpriteSetInstance* sprites, const XVector3& position, const XVector2f& size,
                                       bool visible, bool shadowLayer, bool pulse)
    : m_Sprites(sprites), m_ShadowLayer(shadowLayer) {
  if (!m_Sprites) return;
  const uint32_t n = GetSpriteCount();
  m_Sprites->SetNumSprites(n);
  MenuSpriteRect rects[27];
  // The shadow pieces, 18 to 26, reuse the first nine rectangles, those of the normal look.
  for (uint32_t i = 0; i < n; ++i) rects[i] = kHighlightFrames[i < 18 ? i : i - 18];
  SetMenuSpriteFrames(m_Sprites, rects, n, kTextureWidth, kTextureHeight);
  SpriteArrays a(m_Sprites);
  if (!a.Valid()) return;
  NumberFrames(a, n);
  for (uint32_t i = 0; i < n; ++i) {
    a.colours[i] = {255, 255, 255, 255};
    a.enables[i] = (i >= 9 && i < 18) ? 0 : visible;
  }
  Layout(position, size, visible, pulse);
}

// Counts a press down on each call, even when not visible, so call it once per graphic update.
void MenuHighlightFrame::Layout(const XVector3& position, const XVector2f& size, bool visible, bool pulse) {
  if (!m_Sprites) return;
  SpriteArrays a(m_Sprites);
  if (!a.Valid()) return;
  float w = size.x, h = size.y;
  bool pressed = false;
  if (m_PressCountdown > 0) {
    --m_PressCountdown;
    pressed = true;
    w -= 2;
    h -= 1;
  } else if (pulse) {
    const float c = std::cos(static_cast<float>(TaskMan::CurrentTickClock()) / 150.0f);
    h += c / 2;
    w += c;
  }
  const bool normalOn = visible && !pressed, pressedOn = visible && pressed;
  const uint32_t n = GetSpriteCount();
  // The shadow goes on and off with the normal layer, so it disappears while the pressed look
  // shows.
  for (uint32_t i = 0; i < n; ++i) a.enables[i] = (i >= 9 && i < 18) ? pressedOn : normalOn;
  if (!visible) return;
  // The rows are 16 + 2 + 13 = 31 texels high. At height 15.5, s is 0.5 and the rows are 8, 1 and
  // 6.5; at 62 the outer rows keep 16 and 13 and the middle one stretches to 33.
  const float s = std::min(h / 31.0f, 1.0f);
  const float width = std::max(w, kMinWidth);
  const float corner = 14 * 1.4f * s;
  const float columns[3] = {corner, width - 2 * corner, corner};
  const float rows[3] = {16 * s, h - 29 * s, 13 * s};
  const uint8_t alpha = pulse ? 255 : 100;
  // One nine-piece layer: its first sprite, its colour, and how far it is moved both right and
  // down.
  struct Look {
    uint32_t first;
    XColor4ub colour;
    float offset;
  };
  const Look looks[3] = {{0, {255, 255, 255, alpha}, 0},
                         {9, {200, 200, 200, alpha}, 0},
                         {18, {0, 0, 0, static_cast<uint8_t>(pulse ? 25 : 10)}, 5}};
  for (const Look& look : looks) {
    // Without a shadow layer the set has 18 sprites, so the loop must stop before writing from
    // index 18.
    if (look.first >= n) break;
    PlaceNine(a, look.first, position.x - width / 2 + look.offset, position.y + h / 2 - look.offset, -1, columns,
              rows, look.colour, 0);
  }
}
