// The weapon parameter records: the built-in defaults, and the loader with fixture files.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WeaponRecords.h"

namespace {

using WeaponTest::Defaults;
using WeaponTest::Differences;
using WeaponTest::Loaded;

using Names = std::vector<std::string>;

// Loads weapon records from texts held in memory and compares them with the built-in defaults,
// field by field through Differences or by key name through Value. A text replaces one class's
// file for one weapon, so a case can show both what that file changes and that the other classes
// keep their defaults. The files read and the log are checked too, because a refused value leaves
// the default in place and only the log tells of it.
constexpr int32_t kUtilities[] = {kWeaponRope,     kWeaponGirder,          kWeaponJetPack,   kWeaponTeleport,
                                  kWeaponSkipGo,   kWeaponSurrender,       kWeaponPneumaticDrill,
                                  kWeaponLightningStrike, kWeaponBridgeKit, kWeaponEmergencyTeleport};

TEST(WeaponDataTest, WithoutFilesEveryClassHasTheDefaults) {
  Loaded loaded(std::map<std::string, std::string>{});
  // There are 36 weapons with files in each of 4 classes, and 36 x 4 = 144. An empty file still
  // counts as read.
  EXPECT_EQ(loaded.GetFilesRead(), 144u);  // the table's files exist, empty
  EXPECT_EQ(loaded.GetLog(), "");
  for (uint32_t c = 0; c < WeaponData::kNumClasses; ++c)
    for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w)
      EXPECT_EQ(Differences(loaded.Get(c, w), Defaults(w)), Names{}) << c << " " << GetWeaponName(w);
}

TEST(WeaponDataTest, DefaultsSpotChecks) {
  const WeaponData b = Defaults(kWeaponBazooka);
  EXPECT_EQ(b.uWeaponId, 0u);
  EXPECT_STREQ(b.Resources.sName.c_str(), "Bazooka");
  // The mesh name isn't made from the weapon's name, so it is checked separately.
  EXPECT_STREQ(b.Resources.sRoundMesh.c_str(), "BazookaShell");
  EXPECT_EQ(b.fMinShotPower, 10.0f);
  EXPECT_EQ(b.fMaxShotPower, 200.0f);
  EXPECT_EQ(b.fMinAimAngle, -130.0f);
  EXPECT_EQ(b.fMaxAimAngle, 130.0f);
  EXPECT_EQ(b.Round.fFuseTime, 3.0f);
  EXPECT_EQ(b.Round.iImpactMode, 1);
  EXPECT_EQ(b.Round.fCollisionRadius, 0.25f);
  EXPECT_EQ(b.Round.fMass, 2.0f);
  EXPECT_EQ(b.fWindFactor, 1.0f);
  EXPECT_EQ(b.iFireSpeech, 13);
  // The bazooka's subround keeps -1 although its round has impact mode 1: the two parts are set
  // independently.
  EXPECT_EQ(b.Subround.iImpactMode, -1);
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w) {
    // These loops state a rule for every weapon id, so a new weapon with one of these properties
    // has to be added to the condition.
    const bool playerFuse = w == kWeaponGrenade || w == kWeaponClusterBomb || w == kWeaponBananaBomb;
    EXPECT_EQ(Defaults(w).bPlayerFuse, playerFuse ? 1 : 0) << GetWeaponName(w);
    EXPECT_EQ(Defaults(w).iMaxDamageCap, w == kWeaponPneumaticDrill ? 50 : 2147483647) << GetWeaponName(w);
    const bool classHeld = w == kWeaponFirePunch || w == kWeaponDragonBall || w == kWeaponKamikaze;
    EXPECT_EQ(Defaults(w).bClassHeldMesh, classHeld ? 1 : 0) << GetWeaponName(w);
    EXPECT_EQ(Defaults(w).bSkipAmmoUse, w == kWeaponBoggyB ? 1 : 0) << GetWeaponName(w);
  }
  // In spite of its prefix the field holds more than yes or no: 105 for the petrol bomb and 1 for
  // the napalm strike.
  EXPECT_EQ(Defaults(kWeaponPetrolBomb).Round.bFireLifespan, 105);
  EXPECT_EQ(Defaults(kWeaponPetrolBomb).Round.iNumFires, 6);
  EXPECT_EQ(Defaults(kWeaponNapalmStrike).Round.bFireLifespan, 1);
  EXPECT_EQ(Defaults(kWeaponNapalmStrike).Round.iNumFires, 3);
  EXPECT_EQ(Defaults(kWeaponClusterBomb).iNumSubrounds, 5);
  EXPECT_EQ(Defaults(kWeaponClusterBomb).Subround.fFuseTime, 3.0f);
  // Written as the same division, since the comparison is exact and a rounded decimal would fail.
  EXPECT_EQ(Defaults(kWeaponProd).fFireDelay, 1.0f / 6.0f);
  EXPECT_EQ(Defaults(kWeaponShotgun).iNumShotsPerTurn, 2);
  EXPECT_EQ(Defaults(kWeaponOldWoman).Round.fRadiusLandscapeCut, 46.0f);
  EXPECT_STREQ(Defaults(kWeaponParachute).Resources.sDrawAnim.c_str(), "DrawProd");
  EXPECT_EQ(Defaults(kWeaponParachute).Round.fMaxDamage, 75.0f);
  // The utilities: nothing but their id and damage cap.
  for (int32_t w : kUtilities) {
    // Starts from a plain record and sets two fields, so an empty list of differences shows that
    // the defaults give a utility nothing else.
    WeaponData bare;
    bare.uWeaponId = static_cast<uint32_t>(w);
    bare.iMaxDamageCap = w == kWeaponPneumaticDrill ? 50 : 2147483647;
    EXPECT_EQ(Differences(Defaults(w), bare), Names{}) << GetWeaponName(w);
  }
}

