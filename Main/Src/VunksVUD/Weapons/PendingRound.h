// A pooled round whose own class is not written yet: a plain Round of its pool's weapon, so that
// the weapon manager's pools hold every entity of the match from the start. It remembers when it
// was last launched, which the recycling pools (mines, electromagnets, black holes, sentry guns,
// flames) compare. Each round class replaces its stand-in as it arrives.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollisionRecord.h"
#include "VunksVUD/Weapons/Round.h"

class PendingRound : public Round {
 public:
  // The pool's weapon, and the collision type of the real class (a round's unless given).
  explicit PendingRound(int32_t weaponId, uint32_t collisionType = CollisionRecord::kTypeRound)
      : m_PoolWeapon(weaponId), m_CollisionType(collisionType), m_LaunchStamp(0) {}

  void Initialize() override {
    Round::Initialize();
    SetCollisionType(m_CollisionType);
    SetWeapon(m_PoolWeapon);
    m_LaunchStamp = 0;
  }
  void ResetRound(uint32_t now, const XVector3& start, int32_t classIndex, bool ignoreFirer, bool isSubround) override {
    Round::ResetRound(now, start, classIndex, ignoreFirer, isSubround);
    m_LaunchStamp = now;
  }

  // Game ms of the last launch (0 before the first).
  uint32_t GetLaunchStamp() const { return m_LaunchStamp; }
  void SetLaunchStamp(uint32_t ms) { m_LaunchStamp = ms; }

 private:
  int32_t m_PoolWeapon;
  uint32_t m_CollisionType;
  uint32_t m_LaunchStamp;
};

// The stand-in classes without operations of their own, with their pools' weapons and their
// collision types. Each class's own issue removes its line and brings its file pair.
#define VUNKS_PENDING_ROUNDS(X)                                                                                     \
  X(BunkerBusterRound, kWeaponBunkerBuster, CollisionRecord::kTypeRound)                                              \
  X(EarthquakeRound, kWeaponEarthquake, CollisionRecord::kTypeRound)

#define VUNKS_DECLARE_PENDING_ROUND(N, W, T) \
  class N : public PendingRound {            \
    ZEL_DECLARE_CLASS(N, XEntityClass)       \
                                             \
   public:                                   \
    N() : PendingRound(W, T) {}              \
  };
VUNKS_PENDING_ROUNDS(VUNKS_DECLARE_PENDING_ROUND)
#undef VUNKS_DECLARE_PENDING_ROUND

// Whether the weapon's round is still one of these stand-ins (the computer-only matches give
// such weapons no ammunition).
bool IsPendingRoundWeapon(int32_t weapon);

// Queues the stand-in classes (those above and the ones with files of their own) for
// registration, in pool order.
void RegisterPendingRoundClasses();
