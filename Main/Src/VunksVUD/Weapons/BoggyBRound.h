// The Boggy B: a bomber placed in the air by its Vunk, then flown to a target.
// Stand-in: a pooled Round of weapon 34 whose placement is refused.
#pragma once

#include "VunksVUD/Weapons/PendingRound.h"

class BoggyBRound : public PendingRound {
  ZEL_DECLARE_CLASS(BoggyBRound, XEntityClass)

 public:
  BoggyBRound() : PendingRound(kWeaponBoggyB) {}

  // Places the bomber at position; false when it cannot stand there.
  bool Place(const XVector3& position) {
    (void)position;
    ++m_PlaceRequests;
    return false;
  }
  uint32_t GetPlaceRequests() const { return m_PlaceRequests; }

 private:
  uint32_t m_PlaceRequests = 0;
};
