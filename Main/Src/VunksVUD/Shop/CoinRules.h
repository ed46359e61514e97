// The coins a finished match earns, added to the player's balance: a campaign mission by its
// theme row and star column, a survival game by the turns survived, an online match by its
// result, the bonus of a collected coin crate, and a finished tutorial. Each rule returns the coins it added.
#pragma once
#include <cstdint>

#include "VunksVUD/Data/CommonGameData.h"

namespace CoinRules {

// Theme rows: 0 Beach, 1 Sewer, 2 Farm, 3 Spooky, 4 any other theme; columns 0-2.
inline constexpr uint32_t kCampaignCoins[5][3] = {{10, 15, 20}, {15, 20, 25}, {20, 25, 35}, {30, 40, 50}, {20, 25, 35}};
inline constexpr uint32_t kCoinCrateBonus = 25;
// Online results: 0 a loss, 1 a draw, 2 a win.
inline constexpr uint32_t kOnlineCoins[3] = {30, 50, 100};

inline uint32_t Award(uint32_t coins) {
  if (CommonGameData* common = CommonGameData::GetInstance(); common && coins != 0) common->AddCoins(coins);
  return coins;
}
inline uint32_t AwardCampaign(uint32_t row, uint32_t column) {
  return Award(kCampaignCoins[row < 5 ? row : 4][column < 3 ? column : 2]);
}
inline uint32_t AwardSurvival(uint32_t turns) {
  return Award(turns >= 30 ? 100 : turns >= 20 ? 50 : turns >= 10 ? 25 : 0);
}
inline uint32_t AwardOnline(uint32_t result) { return Award(kOnlineCoins[result < 3 ? result : 0]); }
inline uint32_t AwardCoinCrate() { return Award(kCoinCrateBonus); }

// Tutorials 0, 1 and 2. Without the common game data, or for a tutorial beyond the table, no
// coins: 0.
inline constexpr uint32_t kTutorialCoins[3] = {25, 25, 50};
// What TutorialCoinsAward pays, without paying it.
inline uint32_t TutorialCoins(uint32_t tutorial) {
  if (!CommonGameData::GetInstance() || tutorial >= 3) return 0;
  return kTutorialCoins[tutorial];
}
inline uint32_t TutorialCoinsAward(uint32_t tutorial) { return Award(TutorialCoins(tutorial)); }

}  // namespace CoinRules
