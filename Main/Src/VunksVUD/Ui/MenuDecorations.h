// The sprite decorations of the legacy menu rows: the arrows and pressable box of an option row,
// a row of small icons that pulses and shrinks when pressed, and a nine-slice highlight frame.
// Each is a plain object that writes the per-sprite arrays of a sprite set its owner holds and
// keeps alive for it: the constructor sizes the set and fills its frame table, an update or
// layout call per graphic update places, sizes, colours and enables the sprites. Sizes written
// to the set are half extents; frame i of a texture rectangle (x, y, w, h) in texels is stored
// as origin (x / W, (H - y - h) / H) and size (w / W, h / H), so a negative h is upside down.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class XSpriteSetInstance;

// A texture rectangle in texels.
struct MenuSpriteRect {
  float x, y, w, h;
};

// Gives the set count frames from the rectangles of a tw x th texture.
void SetMenuSpriteFrames(XSpriteSetInstance* sprites, const MenuSpriteRect* rects, uint32_t count, float tw, float th);

// The left and right arrows and the breathing box of an option row: 20 sprites (0 the mirrored
// left arrow, 1 the right arrow, 2-10 the box's nine pieces, 11-19 its pressed look).
class OptionArrowStrip {
 public:
  static constexpr uint32_t kSpriteCount = 20;
  static constexpr float kTextureSize = 128.0f;
  // The arrow rectangle's aspect (25 / 37).
  static constexpr float kArrowAspect = 0.6756757f;

  OptionArrowStrip(XSpriteSetInstance* sprites, const XVector3& leftAnchor, const XVector3& rightAnchor, bool boxShown,
                   bool arrowsShown);

  // One frame at timeMs: the arrows of the given height less 2 in the colour (alpha 100 when
  // not enabled), pushed out while their press timers run, breathing otherwise; the box of
  // 1.8 x height between them.
  void Update(uint32_t timeMs, XColor4ub colour, bool enabled, float height);
  // A piece held keeps its pressed look; one just released keeps it 150 ms more.
  void SetPressed(bool left, bool right, bool box);
  void SetArrowColours(XColor4ub left, XColor4ub right);
  void MoveBy(float dx);
  void SetBoxShown(bool shown) { m_BoxShown = shown; }
  void SetBoxColour(XColor4ub colour) { m_BoxColour = colour; }

  const XVector3& GetLeftAnchor() const { return m_LeftAnchor; }
  const XVector3& GetRightAnchor() const { return m_RightAnchor; }
  uint32_t GetLeftTimer() const { return m_LeftTimer; }
  uint32_t GetRightTimer() const { return m_RightTimer; }
  uint32_t GetBoxTimer() const { return m_BoxTimer; }

 private:
  void PlaceBox(float centreX, float centreY, float width, float height, bool pressed);

  XSpriteSetInstance* m_Sprites;  // the owner's
  XVector3 m_LeftAnchor, m_RightAnchor;
  bool m_BoxShown;
  uint32_t m_LeftTimer = 0, m_RightTimer = 0, m_BoxTimer = 0;
  bool m_LastLeft = false, m_LastRight = false, m_LastBox = false;
  uint32_t m_LastTime = 0;  // 0: no update yet
  bool m_Enabled = true;
  bool m_ArrowsShown;
  XColor4ub m_BoxColour{0, 174, 87, 255};
};

// A centred row of identical icons of one of seven kinds (kind 6 mirrored: laid out left to
// right with a gap), one sprite each; icons 0 .. shown - 1 are drawn. Pressed, it plays the
// highlight sound and draws its icons at 80% for two updates.
class MenuIconRow {
 public:
  static constexpr uint32_t kKindCount = 7;
  static constexpr float kTextureSize = 128.0f;

  MenuIconRow(XSpriteSetInstance* sprites, const XVector3& position, float iconSize, uint32_t kind, bool pulse,
              uint32_t spriteCount, uint32_t shownCount);

  void SetKind(uint32_t kind);
  // Places the icons at iconSize (pulsing, or shrunk while a press counts down, only with an
  // opaque colour) and returns the size used.
  float Update(uint32_t timeMs, XColor4ub colour, float iconSize);
  void SetPosition(const XVector3& position);
  void Press();
  void SetColour(XColor4ub colour);
  void SetShownCount(uint32_t shown) { m_ShownCount = shown < m_SpriteCount ? shown : m_SpriteCount; }

  int32_t GetPressCountdown() const { return m_PressCountdown; }
  uint32_t GetKind() const { return m_Kind; }
  const XVector3& GetPosition() const { return m_Position; }

 private:
  // Lays the icons out at size x; with a colour, every icon takes it.
  void Place(float x, const XColor4ub* colour);

  XSpriteSetInstance* m_Sprites;  // the owner's
  XVector3 m_Position;
  bool m_Mirrored = false;
  int32_t m_PressCountdown = 0;
  bool m_Pulse;
  uint32_t m_SpriteCount;
  uint32_t m_ShownCount;
  XVector2f m_FrameSize{0, 0};
  uint32_t m_Kind = 0;
};

// A nine-slice frame behind a text row: a normal and a pressed layer of nine pieces each, and
// optionally a faint shadow layer; never narrower than 31.
class MenuHighlightFrame {
 public:
  static constexpr float kTextureWidth = 128.0f, kTextureHeight = 64.0f;
  static constexpr float kMinWidth = 31.0f;

  MenuHighlightFrame(XSpriteSetInstance* sprites, const XVector3& position, const XVector2f& size, bool visible,
                     bool shadowLayer, bool pulse);

  void Layout(const XVector3& position, const XVector2f& size, bool visible, bool pulse);
  // The next three layouts draw the pressed look.
  void Press() { m_PressCountdown = 3; }

  int32_t GetPressCountdown() const { return m_PressCountdown; }
  uint32_t GetSpriteCount() const { return m_ShadowLayer ? 27u : 18u; }

 private:
  XSpriteSetInstance* m_Sprites;  // the owner's
  bool m_ShadowLayer;
  int32_t m_PressCountdown = 0;
};
