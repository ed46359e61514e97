// The end of a round: every team's round record (played, won, drawn, Vunks killed and lost),
// the rank records of the teams' saved profiles once the match is decided (or drawn in an
// asynchronous match), and in a challenge game the campaign's stars, skip mark, lock flag and
// the team's next challenge.
#include <algorithm>
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

// The per-Vunk statistic that RecordRoundResults adds up into its team's kRoundVunksKilled.
constexpr uint32_t kEnemyKillsStat = 1;
// The campaign's last mission label, whose win sets this lock flag, and the highest challenge
// a team can reach.
constexpr int64_t kLastMissionLabel = 31;
constexpr uint32_t kLastMissionLockFlag = 3;
constexpr int64_t kHighestChallenge = 32;

// The label is printed as an unsigned 32-bit number, so its ten digits at most and the terminator
// fit the 16 characters.
void LogCampaignEvent(const char* action, int64_t label) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<uint32_t>(label));
  Analytics::GetInstance()->LogEventDetails("Single Player", action, text, false);
}

// The four rank records of a team, in their stored order.
RankData* RankOf(const TeamData& team, uint32_t which) {
  switch (which) {
    case 0: return team.GetDeathMatchRank();
    case 1: return team.GetTotalMatchRank();
    case 2: return team.GetNetworkRank();
    default: return team.GetNetworkFriendlyRank();
  }
}

// Adds the whole round record to one rank as a single match. A draw is tested before a win, and a
// lost match shows only as a game played: with 7 kills and 4 losses in the record, a defeat raises
// killed by 7, lost by 4 and played by 1.
void AddToRank(RankData* rank, const uint32_t* record, bool draw, bool won) {
  if (!rank) return;
  rank->SetVunksKilled(rank->GetVunksKilled() + record[TurnLogic::kRoundVunksKilled]);
  rank->SetVunksLost(rank->GetVunksLost() + record[TurnLogic::kRoundVunksLost]);
  rank->SetGamesPlayed(rank->GetGamesPlayed() + 1);
  if (draw)
    rank->SetGamesDrawn(rank->GetGamesDrawn() + 1);
  else if (won)
    rank->SetGamesWon(rank->GetGamesWon() + 1);
}

}  // namespace

