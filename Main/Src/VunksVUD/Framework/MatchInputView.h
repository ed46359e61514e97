// What the input translator reads of a running match and tells it. The match
// stands above the framework and installs its view at start-up; until it does (and outside
// a match) the default view answers that no match is running and takes what it is told.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/RawPadRecord.h"

class IMatchInputView {
 public:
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
  // This tick's raw input of pads 0 to count-1: as SetPadInput of each in turn.
  virtual void SetPadInputs(const RawPadRecord* pads, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) SetPadInput(i, pads[i]);
  }
  // The installed view (the default one when none is installed).
  static IMatchInputView& Get();
  // Installs view (not owned); null goes back to the default.
  static void Install(IMatchInputView* view);
};
