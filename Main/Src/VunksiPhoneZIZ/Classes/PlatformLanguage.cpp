/*
 * Turns the environment's locale settings into the game's language code. SelectPlatformLanguage
 * runs the chain: GetLanguagePreference picks a variable, LanguagePreferenceFromLocale reduces its
 * value to a table key, and LanguageCodeFor looks the key up.
 */
#include "VunksiPhoneZIZ/Classes/PlatformLanguage.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XLog.h"

namespace {

struct LanguageRow {
  const char* preference;
  uint32_t code;
  const char* printed;
};

// Keys are matched by exact case: lower-case language, hyphen, upper-case country. A new regional
// row also needs an entry in kRegional, or its country is dropped before the lookup.
constexpr LanguageRow kLanguages[] = {
    {"en", 1, "English please"},   {"fr", 2, "french please"},      {"es", 3, "spanish please"},
    {"es-MX", 3, "spanish please"}, {"de", 4, "German please"},      {"it", 5, "itlain please"},
    {"ru", 9, "russian please"},   {"tr", 10, "turkish please"},    {"pt", 11, "Portuguese please"},
    {"pt-PT", 11, "Portuguese please"},
};

// The rows that keep their country.
constexpr const char* kRegional[] = {"es-MX", "pt-PT"};

std::string Lower(std::string text) {
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string LanguagePreferenceFromLocale(const char* locale) {
  std::string name = locale ? locale : "";
  name = name.substr(0, name.find_first_of(".@"));  // no encoding, no modifier
  // With no separator this is npos and the whole name is the language. "es_mx.UTF-8" becomes
  // "es-MX", while "pt_BR" builds "pt-BR", finds no regional row and falls back to "pt".
  const size_t separator = name.find_first_of("_-");
  const std::string language = Lower(name.substr(0, separator));
  if (language.empty() || language == "c" || language == "posix") return "en";
  if (separator != std::string::npos) {
    const std::string regional = language + "-" + Upper(name.substr(separator + 1));
    for (const char* row : kRegional)
      if (regional == row) return regional;
  }
  return language;
}

std::string GetLanguagePreference() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string first = value;
    first = first.substr(0, first.find(':'));  // LANGUAGE is a list
    // An empty first entry, as in ":fr", moves on to the next variable.
    if (!first.empty()) return LanguagePreferenceFromLocale(first.c_str());
  }
  return "en";
}

uint32_t LanguageCodeFor(const std::string& preference) {
  uint32_t code = 1;
  for (const LanguageRow& row : kLanguages)
    if (preference == row.preference) {
      code = row.code;
      ZelLogDebugLine("%s\n", row.printed);
    }
  return code;
}

void SelectPlatformLanguage() { PlatformLanguageCode = LanguageCodeFor(GetLanguagePreference()); }
