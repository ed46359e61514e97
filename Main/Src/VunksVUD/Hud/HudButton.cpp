/*
 * Builds a HUD button out of separate scene instances and keeps them agreeing on place, visibility
 * and highlight. Create makes the parts hidden; Raise and Lower switch them through state, which
 * later calls read to decide whether a newly made or chosen part may be seen. Layout runs from
 * SetRect into Place, which hands the rectangle on to the parts, and code that makes or rescales a
 * part calls Replace to force that pass. Parts may be absent, and the code then goes on without
 * them.
 */
#include "VunksVUD/Hud/HudButton.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

constexpr const char* kLocatorMesh = "ButtonLocator";
constexpr const char* kLocatorNode = "locator1";
constexpr XColor4ub kNumberColour{250, 250, 250, 255};
constexpr float kNumberScale = 0.69f;                          // of the width
constexpr float kNumberOffsetX = -0.05f, kNumberOffsetY = -0.16f;  // of the size
constexpr float kIconScale = 0.75f;
constexpr float kPadIconFactor = 1.5f;
constexpr float kIconZ = 2.0f;

void SetVisible(XResourceInstance* instance, bool on) {
  if (instance) instance->SetVisible(on);
}

// One sprite of one frame, the frame the whole texture.
void MakeSingleSprite(XSpriteSetInstance* sprite) {
  sprite->SetNumSprites(1);
  sprite->SetNumFrames(1);
  if (XCoord2f* origin = sprite->EditFrameCoords()) origin[0] = {0.0f, 0.0f};
  if (XVector2f* size = sprite->EditFrameSizes()) size[0] = {1.0f, 1.0f};
  if (uint8_t* frame = sprite->EditFrameNumbers()) frame[0] = 0;
}

}  // namespace

HudButton::HudButton() = default;
HudButton::~HudButton() { Release(); }

void HudButton::Create(const char* spriteA, const char* spriteB, Layout kind, uint32_t zone) {
  // Release also puts the clip indices back to -1, so without a locator they stay there and
  // SetHighlight plays nothing. It leaves the rectangle alone: the Replace at the end puts the new
  // parts where the button last stood.
  Release();
  layout = kind;
  touchId = zone;
  iconOffsetX = 0.0f;
  // A fraction of the height: on a button 100 pixels high the icon is placed at y - 2.
  iconOffsetY = kind == kIcon ? -0.02f : 0.0f;
  m_Locator = CreateHudResource<XMeshInstance>(kLocatorMesh, kSceneBin, kResourceTypeMesh);
  XMeshInstance* locator = m_Locator.Get();
  if (locator) {
    locator->SetVisible(false);
    onClip = locator->FindOptionalAnim("On");
    offClip = locator->FindOptionalAnim("Off");
  }
  const auto variant = [&](const char* name) {
    ZelPtr<XSpriteSetInstance> sprite = CreateHudResource<XSpriteSetInstance>(name, kSceneBin, kResourceTypeSpriteSet);
    if (XSpriteSetInstance* s = sprite.Get()) {
      MakeSingleSprite(s);
      s->SetScale(1.0f, 1.0f, 1.0f, false);
      s->SetVisible(false);
      // As children of the locator the variants take their place and scale from it, so
      // PlaceVariant only has to centre them on the node.
      if (locator) locator->AttachChild(s, kLocatorNode);
    }
    return sprite;
  };
  m_SpriteA = variant(spriteA);
  m_SpriteB = variant(spriteB);
  if (kind == kNumber) {
    m_Number = CreateHudResource<XTextInstance>("Font", kTextSceneBin, kResourceTypeText);
    if (XTextInstance* text = m_Number.Get()) {
      text->SetJustification(XTextInstance::kCentred);
      text->SetForegroundColour(kNumberColour);
      text->SetShadow(true);
      text->SetText("0");
      text->SetVisible(false);
    }
  }
  Replace();
}

void HudButton::Release() {
  // The variants are detached while both they and the locator are still held; after the resets
  // below there would be no pointer left to do it with.
  if (XMeshInstance* locator = m_Locator.Get()) {
    if (m_SpriteA) locator->DetachChild(m_SpriteA.Get());
    if (m_SpriteB) locator->DetachChild(m_SpriteB.Get());
  }
  m_SpriteA.Reset();
  m_SpriteB.Reset();
  m_Icon.Reset();
  m_Number.Reset();
  m_Locator.Reset();
  m_Placed = false;
  // Forgetting the weapon matters: otherwise SetIcon with the same id would take its early path
  // and never make the icon again.
  iconWeapon = -1;
  highlightClip = -1;
  onClip = offClip = -1;
  state = highlight = coversVunk = 0;
}

void HudButton::PlaceVariant(XSpriteSetInstance* sprite) {
  if (!sprite) return;
  if (XCoord3f* at = sprite->EditPositions()) at[0] = {0.0f, 0.0f, 0.0f};
  if (XVector2f* size = sprite->EditSizes()) size[0] = {width * 0.5f, height * 0.5f};
}

