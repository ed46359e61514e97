// The creature's side of the ninja rope: the fire press with the rope held, the shot of the
// creature manager's active rope, and the rope state (0x80000). The rope's swing, hook and
// pivots are the rope's own; its steering, attachment and release are with the utilities.
#include <cmath>
#include <numbers>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "Xrm/XMeshInstance.h"

namespace {

// "Misc" sounds: the refusal pop and the rope's shot.
constexpr uint32_t kSoundVunkPop = 72;
constexpr uint32_t kSoundRopeFire = 38;
// HUD elements: the utility's action button and the rope's arrows.
constexpr uint32_t kHudUtilityButton = 16;
constexpr uint32_t kHudRopeArrows = 19;
// Flags A: the rope's ammunition is taken when it hooks.
constexpr uint32_t kFlagRopeAmmoDue = 0x8000000;
// The shots a fall after a rope release starts with (one is taken by the first shot).
constexpr int32_t kRopeShotsAfterRelease = 998;
// States from which a press fires the rope: idle, walking, jumping, airborne.
constexpr uint32_t kRopeFiringStates = 0x33;

NinjaRope* ActiveRope() {
  const VunkMan* man = VunkMan::GetInstance();
  return man ? man->GetActiveRope() : nullptr;
}

}  // namespace

bool Vunk::ActivateNinjaRope() {
  if (!(m_Pad.down & kPadFire)) return false;
  const bool fromGround = (m_State & kRopeFiringStates) != 0 && m_State != kStateNinjaRope;
  const bool fromFall = m_State == kStateUtilityFall && !(m_FlagsA & kFlagUtilityFallHit) && m_RopeShots != 0;
  if (!fromGround && !fromFall) {
    // On the rope, or falling without shots left: the press lets go.
    ReleaseRope();
    return true;
  }
  m_FlagsA &= ~kFlagUtilityFallHit;
  if (GiveFireToSheep()) return true;
  FireNinjaRope();
  ReportUtilityUse("NinjaRope");
  return true;
}

void Vunk::FireNinjaRope() {
  if (m_HeldMesh)
    if (XMeshInstance* i = m_HeldMesh->GetMeshInstance()) i->SetVisible(false);
  const bool fromFall = m_State == kStateUtilityFall;
  if (fromFall) {
    --m_RopeShots;
  } else {
    // Without a turn logic nothing counts the ammunition.
    BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
    if (logic && logic->GetAmmo(m_Team, kWeaponRope) == 0) {
      PlaySpeech(kSoundVunkPop, MiscBank(), true);
      return;
    }
    m_FlagsA |= kFlagRopeAmmoDue;
    m_RopeShots = kRopeShotsAfterRelease;
  }
  NinjaRope* rope = ActiveRope();
  const XVector3 start{m_Position.x, m_Position.y + GetUtilityOffset(), m_Position.z};
  float angle = 0.0f;
  if (fromFall) {
    // A fall after a release fires upward, toward the side of the old pivot.
    angle = rope ? rope->GetReleaseAngle() : 0.0f;
  } else {
    const float a = m_AimTarget * std::numbers::pi_v<float> / 180.0f;
    angle = m_FacingRight ? a - std::numbers::pi_v<float> : -a;
  }
  if (rope) rope->Fire(start.x, start.y, angle);
  m_FlagsA |= kFlagRopeAttached;
  if (fromFall) {
    SetState(kStateAirborne);
    m_PreviousState = kStateUtilityFall;
  }
  PlaySpeech(kSoundRopeFire, MiscBank(), true);
  if (!IsCPUControlled() && !IsPhantom())
    if (HudMan* hud = HudMan::GetInstance()) hud->ShowElement(kHudUtilityButton);
}

void Vunk::UpdateNinjaRope() {
  NinjaRope* rope = ActiveRope();
  if (!rope || rope->GetState() != NinjaRope::kStateHooked) {
    ReleaseRope();
    return;
  }
  if (!IsCPUControlled() && !IsPhantom()) {
    if (HudMan* hud = HudMan::GetInstance()) {
      const CommonGameData* data = CommonGameData::GetInstance();
      const uint32_t pad = data ? data->GetActivePad() : 0;
      if (CommonGameData::InputMethodAffectsHudElements(pad))
        hud->ShowElement(kHudRopeArrows);
      else
        hud->HideElement(kHudRopeArrows);
    }
  }
  StopBlastedTrail(false);
  // A collision moved the creature back: the rope's end follows it and rebounds; otherwise the
  // rope wraps or unwraps round the land it now passes.
  if (m_FlagsA & kFlagRopeReset)
    rope->SetFreeEnd(m_Position.x, m_Position.y + GetWeaponOffset(), true);
  else
    rope->UpdatePivots();
}