// The Soldier's bazooka file (and others) with the text of a case; the rest of the table empty.
struct LoaderCase {
  const char* what;
  // Serves both as the file's name without its ending and as the weapon name that is looked up.
  const char* file;
  const char* text;
  // Expected differences of the Soldier record from the defaults, and fields to check.
  Names changed;
  // The key whose value is read back; it may be one that the text should have left alone.
  const char* key;
  float value;
  // Whether the load must log. A line whose key isn't recognised is passed over in silence, while
  // a known key with an unusable value is logged.
  bool logs;
};

TEST(WeaponDataTest, LoaderCases) {
  // The changed names are listed in key order, not in line order: the CRLF text sets Max Shot
  // Power first, yet Min Shot Power, key 0, is expected first. Where nothing changes, the value is
  // the default, such as 10 for "Min Shot Power=5", whose key isn't found without the blanks.
  const LoaderCase cases[] = {
      {"a key changes its field", "Bazooka", "Max Shot Power = 250\n", {"Max Shot Power"}, "Max Shot Power", 250, false},
      {"CRLF lines read the same", "Bazooka", "Max Shot Power = 250\r\nMin Shot Power = 20\r\n",
       {"Min Shot Power", "Max Shot Power"}, "Min Shot Power", 20, false},
      {"no blanks around '='", "Bazooka", "Min Shot Power=5\n", {}, "Min Shot Power", 10, false},
      {"a comment line", "Bazooka", "/Min Shot Power = 5\n/ Max Shot Power = 5\n", {}, "Min Shot Power", 10, false},
      {"a misspelt key", "Bazooka", "Max shot power = 5\nMaxShotPower = 5\n", {}, "Max Shot Power", 200, false},
      {"an integer key takes the integer part", "Bazooka", "NumShotsPerTurn = 2.9\n", {"NumShotsPerTurn"},
       "NumShotsPerTurn", 2, false},
      {"a repeated key keeps its first value", "Bazooka", "Max Shot Power = 250\nMax Shot Power = 120\n",
       {"Max Shot Power"}, "Max Shot Power", 250, false},
      {"an empty file", "Bazooka", "", {}, "Max Shot Power", 200, false},
      {"not a number", "Bazooka", "Max Shot Power = nan\n", {}, "Max Shot Power", 200, true},
      {"infinite", "Bazooka", "Round Fuse Time = inf\n", {}, "Round Fuse Time", 3, true},
      {"a negative charging time", "Bazooka", "Power Up Time = -1\n", {}, "Power Up Time", 1, true},
      {"no rounds a shot", "Bazooka", "NumRoundsPerShot = 0\n", {}, "NumRoundsPerShot", 1, true},
      {"no shots a turn", "Bazooka", "NumShotsPerTurn = -3\n", {}, "NumShotsPerTurn", 1, true},
      {"the fire lifespans are never set", "PetrolBomb", "Round Fire Lifespan = 7\nSubround Fire Lifespan = 9\n", {},
       "Round Num Fires", 6, false},
  };
  for (const LoaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string(c.file) + ".txt";
    Loaded loaded({{"Weapons/Soldier/" + name, c.text}});
    const int32_t w = FindWeaponIdByName(c.file);
    // Comparing the whole record also catches a line that changes a field other than its own.
    EXPECT_EQ(Differences(loaded.Get(0, w), Defaults(w)), c.changed);
    EXPECT_EQ(WeaponTest::Value(loaded.Get(0, w), c.key), c.value);
    // Only the Soldier's record changes.
    for (uint32_t cls = 1; cls < WeaponData::kNumClasses; ++cls) EXPECT_EQ(Differences(loaded.Get(cls, w), Defaults(w)), Names{});
    if (c.logs) {
      // The message must name both the file and the key, so that a bad line can be found among 144
      // files.
      EXPECT_NE(loaded.GetLog().find("Weapons/Soldier/" + name), std::string::npos) << loaded.GetLog();
      EXPECT_NE(loaded.GetLog().find(c.key), std::string::npos) << loaded.GetLog();
    } else {
      EXPECT_EQ(loaded.GetLog(), "");
    }
  }
}

