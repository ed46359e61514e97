// The state of the HUD's Vunk labels and aim markers, a member of HudMan: the screen item
// table drawn through "HUD2" and "HUD3D", the label record and the three texts of each of up to
// 16 Vunks, the label fade, the current-Vunk arrow, the off-screen pointer, the crosshair's
// place, the power guide and the aim dots.
#pragma once
#include <cstdint>

#include "VunksVUD/Hud/HudTransMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

// One record of the item table: what the transitions move (HudItem) and where and how its
// sprite is drawn (display pixels, radians).
struct HudScreenItem : HudItem {
  float baseX = 0.0f, baseY = 0.0f;
  float width = 0.0f, height = 0.0f;
  float rotation = 0.0f;
  XColor4ub colour{255, 255, 255, 255};
  uint8_t frame = 0;
};

// What the HUD keeps of one Vunk (by its index in the match).
struct HudVunkLabel {
  enum DamageColour : uint8_t { kDamage, kHealing, kZero };
  XVector3 world{0.0f, 0.0f, 0.0f};
  float screenX = 0.0f, screenY = 0.0f;
  float displayedHealth = 0.0f;
  int32_t damageAmount = 0;  // > 0 while a damage number is shown
  uint8_t damageColour = kDamage;
  uint32_t damageStart = 0;  // game time the number started counting, 0 not yet
  ZelPtr<XTextInstance> name, health, damage;
};

struct HudLabels {
  static constexpr uint32_t kNumVunks = 16;
  static constexpr uint32_t kNumItems = 137;
  static constexpr uint32_t kTeamBoxItems = 8;  // 0-7 through "HUD2", the rest through "HUD3D"
  static constexpr uint32_t kCrosshairItem = 136;
  static constexpr uint32_t kPowerIcons = 26;
  // The label items of Vunk i are 9 + 4i, 10 + 4i, 11 + 4i; its damage items 73 + 4i ... 75 + 4i.
  static constexpr uint32_t LabelItem(uint32_t i, uint32_t k) { return 9 + 4 * i + k; }
  static constexpr uint32_t DamageItem(uint32_t i, uint32_t k) { return 73 + 4 * i + k; }

  HudScreenItem items[kNumItems];
  uint8_t changed[kNumItems] = {};
  HudVunkLabel vunks[kNumVunks];
  float nameAlpha = 255.0f, healthAlpha = 255.0f;
  // The current-Vunk arrow: shown (element 5), the end of its drop (engine ms, 0 not started),
  // its colour and its world place.
  bool arrowShown = false;
  uint32_t arrowEnd = 0;
  float arrowColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  XVector3 arrowWorld{0.0f, 0.0f, 0.0f};
  float pointerX = 0.0f, pointerY = 0.0f, pointerRotation = 0.0f;
  bool pointerShown = false;
  // The crosshair's display place, read by the raw input translator while item 136 is active.
  float crosshairX = 0.0f, crosshairY = 0.0f;
  // ToggleVunkLabels: true once a call has hidden them (the next call shows them).
  bool labelsToggledOff = false;
  ZelPtr<BaseMesh> arrow, pointer;
  ZelPtr<XSpriteSetInstance> powerGuide, hud2, hud3d;
  ZelPtr<XMeshInstance> dots;
};
