// Whether a team may take up a weapon now, as the weapon panel and the cards ask it.
#pragma once
#include <cstdint>

// The weapon's delay in the current scheme (as the weapon manager holds it) plus 1 minus the
// turns the team has taken: 0 or less means the weapon is available now. 0 without a weapon
// manager or a team logic.
int32_t GetWeaponTurnsUntilAvailable(uint32_t team, int32_t weapon);
