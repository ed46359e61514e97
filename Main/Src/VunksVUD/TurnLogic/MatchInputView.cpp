#include "VunksVUD/TurnLogic/MatchInputView.h"

#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"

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
  sample.inputKind = PadSource::kInputLocal;
  players->InputPad(static_cast<int32_t>(pad), sample);
}

bool MatchInputView::HasHud() const { return HudMan::GetInstance() != nullptr; }

bool MatchInputView::AreHudControlsHidden() const {
  const HudMan* hud = HudMan::GetInstance();
  return hud && hud->AreControlsHidden();
}

int32_t MatchInputView::GetHudPanelSelection() const {
  const HudMan* hud = HudMan::GetInstance();
  return hud ? hud->GetPanelSelection() : -1;
}

void MatchInputView::PlaceVirtualDpad(float x, float y, float width, float height, float scale) {
  if (HudMan* hud = HudMan::GetInstance()) hud->PlaceVirtualDpad(x, y, width, height, scale);
}

void MatchInputView::PlaceControlButtons(const ControlButton* buttons, uint32_t n) {
  HudMan* hud = HudMan::GetInstance();
  if (!hud) return;
  HudMan::ControlButton placed[HudMan::kControlButtons];
  for (uint32_t i = 0; i < n && i < HudMan::kControlButtons; ++i)
    placed[i] = {buttons[i].x, buttons[i].y, buttons[i].width, buttons[i].height};
  hud->PlaceControlButtons(placed, n < HudMan::kControlButtons ? n : HudMan::kControlButtons);
}

void MatchInputView::SelectButtonSet(bool alternate) {
  if (HudMan* hud = HudMan::GetInstance()) hud->SelectButtonSet(alternate);
}

void MatchInputView::Install() {
  static MatchInputView s_View;
  IMatchInputView::Install(&s_View);
}