// One process loads the records match after match: each load gives what its files give, as a
// first load would, whatever was loaded before it, and logs what a first load logs.
TEST(WeaponDataTest, LoadsInTurnEachGiveTheirOwnFiles) {
  // The Scout is class 1, so the value is read from record 1 and the other three classes must stay
  // at their defaults.
  const std::string file = "Weapons/Scout/Bazooka.txt";
  struct Step {
    const char* what;
    const char* text;  // null: a packed file that holds no files at all
    float value;
    uint32_t filesRead;
    bool logs;
  };
  // The order is the point of the test. 250 and 251 give texts of equal length, so a loader that
  // noticed only a change of size would keep 250. After the step without files the value falls
  // back to 200, and 250 must then be read afresh.
  const Step steps[] = {
      {"a value", "Max Shot Power = 250\n", 250, 144, false},
      {"the same file again", "Max Shot Power = 250\n", 250, 144, false},
      {"the same size, other bytes", "Max Shot Power = 251\n", 251, 144, false},
      {"another size", "Max Shot Power = 2500\n", 2500, 144, false},
      {"an unusable value", "Max Shot Power = nan\n", 200, 144, true},
      {"the unusable value again", "Max Shot Power = nan\n", 200, 144, true},
      {"no files loaded", nullptr, 200, 0, false},
      {"the value once more", "Max Shot Power = 250\n", 250, 144, false},
      {"an empty file", "", 200, 144, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // An empty text still gives a pack with all its files, 144 read; a pack built from nothing has
    // 0.
    std::unique_ptr<Loaded> loaded =
        step.text ? std::make_unique<Loaded>(std::map<std::string, std::string>{{file, step.text}})
                  : Loaded::FromPacked(ParserMan::BuildPackedData({}));
    EXPECT_EQ(WeaponTest::Value(loaded->Get(1, kWeaponBazooka), "Max Shot Power"), step.value);
    EXPECT_EQ(loaded->GetFilesRead(), step.filesRead);
    // The log must name the file exactly when the step expects it, so a bad value loaded twice is
    // reported twice.
    EXPECT_EQ(loaded->GetLog().find(file) != std::string::npos, step.logs) << loaded->GetLog();
    for (uint32_t c : {0u, 2u, 3u}) EXPECT_EQ(Differences(loaded->Get(c, kWeaponBazooka), Defaults(kWeaponBazooka)), Names{});
  }
}

TEST(WeaponDataTest, AFireLifespanLineLeavesEveryWeaponsFlameKind) {
  std::map<std::string, std::string> files;
  for (const char* w : {"PetrolBomb", "NapalmStrike", "Bazooka"})
    files[std::string("Weapons/Heavy/") + w + ".txt"] = "Round Fire Lifespan = 50\nRound Num Fires = 2\n";
  // Petrol bomb, napalm strike and bazooka start from three different defaults, 105, 1 and 0. The
  // 50 in the text must replace none of them.
  Loaded loaded(files);
  EXPECT_EQ(loaded.Get(3, kWeaponPetrolBomb).Round.bFireLifespan, 105);
  EXPECT_EQ(loaded.Get(3, kWeaponNapalmStrike).Round.bFireLifespan, 1);
  EXPECT_EQ(loaded.Get(3, kWeaponBazooka).Round.bFireLifespan, 0);
  // The line after it is read as usual.
  EXPECT_EQ(loaded.Get(3, kWeaponBazooka).Round.iNumFires, 2);
}

TEST(WeaponDataTest, TheKeysAreTheFilesFiftyInTheirOrder) {
  const WeaponData::Key* keys = WeaponData::GetKeys();
  EXPECT_STREQ(keys[0].name, "Min Shot Power");
  EXPECT_STREQ(keys[16].name, "Round Fire Lifespan");
  // A null field marks a key that is known but not stored. Code that walks the keys must test for
  // it before calling the accessor.
  EXPECT_EQ(keys[16].field, nullptr);
  EXPECT_STREQ(keys[33].name, "Subround Fire Lifespan");
  EXPECT_EQ(keys[33].field, nullptr);
  EXPECT_STREQ(keys[WeaponData::kNumKeys - 1].name, "MaxDamageCap");
  // Every stored key has a field of its own.
  WeaponData d;
  // Holds the addresses of the fields within one record. Two keys that led to the same field would
  // give the same address, and the second insert would fail.
  std::set<void*> fields;
  for (uint32_t i = 0; i < WeaponData::kNumKeys; ++i)
    if (keys[i].field) {
      EXPECT_TRUE(fields.insert(keys[i].field(d)).second) << keys[i].name;
    }
  // Of the fifty keys the two fire lifespans are not stored, which leaves 48 addresses.
  EXPECT_EQ(fields.size(), WeaponData::kNumKeys - 2);
  EXPECT_STREQ(WeaponData::GetClassFolder(3), "Weapons/Heavy");
  // Classes run from 0 to 3, so 4 is the first index outside and gives an empty name.
  EXPECT_STREQ(WeaponData::GetClassFolder(4), "");
}

}  // namespace
