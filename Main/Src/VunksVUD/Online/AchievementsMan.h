// The achievement bookkeeping of the signed-in player.
// Stand-in: the notifications that match code sends, which do nothing yet.
#pragma once
#include <cstdint>

class AchievementsMan {
 public:
  // A weapon was fired (achievement bookkeeping).
  static void OnWeaponFired(int32_t weaponId) { (void)weaponId; }
};
