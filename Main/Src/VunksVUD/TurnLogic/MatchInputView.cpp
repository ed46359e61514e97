/*
 * Answers the input translator's questions about the match by asking the match's managers afresh
 * on each call, and carries pad samples the other way, into the player manager. The view keeps no
 * data of its own. It can be asked when a manager does not exist: the queries then answer false, 0
 * or -1, and pad samples are dropped.
 */
#include "VunksVUD/TurnLogic/MatchInputView.h"

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"

// The answer is signed so that -1 can mean no turn logic, apart from the logic's own states.
int32_t MatchInputView::GetTurnState() const {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic ? static_cast<int32_t>(logic->GetMainState()) : -1;
}

bool MatchInputView::IsWeaponPanelOpen() const {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic && logic->IsWeaponPanelOpen();
}

bool MatchInputView::HasCurrentVunk() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks && vunks->GetCurrentVunk();
}

int32_t MatchInputView::GetCurrentWeapon() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunkWeapon() : -1;
}

bool MatchInputView::IsCurrentVunkPlacingGirder() const {
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* vunk = vunks ? vunks->GetCurrentVunk() : nullptr;
  // The state is tested as a bit mask, so the answer holds whatever other state bits are set.
  return vunk && (vunk->GetState() & Vunk::kStatePlacingGirder) != 0;
}

bool MatchInputView::HasWeaponManager() const { return WeaponMan::GetInstance() != nullptr; }

uint32_t MatchInputView::GetWeaponUseState() const {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  return weapons ? weapons->GetCurrentWeaponUseState() : 0;
}

bool MatchInputView::HasWeaponFiredFromUtility() const {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  return weapons && weapons->HasCurrentWeaponFiredFromUtility();
}

bool MatchInputView::HasTargetCursor() const { return TargetMan::GetInstance() != nullptr; }

bool MatchInputView::IsTargetCursorActive() const {
  const TargetMan* targets = TargetMan::GetInstance();
  return targets && targets->IsActive();
}

void MatchInputView::SetPadInput(uint32_t pad, const RawPadRecord& record) {
  PlayerMan* players = PlayerMan::GetInstance();
  if (!players) return;
  RawPadRecord sample = record;
  // The copy is marked local whatever kind the caller's const record carried; SetPadInputs hands
  // its records on unmarked.
  sample.inputKind = PadSource::kInputLocal;
  players->InputPad(static_cast<int32_t>(pad), sample);
}

void MatchInputView::SetPadInputs(const RawPadRecord* pads, uint32_t count) {
  if (PlayerMan* players = PlayerMan::GetInstance()) players->InputLocalPads(pads, count);
}

void MatchInputView::Install() {
  // The static is built on the first call and lives until the program ends, so the installed
  // pointer stays valid.
  static MatchInputView s_View;
  IMatchInputView::Install(&s_View);
}
