// The survival game's bookkeeping at the start of a turn: killed computer Vunks come back in
// waves that grow with the human team's kills, with the kill, streak and time commentary (each
// line once a match, remembered in the match-wide award flags) and the score line.
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/MiscLogicData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"

namespace {

constexpr uint32_t kHumanTeam = 0;
constexpr uint32_t kComputerTeam = 1;
// The health of the first Vunk of a survival game that has not been hurt yet.
constexpr int32_t kFirstVunkFullHealth = 200;
// Hits of one turn that earn the puncher's-chance line.
constexpr uint32_t kPunchersChanceHits = 4;

// A commentary line: the key's text, after the queue was emptied when clear.
void Say(const char* key, bool clear) {
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentaryText(TextMan::Localise(key).c_str(), clear ? 1 : 0);
}

// The line of award flag once a match: false when it was said before (or there is no match).
bool SayOnce(uint32_t award, const char* key, bool clear = false) {
  MiscLogicData* misc = MiscLogicData::GetInstance();
  if (!misc || award >= MiscLogicData::kNumAwards || misc->m_AwardFlags[award] != 0) return false;
  misc->m_AwardFlags[award] = 1;
  Say(key, clear);
  return true;
}

bool WasSaid(uint32_t award) {
  const MiscLogicData* misc = MiscLogicData::GetInstance();
  return misc && award < MiscLogicData::kNumAwards && misc->m_AwardFlags[award] != 0;
}

TeamData* GameTeam(uint32_t index) {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  return game ? DataElement<TeamData>(game->m_Team, index) : nullptr;
}

}  // namespace

void TurnLogic::CollectSurvivalTextKeys(std::vector<std::string>& keys) {
  for (const char* key : kNextWaveTextKeys) keys.emplace_back(key);
  for (const char* key : {k10KillStreakTextKey, k20KillStreakTextKey, k30KillStreakTextKey, kUltraDamageTextKey,
                          kDoubleKillTextKey, kTripleKillTextKey, kMultiKillTextKey, kFirstBloodTextKey,
                          kPunchersChanceTextKey, kSurvivorTextKey, kCastawayTextKey})
    keys.emplace_back(key);
}

void TurnLogic::UpdateSurvivalKills() {
  VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  const bool computerToPlay = current && current->IsCPUControlled();
  uint32_t killed = 0;
  for (uint32_t i = 0; vunks && i < vunks->GetNumVunks(); ++i) {
    Vunk* v = vunks->GetVunk(i);
    if (!v || !v->IsCPUControlled() || v->GetHealth() != 0) continue;
    if (computerToPlay) {
      if (CommonGameData* common = CommonGameData::GetInstance()) common->UpdateQuickDrawAward();
      if (MiscLogicData* misc = MiscLogicData::GetInstance()) misc->m_TurnTime = 0;
    }
    RespawnSurvivalVunk(v);
    ++killed;
  }

  if (killed >= 4)
    SayOnce(MiscLogicData::kAwardMultiKill, kMultiKillTextKey);
  else if (killed == 2)
    SayOnce(MiscLogicData::kAwardDoubleKill, kDoubleKillTextKey);
  else if (killed == 3)
    SayOnce(MiscLogicData::kAwardTripleKill, kTripleKillTextKey);

  const Vunk* firstVunk = vunks && vunks->GetNumVunks() > 0 ? vunks->GetVunk(0) : nullptr;
  if (killed > 0 && firstVunk && firstVunk->GetHealth() == kFirstVunkFullHealth && computerToPlay)
    SayOnce(MiscLogicData::kAwardFirstBlood, kFirstBloodTextKey);

  const MiscLogicData* misc = MiscLogicData::GetInstance();
  if (misc && misc->m_HitCount > kPunchersChanceHits)
    SayOnce(MiscLogicData::kAwardPunchersChance, kPunchersChanceTextKey);

  // The castaway line only at a check after the one that said the survivor line.
  const uint32_t seconds = misc ? misc->m_TotalTime / 1000 : 0;
  if (!WasSaid(MiscLogicData::kAwardSurvivor)) {
    if (seconds > kSurvivorSeconds) SayOnce(MiscLogicData::kAwardSurvivor, kSurvivorTextKey);
  } else if (seconds > kCastawaySeconds) {
    SayOnce(MiscLogicData::kAwardCastaway, kCastawayTextKey);
  }

  if (HudMan* hud = HudMan::GetInstance()) {
    const CommonGameData* common = CommonGameData::GetInstance();
    char line[64];
    std::snprintf(line, sizeof line, kScoreLineFormat, common ? common->GetMatchAwardScore(true) : 0);
    hud->ShowCommentaryText(line, 0);
  }
}

void TurnLogic::RespawnSurvivalVunk(Vunk* vunk) {
  const VunkMan* vunks = VunkMan::GetInstance();
  TeamData* computer = GameTeam(kComputerTeam);
  const auto setControl = [computer](uint32_t control) {
    if (computer) computer->SetControl(control);
  };
  // A wave's line is the only one on the queue, and shown once a match.
  const auto announce = [this](uint32_t wave) {
    if (m_WaveAnnounced[wave]) return;
    m_WaveAnnounced[wave] = true;
    Say(kNextWaveTextKeys[wave], true);
  };

  if (!vunks || vunks->GetNumVunks() == 0) {
    setControl(3);
    if (vunk) vunk->Respawn(10);
    return;
  }
  const TeamStats human = GetTeamStats(kHumanTeam);
  const uint32_t kills = human.kills;
  uint32_t health = 50;
  if (kills < 4) {
    setControl(3);
    health = 10;
  } else if (kills < 8) {
    setControl(2);
    health = 20;
    announce(0);
  } else if (kills == 10 && SayOnce(MiscLogicData::kAward10KillStreak, k10KillStreakTextKey)) {
    health = 40;
  } else if (kills < 12) {
    setControl(5);
    health = 30;
    announce(1);
  } else if (kills < 16) {
    setControl(5);
    health = 40;
    announce(2);
  } else if (kills == 20 && SayOnce(MiscLogicData::kAward20KillStreak, k20KillStreakTextKey)) {
    health = 50;
  } else if (kills == 30 && SayOnce(MiscLogicData::kAward30KillStreak, k30KillStreakTextKey)) {
    health = 50;
  } else {
    setControl(5);
    health = 50;
    announce(3);
  }
  if (vunk) vunk->Respawn(health);
  if (human.netDamage >= kUltraDamage) SayOnce(MiscLogicData::kAwardUltraDamage, kUltraDamageTextKey);
}
