// What the input translator reads of a running match and tells the match's HUD. The match
// stands above the framework and installs its view at start-up; until it does (and outside
// a match) the default view answers that no match is running and takes what it is told.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/RawPadRecord.h"

class IMatchInputView {
 public:
  // A HUD control's placement: centre and size, as screen fractions.
  struct ControlButton {
    float x = 0, y = 0, width = 0, height = 0;
  };
  // Vunk panel, fire, jump, back-flip jump and fuse.
  static constexpr uint32_t kControlButtons = 5;

  virtual ~IMatchInputView() = default;

  // The turn logic's main state, or -1 while there is no turn logic.
  virtual int32_t GetTurnState() const { return -1; }
  virtual bool IsWeaponPanelOpen() const { return false; }
  // Whether a Vunk has the turn; its weapon (0-47) or -1 without one; whether it places a girder.
  virtual bool HasCurrentVunk() const { return false; }
  virtual int32_t GetCurrentWeapon() const { return -1; }
  virtual bool IsCurrentVunkPlacingGirder() const { return false; }
  // The weapon manager: whether it exists, its current weapon's use state (0 idle, 2 in use) and
  // whether the current weapon was fired from a utility.
  virtual bool HasWeaponManager() const { return false; }
  virtual uint32_t GetWeaponUseState() const { return 0; }
  virtual bool HasWeaponFiredFromUtility() const { return false; }
  // The target cursor: whether it exists and whether it is active.
  virtual bool HasTargetCursor() const { return false; }
  virtual bool IsTargetCursorActive() const { return false; }
  // This tick's raw input of pad 0-3, for the players of the match.
  virtual void SetPadInput(uint32_t pad, const RawPadRecord& record) {
    (void)pad;
    (void)record;
  }
  // The HUD: whether it exists, its controls-hidden flag, the weapon picked on its open
  // weapons panel (-1 for none), and where its on-screen controls go.
  virtual bool HasHud() const { return false; }
  virtual bool AreHudControlsHidden() const { return false; }
  virtual int32_t GetHudPanelSelection() const { return -1; }
  virtual void PlaceVirtualDpad(float x, float y, float width, float height, float scale) {
    (void)x, (void)y, (void)width, (void)height, (void)scale;
  }
  virtual void PlaceControlButtons(const ControlButton* buttons, uint32_t n) {
    (void)buttons;
    (void)n;
  }
  virtual void SelectButtonSet(bool alternate) { (void)alternate; }

  // The installed view (the default one when none is installed).
  static IMatchInputView& Get();
  // Installs view (not owned); null goes back to the default.
  static void Install(IMatchInputView* view);
};
