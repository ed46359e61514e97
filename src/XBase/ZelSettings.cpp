#include "XBase/ZelSettings.h"

#include <cstdlib>

namespace {
const ZelSettingPair* g_Table = nullptr;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Keys match ignoring ASCII letter case only, whatever the process locale.
bool KeysEqual(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (AsciiLower(*a) != AsciiLower(*b)) return false;
  return *a == *b;
}
}  // namespace

void ZelSetSettingsTable(const ZelSettingPair* table) { g_Table = table; }
const ZelSettingPair* ZelGetSettingsTable() { return g_Table; }

ZelResult ZelGetSetting(const char* key, uint32_t& value) {
  if (!key || !g_Table) return ZEL_E_FAIL;
  for (const ZelSettingPair* p = g_Table; p->key; ++p) {
    if (!KeysEqual(p->key, key)) continue;
    // As atoi converts: leading blanks, a sign, digits up to the first other character; no
    // digits give 0. (strtol, unlike atoi, is defined for out-of-range text.)
    value = static_cast<uint32_t>(std::strtol(p->value ? p->value : "", nullptr, 10));
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}
