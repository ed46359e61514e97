// The end of the creature's kamikaze flight: its round detonated, or it is no longer in play.
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"

void Vunk::EndKamikaze() {
  DropHeldPose();
  StopBodyAnimation();
  SetState(kStateIdle);
  if (BaseTurnLogic* logic = BaseTurnLogic::GetInstance()) logic->AddDamageToEnemies(m_Health - m_PendingDamage);
  m_Health = m_PendingDamage = 0;
  AddCollisionFlags(kCollideAll);
}
