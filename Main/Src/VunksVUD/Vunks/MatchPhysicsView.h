// The physics' view of a running match: the landscape manager's land and surface values, the
// creature manager's current creature, the class parameter table, the weapon manager's
// magnetic field and the statistics' count of damage given. Installed below the match at
// start-up (and by the match's own tests).
#pragma once
#include "VunksVUD/Physics/PhysicsMatch.h"

class MatchPhysicsView : public IPhysicsMatch {
 public:
  BaseLandscape* GetLand() const override;
  float GetLandscapeRestitution() const override;
  float GetLandscapeFriction() const override;
  const CollidableEntity* GetCurrentCreature() const override;
  float GetClassParam(uint32_t param, uint32_t classIndex) const override;
  void GetMagnetForce(const XVector3& point, XVector3& force) const override;
  void AddDamageEvent() override;
  // The cards in play, walked by the cards (Cards/CardPhysicsRules.cpp).
  float ApplyCardGravity(float gravity) const override;
  uint16_t GetCardLandFriction() const override;
  int32_t ApplyCardDamageDelt(int32_t amount) const override;
  int32_t ApplyCardOverallDamage(int32_t amount) const override;

  // Installs the one view as the physics' view of the match.
  static void Install();
};
