#include "XBase/ZelSettings.h"

#include <cstdlib>
#include <strings.h>

namespace {
const ZelSettingPair* g_Table = nullptr;
}

void ZelSetSettingsTable(const ZelSettingPair* table) { g_Table = table; }
const ZelSettingPair* ZelGetSettingsTable() { return g_Table; }

ZelResult ZelGetSetting(const char* key, uint32_t& value) {
  if (!key || !g_Table) return ZEL_E_FAIL;
  for (const ZelSettingPair* p = g_Table; p->key; ++p) {
    if (strcasecmp(p->key, key) != 0) continue;
    // As atoi converts: leading blanks, a sign, digits up to the first other character.
    value = static_cast<uint32_t>(std::strtol(p->value ? p->value : "", nullptr, 10));
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}
