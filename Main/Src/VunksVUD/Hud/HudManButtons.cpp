// HudMan's on-screen controls: the fifteen buttons, their style, layout and highlight, the
// direction pad and the rope and jet-pack arrows, and the per-tick button update.
#include <cmath>

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDpadSize = 180.0f;
// The direction pad is sized for a display of this width. On one 1024 wide the scale is 1024 /
// 2048 = 0.5, so the 180-unit pad comes out 90 wide.
constexpr float kDesignPadWidth = 2048.0f;
constexpr float kDpadLayoutFactor = 0.85f;
constexpr XColor4ub kArrowColour{255, 255, 255, 128};
constexpr uint8_t kIconAlphaCovered = 130, kIconAlphaClear = 210;
constexpr int32_t kMaxFuseShown = 6;  // fuse settings from here on show 0

// The input method of the active pad.
uint32_t ActiveInputMethod() {
  const FrameworkHooks& hooks = GetFrameworkHooks();
  return hooks.getInputMethod(hooks.getActivePad());
}

// A sprite set of the movement controls with n sprites of one frame, hidden; null (and one log
// line) when the bundle lacks it.
ZelPtr<XSpriteSetInstance> CreateControlSprites(const char* name, uint32_t n) {
  ZelPtr<XSpriteSetInstance> set =
      CreateHudResource<XSpriteSetInstance>(name, HudButton::kSceneBin, kResourceTypeSpriteSet);
  // A missing set is not fatal: the caller keeps the null, and the methods that show, place or
  // reset these controls test for it and do nothing.
  if (!set) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "HudMan: the sprite set \"%s\" is missing\n", name);
    return set;
  }
  set->SetNumSprites(n);
  set->SetNumFrames(1);
  // The single frame spans the whole texture, in fractions from 0 to 1. Positions and sizes of the
  // sprites are left to the caller.
  if (XCoord2f* origin = set->EditFrameCoords()) origin[0] = {0.0f, 0.0f};
  if (XVector2f* size = set->EditFrameSizes()) size[0] = {1.0f, 1.0f};
  set->SetVisible(false);
  return set;
}

void SetVisible(XSpriteSetInstance* set, bool on) {
  if (set) set->SetVisible(on);
}

}  // namespace

void HudMan::CreateButtons() {
  // HudMan::Button values index arrays that HudControls sizes with its own count, so the two
  // counts must change together.
  static_assert(kNumButtons == HudControls::kNumButtons);
  HudControls& c = m_Controls;
  for (uint32_t b = 0; b < HudControls::kNumButtons; ++b) {
    const HudButtonRecord& r = HudControls::kButtons[b];
    c.buttons[b].Create(r.spriteA, r.spriteB, r.layout, r.touchId);
  }
  const float w = GetDisplayWidth(), h = GetDisplayHeight();
  // The pad starts in the middle of the display at plain width scale. SetDpadLayout replaces all
  // three values, and its scale also takes kDpadLayoutFactor.
  c.dpadX = w * 0.5f;
  c.dpadY = h * 0.5f;
  c.dpadScale = w / kDesignPadWidth;
  c.dpad = CreateControlSprites("Dpad", 1);
  if (XSpriteSetInstance* pad = c.dpad.Get()) {
    if (XVector2f* size = pad->EditSizes()) size[0] = {kDpadSize, kDpadSize};
    // The sprite sits at the set's own origin, so moving or scaling the whole set moves or scales
    // the pad; PlaceDpad relies on this.
    if (XCoord3f* at = pad->EditPositions()) at[0] = {0.0f, 0.0f, 0.0f};
    pad->SetPosition(c.dpadX, c.dpadY, 0.0f, false);
    pad->SetScale(c.dpadScale, c.dpadScale, c.dpadScale, false);
  }
  c.ropeArrows = CreateControlSprites("NinjaRopeArrow", HudControls::kNumRopeArrows);
  if (XSpriteSetInstance* arrows = c.ropeArrows.Get()) {
    // The side insets are taken from the height, not the width, so that the arrows stand equally
    // far from all four edges: at h = 1000 that is 150.
    const XCoord3f at[HudControls::kNumRopeArrows] = {
        {w * 0.5f, h * 0.85f, 0.0f}, {w - 0.15f * h, h * 0.5f, 0.0f}, {w * 0.5f, h * 0.15f, 0.0f}, {0.15f * h, h * 0.5f, 0.0f}};
    // A quarter turn more from one arrow to the next, in the same order as the positions above;
    // reordering one array means reordering the other.
    const float turn[HudControls::kNumRopeArrows] = {kPi, 1.5f * kPi, 2.0f * kPi, 2.5f * kPi};
    XCoord3f* positions = arrows->EditPositions();
    XVector2f* sizes = arrows->EditSizes();
    XColor4ub* colours = arrows->EditColors();
    float* rotations = arrows->EditRotations();
    // The four edit pointers are part of the loop condition, so if one is null no arrow is written
    // at all, rather than some half set.
    for (uint32_t i = 0; i < HudControls::kNumRopeArrows && positions && sizes && colours && rotations; ++i) {
      positions[i] = at[i];
      sizes[i] = {0.1f * h, 0.1f * h};
      colours[i] = kArrowColour;
      rotations[i] = turn[i];
    }
  }
  c.jetpackArrows = CreateControlSprites("JetpackArrow", HudControls::kNumJetpackArrows);
  if (XSpriteSetInstance* arrows = c.jetpackArrows.Get()) {
    XCoord3f* positions = arrows->EditPositions();
    XVector2f* sizes = arrows->EditSizes();
    XColor4ub* colours = arrows->EditColors();
    if (positions && sizes && colours) {
      // The right arrow is the left one mirrored.
      positions[0] = {w - 0.15f * h, h * 0.5f, 0.0f};
      // The negative width does the mirroring. Sprite 0 is the right arrow and sprite 1 the left
      // one.
      sizes[0] = {-0.1f * h, 0.1f * h};
      positions[1] = {0.15f * h, h * 0.5f, 0.0f};
      sizes[1] = {0.1f * h, 0.1f * h};
      colours[0] = colours[1] = kArrowColour;
    }
  }
}

