// The weapon manager's Armageddon: the shower of meteors over the whole level.
// Stand-in until the meteors exist: the start is counted, no meteor falls and the shower never
// runs.
#include "VunksVUD/Weapons/WeaponMan.h"

void WeaponMan::StartArmageddon(uint32_t timeMs) {
  (void)timeMs;
  ++m_ArmageddonStarts;
}

void WeaponMan::UpdateArmageddon(uint32_t timeMs) { (void)timeMs; }
