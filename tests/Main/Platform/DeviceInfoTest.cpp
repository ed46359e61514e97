// Device facts over a power-supply folder of the test's own, laid out as the kernel's
// power-supply class is: one folder per supply with its "type", "scope", "status" and
// "capacity" attributes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"

namespace {

using Attributes = std::map<std::string, std::string>;

struct Supply {
  std::string name;
  Attributes attributes;
};

// what names the row in a failure message; level is the expected charge as a fraction, so a
// capacity of 40 is 0.4.
struct BatteryCase {
  const char* what;
  std::vector<Supply> supplies;
  float level;
};

// Opening a stream truncates its file, so a second call for the same supply replaces the
// attributes it lists and leaves the others as they were.
void WriteSupplies(const std::string& root, const std::vector<Supply>& supplies) {
  for (const Supply& supply : supplies) {
    std::filesystem::create_directories(root + "/" + supply.name);
    for (const auto& [name, value] : supply.attributes)
      std::ofstream(root + "/" + supply.name + "/" + name) << value << "\n";
  }
}

const Supply kMains{"AC", {{"type", "Mains"}, {"online", "1"}}};
// Scope "Device" marks a battery that powers a peripheral. Were it counted, its capacity of 5
// would give 0.05 instead of 1.
const Supply kMouse{"hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"status", "Discharging"},
                                        {"capacity", "5"}}};

// Writes no "scope" attribute, so a battery without one has to count as the machine's own.
Supply Battery(const char* name, const char* status, const char* capacity) {
  return {name, {{"type", "Battery"}, {"status", status}, {"capacity", capacity}}};
}

TEST(DeviceInfoTest, TheBatteryCountsOnlyWhileTheMachinesOwnBatteryDischarges) {
  // Only a discharging battery with a readable capacity gives a level below 1. "4O" ends in a
  // letter, and a parser that stopped there would give 0.04. 130 is held to 1. In the last row the
  // charging BAT0 decides, although BAT1 alone would give 0.2.
  const std::vector<BatteryCase> cases = {
      {"no power supply at all", {}, 1.0f},
      {"mains only", {kMains}, 1.0f},
      {"discharging at 40", {kMains, Battery("BAT0", "Discharging", "40")}, 0.4f},
      {"charging at 40", {kMains, Battery("BAT0", "Charging", "40")}, 1.0f},
      {"full", {Battery("BAT0", "Full", "100")}, 1.0f},
      {"not charging", {Battery("BAT0", "Not charging", "80")}, 1.0f},
      {"discharging, empty", {Battery("BAT0", "Discharging", "0")}, 0.0f},
      {"discharging, capacity not a number", {Battery("BAT0", "Discharging", "4O")}, 1.0f},
      {"discharging, capacity missing", {{"BAT0", {{"type", "Battery"}, {"status", "Discharging"}}}}, 1.0f},
      {"discharging above 100", {Battery("BAT0", "Discharging", "130")}, 1.0f},
      {"only a mouse's battery", {kMouse}, 1.0f},
      {"a mouse's battery and the machine's", {kMouse, Battery("BAT1", "Discharging", "73")}, 0.73f},
      {"the first of two batteries decides", {Battery("BAT0", "Charging", "10"), Battery("BAT1", "Discharging", "20")},
       1.0f},
  };
  for (const BatteryCase& c : cases) {
    // A new folder for each row keeps the supplies of the row before out of the reading.
    VunksTest::TempFolder folder("vunks-power");
    WriteSupplies(folder.Path(), c.supplies);
    SetPowerSupplyRoot(folder.Path().c_str());
    EXPECT_FLOAT_EQ(GetBatteryLevel(), c.level) << c.what;
  }
  // A root that does not exist is a machine without a power-supply class.
  SetPowerSupplyRoot("/nonexistent/power_supply");
  EXPECT_EQ(GetBatteryLevel(), 1.0f);
  // The root is a process-wide setting that outlives the test's folder, so the test takes its own
  // path back.
  SetPowerSupplyRoot(nullptr);
}

TEST(DeviceInfoTest, EveryRefreshReadsTheBatteryAgain) {
  VunksTest::TempFolder folder("vunks-power");
  WriteSupplies(folder.Path(), {Battery("BAT0", "Discharging", "40")});
  SetPowerSupplyRoot(folder.Path().c_str());
  EXPECT_FLOAT_EQ(GetBatteryLevel(), 0.4f);
  // Overwrites the same files under the same root. A level kept from the first reading would still
  // be 0.4.
  WriteSupplies(folder.Path(), {Battery("BAT0", "Charging", "41")});
  EXPECT_EQ(GetBatteryLevel(), 1.0f);
  SetPowerSupplyRoot(nullptr);
}

TEST(DeviceInfoTest, TheGameSeesTheDesktopAndOnlyTheFirstRefreshLogsTheFacts) {
  // Must come before the capture: the first refresh is the one that logs the facts, and the counts
  // of 0 below hold only once it has happened.
  EXPECT_EQ(GetDeviceType(), 6);
  VunksTest::LogCapture log;
  EXPECT_EQ(CommonGameData::GetDeviceType(), 6u);
  EXPECT_TRUE(CommonGameData::IsHighEndDevice());
  EXPECT_FALSE(IsPhoneDevice());
  EXPECT_STRNE(GetOSVersion(), "");
  EXPECT_STRNE(GetComputerNameUTF8(), "");
  EXPECT_STREQ(GetComputerName(), GetComputerNameUTF8());
  EXPECT_STRNE(GetBundleVersion(), "");
  // No window: one backing pixel per point.
  EXPECT_EQ(GetBackingScaleFactor(), 1.0f);
  EXPECT_EQ(log.Count("Host: "), 0u);
  EXPECT_EQ(log.Count("Device Type: "), 0u);
}

}  // namespace
