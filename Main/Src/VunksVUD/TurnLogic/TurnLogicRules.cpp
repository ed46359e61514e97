// The match's rules: ammunition through the team logic, the Zozodo Vavozu with its cooldown
// and settings keys, whether the match goes on, and the start of the next turn.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Online/GoldenDonkeyTimer.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "XBase/XLog.h"

namespace {
// "Misc" sounds of the Zozodo Vavozu's selection.
constexpr uint32_t kSoundCursorSelect = 14, kSoundTwang3 = 62;
constexpr const char* kDonkeyUseScreen = "GoldenDonkeyUseScreen";

// The two game types in which the selected and used flags count; in others both queries answer
// false whatever the flags hold.
bool IsDonkeyGame(uint32_t type) { return type == kLogicTypeChallenge || type == kLogicTypeWarZone; }

// The web service's cooldown in seconds; one it gives as 0 or less, or not finite, would
// divide by zero or never recharge, and counts as an hour.
double DonkeyCooldown() {
  const double cooldown = GoldenDonkeyTimer::GetInstance()->GetCooldownSeconds();
  return std::isfinite(cooldown) && cooldown > 0.0 ? cooldown : TurnLogic::kFallbackDonkeyCooldown;
}
}  // namespace

// --- Ammunition ----------------------------------------------------------------------------------------

int32_t TurnLogic::GetAmmo(uint32_t team, uint32_t weapon) {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->GetAmmo(team, weapon) : 0;
}

void TurnLogic::AddAmmo(uint32_t team, uint32_t weapon, int32_t count) {
  if (TeamLogic* teams = TeamLogic::GetInstance()) teams->AddAmmo(team, weapon, count);
}

// One use whatever the count.
void TurnLogic::UseAmmo(uint32_t team, uint32_t weapon, int32_t) {
  if (TeamLogic* teams = TeamLogic::GetInstance()) teams->UseAmmo(team, weapon);
}

// A match keeps the counts its teams start with and gain.
void TurnLogic::SetAmmo(uint32_t, uint32_t, int32_t) {}

// --- The Zozodo Vavozu -----------------------------------------------------------------------------------

bool TurnLogic::IsGoldenDonkeyCharged(double* fraction) {
  const double cooldown = DonkeyCooldown();
  const double now = GetTimeSince1970();
  SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
  settings->SetDouble(kLastDonkeyUseKey, 0.0, true);
  double last = settings->GetDouble(kLastDonkeyUseKey);
  // Taken as 0, the last use lies in 1970, and any ordinary cooldown has long run out.
  if (!std::isfinite(last)) last = 0.0;
  // A last use later than now (a clock set back, a save from another machine) counts from now,
  // so at most one cooldown is waited rather than for as long as the clock stays behind.
  if (last > now) {
    // The corrected time is stored as well, so later calls measure from this same moment and the
    // charge can grow.
    last = now;
    settings->SetDouble(kLastDonkeyUseKey, now, false);
  }
  const double elapsed = now - last;
  // With a cooldown of 3600 seconds and a use 900 seconds ago the fraction is 0.25 and the answer
  // false; at 3600 seconds they are 1 and true. The caller may pass null when it needs only the
  // answer.
  if (fraction) *fraction = std::clamp(elapsed / cooldown, 0.0, 1.0);
  return elapsed >= cooldown;
}

bool TurnLogic::IsGoldenDonkeySelected() { return IsDonkeyGame(LogicType()) && m_Flags.IsSet(kFlagGoldenDonkeySelected); }
bool TurnLogic::WasGoldenDonkeyUsed() { return IsDonkeyGame(LogicType()) && m_Flags.IsSet(kFlagGoldenDonkeyUsed); }

void TurnLogic::SelectGoldenDonkey() {
  // The flag is set before the weapon is reselected, so that call already runs with the zozodo
  // vavozu selected. If it fails, the flag is taken back and the targeting flag is not set.
  m_Flags.Set(kFlagGoldenDonkeySelected);
  VunkMan* vunks = VunkMan::GetInstance();
  if (vunks) vunks->SetStoredWeapon(kWeaponConcreteDonkey);
  if (!vunks || !vunks->ReselectCurrentWeapon()) {
    PlayMiscSound(kSoundTwang3);
    m_Flags.Unset(kFlagGoldenDonkeySelected);
  } else {
    PlayMiscSound(kSoundCursorSelect);
    if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->ClearWeaponInUse();
    m_Flags.Set(kFlagGoTargeting);
  }
  // What follows also runs after a failed selection: the use screen is meant for the first try
  // with a kind of input, and a key for each kind remembers that it was shown.
  SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
  for (const char* key : {kSeenDonkeyTouchKey, kSeenDonkeyDPadKey, kSeenDonkeyControllerKey})
    settings->SetBool(key, false, true);
  const CommonGameData* common = CommonGameData::GetInstance();
  const uint32_t method = CommonGameData::GetInputMethod(common ? common->GetActivePad() : 0);
  const char* keys[2] = {nullptr, nullptr};
  if (method >= 2 && method <= 6) {
    keys[0] = kSeenDonkeyControllerKey;
  } else if (method == 1) {
    keys[0] = kSeenDonkeyDPadKey;
  } else if (method == 0) {
    // Touch input also marks the D-pad key as seen, so a later change to the D-pad does not bring
    // the screen up again.
    keys[0] = kSeenDonkeyTouchKey;
    keys[1] = kSeenDonkeyDPadKey;
  }
  for (const char* key : keys) {
    if (!key || settings->GetBool(key)) continue;
    FrontendMan* frontEnd = FrontendMan::GetInstance();
    // The stack test keeps the screen from being opened over itself, which matters for touch with
    // its two keys.
    if (frontEnd && !frontEnd->IsScreenOnStack(kDonkeyUseScreen)) frontEnd->OpenGoldenDonkeyUseScreen();
    settings->SetBool(key, true, false);
  }
}

