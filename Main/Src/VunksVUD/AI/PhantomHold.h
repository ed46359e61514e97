// Whether the computer player's next phantom step can go on with the phantom left switched on
// and the real Vunk left switched off, instead of swapping the two back and in again between
// the steps.
#pragma once

#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Vunks/Vunk.h"

namespace PhantomHold {

// Switching the real Vunk on and the phantom off, then back again, leaves every collision
// record where it stands now when the phantom's record is the last of the active block and
// the real Vunk's, enabled but switched off, comes right after it: the swaps undo each other.
inline bool PhantomAtActiveEdge(const CollisionMan& collisions, const Vunk* phantom, const Vunk* mirrored) {
  if (!phantom || !mirrored) return false;
  const int32_t last = collisions.GetLastActiveIndex();
  const CollisionRecord* p = collisions.GetRecord(phantom->GetCollisionIndex());
  const CollisionRecord* m = collisions.GetRecord(mirrored->GetCollisionIndex());
  return last >= 0 && phantom->GetCollisionIndex() == last && mirrored->GetCollisionIndex() == last + 1 && p &&
         p->IsActive() && m && m->IsEnabled() && m->IsDeactivated();
}

}  // namespace PhantomHold