void HudMan::ReleaseButtons() {
  for (HudButton& b : m_Controls.buttons) b.Release();
  m_Controls.dpad.Reset();
  m_Controls.ropeArrows.Reset();
  m_Controls.jetpackArrows.Reset();
}

// Gives the number for the fuse button. A grenade set to 5 gives 5, set to 6 gives 0, and a weapon
// outside the three fused ones, including -1 for no Vunk, gives 0.
int32_t HudMan::GetFuseNumber(int32_t weapon, int32_t setting) {
  const bool fused = weapon == kWeaponGrenade || weapon == kWeaponClusterBomb || weapon == kWeaponBananaBomb;
  return fused && setting < kMaxFuseShown ? setting : 0;
}

// Turns a nonzero style into the pad style and zero into the touch style. The weapons button is
// redressed here at once; for the others the stored style is handed over when SetButtonShown or
// UpdateButtons raises them.
void HudMan::SetButtonStyle(uint32_t style) {
  m_Controls.style = style != 0 ? HudButton::kStylePad : HudButton::kStyleTouch;
  HudButton& weapons = m_Controls.buttons[kWeaponsButton];
  weapons.ShowVariant(m_Controls.style);
  // A negative iconWeapon means there is no icon to fetch again in the new style.
  if (weapons.iconWeapon >= 0) weapons.SetIcon(weapons.iconWeapon, m_Controls.style);
  // Comes last so that a button which is down does not end up with its icon showing after the
  // change of style.
  weapons.ShowIcon(weapons.state == 1);
}

// Takes one rectangle per group, in fractions of the display, and gives it to the buttons of that
// group. The meaning of an entry lies in its index alone, so the caller's order must match
// kGroups.
void HudMan::SetButtonLayout(const ButtonRect* groups, uint32_t n) {
  if (!groups) return;
  // The translator's groups in its order, and the buttons each one places.
  static constexpr HudMan::Button kWeaponsGroup[] = {kWeaponsButton, kUndoButton};
  static constexpr HudMan::Button kFireGroup[] = {kFireButton, kPlaceVunkButton};
  static constexpr HudMan::Button kJumpGroup[] = {kJumpButton, kConfirmButton};
  static constexpr HudMan::Button kBackflipGroup[] = {kBackflipButton};
  // Only one of the setting buttons is meant to be up at a time: they share one place.
  static constexpr HudMan::Button kSettingGroup[] = {
      kFuseButton,        kGirderButton,     kMagnetAttractButton, kMagnetRepelButton,
      kStrikeLeftButton, kStrikeRightButton, kDropItemButton,      kRandomPlaceButton};
  // The groups differ in length, so each array travels with its count.
  struct Group {
    const HudMan::Button* buttons;
    size_t count;
  };
  static constexpr Group kGroups[] = {{kWeaponsGroup, std::size(kWeaponsGroup)},
                                      {kFireGroup, std::size(kFireGroup)},
                                      {kJumpGroup, std::size(kJumpGroup)},
                                      {kBackflipGroup, std::size(kBackflipGroup)},
                                      {kSettingGroup, std::size(kSettingGroup)}};
  const float w = GetDisplayWidth(), h = GetDisplayHeight();
  // Fewer rectangles than groups leave the remaining buttons where they are, and surplus
  // rectangles are ignored. On a display 1000 wide an x of 0.9 becomes 900.
  for (uint32_t g = 0; g < n && g < std::size(kGroups); ++g) {
    const ButtonRect& r = groups[g];
    for (size_t k = 0; k < kGroups[g].count; ++k)
      m_Controls.buttons[kGroups[g].buttons[k]].SetRect(r.x * w, r.y * h, r.width * w, r.height * h);
  }
}

