// The constant weapon table: names, text keys, icons, flags and the control-hint keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"

namespace {

// The match is exact: a change of case, a trailing space, an empty string or a null pointer all
// give -1. The loop then looks up each id's own name again, which also proves the names distinct:
// two ids sharing one could not both come back.
TEST(WeaponTableTest, NamesAreFoundExactly) {
  struct Case {
    const char* name;
    int32_t id;
  };
  for (Case c : {Case{"PipeBomb", 32}, Case{"Bazooka", 0}, Case{"EmergencyTeleport", 47}, Case{"bazooka", -1},
                 Case{"", -1}, Case{"PipeBomb ", -1}, Case{nullptr, -1}}) {
    EXPECT_EQ(FindWeaponIdByName(c.name), c.id) << (c.name ? c.name : "(null)");
  }
  for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id) EXPECT_EQ(FindWeaponIdByName(GetWeaponName(id)), id);
}

TEST(WeaponTableTest, TextKeysAndIcons) {
  for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id) {
    // The text key is "Text." plus the weapon's name, except that the gas strike's key says
    // PoisonStrike while its name stays GasStrike.
    const std::string expected = id == kWeaponGasStrike ? "Text.PoisonStrike" : std::string("Text.") + GetWeaponName(id);
    EXPECT_EQ(GetWeaponTextKey(id), expected) << id;
  }
  EXPECT_STREQ(GetWeaponName(kWeaponGasStrike), "GasStrike");
  // One icon each, all front-end graphics 58-106.
  std::set<uint32_t> icons;
  for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id) {
    EXPECT_GE(GetWeaponIconId(id), 58u);
    EXPECT_LE(GetWeaponIconId(id), 106u);
    icons.insert(GetWeaponIconId(id));
  }
  // The set drops duplicates, so its size matches the number of ids only if no two weapons share
  // an icon.
  EXPECT_EQ(icons.size(), kNumWeaponIds);
  EXPECT_EQ(GetWeaponIconId(kWeaponBazooka), 62u);
  EXPECT_EQ(GetWeaponIconId(kWeaponPipeBomb), 81u);       // the grenade launcher's graphic
  EXPECT_EQ(GetWeaponIconId(kWeaponElectromagnet), 89u);  // the red magnet
  EXPECT_EQ(GetWeaponIconId(kWeaponEmergencyTeleport), 75u);
  // EXPECT_STREQ tells null from "", so an id outside the table has to give a real empty string.
  EXPECT_STREQ(GetWeaponName(-1), "");
  EXPECT_STREQ(GetWeaponTextKey(48), "");
}

TEST(WeaponTableTest, FlagQueries) {
  EXPECT_FALSE(WeaponHasFlag(kWeaponMine, 0xFFFFFFFFu));  // no behaviour flags at all
  EXPECT_FALSE(WeaponHasFlag(-1, 0xFFFFFFFFu));
  EXPECT_FALSE(WeaponHasContextFlag(-1, 0xFFFFFFFFu));
  EXPECT_FALSE(WeaponHasFlag(48, 0xFFFFFFFFu));
  struct Case {
    int32_t id;
    uint32_t behaviour;
    uint32_t context;
  };
  for (Case c : {Case{kWeaponBazooka, 0x406, 0x39}, Case{kWeaponHomingMissile, 0x1427, 0x1},
                 Case{kWeaponDynamite, 0, 0x3D}, Case{kWeaponAirStrike, 0x29, 0}, Case{kWeaponBlowTorch, 0x12, 0x1},
                 Case{kWeaponKamikaze, 0xC02, 0x5}, Case{kWeaponHomingPigeon, 0x1423, 0x1},
                 Case{kWeaponElectromagnet, 0x90, 0x3D}, Case{kWeaponRope, 0x210, 0x5}, Case{kWeaponGirder, 0x930, 0x1},
                 Case{kWeaponParachute, 0x210, 0x1D}, Case{kWeaponLightningStrike, 0x29, 0}}) {
    // Comparing the whole word also catches an extra bit: the homing missile's 0x1427 and the
    // homing pigeon's 0x1423 differ only in 0x4.
    EXPECT_EQ(kWeaponBehaviourFlags[c.id], c.behaviour) << GetWeaponName(c.id);
    EXPECT_EQ(kWeaponContextFlags[c.id], c.context) << GetWeaponName(c.id);
  }
  // Exactly the rope, the jet pack and the parachute are movement utilities.
  for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id)
    EXPECT_EQ(WeaponHasFlag(id, kWeaponFlagMovementUtility),
              id == kWeaponRope || id == kWeaponJetPack || id == kWeaponParachute)
        << GetWeaponName(id);
}

TEST(WeaponTableTest, UsingMostWeaponsEndsInvisibility) {
  // Bit n stands for weapon id n: ones from bit 0 up to the electromagnet, six clear bits, then
  // three ones from Surrender to LightningStrike. The mask needs 64 bits because ids go beyond 31.
  EXPECT_EQ(kWeaponEndsInvisibilityMask, 0x381FFFFFFFFFull);
  for (int32_t id = 0; id < static_cast<int32_t>(kNumWeaponIds); ++id) {
    const bool ends = id <= kWeaponElectromagnet || (id >= kWeaponSurrender && id <= kWeaponLightningStrike);
    EXPECT_EQ(WeaponEndsInvisibility(id), ends) << GetWeaponName(id);
  }
  // Shifting by a negative count is undefined in C++, so -1 must be turned away before it serves
  // as a bit number.
  EXPECT_FALSE(WeaponEndsInvisibility(-1));
}

// Controllers connected in the slots of input methods 3 and 5 only.
class TwoControllers : public ExternalControllerInterface {
 public:
  bool IsSupported() override { return true; }
  bool Poll() override { return true; }
  // Slot s belongs to input method s + 2, so slots 1 and 3 answer for methods 3 and 5. The reading
  // is left as passed in.
  bool ReadSlot(uint32_t slot, ExternalControllerReading&) override { return slot == 1 || slot == 3; }
};

TEST(WeaponTableTest, ControlHintKeysFollowTheInputMethod) {
  TwoControllers controllers;
  // The fake goes in before Start and Update, so that the pads work from its slots when the keys
  // are asked for.
  ExternalControllerInterface::SetInstance(&controllers);
  ExternalPads::GetInstance()->Start();
  ExternalPads::GetInstance()->Update(20);
  struct Case {
    uint32_t method;
    const char* key;
  };
  // Among methods 2 to 6, the connected 3 and 5 get "Con2." and the others "Con.".
  for (Case c : {Case{0, "Touch.Weapon.Bazooka"}, Case{1, "Dpad.Weapon.Bazooka"}, Case{7, "Dpad.Weapon.Bazooka"},
                 Case{2, "Con.Weapon.Bazooka"}, Case{3, "Con2.Weapon.Bazooka"}, Case{4, "Con.Weapon.Bazooka"},
                 Case{5, "Con2.Weapon.Bazooka"}, Case{6, "Con.Weapon.Bazooka"}}) {
    EXPECT_STREQ(GetWeaponControlHintKey(kWeaponBazooka, c.method).c_str(), c.key) << c.method;
  }
  EXPECT_STREQ(GetWeaponControlHintKey(kWeaponGasStrike, 0).c_str(), "Touch.Weapon.GasStrike");
  // The fake is a local object, so the static pointer to it must be cleared before the test
  // returns. Start follows, so that later tests don't inherit its pads.
  ExternalControllerInterface::SetInstance(nullptr);
  ExternalPads::GetInstance()->Start();
}

}  // namespace
