/*
 * Supplies four free functions as the set-up object's match queries, each looking up its manager
 * when called and falling back to false, 0 or no action without it.
 */
#include "VunksVUD/TurnLogic/MatchQueryView.h"

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {

bool IsLandClosed() {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  return lands && (lands->GetLand().GetFlags() & BaseLandscape::LandClosed) != 0;
}

uint32_t TurnsTaken(uint32_t team) {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->GetNumTurnsTaken(team) : 0;
}

// Only the turn logic of an ordinary match (or one derived from it) reports team totals.
bool TeamValue(uint32_t team, uint32_t* value) {
  const TurnLogic* logic = TurnLogic::GetInstance();
  // Both pointers are compared as the base type: unless the ordinary logic is also the active one,
  // the answer is false and *value stays untouched.
  if (!logic || static_cast<const BaseTurnLogic*>(logic) != BaseTurnLogic::GetInstance()) return false;
  *value = logic->GetTeamStats(team).kills;
  return true;
}

void ShowCommentary(const char* key) {
  if (HudMan* hud = HudMan::GetInstance()) hud->ShowCommentaryText(key, 0);
}

}  // namespace

// The hooks are matched by position, so their order here matters.
void MatchQueryView::Install() { CommonGameData::SetMatchQueryHooks({&IsLandClosed, &TurnsTaken, &TeamValue, &ShowCommentary}); }
