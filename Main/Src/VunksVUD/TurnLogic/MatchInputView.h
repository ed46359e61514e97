// The match as the input translator sees it: the turn logic's state, the current Vunk and its
// weapon, the weapon manager, the target markers (the translator's target cursor), the
// players' pads (each local pad's sample of the tick enters the player manager as a local
// sample of its pad slot) and the HUD's controls.
#pragma once
#include "VunksVUD/Framework/MatchInputView.h"

class MatchInputView : public IMatchInputView {
 public:
  int32_t GetTurnState() const override;
  bool IsWeaponPanelOpen() const override;
  bool HasCurrentVunk() const override;
  int32_t GetCurrentWeapon() const override;
  bool IsCurrentVunkPlacingGirder() const override;
  bool HasWeaponManager() const override;
  uint32_t GetWeaponUseState() const override;
  bool HasWeaponFiredFromUtility() const override;
  bool HasTargetCursor() const override;
  bool IsTargetCursorActive() const override;
  void SetPadInput(uint32_t pad, const RawPadRecord& record) override;
  void SetPadInputs(const RawPadRecord* pads, uint32_t count) override;

  // Makes the match's view the translator's (once; again is harmless).
  static void Install();
};