// Position comes in fractions of the display. With scale 1 on a display 1024 wide the stored scale
// is 1 * 0.5 * 0.85 = 0.425.
void HudMan::SetDpadLayout(float x, float y, float scale) {
  const float w = GetDisplayWidth();
  m_Controls.dpadX = w * x;
  m_Controls.dpadY = GetDisplayHeight() * y;
  m_Controls.dpadScale = scale * (w / kDesignPadWidth) * kDpadLayoutFactor;
  PlaceDpad();
}

void HudMan::PlaceDpad() {
  XSpriteSetInstance* pad = m_Controls.dpad.Get();
  if (!pad) return;
  const float s = m_Controls.dpadScale;
  pad->SetPosition(m_Controls.dpadX, m_Controls.dpadY, 0.0f, false);
  // A scale of zero is not applied: the pad moves but keeps the size it had.
  if (s != 0.0f) pad->SetScale(s, s, s, false);
}

void HudMan::SetButtonHighlight(uint32_t element, bool on) {
  if (element >= HudControls::kNumElements) return;
  // The state is recorded for every valid element, also for those that the switch below does not
  // pass on to a button.
  m_Controls.highlights[element] = on ? 1 : 0;
  switch (element) {
    case 12: case 13: case 14: case 15: case 17: case 18: case 23: case 24:
      // The loop runs on after a match, so several buttons that share one element light up
      // together.
      for (uint32_t b = 0; b < HudControls::kNumButtons; ++b)
        if (HudControls::kButtons[b].element == element) m_Controls.buttons[b].SetHighlight(on);
      break;
    default:
      break;
  }
}

void HudMan::SetButtonShown(Button button, bool shown) {
  if (button >= kNumButtons) return;
  // Raise needs the current style, since SetButtonStyle does not redress buttons other than the
  // weapons button.
  if (shown)
    m_Controls.buttons[button].Raise(m_Controls.style);
  else
    m_Controls.buttons[button].Lower();
}

void HudMan::SetDpadShown(bool shown) { SetVisible(m_Controls.dpad.Get(), shown); }
void HudMan::SetRopeArrowsShown(bool shown) { SetVisible(m_Controls.ropeArrows.Get(), shown); }
void HudMan::SetJetpackArrowsShown(bool shown) { SetVisible(m_Controls.jetpackArrows.Get(), shown); }

// Takes the controls off the screen but leaves the stored style, the highlight flags and the pad's
// place alone, so they still hold when the controls come back.
void HudMan::ResetButtons() {
  for (HudButton& b : m_Controls.buttons) b.Lower();
  SetVisible(m_Controls.dpad.Get(), false);
  SetVisible(m_Controls.ropeArrows.Get(), false);
  SetVisible(m_Controls.jetpackArrows.Get(), false);
}

