// The achievement bookkeeping of the signed-in player.
// Stand-in: the notifications that match code sends, which do nothing yet.
#pragma once
#include <cstdint>

class AchievementsMan {
 public:
  // A weapon was fired (achievement bookkeeping).
  static void OnWeaponFired(int32_t weaponId) { (void)weaponId; }
  // A human team's creature used a weapon from a flying utility (an empty hook here).
  static void OnWeaponUsedFromUtility(int32_t weaponId) { (void)weaponId; }
  // A creature collected a crate of the kind (0 weapon, 1 utility, 2 health, 4 coin; an empty
  // hook here).
  static void OnCrateCollected(uint32_t kind) { (void)kind; }
  // A team is about to play or use the card (an index of the card table; an empty hook here).
  static void OnCardUsed(int32_t card) { (void)card; }
};
