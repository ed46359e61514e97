// What the physics reads of the match above it: the land and the surface values of the
// collision response, the creature whose turn it is, the class tunables of a creature's
// bounce, and the weapons' magnetic field; and what it tells the match: each amount of pending
// damage given to a body (the match's statistics count it). The match installs its view at
// start-up; until it does (and in the physics' own tests, which install a view of their own)
// the default view answers as a world without land, without a current creature, with every
// tunable 1 and without a magnetic field.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"

class BaseLandscape;
class CollidableEntity;

class IPhysicsMatch {
 public:
  virtual ~IPhysicsMatch() = default;

  // The land of the match (not owned), or null.
  virtual BaseLandscape* GetLand() const { return nullptr; }
  // The land's bounce, a multiplier of the body's restitution, and its surface friction.
  virtual float GetLandscapeRestitution() const { return 1.0f; }
  virtual float GetLandscapeFriction() const { return 0.02f; }
  // The creature whose turn it is (the computer player's trial copy while one runs), or null.
  virtual const CollidableEntity* GetCurrentCreature() const { return nullptr; }
  // Row param of the class parameter table for a creature class (0-3).
  virtual float GetClassParam(uint32_t param, uint32_t classIndex) const {
    (void)param;
    (void)classIndex;
    return 1.0f;
  }
  // The summed pull of the electromagnets at the point, which a body feels times its magnet
  // factor.
  virtual void GetMagnetForce(const XVector3& point, XVector3& force) const {
    (void)point;
    force = XVector3{0.0f, 0.0f, 0.0f};
  }
  // A body was given an amount of pending damage.
  virtual void AddDamageEvent() {}

  // The match's cards in play change these rules: vertical gravity, the land's friction
  // choice (0 the land's own, 1 slippery, 2 sticky), damage being added to a body's pending
  // damage and pending damage being taken from its health. Without cards the value stays.
  virtual float ApplyCardGravity(float gravity) const { return gravity; }
  virtual uint16_t GetCardLandFriction() const { return 0; }
  virtual int32_t ApplyCardDamageDelt(int32_t amount) const { return amount; }
  virtual int32_t ApplyCardOverallDamage(int32_t amount) const { return amount; }

  // The installed view (the default one when none is installed).
  static IPhysicsMatch& Get() { return *s_View; }
  // Installs view (not owned); null goes back to the default.
  static void Install(IPhysicsMatch* view);

 private:
  static IPhysicsMatch* s_View;
};

// What the collision response reads of a body that is a creature of the match: its class,
// its one-hot state word and whether its jump is a back-flip. The creature class implements
// it; the response finds it on a body by a cast.
class ICreatureBody {
 public:
  // Bits of the state word that the response tests.
  static constexpr uint32_t kStateAirborne = 0x20;
  static constexpr uint32_t kStateBlasted = 0x40;
  // Rows of the class parameter table that the response reads.
  static constexpr uint32_t kBackFlipHorizontalCoef = 36;
  static constexpr uint32_t kFallingBounceCoef = 37;
  static constexpr uint32_t kVunkCushionMineCoef = 43;

  virtual uint32_t GetClassIndex() const = 0;
  virtual uint32_t GetStateWord() const = 0;
  virtual bool IsBackFlipping() const = 0;

  // The body as a creature (its cast to this side of it), or null for null and for a body that
  // is none. The cast depends on the body's class alone: the answers for the last classes asked
  // about are kept (on each thread), since the response asks it for every contact and the cast
  // itself walks the class's bases.
  static const ICreatureBody* Of(const CollidableEntity* body);

 protected:
  ~ICreatureBody() = default;
};
