/*
 * Builds the firing-range set-up and then asks the game flow for it, in that order so that the
 * set-up is complete when the request is made.
 */
#include "VunksVUD/App/PracticeStart.h"

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"

namespace {
// The local generator's seed is the game's mixed with this, so that the two streams differ.
constexpr uint32_t kLocalSeedMix = 0x9AC71CE5u;
}  // namespace

bool StartPracticeGame(uint32_t seed) {
  CommonGameData* common = CommonGameData::GetInstance();
  GameFlow* flow = GameFlow::GetInstance();
  if (!common || !flow) return false;
  // Seeded before the set-up is built: its random draws would otherwise depend on whatever used
  // the generators earlier.
  ZelRandSeed(seed);
  ZelLocalRandSeed(seed ^ kLocalSeedMix);
  common->SetUpFireingRangeGame(0);
  GameData* game = common->GetGameData();
  if (!game) return false;
  game->SetRandLandSeed(seed);
  if (LandRefData* land = game->GetLandRef()) {
    land->SetLandscapeType(kLandRefType_FixedRand);
    land->SetLandscapeSeed(seed);
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Practice: the firing range from seed %u\n", seed);
  flow->RequestTransition(GameFlow::kRequestGame);
  return true;
}
