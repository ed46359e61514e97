// The project's weapon parameter files as the build packs them, read through the loader and
// checked against the tuning tables of Data/common/Weapons/README.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WeaponRecords.h"

namespace {

using WeaponTest::Defaults;
using WeaponTest::Loaded;
using WeaponTest::Value;

// Checks the packed weapon files against the README that documents them, so that neither can
// change without the other. Project loads the pack once, while Table, Quoted and Cut turn the
// README's tables into names and numbers. ChangedKeys gives the keys in which two records differ,
// and the tests compare that with what the tables list. The pack comes from VUNKS_DATA_DIR and the
// README from VUNKS_DATA_SOURCE, so a pack built before the last edit can fail here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The built files, loaded once for the suite.
const Loaded& Project() {
  // The static keeps the records alive until the program ends, so the tests can hold references
  // into them.
  static const std::unique_ptr<Loaded> loaded =
      Loaded::FromPacked(ReadFile(std::string(VUNKS_DATA_DIR) + "/common/AllTxtFiles.bin"));
  return *loaded;
}

// The weapons with files: ids 0-21 and 23-36.
std::vector<int32_t> FiledWeapons() {
  std::vector<int32_t> out;
  // Leaving out id 22 of the 37 gives 36 weapons, the number of rows the README's weapon table
  // must have.
  for (int32_t w = 0; w < static_cast<int32_t>(kNumCrateWeapons); ++w)
    if (w != kWeaponSentryGun) out.push_back(w);
  return out;
}

// The index is the class number of the records. The names also build the file paths and must match
// the README's class rows in order.
const char* const kClassNames[] = {"Soldier", "Scout", "Scientist", "Heavy"};

// A line feed at the end of the text adds no empty last line, but a carriage return would stay in
// its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The cells of the rows of the README table whose header's first cell is `first`.
std::vector<std::vector<std::string>> Table(const std::string& readme, const std::string& first) {
  std::vector<std::vector<std::string>> rows;
  // True while the rows of the wanted table are being read. A line that doesn't start with a bar
  // ends the table.
  bool in = false;
  for (const std::string& line : Lines(readme)) {
    if (line.rfind("|", 0) != 0) {
      in = false;
      continue;
    }
    std::vector<std::string> cells;
    std::string cell;
    // Skipping the first bar avoids an empty first cell, and the closing bar adds none: "| a | b
    // |" gives "a" and "b".
    std::istringstream parts(line.substr(1));
    while (std::getline(parts, cell, '|')) {
      cell.erase(0, cell.find_first_not_of(' '));
      // For a blank cell the erase above has removed everything; the search then finds nothing,
      // and npos + 1 wraps to 0, which is fine on an empty string.
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    if (!cells.empty() && cells[0] == first) {
      in = true;
      continue;
    }
    // The dashes under the header are no data row.
    if (in && cells[0].rfind("---", 0) != 0) rows.push_back(cells);
  }
  return rows;
}

// The quoted names of a cell.
std::vector<std::string> Quoted(const std::string& cell) {
  std::vector<std::string> out;
  // The expression needs a name of its own, as the iterators refer to it while they run. The group
  // leaves out the quotes.
  const std::regex quoted("\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

// A dash in the table stands for no cut, which the records hold as 0. Other text that doesn't
// start with a number makes stof throw and so fails the test.
float Cut(const std::string& cell) { return cell == "—" ? 0.0f : std::stof(cell); }

// The stored keys whose values differ between two records.
std::set<std::string> ChangedKeys(const WeaponData& a, const WeaponData& b) {
  std::set<std::string> out;
  const WeaponData::Key* keys = WeaponData::GetKeys();
  // Keys with a null field have no value to compare and are passed over. The result is a set, so
  // the order of the names in the README doesn't matter.
  for (uint32_t i = 0; i < WeaponData::kNumKeys; ++i)
    if (keys[i].field && Value(a, keys[i].name) != Value(b, keys[i].name)) out.insert(keys[i].name);
  return out;
}

TEST(WeaponFilesTest, EveryLineIsAKeyOfTheFiles) {
  const Loaded& project = Project();
  EXPECT_EQ(project.GetLog(), "");
  for (uint32_t c = 0; c < WeaponData::kNumClasses; ++c) {
    for (int32_t w : FiledWeapons()) {
      const std::string name = std::string("Weapons/") + kClassNames[c] + "/" + GetWeaponName(w) + ".txt";
      const int32_t index = ParserMan::FindFileIndex(name.c_str());
      ASSERT_GE(index, 0) << name;
      // Built from pointer and size, so the text needs no terminating zero.
      const std::string text(reinterpret_cast<const char*>(project.GetParser().GetFileData(index)),
                             project.GetParser().GetFileSize(index));
      EXPECT_FALSE(text.empty()) << name;
      EXPECT_EQ(text.find('\r'), std::string::npos) << name;
      for (const std::string& line : Lines(text)) {
        // Blank lines and comment lines starting with a slash are allowed in a file.
        if (line.empty() || line[0] == '/') continue;
        const std::string key = line.substr(0, line.find(" = "));
        // The loader passes over an unknown key without logging it, so the empty log above can't
        // reveal a misspelt one; this check does. A line without " = " fails at the first
        // condition.
        EXPECT_TRUE(line.find(" = ") != std::string::npos && WeaponData::FindKey(key.c_str())) << name << ": " << line;
      }
    }
  }
}

TEST(WeaponFilesTest, TheSoldierFilesFollowTheWeaponTable) {
  const std::string readme = ReadFile(std::string(VUNKS_DATA_SOURCE) + "/common/Weapons/README.md");
  const auto rows = Table(readme, "Weapon");
  ASSERT_EQ(rows.size(), FiledWeapons().size());
  // A weapon listed twice would leave this set smaller than the row count, so the two size checks
  // together prove that each weapon has exactly one row.
  std::set<int32_t> seen;
  for (const auto& row : rows) {
    // Cells 2 and 3 hold the cuts of round and subround, and cell 4 the quoted names of the
    // changed keys; cell 1 isn't checked.
    ASSERT_EQ(row.size(), 5u);
    const int32_t w = FindWeaponIdByName(row[0].c_str());
    ASSERT_GE(w, 0) << row[0];
    seen.insert(w);
    const WeaponData& soldier = Project().Get(0, w);
    EXPECT_EQ(soldier.Round.fRadiusLandscapeCut, Cut(row[2])) << row[0];
    EXPECT_EQ(soldier.Subround.fRadiusLandscapeCut, Cut(row[3])) << row[0];
    const std::vector<std::string> listed = Quoted(row[4]);
    // Equality works both ways: a changed key the README leaves out fails just as a listed key
    // that still has its default.
    EXPECT_EQ(ChangedKeys(soldier, Defaults(w)), std::set<std::string>(listed.begin(), listed.end())) << row[0];
  }
  EXPECT_EQ(seen.size(), FiledWeapons().size());
}

TEST(WeaponFilesTest, TheClassesDifferOnlyAsTheClassTableSays) {
  const std::string readme = ReadFile(std::string(VUNKS_DATA_SOURCE) + "/common/Weapons/README.md");
  const auto rows = Table(readme, "Class");
  ASSERT_EQ(rows.size(), 4u);
  // Takes a part such as "Max Shot Power" higher: Bazooka, Grenade, with the key in quotes, into
  // key, direction and list of weapons. That example would give two entries of +1.
  const std::regex change("\"([^\"]+)\" (higher|lower): (.*)");
  for (uint32_t c = 0; c < WeaponData::kNumClasses; ++c) {
    ASSERT_EQ(rows[c][0], kClassNames[c]);
    // (weapon, key) -> +1 higher, -1 lower than the Soldier's.
    std::map<std::pair<std::string, std::string>, int> expected;
    std::istringstream parts(rows[c][2]);
    for (std::string part; std::getline(parts, part, ';');) {
      if (part == "—") continue;
      std::smatch m;
      ASSERT_TRUE(std::regex_search(part, m, change)) << part;
      std::istringstream weapons(m[3].str());
      for (std::string weapon; std::getline(weapons, weapon, ',');) {
        weapon.erase(0, weapon.find_first_not_of(' '));
        ASSERT_GE(FindWeaponIdByName(weapon.c_str()), 0) << weapon;
        expected[{weapon, m[1]}] = m[2] == "higher" ? 1 : -1;
      }
    }
    for (int32_t w : FiledWeapons()) {
      const WeaponData& soldier = Project().Get(0, w);
      const WeaponData& mine = Project().Get(c, w);
      // For the Soldier this compares a record with itself and finds nothing, so that row must
      // list no changes.
      for (const std::string& key : ChangedKeys(mine, soldier)) {
        auto it = expected.find({GetWeaponName(w), key});
        ASSERT_NE(it, expected.end()) << kClassNames[c] << " " << GetWeaponName(w) << " " << key;
        EXPECT_EQ(Value(mine, key.c_str()) > Value(soldier, key.c_str()) ? 1 : -1, it->second)
            << kClassNames[c] << " " << GetWeaponName(w) << " " << key;
        // Each change found crosses off its entry, so whatever is left at the end was listed but
        // never made.
        expected.erase(it);
      }
    }
    EXPECT_TRUE(expected.empty()) << kClassNames[c] << ": " << expected.size() << " listed changes not made";
  }
}

TEST(WeaponFilesTest, TheTuningRulesHold) {
  const Loaded& project = Project();
  // Cut nothing: the close-combat and gas weapons, and those whose holes have sizes of their own.
  const std::set<int32_t> uncut = {kWeaponUzi, kWeaponFirePunch, kWeaponDragonBall, kWeaponProd,
                                   kWeaponBlowTorch, kWeaponGasPump, kWeaponEarthquake, kWeaponBoomerang,
                                   kWeaponBaseballBat, kWeaponNorasVirus};
  for (int32_t w : FiledWeapons()) {
    const WeaponData& soldier = project.Get(0, w);
    for (uint32_t c = 1; c < WeaponData::kNumClasses; ++c) {
      // The classes may differ in other values, but the holes must be the same for all, so
      // checking the Soldier's ratio below covers every class.
      EXPECT_EQ(project.Get(c, w).Round.fRadiusLandscapeCut, soldier.Round.fRadiusLandscapeCut) << GetWeaponName(w);
      EXPECT_EQ(project.Get(c, w).Subround.fRadiusLandscapeCut, soldier.Subround.fRadiusLandscapeCut) << GetWeaponName(w);
    }
    if (uncut.count(w)) {
      EXPECT_EQ(soldier.Round.fRadiusLandscapeCut, 0.0f) << GetWeaponName(w);
      continue;
    }
    // The crater has to fit the blast: a cut of 60 with an outer damage radius of 50 gives 1.2 and
    // passes, while 25 with 50 gives 0.5 and fails.
    const float ratio = soldier.Round.fRadiusLandscapeCut / soldier.Round.fOuterRadiusDamage;
    EXPECT_TRUE(ratio >= 0.7f && ratio <= 1.4f) << GetWeaponName(w) << " cuts " << ratio << " of its blast";
    // Without subrounds the two radii mean nothing and the outer one may be 0, so the division is
    // left out.
    if (soldier.iNumSubrounds > 0) {
      const float sub = soldier.Subround.fRadiusLandscapeCut / soldier.Subround.fOuterRadiusDamage;
      EXPECT_TRUE(sub >= 0.7f && sub <= 1.4f) << GetWeaponName(w) << " bomblets cut " << sub;
    }
  }
  // The holy hand grenade's crater is the largest of the thrown weapons.
  for (int32_t w : {kWeaponGrenade, kWeaponClusterBomb, kWeaponBananaBomb, kWeaponDynamite, kWeaponPetrolBomb,
                    kWeaponBlackHole, kWeaponPipeBomb})
    EXPECT_LT(project.Get(0, w).Round.fRadiusLandscapeCut, project.Get(0, kWeaponHolyHandGrenade).Round.fRadiusLandscapeCut);
  for (uint32_t c = 0; c < WeaponData::kNumClasses; ++c)
    for (int32_t w : {kWeaponUzi, kWeaponBlowTorch}) {
      // The delay must lie between 1 and 255 in every class, not just the Soldier's, as the
      // classes may tune it.
      EXPECT_GE(project.Get(c, w).iDamageDelay, 1) << kClassNames[c];
      EXPECT_LE(project.Get(c, w).iDamageDelay, 255) << kClassNames[c];
    }
  // The weapons without files stay the same in every class.
  for (int32_t w : {kWeaponSentryGun, kWeaponParachute, kWeaponPneumaticDrill})
    for (uint32_t c = 0; c < WeaponData::kNumClasses; ++c)
      EXPECT_EQ(WeaponTest::Differences(project.Get(c, w), Defaults(w)), std::vector<std::string>{}) << GetWeaponName(w);
}

}  // namespace
