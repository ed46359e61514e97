#include "VunksVUD/Hud/WeaponAvailability.h"

#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Weapons/WeaponMan.h"

int32_t GetWeaponTurnsUntilAvailable(uint32_t team, int32_t weapon) {
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (!weapons || !teams) return 0;
  const int64_t turns = static_cast<int64_t>(weapons->GetTurnDelay(weapon)) + 1 - teams->GetNumTurnsTaken(team);
  return static_cast<int32_t>(turns);
}