void TurnLogic::UseGoldenDonkey() {
  m_Flags.Set(kFlagGoldenDonkeyUsed);
  SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
  // A replay shows the use again, so it must not restart the cooldown or schedule another
  // reminder.
  if (!IsReplayPlaying()) {
    settings->SetDouble(kLastDonkeyUseKey, GetTimeSince1970(), false);
    // Saved at once so the cooldown outlasts a program that ends before the next save.
    settings->Save();
    LocalNotifications::GetInstance()->Schedule(1, kDonkeyRechargeTextKey, kLaunchGameTextKey, DonkeyCooldown(), nullptr);
  }
  const TeamLogic* teams = TeamLogic::GetInstance();
  const uint32_t alive = teams ? teams->GetNumLivingCPUVunks() : 0;
  ZelLogDebugLine("Number of alive AI vunks when zozodo vavozu fired = %d\n", static_cast<int>(alive));
  settings->SetUInt(kDonkeyNumAIKey, alive, false);
}

// --- Whether the match goes on ---------------------------------------------------------------------------

bool TurnLogic::IsMatchContinuing() {
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (!teams) return true;
  const uint32_t groups = teams->GetLivingGroups();
  switch (LogicType()) {
    case kLogicTypeChallenge:
    case kLogicTypeWarZone:
      // A single living group ends the match, and with several groups left it still ends once no
      // human team lives.
      return teams->GetLivingHumanTeams() != 0 && groups != 1;
    case kLogicTypeSurvival:
      // The number of groups does not matter here, so a human left alone plays on.
      return teams->GetLivingHumanTeams() != 0;
    default:
      // With no living group the match goes on until no Vunk can be chosen.
      return groups != 1;
  }
}

// --- The next turn ----------------------------------------------------------------------------------------

bool TurnLogic::StartNextTurn() {
  // False means that a new turn was set up, true that none was. After the zozodo vavozu no further
  // turn starts, even with several groups alive.
  const bool async = IsAsyncMatchRunning();
  if (IsMatchContinuing() && m_CurrentVunk != 0xFFFFFFFFu && !WasGoldenDonkeyUsed()) {
    SetUpTurnVunk();
    const TeamLogic* teams = TeamLogic::GetInstance();
    const int32_t player = teams ? teams->GetCurrentTeamPlayer() : -1;
    if (NetworkMan* net = NetworkMan::GetInstance()) {
      // Without a team player the id starts as 0xFF, and FindNetworkId may replace it; one byte
      // goes to the network.
      uint32_t id = player >= 0 ? static_cast<uint32_t>(player) : 0xFFu;
      TeamLogic::FindNetworkId(CurrentTeam(), &id);
      net->BeginTurn(static_cast<uint8_t>(id & 0xFF));
    }
    if (async) ClearAsyncTurnStateApplied();
    return false;
  }
  if (!async) {
    StartMain_RoundOver();
    SaveData::SaveCardFile(nullptr);
    return true;
  }
  // With a received turn's state applied and a Vunk still alive, the match is not marked as
  // finished and nothing is saved. With none alive the turn is marked for sending, and the match
  // is finished as below.
  if (WasAsyncTurnStateApplied()) {
    bool anyAlive = false;
    const VunkMan* vunks = VunkMan::GetInstance();
    for (uint32_t i = 0; vunks && i < VunkMan::kMaxVunks; ++i)
      if (const Vunk* v = vunks->GetVunk(i); v && v->GetHealth() > 0) anyAlive = true;
    if (anyAlive) {
      s_AsyncMatchFinished = false;
      return true;
    }
    s_AsyncTurnToSend = true;
  }
  s_AsyncMatchFinished = true;
  SaveData::SaveCardFile(SaveData::GetGameFolder().c_str());
  return true;
}

// The Vunk is first chosen without advancing, and only when none is found is the choice made again
// with advancing. A -1 from NextVunk becomes 0xFFFFFFFF in m_CurrentVunk, for which StartNextTurn
// sets up no turn.
void TurnLogic::PassTurnAfterVunkLost() {
  TeamLogic* teams = TeamLogic::GetInstance();
  PlayerMan* players = PlayerMan::GetInstance();
  const auto choose = [&](bool advance) {
    m_CurrentVunk = static_cast<uint32_t>(teams ? teams->NextVunk(advance) : -1);
    const int32_t player = teams ? teams->GetCurrentTeamPlayer() : -1;
    m_PadPlayer = player >= 0 ? static_cast<uint32_t>(player) : 0;
    if (players) players->SetCurrentPlayer(m_PadPlayer);
  };
  choose(false);
  if (m_CurrentVunk == 0xFFFFFFFFu) choose(true);
  if (!StartNextTurn())
    if (HudMan* hud = HudMan::GetInstance()) hud->ShowElement(4);
}
