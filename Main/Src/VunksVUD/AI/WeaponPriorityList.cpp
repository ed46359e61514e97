/*
 * Keeps the weighted lottery from which the computer player draws its next weapon to test. Build
 * refills the list from the current Vunk's team, its ammunition and both sides' health;
 * PickNextWeapon then takes out one entry per call until nothing can be drawn. Both work on the
 * one shared object, so a new Build discards whatever was left of the previous draw.
 */
#include "VunksVUD/AI/WeaponPriorityList.h"

#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XRandom.h"

namespace {

WeaponPriorityList* g_WeaponPriorityList = nullptr;

// By weapon id; ids 46 and 47 are never listed.
constexpr float kBaseWeights[WeaponPriorityList::kMaxEntries] = {
    15, 10, 15, 10, 15, 15, 15, 15, 10, 10, 10, 5, 5, 10, 10, 5, 10, 10, 10, 0, 10, 0, 10,
    0,  10, 10, 10, 10, 10, 0,  0,  0,  0,  0, 0, 0, 0,  5,  1, 15, 15, 10, 0, 0,  0, 10,
};

// The number of Vunks of the current Vunk's team (0 without a team logic or a current Vunk).
uint32_t CurrentTeamSize() {
  // A result of 0 becomes a divisor in GetLowAmmoFactor: positive health then gives infinity and
  // zero health gives NaN, neither is below 1, and the health scaling is skipped.
  const Vunk* v = AIMan::GetCurrentVunk();
  const TeamLogic* teams = TeamLogic::GetInstance();
  return v && teams ? teams->GetNumVunks(v->GetTeam()) : 0;
}

}  // namespace

WeaponPriorityList* WeaponPriorityList::GetInstance() {
  static WeaponPriorityList s_List;
  return &s_List;
}

WeaponPriorityList::WeaponPriorityList() : m_Entries{}, m_Count(0) { g_WeaponPriorityList = this; }

WeaponPriorityList::~WeaponPriorityList() {
  if (g_WeaponPriorityList == this) g_WeaponPriorityList = nullptr;
}

float WeaponPriorityList::GetBaseWeight(int32_t weapon) {
  return weapon >= 0 && weapon < static_cast<int32_t>(kMaxEntries) ? kBaseWeights[weapon] : 0.0f;
}

void WeaponPriorityList::Append(uint32_t weapon, uint32_t weight) {
  if (m_Count < kMaxEntries) m_Entries[m_Count++] = {weapon, weight};
}

void WeaponPriorityList::Build() {
  // Emptied before the early return, so without a current Vunk or a turn logic the next
  // PickNextWeapon reports that nothing is left instead of drawing from an old list.
  m_Count = 0;
  const Vunk* v = AIMan::GetCurrentVunk();
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (!v || !logic) return;
  const uint32_t team = v->GetTeam();
  const TeamLogic* teams = TeamLogic::GetInstance();
  const float own = teams ? static_cast<float>(teams->GetTeamHealth(team)) : 0.0f;
  const float enemy = teams ? static_cast<float>(teams->GetEnemyHealth(team)) : 0.0f;
  const float risk = AIPositionMan::GetInstance()->GetSuddenDeathRisk(v->GetPosition().y);
  const WeaponMan* weapons = WeaponMan::GetInstance();
  for (uint32_t w = 0; w < kMaxEntries; ++w) {
    const int32_t ammo = logic->GetAmmo(team, w);
    if (ammo == 0 || !weapons || !weapons->CanUseWeapon(static_cast<int32_t>(w))) continue;
    // Unlimited ammunition, -1, turns into the largest unsigned number here, gets a factor of 0
    // and keeps its full weight.
    const float keep = 1.0f - GetLowAmmoFactor(static_cast<uint32_t>(ammo), risk, own, enemy);
    // The fraction is cut off: base 15 with a factor of 0.225 gives 11.625, stored as 11. A base
    // weight of 1 drops to 0 under any noticeable reduction, and the weapon is then left out.
    const uint32_t weight = static_cast<uint32_t>(kBaseWeights[w] * keep);
    if (weight != 0) Append(w, weight);
  }
}

bool WeaponPriorityList::PickNextWeapon(int32_t* weapon) {
  if (m_Count == 0) return true;
  uint32_t sum = 0;
  for (uint32_t i = 0; i < m_Count; ++i) sum += m_Entries[i].weight;
  if (sum == 0) return true;
  // Drawn only once the sum is known to be non-zero, which avoids a modulo by 0 and leaves the
  // generator untouched when there is nothing to draw.
  const uint32_t r = ZelRand("WeaponPriorityList::PickNextWeapon -- uRand") % sum;
  uint32_t running = 0;
  for (uint32_t i = 0; i < m_Count; ++i) {
    running += m_Entries[i].weight;
    // Strictly greater, so each entry owns as many values of r as its weight. With weights 10, 15
    // and 5, r = 9 takes the first, 10 to 24 the second and 25 to 29 the third; an entry of weight
    // 0 is never taken.
    if (running > r) {
      if (weapon) *weapon = static_cast<int32_t>(m_Entries[i].weapon);
      // The last entry fills the gap, so the list does not stay in weapon order after a draw.
      m_Entries[i] = m_Entries[m_Count - 1];
      --m_Count;
      return false;
    }
  }
  return true;
}

void WeaponPriorityList::RemoveWeapon(uint32_t weapon) {
  for (uint32_t i = 0; i < m_Count; ++i)
    if (m_Entries[i].weapon == weapon) {
      m_Entries[i].weight = 0;
      return;
    }
}

float WeaponPriorityList::GetLowAmmoFactor(uint32_t ammo, float risk, float ownHealth, float enemyHealth) {
  // Unlimited ammunition (-1) is above 2 as an unsigned number.
  if (ammo > 2) return 0.0f;
  // Worked example: 1 round, risk 0, own health 100 with two Vunks, enemy health 50. The start is
  // 0.9, the health share 100 / 200 halves it to 0.45, and the lead over the enemy scales it by 50
  // / 100 to 0.225. A higher risk lowers the factor, so scarce weapons are held back less.
  float f = (10.0f - static_cast<float>(ammo)) / 10.0f * (1.0f - risk);
  const float h = ownHealth / (100.0f * static_cast<float>(CurrentTeamSize()));
  if (h < 1.0f) f *= h;
  if (ownHealth > enemyHealth) f = f * enemyHealth / ownHealth;
  return f;
}
