/*
 * Checks how the computer's list of weapons to try is filled, weighted and drawn down. Build turns
 * ammunition and base weights into entries, and PickNextWeapon takes out one per call, chosen by a
 * random draw modulo the sum of the weights. It returns true once nothing can be drawn, which ends
 * the loop over the draws. The list is one shared instance, so each test builds or clears it
 * before relying on its contents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AIFixture.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "XBase/XRandom.h"

namespace AITest {
namespace {

using WeaponPriorityListTest = AIWorld;

// The next raw draw of the game-state generator is value.
void ScriptRawDraw(uint32_t value) {
  // Starts from a copy of the current state, so the fields not set here keep their values.
  XRandom::State_t s = *ZelRandGetState();
  s.bank = 1;
  s.repeat = 100;
  s.data[0] = value;
  ZelRandSetState(&s);
}

std::vector<WeaponPriorityList::Entry> Entries(const WeaponPriorityList& list) {
  std::vector<WeaponPriorityList::Entry> out;
  for (uint32_t i = 0; i < list.GetCount(); ++i) out.push_back(list.GetEntry(i));
  return out;
}

TEST_F(WeaponPriorityListTest, UnlimitedAmmunitionGivesTheBaseWeightsOfUsableWeapons) {
  WeaponPriorityList* list = WeaponPriorityList::GetInstance();
  logic->SetAllAmmo(-1);
  logic->SetAmmo(kWeaponGrenade, 0);
  list->Build();
  std::vector<uint32_t> want;
  // Walks the ids upwards because the entries are compared by position and must come in ascending
  // weapon order.
  for (int32_t w = 0; w < 46; ++w)
    if (w != kWeaponGrenade && WeaponPriorityList::GetBaseWeight(w) > 0 && weapons->CanUseWeapon(w))
      want.push_back(static_cast<uint32_t>(w));
  ASSERT_EQ(list->GetCount(), want.size());
  ASSERT_GT(want.size(), 10u);
  for (uint32_t i = 0; i < list->GetCount(); ++i) {
    EXPECT_EQ(list->GetEntry(i).weapon, want[i]);
    EXPECT_EQ(list->GetEntry(i).weight, static_cast<uint32_t>(WeaponPriorityList::GetBaseWeight(want[i])));
  }
}

TEST_F(WeaponPriorityListTest, OneOrTwoRoundsLeftTakeMostOfTheWeight) {
  // No sudden-death risk, 100 health a Vunk and as much for the enemies.
  const float one = WeaponPriorityList::GetLowAmmoFactor(1, 0.0f, 100.0f, 100.0f);
  const float two = WeaponPriorityList::GetLowAmmoFactor(2, 0.0f, 100.0f, 100.0f);
  // Compared exactly because weights are cut to whole numbers, not rounded: 15 * 0.2 comes out as
  // 2.9999998 and yields 2, where an exact 3 would yield 3.
  EXPECT_EQ(15.0f * (1.0f - one), 1.5000004f);
  EXPECT_EQ(10.0f * (1.0f - one), 1.0000002f);
  EXPECT_EQ(15.0f * (1.0f - two), 2.9999998f);
  EXPECT_EQ(10.0f * (1.0f - two), 1.9999999f);
  EXPECT_EQ(WeaponPriorityList::GetLowAmmoFactor(3, 0.0f, 100.0f, 100.0f), 0.0f);
  EXPECT_EQ(WeaponPriorityList::GetLowAmmoFactor(0xFFFFFFFFu, 0.0f, 100.0f, 100.0f), 0.0f) << "unlimited";
  // One round alone gives 0.9. A risk of 0.5 halves it, and so does 200 health against the
  // enemies' 100.
  EXPECT_FLOAT_EQ(WeaponPriorityList::GetLowAmmoFactor(1, 0.5f, 100.0f, 100.0f), 0.45f) << "the risk";
  EXPECT_FLOAT_EQ(WeaponPriorityList::GetLowAmmoFactor(1, 0.0f, 200.0f, 100.0f), 0.45f) << "a leading team";

  WeaponPriorityList* list = WeaponPriorityList::GetInstance();
  struct Row {
    int32_t ammo;
    std::vector<std::pair<int32_t, uint32_t>> weights;  // weapon, weight (0: no entry)
  };
  // The pairs stand in the order in which Build lists the weapons, since the comparison below
  // includes order. A weight that falls to 0 leaves no entry at all.
  for (const Row& r : {Row{1, {{kWeaponBazooka, 1}, {kWeaponUzi, 1}, {kWeaponProd, 0}, {kWeaponGirder, 0}}},
                       Row{2, {{kWeaponBazooka, 2}, {kWeaponUzi, 1}, {kWeaponProd, 0}}}}) {
    logic->SetAllAmmo(0);
    for (const auto& [w, weight] : r.weights) logic->SetAmmo(w, r.ammo);
    list->Build();
    std::vector<std::pair<int32_t, uint32_t>> got;
    for (const auto& e : Entries(*list)) got.emplace_back(static_cast<int32_t>(e.weapon), e.weight);
    std::vector<std::pair<int32_t, uint32_t>> want;
    for (const auto& p : r.weights)
      if (p.second && weapons->CanUseWeapon(p.first)) want.push_back(p);
    EXPECT_EQ(got, want) << r.ammo << " rounds";
  }
}

TEST_F(WeaponPriorityListTest, TheDrawTakesTheEntryWhoseRunningSumPassesTheRemainder) {
  WeaponPriorityList* list = WeaponPriorityList::GetInstance();
  list->Clear();
  list->Append(0, 10);
  list->Append(2, 10);
  list->Append(5, 5);
  // The running sums are 10, 20 and 25. The remainder 15 is not below 10 but is below 20, so the
  // second entry, weapon 2, is taken.
  ScriptRawDraw(25 * 7 + 15);  // 15 after mod 25
  int32_t weapon = -1;
  EXPECT_FALSE(list->PickNextWeapon(&weapon));
  EXPECT_EQ(weapon, 2);
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetEntry(0).weapon, 0u);
  EXPECT_EQ(list->GetEntry(1).weapon, 5u) << "the last entry took the drawn one's slot";

  // A removed weapon stays counted and is never drawn; an all-zero list ends the draws.
  list->RemoveWeapon(0);
  EXPECT_EQ(list->GetCount(), 2u);
  // This draw is not scripted, but only weapon 5 still has weight, so its result is certain.
  EXPECT_FALSE(list->PickNextWeapon(&weapon));
  EXPECT_EQ(weapon, 5);
  // A value that no entry holds shows that a call with nothing to draw leaves the output alone.
  weapon = 77;
  EXPECT_TRUE(list->PickNextWeapon(&weapon));
  EXPECT_EQ(weapon, 77);
  EXPECT_EQ(list->GetCount(), 1u);
  list->Clear();
  EXPECT_TRUE(list->PickNextWeapon(&weapon));
  EXPECT_EQ(weapon, 77);
}

TEST_F(WeaponPriorityListTest, TheDrawsRepeatFromTheSameGeneratorState) {
  WeaponPriorityList* list = WeaponPriorityList::GetInstance();
  // Must be a copy taken before the first run, because the draws advance the state behind the
  // pointer.
  const XRandom::State_t saved = *ZelRandGetState();
  const auto order = [&] {
    list->Build();
    std::vector<int32_t> out;
    int32_t w = -1;
    while (!list->PickNextWeapon(&w)) out.push_back(w);
    return out;
  };
  const std::vector<int32_t> first = order();
  ZelRandSetState(&saved);
  EXPECT_EQ(order(), first);
  EXPECT_GT(first.size(), 10u);
}

}  // namespace
}  // namespace AITest
