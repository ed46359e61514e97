/*
 * Checks which commands a planned shot puts on the computer player's stack, and what the push sets
 * up besides them. Each test writes the weapon into the planner's best shot and then calls
 * PushShotSequence, which takes its weapon from there. The stack is last in, first out, so the
 * tests read it from the back to get the order of running. A last step runs one stack command
 * through Tick to reach the second barrel's sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "AIFixture.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/WeaponMan.h"

namespace AITest {
namespace {

constexpr int32_t Walk = SHOT_WALK, Select = SHOT_SELECT_WEAPON, Face = SHOT_FACE_SHOT_DIRECTION,
                  Press = PAD_PRESS_CROSS, Release = PAD_RELEASE_CROSS;

struct SequenceCase {
  std::vector<int32_t> weapons;
  // Handed to PushShotSequence. Only weapon 7 has a row for both values: its second shot skips the
  // weapon selection and ends in a retreat, not in the search for another shot.
  bool secondShot;
  std::vector<int32_t> runs;  // the commands in the order they run
};

using AIShotSequenceTest = AIWorld;

TEST_F(AIShotSequenceTest, EachWeaponPushesItsRowInRunOrder) {
  // Tail shared by the rope (37) and jet pack (39) rows: once the move is over, the turn goes on
  // to pick a weapon and take a shot.
  const std::vector<int32_t> afterMove = {WAIT_VUNK_IDLE, TEST_RESET, TEST_NO_SEARCH, TEST_FORBID_UTILTIES,
                                          TEST_PICK_WEAPON, TEST_SKIP_GO, SHOT_TAKE_SHOT};
  std::vector<int32_t> rope = {Face, MOVE_ROPE};
  rope.insert(rope.end(), afterMove.begin(), afterMove.end());
  std::vector<int32_t> jetPack = {Select, Press, Release, MOVE_JETPACK, Press, Release};
  jetPack.insert(jetPack.end(), afterMove.begin(), afterMove.end());
  // Codes 0 to 47 all appear, so a new weapon code needs a row here. The codes of the last row, -1
  // among them, must push nothing.
  const std::vector<SequenceCase> cases = {
      {{0, 2, 3, 4, 18, 23, 26}, false, {Walk, Select, Face, SHOT_AIM, SHOT_POWERUP, WAIT_WEAPON_FIRED, RETREAT_FULL}},
      {{1}, false, {Walk, Select, SHOT_TARGET, Face, SHOT_AIM, SHOT_POWERUP, WAIT_WEAPON_FIRED, RETREAT_FULL}},
      {{5, 13}, false, {Walk, Select, Face, Press, Release, WAIT_WEAPON_FIRED, RETREAT_QUICK}},
      {{6, 16, 17, 20, 29}, false, {Walk, Select, SHOT_TARGET, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL}},
      {{7},
       false,
       {Walk, Select, Face, SHOT_AIM, Press, Release, WAIT_WEAPON_FIRED, WAIT_SAFE, SHOT_FIND_BEST, SHOT_TAKE_2ND_SHOT}},
      {{7}, true, {Walk, Face, SHOT_AIM, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL}},
      {{8}, false, {Walk, Select, Face, SHOT_AIM, Press, Release, SHOT_ADJUST_AIM, RETREAT_FULL}},
      {{9, 10, 11, 22, 27}, false, {Walk, Select, Face, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL}},
      {{12, 15}, false, {Walk, Select, Face, SHOT_AIM, Press, Release}},
      {{14}, false, {Walk, Select, Face, Press, Release, WAIT_DETONATION_TIME, Press, Release, RETREAT_FULL}},
      {{24}, false, {Walk, Select, Face, SHOT_AIM, Press, Release, WAIT_WEAPON_FIRED, WAIT_NO_ACTIVITY, RETREAT_FULL}},
      {{25, 41}, false, {Walk, Select, Face, SHOT_TARGET, Press, Release}},
      {{28, 42}, false, {Walk, Select, WAIT_1_SEC, Press, Release}},
      {{36}, false, {Walk, Select, Face, SHOT_SET_ELECTROMAGNET_MODE, Press, Release, WAIT_WEAPON_FIRED, RETREAT_FULL}},
      {{37}, false, rope},
      {{38, 44}, false, {Walk, Select, Press, Release}},
      {{39}, false, jetPack},
      {{40}, false, {Select, SHOT_TARGET, Press, Release}},
      {{45}, false, {Walk, Select, SHOT_TARGET, Press, Release}},
      {{19, 21, 30, 31, 32, 33, 34, 35, 43, 46, 47, -1}, false, {}},
  };
  for (const SequenceCase& c : cases) {
    for (int32_t weapon : c.weapons) {
      // Emptied for each weapon, or the commands of the one before would still lie under the new
      // ones.
      SetStack({});
      shots->GetBestShot().eWeapon = weapon;
      ai->PushShotSequence(c.secondShot);
      std::vector<int32_t> runs = Stack();
      std::reverse(runs.begin(), runs.end());
      EXPECT_EQ(runs, c.runs) << "weapon " << weapon << (c.secondShot ? " (second barrel)" : "");
    }
  }
}

TEST_F(AIShotSequenceTest, FusedWeaponsTakeTheShotsFuseAndSheepTheirSeed) {
  for (int32_t weapon : {0, 2, 18}) {
    // Starts at 3, not 5, so a fuse left by the previous weapon cannot pass for the shot's own.
    weapons->SetPlayerFuse(3);
    shots->GetBestShot() = Shot();
    shots->GetBestShot().eWeapon = weapon;
    shots->GetBestShot().uFuse = 5;
    ai->PushShotSequence(false);
    EXPECT_EQ(weapons->GetPlayerFuse(), 5) << weapon;
  }
  SheepRound* sheep = weapons->GetSheepRound();
  ASSERT_NE(sheep, nullptr);
  for (int32_t weapon : {14, 25, 41}) {
    shots->GetBestShot().eWeapon = weapon;
    // The seed differs per weapon (14 gives 0x1242, 25 gives 0x124D), so a generator state left
    // from the last pass does not match.
    shots->GetBestShot().rRandSeed = 0x1234u + static_cast<uint32_t>(weapon);
    ai->PushShotSequence(false);
    const XRandom seeded(0x1234u + static_cast<uint32_t>(weapon));
    EXPECT_EQ(std::memcmp(&sheep->GetRandom().GetState(), &seeded.GetState(), sizeof(XRandom::State_t)), 0) << weapon;
  }
  // The second barrel comes only from SHOT_TAKE_2ND_SHOT.
  shots->GetBestShot().eWeapon = kWeaponShotgun;
  // Walk followed directly by Face tells the second barrel from the first, where Select comes
  // between them.
  SetStack({SHOT_TAKE_2ND_SHOT});
  Tick();
  EXPECT_EQ(Stack().back(), SHOT_WALK);
  EXPECT_EQ(Stack()[Stack().size() - 2], SHOT_FACE_SHOT_DIRECTION);
}

}  // namespace
}  // namespace AITest
