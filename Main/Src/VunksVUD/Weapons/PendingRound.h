// A pooled round whose own class is not written yet: a plain Round of its pool's weapon, so that
// the weapon manager's pools hold every entity of the match from the start. It remembers when it
// was last launched, which the recycling pools (mines, electromagnets, black holes, sentry guns,
// flames) compare. Each round class replaces its stand-in as it arrives.
#pragma once
#include <cstdint>

#include "VunksVUD/Weapons/Round.h"

class PendingRound : public Round {
 public:
  explicit PendingRound(int32_t weaponId) : m_PoolWeapon(weaponId), m_LaunchStamp(0) {}

  void Initialize() override {
    Round::Initialize();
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
  uint32_t m_LaunchStamp;
};

// The stand-in classes without operations of their own, with their pools' weapons. Each
// class's own issue removes its line and brings its file pair.
#define VUNKS_PENDING_ROUNDS(X)                                                                                     \
  X(HomingRound, kWeaponHomingMissile)                                                                             \
  X(BananaRound, kWeaponBananaBomb)                                                                                \
  X(DynamiteRound, kWeaponDynamite)                                                                                \
  X(AirStrikeRound, kWeaponAirStrike)                                                                              \
  X(GasStrikeRound, kWeaponGasStrike)                                                                              \
  X(ArmageddonRound, kWeaponArmageddon)                                                                            \
  X(NapalmStrikeRound, kWeaponNapalmStrike)                                                                        \
  X(ElectromagnetRound, kWeaponElectromagnet)                                                                      \
  X(ShotgunRound, kWeaponShotgun)                                                                                  \
  X(UziRound, kWeaponUzi)                                                                                          \
  X(FirePunchRound, kWeaponFirePunch)                                                                              \
  X(DragonBallRound, kWeaponDragonBall)                                                                            \
  X(ProdRound, kWeaponProd)                                                                                        \
  X(BlowTorchRound, kWeaponBlowTorch)                                                                              \
  X(MineRound, kWeaponMine)                                                                                        \
  X(KamikazeRound, kWeaponKamikaze)                                                                                \
  X(HolyHandGrenadeRound, kWeaponHolyHandGrenade)                                                                  \
  X(BaseballBatRound, kWeaponBaseballBat)                                                                          \
  X(BuffaloRound, kWeaponBuffaloOfLies)                                                                            \
  X(ConcreteDonkeyRound, kWeaponConcreteDonkey)                                                                    \
  X(BunkerBusterRound, kWeaponBunkerBuster)                                                                        \
  X(PetrolBombRound, kWeaponPetrolBomb)                                                                            \
  X(GasPumpRound, kWeaponGasPump)                                                                                  \
  X(EarthquakeRound, kWeaponEarthquake)                                                                            \
  X(OldWomanRound, kWeaponOldWoman)                                                                                \
  X(BlackholeRound, kWeaponBlackHole)                                                                              \
  X(PipeBombRound, kWeaponPipeBomb)                                                                                \
  X(NorasVirusRound, kWeaponNorasVirus)                                                                            \
  X(HomingPigeonRound, kWeaponHomingPigeon)

#define VUNKS_DECLARE_PENDING_ROUND(N, W)        \
  class N : public PendingRound {                \
    ZEL_DECLARE_CLASS(N, XEntityClass)           \
                                                 \
   public:                                       \
    N() : PendingRound(W) {}                     \
  };
VUNKS_PENDING_ROUNDS(VUNKS_DECLARE_PENDING_ROUND)
#undef VUNKS_DECLARE_PENDING_ROUND

// Queues the stand-in classes (those above and the ones with files of their own) for
// registration, in pool order.
void RegisterPendingRoundClasses();
