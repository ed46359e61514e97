// The player-choice cards: set wind and bonus weapon. The owner's device opens the picker and
// records the choice in word 0 of the parameters; the other device of an asynchronous match
// reads word 0 and applies it without a picker. A remote word is outside input: only a weapon id
// of the table or a finite wind within -1..1 is applied.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Cards/CardEffectSteps.h"
#include "VunksVUD/Cards/EffectCards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/SetWindPicker.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/XLog.h"

namespace {

float ReadWind(const uint8_t* parameters) {
  float wind = 0.0f;
  std::memcpy(&wind, parameters, sizeof(wind));
  return wind;
}

int32_t ReadWeapon(const uint8_t* parameters) {
  int32_t weapon = -1;
  std::memcpy(&weapon, parameters, sizeof(weapon));
  return weapon;
}

void SetCardHudVisible(bool on) {
  if (CardHudMan* cardHud = CardHudMan::GetInstance()) cardHud->SetVisible(on);
}

}  // namespace

// ---- Set wind ----------------------------------------------------------------------------------

void SetWindCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

uint32_t SetWindCard::SnapshotTo(uint8_t* out) { return CardEffect::WriteWord(*this, out, m_Step); }
uint32_t SetWindCard::RestoreFrom(const uint8_t* in) {
  return CardEffect::RestoreWord(*this, in, kOpen, kEnd, m_Step, "SetWindCard");
}

void SetWindCard::OpenScreen() { SetWindPicker::ScreenStackPush(); }
bool SetWindCard::IsScreenClosed() const { return SetWindPicker::GetInstance() == nullptr; }

bool SetWindCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  if (!IsInPlay()) return done;
  const bool local = CardEffect::IsLocalTeam(GetTeam());
  TurnLogic* pausing = CardEffect::GetPausingTurnLogic();
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  switch (m_Step) {
    case kOpen:
      if (local) OpenScreen();
      if (pausing) pausing->SuspendWorld();
      m_Step = kApply;
      return false;
    case kApply:
      if (local) {
        if (!IsScreenClosed()) return false;
        const float wind = logic ? logic->GetWindSpeed() : 0.0f;
        std::memcpy(ClearParameters(), &wind, sizeof(wind));
      } else {
        const float wind = ReadWind(GetParameters());
        if (std::isfinite(wind) && wind >= -1.0f && wind <= 1.0f) {
          if (logic) logic->SetWindSpeed(wind);
        } else {
          ZelLogDebugLine("*** %s card: a received wind out of range is not applied ***\n", GetNameKey());
        }
      }
      m_Step = kEnd;
      return false;
    default:
      SetComplete();
      Reset();
      if (pausing) pausing->ResumeWorld();
      return true;
  }
}

// ---- Bonus weapon ------------------------------------------------------------------------------

void BonusWeaponCard::Initialize() {
  BaseCard::Initialize();
  Reset();
}

void BonusWeaponCard::Reset() {
  m_Chosen = -1;
  m_Step = kOpen;
}

uint32_t BonusWeaponCard::SnapshotTo(uint8_t* out) { return CardEffect::WriteWord(*this, out, m_Step); }
uint32_t BonusWeaponCard::RestoreFrom(const uint8_t* in) {
  // A result the restored step never asked for is not taken: a waiting step opens anew.
  m_Result.reset();
  return CardEffect::RestoreWord(*this, in, kOpen, kEnd, m_Step, "BonusWeaponCard");
}

bool BonusWeaponCard::OpenPicker() {
  IBonusWeaponPicker* picker = IBonusWeaponPicker::Get();
  const auto team = static_cast<uint32_t>(GetTeam());
  if (!picker || !HasBonusWeaponChoice(team)) return false;
  m_Result = std::make_shared<BonusWeaponResult>();
  picker->Open(team, m_Result);
  if (HudMan* hud = HudMan::GetInstance()) hud->HideElement(kHudElement);
  SetCardHudVisible(false);
  return true;
}

bool BonusWeaponCard::ProcessStartOfTurn() {
  const bool done = BaseCard::ProcessStartOfTurn();
  if (!IsInPlay()) return done;
  const bool local = CardEffect::IsLocalTeam(GetTeam());
  TurnLogic* pausing = CardEffect::GetPausingTurnLogic();
  HudMan* hud = HudMan::GetInstance();
  IBonusWeaponPicker* picker = IBonusWeaponPicker::Get();
  switch (m_Step) {
    case kOpen:
      m_Chosen = -1;
      m_Result.reset();
      if (pausing) pausing->SuspendWorld();
      // Nothing to choose (or no picker): the card ends without a grant.
      m_Step = !local || OpenPicker() ? kApply : kEnd;
      return false;
    case kApply:
      if (local) {
        if (picker && picker->IsOpen()) return false;
        // Restored into this step: the picker it waited on is gone, so it opens again.
        if (!m_Result && OpenPicker()) return false;
        m_Chosen = m_Result ? m_Result->weapon : -1;
        m_Result.reset();
        if (hud) hud->ShowElement(kHudElement);
        SetCardHudVisible(true);
        std::memcpy(ClearParameters(), &m_Chosen, sizeof(m_Chosen));
      } else {
        m_Chosen = ReadWeapon(GetParameters());
      }
      AddBonus();
      m_Step = kEnd;
      return false;
    default:
      SetComplete();
      Reset();
      if (pausing) pausing->ResumeWorld();
      return true;
  }
}

void BonusWeaponCard::AddBonus() {
  if (m_Chosen == -1) return;
  if (!IsWeaponId(m_Chosen)) {
    ZelLogDebugLine("*** %s card: weapon %d is not in the table, nothing added ***\n", GetNameKey(), m_Chosen);
    return;
  }
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (!logic || IsCurrentSchemeNamed(kNoBonusScheme)) return;
  ZelLogDebugLine("\n*** %s card added ammo to weapon %s ***\n", GetNameKey(), GetWeaponName(m_Chosen));
  logic->AddAmmo(static_cast<uint32_t>(GetTeam()), static_cast<uint32_t>(m_Chosen), 1);
}