void HudButton::Place(float cx, float cy, float w, float h) {
  // The scale is noted with the rectangle, so changing the public scale field alone makes the next
  // SetRect place everything again.
  const float placed[5] = {cx, cy, w, h, scale};
  m_Placed = true;
  std::copy(std::begin(placed), std::end(placed), std::begin(m_PlacedAt));
  x = cx;
  y = cy;
  width = w;
  height = h;
  if (XMeshInstance* locator = m_Locator.Get()) {
    locator->SetPosition(x, y, 0.0f, false);
    locator->SetScale(scale, scale, scale, false);
  }
  PlaceVariant(m_SpriteA.Get());
  PlaceVariant(m_SpriteB.Get());
  if (XTextInstance* text = m_Number.Get()) {
    const float s = kNumberScale * width;
    // A button without a width yet keeps the text's present scale instead of shrinking it to zero.
    // At width 100 and height 100 the scale is 69 and the text stands at x - 5, y - 16.
    if (s > 0.0f) text->SetScale(s, s, s, false);
    text->SetPosition(x + kNumberOffsetX * width, y + kNumberOffsetY * height, 0.0f, false);
  }
  if (m_Icon) {
    if (XCoord3f* at = m_Icon->EditPositions()) at[0] = {0.0f, 0.0f, 0.0f};
    if (XVector2f* size = m_Icon->EditSizes()) size[0] = {width * 0.5f, height * 0.5f};
    // The icon is not attached to the locator, so unlike the variants it needs the display
    // position itself.
    m_Icon->SetPosition(x + width * iconOffsetX, y + height * iconOffsetY, kIconZ, false);
  }
}

void HudButton::Replace() {
  // Clearing the flag defeats SetRect's early return; with an unchanged rectangle a new part would
  // otherwise never be placed.
  m_Placed = false;
  SetRect(x, y, width, height);
}

// Hiding both first means a change of style cannot leave the old picture up. A style without a
// picture yields null, which SetVisible ignores.
void HudButton::ShowVariant(uint32_t style) {
  SetVisible(m_SpriteA.Get(), false);
  SetVisible(m_SpriteB.Get(), false);
  SetVisible(GetVariant(style), state == 1);
}

void HudButton::Raise(uint32_t style) {
  // Must be set before ShowVariant, which shows the variant only while state is 1.
  state = 1;
  SetVisible(m_Locator.Get(), true);
  ShowVariant(style);
  SetVisible(m_Icon.Get(), true);
  SetVisible(m_Number.Get(), true);
}

// Only visibility and state change: the parts, the rectangle and the highlight are kept for the
// next Raise.
void HudButton::Lower() {
  state = 0;
  SetVisible(m_Locator.Get(), false);
  SetVisible(m_SpriteA.Get(), false);
  SetVisible(m_SpriteB.Get(), false);
  SetVisible(m_Icon.Get(), false);
  SetVisible(m_Number.Get(), false);
}

void HudButton::PlaceIcon(uint32_t style) {
  XSpriteSetInstance* icon = m_Icon.Get();
  if (!icon) return;
  // Touch play gives 0.75, the game pad 0.75 * 1.5 = 1.125.
  const float s = style == kStylePad ? kIconScale * kPadIconFactor : kIconScale;
  icon->SetScale(s, s, 1.0f, false);
  Replace();
}

void HudButton::SetIcon(int32_t weapon, uint32_t style) {
  if (!IsWeaponId(weapon)) {
    m_Icon.Reset();
    iconWeapon = -1;
    return;
  }
  // The same icon again (or one the bundle lacks) is not made again.
  if (weapon == iconWeapon) {
    PlaceIcon(style);
    return;
  }
  iconWeapon = weapon;
  const FrontEndGraphic* graphic = GetFrontEndGraphic(static_cast<int32_t>(GetWeaponIconId(weapon)));
  m_Icon = CreateHudResource<XSpriteSetInstance>(graphic->resourceName, kSceneBin, kResourceTypeSpriteSet);
  XSpriteSetInstance* icon = m_Icon.Get();
  if (!icon) return;
  MakeSingleSprite(icon);
  // An icon made while the button is down stays hidden until Raise.
  icon->SetVisible(state == 1);
  PlaceIcon(style);
}

void HudButton::ShowIcon(bool on) { SetVisible(m_Icon.Get(), on); }

void HudButton::SetIconAlpha(uint8_t alpha) {
  if (!m_Icon) return;
  if (XColor4ub* colour = m_Icon->EditColors()) colour[0] = {255, 255, 255, alpha};
}

void HudButton::SetNumber(int32_t n) {
  XTextInstance* text = m_Number.Get();
  if (!text) return;
  // Room enough for the longest value, "-2147483648", with its terminator (12 bytes).
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", n);
  // Compared first, so giving the same number again does not set the text anew.
  if (std::strcmp(text->GetText().c_str(), digits) != 0) text->SetText(digits);
}

bool HudButton::SetHighlight(bool on) {
  const uint8_t wanted = on ? 1 : 0;
  if (wanted == highlight) return false;
  // The flag changes even when there is no locator or clip to play, so the result tells of the
  // highlight, not of an animation.
  highlight = wanted;
  XMeshInstance* locator = m_Locator.Get();
  if (!locator) return true;
  // The clip of the previous state is stopped before the other starts, and its handle forgotten in
  // case nothing replaces it.
  if (highlightClip != -1) locator->StopAnim(highlightClip);
  highlightClip = -1;
  const int32_t clip = on ? onClip : offClip;
  if (clip < 0) return true;
  int32_t handle = -1;
  // Cut-out clips give no handle: the clip's index stands for the running clip.
  if (locator->PlayAnimByIndex(static_cast<uint32_t>(clip), &handle, on) >= 0) highlightClip = handle != -1 ? handle : clip;
  return true;
}

