/*
 * Defines the class records of the pending round classes, queues them for registration and tells
 * whether a weapon's round still derives from PendingRound. The list macro in the header drives
 * all three, so removing a line there drops that class from each step together.
 */
#include "VunksVUD/Weapons/PendingRound.h"

#include <type_traits>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/BoggyBRound.h"
#include "VunksVUD/Weapons/BoomerangRound.h"

// The variadic tail swallows the weapon and collision type that the list passes, so the same macro
// also takes a bare class name.
#define VUNKS_DEFINE_PENDING_ROUND(N, ...)                  \
  ZEL_CLASS_RECORD(N, #N, CLSID_##N, &g_VunksVUDUnit, 0); \
  XEntityClass N::s_Class(&s_##N##_Record, Round::StaticClass(), &ZelFactory<N>);
VUNKS_PENDING_ROUNDS(VUNKS_DEFINE_PENDING_ROUND)
VUNKS_DEFINE_PENDING_ROUND(BoggyBRound)
VUNKS_DEFINE_PENDING_ROUND(BoomerangRound)
VUNKS_DEFINE_PENDING_ROUND(BlackholeRound)
#undef VUNKS_DEFINE_PENDING_ROUND

void RegisterPendingRoundClasses() {
#define VUNKS_REGISTER_PENDING_ROUND(N, ...) ZelRegisterClass(N::StaticClass());
  VUNKS_PENDING_ROUNDS(VUNKS_REGISTER_PENDING_ROUND)
#undef VUNKS_REGISTER_PENDING_ROUND
  ZelRegisterClass(BoggyBRound::StaticClass());
  ZelRegisterClass(BoomerangRound::StaticClass());
  ZelRegisterClass(BlackholeRound::StaticClass());
}

bool IsPendingRoundWeapon(int32_t weapon) {
#define VUNKS_PENDING_ROUND_WEAPON(N, W, ...) \
  if (weapon == (W)) return true;
  VUNKS_PENDING_ROUNDS(VUNKS_PENDING_ROUND_WEAPON)
#undef VUNKS_PENDING_ROUND_WEAPON
  // The stand-ins with files of their own count while they still stand in.
  if (weapon == kWeaponBoggyB) return std::is_base_of_v<PendingRound, BoggyBRound>;
  if (weapon == kWeaponBoomerang) return std::is_base_of_v<PendingRound, BoomerangRound>;
  if (weapon == kWeaponBlackHole) return std::is_base_of_v<PendingRound, BlackholeRound>;
  return false;
}
