#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <regex>
#include <set>
#include <vector>

#include "VunksVUD/Data/SettingsScrambler.h"

namespace {

TEST(SettingsScramblerTest, HashedKeyNameIsOAndLowerCaseHexWithoutLeadingZeros) {
  SettingsScrambler s;
  for (const char* key : {"eInputMethod", "bMusic", "", "kIGAJump", "ResolutionWidth"}) {
    const std::string name = s.HashKeyName(key);
    EXPECT_TRUE(std::regex_match(name, std::regex("O[1-9a-f][0-9a-f]{0,7}|O0"))) << name;
    EXPECT_EQ(s.GetLastKeyHash(), SettingsScrambler::HashKey(key));
    EXPECT_EQ(std::stoul(name.substr(1), nullptr, 16), SettingsScrambler::HashKey(key));
  }
  EXPECT_NE(SettingsScrambler::HashKey("bMusic"), SettingsScrambler::HashKey("bMusiC"));
}

TEST(SettingsScramblerTest, NumbersRoundTripAndAreChanged) {
  for (uint32_t v : {0u, 1u, 2u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 12345678u}) {
    EXPECT_EQ(SettingsScrambler::UnscrambleU32(SettingsScrambler::ScrambleU32(v)), v);
    EXPECT_NE(SettingsScrambler::ScrambleU32(v), v);
  }
  for (double d : {0.0, -0.0, 1.0, -2.5, 3.141592653589793, 1e300, 5e-324,
                   std::numeric_limits<double>::infinity()}) {
    const double back = SettingsScrambler::UnscrambleDouble(SettingsScrambler::ScrambleDouble(d));
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d;
  }
}

TEST(SettingsScramblerTest, BytesOfEveryLengthRoundTripInPlaceAndApart) {
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 16u, 17u, 2048u}) {
    std::vector<uint8_t> in(n), out(n), back(n);
    for (size_t i = 0; i < n; ++i) in[i] = static_cast<uint8_t>(i * 7);
    SettingsScrambler::ScrambleBytes(in.data(), n, out.data());
    SettingsScrambler::UnscrambleBytes(out.data(), n, back.data());
    EXPECT_EQ(back, in) << n;
    std::vector<uint8_t> inPlace = in;
    SettingsScrambler::ScrambleBytes(inPlace.data(), n, inPlace.data());
    EXPECT_EQ(inPlace, out) << n;
    SettingsScrambler::UnscrambleBytes(inPlace.data(), n, inPlace.data());
    EXPECT_EQ(inPlace, in) << n;
    if (n >= 3) {
      EXPECT_NE(out, in) << n;
    }
  }
}

TEST(SettingsScramblerTest, BooleansHaveOneFalseNumberPerKey) {
  const uint32_t a = SettingsScrambler::HashKey("bMusic");
  const uint32_t b = SettingsScrambler::HashKey("bSound");
  const uint32_t falseA = SettingsScrambler::EncodeBool(a, false);
  const uint32_t trueA = SettingsScrambler::EncodeBool(a, true);
  EXPECT_NE(falseA, trueA);
  EXPECT_FALSE(SettingsScrambler::DecodeBool(a, falseA));
  EXPECT_TRUE(SettingsScrambler::DecodeBool(a, trueA));
  // Any number but the key's own false number reads as true, whatever it meant elsewhere.
  EXPECT_TRUE(SettingsScrambler::DecodeBool(b, falseA));
  EXPECT_TRUE(SettingsScrambler::DecodeBool(b, trueA));
  EXPECT_TRUE(SettingsScrambler::DecodeBool(a, 0));
  EXPECT_FALSE(SettingsScrambler::DecodeBool(b, SettingsScrambler::EncodeBool(b, false)));
}

}  // namespace
