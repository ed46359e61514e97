// One on-screen button of the match HUD: a "ButtonLocator" mesh whose locator "locator1" carries
// two sprite variants (A for touch play, B for game-pad play), optionally a number text or a
// weapon icon, its rectangle in display pixels and its touch zone. HudMan decides when it is up.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

// A new instance of the named resource in the scene bin when it exists and is of the type,
// else null.
template <class T>
ZelPtr<T> CreateHudResource(const char* name, uint8_t bin, uint32_t type) {
  ZelPtr<T> out;
  IXResourceInstance* made = nullptr;
  if (name && *name && GrmCreateInstance(name, &made, bin, 0) >= 0 && made) {
    if (made->GetType() == type) out = static_cast<T*>(made);
    made->Release();
  }
  return out;
}

class HudButton {
 public:
  enum Layout : uint8_t { kPlain, kNumber, kIcon };
  // Button styles: touch sprites (variant A) or game-pad sprites (variant B).
  static constexpr uint32_t kStyleTouch = 0, kStylePad = 1;
  static constexpr uint8_t kSceneBin = 20;
  static constexpr uint8_t kTextSceneBin = 26;

  HudButton();
  ~HudButton();
  HudButton(const HudButton&) = delete;
  HudButton& operator=(const HudButton&) = delete;

  // The locator mesh and the variants named (a null or missing name leaves that variant empty),
  // each hidden, attached at "locator1"; the number text for kNumber. Anything made before goes.
  void Create(const char* spriteA, const char* spriteB, Layout layout, uint32_t touchId);
  void Release();

  // Centre and size in display pixels; the variants, the number text and the icon follow. The
  // layout is given again every tick: parts already placed there stay as they are (inline, so
  // that the check costs no call).
  void SetRect(float cx, float cy, float w, float h) {
    if (m_Placed && cx == m_PlacedAt[0] && cy == m_PlacedAt[1] && w == m_PlacedAt[2] && h == m_PlacedAt[3] &&
        scale == m_PlacedAt[4])
      return;
    Place(cx, cy, w, h);
  }
  // State 1 with the chosen variant shown, or state 0 with everything hidden (the touch zone is
  // the caller's).
  void Raise(uint32_t style);
  void Lower();
  // Both variants hidden, then the style's variant shown when the button is up.
  void ShowVariant(uint32_t style);
  // The icon of weapon id (0-47) in the style's size; anything else removes it. The icon shown
  // already stays as it is.
  void SetIcon(int32_t weapon, uint32_t style);
  void ShowIcon(bool on);
  // The icon's alpha over white.
  void SetIconAlpha(uint8_t alpha);
  void SetNumber(int32_t n);
  // Plays "On" (looping) or "Off" (once) when the highlight changes; false when it did not.
  bool SetHighlight(bool on);
  // Whether the display point lies inside the rectangle (edges included); inline, as the HUD
  // asks it of every button for every Vunk each tick.
  bool Contains(float px, float py) const {
    return px >= x - width * 0.5f && px <= x + width * 0.5f && py >= y - height * 0.5f && py <= y + height * 0.5f;
  }

  XMeshInstance* GetLocator() const { return m_Locator.Get(); }
  XSpriteSetInstance* GetVariant(uint32_t style) const { return style == kStylePad ? m_SpriteB.Get() : m_SpriteA.Get(); }
  XSpriteSetInstance* GetIcon() const { return m_Icon.Get(); }
  XTextInstance* GetNumberText() const { return m_Number.Get(); }

  uint8_t state = 0;  // 1 displayed
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  float scale = 1.0f;
  uint8_t coversVunk = 0;  // a Vunk stands under it (worked out under external controllers only)
  uint8_t highlight = 0;
  int32_t highlightClip = -1;  // the running clip's handle, -1 none
  int32_t onClip = -1, offClip = -1;
  Layout layout = kPlain;
  uint32_t touchId = 0;
  int32_t iconWeapon = -1;
  float iconOffsetX = 0.0f, iconOffsetY = 0.0f;  // fractions of the size

 private:
  // Every part placed at the rectangle, which is noted as the one placed.
  void Place(float cx, float cy, float w, float h);
  void PlaceVariant(XSpriteSetInstance* sprite);
  void PlaceIcon(uint32_t style);
  // Every part placed again at the button's rectangle (made or replaced parts).
  void Replace();

  ZelPtr<XMeshInstance> m_Locator;
  ZelPtr<XSpriteSetInstance> m_SpriteA, m_SpriteB, m_Icon;
  ZelPtr<XTextInstance> m_Number;
  // The rectangle and scale the parts were last placed at (centre, size, scale).
  bool m_Placed = false;
  float m_PlacedAt[5] = {};
};
