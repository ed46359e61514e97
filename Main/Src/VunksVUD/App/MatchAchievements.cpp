/*
 * Answers questions about the match by looking up the managers' singletons afresh on each call, so
 * nothing is cached and no answer outlives a match. When a manager is absent the methods fall back
 * to false, zero or -1, with the local-turn question as the exception. InstallMatchAchievements
 * hands AchievementsMan a pointer to the single stateless object, and the queries then go through
 * the AchievementsMatch interface.
 */
#include "VunksVUD/App/MatchAchievements.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"

namespace {

// The Vunk statistic that counts its own turns.
constexpr uint32_t kTurnsTakenStat = 21;

// Null when either the common data or its current game is absent; GetGameMode and GetMission turn
// that into -1.
const GameData* CurrentGame() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

class RunningMatch final : public AchievementsMatch {
 public:
  bool IsAsyncMatchRunning() const override {
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    return helper && helper->IsInAsyncMatch();
  }
  // Without a helper the answer is true, unlike the neighbouring queries: a match with no
  // asynchronous helper counts the turn as local. IsTeamLocal answers false in that same
  // situation, so the two cannot stand in for each other.
  bool IsLocalTeamTurn() const override {
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    return !helper || helper->IsLocalTeamTurn();
  }
  bool IsFriendlyMatch() const override {
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    return helper && helper->IsFriendlyMatch();
  }
  bool IsTeamLocal(uint32_t team) const override {
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    return helper && helper->IsTeamLocal(team);
  }

  uint32_t GetNumTeams() const override {
    const TeamLogic* teams = TeamLogic::GetInstance();
    return teams ? teams->GetNumTeams() : 0;
  }
  int32_t GetWinningTeam() const override {
    const TeamLogic* teams = TeamLogic::GetInstance();
    return teams ? teams->GetWinningTeam() : -1;
  }
  int32_t GetTeamInPlay() const override {
    const TeamLogic* teams = TeamLogic::GetInstance();
    if (!teams) return -1;
    const uint32_t team = teams->GetCurrentTeam();
    // The index is checked before it is used as a team: with two teams, 1 is returned as 1, but 2
    // or a huge unsigned value becomes -1.
    return team < teams->GetNumTeams() ? static_cast<int32_t>(team) : -1;
  }
  uint32_t GetTeamTurnsTaken(uint32_t team) const override {
    const TeamLogic* teams = TeamLogic::GetInstance();
    return teams ? teams->GetNumTurnsTaken(team) : 0;
  }

  uint32_t GetNumVunks() const override {
    const VunkMan* vunks = VunkMan::GetInstance();
    return vunks ? vunks->GetNumVunks() : 0;
  }
  bool GetVunk(uint32_t index, VunkInfo& out) const override {
    const VunkMan* vunks = VunkMan::GetInstance();
    const Vunk* v = vunks ? vunks->GetVunk(index) : nullptr;
    if (!v) return false;
    out.team = v->GetTeam();
    out.turnsTaken = v->GetStat(kTurnsTakenStat);
    out.vunkClass = v->GetClassIndex();
    return true;
  }
  int32_t GetCurrentVunkSelectedWeapon() const override {
    const VunkMan* vunks = VunkMan::GetInstance();
    return vunks ? vunks->GetCurrentVunkSelectedWeapon() : -1;
  }

  uint32_t GetNumPlayedCards() const override {
    const CardsMan* cards = CardsMan::GetInstance();
    // Capped at the list's capacity, because GetPlayedCard uses this count as its bound before
    // indexing the list.
    return cards ? std::min<uint32_t>(cards->GetNumPlayedCards(), CardsMan::kMaxPlayedCards) : 0;
  }
  bool GetPlayedCard(uint32_t index, PlayedCard& out) const override {
    CardsMan* cards = CardsMan::GetInstance();
    if (!cards || index >= GetNumPlayedCards()) return false;
    const CardsMan::PlayedCardEntry* list = cards->CopyPlayedCardList();
    if (!list) return false;
    out.card = list[index].card;
    out.team = list[index].team;
    return true;
  }
  bool GetHand(uint32_t team, int32_t (&out)[kHandSize]) const override {
    const CardsMan* cards = CardsMan::GetInstance();
    const int32_t* hand = cards ? cards->GetHand(team) : nullptr;
    if (!hand) return false;
    // The parameter is a reference to an array, so sizeof gives the full kHandSize entries rather
    // than a pointer's size; GetHand must supply at least that many.
    std::memcpy(out, hand, sizeof out);
    return true;
  }
  int32_t GetCardClass(int32_t card) const override {
    const PlayingCardInfo* info = GetPlayingCardInfo(card);
    return info ? info->category : -1;
  }
  int32_t GetCardRarity(int32_t card) const override {
    const PlayingCardInfo* info = GetPlayingCardInfo(card);
    return info ? info->rarity : -1;
  }

  int32_t GetGameMode() const override {
    const GameData* game = CurrentGame();
    return game ? static_cast<int32_t>(game->GetLogicType()) : -1;
  }
  int32_t GetMission() const override {
    const GameData* game = CurrentGame();
    return game ? static_cast<int32_t>(game->GetCurrentChallenge()) : -1;
  }
};

// Has static storage, so the pointer installed below stays valid while the program runs.
const RunningMatch g_RunningMatch;

}  // namespace

void InstallMatchAchievements() { AchievementsMan::SetMatch(&g_RunningMatch); }
