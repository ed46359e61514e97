// The order in which the computer player tests its weapons: one entry per weapon the current
// Vunk's team has and may use now, weighted by the weapon's base weight and reduced when only
// one or two rounds are left; the weapons are then drawn one by one at random in proportion
// to their weights (the game-state generator, so a restored snapshot draws the same order).
// One object, made on first use and kept for the program's run.
#pragma once
#include <cstdint>

class WeaponPriorityList {
 public:
  static constexpr uint32_t kMaxEntries = 46;

  struct Entry {
    uint32_t weapon;
    uint32_t weight;
  };

  static WeaponPriorityList* GetInstance();
  ~WeaponPriorityList();

  // The list for the current Vunk of the computer player.
  void Build();
  // Draws and removes one entry into weapon; true, and weapon unchanged, when nothing can be
  // drawn (no entries, or every weight 0).
  bool PickNextWeapon(int32_t* weapon);
  // The weight of the first entry of the weapon to 0 (the entry stays).
  void RemoveWeapon(uint32_t weapon);
  // 0..1: how much of a weapon's weight is taken away for having ammo rounds left (-1
  // unlimited) under the sudden-death risk with the team's own and its enemies' health.
  static float GetLowAmmoFactor(uint32_t ammo, float risk, float ownHealth, float enemyHealth);
  // The base weight of a weapon id (0 outside 0-45).
  static float GetBaseWeight(int32_t weapon);

  uint32_t GetCount() const { return m_Count; }
  const Entry& GetEntry(uint32_t i) const { return m_Entries[i < kMaxEntries ? i : 0]; }
  // An entry appended as Build appends them (tests and tools).
  void Append(uint32_t weapon, uint32_t weight);
  void Clear() { m_Count = 0; }

 private:
  WeaponPriorityList();

  Entry m_Entries[kMaxEntries];
  uint32_t m_Count;
};
