// A sentry gun: placed by a Vunk or the level, it turns to and shoots at the enemies in its
// range until it is destroyed.
// Stand-in: a pooled Round of weapon 22 that can be placed (position, facing) and given a team.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/PendingRound.h"

class SentryGun : public PendingRound {
  ZEL_DECLARE_CLASS(SentryGun, XEntityClass)

 public:
  SentryGun() : PendingRound(kWeaponSentryGun, CollisionRecord::kTypeSentryGun) {}

  // Puts the gun into play at position, facing right or left, at time (ms).
  void Place(uint32_t time, const XVector3& position, bool facingRight) {
    ResetRound(time, position, 0, false, false);
    m_FacingRight = facingRight ? 1 : 0;
  }
  // The gun's owner (team index) and a flag kept for the owner's bookkeeping.
  void SetTeam(int32_t team, uint32_t flag) {
    (void)flag;
    m_Team = team;
  }
  int32_t GetTeam() const { return m_Team; }
  bool IsFacingRight() const { return m_FacingRight != 0; }

 private:
  int32_t m_Team = -1;
  uint8_t m_FacingRight = 0;
};