// Brings the buttons in line with the match once a tick. The steps change icons, numbers and
// partners of buttons that are already up; a button whose group is down is not raised here.
void HudMan::UpdateButtons() {
  HudControls& c = m_Controls;
  const VunkMan* vunks = VunkMan::GetInstance();
  // 1. Which buttons some active, visible Vunk stands under: only the icons under external
  // controllers read it (2), so the Vunks are projected to the screen only for those.
  const uint32_t method = ActiveInputMethod();
  const bool external = method >= 2 && method <= 6;
  // Entries are filled in only where onScreen is set, so test that flag before reading one.
  XVector3 screen[HudLabels::kNumVunks];
  bool onScreen[HudLabels::kNumVunks] = {};
  // Without external controllers the count is 0. The loop over the buttons still runs then and
  // clears coversVunk, so no old value survives a change of input method.
  const uint32_t count = vunks && external ? std::min(vunks->GetNumVunks(), HudLabels::kNumVunks) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (!v || !v->IsInPlay() || !v->IsDrawnForLocalPlayer()) continue;
    screen[i] = Project(v->GetPosition());
    onScreen[i] = true;
  }
  for (HudButton& b : c.buttons) {
    b.coversVunk = 0;
    for (uint32_t i = 0; i < count && !b.coversVunk; ++i)
      if (onScreen[i] && b.Contains(screen[i].x, screen[i].y)) b.coversVunk = 1;
  }
  // 2. Under external controllers the icons thin out over a Vunk.
  if (external) {
    for (Button k : {kWeaponsButton, kDropItemButton})
      c.buttons[k].SetIconAlpha(c.buttons[k].coversVunk ? kIconAlphaCovered : kIconAlphaClear);
  }
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  // 3. The fuse number.
  HudButton& fuse = c.buttons[kFuseButton];
  if (fuse.state == 1)
    fuse.SetNumber(GetFuseNumber(current ? current->GetCurrentWeapon() : -1, weapons ? weapons->GetPlayerFuse() : 0));
  // 4. The magnet buttons follow the polarity, 5. the strike buttons the strike's side.
  const auto pair = [&](Button first, Button second, bool firstDown) {
    HudButton& a = c.buttons[first];
    HudButton& b = c.buttons[second];
    // If neither button is up the pair is left alone; otherwise a polarity or side would bring up
    // buttons that nobody asked for.
    if (a.state != 1 && b.state != 1) return;
    // Exactly one of the two stays up. With attract up and a nonzero magnet mode, attract gets 0
    // and repel 1, and the loop below then raises and lowers to match.
    a.state = firstDown ? 0 : 1;
    b.state = firstDown ? 1 : 0;
    for (HudButton* button : {&a, &b}) {
      if (button->state == 1)
        button->Raise(c.style);
      else
        button->Lower();
    }
  };
  // A magnet mode of 0, or no WeaponMan, leaves the attract button up.
  pair(kMagnetAttractButton, kMagnetRepelButton, weapons && weapons->GetMagnetMode() != 0);
  // A strike from the right leaves the left button up; one from the left, or no WeaponMan, the
  // right button.
  pair(kStrikeLeftButton, kStrikeRightButton, !(weapons && weapons->IsStrikeFromRight()));
  // 6. The weapons button shows the held utility, else the held weapon.
  HudButton& weaponsButton = c.buttons[kWeaponsButton];
  if (weaponsButton.state == 1) {
    // The -1 stays when there is no current Vunk, when it holds neither weapon nor utility, and
    // while the golden donkey is selected.
    int32_t icon = -1;
    if (current) {
      const int32_t utility = current->GetUtility();
      const int32_t weapon = current->GetWeapon();
      const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
      const bool golden = logic && const_cast<BaseTurnLogic*>(logic)->IsGoldenDonkeySelected();
      // Any utility id from 0 up wins over the weapon: with a rope and a grenade both held, the
      // rope's icon shows.
      if ((IsWeaponId(weapon) || utility >= 0) && !golden) icon = utility >= 0 ? utility : weapon;
    }
    weaponsButton.SetIcon(icon, c.style);
  }
  // 7. The drop-item button, while the Vunk uses its utility: the weapon it would drop to, else
  // its last weapon; the utility itself as its last weapon takes the button down.
  HudButton& drop = c.buttons[kDropItemButton];
  if (drop.state == 1 && current) {
    const int32_t utility = current->GetUtility();
    const uint32_t state = current->GetState();
    // Holding the utility is not enough: the matching state bit must be set too, so a rope that is
    // held but not swung on leaves the button as it is.
    const bool using_ = (utility == kWeaponRope && (state & Vunk::kStateNinjaRope)) ||
                        (utility == kWeaponParachute && (state & Vunk::kStateParachute)) ||
                        (utility == kWeaponJetPack && (state & Vunk::kStateJetPack));
    if (using_) {
      const int32_t weapon = current->GetWeapon();
      // A weapon still in hand decides first; the last weapon is asked for only when this one is
      // negative.
      if (weapon >= 0) {
        drop.SetIcon(weapon, c.style);
      } else if (current->GetLastWeapon() == utility) {
        HideElement(16);
      } else {
        drop.SetIcon(current->GetLastWeapon(), c.style);
      }
    }
  }
}
