// Dates in the user's locale. Each case runs in a fresh process so that the locale and time
// zone it sets are the ones the date formatter starts with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Support/EngineTest.h"
#include "VunksiPhoneZIZ/Classes/DateStrings.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"

namespace {

constexpr double kDecemberFirstNoon = 1796126400.0;  // 2026-12-01 12:00:00 UTC

void UseLocale(const char* locale, const char* zone) {
  unsetenv("LANGUAGE");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
  setenv("LC_ALL", locale, 1);
  setenv("TZ", zone, 1);
  tzset();
}

bool IsWholeUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST(DateStringsTest, TheCLocaleGivesTheEnglishMediumForms) {
  VunksTest::InFreshProcess([] {
    UseLocale("C", "UTC");
    char text[64];
    ASSERT_TRUE(FormatDateTime(kDecemberFirstNoon, text, sizeof(text)));
    const std::string both = text;
    EXPECT_EQ(both.rfind("Dec 1, 2026", 0), 0u) << both;
    EXPECT_NE(both.find("12:00:00"), std::string::npos) << both;
    EXPECT_NE(both.find("PM"), std::string::npos) << both;
    // Cut to the buffer: seven bytes and the terminator.
    char small[8];
    ASSERT_TRUE(FormatDateTime(kDecemberFirstNoon, small, sizeof(small)));
    EXPECT_STREQ(small, "Dec 1, ");
    EXPECT_FALSE(FormatDateTime(kDecemberFirstNoon, small, 0));
  });
}

TEST(DateStringsTest, TheUsersLocaleAndTimeZoneAreUsedAndCutsKeepWholeCharacters) {
  VunksTest::InFreshProcess([] {
    UseLocale("ru_RU.UTF-8", "Europe/Moscow");
    char text[64];
    ASSERT_TRUE(FormatDateTime(kDecemberFirstNoon, text, sizeof(text)));
    const std::string both = text;
    EXPECT_EQ(both.find("Dec"), std::string::npos) << both;
    EXPECT_NE(both.find("2026"), std::string::npos) << both;
    EXPECT_NE(both.find("15:00:00"), std::string::npos) << both;  // noon UTC is 15:00 in Moscow
    ASSERT_GT(both.size(), 8u);
    ASSERT_TRUE(IsWholeUtf8(both));
    for (size_t size = 1; size <= both.size() + 1; ++size) {
      char cut[64];
      ASSERT_TRUE(FormatDateTime(kDecemberFirstNoon, cut, size));
      const std::string part = cut;
      EXPECT_LT(part.size(), size);
      EXPECT_TRUE(IsWholeUtf8(part)) << size;
      EXPECT_EQ(both.compare(0, part.size(), part), 0) << size;
      // Only a character that does not fit whole is left out.
      EXPECT_GE(part.size() + 4, std::min(size - 1, both.size())) << size;
    }
  });
}

TEST(DateStringsTest, TwoDateStringsOfOneDayAreEqualAndHoldNoTime) {
  VunksTest::InFreshProcess([] {
    UseLocale("C", "UTC");
    const time_t before = static_cast<time_t>(GetTimeSince1970());
    const std::string first = GetDateString();
    const std::string second = GetDateString();
    const std::string time = GetTimeString();
    const time_t after = static_cast<time_t>(GetTimeSince1970());
    // Unless the day changed between the two reads.
    if (before / 86400 == after / 86400) {
      EXPECT_EQ(first, second);
    }
    EXPECT_EQ(first.find(':'), std::string::npos) << first;
    EXPECT_NE(time.find(':'), std::string::npos) << time;
  });
}

}  // namespace
