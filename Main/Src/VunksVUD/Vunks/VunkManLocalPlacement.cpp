// The random opening placement of the local team in an asynchronous match.
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XLog.h"

void VunkMan::PlaceLocalTeamRandomly() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper) return;
  // Every placement made by hand is taken back first, so the team is placed whole.
  for (uint32_t i = 0; i < TurnBasedMatchHelper::kPlacementVunks && helper->GetNumPlaced() > 0; ++i)
    helper->UndoLastPlacement();
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks && helper->GetNumPlaced() < TurnBasedMatchHelper::kPlacementVunks;
       ++i) {
    Vunk* v = m_Vunks[i].Get();
    if (!v || !v->IsInPlay() || !helper->IsTeamLocal(v->GetTeam())) continue;
    XVector3 spot;
    if (!FindRandomSpot(spot)) {
      ZelLogText(kZelLogUnit, kZelLogWarning, "VunkMan: no free spot for a Vunk of the local team\n");
      continue;
    }
    // The Vunk placed next is this one: the team's Vunks in their order.
    helper->PlaceNextVunk(spot.x, spot.y);
  }
}
