/*
 * Checks how setting keys match, how their text becomes a uint32_t, and what a failed lookup
 * leaves in the caller's variable. The table is shared by the whole process, so the fixture
 * installs its own before each test and puts the earlier one back afterwards.
 */
#include <gtest/gtest.h>

#include "XBase/ZelSettings.h"

namespace {

// The pair of nulls ends the table. "core.maxtasks" repeats the first key in another case, so a
// result of 1 would mean a later row had won.
const ZelSettingPair kTable[] = {
    {"Core.MaxTasks", "768"}, {"Blank", "  42xyz"}, {"Negative", "-1"},
    {"NoDigits", "abc"},      {"core.maxtasks", "1"}, {nullptr, nullptr}};

class ZelSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = ZelGetSettingsTable();
    ZelSetSettingsTable(kTable);
  }
  void TearDown() override { ZelSetSettingsTable(saved); }
  const ZelSettingPair* saved = nullptr;
};

TEST_F(ZelSettingsTest, KeysMatchIgnoringLetterCaseAndTheFirstRowWins) {
  for (const char* key : {"Core.MaxTasks", "core.maxtasks", "CORE.MAXTASKS"}) {
    uint32_t v = 0;
    EXPECT_EQ(ZelGetSetting(key, v), ZEL_OK) << key;
    EXPECT_EQ(v, 768u) << key;
  }
}

TEST_F(ZelSettingsTest, ValuesConvertAsAtoiDoes) {
  struct Case {
    const char* key;
    uint32_t value;
  };
  for (Case c : {Case{"Blank", 42}, Case{"Negative", 0xFFFFFFFF}, Case{"NoDigits", 0}}) {
    uint32_t v = 5;
    EXPECT_EQ(ZelGetSetting(c.key, v), ZEL_OK);
    EXPECT_EQ(v, c.value) << c.key;
  }
}

TEST_F(ZelSettingsTest, AnAbsentKeyOrNoTableKeepsThePreset) {
  uint32_t v = 123;
  EXPECT_EQ(ZelGetSetting("Core.MaxTask", v), ZEL_E_FAIL);
  EXPECT_EQ(ZelGetSetting(nullptr, v), ZEL_E_FAIL);
  EXPECT_EQ(v, 123u);
  ZelSetSettingsTable(nullptr);
  EXPECT_EQ(ZelGetSetting("Core.MaxTasks", v), ZEL_E_FAIL);
  EXPECT_EQ(v, 123u);
}

}  // namespace
