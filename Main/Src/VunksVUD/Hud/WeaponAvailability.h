// Whether a team may take up a weapon now, as the weapon panel and the cards ask it: the order
// the panel shows the weapons in, a team's ammunition, the turns a weapon is still withheld and
// whether a roofed level bars it.
#pragma once
#include <cstdint>

// The 48 weapon ids in the order the weapon panel shows them; count is set to 48.
const int32_t* GetWeaponDisplayOrder(uint32_t& count);
// The turn logic's ammunition of the team for the weapon: -1 unlimited, 0 none, else the count;
// 0 without a turn logic.
int32_t GetWeaponAmmo(uint32_t team, int32_t weapon);
// The weapon's delay in the current scheme (as the weapon manager holds it) plus 1 minus the
// turns the team has taken: 0 or less means the weapon is available now. 0 without a weapon
// manager or a team logic.
int32_t GetWeaponTurnsUntilAvailable(uint32_t team, int32_t weapon);
// True on a closed (roofed) level for a weapon not usable under a roof; false without a
// landscape manager.
bool IsWeaponBlockedInClosedLevel(int32_t weapon);
// All of them together: not blocked, the current Vunk may use it (a weapon manager is needed),
// some ammunition and no delay left.
bool IsWeaponSelectableForTeam(uint32_t team, int32_t weapon);
// Whether the current game's scheme is named by that text key.
bool IsCurrentSchemeNamed(const char* key);
// The scheme under which a weapon the team has without limit is still offered as a bonus.
inline constexpr const char* kFullVunkageScheme = "FEText.FullVunkageScheme";
// Whether the bonus-weapon card may offer the weapon to the team: no utility, not barred by a
// roof, some ammunition, and an unlimited stock only under the scheme kFullVunkageScheme.
bool IsWeaponEligibleForBonus(uint32_t team, int32_t weapon);
// Whether any weapon is eligible for the team.
bool HasBonusWeaponChoice(uint32_t team);
