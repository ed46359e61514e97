// A dead Vunk brought back into play (the survival game's waves).
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/Gravestone.h"

// Fails before anything is changed when there is no manager or no spot.
bool Vunk::Respawn(uint32_t health) {
  VunkMan* man = VunkMan::GetInstance();
  XVector3 spot;
  if (!man || !man->FindRandomSpot(spot)) return false;
  // Must come before SetInPlay: the test for a creature out of play would no longer hold after it.
  if (Gravestone* grave = GetGravestone(); grave && !IsInPlay()) grave->Hide();
  SetInPlay(true);
  SetPosition(true, spot.x, spot.y);
  SetVelocity(0.0f, 0.0f, 0.0f);
  m_Health = static_cast<int32_t>(health);
  m_PendingDamage = 0;
  EndTurnHoldings();
  SetState(kStateIdle);
  SetCollisionFlags(kCollideAll);
  SnapToGround(false, false, true);
  return true;
}
