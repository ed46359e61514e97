/*
 * Checks the way from the environment to a language code: a locale variable is chosen, its value
 * becomes a preference such as "es-MX", and the preference is looked up in a table that gives the
 * code and prints a line. The first two tests take the lookup and the locale conversion alone, and
 * the last runs the whole chain up to the text manager's index.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksiPhoneZIZ/Classes/PlatformLanguage.h"

namespace {

// The fields change meaning between the tests. In the first, printed is the line sent to stdout;
// in the second, preference holds a locale and printed the preference expected from it.
struct LanguageCase {
  const char* preference;
  uint32_t code;
  const char* printed;
};

// The lookup neither ignores case nor shortens: "EN" and "fr-CA" match no row, so they give code
// 1, the same as "en", but print nothing.
TEST(PlatformLanguageTest, TheTableMatchesPreferencesExactlyAndPrintsItsLine) {
  const LanguageCase cases[] = {
      {"en", 1, "English please\n"},     {"fr", 2, "french please\n"},    {"es", 3, "spanish please\n"},
      {"es-MX", 3, "spanish please\n"},  {"de", 4, "German please\n"},    {"it", 5, "itlain please\n"},
      {"ru", 9, "russian please\n"},     {"tr", 10, "turkish please\n"},  {"pt", 11, "Portuguese please\n"},
      {"pt-PT", 11, "Portuguese please\n"},
      // A regional variant the table does not list, and languages it has no row for.
      {"fr-CA", 1, ""}, {"ko", 1, ""}, {"nl", 1, ""}, {"EN", 1, ""}, {"", 1, ""},
  };
  for (const LanguageCase& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(LanguageCodeFor(c.preference), c.code) << c.preference;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.preference;
  }
}

// Encoding and modifier are cut off and the region dropped, unless the table has that regional
// row: "fr_CA.UTF-8" gives "fr", but "es_MX" gives "es-MX". "nl" stays "nl" and falls to code 1
// only in the lookup.
TEST(PlatformLanguageTest, LocalesGiveTheBareLanguageExceptTheTablesRegionalRows) {
  const LanguageCase cases[] = {
      {"fr_FR.UTF-8", 2, "fr"}, {"pt_PT", 11, "pt-PT"}, {"pt_BR", 11, "pt"},   {"es_MX", 3, "es-MX"},
      {"C", 1, "en"},           {"POSIX", 1, "en"},     {"C.UTF-8", 1, "en"},  {"", 1, "en"},
      {"fr_CA.UTF-8", 2, "fr"}, {"de_AT@euro", 4, "de"}, {"es_ES.UTF-8", 3, "es"}, {"ru_RU.KOI8-R", 9, "ru"},
      {"tr_TR", 10, "tr"},      {"en_GB.UTF-8", 1, "en"}, {"nl_NL", 1, "nl"},  {"es-mx", 3, "es-MX"},
  };
  for (const LanguageCase& c : cases) {
    const std::string preference = LanguagePreferenceFromLocale(c.preference);
    EXPECT_EQ(preference, c.printed) << c.preference;
    testing::internal::CaptureStdout();
    EXPECT_EQ(LanguageCodeFor(preference), c.code) << c.preference;
    testing::internal::GetCapturedStdout();
  }
}

TEST(PlatformLanguageTest, TheFirstSetVariableDecidesAndTheShellSetsTheCode) {
  // Environment variables belong to the whole process, so they are changed inside InFreshProcess.
  // They are set from the weakest to the strongest, and each one overrides those before it.
  VunksTest::InFreshProcess([] {
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
    EXPECT_EQ(GetLanguagePreference(), "en");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(GetLanguagePreference(), "de");
    setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    EXPECT_EQ(GetLanguagePreference(), "it");
    setenv("LC_ALL", "es_MX.UTF-8", 1);
    EXPECT_EQ(GetLanguagePreference(), "es-MX");
    // LANGUAGE may hold a list parted by colons; its first entry decides.
    setenv("LANGUAGE", "pt_PT:pt:en", 1);
    EXPECT_EQ(GetLanguagePreference(), "pt-PT");
    // An empty value counts as unset.
    setenv("LANGUAGE", "", 1);
    EXPECT_EQ(GetLanguagePreference(), "es-MX");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    testing::internal::CaptureStdout();
    SelectPlatformLanguage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "french please\n");
    EXPECT_EQ(PlatformLanguageCode, 2u);
    EXPECT_EQ(TextMan::LanguageIndexFromCode(PlatformLanguageCode), 1u);
  });
}

}  // namespace
