#include "VunksVUD/TurnLogic/TurnLogic.h"

#include <algorithm>

#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"

namespace {
// Counter indices of a Vunk's statistics record (VunkStats order).
constexpr uint32_t kDamageDealt = 0;
constexpr uint32_t kEnemyKills = 1;
constexpr uint32_t kSelfDamage = 7;
constexpr uint32_t kBestTurnDamage = 10;
constexpr uint32_t kBestTurnKills = 11;
}  // namespace

TurnLogic::TeamStats TurnLogic::GetTeamStats(uint32_t team) const {
  TeamStats totals;
  uint32_t dealt = 0, self = 0;
  const VunkMan* vunks = VunkMan::GetInstance();
  for (uint32_t i = 0; vunks && i < vunks->GetNumVunks(); ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (!v || v->GetTeam() != team) continue;
    totals.kills += v->GetStat(kEnemyKills);
    dealt += v->GetStat(kDamageDealt);
    self += v->GetStat(kSelfDamage);
    totals.bestTurnKills = std::max(totals.bestTurnKills, v->GetStat(kBestTurnKills));
    totals.bestTurnDamage = std::max(totals.bestTurnDamage, v->GetStat(kBestTurnDamage));
  }
  // A team that hurt itself more than others has none, not a wrapped-around count.
  totals.netDamage = dealt > self ? dealt - self : 0;
  return totals;
}