// Must run once for each finished round, since a second call would count the round again. The
// winning group is settled first because the records, the ranks and the campaign step all ask
// ofWinners, and the records are brought up to date before the ranks add them.
void TurnLogic::RecordRoundResults() {
  CommonGameData* common = CommonGameData::GetInstance();
  GameData* game = common ? common->GetGameData() : nullptr;
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (!common || !game || !teams) {
    if (common) common->SetFeedbackShowChallengeMessage(false);
    return;
  }
  const uint32_t logicType = game->GetLogicType();
  const bool donkey = WasGoldenDonkeyUsed();
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  const bool async = helper && helper->IsInAsyncMatch();
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t teamCount = std::min<uint32_t>(game->m_Team.GetCount(), TeamLogic::kMaxTeams);
  const auto isHuman = [game](uint32_t team) {
    const TeamData* data = DataElement<TeamData>(game->m_Team, team);
    return data && data->GetControl() == 0;
  };

  // The winning group: the winner's, or after the zozodo vavozu the first human team's.
  int64_t winners = -1;
  // Winning is judged by alliance group, so the winner's allies count as winners too. With no
  // winning team the group stays -1 and ofWinners is false for all teams.
  if (teams->GetWinningTeam() >= 0) winners = teams->GetAllianceGroup(static_cast<uint32_t>(teams->GetWinningTeam()));
  if (donkey) {
    // The result the team logic holds is dropped here; without a human team nobody wins.
    winners = -1;
    for (uint32_t t = 0; t < teamCount && winners < 0; ++t)
      if (isHuman(t)) winners = teams->GetAllianceGroup(t);
  }
  const auto ofWinners = [&](uint32_t team) { return winners >= 0 && teams->GetAllianceGroup(team) == winners; };

  // The round records; a team the host keeps none of counts this round alone.
  uint32_t own[TeamLogic::kMaxTeams][kNumRoundCounters] = {};
  uint32_t* records[TeamLogic::kMaxTeams] = {};
  const bool anyGroupLives = teams->GetLivingGroups() > 0;
  const SchemeData* scheme = game->GetScheme();
  // Without a scheme the limit is 0, so the first round won decides the match.
  const uint32_t roundsToWin = scheme ? scheme->GetRoundsToWin() : 0;
  bool decided = false;
  for (uint32_t t = 0; t < teamCount; ++t) {
    uint32_t* record = RoundRecord(t);
    records[t] = record ? record : own[t];
    record = records[t];
    // After the zozodo vavozu no kills or losses are counted for any team; the round still counts
    // as played, and as won for the human's group.
    if (!donkey) {
      for (uint32_t i = 0; vunks && i < vunks->GetNumVunks(); ++i) {
        const Vunk* v = vunks->GetVunk(i);
        if (!v || v->GetTeam() != t) continue;
        record[kRoundVunksKilled] += v->GetStat(kEnemyKillsStat);
        if (v->GetHealth() == 0) ++record[kRoundVunksLost];
      }
    }
    ++record[kRoundsPlayed];
    if (anyGroupLives || donkey) {
      if (ofWinners(t)) {
        ++record[kRoundsWon];
        if (record[kRoundsWon] >= roundsToWin) decided = true;
      }
    } else {
      ++record[kRoundsDrawn];
    }
  }
  // In other matches a drawn round leaves the ranks untouched.
  const bool drawnMatch = !anyGroupLives && !donkey && async;

  if ((decided || drawnMatch) && teamCount > 0) {
    // An index for RankOf: 3 for a friendly asynchronous match, 2 for another asynchronous one, 0
    // otherwise. It is never 1, so the total updated below is not counted twice.
    const uint32_t kind = async ? (helper->IsFriendlyMatch() ? 3u : 2u) : 0u;
    for (uint32_t t = 0; t < teamCount; ++t) {
      TeamData* team = DataElement<TeamData>(game->m_Team, t);
      if (!team) continue;
      const bool profileTeam = (async && helper->IsTeamLocal(t)) || logicType == kLogicTypeChallenge ||
                               logicType == kLogicTypeWarZone || (logicType == kLogicTypeTurn && isHuman(t));
      ZelPtr<TeamData> profile;
      if (profileTeam) profile = common->FindSaveTeamByNameId(team->GetTeamNameId().c_str());
      // Without a saved profile the numbers go to the match's own team.
      TeamData& updated = profile ? *profile.Get() : *team;
      AddToRank(RankOf(updated, kind), records[t], drawnMatch, ofWinners(t));
      AddToRank(RankOf(updated, 1), records[t], drawnMatch, ofWinners(t));
      if (!profile) continue;
      // The match's team gets the profile's updated numbers, so both agree; a record the two share
      // is skipped.
      for (uint32_t r = 0; r < 4; ++r)
        if (RankData* mine = RankOf(*team, r); mine && RankOf(*profile, r) && mine != RankOf(*profile, r))
          XContainer::CopyFields(mine, RankOf(*profile, r));
    }
  }

  if (logicType == kLogicTypeChallenge) {
    for (uint32_t t = 0; t < teamCount; ++t) {
      if (!isHuman(t) || !ofWinners(t)) continue;
      TeamData* team = DataElement<TeamData>(game->m_Team, t);
      ZelPtr<TeamData> profile;
      if (team) profile = common->FindSaveTeamByNameId(team->GetTeamNameId().c_str());
      TeamData* player = profile ? profile.Get() : team;
      const uint32_t level = game->GetCurrentChallenge();
      // Level 33 gives label 31, the one that sets the lock flag.
      const int64_t label = static_cast<int64_t>(level) - 2;
      if (donkey) {
        // A mission already marked as skipped is neither logged nor marked again; its stars and
        // the team's next challenge stay as they are.
        if (!common->IsCampaignSkipped(level)) {
          LogCampaignEvent("Campaign - Zozodo Vavozu Skip", label);
          common->SetCampaignSkipped(level, true);
        }
      } else {
        common->SetCampaignSkipped(level, false);
        // Read before the new stars are stored: -1 means not completed yet, and only then is the
        // completion logged.
        if (common->GetCampaignCompletedStars(level) == -1) LogCampaignEvent("Campaign - Completed", label);
        const StatsMan* stats = StatsMan::GetInstance();
        const uint32_t time = stats ? stats->GetHumanTeamTime() : StatsMan::kNoHumanTeam;
        const uint32_t seconds = time == StatsMan::kNoHumanTeam ? kNoHumanTeamSeconds : time;
        // The three-star limit is tried first, and a win earns at least one star. With limits of
        // 60 and 90 seconds, 60 earns three, 75 two and 91 one.
        const int32_t stars = seconds <= CommonGameData::GetCampaignStarTime(level, 3)   ? 3
                              : seconds <= CommonGameData::GetCampaignStarTime(level, 2) ? 2
                                                                                        : 1;
        common->SetCampaignCompletedStars(level, stars, false);
        if (label == kLastMissionLabel) common->SetLockFlag(kLastMissionLockFlag);
        // Progress only rises: label 8 lifts a player at challenge 7 to 8 and leaves one at 12
        // alone.
        const int64_t reached = std::min(label, kHighestChallenge);
        if (player && reached > static_cast<int64_t>(player->GetCurrentChallenge()))
          player->SetCurrentChallenge(static_cast<uint32_t>(reached));
      }
      break;  // a campaign mission has one player
    }
  }
  common->SetFeedbackShowChallengeMessage(false);
}
