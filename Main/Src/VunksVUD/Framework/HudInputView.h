// What the input translator tells the match's HUD and asks of it. The HUD stands above the
// framework: it installs itself while it lives; with none installed the translator acts as in
// a game without a HUD.
#pragma once
#include <cstdint>

class IHudInputView {
 public:
  // A button group's centre and size, as fractions of the display's width and height.
  struct ButtonRect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  // In the order the translator passes them: weapons button, fire, jump, backflip, fuse.
  static constexpr uint32_t kButtonGroups = 5;

  virtual ~IHudInputView() = default;

  // Whether the in-game weapon panel is open (the HUD's movement and jump controls are off).
  virtual bool IsWeaponPanelOpen() const = 0;
  // The pending choice of the open weapon panel, cleared by the call: -1 none, 0-47 a weapon,
  // 48 cancel; -1 when no panel is open.
  virtual int32_t TakeWeaponPanelChoice() = 0;
  virtual void SetButtonLayout(const ButtonRect* groups, uint32_t n) = 0;
  // Centre as fractions of the display, and the pad's scale.
  virtual void SetDpadLayout(float x, float y, float scale) = 0;
  // 0 touch sprites, 1 game-pad sprites.
  virtual void SetButtonStyle(uint32_t style) = 0;

  // The installed HUD, or null.
  static IHudInputView* Get();
  static void Install(IHudInputView* view);
  // Removes view when it is the installed one.
  static void Remove(IHudInputView* view);
};
