// The game's engine settings: the capacities it gives the task manager, the message
// registration service and the resource managers.
#pragma once
#include "XBase/ZelSettings.h"

// The table, ended by a pair whose key is null.
const ZelSettingPair* VunksGetSettingsTable();
