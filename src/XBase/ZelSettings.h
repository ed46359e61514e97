// Integer engine settings: the application supplies one table of key/value texts; components
// look their keys up when they are created and keep their own default when a key is absent.
#pragma once
#include <cstdint>

#include "XBase/ZelResult.h"

struct ZelSettingPair {
  const char* key;    // null ends the table
  const char* value;
};

// The application's table (null: no table).
void ZelSetSettingsTable(const ZelSettingPair* table);
const ZelSettingPair* ZelGetSettingsTable();

// 0 and the value when the key is in the table (letter case ignored); 0x80000008 with value
// untouched otherwise.
ZelResult ZelGetSetting(const char* key, uint32_t& value);
