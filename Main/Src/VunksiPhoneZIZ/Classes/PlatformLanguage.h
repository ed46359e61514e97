// The game's language from the player's environment. Linux locales always carry a country
// ("fr_FR.UTF-8"), so the preference is the bare language, with the country only where the
// language table has a regional row ("es-MX", "pt-PT"); "C", "POSIX" or nothing is English.
#pragma once
#include <cstdint>
#include <string>

// A locale name ("fr_FR.UTF-8", "pt_PT", "C") in the table's form ("fr", "pt-PT", "en").
std::string LanguagePreferenceFromLocale(const char* locale);

// The preference from the first set of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG.
std::string GetLanguagePreference();

// The language code of a preference: compared exactly with each row of the table in order,
// every match printing its line ("french please"); 1 (English) when no row matches.
uint32_t LanguageCodeFor(const std::string& preference);

// Sets PlatformLanguageCode from the environment; the shell calls it when it creates its view.
void SelectPlatformLanguage();
