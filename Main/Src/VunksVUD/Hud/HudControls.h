// The state of the HUD's on-screen controls, a member of HudMan: the fifteen buttons with the
// element, pictures and touch zone of each, the button style they share, the direction pad with
// its placement, the rope and jet-pack arrows and the highlight byte of every element.
#pragma once
#include <cstdint>

#include "VunksVUD/Hud/HudButton.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XSpriteSetInstance.h"

// One button of the table: its element, its touch and game-pad pictures (null: none), the
// raw input translator's touch zone and its layout.
struct HudButtonRecord {
  uint32_t element;
  const char* spriteA;
  const char* spriteB;
  uint32_t touchId;
  HudButton::Layout layout;
};

struct HudControls {
  // In the order of HudMan::Button.
  static constexpr uint32_t kNumButtons = 15;
  static constexpr HudButtonRecord kButtons[kNumButtons] = {
      {13, "FireButton", nullptr, 4, HudButton::kPlain},
      {23, "JumpButton", nullptr, 7, HudButton::kPlain},
      {24, "BackflipButton", "BackflipButton", 8, HudButton::kPlain},
      {12, "WeaponsButton", nullptr, 2, HudButton::kIcon},
      {14, "FuseButton", "FuseJoypad", 3, HudButton::kNumber},
      {17, "GirderRotate", "GirderRotateJoypad", 3, HudButton::kPlain},
      {15, "MagnetAttract", "MagnetAttractJoypad", 3, HudButton::kPlain},
      {15, "MagnetRepel", "MagnetRepelJoypad", 3, HudButton::kPlain},
      {18, "StrikeLeft", "StrikeLeftJoypad", 3, HudButton::kPlain},
      {18, "StrikeRight", "StrikeRightJoypad", 3, HudButton::kPlain},
      {16, "DropItemArrow", "DropItemArrowJoypad", 3, HudButton::kIcon},
      {25, "LE_Place_Vunk_Icon", "PlaceVunkJoypad", 4, HudButton::kPlain},
      {26, "LE_Undo_Icon", "UndoJoypad", 2, HudButton::kPlain},
      {27, "LE_Confirm_Team_Selection_Icon", "ConfirmJoypad", 7, HudButton::kPlain},
      {28, "RandomPlaceVunk", "RandomPlaceVunkJoypad", 3, HudButton::kPlain},
  };
  static constexpr uint32_t kNumElements = 29;
  static constexpr uint32_t kNumRopeArrows = 4, kNumJetpackArrows = 2;
  static constexpr uint32_t kDpadZone = 22;

  HudButton buttons[kNumButtons];
  uint32_t style = HudButton::kStyleTouch;
  ZelPtr<XSpriteSetInstance> dpad, ropeArrows, jetpackArrows;
  // The pad's centre in display pixels and its scale.
  float dpadX = 0.0f, dpadY = 0.0f, dpadScale = 0.0f;
  uint8_t highlights[kNumElements] = {};
};
