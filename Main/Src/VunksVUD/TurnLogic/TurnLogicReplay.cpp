// The replay of an exciting shot: the decision of the Replay state and the machine that puts
// the game back to the moment of the shot, plays the recorded turn again in slow motion, and
// puts the game back as it stood after the turn.
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/RandomSound.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XBase/XLog.h"

namespace {
int32_t HeldWeapon() {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  return held ? held->GetId() : kWeaponNone;
}

// The replay's fades are fast ones.
void Fade(int32_t kind) {
  if (FadeMan* fade = FadeMan::GetInstance()) fade->StartFade(kind, 1, true, TurnLogic::kReplayFadeSpeed);
}
}  // namespace

bool TurnLogic::IsExcitingShot() const {
  if (!m_Flags.IsSet(kFlagRecordingShot)) return false;
  const StatsMan* stats = StatsMan::GetInstance();
  if (!stats) return false;
  const VunkStats& turn = stats->GetTurnStats();
  const int32_t weapon = HeldWeapon();
  uint32_t threshold = kExcitingDamage;
  switch (weapon) {
    case kWeaponDynamite:
    case kWeaponFirePunch:
    case kWeaponDragonBall:
    case kWeaponSheep:
    case kWeaponHolyHandGrenade: threshold = kExcitingBigDamage; break;
    default: break;
  }
  if (const VunkMan* vunks = VunkMan::GetInstance())
    for (uint32_t i = 0; i < vunks->GetNumVunks(); ++i)
      if (const Vunk* v = vunks->GetVunk(i); v && v->GetHealth() > 0) threshold += kExcitingDamagePerVunk;
  // Net damage is compared signed: a shot that hurt its own side more has none.
  const int64_t netDamage = static_cast<int64_t>(turn.damageDealt) - static_cast<int64_t>(turn.selfDamage);
  const bool bazookaBonus = weapon == kWeaponBazooka && turn.flightTime > kBazookaFlightFrom &&
                            turn.flightTime < kBazookaFlightTo &&
                            (netDamage > kBazookaNetDamage || turn.ownDeaths < turn.enemyKills);
  return turn.hitCount > kExcitingHits || turn.enemyKills > kExcitingKills || turn.damageDealt > threshold ||
         bazookaBonus;
}

void TurnLogic::UpdateMain_Replay(uint32_t) {
  if (m_ReplayStep == kReplayPlaying) {
    // The replayed turn has reached its own Replay state: the replay ends.
    m_ReplayStep = kReplayEnding;
    return;
  }
  if (m_ReplayStep != kReplayNone) return;
  const bool exciting = IsExcitingShot();
  const bool network = IsNetworkGame();
  const bool async = IsAsyncMatchRunning();
  if (network) ZelLogDebugLine("In network game so no replay!\n");
  if (async) ZelLogDebugLine("In async turn based game so no replay!\n");
  const uint32_t type = LogicType();
  const int32_t weapon = HeldWeapon();
  if (exciting && !network && !async && type != kLogicTypeFireingRange && type != kLogicTypeSurvival &&
      weapon != kWeaponShotgun && weapon != kWeaponUzi) {
    m_ReplayStep = kReplayDecided;
    return;
  }
  // No replay is shown: the turn goes on at once.
  if (!IsCardGame()) {
    StartMain_PostTurn();
    return;
  }
  VunkMan* vunks = VunkMan::GetInstance();
  const bool lost = vunks && (vunks->GetCurrentVunkStatus() & 0x2);
  if ((async && WasAsyncTurnStateApplied()) || lost)
    StartMain_PostTurn();
  else
    StartMain_PostTurnCards();
}

void TurnLogic::LeaveReplayState() {
  if (IsCardGame())
    StartMain_PostTurnCards();
  else
    StartMain_PostTurn();
}

void TurnLogic::UpdateReplay() {
  ReplayMan* replay = ReplayMan::GetInstance();
  switch (m_ReplayStep) {
    case kReplayDecided:
      Fade(FadeMan::kFadeOut);
      // A refused snapshot is asked for again on the next tick.
      if (m_EndTurnSnapshot.Take(DataSnapshot::kTurnGroup)) m_ReplayStep = kReplayRestoring;
      break;
    case kReplayRestoring:
      if (!m_EndTurnSnapshot.IsComplete()) break;
      // Without the shot to go back to, the replay ends before it starts.
      if (replay && replay->RestoreSnapshot(ReplayMan::kSlotShot)) {
        replay->StartPlayback();
        m_ReplayStep = kReplayStarting;
      } else {
        m_ReplayStep = kReplayEnding;
      }
      break;
    case kReplayStarting:
      if (replay && !replay->IsSnapshotComplete(ReplayMan::kSlotShot)) break;
      if (m_Crowd) m_Crowd->Play(false);
      ReplayMan::SetPlaybackSpeed(ReplayMan::kReplayTimeScale, IsNetworkGame() ? 1.0f : ReplayMan::kReplayPitch);
      if (HudMan* hud = HudMan::GetInstance()) hud->HideAll();
      HideMovementControls();
      HideHudElements({13, 12, 14, 15, 17, 18, 16});
      if (IsCardGame())
        if (CardHudMan* cardHud = CardHudMan::GetInstance()) cardHud->SetVisible(false);
      Fade(FadeMan::kFadeIn);
      m_ReplayStep = kReplayPlaying;
      s_ReplayBailCounter = kReplayBailTicks;
      break;
    case kReplayPlaying:
      if (!replay || !replay->IsShowingReplay()) {
        m_MainState = kStateReplay;
        m_ReplayStep = kReplayEnding;
        break;
      }
      if (PauseScreen::IsGamePaused()) {
        s_ReplayBailCounter = kReplayBailTicks;
      } else if (PlatformTouchList::GetActiveTouchCount() > 0) {
        ZelLogDebugLine("\n\nREPALY BAIL OUT\n");
        if (s_ReplayBailCounter > 0) {
          --s_ReplayBailCounter;
        } else {
          m_MainState = kStateReplay;
          m_ReplayStep = kReplayEnding;
        }
      }
      break;
    case kReplayEnding:
      Fade(FadeMan::kFadeOut);
      if (VunkMan* vunks = VunkMan::GetInstance()) vunks->StopSpeech();
      if (replay) replay->EndPlayback();
      ReplayMan::SetPlaybackSpeed(1.0f, 1.0f);
      if (m_Crowd) m_Crowd->Stop();
      if (HudMan* hud = HudMan::GetInstance()) hud->ShowAll();
      if (IsCardGame())
        if (CardHudMan* cardHud = CardHudMan::GetInstance()) cardHud->SetVisible(true);
      // The land copies its stored tiles back: the image after the shot.
      m_EndTurnRestoreRefused = !m_EndTurnSnapshot.Restore(DataSnapshot::kTurnGroup, true, false);
      if (m_EndTurnRestoreRefused)
        ZelLogText(kZelLogUnit, kZelLogError, "TurnLogic: the end of the turn cannot be restored after the replay\n");
      m_ReplayStep = kReplayRestoringEnd;
      break;
    case kReplayRestoringEnd:
      // A refused restore leaves the game as the replay left it, at the same end of the turn.
      if (!m_EndTurnRestoreRefused && !m_EndTurnSnapshot.IsComplete()) break;
      Fade(FadeMan::kFadeIn);
      m_ReplayStep = kReplayNone;
      LeaveReplayState();
      break;
    default:
      m_ReplayStep = kReplayNone;
      break;
  }
}
